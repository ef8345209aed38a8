#pragma once

#include "core/courbe/repere_courbe.h"
#include "core/enregistrements/releves.h"
#include "core/sismogrammes/pointes.h"

#include <vector>

class QPainter;

namespace sondavel {

// The arrivals the pupil picked on the seismograms, over the travel-time curve: a green cross at
// each one's distance and time, and, when there are some, a caption over the plot's right end
// (the plot `largeur` pixels wide). Nothing without picks.
void DessinerPointesCourbe(QPainter& p, const RepereCourbe& repere, const std::vector<Pointe>& pointes,
                           int largeur);

// The arrivals the pupils read on real records: a dark diamond at each one's distance and time, the
// station's code beside it, and a caption under the picks' one (`ligne` 1) or in its place (0).
void DessinerPointesReellesCourbe(QPainter& p, const RepereCourbe& repere,
                                  const std::vector<PointeReelle>& pointes, int largeur, int ligne);

} // namespace sondavel
