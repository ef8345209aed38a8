/*
 * Converts pointer positions on the globe into a radius in pixels, a distance in degrees from the
 * focus and a circle radius in kilometres, and works out a trace cadence, all without shared
 * state.
 */
#include "ui/main/lecture_globe.h"

#include "model/arrondi.h"
#include "model/constantes.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace sondavel {

int RayonPointeur(int x, int y, int xCentre, int yCentre) {
    const long long dx = x - xCentre;
    const long long dy = y - yCentre;
    return ArrondiPair(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

int DistanceEpicentrale(int x, int y, int xCentre, int yCentre, double angleFoyer) {
    const double a = std::atan2(static_cast<double>(yCentre - y), static_cast<double>(x - xCentre));
    // Zero is at the top, counted counterclockwise. With angleFoyer 0, a pointer due right gives
    // -90, then 270, folded below to 90.
    int theta = ArrondiPair(a / Pi * 180) - 90;
    if (theta < 0) theta += 360;
    int delta = ArrondiPair(std::fabs(180 * angleFoyer / Pi + theta));
    if (delta > 180) delta = std::abs(delta - 360);
    return delta;
}

int RayonCercleKm(int rayonPixels, double echelle) {
    // Rounded to steps of 25 km: 1010 becomes 1000.
    return 25 * ArrondiPair(rayonPixels / echelle / 25.0);
}

int CalculerCadence(long long vitTrace, int nbTraces) {
    const long long cadence = vitTrace * ArrondiPair(nbTraces / 10.0);
    if (cadence <= 0 || cadence > INT_MAX) return 10;
    return static_cast<int>(cadence);
}

} // namespace sondavel
