#include "render/polygones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>

#include <cmath>

namespace sondavel {

namespace {

using Reel = long double;

constexpr Reel UnPixel = 65536.0L;
constexpr long long LimiteFixe = 32767; // largest whole pixel a 16.16 coordinate holds

bool DansLaPlageFixe(long long centre, long long rayon) {
    return centre - rayon >= -LimiteFixe - 1 && centre + rayon <= LimiteFixe;
}

// Each coordinate is rounded once, after scaling, halves to even.
PointFixe Sommet(int x, int y, int rayon, Reel a) {
    const Reel px = (rayon * std::cos(a) + x) * UnPixel;
    const Reel py = (y - rayon * std::sin(a)) * UnPixel;
    return {static_cast<std::int32_t>(std::nearbyint(px)), static_cast<std::int32_t>(std::nearbyint(py))};
}

// Whole coordinates are pixel centres, as for the aliased lines: (250, 250) is the middle of
// pixel (250, 250), so a disc and the rays drawn from its centre pixel share one centre, and an
// arc of whole radius covers whole pixels where it runs along a row or a column. Qt puts pixel
// centres at half coordinates, hence the half-pixel shift.
constexpr double DemiPixel = 0.5;

QPointF EnPixels(const PointFixe& p) { return QPointF(p.x / 65536.0 + DemiPixel, p.y / 65536.0 + DemiPixel); }

QColor VersQColor(Couleur couleur) { return QColor::fromRgba(couleur); }

QPen PlumeUnPixel(Couleur couleur) {
    return QPen(VersQColor(couleur), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
}

} // namespace

std::vector<PointFixe> SommetsCercle(int x, int y, int rayon) {
    if (rayon < 0 || !DansLaPlageFixe(x, rayon) || !DansLaPlageFixe(y, rayon)) return {};
    const long long n = static_cast<long long>(std::nearbyint(2 * PiEtendu * rayon));
    if (n == 0) return {Sommet(x, y, 0, 0)};
    std::vector<PointFixe> sommets;
    sommets.reserve(static_cast<std::size_t>(n) + 1);
    for (long long i = 0; i <= n; ++i) sommets.push_back(Sommet(x, y, rayon, 2 * i * PiEtendu / n));
    return sommets;
}

std::vector<PointFixe> SommetsArc(int x, int y, int rayon, double angleDebut, double angleFin) {
    if (rayon < 0 || !std::isfinite(angleDebut) || !std::isfinite(angleFin)) return {};
    if (!DansLaPlageFixe(x, rayon) || !DansLaPlageFixe(y, rayon)) return {};
    const Reel debut = angleDebut;
    const Reel balayage = static_cast<Reel>(angleFin) - debut;
    const Reel longueur = std::nearbyint(std::fabs(balayage) * rayon);
    if (longueur > MaxSegments) return {};
    const long long n = static_cast<long long>(longueur);
    if (n == 0) return {Sommet(x, y, rayon, debut)};
    std::vector<PointFixe> sommets;
    sommets.reserve(static_cast<std::size_t>(n) + 1);
    for (long long i = 0; i <= n; ++i) sommets.push_back(Sommet(x, y, rayon, debut + i * balayage / n));
    return sommets;
}

void PolyCircle(QImage& image, int x, int y, int rayon, Couleur couleur, bool plein) {
    const std::vector<PointFixe> sommets = SommetsCercle(x, y, rayon);
    // Radius 0 gives a single vertex: no area to fill and no length to stroke, so nothing is
    // drawn (the circle layer asks for it when the pointer rests on the centre pixel).
    if (sommets.size() < 2 || image.isNull()) return;

    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing, true);
    if (plein) {
        QPainterPath chemin;
        chemin.setFillRule(Qt::OddEvenFill);
        chemin.moveTo(EnPixels(sommets.front()));
        for (std::size_t i = 1; i < sommets.size(); ++i) chemin.lineTo(EnPixels(sommets[i]));
        chemin.closeSubpath();
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(VersQColor(couleur));
        peintre.drawPath(chemin);
    } else {
        // The last vertex lies on the first: the polygon closes through it.
        QPolygonF contour;
        contour.reserve(static_cast<qsizetype>(sommets.size()) - 1);
        for (std::size_t i = 0; i + 1 < sommets.size(); ++i) contour.append(EnPixels(sommets[i]));
        peintre.setPen(PlumeUnPixel(couleur));
        peintre.setBrush(Qt::NoBrush);
        peintre.drawPolygon(contour, Qt::OddEvenFill);
    }
}

void PolyArc(QImage& image, int x, int y, int rayon, double angleDebut, double angleFin, Couleur couleur) {
    const std::vector<PointFixe> sommets = SommetsArc(x, y, rayon, angleDebut, angleFin);
    // Equal angles or radius 0: a single vertex, nothing to stroke.
    if (sommets.size() < 2 || image.isNull()) return;

    QPolygonF ligne;
    ligne.reserve(static_cast<qsizetype>(sommets.size()));
    for (const PointFixe& p : sommets) ligne.append(EnPixels(p));
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing, true);
    peintre.setPen(PlumeUnPixel(couleur));
    peintre.drawPolyline(ligne);
}

} // namespace sondavel
