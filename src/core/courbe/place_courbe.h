#pragma once

namespace sondavel {

// A rectangle of the screen, in pixels: left, top, width, height.
struct RectEcran {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
    int Droite() const { return x + largeur; } // first column after it
    int Bas() const { return y + hauteur; }    // first row after it
};

// Where the travel-time curve window opens (its frame's top-left corner), given the screen's
// available area, the main window's frame, the globe's place on the screen and the curve window's
// frame size:
// - beside the main window, on its right, when the screen has room there; else on its left;
// - else (a narrow screen, or the main window maximized) from the globe's right edge, over the
//   main window's right part, shifted left only as much as the screen's right edge requires, so
//   that it covers the least of the globe;
// and always inside the screen, its top level with the main window's when that fits.
struct PointEcran {
    int x = 0;
    int y = 0;
};
PointEcran PlaceFenetreCourbe(const RectEcran& ecran, const RectEcran& principale, const RectEcran& globe,
                              int largeur, int hauteur);

} // namespace sondavel
