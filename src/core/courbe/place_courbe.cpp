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

namespace {

bool SeCoupent(const RectEcran& a, const RectEcran& b) {
    return a.x < b.Droite() && b.x < a.Droite() && a.y < b.Bas() && b.y < a.Bas();
}

} // namespace

DispositionCourbe DisposerFenetreCourbe(const RectEcran& ecran, const RectEcran& principale,
                                        const RectEcran& globe, int largeurLarge, int hauteurLarge,
                                        int largeurEtroite, int hauteurEtroite) {
    const int hauteurBornee = std::min(hauteurEtroite, ecran.hauteur);
    const int decalage = ecran.x - principale.x; // moving the main window to the screen's left edge
    for (const bool deplacer : {false, true}) {
        if (deplacer && decalage >= 0)
            break;
        RectEcran p = principale;
        RectEcran g = globe;
        if (deplacer) {
            p.x += decalage;
            g.x += decalage;
        }
        for (const bool etroite : {false, true}) {
            const int largeur = etroite ? largeurEtroite : largeurLarge;
            const int hauteur = etroite ? hauteurBornee : hauteurLarge;
            const PointEcran f = PlaceFenetreCourbe(ecran, p, g, largeur, hauteur);
            const RectEcran occupe{f.x, f.y, largeur, hauteur};
            const bool dansEcran = f.x >= ecran.x && occupe.Droite() <= ecran.Droite();
            if (dansEcran && !SeCoupent(occupe, g))
                return DispositionCourbe{etroite, f, hauteur, deplacer, PointEcran{p.x, p.y}};
        }
    }
    DispositionCourbe d;
    d.etroite = true;
    d.hauteur = hauteurBornee;
    d.fenetre = PlaceFenetreCourbe(ecran, principale, globe, largeurEtroite, hauteurBornee);
    d.principale = PointEcran{principale.x, principale.y};
    return d;
}

} // namespace sondavel
