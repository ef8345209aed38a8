// The analysis of a model through its power-law pieces (the reference models on their own layers, a
// profile read as drawn) and from a focus at depth, against the travel-time tables of the real Earth.
#include "core/modele/analyse_modele.h"
#include "core/modele/constantes.h"
#include "core/modele/modele_spherique.h"
#include "core/modele/modeles_reference.h"

#include <QtTest>

#include <cmath>
#include <map>
#include <vector>

using namespace sondavel;

Q_DECLARE_METATYPE(sondavel::ModeleSpherique)
Q_DECLARE_METATYPE(sondavel::VelocityProfile)
Q_DECLARE_METATYPE(sondavel::TypeOnde)

namespace {

QString Fichier(const QString& nom) {
    return QStringLiteral(SONDAVEL_REFERENCES "/") + nom;
}

ModeleTerre Modele(ModeleReference m) {
    return LireModeleReference(m).modele;
}

ModeleSpherique Couches(ModeleReference m, TypeOnde onde = TypeOnde::P) {
    return ModeleSpherique::DepuisModeleTerre(Modele(m), onde);
}

// A table of ours (first arrivals, or the branches of iasp91): per degree, its columns by name.
using Table = std::map<int, QMap<QString, QString>>;

Table LireTable(const QString& nom) {
    Table t;
    QFile f(Fichier(nom));
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QStringList entete = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
    while (!f.atEnd()) {
        const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
        if (c.size() != entete.size())
            continue;
        for (int k = 1; k < c.size(); ++k)
            t[c[0].toInt()][entete[k]] = c[k];
    }
    return t;
}

// The published ak135 tables: for one source depth, the time of each whole degree (0 where the
// branch does not reach).
std::map<int, double> TableAk135(const QString& nom, double profondeur) {
    std::map<int, double> temps;
    QFile f(Fichier(QStringLiteral("taup_test_resources/") + nom));
    if (!f.open(QIODevice::ReadOnly))
        return temps;
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList profondeurs = lignes.value(2).simplified().split(QLatin1Char(' '));
    int colonne = -1; // after the "∆"
    for (int k = 1; k < profondeurs.size(); ++k)
        if (profondeurs[k].toDouble() == profondeur)
            colonne = k - 1;
    if (colonne < 0)
        return temps;
    for (int i = 4; i < lignes.size(); i += 2) {
        const QStringList c = lignes[i].simplified().split(QLatin1Char(' '));
        if (c.size() != 2 * (profondeurs.size() - 1) + 1)
            continue;
        temps[int(c[0].toDouble())] = 60 * c[1 + 2 * colonne].toDouble() + c[2 + 2 * colonne].toDouble();
    }
    return temps;
}

} // namespace

class TstAnalyseSpherique : public QObject {
    Q_OBJECT

private slots:
    void premieresArrivees_data();
    void premieresArrivees();
    void branchesDIasp91();
    void foyerProfond();
    void sphereUniformeFoyerProfond();
    void memeAnalyseQueLesCouches_data();
    void memeAnalyseQueLesCouches();
    void ondesSArreteesParLeLiquide();
};

// The first arrival of each degree and its family against the tables computed for the real Earth:
// the reference models on their own layers within 0.5 s, iasp91's 251 samples (taken at its own radius)
// read as drawn within 0.75 s, at every degree that both reach (the caustic near 145° included); at
// most one degree reached by one side only, and the shadow zone where the table has it, to a degree.
void TstAnalyseSpherique::premieresArrivees_data() {
    QTest::addColumn<ModeleSpherique>("modele");
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("iasp91, ses couches")
        << Couches(ModeleReference::Iasp91) << QStringLiteral("iasp91_first_arrivals.csv") << 0.5;
    QTest::newRow("ak135, ses couches")
        << Couches(ModeleReference::Ak135) << QStringLiteral("ak135_first_arrivals.csv") << 0.5;
    const VelocityProfile echantillons = EchantillonnerModele(Modele(ModeleReference::Iasp91), 6371).profil;
    QTest::newRow("iasp91, ses 251 échantillons lus comme dessinés")
        << ModeleSpherique::DepuisProfil(echantillons, 6371, TypeOnde::P)
        << QStringLiteral("iasp91_first_arrivals.csv") << 0.75;
}

void TstAnalyseSpherique::premieresArrivees() {
    QFETCH(ModeleSpherique, modele);
    QFETCH(QString, table);
    QFETCH(double, tolerance);
    const Table t = LireTable(table);
    if (t.empty())
        QSKIP("Table de référence absente");
    const AnalyseModele a = AnalyserModele(modele, ParametresTrace{});
    QVERIFY(a.complete);
    int seuls = 0;
    double ecartMax = 0;
    int debutOmbre = -1, finOmbre = -1;
    for (const auto& [d, ligne] : t) {
        const QString phase = ligne.value(QStringLiteral("phase"));
        if (phase == QLatin1String("shadow")) {
            debutOmbre = debutOmbre < 0 ? d : debutOmbre;
            finOmbre = d;
        }
        const double attendu = ligne.value(QStringLiteral("time_s")).isEmpty()
                                   ? -1
                                   : ligne.value(QStringLiteral("time_s")).toDouble();
        const double temps = a.tempsPremier[d];
        if ((attendu >= 0) != (temps >= 0)) {
            ++seuls;
            continue;
        }
        if (attendu < 0)
            continue;
        ecartMax = std::max(ecartMax, std::fabs(temps - attendu));
        QVERIFY2(std::fabs(temps - attendu) <= tolerance,
                 qPrintable(QStringLiteral("%1° : %2 s au lieu de %3 s").arg(d).arg(temps).arg(attendu)));
        QCOMPARE(a.famillePremier[d],
                 phase == QLatin1String("P") ? FamilleOnde::Directe : FamilleOnde::Traversante);
    }
    qInfo("écart maximal %.2f s ; zone d'ombre %d°-%d° (table %d°-%d°)", ecartMax, a.zone.debut, a.zone.fin,
          debutOmbre, finOmbre);
    QVERIFY(seuls <= 1);
    QVERIFY(a.zone.existe);
    QVERIFY(std::abs(a.zone.debut - debutOmbre) <= 1);
    QVERIFY(std::abs(a.zone.fin - finOmbre) <= 1);
}

// iasp91 on its own layers gives the branches of the real Earth: one direct P at every degree from 30°
// to where P ends, as many rays as the table counts; beyond the shadow zone every arrival is one of the
// table's waves through the core (PKIKP, PKPbc, PKPab, and PKiKP where the inner core reflects it
// totally) and each of PKIKP, PKPbc and PKPab is there: three of them at 150°, none of the waves
// through the outer core alone before the table's caustic (between 144° and 145°).
void TstAnalyseSpherique::branchesDIasp91() {
    const Table t = LireTable(QStringLiteral("iasp91_branches_per_degree.csv"));
    if (t.empty())
        QSKIP("Table de référence absente");
    const AnalyseModele a = AnalyserModele(Couches(ModeleReference::Iasp91), ParametresTrace{});
    const QString noyau[] = {QStringLiteral("PKIKP_time_s"), QStringLiteral("PKPbc_time_s"),
                             QStringLiteral("PKPab_time_s"), QStringLiteral("PKiKP_time_s")};
    int caustique = -1;
    for (const auto& [d, ligne] : t) {
        int directes = 0;
        std::vector<double> traversantes;
        for (const ArriveeModele& x : a.arrivees[d]) {
            if (x.famille == FamilleOnde::Directe)
                ++directes;
            else
                traversantes.push_back(x.temps);
        }
        if (d >= 30 && !ligne.value(QStringLiteral("P_time_s")).isEmpty())
            QVERIFY2(directes == ligne.value(QStringLiteral("P_n_rays")).toInt(),
                     qPrintable(QStringLiteral("%1° : %2 ondes directes").arg(d).arg(directes)));
        if (d < 100)
            continue;
        QCOMPARE(directes, 0);
        // Each of PKIKP, PKPbc and PKPab takes one arrival of ours; any other is within 0.5 s of one
        // of the table's waves through the core (PKiKP, or a reflection beside PKPbc where the two
        // meet, at the ray that grazes the inner core).
        std::vector<bool> prise(traversantes.size(), false);
        for (const QString& colonne : noyau) {
            if (ligne.value(colonne).isEmpty() || colonne == noyau[3])
                continue;
            const double attendu = ligne.value(colonne).toDouble();
            int meilleure = -1;
            for (std::size_t k = 0; k < traversantes.size(); ++k)
                if (!prise[k] && std::fabs(traversantes[k] - attendu) <= 0.5 &&
                    (meilleure < 0 ||
                     std::fabs(traversantes[k] - attendu) < std::fabs(traversantes[meilleure] - attendu)))
                    meilleure = int(k);
            QVERIFY2(meilleure >= 0,
                     qPrintable(QStringLiteral("%1° : pas de %2 à %3 s").arg(d).arg(colonne).arg(attendu)));
            prise[meilleure] = true;
        }
        for (std::size_t k = 0; k < traversantes.size(); ++k) {
            bool connue = prise[k];
            for (const QString& colonne : noyau)
                connue = connue || (!ligne.value(colonne).isEmpty() &&
                                    std::fabs(ligne.value(colonne).toDouble() - traversantes[k]) <= 0.5);
            QVERIFY2(connue, qPrintable(QStringLiteral("%1° : %2 s en trop").arg(d).arg(traversantes[k])));
        }
        if (d == 150)
            QVERIFY(traversantes.size() >= 3);
        // The caustic: where the waves through the outer core alone join those that arrive from
        // the end of the shadow zone on.
        if (a.zone.existe && d > a.zone.fin + 1 && caustique < 0 &&
            traversantes.size() > a.arrivees[a.zone.fin + 1].size())
            caustique = d;
    }
    int causticTable = -1;
    for (const auto& [d, ligne] : t)
        if (causticTable < 0 && !ligne.value(QStringLiteral("PKPbc_time_s")).isEmpty())
            causticTable = d;
    QCOMPARE(caustique, causticTable);
}

// ak135 from a focus at 200 km against its published tables for that depth: the first arrival of
// each degree is the earliest of P (to 95°), PKIKP, PKPbc and PKPab there, within 0.5 s. Near the
// epicentre it is the wave that left the focus upwards.
void TstAnalyseSpherique::foyerProfond() {
    const double h = 200;
    std::map<int, double> premieres;
    for (const char* nom : {"ak135_P_shallow.txt", "ak135_PKIKP.txt", "ak135_PKPbc.txt", "ak135_PKPab.txt"}) {
        const QString fichier = QString::fromLatin1(nom);
        for (const auto& [d, temps] : TableAk135(fichier, h)) {
            if (temps == 0 || (fichier.contains(QLatin1String("_P_")) && d > 95))
                continue;
            if (!premieres.count(d) || temps < premieres[d])
                premieres[d] = temps;
        }
    }
    if (premieres.size() < 100)
        QSKIP("Tables de référence absentes");
    const ModeleSpherique m = Couches(ModeleReference::Ak135).AvecFoyer(h);
    const AnalyseModele a = AnalyserModele(m, ParametresTrace{});
    QVERIFY(a.complete);
    QCOMPARE(a.profondeurFoyer, h);
    for (const auto& [d, attendu] : premieres)
        QVERIFY2(
            std::fabs(a.tempsPremier[d] - attendu) <= 0.5,
            qPrintable(
                QStringLiteral("%1° : %2 s au lieu de %3 s").arg(d).arg(a.tempsPremier[d]).arg(attendu)));
    // At 1° the first wave left upwards: its ray parameter is that of a ray that never went below the
    // focus, and the time at the epicentre is the vertical climb.
    const ArriveeModele& un = a.arrivees[1].front();
    QVERIFY(un.p < m.PMax());
    QVERIFY(m.Tracer(un.p, true).issue == IssueRaiExact::Arrive);
    QVERIFY(std::fabs(m.Tracer(un.p, true).temps - un.temps) < 0.5);
}

// A uniform Earth from a focus at 1000 km: one wave at every degree, along the chord from the focus
// to the station, whose amplitude falls as 1 / (length of the chord); up-going and down-going rays
// meet at the horizontal one without a seam.
void TstAnalyseSpherique::sphereUniformeFoyerProfond() {
    const double v = 6.72;
    const double R = RayonTerreDefaut;
    VelocityProfile p{};
    p.fill(v);
    const ModeleSpherique m = ModeleSpherique::DepuisProfil(p, RayonTerreDefaut, TypeOnde::P).AvecFoyer(1000);
    const AnalyseModele a = AnalyserModele(m, ParametresTrace{});
    QVERIFY(a.complete);
    QVERIFY(!a.zone.existe);
    const double rs = R - 1000;
    for (int d = 0; d < NbDegres; ++d) {
        const double corde = std::sqrt(R * R + rs * rs - 2 * R * rs * std::cos(d * Pi / 180));
        QCOMPARE(a.arrivees[d].size(), std::size_t(1));
        QVERIFY2(std::fabs(a.tempsPremier[d] - corde / v) < 0.01,
                 qPrintable(QStringLiteral("%1° : %2 s").arg(d).arg(a.tempsPremier[d] - corde / v)));
        if (d > 0 && d < 180)
            QVERIFY2(std::fabs(a.arrivees[d][0].etalement * corde - 1) < 0.01,
                     qPrintable(QStringLiteral("%1° : %2").arg(d).arg(a.arrivees[d][0].etalement * corde)));
    }
    int rais = 0;
    for (int d = 0; d < NbDegres; ++d)
        rais += a.raisDirects[d];
    QCOMPARE(rais, a.raisBase);
}

// The program's 251 shells read as pieces of constant velocity give the shells' own analysis: the same
// first arrivals, zone, families and rays per degree, P and S.
void TstAnalyseSpherique::memeAnalyseQueLesCouches_data() {
    QTest::addColumn<VelocityProfile>("profil");
    QTest::addColumn<TypeOnde>("onde");
    Profils usuel{};
    InitModeleUsuel(usuel);
    QTest::newRow("modèle usuel") << usuel[0] << TypeOnde::P;
    QTest::newRow("iasp91") << EchantillonnerModele(Modele(ModeleReference::Iasp91)).profil << TypeOnde::P;
    QTest::newRow("iasp91, ondes S") << ModeleUsuelS() << TypeOnde::S;
}

void TstAnalyseSpherique::memeAnalyseQueLesCouches() {
    QFETCH(VelocityProfile, profil);
    QFETCH(TypeOnde, onde);
    ParametresTrace p;
    p.onde = onde;
    const AnalyseModele a = AnalyserModele(profil, p);
    const AnalyseModele b = AnalyserModele(ModeleSpherique::DepuisCouches(profil, RayonTerreDefaut, onde), p);
    QCOMPARE(b.zone, a.zone);
    QCOMPARE(b.chute.haut, a.chute.haut);
    QCOMPARE(b.indiceLiquide, a.indiceLiquide);
    QCOMPARE(b.famillePremier, a.famillePremier);
    QCOMPARE(b.raisDirects, a.raisDirects);
    QCOMPARE(b.raisTraversants, a.raisTraversants);
    QCOMPARE(b.raisArretes, a.raisArretes);
    QVERIFY(std::fabs(b.directeMax - a.directeMax) < 1e-6);
    for (int d = 0; d < NbDegres; ++d)
        QVERIFY2(std::fabs(b.tempsPremier[d] - a.tempsPremier[d]) < 1e-6, qPrintable(QString::number(d)));
}

// iasp91's S waves on its own layers stop at the top of the liquid outer core: the first sample of the
// liquid is the one the program's profile has, nothing crosses the core, the zone runs to 180°.
void TstAnalyseSpherique::ondesSArreteesParLeLiquide() {
    const AnalyseModele a = AnalyserModele(Couches(ModeleReference::Iasp91, TypeOnde::S), ParametresTrace{});
    QCOMPARE(a.onde, TypeOnde::S);
    QCOMPARE(a.indiceLiquide, PremierEchantillonLiquide(ModeleUsuelS()));
    QVERIFY(a.raisArretes > 0);
    QCOMPARE(a.tempsTraversant, std::vector<double>(NbDegres, -1));
    QVERIFY(a.zone.existe);
    QCOMPARE(a.zone.fin, 180);
}

QTEST_APPLESS_MAIN(TstAnalyseSpherique)
#include "tst_analyse_spherique.moc"
