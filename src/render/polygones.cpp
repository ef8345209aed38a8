#include "render/polygones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <algorithm>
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

QPointF EnPixels(const PointFixe& p) {
    return QPointF(p.x / 65536.0 + DemiPixel, p.y / 65536.0 + DemiPixel);
}

QColor VersQColor(Couleur couleur) {
    return QColor::fromRgba(couleur);
}

// Source-over of `couleur` at `couverture` (0..1) onto one pixel, in the picture's own format.
void Melanger(QImage& image, int x, int y, Couleur couleur, double couverture) {
    const double sa = qAlpha(couleur) / 255.0 * couverture;
    if (sa <= 0)
        return;
    const bool premultiplie = image.format() == QImage::Format_ARGB32_Premultiplied;
    QRgb d = image.pixel(x, y); // not premultiplied, whatever the format
    const double da = qAlpha(d) / 255.0;
    const double a = sa + da * (1 - sa);
    const auto canal = [&](int s, int dc) {
        return static_cast<int>(std::nearbyint((s * sa + dc * da * (1 - sa)) / a));
    };
    const QRgb r = qRgba(canal(qRed(couleur), qRed(d)), canal(qGreen(couleur), qGreen(d)),
                         canal(qBlue(couleur), qBlue(d)), static_cast<int>(std::nearbyint(a * 255)));
    image.setPixel(x, y, premultiplie ? qPremultiply(r) : r);
}

// The anti-aliased outline through the vertices, closed or open with flat ends. Every pixel whose
// centre lies within half a pixel of the outline takes the colour itself (so the curve has a
// solid core one pixel wide, whatever its slope), and the coverage fades to nothing at one pixel.
// Each pixel is blended once, with the largest coverage any segment gives it.
void Contour(QImage& image, const std::vector<PointFixe>& sommets, bool ferme, Couleur couleur) {
    const std::size_t n = sommets.size();
    std::vector<QPointF> p(n);
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    for (std::size_t i = 0; i < n; ++i) {
        p[i] = QPointF(sommets[i].x / 65536.0, sommets[i].y / 65536.0);
        xmin = std::min(xmin, p[i].x());
        xmax = std::max(xmax, p[i].x());
        ymin = std::min(ymin, p[i].y());
        ymax = std::max(ymax, p[i].y());
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(xmin - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(ymin - 1)));
    const int x1 = std::min(image.width() - 1, static_cast<int>(std::ceil(xmax + 1)));
    const int y1 = std::min(image.height() - 1, static_cast<int>(std::ceil(ymax + 1)));
    if (x0 > x1 || y0 > y1)
        return;
    const int largeur = x1 - x0 + 1;
    std::vector<float> couverture(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(y1 - y0 + 1),
                                  0.0f);

    // A closed outline repeats its first vertex last: both kinds have n - 1 segments.
    const std::size_t segments = n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const QPointF a = p[i];
        const QPointF b = p[i + 1];
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double l2 = dx * dx + dy * dy;
        const bool debutPlat = !ferme && i == 0;
        const bool finPlate = !ferme && i + 1 == segments;
        const int sx0 = std::max(x0, static_cast<int>(std::floor(std::min(a.x(), b.x()) - 1)));
        const int sx1 = std::min(x1, static_cast<int>(std::ceil(std::max(a.x(), b.x()) + 1)));
        const int sy0 = std::max(y0, static_cast<int>(std::floor(std::min(a.y(), b.y()) - 1)));
        const int sy1 = std::min(y1, static_cast<int>(std::ceil(std::max(a.y(), b.y()) + 1)));
        for (int y = sy0; y <= sy1; ++y)
            for (int x = sx0; x <= sx1; ++x) {
                double t = l2 > 0 ? ((x - a.x()) * dx + (y - a.y()) * dy) / l2 : 0;
                if ((debutPlat && t < 0) || (finPlate && t > 1))
                    continue;
                t = std::clamp(t, 0.0, 1.0);
                const double d = std::hypot(x - (a.x() + t * dx), y - (a.y() + t * dy));
                const double c = d <= 0.5 ? 1.0 : d < 1.0 ? 2 * (1.0 - d) : 0.0;
                float& actuelle = couverture[static_cast<std::size_t>(y - y0) * largeur + (x - x0)];
                actuelle = std::max(actuelle, static_cast<float>(c));
            }
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float c = couverture[static_cast<std::size_t>(y - y0) * largeur + (x - x0)];
            if (c > 0)
                Melanger(image, x, y, couleur, c);
        }
}

} // namespace

std::vector<PointFixe> SommetsCercle(int x, int y, int rayon) {
    if (rayon < 0 || !DansLaPlageFixe(x, rayon) || !DansLaPlageFixe(y, rayon))
        return {};
    const long long n = static_cast<long long>(std::nearbyint(2 * PiEtendu * rayon));
    if (n == 0)
        return {Sommet(x, y, 0, 0)};
    std::vector<PointFixe> sommets;
    sommets.reserve(static_cast<std::size_t>(n) + 1);
    for (long long i = 0; i <= n; ++i)
        sommets.push_back(Sommet(x, y, rayon, 2 * i * PiEtendu / n));
    return sommets;
}

std::vector<PointFixe> SommetsArc(int x, int y, int rayon, double angleDebut, double angleFin) {
    if (rayon < 0 || !std::isfinite(angleDebut) || !std::isfinite(angleFin))
        return {};
    if (!DansLaPlageFixe(x, rayon) || !DansLaPlageFixe(y, rayon))
        return {};
    const Reel debut = angleDebut;
    const Reel balayage = static_cast<Reel>(angleFin) - debut;
    const Reel longueur = std::nearbyint(std::fabs(balayage) * rayon);
    if (longueur > MaxSegments)
        return {};
    const long long n = static_cast<long long>(longueur);
    if (n == 0)
        return {Sommet(x, y, rayon, debut)};
    std::vector<PointFixe> sommets;
    sommets.reserve(static_cast<std::size_t>(n) + 1);
    for (long long i = 0; i <= n; ++i)
        sommets.push_back(Sommet(x, y, rayon, debut + i * balayage / n));
    return sommets;
}

void PolyCircle(QImage& image, int x, int y, int rayon, Couleur couleur, bool plein) {
    const std::vector<PointFixe> sommets = SommetsCercle(x, y, rayon);
    // Radius 0 gives a single vertex: no area to fill and no length to stroke, so nothing is
    // drawn (the circle layer asks for it when the pointer rests on the centre pixel).
    if (sommets.size() < 2 || image.isNull())
        return;

    if (!plein) {
        // The last vertex lies on the first: the outline closes through it.
        Contour(image, sommets, true, couleur);
        return;
    }
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing, true);
    {
        QPainterPath chemin;
        chemin.setFillRule(Qt::OddEvenFill);
        chemin.moveTo(EnPixels(sommets.front()));
        for (std::size_t i = 1; i < sommets.size(); ++i)
            chemin.lineTo(EnPixels(sommets[i]));
        chemin.closeSubpath();
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(VersQColor(couleur));
        peintre.drawPath(chemin);
    }
}

void PolyArc(QImage& image, int x, int y, int rayon, double angleDebut, double angleFin, Couleur couleur) {
    const std::vector<PointFixe> sommets = SommetsArc(x, y, rayon, angleDebut, angleFin);
    // Equal angles or radius 0: a single vertex, nothing to stroke.
    if (sommets.size() < 2 || image.isNull())
        return;

    Contour(image, sommets, false, couleur);
}

} // namespace sondavel
