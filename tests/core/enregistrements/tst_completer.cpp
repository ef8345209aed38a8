// Records whose files do not say where the station stands or which earthquake they recorded, filled
// in from the stations and the event read beside them.
#include "core/enregistrements/completer.h"
#include "core/enregistrements/instants.h"

#include <QtTest>

using namespace sondavel;

namespace {

InstantNs Annee(int annee) {
    return InstantDepuisDate({annee, 1, 1, 0, 0, 0, 0});
}

// A station's entry at the given latitude; a period from year `de` to year `a` when they are given.
StationConnue Entree(const char* reseau, const char* station, double latitude,
                     std::optional<std::string> emplacement = std::nullopt,
                     std::optional<std::string> canal = std::nullopt, int de = 0, int a = 0) {
    StationConnue s;
    s.reseau = reseau;
    s.station = station;
    s.emplacement = std::move(emplacement);
    s.canal = std::move(canal);
    s.position = {latitude, 103.6438, 579};
    if (de)
        s.debut = Annee(de);
    if (a)
        s.fin = Annee(a);
    return s;
}

Enregistrement Trace(const char* reseau, const char* station, const char* emplacement, const char* canal,
                     int annee = 2011) {
    Enregistrement e;
    e.reseau = reseau;
    e.station = station;
    e.emplacement = emplacement;
    e.canal = canal;
    e.debut = InstantDepuisDate({annee, 3, 11, 5, 47, 30, 33'000'000});
    return e;
}

const Evenement Tohoku{InstantDepuisDate({2011, 3, 11, 5, 46, 23, 700'000'000}), 38.3215, 142.3693, 24.4,
                       "Tōhoku"};

} // namespace

using Stations = std::vector<StationConnue>;
Q_DECLARE_METATYPE(Enregistrement)
Q_DECLARE_METATYPE(Stations)

class TestCompleter : public QObject {
    Q_OBJECT

private slots:
    void stationPourEnregistrement_data();
    void stationPourEnregistrement();
    void completer();
    void connuDesEnregistrements();
    void notePosition_data();
    void notePosition();
    void origineDesEnregistrements_data();
    void origineDesEnregistrements();
};

void TestCompleter::stationPourEnregistrement_data() {
    QTest::addColumn<Enregistrement>("enregistrement");
    QTest::addColumn<Stations>("stations");
    QTest::addColumn<double>("latitude"); // of the entry chosen; NaN: none

    const double aucune = std::numeric_limits<double>::quiet_NaN();
    const Enregistrement bhz = Trace("II", "TLY", "00", "BHZ");
    QTest::newRow("la station sert tous ses canaux")
        << bhz << Stations{Entree("II", "TLY", 51.6807)} << 51.6807;
    QTest::newRow("une autre station") << bhz << Stations{Entree("II", "TLX", 51.6807)} << aucune;
    QTest::newRow("le même code dans un autre réseau")
        << bhz << Stations{Entree("IU", "TLY", 51.6807)} << aucune;
    QTest::newRow("minuscules") << Trace("ii", "tly", "", "bhz")
                                << Stations{Entree("II", "TLY", 51.6807, "", "BHZ")} << 51.6807;
    QTest::newRow("le canal l'emporte sur la station")
        << bhz << Stations{Entree("II", "TLY", 51.6807), Entree("II", "TLY", 51.7, "00", "BHZ")} << 51.7;
    QTest::newRow("le canal l'emporte même donné avant")
        << bhz << Stations{Entree("II", "TLY", 51.7, "00", "BHZ"), Entree("II", "TLY", 51.6807)} << 51.7;
    QTest::newRow("le canal d'un autre emplacement ne sert pas")
        << bhz << Stations{Entree("II", "TLY", 51.6807), Entree("II", "TLY", 51.7, "10", "BHZ")} << 51.6807;
    QTest::newRow("l'emplacement vide est un code")
        << bhz << Stations{Entree("II", "TLY", 51.7, "", "BHZ")} << aucune;
    QTest::newRow("un autre canal ne sert pas")
        << bhz << Stations{Entree("II", "TLY", 51.7, "00", "BHE")} << aucune;
    QTest::newRow("la période de l'enregistrement")
        << bhz
        << Stations{Entree("II", "TLY", 50, {}, {}, 2000, 2010), Entree("II", "TLY", 51.6807, {}, {}, 2010)}
        << 51.6807;
    QTest::newRow("la période de l'enregistrement, donnée avant")
        << Trace("II", "TLY", "00", "BHZ", 2005)
        << Stations{Entree("II", "TLY", 50, {}, {}, 2000, 2010), Entree("II", "TLY", 51.6807, {}, {}, 2010)}
        << 50.0;
    QTest::newRow("la fin d'une période en est exclue")
        << Trace("II", "TLY", "00", "BHZ", 2010)
        << Stations{Entree("II", "TLY", 50, {}, {}, 2000, 2011), Entree("II", "TLY", 51.6807, {}, {}, 2011)}
        << 50.0;
    QTest::newRow("hors de toute période, la station quand même")
        << bhz << Stations{Entree("II", "TLY", 50, {}, {}, 2000, 2005)} << 50.0;
    QTest::newRow("la période l'emporte sur le canal")
        << bhz
        << Stations{Entree("II", "TLY", 50, "00", "BHZ", 2000, 2005),
                    Entree("II", "TLY", 51.6807, {}, {}, 2010)}
        << 51.6807;
    QTest::newRow("entre égales, la première")
        << bhz << Stations{Entree("II", "TLY", 51.6807), Entree("II", "TLY", 50)} << 51.6807;
    QTest::newRow("aucune station") << bhz << Stations{} << aucune;
}

void TestCompleter::stationPourEnregistrement() {
    QFETCH(Enregistrement, enregistrement);
    QFETCH(Stations, stations);
    QFETCH(double, latitude);
    const StationConnue* s = StationPourEnregistrement(enregistrement, stations);
    if (std::isnan(latitude))
        QVERIFY(!s);
    else
        QVERIFY(s && s->position.latitude == latitude);
}

// Four records of one event: one whose file gave the station and the event, one whose station is
// known beside it, two of a station known nowhere. What the files said stays; what is missing is
// listed, and the event given reaches every record that lacked one.
void TestCompleter::completer() {
    std::vector<Enregistrement> enregistrements{
        Trace("II", "TLY", "00", "BHZ"), Trace("II", "TLY", "00", "BHN"), Trace("IU", "ANMO", "00", "BHZ"),
        Trace("IU", "ANMO", "10", "BHZ")};
    const PositionStation duFichier{51.68, 103.64, 580};
    enregistrements[0].position = duFichier;
    Evenement autre = Tohoku;
    autre.profondeurKm = 29;
    enregistrements[0].evenement = autre;
    const Stations stations{Entree("II", "TLY", 51.6807), Entree("IU", "ANMO", 34.9, "00", "BHE")};

    ManquesEnregistrements m = CompleterEnregistrements(enregistrements, stations, std::nullopt);
    QCOMPARE(m.sansPosition, (std::vector<std::size_t>{2, 3}));
    QVERIFY(m.sansEvenement);
    QVERIFY(!m.Complets());
    QCOMPARE(*enregistrements[0].position, duFichier);
    QCOMPARE(enregistrements[1].position->latitude, 51.6807);
    QVERIFY(!enregistrements[1].evenement);

    m = CompleterEnregistrements(enregistrements, stations, Tohoku);
    QVERIFY(!m.sansEvenement);
    QCOMPARE(*enregistrements[0].evenement, autre);
    for (std::size_t i = 1; i < enregistrements.size(); ++i)
        QCOMPARE(*enregistrements[i].evenement, Tohoku);

    m = CompleterEnregistrements(enregistrements, {Entree("iu", "anmo", 34.9459)}, std::nullopt);
    QVERIFY(m.Complets());
    QCOMPARE(enregistrements[3].position->latitude, 34.9459);
    QCOMPARE(enregistrements[1].position->latitude, 51.6807);

    std::vector<Enregistrement> aucun;
    QVERIFY(CompleterEnregistrements(aucun, stations, std::nullopt).Complets());
}

// A SAC file that says where TLY stands and which earthquake it recorded, opened with a miniSEED
// file of TLY's other channel (and another location code) that says neither: the miniSEED record is
// placed from the SAC one. A station that no record places stays missing.
void TestCompleter::connuDesEnregistrements() {
    std::vector<Enregistrement> enregistrements{
        Trace("II", "TLY", "", "BHE"), Trace("II", "TLY", "00", "BHZ"), Trace("IU", "ANMO", "00", "BHZ"),
        Trace("ii", "tly", "10", "BHN")};
    const PositionStation tly{51.6807, 103.6438, 579};
    enregistrements[1].position = tly;
    enregistrements[1].evenement = Tohoku;
    // A second position of the same station, from a later record, is not taken over the first.
    enregistrements[3].position = PositionStation{51.7, 103.6, 600};
    Evenement autre = Tohoku;
    autre.origine += 3600 * std::int64_t{1'000'000'000};
    enregistrements[3].evenement = autre;

    const ConnuDesEnregistrements connu = ConnuDe(enregistrements);
    QCOMPARE(connu.stations,
             (Stations{StationConnue{
                 "II", "TLY", std::nullopt, std::nullopt, tly, std::nullopt, std::nullopt, {}}}));
    QCOMPARE(connu.evenement, std::optional<Evenement>(Tohoku));

    const ManquesEnregistrements m =
        CompleterEnregistrements(enregistrements, connu.stations, connu.evenement);
    QCOMPARE(*enregistrements[0].position, tly);
    QCOMPARE(*enregistrements[0].evenement, Tohoku);
    QCOMPARE(*enregistrements[3].evenement, autre); // what a file says stays
    QCOMPARE(m.sansPosition, std::vector<std::size_t>{2});
    QVERIFY(!m.sansEvenement);

    const ConnuDesEnregistrements rien = ConnuDe({Trace("IU", "ANMO", "00", "BHZ")});
    QVERIFY(rien.stations.empty() && !rien.evenement);
}

// A position that may not be the record's is said: remembered from an earlier lesson (a school
// station that moved keeps its code), or a StationXML entry dated for another period; it passes to
// the records placed from that record. An entry of the record's own period says nothing.
void TestCompleter::notePosition_data() {
    QTest::addColumn<Stations>("stations");
    QTest::addColumn<QString>("note"); // a part of it; empty: none
    StationConnue memoire = Entree("II", "TLY", 51.6807);
    memoire.note = NotePositionMemorisee;
    QTest::newRow("du StationXML, sa période") << Stations{Entree("II", "TLY", 51.6807, {}, {}, 2010)} << "";
    QTest::newRow("sans période") << Stations{Entree("II", "TLY", 51.6807)} << "";
    QTest::newRow("retenue d'une séance précédente") << Stations{memoire} << "séance précédente";
    QTest::newRow("le StationXML d'une autre période")
        << Stations{Entree("II", "TLY", 50, {}, {}, 2000, 2005)}
        << "période du 01/01/2000 au 01/01/2005, qui ne comprend pas la date de l'enregistrement";
    QTest::newRow("une période commencée après")
        << Stations{Entree("II", "TLY", 50, {}, {}, 2012)} << "à partir du 01/01/2012";
    QTest::newRow("la période du StationXML avant la mémoire")
        << Stations{memoire, Entree("II", "TLY", 51.6807, {}, {}, 2010)} << "";
}

void TestCompleter::notePosition() {
    QFETCH(Stations, stations);
    QFETCH(QString, note);
    std::vector<Enregistrement> lus{Trace("II", "TLY", "00", "BHZ")};
    QVERIFY(CompleterEnregistrements(lus, stations, Tohoku).Complets());
    const QString lue = QString::fromStdString(lus[0].notePosition);
    QVERIFY2(note.isEmpty() ? lue.isEmpty() : lue.contains(note), qPrintable(lue));
    // A record of that station opened later is placed from this one, with its note.
    std::vector<Enregistrement> autre{Trace("II", "TLY", "00", "BHN")};
    CompleterEnregistrements(autre, ConnuDe(lus).stations, Tohoku);
    QCOMPARE(autre[0].notePosition, lus[0].notePosition);
}

// A catalogue of a main shock and its aftershocks (not in time order): records are placed on the
// last earthquake before they start, or on the first one soon after when they start a little early.
void TestCompleter::origineDesEnregistrements_data() {
    QTest::addColumn<double>("debutMin"); // the records' start, minutes after the main shock
    QTest::addColumn<int>("attendu");     // index in the catalogue, -1 for none
    QTest::newRow("3 min après le choc principal") << 3.0 << 1;
    QTest::newRow("à l'origine") << 0.0 << 1;
    QTest::newRow("une minute avant") << -1.0 << 1;
    QTest::newRow("20 minutes avant") << -20.0 << -1;
    QTest::newRow("après la première réplique") << 40.0 << 2;
    QTest::newRow("après la seconde") << 55.0 << 0;
}

void TestCompleter::origineDesEnregistrements() {
    QFETCH(double, debutMin);
    QFETCH(int, attendu);
    constexpr InstantNs T0 = 1'299'822'383'700'000'000, Minute = 60'000'000'000;
    const std::vector<InstantNs> origines = {T0 + 50 * Minute, T0, T0 + 30 * Minute};
    const auto i = OrigineDesEnregistrements(origines, T0 + static_cast<InstantNs>(debutMin * 60e9));
    QCOMPARE(i ? static_cast<int>(*i) : -1, attendu);
}

QTEST_APPLESS_MAIN(TestCompleter)
#include "tst_completer.moc"
