#pragma once

#include "core/modele/velocity_model.h"

namespace sondavel {

// One click of the model entry at sample k with velocity v, written into the profile being entered.
// k <= 0 resets every sample to celeriteDefaut and the entry starts again from the surface;
// otherwise samples k..250 take v and the samples between the last point and k lie on the straight
// line from it (none when working from right to left). A velocity of 0 or less becomes 0.01.
void SaisirPoint(VelocityProfile& profil, int& dernierIndice, int k, double v, double celeriteDefaut);

// For an S model the pupil draws a liquid layer (a velocity of 0) by pointing below this velocity,
// on the depth axis or under it.
inline constexpr double SeuilLiquideS = 0.25; // km/s

// The same for an S model: below SeuilLiquideS the point is liquid (0).
void SaisirPointS(VelocityProfile& profil, int& dernierIndice, int k, double v, double celeriteDefaut);

} // namespace sondavel
