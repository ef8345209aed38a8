// The Moho section's layout and the steps of its rays, with plain numbers.

#include "core/moho/calcul_moho.h"
#include "core/moho/geometrie_moho.h"

#include "core/modele/constantes.h"

#include <QtTest>

#include <cmath>
#include <set>

using namespace sondavel;

namespace {

// The section of the window: 808 x 200, surface at 20, 20 rays in the fan; it stands 192 pixels
// from the top of the client area, "Foyer" is 16 high and the crust panel 40.
const CadreCoupe Cadre{};
constexpr int HautCoupe = 192;
constexpr int HauteurFoyer = 16;
constexpr int HauteurPanneau = 40;

ResultatMoho Calculer(int h, double D, double dt, double vc, double vm = 8.2) {
    EntreesMoho e;
    e.profFoyer = h;
    e.distSismo = D;
    e.deltat = dt;
    e.celerCroute = vc;
    e.celerManteau = vm;
    return CalculerMoho(e);
}

struct Scenario {
    ResultatMoho moho;
    DispositionCoupe disposition;
};

Scenario Preparer(int h, double D, double dt, double vc, double vm = 8.2) {
    Scenario s;
    s.moho = Calculer(h, D, dt, vc, vm);
    const auto d = DisposerCoupe(Cadre, s.moho.ProfMoho, s.moho.Distance, s.moho.ProfFoyerKm);
    if (d)
        s.disposition = *d;
    return s;
}

AnimationMoho Animation(const Scenario& s) {
    return AnimationMoho(Cadre, s.disposition, s.moho.AngleReflechi, s.moho.VCroute, s.moho.VManteau);
}

} // namespace

class TstGeometrieMoho : public QObject {
    Q_OBJECT

private slots:
    void disposition_data();
    void disposition();
    void sansMoho();
    void texteSismographe_data();
    void texteSismographe();
    void barres_data();
    void barres();
    void refraction();
    void pasDUnRai();
    void raiAuxAnglesLimites();
    void animationComplete_data();
    void animationComplete();
    void refractesSeulementSousLAngleCritique_data();
    void refractesSeulementSousLAngleCritique();
    void arretEnFinDeBalayage_data();
    void arretEnFinDeBalayage();
};

void TstGeometrieMoho::disposition_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("echelle");
    QTest::addColumn<int>("yMoho");
    QTest::addColumn<int>("xSismo");
    QTest::addColumn<int>("yFoyer");
    QTest::addColumn<double>("angleDepart");
    QTest::addColumn<bool>("unKm");
    QTest::addColumn<int>("longEchelle");
    QTest::addColumn<int>("hautFoyer");
    QTest::addColumn<int>("hautPanneau");

    // Crust Vc = 6.3 km/s throughout.
    QTest::newRow("valeurs par defaut")
        << 0 << 20.0 << 6.0 << 5.9008 << 180 << 118 << 20 << 0.0 << false << 30 << 204 << 272;
    QTest::newRow("foyer a 10 km") << 10 << 20.0 << 6.0 << 4.7948 << 180 << 96 << 68 << -0.4636 << false << 24
                                   << 252 << 272;
    // The panel, centred on the crust, would cover "Foyer": it goes under it.
    QTest::newRow("foyer a 20 km") << 20 << 20.0 << 6.0 << 3.8561 << 180 << 77 << 97 << -Pi / 4 << false << 19
                                   << 281 << 299;
    // The focus on the Moho, below the middle of the crust: the panel goes over it.
    QTest::newRow("foyer sur le Moho")
        << 20 << 20.0 << 0.01 << 7.9822 << 180 << 160 << 180 << -Pi / 4 << false << 40 << 364 << 322;
    // The distance sets the scale: the seismograph at the right edge, the crust thinner.
    QTest::newRow("1000 km") << 0 << 1000.0 << 6.0 << 0.808 << 132 << 808 << 20 << 0.0 << false << 4 << 204
                             << 248;
    QTest::newRow("1 km") << 0 << 1.0 << 1.0 << 44.2528 << 180 << 44 << 20 << 0.0 << true << 44 << 204 << 272;
}

void TstGeometrieMoho::disposition() {
    QFETCH(int, h);
    QFETCH(double, D);
    QFETCH(double, dt);
    QFETCH(double, echelle);
    QFETCH(int, yMoho);
    QFETCH(int, xSismo);
    QFETCH(int, yFoyer);
    QFETCH(double, angleDepart);
    QFETCH(bool, unKm);
    QFETCH(int, longEchelle);
    QFETCH(int, hautFoyer);
    QFETCH(int, hautPanneau);

    const ResultatMoho m = Calculer(h, D, dt, 6.3);
    QCOMPARE(m.issue, IssueMoho::Calcule);
    const auto d = DisposerCoupe(Cadre, m.ProfMoho, m.Distance, m.ProfFoyerKm);
    QVERIFY(d.has_value());
    QVERIFY2(std::fabs(d->EchelleCoupe - echelle) < 1e-4,
             qPrintable(QString::number(d->EchelleCoupe, 'f', 6)));
    QCOMPARE(d->YMoho, yMoho);
    QCOMPARE(d->XSismo, xSismo);
    QCOMPARE(d->YFoyer, yFoyer);
    QVERIFY2(std::fabs(d->AngleDepart - angleDepart) < 1e-4,
             qPrintable(QString::number(d->AngleDepart, 'f', 6)));
    // The fan ends on the vertical.
    QVERIFY(std::fabs(d->AngleDepart + Cadre.nbRais * d->PasAngle - Pi / 2) < 1e-12);
    QCOMPARE(d->EchelleUnKm, unKm);
    QCOMPARE(d->LongEchelle, longEchelle);

    const int foyer = HautLabelFoyer(HautCoupe, d->YFoyer, HauteurFoyer);
    QCOMPARE(foyer, hautFoyer);
    QCOMPARE(HautPanneauCroute(HautCoupe, Cadre.ySurface, d->YMoho, HauteurPanneau, foyer, HauteurFoyer),
             hautPanneau);
}

void TstGeometrieMoho::sansMoho() {
    QVERIFY(!DisposerCoupe(Cadre, 0.0, 20, 0));
    QVERIFY(!DisposerCoupe(Cadre, -3.0, 20, 0));
    QVERIFY(!DisposerCoupe(Cadre, std::nan(""), 20, 0));
    QVERIFY(!DisposerCoupe(Cadre, 27.0, 0.0, 0));
}

void TstGeometrieMoho::texteSismographe_data() {
    QTest::addColumn<int>("xSismo");
    QTest::addColumn<int>("largeurTexte");
    QTest::addColumn<int>("x");
    QTest::newRow("a droite du repere") << 118 << 60 << 121;
    QTest::newRow("tout juste a droite") << 744 << 60 << 747; // 744 + 63 = 807 < 808
    QTest::newRow("au bord: a gauche") << 745 << 60 << 682;   // 745 + 63 = 808
    QTest::newRow("repere au bord droit") << 808 << 60 << 745;
}

void TstGeometrieMoho::texteSismographe() {
    QFETCH(int, xSismo);
    QFETCH(int, largeurTexte);
    QFETCH(int, x);
    QCOMPARE(XTexteSismographe(xSismo, largeurTexte, 808), x);
}

void TstGeometrieMoho::barres_data() {
    QTest::addColumn<int>("largeurLEch");
    QTest::addColumn<int>("longEchelle");
    QTest::addColumn<int>("xEchH");
    QTest::addColumn<int>("yEchV");
    QTest::newRow("5 km") << 70 << 30 << 748 << 225;
    QTest::newRow("barre impaire") << 70 << 45 << 740 << 218; // (16 - 45) div 2 = -14, not -15
    QTest::newRow("barre courte") << 70 << 4 << 761 << 238;
}

void TstGeometrieMoho::barres() {
    QFETCH(int, largeurLEch);
    QFETCH(int, longEchelle);
    QFETCH(int, xEchH);
    QFETCH(int, yEchV);
    const BarresEchelle b = PlacerBarres(728, 406, largeurLEch, 928, 232, 16, longEchelle);
    QCOMPARE(b.XEchH, xEchH);
    QCOMPARE(b.YEchH, 402);
    QCOMPARE(b.XEchV, 924);
    QCOMPARE(b.YEchV, yEchV);
}

void TstGeometrieMoho::refraction() {
    QVERIFY(std::fabs(AngleCritique(2, 9) - 0.2241) < 1e-4);
    // At the critical angle the refracted part runs along the Moho; at normal incidence straight down.
    QVERIFY(std::fabs(AngleRefracte(Pi / 2 - AngleCritique(2, 9), 2, 9)) < 1e-6);
    QVERIFY(std::fabs(AngleRefracte(Pi / 2, 6.3, 8.2) - Pi / 2) < 1e-12);
    // Snell: sin(i2) / sin(i1) = Vm / Vc, angles from the vertical.
    const double a = 1.2;
    QVERIFY(std::fabs(std::sin(Pi / 2 - AngleRefracte(a, 6.3, 8.2)) / std::sin(Pi / 2 - a) - 8.2 / 6.3) <
            1e-12);
    // A crust faster than the mantle: every ray refracts, and the angle stays a number.
    QCOMPARE(AngleCritique(8, 7.5), Pi / 2);
    for (double b = 0; b <= Pi / 2; b += 0.01)
        QVERIFY(std::isfinite(AngleRefracte(b, 8, 7.5)));
}

void TstGeometrieMoho::pasDUnRai() {
    const MilieuCoupe m{808, 200, 20, 180, 6.3, 8.2};
    const std::uint32_t rouge = CouleurCoupe::RaiRouge;

    // Straight down from (10, 178): the third step crosses the Moho.
    CoupleRai x{10, SansPoint};
    CoupleRai y{178, SansPoint};
    PasRai p = AvancerRai(x, y, Pi / 2, m, rouge);
    QCOMPARE(p.nbSegments, 1);
    QCOMPARE(p.segments[0].y1, 178.0);
    QCOMPARE(p.segments[0].y2, 179.0);
    QCOMPARE(p.segments[0].couleur, rouge);
    AvancerRai(x, y, Pi / 2, m, rouge);
    QCOMPARE(x.Transmis, SansPoint);
    AvancerRai(x, y, Pi / 2, m, rouge);
    QCOMPARE(y.Principal, 181.0);
    QCOMPARE(y.Transmis, 181.0);
    QCOMPARE(x.Transmis, x.Principal);
    // Then both parts move: the refracted one on down in purple, the reflected one back up.
    p = AvancerRai(x, y, Pi / 2, m, rouge);
    QCOMPARE(p.nbSegments, 2);
    QCOMPARE(p.segments[0].couleur, CouleurCoupe::Refracte);
    QCOMPARE(p.segments[0].y2, 182.0);
    QCOMPARE(p.segments[1].couleur, rouge);
    QCOMPARE(p.segments[1].y2, 180.0);
    QVERIFY(!p.fini);

    // The refracted part leaves by the bottom edge (its step from 200 to 201), the reflected one
    // by the surface (from 20 to 19).
    int etape = 4;
    int finTransmis = 0;
    while (x.Principal != SansPoint && etape < 1000) {
        ++etape;
        const bool transmisAvant = y.Transmis != SansPoint;
        p = AvancerRai(x, y, Pi / 2, m, rouge);
        if (transmisAvant && y.Transmis == SansPoint)
            finTransmis = etape;
        QCOMPARE(p.fini, x.Principal == SansPoint);
    }
    QCOMPARE(finTransmis, 3 + 20);
    QCOMPARE(etape, 3 + 162);
    // An ended ray no longer moves.
    QCOMPARE(AvancerRai(x, y, Pi / 2, m, rouge).nbSegments, 0);

    // Along the surface, the ray ends past the right edge.
    CoupleRai xs{0, SansPoint};
    CoupleRai ys{20, SansPoint};
    int n = 0;
    while (!AvancerRai(xs, ys, 0.0, m, rouge).fini && n < 2000)
        ++n;
    QCOMPARE(n, 808); // the 809th step reaches x = 809 > 808
    QCOMPARE(ys.Principal, 20.0);
}

void TstGeometrieMoho::raiAuxAnglesLimites() {
    const MilieuCoupe m{808, 200, 20, 180, 2, 9};
    const double critique = AngleCritique(2, 9);

    // Exactly at the critical angle: the refracted part runs along the Moho to the right edge.
    CoupleRai x{100, 100};
    CoupleRai y{180.5, 180.5};
    int n = 0;
    double dernierY = y.Transmis;
    while (y.Transmis != SansPoint && n < 2000) {
        dernierY = y.Transmis;
        const PasRai p = AvancerRai(x, y, Pi / 2 - critique, m, CouleurCoupe::RaiRouge);
        QCOMPARE(p.segments[0].couleur, CouleurCoupe::Refracte);
        ++n;
    }
    QCOMPARE(n, 709); // from 100 to 809 > 808
    QVERIFY(std::fabs(dernierY - 180.5) < 1e-3);

    // Just beyond it: total reflection, no purple at all.
    CoupleRai xr{100, 100};
    CoupleRai yr{180.5, 180.5};
    const PasRai p = AvancerRai(xr, yr, Pi / 2 - critique - 1e-3, m, CouleurCoupe::RaiRouge);
    QCOMPARE(p.nbSegments, 1);
    QCOMPARE(p.segments[0].couleur, CouleurCoupe::RaiRouge);
    QCOMPARE(yr.Transmis, SansPoint);
}

void TstGeometrieMoho::animationComplete_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("vc");
    QTest::addColumn<double>("vm");
    QTest::newRow("valeurs par defaut") << 0 << 20.0 << 6.0 << 6.3 << 8.2;
    QTest::newRow("foyer a 10 km") << 10 << 20.0 << 6.0 << 6.3 << 8.2;
    QTest::newRow("foyer a 20 km") << 20 << 20.0 << 6.0 << 6.3 << 8.2;
    QTest::newRow("foyer sur le Moho") << 20 << 20.0 << 0.01 << 6.3 << 8.2;
    QTest::newRow("1000 km") << 0 << 1000.0 << 6.0 << 6.3 << 8.2;
    QTest::newRow("1 km") << 0 << 1.0 << 1.0 << 6.3 << 8.2;
    QTest::newRow("croute plus rapide que le manteau") << 5 << 50.0 << 3.0 << 8.0 << 7.5;
    QTest::newRow("Moho tres mince") << 0 << 1.0 << 0.001 << 2.0 << 9.0;
}

// Every run ends with every ray out of the crust, the direct and the reflected ray having
// reached the seismograph, the direct one first.
void TstGeometrieMoho::animationComplete() {
    QFETCH(int, h);
    QFETCH(double, D);
    QFETCH(double, dt);
    QFETCH(double, vc);
    QFETCH(double, vm);
    const Scenario s = Preparer(h, D, dt, vc, vm);
    QCOMPARE(s.moho.issue, IssueMoho::Calcule);
    AnimationMoho a = Animation(s);
    QCOMPARE(a.NbRaisTotal(), 22);

    const int cadence = 1;
    const bool arret = false;
    long pasDirecte = -1;
    long pasReflechie = -1;
    long appels = 0;
    int horsImage = 0;
    const BilanAnimation b = a.Balayer(
        cadence, arret,
        [&](const SegmentCoupe& seg) {
            if (!std::isfinite(seg.x2) || !std::isfinite(seg.y2) || seg.x1 < 0 || seg.x1 > Cadre.largeur ||
                seg.y1 < Cadre.ySurface - 1 || seg.y1 > Cadre.hauteur + 1)
                ++horsImage;
        },
        [&] {
            ++appels;
            if (pasDirecte < 0 && a.ArriveeDirecte())
                pasDirecte = appels;
            if (pasReflechie < 0 && a.ArriveeReflechie())
                pasReflechie = appels;
            return appels < 1000000;
        });
    QVERIFY(!b.interrompu);
    QVERIFY(!b.arrete);
    QCOMPARE(a.NbFinis(), 22);
    QCOMPARE(b.pas, 22L * b.balayages);
    QCOMPARE(appels, b.pas);
    // One pixel per sweep: no ray travels further than across the picture and back.
    QVERIFY(b.balayages <= Cadre.largeur + 2 * Cadre.hauteur);
    QCOMPARE(horsImage, 0);
    QVERIFY(pasDirecte > 0);
    QVERIFY(pasReflechie > pasDirecte);
    // Ray 0 reaches the seismograph after as many sweeps as the mark's distance from the focus
    // in pixels (along the surface when the focus is on it).
    const int xs = s.disposition.XSismo;
    const int ys = s.disposition.YFoyer - Cadre.ySurface;
    const long balayagesDirecte = (pasDirecte - 1) / 22 + 1;
    QVERIFY2(std::fabs(static_cast<double>(balayagesDirecte) - std::hypot(xs, ys)) <= 1.0,
             qPrintable(QStringLiteral("%1 sweeps for %2 px").arg(balayagesDirecte).arg(std::hypot(xs, ys))));
}

void TstGeometrieMoho::refractesSeulementSousLAngleCritique_data() {
    QTest::addColumn<double>("vc");
    QTest::addColumn<double>("vm");
    QTest::addColumn<QList<int>>("refractes");
    // Focus on the surface: ray i leaves at i pi / 40 below the horizontal (ray 21 reflects to the
    // seismograph at about 0.90 rad for Vc = 2, 1.22 for 6.3).
    // arcsin(2/9) = 0.224: the rays within it of the vertical are 18 (0.157), 19, 20.
    QTest::newRow("Vc 2, Vm 9") << 2.0 << 9.0 << QList<int>{18, 19, 20};
    // arcsin(6.3/8.2) = 0.876: rays 9 (0.864) to 20, and ray 21 (0.353).
    QTest::newRow("Vc 6,3, Vm 8,2") << 6.3 << 8.2
                                    << QList<int>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
}

void TstGeometrieMoho::refractesSeulementSousLAngleCritique() {
    QFETCH(double, vc);
    QFETCH(double, vm);
    QFETCH(QList<int>, refractes);
    const Scenario s = Preparer(0, 20, 6, vc, vm);
    AnimationMoho a = Animation(s);
    std::set<int> violets;
    std::set<int> auMoho;
    while (a.NbFinis() < a.NbRaisTotal()) {
        for (int i = 0; i < a.NbRaisTotal(); ++i) {
            const PasRai p = a.Avancer(i);
            for (int k = 0; k < p.nbSegments; ++k)
                if (p.segments[k].couleur == CouleurCoupe::Refracte)
                    violets.insert(i);
            if (a.RaisX[static_cast<std::size_t>(i)].Transmis != SansPoint)
                auMoho.insert(i);
        }
    }
    QCOMPARE(std::set<int>(refractes.begin(), refractes.end()), violets);
    // The others that met the Moho were totally reflected.
    for (int i : violets)
        QVERIFY(auMoho.count(i));
    QVERIFY(auMoho.size() > violets.size());
}

void TstGeometrieMoho::arretEnFinDeBalayage_data() {
    QTest::addColumn<int>("cadence");
    QTest::addColumn<int>("appel");        // the call of the pace callback that acts
    QTest::addColumn<bool>("interrompre"); // false: a stop request; true: end at once
    QTest::addColumn<long>("pas");
    QTest::newRow("arret au milieu du premier balayage") << 5 << 3 << false << 22L;
    QTest::newRow("arret juste a la fin d'un balayage") << 22 << 2 << false << 44L;
    QTest::newRow("arret au milieu du troisieme") << 10 << 5 << false << 66L;
    QTest::newRow("fin du programme: tout de suite") << 5 << 3 << true << 15L;
}

void TstGeometrieMoho::arretEnFinDeBalayage() {
    QFETCH(int, cadence);
    QFETCH(int, appel);
    QFETCH(bool, interrompre);
    QFETCH(long, pas);
    AnimationMoho a = Animation(Preparer(0, 20, 6, 6.3));
    bool arret = false;
    int appels = 0;
    long segments = 0;
    const BilanAnimation b = a.Balayer(
        cadence, arret, [&](const SegmentCoupe&) { ++segments; },
        [&] {
            if (++appels == appel) {
                if (interrompre)
                    return false;
                arret = true;
            }
            return true;
        });
    QCOMPARE(b.pas, pas);
    QCOMPARE(b.arrete, !interrompre);
    QCOMPARE(b.interrompu, interrompre);
    QCOMPARE(segments, pas); // no ray has reached the Moho yet: one segment per step
    QVERIFY(a.NbFinis() < a.NbRaisTotal());
}

QTEST_MAIN(TstGeometrieMoho)
#include "tst_geometrie_moho.moc"
