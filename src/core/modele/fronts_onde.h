#pragma once

#include "core/modele/ray_tracer.h"

#include <vector>

namespace sondavel {

// Seconds of travel between two wavefronts.
inline constexpr double IntervalleFronts = 100.0;

// Two neighbouring rays belong to one piece of wavefront when they lie at most this many times
// the front's usual gap apart (the median gap between neighbours), and never less than
// EcartMinimalFrontPx pixels: a wider gap (across the shadow zone, between a ray that went into
// the core and one that went past it) breaks the line.
inline constexpr double FacteurEcartFront = 5.0;
inline constexpr double EcartMinimalFrontPx = 6.0;

// True when sweep number `balayage` (sweeps of pasTemps seconds, counted from 1) ends on a
// multiple of `intervalle` seconds of travel.
bool BalayageDeFront(int balayage, double pasTemps, double intervalle = IntervalleFronts);

// A point of a wavefront, in pixels of the globe picture (not rounded).
struct PointFront {
    double x = 0;
    double y = 0;
};

// The wavefront at the end of a sweep: the rays still under the surface, joined in fan order,
// cut into pieces where a ray has arrived or been given up, and where two neighbours lie too far
// apart. Each piece holds at least one point.
std::vector<std::vector<PointFront>> FrontOnde(const EtatRais& rais, const ParametresTrace& parametres);

} // namespace sondavel
