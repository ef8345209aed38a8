#pragma once

#include <cmath>

namespace sondavel {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4),
// as the floating-point unit does in its default mode. Every rounding of the program
// goes through here: std::round and friends round halves away from zero.
inline double ArrondiPairReel(double x) {
    return std::nearbyint(x);
}

// The same, as an integer. The caller guarantees that x is finite and fits.
inline int ArrondiPair(double x) {
    return static_cast<int>(std::nearbyint(x));
}

inline long long ArrondiPair64(double x) {
    return static_cast<long long>(std::nearbyint(x));
}

} // namespace sondavel
