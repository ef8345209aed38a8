// The analysis of a model: its largest decrease of velocity, its two families of waves and its
// shadow zone, whatever the number of rays drawn, for hand-made and reference models.
#include "core/modele/analyse_modele.h"
#include "core/modele/arrondi.h"
#include "core/modele/modeles_reference.h"

#include <QtTest>

#include <functional>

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
    void zoneEntreFamilles_data();
    void zoneEntreFamilles();
    void zoneOmbre_data();
    void zoneOmbre();
    void plusDenseMemeResultat();
    void arret();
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

void TestAnalyseModele::zoneEntreFamilles_data() {
    QTest::addColumn<double>("directeMax");
    QTest::addColumn<double>("traversanteMin");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    // The whole degrees where neither family arrives.
    QTest::newRow("modèle usuel") << 101.917 << 129.449 << true << 102 << 129;
    QTest::newRow("un seul degré vide") << 99.4 << 100.6 << true << 100 << 100;
    QTest::newRow("bords sur des degrés entiers") << 99.0 << 114.0 << true << 100 << 113;
    QTest::newRow("degrés voisins") << 100.2 << 101.0 << false << 0 << 0;
    QTest::newRow("même degré") << 100.2 << 100.4 << false << 0 << 0;
    QTest::newRow("rien ne revient au-delà") << 150.0 << -1.0 << true << 151 << 180;
    QTest::newRow("aucune onde directe") << -1.0 << 20.0 << false << 0 << 0;
}

void TestAnalyseModele::zoneEntreFamilles() {
    QFETCH(double, directeMax);
    QFETCH(double, traversanteMin);
    QFETCH(bool, existe);
    QFETCH(int, debut);
    QFETCH(int, fin);
    const ZoneOmbre z = ZoneEntreFamilles(directeMax, traversanteMin);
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

QTEST_APPLESS_MAIN(TestAnalyseModele)
#include "tst_analyse_modele.moc"
