/*
 * Fits window frames into the screen's available area by integer arithmetic on rectangles whose
 * right and bottom edges are exclusive, so that the room left between two edges is their plain
 * difference.
 */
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

RectEcran PlacerACoteDuGlobe(const RectEcran& ecran, const RectEcran& principale, const RectEcran& globe,
                             int largeur, int largeurMin, int hauteur) {
    RectEcran r{0, ecran.y, 0, std::min(hauteur, ecran.hauteur)};
    for (const int gauche : {principale.Droite(), globe.Droite()}) {
        // With an area of 1280 columns from x = 0 and a main window ending at 1000, 280 remain:
        // enough for a largeurMin of 250, while 300 sends the loop on to the globe's edge.
        const int place = ecran.Droite() - std::max(gauche, ecran.x);
        if (place >= largeurMin) {
            r.x = std::max(gauche, ecran.x);
            r.largeur = std::min(largeur, place);
            return r;
        }
    }
    r.largeur = std::min(largeur, ecran.largeur);
    r.x = ecran.x + (ecran.largeur - r.largeur) / 2;
    return r;
}

} // namespace sondavel
