#pragma once

#include <QIcon>
#include <QImage>
#include <QPoint>

#include <array>
#include <vector>

namespace sondavel {

// The program's picture on its drawing grid (GrilleIcone pixels square): the azure sky disc, the
// black Earth and a fan of rays bent through the usual model, as polylines. ImageIcone rasterises
// it; the scalable icon installed with the program is written from the same geometry.
inline constexpr int GrilleIcone = 512;
struct GeometrieIcone {
    int xCentre = 0; // centre of both discs, a pixel centre (as for PolyCircle)
    int yCentre = 0;
    int rayonCiel = 0; // pixels
    int rayonTerre = 0;
    double epaisseurRais = 2.5;            // pen width of the rays, round caps and joins
    std::vector<std::vector<QPoint>> rais; // painter coordinates (pixel corners)
};
GeometrieIcone CalculerGeometrieIcone();

// The sizes of the window icon and of the fixed-size icons installed in the desktop's theme.
inline constexpr std::array<int, 7> TaillesIcone = {16, 24, 32, 48, 64, 128, 256};

// The program's picture drawn at the given size: the geometry above, reduced smoothly; below 64
// pixels it keeps fewer, wider rays so that they still show.
QImage ImageIcone(int taille);

// The window icon, at the usual sizes.
QIcon IconeSondavel();

} // namespace sondavel
