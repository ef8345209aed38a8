// The drawing primitives under the pictures: circle and arc polygons, the aliased and
// anti-aliased lines, the rectangle fill and the text.

#include "commun/pixels.h"
#include "render/graphe.h"
#include "render/polygones.h"
#include "render/raster.h"

#include <QtTest>

#include <cmath>
#include <set>
#include <utility>

using namespace sondavel;

namespace {

// Draws with the low-level primitives (circle and arc polygons, whole-pixel lines, rectangle
// fills, smoothed lines, text) and checks the outcome against geometry worked out separately here.
// Most cases follow one path: a fresh picture filled with a known background, one or two drawing
// calls, then pixels read back, counted or compared with a second picture. The vertex cases look
// at the point lists directly, before anything is drawn. Throughout, whole coordinates are pixel
// centres, y grows downward and angles turn counter-clockwise. No state passes from one case to
// another, since each builds its own pictures.
constexpr Couleur Blanc = 0xFFFFFFFF;
constexpr Couleur Noir = 0xFF000000;
constexpr Couleur Rouge = 0xFFFF0000;
constexpr Couleur Bleu = 0xFF0000FF;

constexpr double Pi = 3.14159265358979323846;

double Degres(double d) {
    return d / 180.0 * Pi;
}

// Pixels of a picture that differ from a background colour.
std::set<std::pair<int, int>> PixelsDifferents(const QImage& image, Couleur fond) {
    // The set keeps each coordinate pair once, so its size is the exact number of changed pixels,
    // and callers compare that size with an expected line length. A pixel drawn in the background
    // colour itself goes unnoticed, so the drawing colour must differ from fond.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != fond)
                pixels.insert({x, y});
    return pixels;
}

} // namespace

// Qt Test pairs slots by name: X_data() builds the table, then X() runs once per row and reads it
// with QFETCH. The column names and types in the two must agree, and a renamed slot needs its
// _data twin renamed too.
class TstPolygones : public QObject {
    Q_OBJECT

private slots:
    void nombreDeSommets_data();
    void nombreDeSommets();
    void sommetsSurLaCourbe_data();
    void sommetsSurLaCourbe();
    void rienADessiner_data();
    void rienADessiner();
    void anneauAntialiase();
    void contourFerme();
    void contourALaCouleur_data();
    void contourALaCouleur();
    void arcSensEtEtendue_data();
    void arcSensEtEtendue();
    void disqueAuBord();

    void lineSPixels_data();
    void lineSPixels();
    void lineSDecoupee_data();
    void lineSDecoupee();
    void lineSLointaine();
    void pinceauCommeLineS();
    void fillRectS_data();
    void fillRectS();
    void lineFSBoutsEtLissage();
    void texteAAPlacement();
};

// ---------------------------------------------------------------------------------------------
// Circle and arc vertices

void TstPolygones::nombreDeSommets_data() {
    QTest::addColumn<bool>("cercle");
    QTest::addColumn<int>("rayon");
    QTest::addColumn<double>("debut");
    QTest::addColumn<double>("fin");
    QTest::addColumn<int>("sommets");

    // The count is the curve length rounded to whole segments, plus one for the closing or end
    // vertex. Radius 1 gives 6.28, so 6 segments and 7 vertices; radius 230 gives 1445.13, so 1446
    // vertices; 39 degrees at radius 239 gives 162.68, so 163 segments and 164 vertices. Circle
    // rows leave both angles at 0 because SommetsCercle does not take them.
    QTest::newRow("cercle rayon 1: 6 segments") << true << 1 << 0.0 << 0.0 << 7;
    QTest::newRow("disque de la Terre, rayon 230") << true << 230 << 0.0 << 0.0 << 1446;
    QTest::newRow("ciel, rayon 250: 1571 segments") << true << 250 << 0.0 << 0.0 << 1572;
    // Radius 0 and a negative radius are different results: a length of zero still yields the
    // single start vertex, while a negative radius yields an empty list. The arc rows below keep
    // the same distinction, and a non-finite angle also gives an empty list.
    QTest::newRow("cercle rayon 0") << true << 0 << 0.0 << 0.0 << 1;
    QTest::newRow("cercle rayon négatif") << true << -5 << 0.0 << 0.0 << 0;
    QTest::newRow("arc de la zone d'ombre, rayon 239: 163 segments")
        << false << 239 << 148.0 / 180 * Pi << 187.0 / 180 * Pi << 164;
    QTest::newRow("le même arc à rebours") << false << 239 << 187.0 / 180 * Pi << 148.0 / 180 * Pi << 164;
    QTest::newRow("quart de cercle du graphe") << false << 230 << Pi / 2 << Pi << 362;
    // |fin - debut| x rayon exactly halfway between two integers: halves go to the even one.
    QTest::newRow("longueur 2.5 -> 2 segments") << false << 1 << 0.0 << 2.5 << 3;
    QTest::newRow("longueur 3.5 -> 4 segments") << false << 1 << 0.0 << 3.5 << 5;
    // Half a segment rounds to the even 0, leaving the start vertex alone. Any code that divides
    // by the number of segments has to cope with this case, not just with equal angles.
    QTest::newRow("longueur 0.5 -> 0 segment") << false << 1 << 1.0 << 1.5 << 1;
    QTest::newRow("arc aux angles égaux") << false << 100 << 1.0 << 1.0 << 1;
    QTest::newRow("arc de rayon 0") << false << 0 << 0.0 << 3.0 << 1;
    QTest::newRow("arc de rayon négatif") << false << -3 << 0.0 << 3.0 << 0;
    QTest::newRow("arc à l'angle infini") << false << 10 << 0.0 << qInf() << 0;
    QTest::newRow("arc à l'angle NaN") << false << 10 << qQNaN() << 1.0 << 0;
}

void TstPolygones::nombreDeSommets() {
    QFETCH(bool, cercle);
    QFETCH(int, rayon);
    QFETCH(double, debut);
    QFETCH(double, fin);
    QFETCH(int, sommets);
    const auto liste = cercle ? SommetsCercle(250, 250, rayon) : SommetsArc(250, 250, rayon, debut, fin);
    QCOMPARE(static_cast<int>(liste.size()), sommets);
}

void TstPolygones::sommetsSurLaCourbe_data() {
    QTest::addColumn<bool>("cercle");
    QTest::addColumn<int>("cx");
    QTest::addColumn<int>("cy");
    QTest::addColumn<int>("rayon");
    QTest::addColumn<double>("debut");
    QTest::addColumn<double>("fin");

    // For circles the angles 0 and 2 Pi serve only the expected positions computed in the test.
    // They state that the first vertex is at angle 0, to the right of the centre, and that the
    // list goes round exactly once.
    QTest::newRow("cercle rayon 1") << true << 3 << 4 << 1 << 0.0 << 2 * Pi;
    QTest::newRow("cercle rayon 230") << true << 250 << 250 << 230 << 0.0 << 2 * Pi;
    QTest::newRow("cercle centré hors de l'image") << true << -40 << 700 << 57 << 0.0 << 2 * Pi;
    QTest::newRow("arc 148 à 187 degrés, rayon 239")
        << false << 250 << 250 << 239 << Degres(148) << Degres(187);
    QTest::newRow("arc 302 à 263 degrés, rayon 240")
        << false << 250 << 250 << 240 << Degres(302) << Degres(263);
    QTest::newRow("arc 0 à 2.5 rad, rayon 1") << false << 0 << 0 << 1 << 0.0 << 2.5;
}

// Every vertex lies on the curve, at the angles start + i (end - start) / N, counter-clockwise
// with y downward, in 16.16 fixed point.
void TstPolygones::sommetsSurLaCourbe() {
    QFETCH(bool, cercle);
    QFETCH(int, cx);
    QFETCH(int, cy);
    QFETCH(int, rayon);
    QFETCH(double, debut);
    QFETCH(double, fin);
    const auto liste = cercle ? SommetsCercle(cx, cy, rayon) : SommetsArc(cx, cy, rayon, debut, fin);
    // At least two vertices are required so that n, the number of segments, is not zero in the
    // division below.
    QVERIFY(liste.size() >= 2);
    const int n = static_cast<int>(liste.size()) - 1;
    // One unit of 16.16 fixed point is 1/65536 pixel, so a vertex may be off by a single unit,
    // which admits truncation as well as rounding. The extra 1e-9 absorbs floating-point noise in
    // the expected value.
    const double tolerance = 1.0 / 65536 + 1e-9;
    for (int i = 0; i <= n; ++i) {
        const double a = debut + i * (fin - debut) / n;
        const double x = cx + rayon * std::cos(a);
        const double y = cy - rayon * std::sin(a);
        QVERIFY2(std::fabs(liste[i].x / 65536.0 - x) <= tolerance &&
                     std::fabs(liste[i].y / 65536.0 - y) <= tolerance,
                 qPrintable(QStringLiteral("sommet %1 en (%2, %3), attendu (%4, %5)")
                                .arg(i)
                                .arg(liste[i].x / 65536.0)
                                .arg(liste[i].y / 65536.0)
                                .arg(x)
                                .arg(y)));
    }
    // Closure is tested on the raw fixed-point values, without tolerance: a last vertex even one
    // unit away from the first would leave the polygon open.
    if (cercle) {
        QCOMPARE(liste.back().x, liste.front().x);
        QCOMPARE(liste.back().y, liste.front().y);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing circles and arcs

void TstPolygones::rienADessiner_data() {
    QTest::addColumn<int>("cas");
    QTest::newRow("disque de rayon 0") << 0;
    QTest::newRow("cercle de rayon 0") << 1;
    QTest::newRow("arc de rayon 0") << 2;
    QTest::newRow("arc aux angles égaux") << 3;
    QTest::newRow("disque de rayon négatif") << 4;
    QTest::newRow("disque au-delà de la plage 16.16") << 5;
    QTest::newRow("disque entièrement hors de l'image") << 6;
}

// None of these may divide by zero, crash or leave a mark.
void TstPolygones::rienADessiner() {
    QFETCH(int, cas);
    QImage image = NouvelleImage(40, 40, Blanc);
    const QImage avant = image.copy();
    switch (cas) {
    case 0:
        PolyCircle(image, 20, 20, 0, Noir, true);
        break;
    case 1:
        PolyCircle(image, 20, 20, 0, Noir, false);
        break;
    case 2:
        PolyArc(image, 20, 20, 0, 0.0, Pi, Noir);
        break;
    case 3:
        // Equal angles give a list of one vertex, hence no segment to stroke.
        PolyArc(image, 20, 20, 10, 1.0, 1.0, Noir);
        break;
    case 4:
        PolyCircle(image, 20, 20, -10, Noir, true);
        break;
    case 5:
        // Signed 16.16 coordinates stop just below 32768, so a radius of 40000 cannot be
        // represented. A true disc of that size would cover the whole picture; the expected result
        // is that nothing is drawn, rather than a shape made of wrapped coordinates.
        PolyCircle(image, 20, 20, 40000, Noir, true);
        break;
    case 6:
        PolyCircle(image, -100, -100, 30, Noir, true);
        break;
    }
    QCOMPARE(image, avant);
}

// A disc over a larger disc leaves a ring: pure colours away from the edges, and partly covered
// pixels along both edges.
void TstPolygones::anneauAntialiase() {
    QImage image = NouvelleImage(100, 100, Blanc);
    PolyCircle(image, 50, 50, 40, Rouge, true);
    PolyCircle(image, 50, 50, 20, Bleu, true);

    int bordInterieurLisse = 0;
    int bordExterieurLisse = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const double d = std::hypot(x - 50, y - 50);
            const QRgb p = image.pixel(x, y);
            const QString ou = QStringLiteral("pixel (%1, %2) à %3 du centre: %4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(d)
                                   .arg(p, 8, 16, QLatin1Char('0'));
            // The margin of 0.7 is about half a pixel's diagonal: a pixel whose centre is further
            // than that from an edge is not cut by it and must have a pure colour. What remains
            // are the bands 19.3 to 20.7 and 39.3 to 40.7, and the tests on 21 and 39 merely tell
            // which of the two a blended pixel belongs to.
            if (d < 19.3)
                QVERIFY2(p == Bleu, qPrintable(ou));
            else if (d > 20.7 && d < 39.3)
                QVERIFY2(p == Rouge, qPrintable(ou));
            else if (d > 40.7)
                QVERIFY2(p == Blanc, qPrintable(ou));
            else if (d < 21 && p != Bleu && p != Rouge)
                ++bordInterieurLisse;
            else if (d > 39 && p != Rouge && p != Blanc)
                ++bordExterieurLisse;
        }
    }
    // The circles are about 126 and 251 pixels long, so the minimum counts ask for roughly one
    // blended pixel per three pixels of edge. An aliased fill would give zero.
    QVERIFY2(bordInterieurLisse > 40, qPrintable(QString::number(bordInterieurLisse)));
    QVERIFY2(bordExterieurLisse > 80, qPrintable(QString::number(bordExterieurLisse)));
}

// The outline is a ring one pixel wide around the circle, closed through its first vertex: the
// polygon is symmetric about the centre (vertex i + N/2 faces vertex i), and so is the picture,
// also where the last segment joins the first one, at (50, 30).
void TstPolygones::contourFerme() {
    QImage image = NouvelleImage(61, 61, Blanc);
    // The symmetry check relies on an even number of segments: 2 Pi x 20 = 125.66 rounds to 126,
    // so vertex i + 63 is opposite vertex i. A radius giving an odd count would not have this
    // property. The 61-pixel side puts the centre exactly on pixel 30, which makes (60 - x, 60 -
    // y) the opposite pixel.
    PolyCircle(image, 30, 30, 20, Noir, false);
    for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 61; ++x) {
            const QString ou = QStringLiteral("(%1, %2)").arg(x).arg(y);
            const double d = std::hypot(x - 30, y - 30);
            if (d < 18.7 || d > 21.3)
                QVERIFY2(image.pixel(x, y) == Blanc, qPrintable(ou));
            QVERIFY2(outils::Ecart(image.pixel(x, y), image.pixel(60 - x, 60 - y)) <= 0x10, qPrintable(ou));
        }
    }
    // Vertex 0 is at (50, 30). With y downward, the last segment comes up to it from about (50,
    // 31), so the second pixel would be blank if the closing segment were missing.
    QVERIFY(image.pixel(50, 30) != Blanc);
    QVERIFY(image.pixel(50, 31) != Blanc);
    // Strokes are anti-aliased, not solid.
    QVERIFY(outils::Compter(image, image.rect(), [](QRgb p) { return p != Blanc && p != Noir; }) > 50);
}

// An outline reaches its colour: the pixels the curve passes near take it exactly, all along (one
// per pixel of length), whatever the slope; only its edges are blended.
void TstPolygones::contourALaCouleur_data() {
    QTest::addColumn<int>("rayon");
    QTest::addColumn<double>("debut"); // degrees; debut == fin: the whole circle
    QTest::addColumn<double>("fin");
    QTest::addColumn<Couleur>("couleur");
    QTest::addColumn<Couleur>("fond");
    QTest::newRow("arc de la zone d'ombre, magenta")
        << 239 << 148.0 << 187.0 << Couleur(0xFFFF00FF) << Couleur(0xFF00A0FF);
    QTest::newRow("arc de la Terre du graphe, gris")
        << 260 << 90.0 << 180.0 << Couleur(0xFFBFBFBF) << Couleur(0xFFFFFFFF);
    QTest::newRow("cercle de profondeur, jaune sur calque transparent")
        << 115 << 0.0 << 0.0 << Couleur(0xFFFFFF00) << Couleur(0x00000000);
    QTest::newRow("petit cercle") << 6 << 0.0 << 0.0 << Couleur(0xFF000000) << Couleur(0xFFFFFFFF);
}

void TstPolygones::contourALaCouleur() {
    QFETCH(int, rayon);
    QFETCH(double, debut);
    QFETCH(double, fin);
    QFETCH(Couleur, couleur);
    QFETCH(Couleur, fond);
    // The picture leaves 10 pixels around the circle on every side, so that no part of the stroke
    // is clipped and the count covers its full length.
    QImage image = NouvelleImage(2 * rayon + 21, 2 * rayon + 21, fond);
    const int c = rayon + 10;
    double longueur = 0;
    // Equal angles mark a whole circle in this table, unlike in PolyArc, where they mean nothing
    // to draw. Other rows need fin greater than debut, otherwise longueur is negative and the
    // upper bound cannot be met.
    if (debut == fin) {
        PolyCircle(image, c, c, rayon, couleur, false);
        longueur = 2 * Pi * rayon;
    } else {
        PolyArc(image, c, c, rayon, Degres(debut), Degres(fin), couleur);
        longueur = Degres(fin - debut) * rayon;
    }
    const int pleins = outils::Compter(image, image.rect(), [&](QRgb p) { return p == couleur; });
    // For the magenta arc, 162.7 pixels long, this accepts 147 to 197 pixels of the exact colour.
    // Too few means the stroke is diluted by blending; too many means it is too thick. The
    // constant 2 gives short curves some room at their ends.
    QVERIFY2(pleins >= 0.9 * longueur && pleins <= 1.2 * longueur + 2,
             qPrintable(QStringLiteral("%1 pixels pleins pour %2 de long").arg(pleins).arg(longueur)));
}

void TstPolygones::arcSensEtEtendue_data() {
    QTest::addColumn<double>("debut");
    QTest::addColumn<double>("fin");
    QTest::addColumn<QList<double>>("dessus"); // degrees, counter-clockwise from +x
    QTest::addColumn<QList<double>>("ailleurs");

    QTest::newRow("0 à 90: en haut à droite")
        << 0.0 << Pi / 2 << QList<double>{10, 45, 80} << QList<double>{100, 135, 225, 315, 350};
    // Swapping the angles must mark the same quarter: the sweep goes straight back from 90 to 0
    // and not the long way round through 180 and 270. The blank directions would catch the latter.
    QTest::newRow("90 à 0, balayé à rebours")
        << Pi / 2 << 0.0 << QList<double>{10, 45, 80} << QList<double>{100, 135, 225, 315, 350};
    QTest::newRow("270 à 360: en bas à droite")
        << Degres(270) << 2 * Pi << QList<double>{280, 315, 350} << QList<double>{45, 135, 225, 260};
    QTest::newRow("-45 à 45, à travers 0")
        << Degres(-45) << Degres(45) << QList<double>{-30, 0, 30} << QList<double>{60, 90, 180, 300};
    QTest::newRow("148 à 187 degrés")
        << Degres(148) << Degres(187) << QList<double>{150, 170, 185} << QList<double>{140, 195, 0, 270};
}

void TstPolygones::arcSensEtEtendue() {
    QFETCH(double, debut);
    QFETCH(double, fin);
    QFETCH(QList<double>, dessus);
    QFETCH(QList<double>, ailleurs);
    QImage image = NouvelleImage(100, 100, Blanc);
    PolyArc(image, 50, 50, 30, debut, fin, Noir);

    const auto pixel = [](double degres) {
        return outils::PixelDe(50 + 30 * std::cos(Degres(degres)), 50 - 30 * std::sin(Degres(degres)));
    };
    // A 3 x 3 block around the ideal point absorbs the rounding to a pixel and the spread of the
    // stroke over neighbours. One dark pixel is enough.
    for (double a : dessus) {
        const QPoint p = pixel(a);
        const int encre = outils::Compter(image, QRect(p - QPoint(1, 1), QSize(3, 3)),
                                          [](QRgb c) { return qRed(c) < 0x80; });
        QVERIFY2(encre > 0, qPrintable(QStringLiteral("rien à %1 degrés").arg(a)));
    }
    // Here any tint at all fails, so the angles listed must stay clear of the arc's ends. The
    // closest ones, 140 and 195 against 148 and 187, are 8 degrees away, about 4.2 pixels at
    // radius 30, beyond the reach of the 3 x 3 block.
    for (double a : ailleurs) {
        const QPoint p = pixel(a);
        const int encre =
            outils::Compter(image, QRect(p - QPoint(1, 1), QSize(3, 3)), [](QRgb c) { return c != Blanc; });
        QVERIFY2(encre == 0, qPrintable(QStringLiteral("trait à %1 degrés").arg(a)));
    }
}

// The Moho section's focus: a disc centred on the left column shows its right half.
void TstPolygones::disqueAuBord() {
    QImage image = NouvelleImage(20, 20, Blanc);
    // The left half of the disc falls at negative columns and has to be cut without disturbing the
    // visible half. Pixel (2, 12) is 2.83 from the centre, just within radius 3, so it is only
    // required to be touched.
    PolyCircle(image, 0, 10, 3, Rouge, true);
    QCOMPARE(image.pixel(0, 9), Rouge);
    QCOMPARE(image.pixel(1, 10), Rouge);
    QCOMPARE(image.pixel(5, 10), Blanc);
    QVERIFY(image.pixel(2, 12) != Blanc);
    QCOMPARE(image.pixel(3, 14), Blanc);
}

// ---------------------------------------------------------------------------------------------
// Aliased lines

void TstPolygones::lineSPixels_data() {
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::newRow("horizontale") << QPoint(3, 5) << QPoint(30, 5);
    QTest::newRow("horizontale vers la gauche") << QPoint(30, 5) << QPoint(3, 5);
    QTest::newRow("verticale vers le haut") << QPoint(7, 35) << QPoint(7, 2);
    QTest::newRow("diagonale") << QPoint(2, 2) << QPoint(20, 20);
    QTest::newRow("pente douce") << QPoint(1, 4) << QPoint(37, 15);
    QTest::newRow("pente douce vers le haut à gauche") << QPoint(37, 15) << QPoint(1, 4);
    QTest::newRow("pente raide") << QPoint(10, 1) << QPoint(17, 38);
    QTest::newRow("pente raide vers le haut à droite") << QPoint(10, 38) << QPoint(17, 1);
    QTest::newRow("un pas") << QPoint(10, 10) << QPoint(11, 11);
    QTest::newRow("longueur nulle") << QPoint(10, 10) << QPoint(10, 10);
}

// One pixel per step of the major axis, each the nearest to the ideal line, the start pixel
// drawn, the end pixel drawn only by LineSAvecFin; pixels are replaced, not blended.
void TstPolygones::lineSPixels() {
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    // The alpha of 0x80 tells replacing from blending: blended over opaque white, this colour
    // would come out paler and would not read back unchanged.
    const Couleur demiTransparent = 0x80123456;
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    const int pas = std::max(std::abs(dx), std::abs(dy));

    for (bool avecFin : {false, true}) {
        QImage image = NouvelleImage(40, 40, Blanc);
        if (avecFin)
            LineSAvecFin(image, a.x(), a.y(), b.x(), b.y(), demiTransparent);
        else
            LineS(image, a.x(), a.y(), b.x(), b.y(), demiTransparent);

        const auto pixels = PixelsDifferents(image, Blanc);
        // From (1, 4) to (37, 15) the major axis is x with 36 steps, so LineS marks 36 pixels and
        // LineSAvecFin 37.
        QCOMPARE(static_cast<int>(pixels.size()), avecFin ? pas + 1 : pas);
        // A zero-length LineS marks nothing, since its only pixel is the excluded end, so the
        // checks on the start pixel do not apply. LineSAvecFin does mark that pixel and goes on,
        // which is why the slope below guards against dx == 0.
        if (pas == 0 && !avecFin)
            continue;
        QVERIFY(pixels.count({a.x(), a.y()}) == 1);
        QCOMPARE(static_cast<int>(pixels.count({b.x(), b.y()})), avecFin ? 1 : 0);
        std::set<int> majeurs;
        for (const auto& [x, y] : pixels) {
            QCOMPARE(image.pixel(x, y), demiTransparent);
            if (std::abs(dx) >= std::abs(dy)) {
                majeurs.insert(x);
                const double ideal = a.y() + (dx == 0 ? 0.0 : static_cast<double>(x - a.x()) * dy / dx);
                // The bound includes 0.5, so either neighbour is accepted on a tie. On the line
                // from (1, 4) to (37, 15), column 19 has an ideal y of 4 + 18 x 11 / 36 = 9.5, and
                // both 9 and 10 pass.
                QVERIFY2(std::fabs(y - ideal) <= 0.5, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            } else {
                majeurs.insert(y);
                const double ideal = a.x() + static_cast<double>(y - a.y()) * dx / dy;
                QVERIFY2(std::fabs(x - ideal) <= 0.5, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        // Equal sizes mean that no two pixels share a major coordinate; together with the pixel
        // count this shows there is no gap and no doubled step.
        QCOMPARE(majeurs.size(), pixels.size());
    }
}

void TstPolygones::lineSDecoupee_data() {
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::newRow("traverse en pente douce") << QPoint(-100, -57) << QPoint(130, 77);
    QTest::newRow("traverse en pente douce, à rebours") << QPoint(130, 77) << QPoint(-100, -57);
    QTest::newRow("traverse en pente raide") << QPoint(-9, -140) << QPoint(41, 150);
    QTest::newRow("traverse vers le haut") << QPoint(-20, 90) << QPoint(50, -70);
    QTest::newRow("coupe un coin") << QPoint(-10, 12) << QPoint(12, -10);
    QTest::newRow("finit dans l'image") << QPoint(-130, -103) << QPoint(17, 9);
    QTest::newRow("finit sur le bord, exclu") << QPoint(-50, 3) << QPoint(0, 3);
    QTest::newRow("part du dernier pixel vers le dehors") << QPoint(29, 19) << QPoint(70, 33);
    QTest::newRow("passe au-dessus") << QPoint(-20, -3) << QPoint(60, -1);
    QTest::newRow("passe à droite") << QPoint(30, -100) << QPoint(31, 120);
    QTest::newRow("frôle le coin sans entrer") << QPoint(-5, 4) << QPoint(4, -5);
}

// A line clipped by the picture keeps exactly the pixels the whole line has there.
void TstPolygones::lineSDecoupee() {
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    // The large picture draws the same line unclipped and serves as the reference, with the small
    // picture's area starting at (150, 150). Row ends must therefore stay within -150 to 179 in x
    // and -150 to 169 in y, or the reference would be clipped too.
    const QPoint decalage(150, 150);
    for (bool avecFin : {false, true}) {
        QImage petite = NouvelleImage(30, 20, Blanc);
        QImage grande = NouvelleImage(330, 320, Blanc);
        const QPoint ga = a + decalage;
        const QPoint gb = b + decalage;
        if (avecFin) {
            LineSAvecFin(petite, a.x(), a.y(), b.x(), b.y(), Noir);
            LineSAvecFin(grande, ga.x(), ga.y(), gb.x(), gb.y(), Noir);
        } else {
            LineS(petite, a.x(), a.y(), b.x(), b.y(), Noir);
            LineS(grande, ga.x(), ga.y(), gb.x(), gb.y(), Noir);
        }
        // Clipping must not restart the stepping at the border with a rounded position, which
        // could move some pixels by one row or column. Comparing the whole window catches any such
        // shift.
        QCOMPARE(petite, grande.copy(QRect(decalage, petite.size())));
    }
}

// Ends two thousand million pixels away cost no more than the visible part.
void TstPolygones::lineSLointaine() {
    QImage image = NouvelleImage(50, 50, Blanc);
    // The ends differ by 4,000,000,000 on each axis, more than a 32-bit int holds, so the line
    // arithmetic needs wider integers. Stepping pixel by pixel from the far end would also make
    // this test extremely slow.
    LineS(image, -2000000000, -2000000000, 2000000000, 2000000000, Noir);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(image.pixel(i, i), Noir);
    QCOMPARE(static_cast<int>(PixelsDifferents(image, Blanc).size()), 50);

    image = NouvelleImage(50, 50, Blanc);
    LineS(image, -2000000000, -1000000000, 2000000000, 1000000000, Noir);
    const auto pixels = PixelsDifferents(image, Blanc);
    QCOMPARE(static_cast<int>(pixels.size()), 50); // one per column, y = x / 2 fits the picture
    for (const auto& [x, y] : pixels)
        QVERIFY(std::fabs(y - x / 2.0) <= 0.5);

    image = NouvelleImage(50, 50, Blanc);
    // The widest possible span, 4294967295 columns, drawn right to left. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int literal.
    LineS(image, 2147483647, 10, -2147483647 - 1, 10, Noir);
    QCOMPARE(static_cast<int>(PixelsDifferents(image, Blanc).size()), 50);
}

void TstPolygones::fillRectS_data() {
    QTest::addColumn<QRect>(
        "demande"); // from (x1, y1) to (x2, y2) exclusive, given as QRect(x1, y1, x2 - x1, y2 - y1)
    QTest::addColumn<QRect>("rempli");
    QTest::newRow("dedans") << QRect(2, 3, 3, 4) << QRect(2, 3, 3, 4);
    QTest::newRow("déborde en haut à gauche") << QRect(-3, -3, 5, 5) << QRect(0, 0, 2, 2);
    QTest::newRow("déborde en bas à droite") << QRect(7, 5, 10, 10) << QRect(7, 5, 3, 3);
    QTest::newRow("toute l'image et plus") << QRect(-5, -5, 30, 30) << QRect(0, 0, 10, 8);
    QTest::newRow("vide") << QRect(4, 4, 0, 3) << QRect();
    QTest::newRow("dehors") << QRect(10, 0, 5, 5) << QRect();
}

void TstPolygones::fillRectS() {
    QFETCH(QRect, demande);
    QFETCH(QRect, rempli);
    const Couleur couleur = 0x40FF8000; // set as it is, not blended
    QImage image = NouvelleImage(10, 8, Blanc);
    // The far corner is x + width rather than QRect::right(), which is one less, because FillRectS
    // excludes x2 and y2. A request for (7, 5) to (17, 15) on this 10 x 8 picture is cut to
    // columns 7 to 9 and rows 5 to 7. An empty QRect contains no pixel, so the last two rows
    // expect the picture untouched.
    FillRectS(image, demande.x(), demande.y(), demande.x() + demande.width(), demande.y() + demande.height(),
              couleur);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            QCOMPARE(image.pixel(x, y), rempli.contains(x, y) ? couleur : Blanc);
}

// ---------------------------------------------------------------------------------------------
// Anti-aliased line and text

void TstPolygones::lineFSBoutsEtLissage() {
    // Along row 10 from the centre of pixel 5 to the centre of pixel 20: the line covers the row
    // alone, and stops at its end points, half-way through the end pixels.
    QImage image = NouvelleImage(30, 30, Blanc);
    LineFS(image, 5.0, 10.0, 20.0, 10.0, Noir);
    for (int x = 6; x < 20; ++x)
        QCOMPARE(image.pixel(x, 10), Noir);
    for (int x : {5, 20})
        QVERIFY(qRed(image.pixel(x, 10)) > 0x40 && qRed(image.pixel(x, 10)) < 0xC0);
    QCOMPARE(image.pixel(4, 10), Blanc);
    QCOMPARE(image.pixel(21, 10), Blanc);
    QCOMPARE(image.pixel(12, 9), Blanc);
    QCOMPARE(image.pixel(12, 11), Blanc);

    // A slanted line is anti-aliased and blended over what lies below it.
    image = NouvelleImage(40, 40, Blanc);
    LineFS(image, 3.0, 4.0, 35.0, 21.0, 0x80000000);
    QVERIFY(outils::Compter(image, image.rect(), [](QRgb p) { return qRed(p) < 0xD0 && qRed(p) > 0x80; }) >
            0);
    QVERIFY(outils::Compter(image, image.rect(), [](QRgb p) { return qRed(p) > 0xD0 && p != Blanc; }) > 0);
    // Black at alpha 0x80 over white gives about 0x7F where coverage is full. A darker pixel would
    // mean the stroke had been blended twice at the same place.
    QCOMPARE(outils::Compter(image, image.rect(), [](QRgb p) { return qRed(p) < 0x7F; }), 0);
    QCOMPARE(image.pixel(35, 4), Blanc);
}

// The text's line box starts at (x, y): ink inside the box, baseline at y + ascent; the size does
// not depend on the resolution the picture came with.
void TstPolygones::texteAAPlacement() {
    const QFont police = PoliceGraphe();
    const QString texte = QStringLiteral("Hg");
    const int x = 10;
    const int y = 8;
    const int largeur = LargeurTexte(police, texte);
    const int hauteur = HauteurTexte(police, texte);
    const int ascent = AscentTexte(police);
    QVERIFY(largeur > 0 && hauteur > ascent && ascent > 0);

    QImage image = NouvelleImage(80, 40, CouleurFondGraphe);
    TexteAA(image, x, y, texte, police, Noir);
    const auto encre = [](QRgb p) { return p != CouleurFondGraphe; };
    const QRect boite = outils::Enveloppe(image, encre);
    QVERIFY(!boite.isNull());
    QVERIFY2(QRect(x - 1, y, largeur + 2, hauteur).contains(boite),
             qPrintable(QStringLiteral("encre en %1,%2 %3x%4")
                            .arg(boite.x())
                            .arg(boite.y())
                            .arg(boite.width())
                            .arg(boite.height())));

    // "H" stands on the baseline: its lowest dark row is the one just above y + ascent.
    const QRect colonnesH(x, 0, LargeurTexte(police, QStringLiteral("H")), image.height());
    // The rows are scanned downward and the last one with dark ink wins; -1 remains if none is
    // found and fails the comparison. Limiting the scan to the width of "H" keeps out the tail of
    // "g", which goes below the baseline.
    int basDeH = -1;
    for (int ligne = 0; ligne < image.height(); ++ligne)
        if (outils::Compter(image, QRect(colonnesH.x(), ligne, colonnesH.width(), 1),
                            [](QRgb p) { return qRed(p) < 0x80; }) > 0)
            basDeH = ligne;
    QCOMPARE(basDeH, y + ascent - 1);

    // Anti-aliased: grey levels between ink and paper.
    QVERIFY(outils::Compter(image, image.rect(), [](QRgb p) { return qRed(p) > 0x30 && qRed(p) < 0xD0; }) >
            0);

    // A picture made at another resolution gets the same text.
    QImage autre(80, 40, QImage::Format_ARGB32);
    // 7560 dots per metre is about 192 dpi, twice the 96 dpi of the usual pictures. A font sized
    // in points would come out twice as large if the text followed this setting, and its ink box
    // would no longer match.
    autre.setDotsPerMeterX(7560);
    autre.setDotsPerMeterY(7560);
    autre.fill(CouleurFondGraphe);
    TexteAA(autre, x, y, texte, police, Noir);
    QCOMPARE(outils::Enveloppe(autre, encre), boite);
}

// The brush of the ray trace draws exactly the pixels of LineS, inside, across and outside the
// picture, and follows the picture when it is replaced.
void TstPolygones::pinceauCommeLineS() {
    QImage attendu = NouvelleImage(60, 40, 0xFF000000);
    QImage image = attendu;
    PinceauLignes pinceau(image);
    std::uint32_t graine = 12345;
    // A fixed seed makes each run draw the same lines. The shift drops the low bits, which repeat
    // quickly in this kind of generator. Results run from -10 to n - 11, so x goes from -10 to 69
    // and y from -10 to 49 around a 60 x 40 picture, and ends fall beyond all four sides.
    auto hasard = [&](int n) {
        graine = graine * 1664525u + 1013904223u;
        return static_cast<int>((graine >> 8) % static_cast<std::uint32_t>(n)) - 10;
    };
    for (int i = 0; i < 2000; ++i) {
        const int x1 = hasard(80), y1 = hasard(60), x2 = hasard(80), y2 = hasard(60);
        // The shift clears the top byte, which is then set to 0xFF, so the colours are opaque.
        // Changing the colour from line to line makes the final pictures depend on which line came
        // last at each crossing, not only on which pixels were touched.
        const Couleur c = 0xFF000000u | static_cast<Couleur>(i * 2654435761u >> 8);
        LineS(attendu, x1, y1, x2, y2, c);
        pinceau.LineS(x1, y1, x2, y2, c);
    }
    QCOMPARE(image, attendu);
    image = NouvelleImage(30, 30, 0xFF000000);
    // Assigning to image gives it another pixel buffer and another size, so the brush has to be
    // told before its next stroke. Keep this order whenever a picture under a live brush is
    // replaced.
    pinceau.Reprendre();
    pinceau.LineS(0, 0, 29, 29, 0xFFFF0000);
    // The brush leaves out the end pixel as LineS does: (28, 28) is the last one drawn and (29,
    // 29) keeps the background.
    QCOMPARE(image.pixel(28, 28), 0xFFFF0000u);
    QCOMPARE(image.pixel(29, 29), 0xFF000000u);
}

QTEST_MAIN(TstPolygones)
#include "tst_polygones.moc"
