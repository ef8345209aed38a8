// Windows open whole inside the screen's available area.
#include "core/bureau/ecran.h"

#include <QtTest>

using namespace sondavel;

class TestEcran : public QObject {
    Q_OBJECT

private slots:
    void placerDansEcran_data();
    void placerDansEcran();
    void aCoteDuGlobe_data();
    void aCoteDuGlobe();
};

// A 1024 x 768 screen with a 40-pixel task bar at the bottom, unless the row says otherwise.
void TestEcran::placerDansEcran_data() {
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("cadre");
    QTest::addColumn<QRect>("attendu");

    const QRect petit(0, 0, 1024, 728);
    // The Moho window's frame (980 x 450 and its borders) where it opens on a large screen.
    QTest::newRow("Moho à 1024 x 768 : ramenée à gauche")
        << petit << QRect(261, 193, 990, 482) << QRect(34, 193, 990, 482);
    QTest::newRow("déjà dans l'écran : ne bouge pas")
        << QRect(0, 0, 1280, 1024) << QRect(261, 193, 990, 482) << QRect(261, 193, 990, 482);
    // The information window beside the globe, past the right edge.
    QTest::newRow("information : coupée à droite")
        << petit << QRect(615, 120, 516, 533) << QRect(508, 120, 516, 533);
    QTest::newRow("sous la barre des tâches : remontée")
        << petit << QRect(100, 400, 516, 533) << QRect(100, 195, 516, 533);
    QTest::newRow("au-dessus et à gauche de l'écran")
        << petit << QRect(-50, -20, 300, 200) << QRect(0, 0, 300, 200);
    QTest::newRow("plus haute que l'écran : à sa hauteur")
        << QRect(0, 0, 800, 560) << QRect(261, 193, 990, 482) << QRect(0, 78, 800, 482);
    QTest::newRow("plus grande que l'écran : à sa taille")
        << QRect(0, 0, 800, 400) << QRect(261, 193, 990, 482) << QRect(0, 0, 800, 400);
    QTest::newRow("panneau en haut, second écran")
        << QRect(1280, 32, 1024, 736) << QRect(2000, 0, 516, 533) << QRect(1788, 32, 516, 533);
}

void TestEcran::placerDansEcran() {
    QFETCH(QRect, ecran);
    QFETCH(QRect, cadre);
    QFETCH(QRect, attendu);
    const auto r = [](const QRect& q) { return RectEcran{q.x(), q.y(), q.width(), q.height()}; };
    const RectEcran p = PlacerDansEcran(r(cadre), r(ecran));
    QCOMPARE(QRect(p.x, p.y, p.largeur, p.hauteur), attendu);
}

// The record section window, 1000 x 880 at most and 600 wide at least, beside a main window whose
// globe lies 89, 78 from its frame's corner.
void TestEcran::aCoteDuGlobe_data() {
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("principale");
    QTest::addColumn<QRect>("attendu");
    QTest::newRow("1920 x 1080 : à droite de la fenêtre principale")
        << QRect(0, 0, 1920, 1050) << QRect(240, 87, 869, 675) << QRect(1109, 0, 811, 880);
    QTest::newRow("écran large : toute sa largeur")
        << QRect(0, 0, 2560, 1400) << QRect(240, 87, 869, 675) << QRect(1109, 0, 1000, 880);
    QTest::newRow("1280 x 800, agrandie : dès le bord du globe")
        << QRect(0, 0, 1280, 770) << QRect(0, 0, 1280, 770) << QRect(589, 0, 691, 770);
    QTest::newRow("1024 x 768 : centrée, faute de place")
        << QRect(0, 0, 1024, 728) << QRect(0, 0, 1024, 728) << QRect(12, 0, 1000, 728);
    QTest::newRow("second écran, panneau en haut")
        << QRect(1920, 32, 1280, 768) << QRect(1920, 32, 1280, 768) << QRect(2509, 32, 691, 768);
}

void TestEcran::aCoteDuGlobe() {
    QFETCH(QRect, ecran);
    QFETCH(QRect, principale);
    QFETCH(QRect, attendu);
    const auto r = [](const QRect& q) { return RectEcran{q.x(), q.y(), q.width(), q.height()}; };
    const RectEcran globe{principale.x() + 89, principale.y() + 78, 500, 500};
    const RectEcran p = PlacerACoteDuGlobe(r(ecran), r(principale), globe, 1000, 600, 880);
    QCOMPARE(QRect(p.x, p.y, p.largeur, p.hauteur), attendu);
}

QTEST_APPLESS_MAIN(TestEcran)
#include "tst_ecran.moc"
