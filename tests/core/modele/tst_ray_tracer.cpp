#include "core/modele/ray_tracer.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace sondavel;

namespace {

// Runs a whole trace without drawing; returns the tracer for inspection.
struct Trace {
    Profils profils{};
    int modeleActif = 0;
    ParametresTrace p;
    TraceurRais traceur;
    BilanTrace bilan;
    int segments = 0;

    static ParametresTrace Parametres(int nbTraces, int balayagesMax) {
        ParametresTrace p;
        p.nbTraces = nbTraces;
        p.balayagesMax = balayagesMax;
        return p;
    }
    Trace(int actif, int nbTraces, void (*preparer)(Profils&) = nullptr, int balayagesMax = 20000)
        : modeleActif(actif), p(Parametres(nbTraces, balayagesMax)), traceur(profils, modeleActif, p) {
        InitModeleUsuel(profils);
        if (preparer)
            preparer(profils);
    }
    void Lancer() {
        traceur.Demarrer();
        const int cadence = 100;
        bilan = traceur.Balayer(
            cadence, [&](int, int, int, int) { ++segments; }, [] { return true; });
    }
};

// Longest run of degrees without an arrival, as [debut, fin].
std::pair<int, int> PlusLongTrou(const std::vector<int>& temps, int depuis = 0) {
    std::pair<int, int> meilleur{-1, -2};
    int debut = -1;
    for (int i = depuis; i <= 181; ++i) {
        const bool vide = i < 181 && temps[i] == -1;
        if (vide && debut < 0)
            debut = i;
        if (!vide && debut >= 0) {
            if (i - debut > meilleur.second - meilleur.first + 1)
                meilleur = {debut, i - 1};
            debut = -1;
        }
    }
    return meilleur;
}

// A double whose sine is exactly one half: lets a refraction hit |s| = 1 exactly.
double AngleSinusUnDemi() {
    double a = Pi / 6;
    for (int i = 0; i < 1000 && std::sin(a) != 0.5; ++i)
        a = std::nextafter(a, std::sin(a) < 0.5 ? 1.0 : 0.0);
    return a;
}

} // namespace

class TestRayTracer : public QObject {
    Q_OBJECT

private slots:
    void refraction_data();
    void refraction();
    void pasRectiligne();
    void pasRefracte();
    void correctionPi();
    void departDesRais();
    void rai0JamaisDessine();
    void modeleUniformeCordes();
    void modeleUsuelZoneOmbre();
    void correctionPiAvec2001Rais();
    void cadenceEtArret();
    void changementDeModelePendantLeTrace();
    void modelePiegeBorne();
    void borneSelonLeModele_data();
    void borneSelonLeModele();
    void modeleLentArrive();
    void celeriteInutilisablePendantLeTrace();
    void calculerTemps_data();
    void calculerTemps();
};

void TestRayTracer::refraction_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("v2");
    QTest::addColumn<double>("attendu");
    const double a6 = AngleSinusUnDemi();
    QTest::newRow("pas de changement") << 0.3 << 6.0 << 6.0 << 0.3;
    QTest::newRow("vers le bas, plus rapide") << 0.3 << 6.0 << 8.0 << std::asin(8.0 * std::sin(0.3) / 6.0);
    QTest::newRow("vers le bas, plus lent") << -0.4 << 8.0 << 6.0 << std::asin(6.0 * std::sin(-0.4) / 8.0);
    QTest::newRow("rasant +1") << a6 << 4.0 << 8.0 << Pi / 2;
    QTest::newRow("rasant -1") << -a6 << 4.0 << 8.0 << -Pi / 2;
    QTest::newRow("reflexion totale") << 0.6 << 5.0 << 10.0 << Pi - 0.6;
    QTest::newRow("reflexion totale negative") << -0.6 << 5.0 << 10.0 << Pi + 0.6;
    QTest::newRow("montant, a > pi/2") << 2.5 << 10.0 << 8.0 << Pi - std::asin(8.0 * std::sin(2.5) / 10.0);
    QTest::newRow("montant, a < -pi/2")
        << -2.5 << 10.0 << 8.0 << -Pi - std::asin(8.0 * std::sin(-2.5) / 10.0);
}

void TestRayTracer::refraction() {
    QFETCH(double, a);
    QFETCH(double, v);
    QFETCH(double, v2);
    QFETCH(double, attendu);
    QCOMPARE(Refracter(a, v, v2), attendu);
}

void TestRayTracer::pasRectiligne() {
    Trace tr(1, 41);
    tr.traceur.Demarrer();
    EtatRais& e = tr.traceur.Rais();
    const int k = 30;
    const double a0 = e.a[k];
    const double d = 5 * 6.72;
    QCOMPARE(e.d[k], d);
    int x0 = 0, y0 = 0;
    QCOMPARE(tr.traceur.Avancer(k, x0, y0), IssuePas::Segment);
    const double r2 = std::sqrt(6370.0 * 6370.0 + d * d - 2 * 6370.0 * d * std::cos(a0));
    const double delta = std::asin(d * std::sin(a0) / r2);
    QCOMPARE(e.r[k], r2);
    QCOMPARE(e.theta[k], Pi / 4 + delta);
    QCOMPARE(e.a[k], a0 + delta); // no refraction in a uniform model
    QCOMPARE(e.v[k], 6.72);
    QCOMPARE(e.t[k], 5.0);
    QCOMPARE(x0, 413);
    QCOMPARE(y0, 87);
    QCOMPARE(e.x[k], static_cast<int>(std::nearbyint(230.0 / 6370 * r2 * std::sin(Pi / 4 + delta) + 250)));
    QCOMPARE(e.y[k], static_cast<int>(std::nearbyint(250 - 230.0 / 6370 * r2 * std::cos(Pi / 4 + delta))));
}

void TestRayTracer::pasRefracte() {
    // 6 km/s down to sample 1, 8 km/s below: a ray leaving sample 1 downwards refracts.
    Trace tr(1, 41, [](Profils& p) {
        p[1].fill(8.0);
        p[1][0] = p[1][1] = 6.0;
    });
    tr.traceur.Demarrer();
    EtatRais& e = tr.traceur.Rais();
    const int k = 25;
    e.r[k] = 6340.0;
    e.a[k] = 0.3;
    e.d[k] = 30.0;
    int x0, y0;
    tr.traceur.Avancer(k, x0, y0);
    QCOMPARE(IndiceProfondeur(e.r[k]), 2);
    QCOMPARE(e.v[k], 8.0);
    QCOMPARE(e.d[k], 40.0);
    const double r2 = std::sqrt(6340.0 * 6340.0 + 900.0 - 2 * 6340.0 * 30.0 * std::cos(0.3));
    const double aDroit = 0.3 + std::asin(30.0 * std::sin(0.3) / r2);
    QCOMPARE(e.a[k], std::asin(8.0 * std::sin(aDroit) / 6.0));
    QVERIFY(e.a[k] > aDroit); // bent away from the vertical in the faster layer
}

void TestRayTracer::correctionPi() {
    Trace tr(1, 41);
    tr.traceur.Demarrer();
    EtatRais& e = tr.traceur.Rais();
    const int k = 21;
    e.r[k] = 10.0; // 10 km from the centre, heading almost straight at it
    e.a[k] = 0.01;
    e.theta[k] = Pi / 4;
    const double d = e.d[k];
    int x0, y0;
    tr.traceur.Avancer(k, x0, y0);
    const double r2 = std::sqrt(100.0 + d * d - 2 * 10.0 * d * std::cos(0.01));
    const double delta = std::asin(d * std::sin(0.01) / r2);
    QCOMPARE(e.r[k], r2);
    QCOMPARE(e.theta[k], Pi / 4 + delta + Pi);
    QCOMPARE(e.a[k], 0.01 + delta + Pi);
    // Now on the far side of the centre, moving away from it.
    QVERIFY(std::cos(e.a[k]) < 0);
}

void TestRayTracer::departDesRais() {
    Trace tr(1, 201);
    tr.traceur.Demarrer();
    QCOMPARE(tr.traceur.XDepart(), 413);
    QCOMPARE(tr.traceur.YDepart(), 87);
    const EtatRais& e = tr.traceur.Rais();
    QCOMPARE(e.a[0], -Pi / 2);
    QCOMPARE(e.a[200], Pi / 2 - Pi / 201);
    QVERIFY(e.a[100] < 0 && e.a[101] > 0); // no vertical ray
    QCOMPARE(e.a[100], -e.a[101]);
    for (int k = 0; k < 201; ++k) {
        QCOMPARE(e.x[k], 413);
        QCOMPARE(e.y[k], 87);
    }
    // Every first segment starts on the focus pixel.
    int premiers = 0;
    tr.traceur.Balayer(
        1000,
        [&](int x1, int y1, int, int) {
            if (premiers < 200) {
                QCOMPARE(x1, 413);
                QCOMPARE(y1, 87);
            }
            ++premiers;
        },
        [] { return true; });
}

void TestRayTracer::rai0JamaisDessine() {
    Trace tr(0, 201);
    tr.traceur.Demarrer();
    int x0, y0;
    QCOMPARE(tr.traceur.Avancer(0, x0, y0), IssuePas::Arrive);
    QCOMPARE(tr.traceur.Rais().t[0], 0.0);
    QCOMPARE(tr.traceur.Rais().f[0], EtatRai::Arrive);
}

void TestRayTracer::modeleUniformeCordes() {
    Trace tr(1, 201);
    tr.Lancer();
    QCOMPARE(tr.bilan.arrives, 201);
    QCOMPARE(tr.bilan.perdus, 0);
    QVERIFY(!tr.bilan.borneAtteinte);
    const EtatRais& e = tr.traceur.Rais();
    for (int k = 1; k < 201; ++k) {
        const double a0 = Pi * k / 201 - Pi / 2;
        // No velocity change: never refracted, a straight chord of the disc.
        QCOMPARE(e.v[k], 6.72);
        const double corde = 2 * 6370 * std::cos(a0);
        QVERIFY2(
            e.t[k] <= corde / 6.72 && corde / 6.72 < e.t[k] + 5,
            qPrintable(QStringLiteral("rai %1 : t = %2, corde/v = %3").arg(k).arg(e.t[k]).arg(corde / 6.72)));
        const double distance = std::fabs(e.theta[k] - Pi / 4) * 180 / Pi;
        const double attendue = 180 - 2 * std::fabs(a0) * 180 / Pi;
        QVERIFY2(std::fabs(distance - attendue) < 0.5,
                 qPrintable(QStringLiteral("rai %1 : %2 au lieu de %3").arg(k).arg(distance).arg(attendue)));
    }
    const auto temps = tr.traceur.Temps();
    QVERIFY(temps[179] >= 1890 && temps[179] <= 1900); // about 12740 km at 6.72 km/s
}

void TestRayTracer::modeleUsuelZoneOmbre() {
    Trace tr(0, 201);
    tr.Lancer();
    QCOMPARE(tr.bilan.arrives, 201);
    const auto temps = tr.traceur.Temps();
    for (int t : temps)
        QVERIFY(t == -1 || t % 5 == 0);
    const auto [debut, fin] = PlusLongTrou(temps);
    QVERIFY2(debut >= 95 && debut <= 101 && fin >= 130 && fin <= 136,
             qPrintable(QStringLiteral("zone d'ombre de %1 a %2").arg(debut).arg(fin)));
    // Rays bent back in the mantle arrive before it, rays through the core beyond it.
    QVERIFY(temps[debut - 1] > 0 && temps[fin + 1] > 0);
    // Elsewhere the gaps are short: a finite fan cannot fill every degree.
    for (int i = 1; i < debut - 1; ++i) {
        int n = 0;
        while (i + n < debut && temps[i + n] == -1)
            ++n;
        QVERIFY2(n <= 10, qPrintable(QStringLiteral("trou de %1 degres a %2").arg(n).arg(i)));
    }
    int derniere = 0;
    for (int i = 170; i <= 180; ++i)
        derniere = std::max(derniere, temps[i]);
    QVERIFY2(derniere >= 1200 && derniere <= 1260, qPrintable(QString::number(derniere)));
    qInfo("modèle usuel, 201 rais : pas d'arrivée de %d à %d degrés, dernière arrivée %d s", debut, fin,
          derniere);
}

void TestRayTracer::correctionPiAvec2001Rais() {
    Trace tr(1, 2001);
    tr.Lancer();
    QCOMPARE(tr.bilan.arrives, 2001);
    const EtatRais& e = tr.traceur.Rais();
    for (int k : {1000, 1001}) {
        const double distance = std::fabs(e.theta[k] - Pi / 4) * 180 / Pi;
        // They pass about 15 km from the centre; the correction brings them out on the far side,
        // 0.0545 degrees from the antipode (a straight chord would reach 179.91).
        QVERIFY2(std::fabs(distance - 180) < 0.06, qPrintable(QString::number(distance, 'f', 4)));
    }
    QCOMPARE(tr.traceur.Temps()[180] > 0, true);
}

void TestRayTracer::cadenceEtArret() {
    Trace tr(0, 41);
    tr.traceur.Demarrer();
    int cadence = 4;
    int appels = 0;
    // The pace changes inside the callback, as a change of the speed box does.
    auto bilan = tr.traceur.Balayer(
        cadence, [](int, int, int, int) {},
        [&] {
            ++appels;
            if (appels == 3)
                cadence = 41;
            return appels < 10;
        });
    QVERIFY(bilan.interrompu);
    QCOMPARE(appels, 10);
    // 3 calls every 4 slots, then 7 every 41 slots: 12 + 287 counted slots, 7 sweeps and 12 slots.
    QCOMPARE(bilan.balayages, 8);
    QCOMPARE(bilan.arrives + bilan.perdus, 41);
    QVERIFY(bilan.perdus > 0);
    for (EtatRai f : tr.traceur.Rais().f)
        QVERIFY(f != EtatRai::EnRoute);
    // A ray given up never enters the table.
    const auto temps = tr.traceur.Temps();
    for (int t : temps)
        QVERIFY(t == -1 || t <= 5 * 8);
}

void TestRayTracer::changementDeModelePendantLeTrace() {
    Trace tr(1, 41);
    tr.traceur.Demarrer();
    int appels = 0;
    tr.traceur.Balayer(
        41, [](int, int, int, int) {},
        [&] {
            if (++appels == 5)
                tr.modeleActif = 0; // "Modèle usuel" chosen during the trace
            return true;
        });
    // Rays read the usual model from then on and refracted in it.
    int refractes = 0;
    for (double v : tr.traceur.Rais().v)
        refractes += v != 6.72;
    QVERIFY(refractes > 30);
}

void TestRayTracer::borneSelonLeModele_data() {
    QTest::addColumn<double>("lente"); // the slowest velocity of the model, km/s
    QTest::addColumn<int>("balayages");
    // Four radii at the slowest velocity, in 5-s steps, never under 20000 sweeps.
    QTest::newRow("modèle usuel") << 6.74 << 20000;
    QTest::newRow("0,25 km/s") << 0.25 << 20384;
    QTest::newRow("clic sous l'axe : 0,01 km/s") << 0.01 << 509600;
    QTest::newRow("1e-9 km/s : au plus") << 1e-9 << BalayagesMaxMax;
    QTest::newRow("aucune célérité utilisable") << -1.0 << 20000;
}

void TestRayTracer::borneSelonLeModele() {
    QFETCH(double, lente);
    QFETCH(int, balayages);
    Profils p{};
    InitModeleUsuel(p);
    p[0][180] = lente;
    if (lente < 0)
        p[0].fill(0.0);
    QCOMPARE(BalayagesMaxPour(p[0], RayonTerreDefaut, 5.0), balayages);
}

void TestRayTracer::modeleLentArrive() {
    // A model drawn with a click below the depth axis: 0.01 km/s from 5096 km down. The rays that
    // enter that core take about 51 000 sweeps to come back: with the bound taken from the model
    // they all arrive; the fixed bound of 20000 sweeps gave them up.
    const auto preparer = [](Profils& p) {
        p[1].fill(6.72);
        for (int i = 200; i < NbEchantillons; ++i)
            p[1][i] = 0.01;
    };
    Profils profils{};
    preparer(profils);
    Trace tr(1, 41, preparer, BalayagesMaxPour(profils[1], RayonTerreDefaut, 5.0));
    tr.Lancer();
    QVERIFY(!tr.bilan.borneAtteinte);
    QCOMPARE(tr.bilan.perdus, 0);
    QVERIFY2(tr.bilan.balayages > 40000, qPrintable(QString::number(tr.bilan.balayages)));
    Trace fixe(1, 41, preparer, 20000);
    fixe.Lancer();
    QVERIFY(fixe.bilan.borneAtteinte);
    QVERIFY(fixe.bilan.perdus > 0);
}

void TestRayTracer::modelePiegeBorne() {
    // So slow that no ray can come back within the bound: the trace still ends, with no arrivals.
    Trace tr(
        1, 41, [](Profils& p) { p[1].fill(0.001); }, 50);
    tr.Lancer();
    QVERIFY(tr.bilan.borneAtteinte);
    QCOMPARE(tr.bilan.balayages, 50);
    QCOMPARE(tr.bilan.arrives, 1); // ray 0 leaves along the surface at once
    QCOMPARE(tr.bilan.perdus, 40);
    for (int t : tr.traceur.Temps())
        QCOMPARE(t, -1);

    // Velocities so small that a step does not move a ray at all: every ray is given up at once
    // (none "arrives" where it started).
    Trace immobile(1, 41, [](Profils& p) { p[1].fill(4.9e-324); });
    immobile.Lancer();
    QCOMPARE(immobile.bilan.balayages, 1);
    QCOMPARE(immobile.bilan.arrives, 0);
    QCOMPARE(immobile.bilan.perdus, 41);

    // A low-velocity channel under a fast lid keeps its rays bouncing inside it.
    Trace canal(
        1, 41,
        [](Profils& p) {
            p[1].fill(12.0);
            for (int i = 0; i < 30; ++i)
                p[1][i] = 6.0;
            for (int i = 30; i < 60; ++i)
                p[1][i] = 2.0;
        },
        3000);
    canal.Lancer();
    QCOMPARE(canal.bilan.arrives + canal.bilan.perdus, 41);
}

void TestRayTracer::celeriteInutilisablePendantLeTrace() {
    Trace tr(1, 41);
    tr.traceur.Demarrer();
    int appels = 0;
    tr.traceur.Balayer(
        41, [](int, int, int, int) {},
        [&] {
            if (++appels == 3) {
                tr.profils[1][60] = 0.0;
                tr.profils[1][61] = std::numeric_limits<double>::quiet_NaN();
                tr.profils[1][62] = -5.0;
            }
            return true;
        });
    const EtatRais& e = tr.traceur.Rais();
    int perdus = 0;
    for (EtatRai f : e.f)
        perdus += f == EtatRai::Perdu;
    QVERIFY(perdus > 0);
    QCOMPARE(tr.traceur.Arrives() + tr.traceur.Perdus(), 41);
}

void TestRayTracer::calculerTemps_data() {
    QTest::addColumn<QList<double>>("distances"); // degrees from the focus, ray by ray
    QTest::addColumn<QList<double>>("temps");
    QTest::addColumn<QList<int>>("arrives");
    QTest::addColumn<int>("degre");
    QTest::addColumn<int>("attendu");
    // 7 rays: M = Round(3.5 + 0.3) = 4, so rays 1..4 count.
    const QList<int> tous{1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("rai 0 ignore") << QList<double>{10, 20, 30, 40, 50, 60, 70}
                                  << QList<double>{5, 50, 60, 70, 80, 90, 100} << tous << 10 << -1;
    QTest::newRow("rai 1") << QList<double>{10, 20, 30, 40, 50, 60, 70}
                           << QList<double>{5, 50, 60, 70, 80, 90, 100} << tous << 20 << 50;
    QTest::newRow("rai M compte") << QList<double>{10, 20, 30, 40, 50, 60, 70}
                                  << QList<double>{5, 50, 60, 70, 80, 90, 100} << tous << 50 << 80;
    QTest::newRow("moitie horaire ignoree") << QList<double>{10, 20, 30, 40, 50, 60, 70}
                                            << QList<double>{5, 50, 60, 70, 80, 90, 100} << tous << 60 << -1;
    QTest::newRow("le plus tot garde") << QList<double>{0, 30, 30.4, 29.6, 50, 0, 0}
                                       << QList<double>{0, 60, 45, 55, 1, 1, 1} << tous << 30 << 45;
    QTest::newRow("rai perdu ignore")
        << QList<double>{0, 30, 30, 50, 50, 0, 0} << QList<double>{0, 60, 45, 5, 5, 1, 1}
        << QList<int>{1, 1, 0, 1, 1, 1, 1} << 30 << 60;
    QTest::newRow("au-dela de 180 replie") << QList<double>{0, 190, 10, 20, 30, 0, 0}
                                           << QList<double>{0, 900, 1, 1, 1, 1, 1} << tous << 170 << 900;
    QTest::newRow("tour complet replie") << QList<double>{0, 355, 10, 20, 30, 0, 0}
                                         << QList<double>{0, 900, 1, 1, 1, 1, 1} << tous << 5 << 900;
    QTest::newRow("180 exactement") << QList<double>{0, 180, 10, 20, 30, 0, 0}
                                    << QList<double>{0, 1210, 1, 1, 1, 1, 1} << tous << 180 << 1210;
}

void TestRayTracer::calculerTemps() {
    QFETCH(QList<double>, distances);
    QFETCH(QList<double>, temps);
    QFETCH(QList<int>, arrives);
    QFETCH(int, degre);
    QFETCH(int, attendu);
    std::vector<double> theta, t;
    std::vector<EtatRai> f;
    for (int k = 0; k < distances.size(); ++k) {
        // Alternate the side of the focus: the distance is an absolute value.
        const double signe = k % 2 ? -1 : 1;
        theta.push_back(Pi / 4 + signe * distances[k] * Pi / 180);
        t.push_back(temps[k]);
        f.push_back(arrives[k] ? EtatRai::Arrive : EtatRai::Perdu);
    }
    const auto table = CalculerTemps(theta, t, f, Pi / 4);
    QCOMPARE(static_cast<int>(table.size()), 181);
    QCOMPARE(table[degre], attendu);
}

QTEST_APPLESS_MAIN(TestRayTracer)
#include "tst_ray_tracer.moc"
