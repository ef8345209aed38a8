// The lesson's real records: placed at their station's distance from one event and lined up on its
// origin to the nanosecond, refused whole when something is missing or absurd, the pupils' picks going
// with their record; their CSV; and the reference record placed where the observatory placed it.
#include "core/enregistrements/geodesie.h"
#include "core/enregistrements/releves.h"
#include "core/enregistrements/sac.h"
#include "core/page/temps_csv.h"

#include <QtTest>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace sondavel;

Q_DECLARE_METATYPE(std::vector<sondavel::Enregistrement>)

namespace {

// 2011-03-11 05:46:23.70 UTC.
constexpr InstantNs Origine = 1'299'822'383'700'000'000;
constexpr InstantNs Seconde = 1'000'000'000;

Evenement Seisme() {
    return Evenement{Origine, 0, 0, 10, "essai"};
}

// A record of `n` samples of `pas` seconds of station XX.<station>, channel <canal>, that knows its event
// and its position (on the equator at `longitude`) unless told otherwise.
Enregistrement Releve(const std::string& station, const std::string& canal, double longitude,
                      InstantNs debut = Origine, std::size_t n = 100, double pas = 0.05) {
    Enregistrement e;
    e.reseau = "XX";
    e.station = station;
    e.canal = canal;
    e.debut = debut;
    e.pas = pas;
    e.echantillons = std::make_shared<const std::vector<float>>(n, 1.0f);
    e.evenement = Seisme();
    e.position = PositionStation{0, longitude, 100};
    e.fichier = station + "." + canal + ".SAC";
    return e;
}

QStringList Noms(const Releves& r) {
    QStringList n;
    for (const EnregistrementPlace& p : r.Enregistrements())
        n << QString::fromStdString(p.enregistrement.Nom());
    return n;
}

// The lines of a CSV text after its byte order mark, the last line end's empty remainder dropped.
QStringList Lignes(const std::string& texte) {
    QStringList l = QString::fromStdString(texte.substr(3)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    return l;
}

constexpr const char* Reference = SONDAVEL_REFERENCES "/records/II.TLY.BHZ.SAC";

// iasp91's first P arrival (surface focus) at `distance`, linear between whole degrees; NaN when the
// table is not beside the project.
double PIasp91(double distance) {
    QFile f(QStringLiteral(SONDAVEL_REFERENCES "/iasp91_first_arrivals.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> t(NbDegres, -1);
    f.readLine();
    while (!f.atEnd()) {
        const QList<QByteArray> c = f.readLine().trimmed().split(',');
        if (c.size() == 3 && !c[1].isEmpty())
            t[c[0].toUInt()] = c[1].toDouble();
    }
    const auto d = static_cast<std::size_t>(distance);
    return t[d] + (t[d + 1] - t[d]) * (distance - static_cast<double>(d));
}

} // namespace

class TestReleves : public QObject {
    Q_OBJECT

private slots:
    void placement();
    void manques();
    void refus_data();
    void refus();
    void pointes();
    void csv();
    void enregistrementDeReference();
};

// Records at 60°, 30° and 30° (two channels of one station) from an event on the equator: sorted by
// distance then name, azimuths east and west, first samples after the origin to the nanosecond
// although the instants are 1.3e18 ns (a double there is 256 ns wide).
void TestReleves::placement() {
    Releves r;
    QVERIFY(r.Vide());
    QVERIFY(!r.EvenementReleve());
    const std::string raison = r.Ajouter({Releve("OUE", "BHZ", -60, Origine - 5 * Seconde, 200),
                                          Releve("EST", "BHZ", 30, Origine + 1),
                                          Releve("EST", "BHN", 30, Origine + 123'456'789, 200, 0.01)});
    QVERIFY2(raison.empty(), raison.c_str());
    QCOMPARE(Noms(r), (QStringList{"XX.EST.BHN", "XX.EST.BHZ", "XX.OUE.BHZ"}));
    QCOMPARE(*r.EvenementReleve(), Seisme());
    const auto& e = r.Enregistrements();
    QVERIFY(std::abs(e[0].distance - 30) < 1e-9 && std::abs(e[2].distance - 60) < 1e-9);
    QVERIFY(std::abs(e[0].azimut - 90) < 1e-9 && std::abs(e[2].azimut - 270) < 1e-9);
    QCOMPARE(e[0].debut, 0.123456789);
    QCOMPARE(e[1].debut, 1e-9);
    QCOMPARE(e[2].debut, -5.0);
    QCOMPARE(e[0].Fin(), 0.123456789 + 199 * 0.01);
    QCOMPARE(e[2].Fin(), -5.0 + 199 * 0.05); // it began before the origin

    // Offered again with another: the two already there are not taken twice, the same channel
    // starting later is another record; all are placed from the event already here, although this
    // one's file says an origin 2 s later (the same earthquake for another agency).
    Enregistrement plusTard = Releve("EST", "BHZ", 30, Origine + 600 * Seconde);
    plusTard.evenement->origine += 2 * Seconde;
    QVERIFY(r.Ajouter({Releve("EST", "BHZ", 30, Origine + 1), plusTard, Releve("OUE", "BHZ", -60)}).empty());
    QCOMPARE(Noms(r), (QStringList{"XX.EST.BHN", "XX.EST.BHZ", "XX.EST.BHZ", "XX.OUE.BHZ", "XX.OUE.BHZ"}));
    QCOMPARE(e[2].debut, 600.0);
    QCOMPARE(e[4].debut, 0.0);
    QCOMPARE(*r.EvenementReleve(), Seisme());
    QVERIFY(r.Ajouter({}).empty());
    QCOMPARE(e.size(), std::size_t(5));
}

// What is missing is said, and nothing is taken; once filled in (the saved event, positions entered
// by hand), the records are placed; what a file says is kept.
void TestReleves::manques() {
    Enregistrement sansEvenement = Releve("EST", "BHZ", 30);
    sansEvenement.evenement.reset();
    Enregistrement sansPosition = Releve("AAA", "BHZ", 0);
    sansPosition.position.reset();
    Enregistrement autreCanal = sansPosition;
    autreCanal.canal = "BHE";
    std::vector<Enregistrement> lus{sansEvenement, sansPosition, autreCanal, Releve("OUE", "BHZ", -60)};

    Releves r;
    Manques m;
    std::string raison = r.Ajouter(lus, &m);
    QCOMPARE(
        QString::fromStdString(raison),
        QStringLiteral("l'heure et le lieu du séisme manquent ; la position de la station XX.AAA manque"));
    QVERIFY(m.evenement);
    QCOMPARE(m.stations, std::vector<std::string>{"XX.AAA"});
    QVERIFY(r.Vide() && !r.EvenementReleve());

    Evenement saisi = Seisme();
    saisi.nom = "saisi à la main";
    // The positions a lesson file keeps, as entries of the stations that complete records.
    std::vector<StationConnue> stations;
    for (const StationReleve& s : {StationReleve{"XX.BBB", {1, 1, 1}}, StationReleve{"XX.AAA", {0, 90, 5}},
                                   StationReleve{"XX.AAA", {0, 120, 5}}, StationReleve{"XX.OUE", {0, 10, 0}}})
        stations.push_back(StationConnueDe(s));
    QCOMPARE(stations[1].reseau, std::string("XX"));
    QCOMPARE(stations[1].station, std::string("AAA"));
    QVERIFY(!stations[1].emplacement && !stations[1].canal);
    CompleterEnregistrements(lus, stations, saisi);
    QCOMPARE(lus[0].evenement->nom, std::string("saisi à la main"));
    QCOMPARE(lus[1].evenement->nom, std::string("essai")); // the file's own
    QCOMPARE(*lus[1].position, (PositionStation{0, 90, 5}));
    QCOMPARE(*lus[2].position, (PositionStation{0, 90, 5}));
    QCOMPARE(lus[3].position->longitude, -60.0);
    raison = r.Ajouter(lus, &m);
    QVERIFY2(raison.empty(), raison.c_str());
    QVERIFY(m.Aucun());
    QCOMPARE(Noms(r), (QStringList{"XX.EST.BHZ", "XX.OUE.BHZ", "XX.AAA.BHE", "XX.AAA.BHZ"}));
    QVERIFY(std::abs(r.Enregistrements()[3].distance - 90) < 1e-9);
}

void TestReleves::refus_data() {
    QTest::addColumn<std::vector<Enregistrement>>("enregistrements");
    QTest::addColumn<QString>("raison"); // part of the reason
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Enregistrement bon = Releve("OUE", "BHZ", -60);
    const auto avec = [&bon](auto changer) {
        Enregistrement e = Releve("EST", "BHZ", 30);
        changer(e);
        return std::vector<Enregistrement>{bon, e};
    };
    QTest::newRow("aucun échantillon") << avec([](Enregistrement& e) { e.echantillons.reset(); })
                                       << "« XX.EST.BHZ » ne compte aucun échantillon";
    QTest::newRow("vecteur vide") << avec([](Enregistrement& e) {
        e.echantillons = std::make_shared<const std::vector<float>>();
    }) << "aucun échantillon";
    const QString pas = "l'intervalle entre les échantillons de « XX.EST.BHZ »";
    QTest::newRow("pas nul") << avec([](Enregistrement& e) { e.pas = 0; }) << pas;
    QTest::newRow("pas négatif") << avec([](Enregistrement& e) { e.pas = -0.05; }) << pas;
    QTest::newRow("pas NaN") << avec([nan](Enregistrement& e) { e.pas = nan; }) << pas;
    QTest::newRow("pas infini") << avec([](Enregistrement& e) {
        e.pas = std::numeric_limits<double>::infinity();
    }) << pas;
    const QString position = "la position de la station XX.EST est hors des limites";
    QTest::newRow("latitude NaN") << avec([nan](Enregistrement& e) { e.position->latitude = nan; })
                                  << position;
    QTest::newRow("latitude 91") << avec([](Enregistrement& e) { e.position->latitude = 91; }) << position;
    QTest::newRow("longitude 400") << avec([](Enregistrement& e) { e.position->longitude = 400; })
                                   << position;
    QTest::newRow("altitude NaN") << avec([nan](Enregistrement& e) { e.position->altitude = nan; })
                                  << position;
    QTest::newRow("épicentre NaN") << avec([nan](Enregistrement& e) { e.evenement->longitude = nan; })
                                   << "l'épicentre du séisme est hors des limites";
    QTest::newRow("profondeur 900 km")
        << avec([](Enregistrement& e) { e.evenement->profondeurKm = 900; }) << "la profondeur du séisme";
    QTest::newRow("deux séismes") << avec([](Enregistrement& e) { e.evenement->origine += 60 * Seconde; })
                                  << "leurs heures d'origine diffèrent de 60 s";
    QTest::newRow("deux épicentres") << avec([](Enregistrement& e) { e.evenement->latitude = 5; })
                                     << "leurs épicentres sont à";
    QTest::newRow("début hors des nanosecondes")
        << avec([](Enregistrement& e) { e.debut = std::numeric_limits<InstantNs>::min(); })
        << "« XX.EST.BHZ » commence trop loin de l'heure du séisme";
    // A record must meet its event's waves: the same earthquake's origin, a record of another day.
    QTest::newRow("377 jours avant") << avec([](Enregistrement& e) {
        e.debut -= 377LL * 86400 * Seconde;
    }) << "« EST.BHZ.SAC » : l'enregistrement finit 377 jours avant l'heure du séisme";
    QTest::newRow("2 jours après") << avec([](Enregistrement& e) { e.debut += 2LL * 86400 * Seconde; })
                                   << "« EST.BHZ.SAC » : l'enregistrement commence 2 jours après";
    QTest::newRow("une heure et demie après")
        << avec([](Enregistrement& e) { e.debut += 5400 * Seconde; }) << "commence 90 min après";
    QTest::newRow("séisme d'un autre jour")
        << avec([](Enregistrement& e) { e.evenement->origine += 86400 * Seconde; })
        << "« EST.BHZ.SAC » : ces enregistrements ne sont pas ceux d'un même séisme : leurs heures d'origine "
           "diffèrent de 24 h";
    // Another record under the name and start of one taken: a station moved that kept its code.
    const auto deuxFois = [&bon](auto changer) {
        Enregistrement e = bon;
        e.fichier = "OUE.BHZ.2.SAC";
        changer(e);
        return std::vector<Enregistrement>{bon, e};
    };
    QTest::newRow("même nom, station déplacée")
        << deuxFois([](Enregistrement& e) { e.position->longitude += 0.1; })
        << "« OUE.BHZ.2.SAC » : un enregistrement « XX.OUE.BHZ » commençant au même instant est déjà dans la "
           "séance (« OUE.BHZ.SAC »), et sa station est placée à 11,1 km de celle de l'autre";
    QTest::newRow("même nom, station plus haute")
        << deuxFois([](Enregistrement& e) { e.position->altitude += 250; }) << "250 m plus haut";
    QTest::newRow("même nom, autres échantillons") << deuxFois([](Enregistrement& e) {
        e.echantillons = std::make_shared<const std::vector<float>>(100, 2.0f);
    }) << "ses échantillons ne sont pas les mêmes";
    std::vector<Enregistrement> trop;
    for (std::size_t i = 0; i <= MaxEnregistrementsReleves; ++i)
        trop.push_back(Releve("S" + std::to_string(i), "BHZ", 1));
    QTest::newRow("trop d'enregistrements") << trop << "au plus 1000 enregistrements";
}

// Each record refused alone, named by its file: the good record of the batch is taken all the same,
// on the event the lesson had (or the one the batch shares).
void TestReleves::refus() {
    QFETCH(std::vector<Enregistrement>, enregistrements);
    QFETCH(QString, raison);
    for (const bool dejaUn : {false, true}) {
        Releves r;
        if (dejaUn)
            QVERIFY(r.Ajouter({Releve("AAA", "BHZ", 45)}).empty());
        const QString lue = QString::fromStdString(r.Ajouter(enregistrements));
        QVERIFY2(lue.contains(raison), qPrintable(lue));
        const std::size_t attendus =
            std::min(MaxEnregistrementsReleves, (dejaUn ? 1 : 0) + enregistrements.size() - 1);
        QCOMPARE(r.Enregistrements().size(), attendus);
        QCOMPARE(lue.count(u'\n') + 1, qsizetype((dejaUn ? 1 : 0) + enregistrements.size() - attendus));
        QCOMPARE(*r.EvenementReleve(), Seisme());
    }
    // The same record opened twice is taken once, without a word.
    Releves r;
    QVERIFY(r.Ajouter({Releve("AAA", "BHZ", 45), Releve("AAA", "BHZ", 45)}).empty());
    QVERIFY(r.Ajouter({Releve("AAA", "BHZ", 45)}).empty());
    QCOMPARE(Noms(r), QStringList{"XX.AAA.BHZ"});
    r.Vider();
    // A record of another event than the one here is refused the same.
    QVERIFY(r.Ajouter({Releve("AAA", "BHZ", 45)}).empty());
    Enregistrement autre = Releve("EST", "BHZ", 30);
    autre.evenement->origine += 3600 * Seconde;
    QVERIFY(!r.Ajouter({autre}).empty());
    QCOMPARE(Noms(r), QStringList{"XX.AAA.BHZ"});
    // Without a lesson event, the one most records share: the odd one out is refused, not the batch.
    Releves seul;
    const QString lue = QString::fromStdString(
        seul.Ajouter({autre, Releve("OUE", "BHZ", -60), Releve("EST", "BHN", 30), Releve("NU", "BHZ", 90)}));
    QVERIFY2(lue.startsWith(QStringLiteral("« EST.BHZ.SAC » : ")) && !lue.contains(u'\n'), qPrintable(lue));
    QCOMPARE(seul.Enregistrements().size(), std::size_t(3));
    QCOMPARE(*seul.EvenementReleve(), Seisme());
    // The records set aside before the teacher is asked about them: those whose file names another
    // earthquake.
    std::vector<Enregistrement> lots = {Releve("OUE", "BHZ", -60), autre, Releve("NU", "BHZ", 90)};
    lots[2].evenement.reset();
    const std::vector<std::string> ecartes = EcarterAutresSeismes(lots, Seisme());
    QCOMPARE(ecartes.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(ecartes[0]).contains(QStringLiteral("60 min")));
    QCOMPARE(lots.size(), std::size_t(2));
}

// Picks go on a record of the section, at its distance, and leave with the last record of that name;
// the last record removed forgets the event, so that another earthquake's can come.
void TestReleves::pointes() {
    Releves r;
    QVERIFY(!r.AjouterPointe({"XX.EST.BHZ", 30, 400, "P"}));
    QVERIFY(r.Ajouter({Releve("EST", "BHZ", 30), Releve("EST", "BHZ", 30, Origine + 3600 * Seconde),
                       Releve("OUE", "BHZ", -60)})
                .empty());
    QVERIFY(r.AjouterPointe({"XX.EST.BHZ", 12, 400.5, "P"}));
    QCOMPARE(r.Pointes().back().distance, r.Enregistrements()[0].distance);
    QVERIFY(r.AjouterPointe({"XX.OUE.BHZ", 60, -2, ""}));
    QVERIFY(r.AjouterPointe({"XX.EST.BHZ", 30, 750, "S"}));
    for (const PointeReelle& refusee :
         {PointeReelle{"XX.NUL.BHZ", 30, 400, "P"}, PointeReelle{"XX.EST.BHZ", 30, std::nan(""), "P"},
          PointeReelle{"XX.EST.BHZ", 30, std::numeric_limits<double>::infinity(), "P"},
          PointeReelle{"XX.EST.BHZ", 30, 2e9, "P"}})
        QVERIFY(!r.AjouterPointe(refusee));
    QCOMPARE(r.Pointes().size(), std::size_t(3));

    QVERIFY(!r.RetirerPointe(3));
    QVERIFY(r.Retirer(0)); // another XX.EST.BHZ stays: its picks too
    QCOMPARE(r.Pointes().size(), std::size_t(3));
    QVERIFY(r.Retirer(0));
    QCOMPARE(r.Pointes(),
             (std::vector<PointeReelle>{{"XX.OUE.BHZ", r.Enregistrements()[0].distance, -2, ""}}));
    QVERIFY(!r.Retirer(1));
    QVERIFY(r.Retirer(0));
    QVERIFY(r.Vide() && r.Pointes().empty() && !r.EvenementReleve());
    Enregistrement autre = Releve("EST", "BHZ", 30, Origine + 86400 * Seconde);
    autre.evenement->origine += 86400 * Seconde;
    QVERIFY(r.Ajouter({autre}).empty());
    QCOMPARE(r.EvenementReleve()->origine, Origine + 86400 * Seconde);

    QVERIFY(r.AjouterPointe({"XX.EST.BHZ", 30, 1, "P"}) && r.AjouterPointe({"XX.EST.BHZ", 30, 2, "S"}));
    QVERIFY(r.RetirerPointe(0));
    QCOMPARE(r.Pointes().front().phase, std::string("S"));
    r.EffacerPointes();
    QVERIFY(r.Pointes().empty() && !r.Vide());
    r.Vider();
    QVERIFY(r.Vide() && !r.EvenementReleve());
}

// The CSV of the travel times ends with the picks on the records, the lines before unchanged; the
// records' own CSV lists them in the section's order, with the files' picks and the pupils'.
void TestReleves::csv() {
    Enregistrement loc = Releve("OUE", "BHZ", -60, Origine - 1'500'000'000);
    loc.emplacement = "00";
    loc.pointes = {{Origine + 2 * Seconde, "P"}};
    Enregistrement est = Releve("EST", "BHZ", 30, Origine + 3 * Seconde);
    est.fichier = "EST; \"brut\".SAC";
    // A mark the file holds after the record's last sample (8 s): no arrival read on this record.
    est.pointes = {{Origine + 750 * Seconde, "S"}};
    Releves r;
    QVERIFY(r.Ajouter({loc, est}).empty());
    QVERIFY(r.AjouterPointe({"XX.OUE.00.BHZ", 0, 612.344, "P"}));
    QVERIFY(r.AjouterPointe({"XX.EST.BHZ", 0, 750, "S"}));
    QVERIFY(r.AjouterPointe({"XX.EST.BHZ", 0, -1.5, "avant ; l'origine"}));
    QVERIFY(r.AjouterPointe({"XX.OUE.00.BHZ", 0, 100, ""}));

    const std::vector<int> traces(NbDegres, 300);
    const std::vector<double> temps(NbDegres, 100.0);
    const std::vector<Pointe> modele{{60, 612.46, FamilleOnde::Directe, {}}};
    const std::string sans = TexteTempsCsvCompare(traces, "iasp91", temps, temps, TypeOnde::P, modele);
    QCOMPARE(TexteTempsCsvCompare(traces, "iasp91", temps, temps, TypeOnde::P, modele, nullptr), sans);
    const std::string avec = TexteTempsCsvCompare(traces, "iasp91", temps, temps, TypeOnde::P, modele, &r);
    QCOMPARE(avec.substr(0, sans.size()), sans);
    const QString seisme =
        QStringLiteral("Séisme : 2011-03-11 05:46:23,70 UTC ; 0,00° N ; 0,00° E ; 10,0 km ; essai");
    QCOMPARE(Lignes("\xEF\xBB\xBF" + avec.substr(sans.size())),
             (QStringList{QString(), QString::fromUtf8(TitrePointesReellesCsv), seisme,
                          QString::fromUtf8(EntetePointesReellesCsv),
                          "XX.EST.BHZ;30,00;-1,50;\"avant ; l'origine\"", "XX.EST.BHZ;30,00;750,00;S",
                          "XX.OUE.00.BHZ;60,00;100,00;", "XX.OUE.00.BHZ;60,00;612,34;P"}));
    // No pick on the records: nothing more than before.
    Releves sansPointe = r;
    sansPointe.EffacerPointes();
    QCOMPARE(TexteTempsCsvCompare(traces, "iasp91", temps, temps, TypeOnde::P, modele, &sansPointe), sans);

    QCOMPARE(
        Lignes(TexteEnregistrementsCsv(r)),
        (QStringList{seisme, QString::fromUtf8(EnteteEnregistrementsCsv),
                     "XX.EST;BHZ;30,00;90,00;3,000;20,00;100;\"EST; \"\"brut\"\".SAC\"",
                     "XX.OUE;00.BHZ;60,00;270,00;-1,500;20,00;100;OUE.BHZ.SAC", QString(),
                     QString::fromUtf8(TitrePointesFichiersCsv), QString::fromUtf8(EntetePointesReellesCsv),
                     "XX.OUE.00.BHZ;60,00;2,00;P", QString(), QString::fromUtf8(TitrePointesReellesCsv),
                     QString::fromUtf8(EntetePointesReellesCsv),
                     "XX.EST.BHZ;30,00;-1,50;\"avant ; l'origine\"", "XX.EST.BHZ;30,00;750,00;S",
                     "XX.OUE.00.BHZ;60,00;100,00;", "XX.OUE.00.BHZ;60,00;612,34;P"}));
    QCOMPARE(TexteEnregistrementsCsv(Releves{}), std::string("\xEF\xBB\xBF"));

    // The earthquake's line: the origin to the hundredth (halves to even, into the next minute), south
    // and west, a longitude beyond 180°, a name that cannot break the line.
    Evenement e{InstantDepuisJourAnnee(2010, 58, 6, 34, 59, 995'000'000), -35.846, -72.719, 35,
                "Maule; \"Chili\"\n"};
    QCOMPARE(QString::fromStdString(LigneSeismeCsv(e)),
             QStringLiteral(
                 "Séisme : 2010-02-27 06:35:00,00 UTC ; 35,85° S ; 72,72° O ; 35,0 km ; Maule   Chili  "));
    e.origine = InstantDepuisJourAnnee(2010, 58, 6, 34, 59, 985'000'000);
    e.longitude = 190;
    e.nom.clear();
    QCOMPARE(QString::fromStdString(LigneSeismeCsv(e)),
             QStringLiteral("Séisme : 2010-02-27 06:34:59,98 UTC ; 35,85° S ; 170,00° O ; 35,0 km"));
}

// The observatory's record of Tōhoku at Talaya: placed at the distance its header gives, its P pick
// at 367.84 s after the origin, a few seconds before iasp91's surface-focus P (the focus is 24 km deep).
void TestReleves::enregistrementDeReference() {
    if (!std::filesystem::exists(Reference))
        QSKIP("the reference record is not beside the project");
    LectureEnregistrements lu = LireFichierSac(Reference);
    QVERIFY2(lu.Reussie(), lu.erreur.c_str());
    QCOMPARE(lu.enregistrements.front().chemin, std::string(Reference));
    Releves r;
    const std::string raison = r.Ajouter(lu.enregistrements);
    QVERIFY2(raison.empty(), raison.c_str());
    const EnregistrementPlace& p = r.Enregistrements().front();
    QVERIFY2(std::abs(p.distance - 30.0855) < 0.1, qPrintable(QString::number(p.distance)));
    QVERIFY2(std::abs(p.azimut - 309.015) < 0.1, qPrintable(QString::number(p.azimut)));
    // B = 0.0004 s after the reference time 05:47:30.033, the origin 66.3334 s before it.
    QVERIFY2(std::abs(p.debut - 66.3338) < 1e-3, qPrintable(QString::number(p.debut)));
    QVERIFY(std::abs(p.Fin() - (66.3334 + 634.152)) < 0.01);

    // The P pick (written as A, T0 and T1, kept once); the file's two later marks (869,2 s and
    // 1370,5 s) fall after the record's end (700,5 s) and are no arrivals of it.
    QCOMPARE(p.enregistrement.pointes.size(), std::size_t(3));
    const std::vector<PointeReelle> fichier = PointesDesFichiers(r);
    QCOMPARE(fichier.size(), std::size_t(1));
    QCOMPARE(fichier[0].station, std::string("II.TLY.00.BHZ")); // location code 00
    QCOMPARE(fichier[0].phase, std::string("P"));
    QCOMPARE(fichier[0].distance, p.distance);
    QVERIFY2(std::abs(fichier[0].temps - 367.84) < 0.01,
             qPrintable(QString::number(fichier[0].temps, 'f', 4)));

    const double iasp91 = PIasp91(p.distance);
    if (std::isnan(iasp91))
        QSKIP("the iasp91 tables are not beside the project");
    QVERIFY2(std::abs(iasp91 - fichier[0].temps) < 5, qPrintable(QString::number(iasp91)));

    const QStringList csv = Lignes(TexteEnregistrementsCsv(r));
    QCOMPARE(csv[0], QStringLiteral("Séisme : 2011-03-11 05:46:23,70 UTC ; 38,32° N ; 142,37° E ; 24,4 km"));
    QVERIFY2(csv[2].startsWith(QStringLiteral("II.TLY;00.BHZ;30,0")) &&
                 csv[2].endsWith(QStringLiteral(";20,00;12684;II.TLY.BHZ.SAC")),
             qPrintable(csv[2]));
    const QString distance = QString::number(p.distance, 'f', 2).replace(u'.', u',');
    QVERIFY(csv.contains(QStringLiteral("II.TLY.00.BHZ;%1;367,84;P").arg(distance)));
}

QTEST_APPLESS_MAIN(TestReleves)
#include "tst_releves.moc"
