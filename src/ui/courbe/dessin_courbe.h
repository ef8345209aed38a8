#pragma once

#include "render/raster.h"
#include "ui/courbe/repere_courbe.h"

#include <QImage>

#include <vector>

namespace sondavel {

// The plot picture and the frame of its axes inside it.
inline constexpr int LargeurCourbe = 600;
inline constexpr int HauteurCourbe = 440;

inline constexpr Couleur CouleurModele = 0xFFE00000;     // red, as the rays on the globe
inline constexpr Couleur CouleurReelle = 0xFF0050C8;     // blue
inline constexpr Couleur CouleurBandeOmbre = 0xFFFAD7FA; // pale pink behind the curves
inline constexpr Couleur CouleurTexteOmbre = 0xFFC000C0; // magenta, as the globe's marks

// The frame for a table of model times (the time axis covers the model's and the real Earth's
// latest arrivals).
RepereCourbe CadreCourbe(const std::vector<int>& tempsModele, bool disponibles);

// Draws the plot into the picture (made LargeurCourbe x HauteurCourbe): the observed shadow zone
// shaded and labelled, the graduated axes and their titles, the real Earth's first-arrival curve,
// the model's arrivals as dots, and the legend.
void DessinerCourbe(QImage& image, const RepereCourbe& repere, const std::vector<int>& tempsModele,
                    bool disponibles);

} // namespace sondavel
