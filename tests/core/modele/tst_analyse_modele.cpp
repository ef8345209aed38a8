// The analysis of a model: its largest decrease of velocity, its two families of waves and its
// shadow zone, whatever the number of rays drawn, for hand-made and reference models.
#include "core/modele/analyse_modele.h"
#include "core/modele/arrondi.h"
#include "core/modele/modeles_reference.h"
#include "core/modele/rais_exacts.h"

#include <QtTest>

#include <functional>
#include <set>

using namespace sondavel;

Q_DECLARE_METATYPE(sondavel::VelocityProfile)

namespace {

VelocityProfile Profil(const std::function<double(int)>& celerite) {
    VelocityProfile p{};
    for (int i = 0; i < NbEchantillons; ++i)
        p[i] = celerite(i);
    return p;
}

VelocityProfile Usuel() {
    Profils p{};
    InitModeleUsuel(p);
    return p[0];
}

VelocityProfile Reference(ModeleReference m, TypeOnde onde = TypeOnde::P) {
    return EchantillonnerModele(LireModeleReference(m).modele, RayonTerreDefaut, onde).profil;
}

} // namespace

class TestAnalyseModele : public QObject {
    Q_OBJECT

private slots:
    void chute_data();
    void chute();
    void zoneApresDirectes_data();
    void zoneApresDirectes();
    void zoneOmbre_data();
    void zoneOmbre();
    void plusDenseMemeResultat();
    void arret();
    void raiExact_data();
    void raiExact();
    void sphereUniforme();
    void arriveesDeChaqueBranche();
};

void TestAnalyseModele::chute_data() {
    QTest::addColumn<VelocityProfile>("profil");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<int>("haut");
    QTest::addColumn<int>("bas");

    QTest::newRow("uniforme") << Profil([](int) { return 6.72; }) << false << 0 << 0;
    QTest::newRow("croissant") << Profil([](int i) { return 6 + 0.03 * i; }) << false << 0 << 0;
    QTest::newRow("modèle usuel : le noyau, pas la croûte") << Usuel() << true << 118 << 119;
    QTest::newRow("iasp91") << Reference(ModeleReference::Iasp91) << true << 113 << 114;
    // A fall drawn with the mouse, with a plateau in it and one after it.
    QTest::newRow("chute en marches") << Profil([](int i) {
        return i < 100 ? 13.0 : i < 103 ? 12.0 : i < 110 ? 9.0 : i < 115 ? 8.0 : 8.0 + 0.01 * (i - 114);
    }) << true << 99 << 110;
    // Rays still turn where the velocity falls more slowly than the radius: the fall starts at its
    // first steep step (PREM's S velocity falls by 0,0013 km/s over the last 150 km of the mantle).
    QTest::newRow("baisse douce puis chute") << Profil([](int i) {
        return i < 100 ? 10.0 : i < 110 ? 10.0 - 0.001 * (i - 99) : 5.0;
    }) << true << 109 << 110;
    QTest::newRow("PREM en ondes S : le noyau liquide")
        << Reference(ModeleReference::Prem, TypeOnde::S) << true << 113 << 114;
    QTest::newRow("la plus grande de deux") << Profil([](int i) {
        return i < 20 ? 8.0 : i < 40 ? 7.5 : i < 150 ? 12.0 : 10.0;
    }) << true << 149 << 150;
}

void TestAnalyseModele::chute() {
    QFETCH(VelocityProfile, profil);
    QFETCH(bool, existe);
    QFETCH(int, haut);
    QFETCH(int, bas);
    const ChuteCelerite c = PlusGrandeChute(profil);
    QCOMPARE(c.existe, existe);
    if (!existe)
        return;
    QCOMPARE(c.haut, haut);
    QCOMPARE(c.bas, bas);
    QCOMPARE(c.Ecart(), profil[haut] - profil[bas]);
}

void TestAnalyseModele::zoneApresDirectes_data() {
    QTest::addColumn<double>("directeMax");
    QTest::addColumn<QList<int>>("atteints"); // degrees reached beyond the direct waves
    QTest::addColumn<bool>("existe");
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    // The whole degrees where nothing arrives after the direct waves.
    QTest::newRow("modèle usuel") << 101.917 << QList<int>{130, 131, 180} << true << 102 << 129;
    QTest::newRow("un seul degré vide") << 99.4 << QList<int>{101} << true << 100 << 100;
    QTest::newRow("bord sur un degré entier") << 99.0 << QList<int>{114} << true << 100 << 113;
    QTest::newRow("rien ne revient au-delà") << 150.0 << QList<int>{} << true << 151 << 180;
    // Rays that went below the decrease and land just beyond the direct ones leave no gap.
    QTest::newRow("degrés voisins") << 100.2 << QList<int>{101, 102} << false << 0 << 0;
    QTest::newRow("ondes directes jusqu'à l'antipode") << 180.0 << QList<int>{} << false << 0 << 0;
    QTest::newRow("aucune onde directe") << -1.0 << QList<int>{20} << false << 0 << 0;
}

void TestAnalyseModele::zoneApresDirectes() {
    QFETCH(double, directeMax);
    QFETCH(QList<int>, atteints);
    QFETCH(bool, existe);
    QFETCH(int, debut);
    QFETCH(int, fin);
    std::vector<double> temps(NbDegres, -1);
    for (int d = 0; d <= directeMax; ++d)
        temps[d] = 10.0 * d;
    for (int d : atteints)
        temps[d] = 10.0 * d;
    const ZoneOmbre z = ZoneApresDirectes(directeMax, temps);
    QCOMPARE(z.existe, existe);
    if (existe) {
        QCOMPARE(z.debut, debut);
        QCOMPARE(z.fin, fin);
    }
}

void TestAnalyseModele::zoneOmbre_data() {
    QTest::addColumn<VelocityProfile>("profil");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<int>("debut"); // +-1 degree
    QTest::addColumn<int>("fin");

    // No decrease of velocity: no shadow zone, whatever the shape.
    QTest::newRow("uniforme") << Profil([](int) { return 6.72; }) << false << 0 << 0;
    QTest::newRow("croissance régulière")
        << Profil([](int i) { return 6 + 7.0 * i / 250; }) << false << 0 << 0;
    QTest::newRow("croissance rapide puis lente")
        << Profil([](int i) { return 6 + 7 * std::sqrt(i / 250.0); }) << false << 0 << 0;
    QTest::newRow("paliers") << Profil([](int i) { return 6.0 + i / 50; }) << false << 0 << 0;
    // With a core.
    // With a core. Exact ray theory through the shells: iasp91's direct P waves end with the ray
    // grazing its core (98.4 degrees for the continuous model), its waves through the inner core
    // start at 113.7 degrees.
    QTest::newRow("modèle usuel") << Usuel() << true << 103 << 128;
    QTest::newRow("iasp91") << Reference(ModeleReference::Iasp91) << true << 100 << 113;
    QTest::newRow("ak135") << Reference(ModeleReference::Ak135) << true << 100 << 115;
    QTest::newRow("PREM") << Reference(ModeleReference::Prem) << true << 100 << 116;
    // A core only 3 % slower than the mantle above it still casts a shadow.
    VelocityProfile faible = Usuel();
    for (int i = 119; i < NbEchantillons; ++i)
        faible[i] = 13.47 * 0.97 + 0.005 * (i - 119);
    QTest::newRow("noyau 3 % plus lent") << faible << true << 102 << 112;
}

void TestAnalyseModele::zoneOmbre() {
    QFETCH(VelocityProfile, profil);
    QFETCH(bool, existe);
    QFETCH(int, debut);
    QFETCH(int, fin);

    const AnalyseModele a = AnalyserModele(profil, ParametresTrace{});
    QVERIFY(a.complete);
    QCOMPARE(a.zone.existe, existe);
    if (existe) {
        QVERIFY2(std::abs(a.zone.debut - debut) <= 1, qPrintable(QString::number(a.zone.debut)));
        QVERIFY2(std::abs(a.zone.fin - fin) <= 1, qPrintable(QString::number(a.zone.fin)));
    }
    // Nothing arrives inside the zone, the direct waves stop at its start, the crossing ones start
    // again at its end.
    int base = 0;
    for (int d = 0; d < NbDegres; ++d) {
        base += a.raisDirects[d] + a.raisTraversants[d];
        if (a.zone.existe && d >= a.zone.debut && d <= a.zone.fin)
            QCOMPARE(a.tempsPremier[d], -1.0);
    }
    if (a.zone.existe) {
        QVERIFY(a.tempsDirect[a.zone.debut - 1] >= 0);
        QVERIFY(a.zone.fin == 180 || a.tempsTraversant[a.zone.fin + 1] >= 0);
    } else if (!a.chute.existe) {
        QCOMPARE(a.tempsTraversant, std::vector<double>(NbDegres, -1));
    }
    // Every ray of the evenly spread fan is counted once where it lands.
    QCOMPARE(base + a.raisPerdus, a.raisBase);
    QCOMPARE(a.raisPerdus, 0);
}

void TestAnalyseModele::plusDenseMemeResultat() {
    // The zone and the families' limits do not move when the fan gets denser, nor with the number
    // of rays drawn on the globe.
    for (const VelocityProfile& profil : {Usuel(), Reference(ModeleReference::Iasp91)}) {
        ParametresTrace p;
        const AnalyseModele a = AnalyserModele(profil, p);
        p.nbTraces = 41;
        const AnalyseModele b = AnalyserModele(profil, p);
        QCOMPARE(b.tempsPremier, a.tempsPremier);
        QCOMPARE(b.zone, a.zone);
        const AnalyseModele dense = AnalyserModele(profil, p, nullptr, 2 * RaisBase + 1);
        QCOMPARE(dense.zone, a.zone);
        QCOMPARE(ArrondiPair(dense.directeMax), ArrondiPair(a.directeMax));
        QCOMPARE(ArrondiPair(dense.traversanteMin), ArrondiPair(a.traversanteMin));
    }
}

void TestAnalyseModele::arret() {
    const std::atomic<bool> arret{true};
    const AnalyseModele a = AnalyserModele(Usuel(), ParametresTrace{}, &arret);
    QVERIFY(!a.complete);
    QVERIFY(!a.zone.existe);
}

// One ray through shells whose paths can be drawn with a ruler: a uniform Earth (its shells must
// add up to one straight chord), a uniform mantle over a faster core that reflects the ray
// (a chord down to the core and back), and S waves stopped by a liquid core.
void TestAnalyseModele::raiExact_data() {
    QTest::addColumn<VelocityProfile>("profil");
    QTest::addColumn<int>("onde");
    QTest::addColumn<double>("sinusDepart"); // sine of the take-off angle from the vertical
    QTest::addColumn<int>("issue");
    QTest::addColumn<double>("rayonBas"); // where the straight ray turns back (0: at its closest point)

    const double rNoyau = RayonTerreDefaut - 124.5 * RayonTerreDefaut / 250;
    const VelocityProfile uniforme = Profil([](int) { return 6.0; });
    const VelocityProfile noyauRapide = Profil([](int i) { return i < 125 ? 6.0 : 12.0; });
    const VelocityProfile noyauLiquide = Profil([](int i) { return i < 125 ? 6.0 : 0.0; });
    const int p = static_cast<int>(TypeOnde::P);
    const int s = static_cast<int>(TypeOnde::S);
    const int arrive = static_cast<int>(IssueRaiExact::Arrive);
    QTest::newRow("uniforme, vertical") << uniforme << p << 0.0 << arrive << 0.0;
    QTest::newRow("uniforme, 30°") << uniforme << p << 0.5 << arrive << 0.0;
    QTest::newRow("uniforme, rasant") << uniforme << p << 0.999 << arrive << 0.0;
    // The ray that would come within 0.3 R of the centre cannot enter the core (p v' > r): it is
    // reflected at the core's top.
    QTest::newRow("réflexion totale sur le noyau") << noyauRapide << p << 0.3 << arrive << rNoyau;
    QTest::newRow("sous le noyau rapide, le rai y entre") << noyauRapide << p << 0.1 << arrive << -1.0;
    QTest::newRow("ondes S arrêtées par le liquide")
        << noyauLiquide << s << 0.3 << static_cast<int>(IssueRaiExact::Arrete) << -1.0;
    QTest::newRow("ondes S rasant le liquide sans l'atteindre") << noyauLiquide << s << 0.6 << arrive << 0.0;
}

void TestAnalyseModele::raiExact() {
    QFETCH(VelocityProfile, profil);
    QFETCH(int, onde);
    QFETCH(double, sinusDepart);
    QFETCH(int, issue);
    QFETCH(double, rayonBas);
    const ModeleCouches couches(profil, RayonTerreDefaut, static_cast<TypeOnde>(onde));
    const double r = RayonTerreDefaut;
    const double v = profil[0];
    const double p = r * sinusDepart / v;
    const RaiExact rai = couches.Tracer(p);
    QCOMPARE(static_cast<int>(rai.issue), issue);
    if (rai.issue != IssueRaiExact::Arrive || rayonBas < 0)
        return;
    // A straight ray in the uniform mantle: from the surface down to rayonBas (or its closest
    // point) and back, b = p v its distance from the centre.
    const double b = p * v;
    const double bas = std::max(rayonBas, b);
    const double distance = 2 * (std::acos(b / r) - (bas > b ? std::acos(b / bas) : 0.0));
    const double temps = 2 * (std::sqrt(r * r - b * b) - std::sqrt(bas * bas - b * b)) / v;
    QVERIFY2(std::abs(rai.distance - distance) < 1e-9, qPrintable(QString::number(rai.distance - distance)));
    QVERIFY2(std::abs(rai.temps - temps) < 1e-7, qPrintable(QString::number(rai.temps - temps)));
}

void TestAnalyseModele::sphereUniforme() {
    // In a uniform Earth a wave goes along the chord: 2 R sin(distance / 2) / v, at every degree, one
    // arrival, and its amplitude falls as 1 / (length of the chord).
    const double v = 6.72;
    const AnalyseModele a = AnalyserModele(Profil([v](int) { return v; }), ParametresTrace{});
    QVERIFY(a.complete);
    QVERIFY(!a.zone.existe);
    for (int d = 1; d < NbDegres - 1; ++d) {
        const double corde = 2 * RayonTerreDefaut * std::sin(d * Pi / 360);
        QVERIFY2(std::abs(a.tempsPremier[d] - corde / v) < 0.01,
                 qPrintable(QStringLiteral("%1° : %2 s").arg(d).arg(a.tempsPremier[d] - corde / v)));
        QCOMPARE(a.famillePremier[d], FamilleOnde::Directe);
        QCOMPARE(a.arrivees[d].size(), std::size_t(1));
        QVERIFY2(std::abs(a.arrivees[d][0].etalement * corde - 1) < 0.01,
                 qPrintable(QStringLiteral("%1° : %2").arg(d).arg(a.arrivees[d][0].etalement * corde)));
    }
    QCOMPARE(a.tempsPremier[0], 0.0);
    QVERIFY(std::abs(a.tempsPremier[180] - 2 * RayonTerreDefaut / v) < 0.01);
}

void TestAnalyseModele::arriveesDeChaqueBranche() {
    // iasp91 at 150°: the wave through the inner core first, then the later branches through the
    // outer core (in the continuous model PKIKP 1186.7 s, PKPbc 1191.9 s, PKPab 1197.6 s).
    const AnalyseModele a = AnalyserModele(Reference(ModeleReference::Iasp91), ParametresTrace{});
    for (int d = 0; d < NbDegres; ++d) {
        const auto& liste = a.arrivees[d];
        QCOMPARE(liste.empty(), a.tempsPremier[d] < 0);
        if (liste.empty())
            continue;
        QCOMPARE(liste.front().temps, a.tempsPremier[d]);
        QCOMPARE(liste.front().famille, a.famillePremier[d]);
        for (std::size_t k = 1; k < liste.size(); ++k)
            QVERIFY(liste[k - 1].temps <= liste[k].temps);
        for (const ArriveeModele& x : liste)
            QVERIFY(x.etalement > 0);
    }
    const auto& a150 = a.arrivees[150];
    QVERIFY(std::abs(a150.front().temps - 1186.7) < 1);
    QVERIFY(a150.back().temps - a150.front().temps > 7);
    std::set<int> branches;
    for (const ArriveeModele& x : a150)
        branches.insert(x.branche);
    QVERIFY(branches.size() >= 3);
}

QTEST_APPLESS_MAIN(TestAnalyseModele)
#include "tst_analyse_modele.moc"
