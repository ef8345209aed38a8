#include "render/graphe.h"

#include "core/modele/arrondi.h"
#include "render/polygones.h"

#include <QFont>
#include <QPainter>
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

namespace {

// The graph's strokes on a picture, pixel by pixel (what the screen shows).
struct TraitsImage {
    QImage& image;
    void LigneAvecFin(int x1, int y1, int x2, int y2, Couleur c) { LineSAvecFin(image, x1, y1, x2, y2, c); }
    void Ligne(int x1, int y1, int x2, int y2, Couleur c) { LineS(image, x1, y1, x2, y2, c); }
    void Texte(int x, int y, const QString& t, const QFont& police, Couleur c) {
        TexteAA(image, x, y, t, police, c);
    }
    void Arc(int x, int y, int rayon, double debut, double fin, Couleur c) {
        PolyArc(image, x, y, rayon, debut, fin, c);
    }
};

// The same strokes as shapes through a painter (whole coordinates are pixel centres): with a scale
// transform, the graph drawn again at print resolution.
struct TraitsPeintre {
    QPainter& p;
    void Trait(double x1, double y1, double x2, double y2, Couleur c, Qt::PenCapStyle bout) {
        p.setPen(QPen(QColor::fromRgba(c), 1.0, Qt::SolidLine, bout, Qt::RoundJoin));
        p.drawLine(QLineF(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5));
    }
    void LigneAvecFin(int x1, int y1, int x2, int y2, Couleur c) { Trait(x1, y1, x2, y2, c, Qt::SquareCap); }
    void Ligne(int x1, int y1, int x2, int y2, Couleur c) { Trait(x1, y1, x2, y2, c, Qt::RoundCap); }
    void Texte(int x, int y, const QString& t, const QFont& police, Couleur c) {
        p.setPen(QColor::fromRgba(c));
        p.setFont(police);
        p.drawText(QPointF(x, y + AscentTexte(police)), t);
    }
    void Arc(int x, int y, int rayon, double debut, double fin, Couleur c) {
        p.setPen(QPen(QColor::fromRgba(c), 1.0, Qt::SolidLine, Qt::FlatCap));
        const QRectF cadre(x + 0.5 - rayon, y + 0.5 - rayon, 2.0 * rayon, 2.0 * rayon);
        const double degres = 180.0 / static_cast<double>(PiEtendu) * 16;
        p.drawArc(cadre, ArrondiPair(debut * degres), ArrondiPair((fin - debut) * degres));
    }
};

// The axes, ticks, labels and Earth arc, then the profile when there is one.
template <class Traits>
GeometrieGraphe Tracer(Traits& d, int W, int H, const ReglagesGraphe& r, const VelocityProfile* profil) {
    const QFont police = PoliceGraphe();
    const GeometrieGraphe g = GeometrieDuGraphe(W, H, r);

    // Velocity axis up to 5 pixels above the plot area; depth axis 5 pixels past it (clipped).
    d.LigneAvecFin(g.OrigineX, g.OrigineY, g.OrigineX, r.MargeHaut - 5, CouleurAxes);
    d.LigneAvecFin(g.OrigineX, g.OrigineY, W - r.MargeDroite + 5, g.OrigineY, CouleurAxes);

    d.Texte(1, 1, QString::fromUtf8("Célérité (km/s)"), police, CouleurAxes);

    // The Earth's outline: the quarter circle from the top of the right edge down to the origin.
    d.Arc(W, g.OrigineY, W - r.MargeDroite - r.Marge, static_cast<double>(PiEtendu / 2),
          static_cast<double>(PiEtendu), CouleurArcTerre);

    const double demiHauteurTexte = HauteurTexte(police, QStringLiteral("1")) / 2.0;
    for (int i = 0; i <= 7; ++i) {
        const double y = g.OrigineY - 2 * i * g.EchelleCelerite;
        const int yTrait = CoordonneeBornee(y);
        d.LigneAvecFin(g.OrigineX - 5, yTrait, g.OrigineX, yTrait, CouleurAxes);
        d.Texte(2, CoordonneeBornee(y - demiHauteurTexte), QString::number(2 * i), police, CouleurAxes);
    }

    for (int i = 0; i <= 6; ++i) {
        const int x = g.OrigineX + CoordonneeBornee(1000 * i * g.EchelleProfondeur);
        d.LigneAvecFin(x, g.OrigineY, x, g.OrigineY + 5, CouleurAxes);
        const QString etiquette = QString::number(1000 * i);
        d.Texte(x - LargeurTexte(police, etiquette) / 2, g.OrigineY + 6, etiquette, police, CouleurAxes);
    }

    const QString profondeur = QStringLiteral("Profondeur (km)");
    d.Texte(W - LargeurTexte(police, profondeur) - 3, g.OrigineY - 16, profondeur, police, CouleurAxes);
    if (!profil)
        return g;

    const double s = r.RayonTerre * g.EchelleProfondeur / 250.0;
    // One aliased segment per pair of samples, each end pixel left to the next segment. A sample
    // that is not a number has no place on the graph: the segments on either side of it are left out.
    const VelocityProfile& v = *profil;
    for (int i = 0; i < NbEchantillons - 1; ++i) {
        if (std::isnan(v[i]) || std::isnan(v[i + 1]))
            continue;
        d.Ligne(g.OrigineX + CoordonneeBornee(i * s), g.OrigineY - CoordonneeBornee(g.EchelleCelerite * v[i]),
                g.OrigineX + CoordonneeBornee((i + 1) * s),
                g.OrigineY - CoordonneeBornee(g.EchelleCelerite * v[i + 1]), CouleurCourbe);
    }
    return g;
}

} // namespace

GeometrieGraphe DessinerAxes(QImage& image, int largeur, int hauteur, const ReglagesGraphe& r) {
    PreparerImage(image, largeur, hauteur, CouleurFondGraphe);
    TraitsImage d{image};
    return Tracer(d, largeur, hauteur, r, nullptr);
}

GeometrieGraphe DessinerGraphe(QImage& image, int largeur, int hauteur, const ReglagesGraphe& reglages,
                               const VelocityProfile& profil) {
    PreparerImage(image, largeur, hauteur, CouleurFondGraphe);
    TraitsImage d{image};
    return Tracer(d, largeur, hauteur, reglages, &profil);
}

void DessinerGraphe(QPainter& peintre, int largeur, int hauteur, const ReglagesGraphe& reglages,
                    const VelocityProfile& profil) {
    peintre.save();
    peintre.setClipRect(QRectF(0, 0, largeur, hauteur));
    peintre.fillRect(QRectF(0, 0, largeur, hauteur), QColor::fromRgba(CouleurFondGraphe));
    peintre.setRenderHint(QPainter::Antialiasing, true);
    TraitsPeintre d{peintre};
    Tracer(d, largeur, hauteur, reglages, &profil);
    peintre.restore();
}

} // namespace sondavel
