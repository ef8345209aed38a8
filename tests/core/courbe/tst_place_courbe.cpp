/*
 * Checks where the curve window opens beside the main window, with expected places that can be
 * worked out by adding up pixel edges. place() covers a frame of fixed size, for which only a
 * corner is returned. disposition() covers the choice among three forms, where the height may be
 * cut to the screen and the main window may be moved to make room. Each row of a _data method runs
 * its test method once.
 */
#include "core/courbe/place_courbe.h"

#include <QtTest>

using namespace sondavel;

class TestPlaceCourbe : public QObject {
    Q_OBJECT

private slots:
    void place_data();
    void place();
    void disposition_data();
    void disposition();
};

// The main window's frame as it opens (869 x 675 at 240, 87 with its borders) and its globe (500
// pixels from 88 in its client area); the curve window's frame 966 x 571.
void TestPlaceCourbe::place_data() {
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("principale");
    QTest::addColumn<QRect>("globe");
    QTest::addColumn<QPoint>("attendu");

    const QRect principale(240, 87, 869, 675);
    const QRect globe(329, 165, 500, 500);
    // The main window ends at 240 + 869 = 1109, and 1109 + 966 = 2075 still fits in 2560.
    QTest::newRow("écran large : à droite")
        << QRect(0, 0, 2560, 1440) << principale << globe << QPoint(1109, 87);
    // Only 131 pixels remain on the right, but 1100 on the left: the frame ends where the main
    // window starts, 1100 - 966 = 134.
    QTest::newRow("place à gauche seulement") << QRect(0, 0, 2100, 1080) << QRect(1100, 100, 869, 675)
                                              << QRect(1189, 178, 500, 500) << QPoint(134, 100);
    // Neither side has room, nor does the space past the globe (829 + 966 = 1795), so the frame is
    // set against the screen's right edge: 1280 - 966 = 314.
    QTest::newRow("1280 x 800 : au bord droit")
        << QRect(0, 0, 1280, 800) << principale << globe << QPoint(314, 87);
    // Covering the main window's panels is accepted if the globe stays visible: it ends at 89 +
    // 500 = 589, and 589 + 966 = 1555 fits in 1600.
    QTest::newRow("principale à gauche : dès le globe")
        << QRect(0, 0, 1600, 900) << QRect(0, 0, 869, 675) << QRect(89, 78, 500, 500) << QPoint(589, 0);
    QTest::newRow("agrandie : sur sa partie droite")
        << QRect(0, 0, 1920, 1050) << QRect(0, 0, 1920, 1050) << QRect(88, 75, 500, 500) << QPoint(588, 0);
    // Kept at 87 the frame would end at 658, so it goes up to 600 - 571 = 29.
    QTest::newRow("écran plus bas que la fenêtre : remontée")
        << QRect(0, 0, 1280, 600) << principale << globe << QPoint(314, 29);
    QTest::newRow("écran plus petit que la fenêtre")
        << QRect(0, 0, 800, 500) << principale << globe << QPoint(0, 0);
    // The edges count from the screen's own origin: 1920 + 1280 - 966 = 2234.
    QTest::newRow("second écran") << QRect(1920, 0, 1280, 800) << QRect(1930, 50, 869, 675)
                                  << QRect(2019, 128, 500, 500) << QPoint(2234, 50);
}

void TestPlaceCourbe::place() {
    QFETCH(QRect, ecran);
    QFETCH(QRect, principale);
    QFETCH(QRect, globe);
    QFETCH(QPoint, attendu);
    const auto r = [](const QRect& q) { return RectEcran{q.x(), q.y(), q.width(), q.height()}; };
    const PointEcran p = PlaceFenetreCourbe(r(ecran), r(principale), r(globe), 966, 571);
    QCOMPARE(QPoint(p.x, p.y), attendu);
}

// The wide frame 966 x 571, the narrow one 618 x 900 and the compact one 410 x 900 (those two no
// taller than the screen). The globe lies 89, 78 from the main window frame's corner; the panels
// right of it from 593, 78, 272 x 568.
void TestPlaceCourbe::disposition_data() {
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("principale");
    QTest::addColumn<int>("forme");
    QTest::addColumn<QRect>("attendue");      // the curve window's frame
    QTest::addColumn<QPoint>("principaleVa"); // where the main window goes (its place when it stays)

    const int large = int(FormeCourbe::Large);
    const int etroite = int(FormeCourbe::Etroite);
    const int compacte = int(FormeCourbe::Compacte);
    const QRect principale(240, 87, 869, 675);
    QTest::newRow("écran large : large, à droite")
        << QRect(0, 0, 2560, 1440) << principale << large << QRect(1109, 87, 966, 571) << QPoint(240, 87);
    // The wide form would end at 2075, past 1920; the narrow one ends at 1109 + 618 = 1727.
    QTest::newRow("1920 x 1080 : étroite, à droite")
        << QRect(0, 0, 1920, 1080) << principale << etroite << QRect(1109, 87, 618, 900) << QPoint(240, 87);
    // Moving the main window to 0 frees the space from 869: the narrow form would end at 1487, the
    // compact one ends at 1279. Its height is cut to 800, which forces its top to 0.
    QTest::newRow("1280 x 800 : compacte, la principale au bord gauche")
        << QRect(0, 0, 1280, 800) << principale << compacte << QRect(869, 0, 410, 800) << QPoint(0, 87);
    QTest::newRow("1366 x 768 : compacte, la principale au bord gauche")
        << QRect(0, 0, 1366, 768) << QRect(240, 40, 869, 675) << compacte << QRect(869, 0, 410, 768)
        << QPoint(0, 40);
    QTest::newRow("principale déjà à gauche : rien ne bouge")
        << QRect(0, 0, 1280, 800) << QRect(0, 87, 869, 675) << compacte << QRect(869, 0, 410, 800)
        << QPoint(0, 87);
    // The main window fills the screen and stays put; the curve starts where the panels end, 593 +
    // 272 = 865, and ends at 1831.
    QTest::newRow("agrandie : large, dès les panneaux") << QRect(0, 0, 1920, 1050) << QRect(0, 0, 1920, 1050)
                                                        << large << QRect(865, 0, 966, 571) << QPoint(0, 0);
    QTest::newRow("agrandie à 1280 x 800 : compacte, dès les panneaux")
        << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << compacte << QRect(865, 0, 410, 800)
        << QPoint(0, 0);
    QTest::newRow("second écran : compacte, la principale au bord gauche")
        << QRect(1920, 0, 1280, 800) << QRect(1930, 50, 869, 675) << compacte << QRect(2789, 0, 410, 800)
        << QPoint(1920, 50);
    // Even the compact form would pass the edge beside the panels (865 + 410 = 1275, over 1240).
    // From the globe's edge the narrow one ends at 589 + 618 = 1207.
    QTest::newRow("pas de place à côté des panneaux : étroite, dès le globe")
        << QRect(0, 0, 1240, 800) << QRect(0, 87, 869, 675) << etroite << QRect(589, 0, 618, 800)
        << QPoint(0, 87);
    // With no place that spares the globe, the smallest form goes to the right edge, 800 - 410 =
    // 390, and moving the main window would not help.
    QTest::newRow("trop petit : compacte, au moins du globe, rien ne bouge")
        << QRect(0, 0, 800, 500) << principale << compacte << QRect(390, 0, 410, 500) << QPoint(240, 87);
}

void TestPlaceCourbe::disposition() {
    QFETCH(QRect, ecran);
    QFETCH(QRect, principale);
    QFETCH(int, forme);
    QFETCH(QRect, attendue);
    QFETCH(QPoint, principaleVa);
    const auto r = [](const QRect& q) { return RectEcran{q.x(), q.y(), q.width(), q.height()}; };
    const RectEcran globe{principale.x() + 89, principale.y() + 78, 500, 500};
    const RectEcran panneaux{principale.x() + 593, principale.y() + 78, 272, 568};
    const DispositionCourbe d =
        DisposerFenetreCourbe(r(ecran), r(principale), globe, panneaux, {966, 571, 618, 900, 410, 900});
    QCOMPARE(int(d.forme), forme);
    // The result holds a form and a height but its width is looked up here, from the same sizes as
    // those passed in above.
    const int largeur = d.forme == FormeCourbe::Large ? 966 : d.forme == FormeCourbe::Etroite ? 618 : 410;
    QCOMPARE(QRect(d.fenetre.x, d.fenetre.y, largeur, d.hauteur), attendue);
    // A row tells that the main window stays by giving its present corner, so the flag must be
    // false there, and the returned place is read only when the flag is set.
    QCOMPARE(d.deplacerPrincipale, principaleVa != principale.topLeft());
    if (d.deplacerPrincipale)
        QCOMPARE(QPoint(d.principale.x, d.principale.y), principaleVa);
}

QTEST_APPLESS_MAIN(TestPlaceCourbe)
#include "tst_place_courbe.moc"
