#pragma once

#include "core/enregistrements/enregistrement.h"

#include <string>

namespace sondavel {

// Where a station stands from an earthquake, as seismology measures it: on a sphere, after turning the
// geographic latitudes (the ellipsoid's, those of maps and files) into geocentric ones,
// tan ψ = (1 − f)² tan φ with WGS84's flattening f. Travel-time tables are given at that distance.
struct DistanceAzimut {
    double distanceDegres = 0; // epicentral distance, 0..180
    double azimutDegres = 0;   // from the event towards the station, clockwise from north, [0, 360)
};

// Latitudes in degrees (geographic, -90..90), longitudes in degrees east (any turn). From or towards a
// pole the azimuth is that of the meridian the formula meets there (0 towards the north pole,
// 180 towards the south pole); from a point to itself it is 0.
DistanceAzimut DistanceEpicentrale(double latitudeEvenement, double longitudeEvenement,
                                   double latitudeStation, double longitudeStation);
DistanceAzimut DistanceEpicentrale(const Evenement& evenement, const PositionStation& station);

// Geocentric latitude of a geographic latitude, degrees.
double LatitudeGeocentrique(double latitudeGeographique);

// Records line up on the origin of their event: they must be records of one event. Two descriptions
// of an earthquake are taken for one event when their origins are at most ToleranceOrigineS apart and
// their epicentres at most ToleranceEpicentreDegres apart (catalogues and agencies disagree by a second
// or two and a few tens of kilometres on one earthquake; two earthquakes so close in time and place
// would be one for a record section anyway). The depth is not compared: agencies disagree on it far
// more, and files write it in metres or kilometres.
inline constexpr double ToleranceOrigineS = 5.0;
inline constexpr double ToleranceEpicentreDegres = 0.5;

// Empty when a and b are one event; otherwise a French sentence saying how they differ.
std::string MemeEvenement(const Evenement& a, const Evenement& b);

// A length of time in French words, the larger units for the longer ones: « 5,5 s », « 12 min »,
// « 3,5 h », « 377 jours » (the sign dropped).
std::string TexteDuree(double secondes);

} // namespace sondavel
