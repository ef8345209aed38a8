#pragma once

#include "core/courbe/repere_courbe.h"
#include "core/sismogrammes/pointes.h"

#include <vector>

class QPainter;

namespace sondavel {

// The arrivals the pupil picked on the seismograms, over the travel-time curve: a green cross at
// each one's distance and time, and, when there are some, a caption over the plot's right end
// (the plot `largeur` pixels wide). Nothing without picks.
void DessinerPointesCourbe(QPainter& p, const RepereCourbe& repere, const std::vector<Pointe>& pointes,
                           int largeur);

} // namespace sondavel
