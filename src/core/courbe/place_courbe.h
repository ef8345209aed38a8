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

// The curve window's layouts: wide (the verdict beside the plot), narrow (the verdict under the
// plot, scrolled when the screen is not tall enough) and compact (narrow, with a smaller plot whose
// legend is under it: what fits beside the globe and its panels on a projector's 1280 x 800 screen).
enum class FormeCourbe { Large, Etroite, Compacte };

// The curve window's frame in each layout. The narrow and compact ones are no taller than the
// screen.
struct TaillesFenetreCourbe {
    int largeurLarge = 0;
    int hauteurLarge = 0;
    int largeurEtroite = 0;
    int hauteurEtroite = 0;
    int largeurCompacte = 0;
    int hauteurCompacte = 0;
};

// How the curve window opens on a given screen.
struct DispositionCourbe {
    FormeCourbe forme = FormeCourbe::Large;
    PointEcran fenetre; // its frame's top-left corner
    int hauteur = 0;    // its frame's height: the narrow and compact ones no taller than the screen
    bool deplacerPrincipale = false;
    PointEcran principale; // where the main window goes when it moves
};
// `panneaux`: the main window's controls right of the globe (the model's frame, the entry panel,
// the speed box), which the pupil works with while the curve is shown.
// The first of the wide, narrow and compact layouts that leaves the globe and the panels uncovered
// where PlaceFenetreCourbe puts it (from the panels' right edge when beside the main window is
// too narrow), then the same with the main window moved to the screen's left edge; failing
// those, the first of the wide and narrow layouts that leaves the globe uncovered, the main window
// staying and then moved; when none does (a small screen, or windows shown larger than their size),
// the compact layout where PlaceFenetreCourbe puts it, which covers the least of the globe, and the
// main window stays.
DispositionCourbe DisposerFenetreCourbe(const RectEcran& ecran, const RectEcran& principale,
                                        const RectEcran& globe, const RectEcran& panneaux,
                                        const TaillesFenetreCourbe& tailles);

} // namespace sondavel
