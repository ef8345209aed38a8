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
    bool operator==(const RectEcran&) const = default;
};

// A point of the screen, in pixels.
struct PointEcran {
    int x = 0;
    int y = 0;
};

// Where a window's frame goes for the window to show whole inside the screen's available area
// `ecran` (the screen without its task bar or panels), `cadre` being where and how large it would
// open: no larger than the area (cut to its width and height), then moved by the least distance
// that brings it inside. A window already inside stays as it is.
RectEcran PlacerDansEcran(const RectEcran& cadre, const RectEcran& ecran);

// Where a window shown beside the globe opens (the record section, whose stations the globe marks):
// its frame, `largeur` wide at most and `largeurMin` at least, `hauteur` tall at most, its top level
// with the screen area's. Beside the main window on its right when the screen has room there; else
// from the globe's right edge, over the main window's panels, the globe left uncovered; else
// centred across the screen.
RectEcran PlacerACoteDuGlobe(const RectEcran& ecran, const RectEcran& principale, const RectEcran& globe,
                             int largeur, int largeurMin, int hauteur);

} // namespace sondavel
