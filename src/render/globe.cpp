#include "render/globe.h"

#include "core/modele/arrondi.h"
#include "render/polygones.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

// An angle given in degrees, kept as its fraction of pi (148/180 of pi, ...).
double DegresEnRadians(int degres) {
    return static_cast<double>(degres / 180.0L * PiEtendu);
}

} // namespace

QFont PoliceGlobe() {
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(12);
    police.setWeight(QFont::Bold);
    return police;
}

GeometrieGlobe DessinerGlobe(QImage& image, int largeur, int hauteur, int marge, int rayonTerre) {
    PreparerImage(image, largeur, hauteur, CouleurFondGlobe);

    GeometrieGlobe geometrie;
    geometrie.RayonPix = largeur / 2 - marge;
    geometrie.XCentre = image.width() / 2;
    geometrie.YCentre = image.height() / 2;

    // The sky disc touches the edges of the square; the Earth leaves a ring of `marge` pixels.
    // Every pixel stays opaque, so the picture holds the same bytes read as premultiplied, and Qt
    // fills premultiplied pictures by its quicker paths (same pixels, about a third less time).
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    PolyCircle(image, geometrie.XCentre, geometrie.YCentre, image.width() / 2, CouleurCiel, true);
    PolyCircle(image, geometrie.XCentre, geometrie.YCentre, geometrie.RayonPix, CouleurTerre, true);
    image.reinterpretAsFormat(QImage::Format_ARGB32);

    geometrie.Echelle = static_cast<double>(geometrie.RayonPix) / rayonTerre;
    return geometrie;
}

void MarquerZoneOmbre(QImage& image, const GeometrieGlobe& g, int k, TypeOnde onde) {
    QFont police = PoliceGlobe();
    police.setPointSize(police.pointSize() * k);

    // Seen from the focus at 45 degrees, both arcs cover the epicentral distances from 103 to
    // 142 degrees, one on each side. Two radii one pixel apart make each arc two pixels thick
    // (2 k radii k times larger).
    const double gaucheDebut = DegresEnRadians(148);
    const double gaucheFin = DegresEnRadians(187);
    const double basDebut = DegresEnRadians(263);
    const double basFin = DegresEnRadians(302);
    for (int i = 0; i < 2 * k; ++i) {
        if (onde == TypeOnde::S) {
            // S waves: from 103 degrees on one side round the antipode to 103 degrees on the other.
            PolyArc(image, g.XCentre, g.YCentre, g.RayonPix + 9 * k + i, gaucheDebut, basFin,
                    CouleurZoneOmbre);
            continue;
        }
        PolyArc(image, g.XCentre, g.YCentre, g.RayonPix + 9 * k + i, gaucheDebut, gaucheFin,
                CouleurZoneOmbre);
        PolyArc(image, g.XCentre, g.YCentre, g.RayonPix + 9 * k + i, basDebut, basFin, CouleurZoneOmbre);
    }

    // "Zone d'ombre" below the lower arc, at 65 degrees below the horizontal (moved left as much as
    // the longer label of S waves needs to stay in the picture).
    const QString zone =
        onde == TypeOnde::S ? QStringLiteral("Zone d'ombre des ondes S") : QStringLiteral("Zone d'ombre");
    const double a65 = DegresEnRadians(65);
    const int xZone = std::min(g.XCentre + ArrondiPair(std::cos(a65) * (g.RayonPix + 13 * k)),
                               image.width() - LargeurTexte(police, zone) - 4 * k);
    const int yZone = g.YCentre + ArrondiPair(std::sin(a65) * (g.RayonPix + 13 * k));
    TexteAA(image, xZone, yZone, zone, police, CouleurZoneOmbre);

    // "épicentre" just outside the surface, right of the focus (20 pixels out across, 13 up).
    const double a45 = DegresEnRadians(45);
    const int xEpicentre = g.XCentre + ArrondiPair(std::cos(a45) * (g.RayonPix + 20 * k));
    const int yEpicentre = g.YCentre - ArrondiPair(std::sin(a45) * (g.RayonPix + 13 * k));
    TexteAA(image, xEpicentre, yEpicentre, QString::fromUtf8("épicentre"), police, CouleurZoneOmbre);
}

GlobeImpression DessinerGlobeImpression(int largeur, int hauteur, int marge, int rayonTerre, int k,
                                        bool econome, TypeOnde onde) {
    GlobeImpression globe;
    globe.geometrie = DessinerGlobe(globe.image, largeur * k, hauteur * k, marge * k, rayonTerre);
    if (econome) {
        const GeometrieGlobe& g = globe.geometrie;
        globe.image.fill(0xFFFFFFFF);
        QPainter p(&globe.image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        // The sky disc's edge thin and grey, the Earth's surface dark.
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5 * k));
        const double ciel = globe.image.width() / 2.0 - 0.5 * k;
        p.drawEllipse(QPointF(g.XCentre, g.YCentre), ciel, ciel);
        p.setPen(QPen(Qt::black, 1.5 * k));
        p.drawEllipse(QPointF(g.XCentre, g.YCentre), g.RayonPix, g.RayonPix);
    }
    MarquerZoneOmbre(globe.image, globe.geometrie, k, onde);
    return globe;
}

FondGlobe DessinerFondGlobe(int largeur, int hauteur, int marge, int rayonTerre, TypeOnde onde) {
    FondGlobe fond;
    fond.geometrie = DessinerGlobe(fond.image, largeur, hauteur, marge, rayonTerre);
    MarquerZoneOmbre(fond.image, fond.geometrie, 1, onde);
    fond.onde = onde;
    fond.largeur = largeur;
    fond.hauteur = hauteur;
    fond.marge = marge;
    fond.rayonTerre = rayonTerre;
    return fond;
}

} // namespace sondavel
