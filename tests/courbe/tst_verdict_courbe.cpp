// The travel-time curve's arithmetic: the embedded real Earth, the shadow zone of a table of
// arrivals, the verdict for traced models and hand-made tables, and the plot's frame.
#include "model/ray_tracer.h"
#include "ui/courbe/iasp91.h"
#include "ui/courbe/repere_courbe.h"
#include "ui/courbe/verdict_courbe.h"

#include <QtTest>

#include <functional>

using namespace sondavel;

Q_DECLARE_METATYPE(std::vector<bool>)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(sondavel::EtatVerdict)

namespace {

// The arrival table of a whole trace through the real tracer.
std::vector<int> Tracer(int modeleActif, int nbTraces,
                        const std::function<void(VelocityProfile&)>& entre = {}) {
    Profils profils{};
    InitModeleUsuel(profils);
    if (entre)
        entre(profils[1]);
    int actif = modeleActif;
    ParametresTrace p;
    p.nbTraces = nbTraces;
    TraceurRais traceur(profils, actif, p);
    traceur.Demarrer();
    const int cadence = 1000;
    traceur.Balayer(
        cadence, [](int, int, int, int) {}, [] { return true; });
    return traceur.Temps();
}

// Degrees d0, d0 + pas, ... reached (up to 180).
std::vector<bool> TousLes(int pas, int d0 = 0) {
    std::vector<bool> a(NbDegres, false);
    for (int d = d0; d < NbDegres; d += pas)
        a[d] = true;
    return a;
}

std::vector<bool> SaufDe(int debut, int fin, std::vector<bool> a = std::vector<bool>(NbDegres, true)) {
    for (int d = debut; d <= fin; ++d)
        a[d] = false;
    return a;
}

// A table of model times: the real Earth's, rounded, where `arrivee` says, -1 elsewhere.
std::vector<int> Table(const std::vector<bool>& arrivee) {
    std::vector<int> t(NbDegres, -1);
    for (int d = 0; d < NbDegres; ++d)
        if (arrivee[d] && TempsIasp91[d] >= 0)
            t[d] = static_cast<int>(TempsIasp91[d]);
    return t;
}

} // namespace

class TestVerdictCourbe : public QObject {
    Q_OBJECT

private slots:
    void terreReelle();
    void zoneOmbre_data();
    void zoneOmbre();
    void verdict_data();
    void verdict();
    void ecartsTemps();
    void repere_data();
    void repere();
    void graduation_data();
    void graduation();
};

void TestVerdictCourbe::terreReelle() {
    // Published values for iasp91 and a surface source.
    QCOMPARE(TempsIasp91[0], 0.0);
    QCOMPARE(TempsIasp91[30], 370.26);
    QCOMPARE(TempsIasp91[60], 608.28);
    QCOMPARE(TempsIasp91[90], 781.33);
    QCOMPARE(TempsIasp91[180], 1212.08);
    // Direct P to 98 degrees, nothing from 99 to 113, PKIKP from 114.
    QVERIFY(TempsIasp91[98] > 0 && TempsIasp91[114] > 0);
    for (int d = 99; d <= 113; ++d)
        QCOMPARE(TempsIasp91[d], -1.0);
    // A first arrival comes later the farther it is.
    for (int d = 1; d < NbDegres; ++d)
        if (TempsIasp91[d] >= 0 && TempsIasp91[d - 1] >= 0)
            QVERIFY2(TempsIasp91[d] > TempsIasp91[d - 1], qPrintable(QString::number(d)));
    const ZoneOmbre z = ZoneOmbreReelle();
    QVERIFY(z.existe);
    QCOMPARE(z.debut, 99);
    QCOMPARE(z.fin, 113);
}

void TestVerdictCourbe::zoneOmbre_data() {
    QTest::addColumn<std::vector<bool>>("arrivee");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");

    QTest::newRow("un degré sur deux") << TousLes(2) << false << 0 << 0;
    QTest::newRow("un degré sur neuf (41 rais, Terre uniforme)") << TousLes(9) << false << 0 << 0;
    QTest::newRow("seul trou d'une table pleine") << SaufDe(99, 113) << true << 99 << 113;
    QTest::newRow("trou de 4 degrés") << SaufDe(50, 53) << false << 0 << 0;
    QTest::newRow("trou de 5 degrés") << SaufDe(50, 54) << true << 50 << 54;
    QTest::newRow("jusqu'à 180") << SaufDe(101, 180) << true << 101 << 180;
    QTest::newRow("près du foyer ne compte pas") << SaufDe(0, 39) << false << 0 << 0;
    // Arrivals every 4 degrees: the fan's spacing is 3, a zone needs 9 degrees.
    QTest::newRow("vides de 3, trou de 7") << SaufDe(100, 100, TousLes(4)) << false << 0 << 0;
    QTest::newRow("vides de 3, trou de 11") << SaufDe(100, 104, TousLes(4)) << true << 97 << 107;
    QTest::newRow("arrivée isolée non fusionnée") << SaufDe(120, 130, SaufDe(100, 118)) << true << 100 << 118;
    QTest::newRow("deux trous égaux : le plus proche") << SaufDe(60, 69, SaufDe(20, 29)) << true << 20 << 29;
    QTest::newRow("aucune arrivée") << std::vector<bool>(NbDegres, false) << false << 0 << 0;
    QTest::newRow("partout") << std::vector<bool>(NbDegres, true) << false << 0 << 0;
}

void TestVerdictCourbe::zoneOmbre() {
    QFETCH(std::vector<bool>, arrivee);
    QFETCH(bool, existe);
    QFETCH(int, debut);
    QFETCH(int, fin);
    const ZoneOmbre z = TrouverZoneOmbre(arrivee);
    QCOMPARE(z.existe, existe);
    if (existe) {
        QCOMPARE(z.debut, debut);
        QCOMPARE(z.fin, fin);
    }
}

void TestVerdictCourbe::verdict_data() {
    QTest::addColumn<std::vector<int>>("temps");
    QTest::addColumn<bool>("disponibles");
    QTest::addColumn<EtatVerdict>("etat");
    QTest::addColumn<int>("debutMin");
    QTest::addColumn<int>("debutMax");
    QTest::addColumn<int>("finMin");
    QTest::addColumn<int>("finMax");
    QTest::addColumn<double>("pourCentMin"); // mean time difference, per cent
    QTest::addColumn<double>("pourCentMax");

    const auto noyauLent = [](VelocityProfile& p) {
        for (int i = 0; i < NbEchantillons; ++i)
            p[i] = i < 110 ? 8.0 + 0.02 * i : 5.0;
    };
    QTest::newRow("modèle usuel, 201 rais")
        << Tracer(0, 201) << true << EtatVerdict::AvecZoneOmbre << 97 << 99 << 132 << 134 << 1.0 << 4.0;
    QTest::newRow("modèle usuel, 41 rais")
        << Tracer(0, 41) << true << EtatVerdict::AvecZoneOmbre << 99 << 104 << 138 << 144 << 0.5 << 4.0;
    QTest::newRow("modèle usuel, 2001 rais")
        << Tracer(0, 2001) << true << EtatVerdict::AvecZoneOmbre << 100 << 104 << 129 << 134 << 1.0 << 4.0;
    // 6.72 km/s everywhere: no shadow zone, and waves half as slow again as in the real Earth.
    QTest::newRow("modèle uniforme, 201 rais")
        << Tracer(1, 201) << true << EtatVerdict::SansZoneOmbre << 0 << 0 << 0 << 0 << 45.0 << 60.0;
    QTest::newRow("modèle uniforme, 41 rais")
        << Tracer(1, 41) << true << EtatVerdict::SansZoneOmbre << 0 << 0 << 0 << 0 << 45.0 << 60.0;
    QTest::newRow("modèle uniforme, 2001 rais")
        << Tracer(1, 2001) << true << EtatVerdict::SansZoneOmbre << 0 << 0 << 0 << 0 << 45.0 << 60.0;
    // A fast mantle over a slow core: a wide shadow zone, core waves far too late.
    QTest::newRow("manteau rapide, noyau lent")
        << Tracer(1, 201, noyauLent) << true << EtatVerdict::AvecZoneOmbre << 90 << 98 << 150 << 165 << 20.0
        << 50.0;
    QTest::newRow("pas de tracé") << Tracer(0, 201) << false << EtatVerdict::PasDeTrace << 0 << 0 << 0 << 0
                                  << 0.0 << 0.0;
    QTest::newRow("aucune arrivée") << std::vector<int>(NbDegres, -1) << true << EtatVerdict::TropPeuDArrivees
                                    << 0 << 0 << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("quatre arrivées") << Table(SaufDe(0, 176, std::vector<bool>(NbDegres, true))) << true
                                     << EtatVerdict::TropPeuDArrivees << 0 << 0 << 0 << 0 << -1.0 << 0.0;
    QTest::newRow("la Terre réelle elle-même")
        << Table(std::vector<bool>(NbDegres, true)) << true << EtatVerdict::AvecZoneOmbre << 99 << 99 << 113
        << 113 << -0.2 << 0.0;
}

void TestVerdictCourbe::verdict() {
    QFETCH(std::vector<int>, temps);
    QFETCH(bool, disponibles);
    QFETCH(EtatVerdict, etat);
    QFETCH(int, debutMin);
    QFETCH(int, debutMax);
    QFETCH(int, finMin);
    QFETCH(int, finMax);
    QFETCH(double, pourCentMin);
    QFETCH(double, pourCentMax);

    const VerdictCourbe v = CalculerVerdict(temps, disponibles);
    QCOMPARE(v.etat, etat);
    QCOMPARE(v.reelle.debut, 99);
    QCOMPARE(v.reelle.fin, 113);
    QCOMPARE(v.modele.existe, etat == EtatVerdict::AvecZoneOmbre);
    if (v.modele.existe) {
        QVERIFY2(v.modele.debut >= debutMin && v.modele.debut <= debutMax,
                 qPrintable(QString::number(v.modele.debut)));
        QVERIFY2(v.modele.fin >= finMin && v.modele.fin <= finMax, qPrintable(QString::number(v.modele.fin)));
        // Nothing arrives inside it, something just before and just after (or it runs to 180).
        for (int d = v.modele.debut; d <= v.modele.fin; ++d)
            QCOMPARE(temps[d], -1);
        QVERIFY(temps[v.modele.debut - 1] >= 0);
        QVERIFY(v.modele.fin == 180 || temps[v.modele.fin + 1] >= 0);
    }
    if (etat == EtatVerdict::PasDeTrace) {
        QCOMPARE(v.nbArrivees, 0);
        QCOMPARE(v.temps.nb, 0);
        return;
    }
    QVERIFY2(v.temps.moyenPourCent >= pourCentMin && v.temps.moyenPourCent <= pourCentMax,
             qPrintable(QString::number(v.temps.moyenPourCent)));
    QVERIFY(v.temps.moyenAbsoluPourCent >= std::fabs(v.temps.moyenPourCent));
    QVERIFY(std::fabs(v.temps.plusGrand) >= v.temps.moyenAbsolu);
    if (v.temps.nb > 0) {
        const int d = v.temps.degrePlusGrand;
        QCOMPARE(v.temps.plusGrand, temps[d] - TempsIasp91[d]);
    }
}

void TestVerdictCourbe::ecartsTemps() {
    // Model times at 30, 60 and 90 degrees, 0 at the focus (left out), one in the real shadow
    // zone (left out), none elsewhere.
    std::vector<int> t(NbDegres, -1);
    t[0] = 0;
    t[30] = 400;   // 29.74 s late
    t[60] = 600;   // 8.28 s early
    t[90] = 780;   // 1.33 s early
    t[105] = 1000; // the real Earth has no arrival there
    const EcartsTemps e = ComparerTemps(t);
    QCOMPARE(e.nb, 3);
    QVERIFY(qFuzzyCompare(e.moyen, (29.74 - 8.28 - 1.33) / 3));
    QVERIFY(qFuzzyCompare(e.moyenAbsolu, (29.74 + 8.28 + 1.33) / 3));
    QVERIFY(qFuzzyCompare(e.moyenPourCent, 100 * (29.74 - 8.28 - 1.33) / (370.26 + 608.28 + 781.33)));
    QVERIFY(qFuzzyCompare(e.moyenAbsoluPourCent, 100 * (29.74 + 8.28 + 1.33) / (370.26 + 608.28 + 781.33)));
    QCOMPARE(e.degrePlusGrand, 30);
    QVERIFY(qFuzzyCompare(e.plusGrand, 29.74));
    QVERIFY(qFuzzyCompare(e.plusGrandPourCent, 100 * 29.74 / 370.26));

    // Early everywhere: the mean is negative, the largest difference too.
    t = std::vector<int>(NbDegres, -1);
    t[60] = 500;
    t[150] = 1000;
    const EcartsTemps avance = ComparerTemps(t);
    QCOMPARE(avance.nb, 2);
    QVERIFY(avance.moyen < 0);
    QCOMPARE(avance.degrePlusGrand, 150);
    QVERIFY(qFuzzyCompare(avance.plusGrand, 1000 - 1186.73));
}

void TestVerdictCourbe::repere_data() {
    QTest::addColumn<double>("tempsPlusGrand");
    QTest::addColumn<double>("degres");
    QTest::addColumn<double>("secondes");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // Frame (62, 34) 504 x 340: 2.8 pixels per degree; iasp91 alone gives a 1400 s axis.
    QTest::newRow("origine") << 1212.08 << 0.0 << 0.0 << 62.0 << 374.0;
    QTest::newRow("coin haut droit") << 1212.08 << 180.0 << 1400.0 << 566.0 << 34.0;
    QTest::newRow("milieu") << 1212.08 << 90.0 << 700.0 << 314.0 << 204.0;
    QTest::newRow("un degré") << 1212.08 << 1.0 << 35.0 << 64.8 << 365.5;
    // A slow model stretches the time axis to 2000 s.
    QTest::newRow("axe de 2000 s") << 1895.0 << 60.0 << 1000.0 << 230.0 << 204.0;
}

void TestVerdictCourbe::repere() {
    QFETCH(double, tempsPlusGrand);
    QFETCH(double, degres);
    QFETCH(double, secondes);
    QFETCH(double, x);
    QFETCH(double, y);
    const RepereCourbe r(62, 34, 504, 340, tempsPlusGrand);
    QVERIFY(qFuzzyCompare(r.X(degres), x));
    QVERIFY(qFuzzyCompare(r.Y(secondes), y));
    QVERIFY(qFuzzyCompare(1 + r.TempsSous(y), 1 + secondes));
    QCOMPARE(r.DegreSous(x), static_cast<int>(degres));
    // Half a degree either side still reads the nearest degree, halves to even; beyond the frame
    // by more than half a degree, nothing.
    QCOMPARE(r.DegreSous(x + 1.3), static_cast<int>(degres));
    QCOMPARE(r.DegreSous(r.X(0.5)), 0);
    QCOMPARE(r.DegreSous(r.X(1.5)), 2);
    QCOMPARE(r.DegreSous(r.X(-0.6)), -1);
    QCOMPARE(r.DegreSous(r.X(180.6)), -1);
    QCOMPARE(r.DegreSous(r.X(180.4)), 180);
}

void TestVerdictCourbe::graduation_data() {
    QTest::addColumn<double>("temps");
    QTest::addColumn<double>("pas");
    QTest::addColumn<double>("tempsMax");
    QTest::newRow("Terre réelle") << 1212.08 << 200.0 << 1400.0;
    QTest::newRow("juste 8 pas") << 1600.0 << 200.0 << 1600.0;
    QTest::newRow("un peu plus") << 1601.0 << 250.0 << 1750.0;
    QTest::newRow("modèle uniforme") << 1895.0 << 250.0 << 2000.0;
    QTest::newRow("modèle très lent") << 12740.0 << 2000.0 << 14000.0;
    QTest::newRow("rien à montrer") << 0.0 << 20.0 << 100.0;
    QTest::newRow("infini") << qInf() << 20.0 << 100.0;
}

void TestVerdictCourbe::graduation() {
    QFETCH(double, temps);
    QFETCH(double, pas);
    QFETCH(double, tempsMax);
    const RepereCourbe r(0, 0, 180, 100, temps);
    QCOMPARE(r.PasTemps(), pas);
    QCOMPARE(r.TempsMax(), tempsMax);
}

QTEST_APPLESS_MAIN(TestVerdictCourbe)
#include "tst_verdict_courbe.moc"
