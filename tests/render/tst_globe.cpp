// The cross-section picture: geometry, the discs, the shadow-zone arcs and labels.
// With SONDAVEL_SORTIE_TESTS set to a folder, also writes globe.png and graphe_usuel.png there.

#include "commun/images_sortie.h"
#include "commun/pixels.h"
#include "commun/plateforme.h"
#include "core/modele/velocity_model.h"
#include "render/globe.h"
#include "render/graphe.h"

#include <QtTest>

#include <cmath>

using namespace sondavel;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Magenta is the only colour of the picture with red in it, until rays are drawn.
bool AvecDuRouge(QRgb p) {
    return qRed(p) > 0;
}
bool PresqueMagenta(QRgb p) {
    return outils::Ecart(p, CouleurZoneOmbre) <= 0x20;
}
// Two anti-aliased strokes one pixel apart cover at least three quarters of some pixel between them.
bool FortementMagenta(QRgb p) {
    return qRed(p) >= 0xA0;
}

struct Globe {
    QImage image;
    GeometrieGlobe geometrie;
};

Globe GlobeMarque() {
    Globe g;
    g.geometrie = DessinerGlobe(g.image, 500, 500, 20, RayonTerreDefaut);
    MarquerZoneOmbre(g.image, g.geometrie);
    return g;
}

} // namespace

class TstGlobe : public QObject {
    Q_OBJECT

private slots:
    void geometrie_data();
    void geometrie();
    void couleurs_data();
    void couleurs();
    void cielJusquAuxBords();
    void arcsZoneOmbre_data();
    void arcsZoneOmbre();
    void arcsALaCouleur();
    void etiquettes();
    void redessinerEfface();
    void ecrireImages();
};

void TstGlobe::geometrie_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("xCentre");
    QTest::addColumn<int>("yCentre");
    QTest::addColumn<int>("rayonPix");
    QTest::addColumn<double>("echelle");
    QTest::newRow("globe de la fenêtre, 500 x 500") << 500 << 500 << 250 << 250 << 230 << 0.0361067504;
    QTest::newRow("dimensions impaires") << 501 << 499 << 250 << 249 << 230 << 0.0361067504;
    QTest::newRow("rayon pris sur la largeur") << 400 << 300 << 200 << 150 << 180 << 180.0 / 6370;
}

void TstGlobe::geometrie() {
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(int, xCentre);
    QFETCH(int, yCentre);
    QFETCH(int, rayonPix);
    QFETCH(double, echelle);
    QImage image = NouvelleImage(3, 7, 0xFF123456);
    const GeometrieGlobe g = DessinerGlobe(image, largeur, hauteur, 20, RayonTerreDefaut);
    QCOMPARE(image.size(), QSize(largeur, hauteur));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(g.XCentre, xCentre);
    QCOMPARE(g.YCentre, yCentre);
    QCOMPARE(g.RayonPix, rayonPix);
    QVERIFY2(std::fabs(g.Echelle - echelle) < 1e-10, qPrintable(QString::number(g.Echelle, 'g', 12)));
}

void TstGlobe::couleurs_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<uint>("couleur");
    const uint bleu = CouleurFondGlobe;
    const uint azur = CouleurCiel;
    const uint noir = CouleurTerre;
    QTest::newRow("coin haut gauche") << QPoint(0, 0) << bleu;
    QTest::newRow("coin haut droit") << QPoint(499, 0) << bleu;
    QTest::newRow("coin bas gauche") << QPoint(0, 499) << bleu;
    QTest::newRow("coin bas droit") << QPoint(499, 499) << bleu;
    QTest::newRow("hors du ciel, en diagonale (rayon 254)") << QPoint(70, 70) << bleu;
    QTest::newRow("anneau, en haut (rayon 240)") << QPoint(250, 10) << azur;
    QTest::newRow("anneau, à gauche (rayon 245)") << QPoint(5, 250) << azur;
    QTest::newRow("anneau, en diagonale (rayon 236)") << QPoint(83, 417) << azur;
    QTest::newRow("anneau, à droite contre la Terre (rayon 231.5)") << QPoint(481, 250) << azur;
    QTest::newRow("centre") << QPoint(250, 250) << noir;
    QTest::newRow("Terre, près de la surface (rayon 228.5)") << QPoint(250, 21) << noir;
    QTest::newRow("Terre, en diagonale (rayon 212)") << QPoint(100, 400) << noir;
}

// The plain globe: blue square, azure ring between radius 230 and 250, black Earth.
void TstGlobe::couleurs() {
    QFETCH(QPoint, pixel);
    QFETCH(uint, couleur);
    QImage image;
    DessinerGlobe(image, 500, 500, 20, RayonTerreDefaut);
    QCOMPARE(image.pixel(pixel), static_cast<QRgb>(couleur));
}

// The sky disc of radius 250 around pixel (250, 250) touches the four edges of the square at
// their middles: it covers half of pixels 0 and fully pixels 499 (the centre is the pixel right
// and below the middle of the 500 x 500 square).
void TstGlobe::cielJusquAuxBords() {
    QImage image;
    DessinerGlobe(image, 500, 500, 20, RayonTerreDefaut);
    const auto ou = [](QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()).toUtf8(); };
    for (const QPoint p : {QPoint(0, 250), QPoint(250, 0)})
        QVERIFY2(qGreen(image.pixel(p)) > 0x40 && qGreen(image.pixel(p)) < 0x80, ou(p).constData());
    for (const QPoint p : {QPoint(499, 250), QPoint(250, 499)})
        QVERIFY2(image.pixel(p) == CouleurCiel, ou(p).constData());
    // A little off the middle, the edge pixels are blue.
    for (const QPoint p : {QPoint(0, 230), QPoint(499, 280), QPoint(230, 0), QPoint(280, 499)})
        QVERIFY2(image.pixel(p) == CouleurFondGlobe, ou(p).constData());
}

void TstGlobe::arcsZoneOmbre_data() {
    QTest::addColumn<double>("degres");
    QTest::addColumn<bool>("marque");
    for (double a : {149.0, 160.0, 175.0, 186.0, 264.0, 280.0, 290.0, 301.0})
        QTest::newRow(qPrintable(QStringLiteral("%1 degrés: marqué").arg(a))) << a << true;
    for (double a : {20.0, 100.0, 144.0, 191.0, 200.0, 230.0, 259.0, 306.0, 330.0})
        QTest::newRow(qPrintable(QStringLiteral("%1 degrés: libre").arg(a))) << a << false;
}

// The arcs lie at radius 239 and 240 (2 pixels thick), from 148 to 187 degrees and from 263 to
// 302 degrees, counter-clockwise from the right with y downward.
void TstGlobe::arcsZoneOmbre() {
    QFETCH(double, degres);
    QFETCH(bool, marque);
    const Globe g = GlobeMarque();
    const double a = degres / 180 * Pi;
    const auto point = [&](double r) {
        return outils::PixelDe(g.geometrie.XCentre + r * std::cos(a), g.geometrie.YCentre - r * std::sin(a));
    };
    const QPoint milieu = point(239.5);
    const QRect autour(milieu - QPoint(1, 1), QSize(3, 3));
    if (marque) {
        QVERIFY(outils::Compter(g.image, autour, FortementMagenta) > 0);
        // Outside the Earth, and no wider than the two strokes.
        QCOMPARE(g.image.pixel(point(230.0 - 2)), CouleurTerre);
        QCOMPARE(g.image.pixel(point(236.0)), CouleurCiel);
        QCOMPARE(g.image.pixel(point(243.0)), CouleurCiel);
    } else {
        QCOMPARE(outils::Compter(g.image, autour, AvecDuRouge), 0);
    }
}

// The two marks, each two strokes of 39 degrees at radii 239 and 240, are magenta itself along
// their length (about 163 pixels a stroke), not a paler blend.
void TstGlobe::arcsALaCouleur() {
    const Globe g = GlobeMarque();
    int magenta = 0;
    for (int y = 0; y < g.image.height(); ++y)
        for (int x = 0; x < g.image.width(); ++x) {
            const double r = std::hypot(x - g.geometrie.XCentre, y - g.geometrie.YCentre);
            if (r > 237 && r < 242 && g.image.pixel(x, y) == CouleurZoneOmbre)
                ++magenta;
        }
    QVERIFY2(magenta > 0.9 * 4 * 163, qPrintable(QString::number(magenta)));
}

// Both labels lie in their line boxes from (353, 470) and (427, 78), anti-aliased and blended;
// apart from them and the arcs, nothing in the picture is magenta.
void TstGlobe::etiquettes() {
    METRIQUES_LINUX_REQUISES();
    const Globe g = GlobeMarque();
    const QFont police = PoliceGlobe();
    const QString zone = QStringLiteral("Zone d'ombre");
    const QString epicentre = QString::fromUtf8("épicentre");
    const QRect boiteZone(353, 470, LargeurTexte(police, zone), HauteurTexte(police, zone));
    const QRect boiteEpicentre(427, 78, LargeurTexte(police, epicentre), HauteurTexte(police, epicentre));
    QVERIFY2(QRect(0, 0, 500, 500).contains(boiteZone), "Zone d'ombre dépasse de l'image");
    QVERIFY2(QRect(0, 0, 500, 500).contains(boiteEpicentre), "épicentre dépasse de l'image");

    // The ink of the two labels, away from the arcs.
    const auto surUnArc = [&](int x, int y) {
        const double dx = x - g.geometrie.XCentre;
        const double dy = g.geometrie.YCentre - y;
        const double r = std::hypot(dx, dy);
        double a = std::atan2(dy, dx) / Pi * 180;
        if (a < 0)
            a += 360;
        const bool angle = (a > 147 && a < 188) || (a > 262 && a < 303);
        return angle && r > 237.5 && r < 241.5;
    };
    int encreZone = 0;
    int encreEpicentre = 0;
    int lisse = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            const QRgb p = g.image.pixel(x, y);
            if (!AvecDuRouge(p) || surUnArc(x, y))
                continue;
            const bool dansZone = boiteZone.adjusted(-1, 0, 1, 0).contains(x, y);
            const bool dansEpicentre = boiteEpicentre.adjusted(-1, 0, 1, 0).contains(x, y);
            QVERIFY2(dansZone || dansEpicentre,
                     qPrintable(QStringLiteral("magenta égaré en (%1, %2)").arg(x).arg(y)));
            if (PresqueMagenta(p))
                ++(dansZone ? encreZone : encreEpicentre);
            else if (qRed(p) > 0x40 && qRed(p) < 0xC0)
                ++lisse;
        }
    }
    QVERIFY2(encreZone > 60, qPrintable(QString::number(encreZone)));
    QVERIFY2(encreEpicentre > 50, qPrintable(QString::number(encreEpicentre)));
    QVERIFY2(lisse > 40, "labels drawn without anti-aliasing");
}

// Drawing the globe again over a used picture gives the plain globe back.
void TstGlobe::redessinerEfface() {
    QImage vierge;
    DessinerGlobe(vierge, 500, 500, 20, RayonTerreDefaut);
    Globe g = GlobeMarque();
    LineS(g.image, 0, 0, 499, 499, CouleurRais);
    DessinerGlobe(g.image, 500, 500, 20, RayonTerreDefaut);
    QCOMPARE(g.image, vierge);
}

void TstGlobe::ecrireImages() {
    if (outils::DossierSortie().isEmpty())
        QSKIP("SONDAVEL_SORTIE_TESTS is not set");

    const Globe g = GlobeMarque();
    QVERIFY(outils::EcrireImage(g.image, QStringLiteral("globe.png")));

    Profils profils{};
    InitModeleUsuel(profils);
    QImage graphe;
    DessinerGraphe(graphe, 250, 270, ReglagesGraphe{}, profils[0]);
    QVERIFY(outils::EcrireImage(graphe, QStringLiteral("graphe_usuel.png")));
}

QTEST_MAIN(TstGlobe)
#include "tst_globe.moc"
