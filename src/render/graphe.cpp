#include "render/graphe.h"

#include "core/modele/arrondi.h"
#include "render/polygones.h"

#include <QFont>
#include <QString>

#include <cmath>

namespace sondavel {

namespace {

// Pixel coordinates further out than this are pulled back to it: the picture is a few hundred
// pixels, so a segment towards such a far point shows the same pixels, and the rounding to an
// int stays defined for any velocity a model file may hold (a velocity of 1e300 draws the same
// vertical line as one of 1e6).
constexpr double LimiteCoordonnee = 1 << 20;

int CoordonneeBornee(double v) {
    if (std::isnan(v))
        return static_cast<int>(LimiteCoordonnee); // off the picture
    if (v > LimiteCoordonnee)
        return static_cast<int>(LimiteCoordonnee);
    if (v < -LimiteCoordonnee)
        return -static_cast<int>(LimiteCoordonnee);
    return ArrondiPair(v);
}

} // namespace

QFont PoliceGraphe() {
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(8);
    police.setWeight(QFont::Normal);
    police.setItalic(false);
    police.setUnderline(false);
    return police;
}

GeometrieGraphe GeometrieDuGraphe(int largeur, int hauteur, const ReglagesGraphe& r) {
    GeometrieGraphe g;
    g.OrigineX = r.Marge;
    g.OrigineY = hauteur - r.MargeBas;
    g.EchelleCelerite = (hauteur - r.MargeHaut - r.MargeBas) / r.CeleriteMax;
    g.EchelleProfondeur = static_cast<double>(largeur - r.MargeDroite - r.Marge) / r.RayonTerre;
    return g;
}

GeometrieGraphe DessinerAxes(QImage& image, int largeur, int hauteur, const ReglagesGraphe& r) {
    const QFont police = PoliceGraphe();
    const int W = largeur;
    const int H = hauteur;
    PreparerImage(image, W, H, CouleurFondGraphe);
    const GeometrieGraphe g = GeometrieDuGraphe(W, H, r);

    // Velocity axis up to 5 pixels above the plot area; depth axis 5 pixels past it (clipped).
    LineSAvecFin(image, g.OrigineX, g.OrigineY, g.OrigineX, r.MargeHaut - 5, CouleurAxes);
    LineSAvecFin(image, g.OrigineX, g.OrigineY, W - r.MargeDroite + 5, g.OrigineY, CouleurAxes);

    TexteAA(image, 1, 1, QString::fromUtf8("Célérité (km/s)"), police, CouleurAxes);

    // The Earth's outline: the quarter circle from the top of the right edge down to the origin.
    PolyArc(image, W, g.OrigineY, W - r.MargeDroite - r.Marge, static_cast<double>(PiEtendu / 2),
            static_cast<double>(PiEtendu), CouleurArcTerre);

    const double demiHauteurTexte = HauteurTexte(police, QStringLiteral("1")) / 2.0;
    for (int i = 0; i <= 7; ++i) {
        const double y = g.OrigineY - 2 * i * g.EchelleCelerite;
        const int yTrait = CoordonneeBornee(y);
        LineSAvecFin(image, g.OrigineX - 5, yTrait, g.OrigineX, yTrait, CouleurAxes);
        TexteAA(image, 2, CoordonneeBornee(y - demiHauteurTexte), QString::number(2 * i), police,
                CouleurAxes);
    }

    for (int i = 0; i <= 6; ++i) {
        const int x = g.OrigineX + CoordonneeBornee(1000 * i * g.EchelleProfondeur);
        LineSAvecFin(image, x, g.OrigineY, x, g.OrigineY + 5, CouleurAxes);
        const QString etiquette = QString::number(1000 * i);
        TexteAA(image, x - LargeurTexte(police, etiquette) / 2, g.OrigineY + 6, etiquette, police,
                CouleurAxes);
    }

    const QString profondeur = QStringLiteral("Profondeur (km)");
    TexteAA(image, W - LargeurTexte(police, profondeur) - 3, g.OrigineY - 16, profondeur, police,
            CouleurAxes);
    return g;
}

GeometrieGraphe DessinerGraphe(QImage& image, int largeur, int hauteur, const ReglagesGraphe& reglages,
                               const VelocityProfile& profil) {
    const GeometrieGraphe g = DessinerAxes(image, largeur, hauteur, reglages);
    const double s = reglages.RayonTerre * g.EchelleProfondeur / 250.0;

    // One aliased segment per pair of samples, each end pixel left to the next segment. A sample
    // that is not a number has no place on the graph: the segments on either side of it are left out.
    for (int i = 0; i < NbEchantillons - 1; ++i) {
        if (std::isnan(profil[i]) || std::isnan(profil[i + 1]))
            continue;
        LineS(image, g.OrigineX + CoordonneeBornee(i * s),
              g.OrigineY - CoordonneeBornee(g.EchelleCelerite * profil[i]),
              g.OrigineX + CoordonneeBornee((i + 1) * s),
              g.OrigineY - CoordonneeBornee(g.EchelleCelerite * profil[i + 1]), CouleurCourbe);
    }
    return g;
}

} // namespace sondavel
