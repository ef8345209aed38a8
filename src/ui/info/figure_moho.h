#pragma once

#include <QImage>
#include <QPointF>

namespace sondavel {

// The figure of the page "Recherche du Moho": a section of the crust with the direct and the
// reflected path from a focus to a seismograph, the construction with the focus mirrored in the
// Moho, the formula of the Moho depth and its legend. Drawn on white, anti-aliased.
inline constexpr int LargeurFigureMoho = 499;
inline constexpr int HauteurFigureMoho = 210;

// Where the drawing puts things, in picture pixels (real coordinates count pixel edges).
struct GeometrieFigureMoho {
    double ySurface;     // the ground surface
    double yMoho;        // the Moho line
    double xMohoFin;     // the Moho line runs from the left edge to here
    QPointF foyer;       // focus F, at depth h below the surface
    QPointF sismographe; // where the rays reach the seismograph, on the surface
    QPointF reflexion;   // where the reflected path meets the Moho
    QPointF symetrique;  // F', the focus mirrored in the Moho
    double xFormule;     // left edge of the formula and the legend
};

GeometrieFigureMoho GeometrieFigure();
QImage DessinerFigureMoho();

} // namespace sondavel
