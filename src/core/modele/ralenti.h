#pragma once

namespace sondavel {

// Slow motion of a trace, below speed 1: the rays move at this many seconds of travel for one
// second of the clock on the wall (the usual model then takes about half a minute).
inline constexpr double SecondesTrajetParSecondeRalenti = 40.0;

// Milliseconds of the wall clock between two repaints of a slow-motion trace of `nbTraces` rays
// advanced by steps of `pasTemps` seconds, when a repaint comes every `cadence` steps of a ray
// (one sweep moves every ray one step). 0 when the figures give no trace.
double DelaiRalentiMs(int cadence, int nbTraces, double pasTemps);

} // namespace sondavel
