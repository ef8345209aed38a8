#include "ui/common/icone.h"

#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"
#include "render/globe.h"
#include "render/polygones.h"
#include "render/raster.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace sondavel {

namespace {

// Distance from p to the segment ab.
double DistanceSegment(QPoint p, QPoint a, QPoint b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double px = p.x() - a.x(), py = p.y() - a.y();
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? (px * dx + py * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - t * dx, py - t * dy);
}

// Drops the points of a polyline that lie within `tolerance` pixels of the line through their
// neighbours kept (Douglas-Peucker): the rays bend gently, a few dozen points carry each.
void Simplifier(const std::vector<QPoint>& l, std::size_t i, std::size_t j, double tolerance,
                std::vector<QPoint>& sortie) {
    double pire = -1;
    std::size_t k = i;
    for (std::size_t m = i + 1; m < j; ++m) {
        const double d = DistanceSegment(l[m], l[i], l[j]);
        if (d > pire)
            pire = d, k = m;
    }
    if (pire > tolerance) {
        Simplifier(l, i, k, tolerance, sortie);
        Simplifier(l, k, j, tolerance, sortie);
    } else {
        sortie.push_back(l[j]);
    }
}

} // namespace

GeometrieIcone CalculerGeometrieIcone() {
    QImage image;
    const GeometrieGlobe g =
        DessinerGlobe(image, GrilleIcone, GrilleIcone, GrilleIcone / 14, RayonTerreDefaut);
    GeometrieIcone icone;
    icone.xCentre = g.XCentre;
    icone.yCentre = g.YCentre;
    icone.rayonCiel = GrilleIcone / 2 - 2;
    icone.rayonTerre = g.RayonPix;

    Profils profils{};
    InitModeleUsuel(profils);
    const int actif = 0;
    ParametresTrace p;
    p.nbTraces = 41;
    p.echelle = g.Echelle;
    p.xCentre = g.XCentre;
    p.yCentre = g.YCentre;
    TraceurRais traceur(profils, actif, p);
    traceur.Demarrer();
    const int cadence = 1 << 30;

    // Each ray's segments follow one another: a segment continues the polyline that ends where it
    // starts. Rays that meet at a pixel may swap tails there; the drawn union is the same.
    std::vector<std::vector<QPoint>> lignes;
    std::multimap<std::pair<int, int>, std::size_t> fins;
    traceur.Balayer(
        cadence,
        [&](int x1, int y1, int x2, int y2) {
            std::size_t n;
            auto it = fins.find({x1, y1});
            if (it != fins.end()) {
                n = it->second;
                fins.erase(it);
            } else {
                n = lignes.size();
                lignes.push_back({QPoint(x1, y1)});
            }
            lignes[n].push_back(QPoint(x2, y2));
            fins.insert({{x2, y2}, n});
        },
        [] { return true; });

    for (const auto& l : lignes) {
        std::vector<QPoint> simple{l.front()};
        if (l.size() > 1)
            Simplifier(l, 0, l.size() - 1, 0.25, simple);
        icone.rais.push_back(std::move(simple));
    }
    return icone;
}

QImage ImageIcone(int taille) {
    // Drawn on the large grid, then reduced smoothly: the rays stay visible at small sizes.
    static const GeometrieIcone g = CalculerGeometrieIcone();
    QImage image(GrilleIcone, GrilleIcone, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    PolyCircle(image, g.xCentre, g.yCentre, g.rayonCiel, CouleurCiel, true);
    PolyCircle(image, g.xCentre, g.yCentre, g.rayonTerre, CouleurTerre, true);

    // Rays at least about one icon pixel wide, and below 64 pixels fewer of them, so that small
    // icons still show rays and not a dark smear; from 256 pixels up the picture is exactly the
    // scalable icon's.
    const double reduction = static_cast<double>(GrilleIcone) / std::max(taille, 1);
    const double epaisseur = std::max(g.epaisseurRais, 0.9 * reduction);
    const std::size_t pas = taille >= 64 ? 1 : taille >= 32 ? 2 : 4;
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(
        QPen(QColor::fromRgba(CouleurRais), epaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (std::size_t i = 0; i < g.rais.size(); i += pas) {
        const auto& l = g.rais[i];
        if (l.size() == 1)
            peintre.drawPoint(l.front());
        else
            peintre.drawPolyline(l.data(), static_cast<int>(l.size()));
    }
    peintre.end();
    return image.scaled(taille, taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

// Draws each size the first time something shows it (drawing all of them for every window took
// most of the program's start-up), then keeps it for every window.
class MoteurIcone : public QIconEngine {
public:
    QIconEngine* clone() const override { return new MoteurIcone(*this); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> tailles;
        for (int t : TaillesIcone)
            tailles << QSize(t, t);
        return tailles;
    }
    QPixmap pixmap(const QSize& demande, QIcon::Mode mode, QIcon::State etat) override {
        const int cote = std::min(demande.width(), demande.height());
        std::size_t k = 0;
        while (k + 1 < TaillesIcone.size() && TaillesIcone[k] < cote)
            ++k;
        static std::array<QPixmap, TaillesIcone.size()> images;
        if (images[k].isNull())
            images[k] = QPixmap::fromImage(ImageIcone(TaillesIcone[k]));
        QPixmap p = images[k];
        if (TaillesIcone[k] != cote && cote > 0)
            p = p.scaled(cote, cote, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        (void)mode;
        (void)etat;
        return p;
    }
    void paint(QPainter* peintre, const QRect& rect, QIcon::Mode mode, QIcon::State etat) override {
        peintre->drawPixmap(rect, pixmap(rect.size(), mode, etat));
    }
};

} // namespace

QIcon IconeSondavel() {
    return QIcon(new MoteurIcone);
}

} // namespace sondavel
