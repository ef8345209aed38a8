#pragma once

#include "model/ray_tracer.h"

#include <array>

namespace sondavel {

// First-arrival time of P waves in the real Earth (iasp91, source at the surface) at every whole
// degree of epicentral distance, 0 to 180, in seconds; -1 where no direct or core ray arrives.
extern const std::array<double, NbDegres> TempsIasp91;

// Where seismographs see the real Earth's shadow zone, as the globe's magenta marks show it.
inline constexpr int OmbreObserveeDebut = 103;
inline constexpr int OmbreObserveeFin = 142;

} // namespace sondavel
