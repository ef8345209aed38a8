#pragma once

#include "render/raster.h"

namespace sondavel {

// The colours the windows give the waves and the shadow zones, the same in every picture.
inline constexpr Couleur CouleurDirecte = 0xFFE00000;        // red, as the rays on the globe
inline constexpr Couleur CouleurTraversante = 0xFF0072B2;    // blue: told from red by every eye
inline constexpr Couleur CouleurReelle = 0xFF000000;         // black, dashed: the reference model
inline constexpr Couleur CouleurBandeOmbre = 0xFFFAD7FA;     // pale pink: the observed shadow zone
inline constexpr Couleur CouleurTexteOmbre = 0xFFC000C0;     // magenta, as the globe's marks
inline constexpr Couleur CouleurZoneModele = 0xFF8C8C8C;     // hatching of the model's shadow zone
inline constexpr Couleur CouleurPointe = 0xFF008A00;         // green: the arrivals the pupil picked
inline constexpr Couleur CouleurEnregistrement = 0xFF202020; // near black: a real record

} // namespace sondavel
