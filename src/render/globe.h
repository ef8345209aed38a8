#pragma once

#include "core/modele/velocity_model.h"
#include "render/raster.h"

#include <QImage>

namespace sondavel {

inline constexpr Couleur CouleurFondGlobe = 0xFF0000FF; // blue, outside the sky disc
inline constexpr Couleur CouleurCiel = 0xFF00AAFF;      // azure ring
inline constexpr Couleur CouleurTerre = 0xFF000000;     // black Earth
inline constexpr Couleur CouleurZoneOmbre = 0xFFFF00FF; // magenta marks and labels
inline constexpr Couleur CouleurRais = 0xFFFF0000;      // red rays
inline constexpr Couleur CouleurRaisS = 0xFFFFC800;     // amber S-wave rays
// White wavefronts: told apart from the red rays, the amber S rays and the magenta marks also by
// pupils who confuse red and green.
inline constexpr Couleur CouleurFrontsOnde = 0xFFFFFFFF;
inline constexpr Couleur CouleurCerclesProfondeur = 0xFFFFFF00; // yellow depth circles

// Geometry of the cross-section picture, computed by DessinerGlobe.
struct GeometrieGlobe {
    int XCentre = 0;
    int YCentre = 0;
    int RayonPix = 0;   // Earth radius in pixels
    double Echelle = 0; // pixels per km
};

// Resizes the picture to largeur x hauteur and draws the blue background, the azure sky disc and
// the black Earth, leaving `marge` pixels of sky around the Earth.
GeometrieGlobe DessinerGlobe(QImage& image, int largeur, int hauteur, int marge, int rayonTerre);

// The font of the labels "Zone d'ombre" and "épicentre": the pictures' usual sans-serif face
// ("Arial", Liberation Sans where Arial is not installed), 12 points, bold.
QFont PoliceGlobe();

// Draws the real Earth's shadow zone marks (two magenta arcs outside the Earth, seen 103 to 142
// degrees from the focus) and the labels "Zone d'ombre" and "épicentre". `k`: the picture is drawn
// k times larger than on screen (for print): the marks' distances, thickness and font are k times
// larger too (k = 1: the screen's picture).
// For S waves the arc runs on from 103 degrees to the antipode, where no direct S wave is observed,
// and the label says so.
void MarquerZoneOmbre(QImage& image, const GeometrieGlobe& geometrie, int k = 1, TypeOnde onde = TypeOnde::P);

// The globe without rays, k times larger than the screen's picture of largeur x hauteur: its
// background drawn by DessinerGlobe with the geometry k times larger, then the shadow zone's marks.
// `econome`: to save ink, a white picture where the Earth and the sky disc are dark outlines.
struct GlobeImpression {
    QImage image;
    GeometrieGlobe geometrie;
};
GlobeImpression DessinerGlobeImpression(int largeur, int hauteur, int marge, int rayonTerre, int k,
                                        bool econome, TypeOnde onde = TypeOnde::P);

// The globe as it is before any ray (DessinerGlobe, then MarquerZoneOmbre) with its geometry,
// and what it was drawn for: drawn once, then copied at the start of every trace.
struct FondGlobe {
    QImage image;
    GeometrieGlobe geometrie;
    int largeur = 0;
    int hauteur = 0;
    int marge = 0;
    int rayonTerre = 0;
    TypeOnde onde = TypeOnde::P;

    bool DessinePour(int l, int h, int m, int r, TypeOnde o = TypeOnde::P) const {
        return !image.isNull() && largeur == l && hauteur == h && marge == m && rayonTerre == r && onde == o;
    }
};
FondGlobe DessinerFondGlobe(int largeur, int hauteur, int marge, int rayonTerre, TypeOnde onde = TypeOnde::P);

} // namespace sondavel
