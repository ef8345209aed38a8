// Wavefronts: the sweep hook of the tracer, the fronts' times, their geometry on a uniform model
// (circles around the focus) and where a front breaks.
#include "core/modele/constantes.h"
#include "core/modele/fronts_onde.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"

#include <QtTest>

#include <cmath>

using namespace sondavel;

class TstFrontsOnde : public QObject {
    Q_OBJECT

private slots:
    void crochetDeBalayage();
    void instantsDesFronts_data();
    void instantsDesFronts();
    void cerclesSurModeleUniforme_data();
    void cerclesSurModeleUniforme();
    void coupures_data();
    void coupures();
    void zoneOmbreDuModeleUsuel();
};

// The hook runs after every whole sweep, with its number, and not after an interrupted one; the
// trace itself is the same with or without it.
void TstFrontsOnde::crochetDeBalayage() {
    Profils profils{};
    InitModeleUsuel(profils);
    const int actif = 0;
    ParametresTrace p;
    p.nbTraces = 41;

    TraceurRais sans(profils, actif, p);
    sans.Demarrer();
    const BilanTrace b1 = sans.Balayer(
        10, [](int, int, int, int) {}, [] { return true; });

    TraceurRais avec(profils, actif, p);
    avec.Demarrer();
    std::vector<int> appels;
    std::vector<int> enRoute;
    const BilanTrace b2 = avec.Balayer(
        10, [](int, int, int, int) {}, [] { return true; },
        [&](int balayage) {
            appels.push_back(balayage);
            int n = 0;
            for (EtatRai f : avec.Rais().f)
                n += f == EtatRai::EnRoute;
            enRoute.push_back(n);
        });
    QCOMPARE(b2.balayages, b1.balayages);
    QCOMPARE(b2.arrives, b1.arrives);
    QCOMPARE(avec.Temps(), sans.Temps());
    QCOMPARE(int(appels.size()), b2.balayages);
    for (int i = 0; i < int(appels.size()); ++i)
        QCOMPARE(appels[i], i + 1);
    QCOMPARE(enRoute.back(), 0);
    QVERIFY(enRoute.front() > 0);

    // Stopped in the middle of the first sweep: no whole sweep, no call.
    TraceurRais arrete(profils, actif, p);
    arrete.Demarrer();
    int nb = 0;
    const BilanTrace b3 = arrete.Balayer(
        10, [](int, int, int, int) {}, [] { return false; }, [&](int) { ++nb; });
    QVERIFY(b3.interrompu);
    QCOMPARE(nb, 0);
}

void TstFrontsOnde::instantsDesFronts_data() {
    QTest::addColumn<int>("balayage");
    QTest::addColumn<double>("pas");
    QTest::addColumn<bool>("front");
    QTest::newRow("0") << 0 << 5.0 << false;
    QTest::newRow("1 x 5 s") << 1 << 5.0 << false;
    QTest::newRow("19 x 5 s") << 19 << 5.0 << false;
    QTest::newRow("20 x 5 s = 100 s") << 20 << 5.0 << true;
    QTest::newRow("21 x 5 s") << 21 << 5.0 << false;
    QTest::newRow("40 x 5 s = 200 s") << 40 << 5.0 << true;
    QTest::newRow("240 x 5 s = 1200 s") << 240 << 5.0 << true;
    QTest::newRow("6 x 15 s = 90 s") << 6 << 15.0 << false;
    QTest::newRow("7 x 15 s = 105 s, passe 100 s") << 7 << 15.0 << true;
    QTest::newRow("8 x 15 s") << 8 << 15.0 << false;
    QTest::newRow("pas nul") << 20 << 0.0 << false;
}

// A front every 100 s of travel: every 20 sweeps of 5 s.
void TstFrontsOnde::instantsDesFronts() {
    QFETCH(int, balayage);
    QFETCH(double, pas);
    QFETCH(bool, front);
    QCOMPARE(BalayageDeFront(balayage, pas), front);
}

void TstFrontsOnde::cerclesSurModeleUniforme_data() {
    QTest::addColumn<int>("rais");
    QTest::addColumn<double>("celerite");
    QTest::newRow("201 rais, 6,72 km/s") << 201 << 6.72;
    QTest::newRow("41 rais, 10 km/s") << 41 << 10.0;
    QTest::newRow("2001 rais, 8 km/s") << 2001 << 8.0;
}

// Through a uniform Earth the rays are straight: every 100 s the front is one arc of the circle of
// radius v t around the focus, inside the Earth.
void TstFrontsOnde::cerclesSurModeleUniforme() {
    QFETCH(int, rais);
    QFETCH(double, celerite);
    Profils profils{};
    InitModeleUsuel(profils, IndiceNoyauDefaut, celerite);
    const int actif = 1;
    ParametresTrace p;
    p.nbTraces = rais;
    TraceurRais traceur(profils, actif, p);
    traceur.Demarrer();
    const double xFoyer = p.xCentre + p.rayonTerre * p.echelle * std::sin(p.angleFoyer);
    const double yFoyer = p.yCentre - p.rayonTerre * p.echelle * std::cos(p.angleFoyer);
    const double rayonPix = p.rayonTerre * p.echelle;

    int fronts = 0;
    int frontsAvecRais = 0;
    traceur.Balayer(
        100, [](int, int, int, int) {}, [] { return true; },
        [&](int balayage) {
            if (!BalayageDeFront(balayage, p.pasTemps))
                return;
            ++fronts;
            const double t = balayage * p.pasTemps;
            const auto morceaux = FrontOnde(traceur.Rais(), p);
            int enRoute = 0;
            for (EtatRai f : traceur.Rais().f)
                enRoute += f == EtatRai::EnRoute;
            if (enRoute == 0) {
                QVERIFY(morceaux.empty());
                return;
            }
            ++frontsAvecRais;
            QCOMPARE(int(morceaux.size()), 1); // one unbroken arc
            QCOMPARE(int(morceaux.front().size()), enRoute);
            for (const PointFront& pt : morceaux.front()) {
                const double rayon = std::hypot(pt.x - xFoyer, pt.y - yFoyer);
                // Within a pixel: a ray passing within a few km of the centre comes out of its
                // step there a little short (half a pixel with 2001 rays); the others are exact.
                QVERIFY2(std::abs(rayon - celerite * t * p.echelle) < 1.0,
                         qPrintable(QStringLiteral("t = %1 s : %2 px au lieu de %3")
                                        .arg(t)
                                        .arg(rayon)
                                        .arg(celerite * t * p.echelle)));
                // And around the focus as drawn (a whole pixel).
                const double rayonDessin = std::hypot(pt.x - traceur.XDepart(), pt.y - traceur.YDepart());
                QVERIFY(std::abs(rayonDessin - celerite * t * p.echelle) <= 1.5);
                QVERIFY(std::hypot(pt.x - p.xCentre, pt.y - p.yCentre) < rayonPix + 1e-6);
            }
        });
    // The last rays to arrive are the two nearest the vertical, pi / 2n off it: their chord
    // 2 R cos(pi / 2n) takes that length / v seconds.
    const double corde = 2 * p.rayonTerre * std::cos(Pi / (2 * rais));
    QCOMPARE(frontsAvecRais, int(std::floor(corde / (celerite * 100))));
    QVERIFY(fronts >= frontsAvecRais);
}

void TstFrontsOnde::coupures_data() {
    // Rays along the x axis (echelle 1, centre 0, polar angle pi/2: x = r), in fan order.
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<int>>("etats");
    QTest::addColumn<QList<int>>("morceaux");
    QTest::newRow("continu") << QList<double>{10, 11, 12, 13, 14} << QList<int>{0, 0, 0, 0, 0}
                             << QList<int>{5};
    QTest::newRow("un rai arrivé au milieu")
        << QList<double>{10, 11, 12, 13, 14} << QList<int>{0, 0, 1, 0, 0} << QList<int>{2, 2};
    QTest::newRow("un rai perdu, un arrivé au bout")
        << QList<double>{10, 11, 12, 13, 14} << QList<int>{0, 2, 0, 0, 1} << QList<int>{1, 2};
    QTest::newRow("tous arrivés") << QList<double>{10, 11, 12} << QList<int>{1, 1, 2} << QList<int>{};
    QTest::newRow("écart de 40 px entre voisins")
        << QList<double>{10, 11, 12, 13, 53, 54, 55} << QList<int>{0, 0, 0, 0, 0, 0, 0} << QList<int>{4, 3};
    QTest::newRow("écart de 5 px : moins que le minimum")
        << QList<double>{10, 11, 12, 17, 18} << QList<int>{0, 0, 0, 0, 0} << QList<int>{5};
    QTest::newRow("pas régulier de 20 px (peu de rais)")
        << QList<double>{10, 30, 50, 70, 90} << QList<int>{0, 0, 0, 0, 0} << QList<int>{5};
    QTest::newRow("pas de 20 px puis 150 px")
        << QList<double>{10, 30, 50, 70, 220, 240} << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{4, 2};
}

// A front breaks where a ray is no longer under the surface and where neighbours lie far apart
// for this front.
void TstFrontsOnde::coupures() {
    QFETCH(QList<double>, x);
    QFETCH(QList<int>, etats);
    QFETCH(QList<int>, morceaux);
    EtatRais rais;
    for (int k = 0; k < x.size(); ++k) {
        rais.r.push_back(x[k]);
        rais.theta.push_back(Pi / 2);
        rais.f.push_back(static_cast<EtatRai>(etats[k]));
    }
    ParametresTrace p;
    p.echelle = 1.0;
    p.xCentre = 0;
    p.yCentre = 0;
    const auto front = FrontOnde(rais, p);
    QList<int> tailles;
    for (const auto& m : front)
        tailles << int(m.size());
    QCOMPARE(tailles, morceaux);
    // The points are the rays' places, in order.
    int k = 0;
    for (const auto& m : front)
        for (const PointFront& pt : m) {
            while (etats[k] != 0)
                ++k;
            QVERIFY(std::abs(pt.x - x[k]) < 1e-9);
            QVERIFY(std::abs(pt.y) < 1e-9);
            ++k;
        }
}

// Through the usual model the front splits once rays have reached the core: the rays that went
// past it run ahead in the mantle, those that went in lag behind in the slower outer core.
void TstFrontsOnde::zoneOmbreDuModeleUsuel() {
    Profils profils{};
    InitModeleUsuel(profils);
    const int actif = 0;
    ParametresTrace p;
    TraceurRais traceur(profils, actif, p);
    traceur.Demarrer();
    std::vector<std::vector<int>> fronts; // sizes of the pieces of each front
    traceur.Balayer(
        100, [](int, int, int, int) {}, [] { return true; },
        [&](int balayage) {
            if (!BalayageDeFront(balayage, p.pasTemps))
                return;
            std::vector<int> tailles;
            for (const auto& m : FrontOnde(traceur.Rais(), p))
                tailles.push_back(int(m.size()));
            fronts.push_back(tailles);
        });
    QVERIFY(fronts.size() >= 10);
    // The first front, in the mantle, is one line but for a few rays caught in the crust's layers.
    int total = 0, plusGrand = 0;
    for (int t : fronts[0]) {
        total += t;
        plusGrand = std::max(plusGrand, t);
    }
    QVERIFY2(plusGrand >= 0.9 * total, qPrintable(QStringLiteral("%1 sur %2").arg(plusGrand).arg(total)));
    // At 600 s: the core's front between the mantle's two, apart.
    QCOMPARE(int(fronts[5].size()), 3);
    for (int t : fronts[5])
        QVERIFY(t >= 10);
    QCOMPARE(fronts[5][0], fronts[5][2]); // the fan is symmetric
}

QTEST_APPLESS_MAIN(TstFrontsOnde)
#include "tst_fronts_onde.moc"
