// Windows open whole inside the screen's available area.
#include "core/bureau/ecran.h"

#include <QtTest>

using namespace sondavel;

class TestEcran : public QObject {
    Q_OBJECT

private slots:
    void placerDansEcran_data();
    void placerDansEcran();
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

QTEST_APPLESS_MAIN(TestEcran)
#include "tst_ecran.moc"
