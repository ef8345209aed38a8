#include "core/bureau/ecran.h"

#include <algorithm>

namespace sondavel {

RectEcran PlacerDansEcran(const RectEcran& cadre, const RectEcran& ecran) {
    RectEcran r = cadre;
    r.largeur = std::min(cadre.largeur, ecran.largeur);
    r.hauteur = std::min(cadre.hauteur, ecran.hauteur);
    // Its right (bottom) edge back to the area's, then its left (top) edge no further than the area's.
    r.x = std::max(std::min(r.x, ecran.Droite() - r.largeur), ecran.x);
    r.y = std::max(std::min(r.y, ecran.Bas() - r.hauteur), ecran.y);
    return r;
}

} // namespace sondavel
