#pragma once

#include "render/raster.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace sondavel {

// A vertex in 16.16 fixed point: 65536 is one pixel.
struct PointFixe {
    std::int32_t x;
    std::int32_t y;
};

// Vertices of a circle (N + 1 of them, the last on the first, N = Round(2 pi R)) and of an arc
// (N = Round(|end - start| * R)). Angles in radians counter-clockwise from the positive x axis,
// y downward on screen. N = 0 (radius 0, equal angles) gives the single centre or start point.
std::vector<PointFixe> SommetsCercle(int x, int y, int rayon);
std::vector<PointFixe> SommetsArc(int x, int y, int rayon, double angleDebut, double angleFin);

// A filled disc (even-odd, anti-aliased) or the closed anti-aliased outline of a circle.
void PolyCircle(QImage& image, int x, int y, int rayon, Couleur couleur, bool plein);

// The open anti-aliased outline of an arc swept from angleDebut towards angleFin.
void PolyArc(QImage& image, int x, int y, int rayon, double angleDebut, double angleFin, Couleur couleur);

} // namespace sondavel
