#include "core/courbe/place_courbe.h"

#include <algorithm>

namespace sondavel {

namespace {

// v within [bas, haut], bas winning when the range is empty (a window larger than the screen
// keeps its top-left corner on it).
int Borner(int v, int bas, int haut) {
    return std::max(bas, std::min(v, haut));
}

} // namespace

PointEcran PlaceFenetreCourbe(const RectEcran& ecran, const RectEcran& principale, const RectEcran& globe,
                              int largeur, int hauteur) {
    PointEcran p;
    p.y = Borner(principale.y, ecran.y, ecran.Bas() - hauteur);
    if (ecran.Droite() - principale.Droite() >= largeur)
        p.x = principale.Droite();
    else if (principale.x - ecran.x >= largeur)
        p.x = principale.x - largeur;
    else
        p.x = Borner(globe.Droite(), ecran.x, ecran.Droite() - largeur);
    return p;
}

} // namespace sondavel
