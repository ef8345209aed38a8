#pragma once

#include "core/bureau/ecran.h"

namespace sondavel {

// Where the travel-time curve window opens (its frame's top-left corner), given the screen's
// available area, the main window's frame, the globe's place on the screen and the curve window's
// frame size:
// - beside the main window, on its right, when the screen has room there; else on its left;
// - else (a narrow screen, or the main window maximized) from the globe's right edge, over the
//   main window's right part, shifted left only as much as the screen's right edge requires, so
//   that it covers the least of the globe;
// and always inside the screen, its top level with the main window's when that fits.
PointEcran PlaceFenetreCourbe(const RectEcran& ecran, const RectEcran& principale, const RectEcran& globe,
                              int largeur, int hauteur);

// How the curve window opens on a given screen. It has two layouts: wide (the verdict beside the
// plot) and narrow (the verdict under the plot, scrolled when the screen is not tall enough).
struct DispositionCourbe {
    bool etroite = false; // the narrow layout
    PointEcran fenetre;   // its frame's top-left corner
    int hauteur = 0;      // its frame's height: the narrow one no taller than the screen
    bool deplacerPrincipale = false;
    PointEcran principale; // where the main window goes when it moves
};
// The first that leaves the globe uncovered among: the wide layout where PlaceFenetreCourbe puts
// it, the narrow one likewise, then both again with the main window moved to the screen's left
// edge (a projector screen of 1280 x 800 only has room for the globe and the narrow window side
// by side that way). When none does, the narrow layout where PlaceFenetreCourbe puts it, which
// covers the least of the globe, and the main window stays.
DispositionCourbe DisposerFenetreCourbe(const RectEcran& ecran, const RectEcran& principale,
                                        const RectEcran& globe, int largeurLarge, int hauteurLarge,
                                        int largeurEtroite, int hauteurEtroite);

} // namespace sondavel
