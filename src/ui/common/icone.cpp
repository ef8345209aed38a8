#include "ui/common/icone.h"

#include "model/ray_tracer.h"
#include "model/velocity_model.h"
#include "render/globe.h"
#include "render/polygones.h"
#include "render/raster.h"

#include <QPainter>

#include <algorithm>

namespace sondavel {

QImage ImageIcone(int taille) {
    // Drawn large, then reduced smoothly: the rays stay visible at small sizes.
    const int grand = 512;
    QImage image;
    const GeometrieGlobe g = DessinerGlobe(image, grand, grand, grand / 14, RayonTerreDefaut);
    image.fill(Qt::transparent);
    PolyCircle(image, g.XCentre, g.YCentre, grand / 2 - 2, CouleurCiel, true);
    PolyCircle(image, g.XCentre, g.YCentre, g.RayonPix, CouleurTerre, true);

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
    const double epaisseur = 2.5;
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor::fromRgba(CouleurRais), epaisseur, Qt::SolidLine, Qt::RoundCap));
    traceur.Balayer(cadence, [&](int x1, int y1, int x2, int y2) { peintre.drawLine(x1, y1, x2, y2); },
                    [] { return true; });
    peintre.end();
    return image.scaled(taille, taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon IconeSondavel() {
    QIcon icone;
    for (int taille : {16, 24, 32, 48, 64, 128, 256}) icone.addPixmap(QPixmap::fromImage(ImageIcone(taille)));
    return icone;
}

} // namespace sondavel
