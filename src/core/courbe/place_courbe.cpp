/*
 * Chooses where the curve window opens and in which layout, so that it covers as little as
 * possible of the globe and the panels. DisposerFenetreCourbe tries layouts in order of
 * preference, has PlaceFenetreCourbe place each one, and keeps the first that stays within the
 * screen's width and clear of the rectangle to protect. Everything is computed from the arguments;
 * no window is moved here.
 */
#include "core/courbe/place_courbe.h"

#include <algorithm>
#include <initializer_list>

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

namespace {

// Strict comparisons: rectangles that merely share an edge do not overlap. The search relies on
// it, since a window is often placed exactly at the protected rectangle's right edge.
bool SeCoupent(const RectEcran& a, const RectEcran& b) {
    return a.x < b.Droite() && b.x < a.Droite() && a.y < b.Bas() && b.y < a.Bas();
}

} // namespace

namespace {

// The smallest rectangle around both, any gap between them included, so that gap is protected too.
RectEcran Reunion(const RectEcran& a, const RectEcran& b) {
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return RectEcran{x, y, std::max(a.Droite(), b.Droite()) - x, std::max(a.Bas(), b.Bas()) - y};
}

RectEcran Decale(RectEcran r, int dx) {
    r.x += dx;
    return r;
}

} // namespace

DispositionCourbe DisposerFenetreCourbe(const RectEcran& ecran, const RectEcran& principale,
                                        const RectEcran& globe, const RectEcran& panneaux,
                                        const TaillesFenetreCourbe& tailles) {
    const int decalage = ecran.x - principale.x; // moving the main window to the screen's left edge
    // The PointEcran returned holds a size, not a place: width in x, height in y.
    const auto taille = [&](FormeCourbe forme) {
        switch (forme) {
        case FormeCourbe::Large:
            return PointEcran{tailles.largeurLarge, tailles.hauteurLarge};
        case FormeCourbe::Etroite:
            return PointEcran{tailles.largeurEtroite, std::min(tailles.hauteurEtroite, ecran.hauteur)};
        case FormeCourbe::Compacte:
            break;
        }
        return PointEcran{tailles.largeurCompacte, std::min(tailles.hauteurCompacte, ecran.hauteur)};
    };
    // The layouts tried, in order, keeping `garde` uncovered (the globe, with or without the panels).
    const auto essayer = [&](bool avecPanneaux, std::initializer_list<FormeCourbe> formes,
                             DispositionCourbe& trouvee) {
        for (const bool deplacer : {false, true}) {
            // Only a move to the left is tried; at or beyond the left edge already, moving would
            // free no room on the right.
            if (deplacer && decalage >= 0)
                break;
            const int dx = deplacer ? decalage : 0;
            const RectEcran p = Decale(principale, dx);
            const RectEcran g = Decale(globe, dx);
            const RectEcran garde = avecPanneaux ? Reunion(g, Decale(panneaux, dx)) : g;
            for (const FormeCourbe forme : formes) {
                const PointEcran t = taille(forme);
                // With a 1280-wide screen from x = 0, a main window from 200 to 1100 and panels
                // ending at 1090, a 350-wide curve window fits on neither side; it is pushed back
                // to 930 and overlaps. Moved by -200, the main window ends at 900, leaving 380
                // columns, and the curve window opens at 900.
                const PointEcran f = PlaceFenetreCourbe(ecran, p, garde, t.x, t.y);
                const RectEcran occupe{f.x, f.y, t.x, t.y};
                // Needed because a window wider than the screen is placed at its left edge and
                // runs past the right one, and a main window partly off the screen can give a
                // place outside it.
                const bool dansEcran = f.x >= ecran.x && occupe.Droite() <= ecran.Droite();
                if (dansEcran && !SeCoupent(occupe, garde)) {
                    trouvee = DispositionCourbe{forme, f, t.y, deplacer, PointEcran{p.x, p.y}};
                    return true;
                }
            }
        }
        return false;
    };
    DispositionCourbe d;
    // The order of the calls sets the priority: moving the main window is preferred to covering
    // the panels. A failed search leaves d untouched.
    if (essayer(true, {FormeCourbe::Large, FormeCourbe::Etroite, FormeCourbe::Compacte}, d) ||
        essayer(false, {FormeCourbe::Large, FormeCourbe::Etroite}, d))
        return d;
    d.forme = FormeCourbe::Compacte;
    d.hauteur = taille(FormeCourbe::Compacte).y;
    d.fenetre = PlaceFenetreCourbe(ecran, principale, globe, tailles.largeurCompacte, d.hauteur);
    d.principale = PointEcran{principale.x, principale.y};
    d.deplacerPrincipale = false;
    return d;
}

} // namespace sondavel
