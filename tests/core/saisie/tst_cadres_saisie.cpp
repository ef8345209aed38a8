#include "core/saisie/cadre_globe.h"
#include "core/saisie/cadre_graphe.h"

#include <QtTest>

#include <cmath>

using namespace sondavel;

namespace {

// The main window's globe: a 500-pixel picture, the Earth 230 pixels round its centre.
const CadreGlobe Globe(250, 250, 230, 230.0 / 6370);
// The main window's graph: origin 20 pixels in and 20 up from the bottom of a 250 x 270 picture,
// 230 pixels of depth for the Earth's radius and of height for 14 km/s.
const CadreGraphe Graphe(20, 250, 230.0 / 14, 230.0 / 6370, 230);

} // namespace

class TestCadresSaisie : public QObject {
    Q_OBJECT

private slots:
    void distanceEpicentrale_data();
    void distanceEpicentrale();
    void rayonCercle_data();
    void rayonCercle();
    void contour_data();
    void contour();
    void indiceSousPointeur_data();
    void indiceSousPointeur();
    void profondeurEtCelerite_data();
    void profondeurEtCelerite();
};

void TestCadresSaisie::distanceEpicentrale_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("delta");
    QTest::newRow("foyer") << 413 << 87 << 0;
    QTest::newRow("antipode") << 87 << 413 << 180;
    QTest::newRow("droite") << 490 << 250 << 45;
    QTest::newRow("haut") << 250 << 10 << 45;
    QTest::newRow("gauche") << 10 << 250 << 135;
    QTest::newRow("bas") << 250 << 490 << 135;
    QTest::newRow("haut gauche") << 87 << 87 << 90;
    QTest::newRow("bas droite") << 413 << 413 << 90;
}

void TestCadresSaisie::distanceEpicentrale() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, delta);
    QCOMPARE(Globe.DistanceEpicentrale(x, y, 3.141592653589793 / 4), delta);
    // The same globe elsewhere in the picture reads the same angles.
    const CadreGlobe decale(350, 200, 230, Globe.Echelle());
    QCOMPARE(decale.DistanceEpicentrale(x + 100, y - 50, 3.141592653589793 / 4), delta);
    // The outline's point at that distance (where a station is marked) reads it back, on the outline.
    for (const CadreGlobe& g : {Globe, decale}) {
        const PointGlobe p = g.PointDuContour(delta, 3.141592653589793 / 4, 6);
        const int px = static_cast<int>(std::lround(p.x));
        const int py = static_cast<int>(std::lround(p.y));
        QCOMPARE(g.DistanceEpicentrale(px, py, 3.141592653589793 / 4), delta);
        QVERIFY(g.SurLeContour(g.RayonSous(px, py)));
    }
}

void TestCadresSaisie::rayonCercle_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("km");
    QTest::newRow("115 px") << 115 << 3175;
    QTest::newRow("240 px, hors de la Terre") << 240 << 6650;
    QTest::newRow("230 px, surface") << 230 << 6375;
    QTest::newRow("centre") << 0 << 0;
}

void TestCadresSaisie::rayonCercle() {
    QFETCH(int, pixels);
    QFETCH(int, km);
    QCOMPARE(Globe.RayonCercleKm(pixels), km);
    QCOMPARE(Globe.RayonSous(250 + pixels, 250), pixels);
    // Along a diagonal (every row's radius is a multiple of 5: 3-4-5 triangles).
    QCOMPARE(Globe.RayonSous(250 - 3 * pixels / 5, 250 + 4 * pixels / 5), pixels);
}

void TestCadresSaisie::contour_data() {
    QTest::addColumn<int>("rayon");
    QTest::addColumn<bool>("contour");
    QTest::newRow("2 px dans la Terre") << 228 << false;
    QTest::newRow("1 px dans la Terre") << 229 << true;
    QTest::newRow("surface") << 230 << true;
    QTest::newRow("19 px dans le ciel") << 249 << true;
    QTest::newRow("20 px dans le ciel") << 250 << false;
    QTest::newRow("centre") << 0 << false;
}

void TestCadresSaisie::contour() {
    QFETCH(int, rayon);
    QFETCH(bool, contour);
    QCOMPARE(Globe.SurLeContour(rayon), contour);
    QCOMPARE(Globe.EchelleTrace(6370), 230.0 / 6370);
}

void TestCadresSaisie::indiceSousPointeur_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("k");
    QTest::newRow("axe") << 20 << 0;
    QTest::newRow("a gauche") << 5 << -16;
    QTest::newRow("premier pixel") << 21 << 1;
    QTest::newRow("echantillon 100") << 112 << 100;
    QTest::newRow("bord droit") << 249 << 249;
    QTest::newRow("au-dela") << 250 << 250;
}

void TestCadresSaisie::indiceSousPointeur() {
    QFETCH(int, x);
    QFETCH(int, k);
    QCOMPARE(Graphe.IndiceSous(x), k);
    // A plot with no width gives the surface sample; one a pixel wide stays bounded.
    QCOMPARE(CadreGraphe(20, 250, 1, 1, 0).IndiceSous(x), 0);
    QCOMPARE(CadreGraphe(-2000000000, 250, 1, 1, 1).IndiceSous(x), 1000000);
    QCOMPARE(CadreGraphe(2000000000, 250, 1, 1, 1).IndiceSous(x), -1000000);
}

void TestCadresSaisie::profondeurEtCelerite_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("profondeur");
    QTest::addColumn<double>("celerite");
    QTest::newRow("origine") << 20 << 250 << 0 << 0.0;
    QTest::newRow("premier pixel") << 21 << 249 << 28 << 14.0 / 230;
    QTest::newRow("milieu") << 135 << 135 << 3185 << 7.0;
    QTest::newRow("centre, haut") << 250 << 20 << 6370 << 14.0;
    QTest::newRow("sous les axes") << 10 << 260 << -277 << -14.0 / 23;
}

void TestCadresSaisie::profondeurEtCelerite() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, profondeur);
    QFETCH(double, celerite);
    QCOMPARE(Graphe.ProfondeurSous(x), profondeur);
    QCOMPARE(Graphe.CeleriteSous(y), celerite);
    // And back to the pixels.
    QVERIFY(std::abs(Graphe.X(profondeur) - x) <= 0.5 * Graphe.EchelleProfondeur());
    QVERIFY(std::abs(Graphe.Y(celerite) - y) < 1e-9);
    // A graph whose axes were never drawn reads no depth.
    QCOMPARE(CadreGraphe().ProfondeurSous(x), -1);
}

QTEST_APPLESS_MAIN(TestCadresSaisie)
#include "tst_cadres_saisie.moc"
