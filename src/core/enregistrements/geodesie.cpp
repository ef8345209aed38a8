#include "core/enregistrements/geodesie.h"

#include "core/modele/format_nombre.h"

#include <cmath>
#include <numbers>

namespace sondavel {

namespace {

constexpr double AplatissementWgs84 = 1.0 / 298.257223563;
constexpr double Radian = std::numbers::pi / 180.0;

} // namespace

double LatitudeGeocentrique(double latitudeGeographique) {
    // atan2 rather than tan: exact at the poles.
    const double phi = latitudeGeographique * Radian;
    const double k = (1 - AplatissementWgs84) * (1 - AplatissementWgs84);
    return std::atan2(k * std::sin(phi), std::cos(phi)) / Radian;
}

DistanceAzimut DistanceEpicentrale(double latitudeEvenement, double longitudeEvenement,
                                   double latitudeStation, double longitudeStation) {
    const double psi1 = LatitudeGeocentrique(latitudeEvenement) * Radian;
    const double psi2 = LatitudeGeocentrique(latitudeStation) * Radian;
    const double dl = std::remainder(longitudeStation - longitudeEvenement, 360.0) * Radian;
    const double s1 = std::sin(psi1), c1 = std::cos(psi1);
    const double s2 = std::sin(psi2), c2 = std::cos(psi2);
    const double sdl = std::sin(dl), cdl = std::cos(dl);
    // The angle from its sine and cosine (atan2): as exact for neighbours and antipodes as anywhere,
    // where acos of the cosine loses half the digits near 0 and 180 degrees.
    const double est = c2 * sdl;                 // the station's direction, east component
    const double nord = c1 * s2 - s1 * c2 * cdl; // north component, at the event
    const double cosinus = s1 * s2 + c1 * c2 * cdl;
    DistanceAzimut d;
    d.distanceDegres = std::atan2(std::hypot(est, nord), cosinus) / Radian;
    double az = std::atan2(est, nord) / Radian;
    if (az < 0)
        az += 360.0;
    d.azimutDegres = az >= 360.0 ? 0.0 : az;
    return d;
}

DistanceAzimut DistanceEpicentrale(const Evenement& evenement, const PositionStation& station) {
    return DistanceEpicentrale(evenement.latitude, evenement.longitude, station.latitude, station.longitude);
}

std::string TexteDuree(double secondes) {
    secondes = std::fabs(secondes);
    if (secondes < 120)
        return FormaterNombre(secondes, 1, ",") + " s";
    if (secondes < 2 * 3600)
        return FormaterNombre(secondes / 60, 0, ",") + " min";
    if (secondes < 2 * 86400)
        return FormaterNombre(secondes / 3600, 1, ",") + " h";
    return FormaterNombre(secondes / 86400, 0, ",") + " jours";
}

std::string MemeEvenement(const Evenement& a, const Evenement& b) {
    // In double: the difference of two instants far apart would overflow InstantNs.
    const double ecartS = std::fabs(static_cast<double>(a.origine) - static_cast<double>(b.origine)) * 1e-9;
    if (!(ecartS <= ToleranceOrigineS))
        return "ces enregistrements ne sont pas ceux d'un même séisme : leurs heures d'origine diffèrent "
               "de " +
               TexteDuree(ecartS);
    const double ecartDegres =
        DistanceEpicentrale(a.latitude, a.longitude, b.latitude, b.longitude).distanceDegres;
    if (!(ecartDegres <= ToleranceEpicentreDegres))
        return "ces enregistrements ne sont pas ceux d'un même séisme : leurs épicentres sont à " +
               FormaterNombre(ecartDegres, 1, ",") + "° l'un de l'autre";
    return {};
}

} // namespace sondavel
