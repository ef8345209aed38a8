/*
 * Converts between pixels of the globe picture and radii, angles and kilometres, from the centre,
 * radius and scale given at construction. Pixel rows grow downward, so the angle conversions flip
 * y. PointDuContour undoes the direction reading of DistanceEpicentrale, and the circle methods
 * take a radius such as RayonSous gives.
 */
#include "core/saisie/cadre_globe.h"

#include "core/modele/arrondi.h"
#include "core/modele/constantes.h"

#include <cmath>
#include <cstdlib>

namespace sondavel {

CadreGlobe::CadreGlobe(int xCentre, int yCentre, int rayonPix, double echelle)
    : xCentre_(xCentre), yCentre_(yCentre), rayonPix_(rayonPix), echelle_(echelle) {}

int CadreGlobe::RayonSous(int x, int y) const {
    const long long dx = x - xCentre_;
    const long long dy = y - yCentre_;
    return ArrondiPair(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

int CadreGlobe::DistanceEpicentrale(int x, int y, double angleFoyer) const {
    const double a = std::atan2(static_cast<double>(yCentre_ - y), static_cast<double>(x - xCentre_));
    // The angle from atan2 runs anticlockwise from the right; taking 90 off makes it anticlockwise
    // from up, so adding the clockwise focus angle gives the gap. Focus at the top, pointer to the
    // right: -90, then 270, then |270 - 360| = 90.
    int theta = ArrondiPair(a / Pi * 180) - 90;
    if (theta < 0)
        theta += 360;
    int delta = ArrondiPair(std::fabs(180 * angleFoyer / Pi + theta));
    if (delta > 180)
        delta = std::abs(delta - 360);
    return delta;
}

PointGlobe CadreGlobe::PointDuContour(double degre, double angleFoyer, double ecart) const {
    // Angles clockwise from up, as the focus's.
    const double a = angleFoyer + degre * Pi / 180;
    const double r = rayonPix_ + ecart;
    return {xCentre_ + r * std::sin(a), yCentre_ - r * std::cos(a)};
}

int CadreGlobe::RayonCercleKm(int rayonPixels) const {
    return 25 * ArrondiPair(rayonPixels / echelle_ / 25.0);
}

bool CadreGlobe::SurLeContour(int rayonPixels) const {
    return rayonPix_ - 2 < rayonPixels && rayonPixels < rayonPix_ + 20;
}

double CadreGlobe::EchelleTrace(int rayonTerre) const {
    return static_cast<double>(rayonPix_) / rayonTerre;
}

} // namespace sondavel
