#pragma once

#include "core/modele/velocity_model.h"
#include "render/raster.h"

#include <QImage>

class QPainter;

namespace sondavel {

inline constexpr Couleur CouleurFondGraphe = 0xFFFFFFCC; // pale yellow
inline constexpr Couleur CouleurAxes = 0xFF000000;
inline constexpr Couleur CouleurArcTerre = 0xFFBFBFBF;
inline constexpr Couleur CouleurCourbe = 0xFF0000FF;

// Margins and scale of the velocity-depth graph.
struct ReglagesGraphe {
    int Marge = 20; // left margin (also the globe's sky margin)
    int MargeHaut = 20;
    int MargeBas = 20;
    int MargeDroite = 0;
    double CeleriteMax = 14.0; // km/s at the top of the plot area
    int RayonTerre = RayonTerreDefaut;
};

// Geometry computed by DessinerAxes.
struct GeometrieGraphe {
    int OrigineX = 0;
    int OrigineY = 0;
    double EchelleCelerite = 0;   // pixels per km/s
    double EchelleProfondeur = 0; // pixels per km of depth
};

// Where the axes go in a picture of that size: what DessinerAxes computes, without drawing.
GeometrieGraphe GeometrieDuGraphe(int largeur, int hauteur, const ReglagesGraphe& reglages);

// The font of all the graph's text: "Arial", 8 points, regular.
QFont PoliceGraphe();

// Resizes the picture to largeur x hauteur and draws the background, axes, ticks, labels and the
// grey Earth arc.
GeometrieGraphe DessinerAxes(QImage& image, int largeur, int hauteur, const ReglagesGraphe& reglages);

// DessinerAxes, then the profile as a blue polyline through its 251 samples.
GeometrieGraphe DessinerGraphe(QImage& image, int largeur, int hauteur, const ReglagesGraphe& reglages,
                               const VelocityProfile& profil);
// The same graph drawn as shapes and text through a painter, over a largeur x hauteur area at its
// origin: with a scale transform, the graph drawn again at print resolution.
void DessinerGraphe(QPainter& peintre, int largeur, int hauteur, const ReglagesGraphe& reglages,
                    const VelocityProfile& profil);

} // namespace sondavel
