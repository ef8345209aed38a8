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

// pi in extended precision: the vertices are computed in long double.
inline constexpr long double PiEtendu = 3.141592653589793238462643383279502884L;

// Vertices of a circle (N + 1 of them, the last on the first, N = Round(2 pi R)) and of an arc
// (N = Round(|end - start| * R)). Angles in radians counter-clockwise from the positive x axis,
// y downward on screen. N = 0 (radius 0, equal angles) gives the single centre or start point.
// A negative radius, a non-finite angle, or a curve that does not fit the 16.16 range (centre and
// radius within +-32767 pixels, at most MaxSegments segments) gives no vertex at all.
inline constexpr long long MaxSegments = 1 << 21;
std::vector<PointFixe> SommetsCercle(int x, int y, int rayon);
std::vector<PointFixe> SommetsArc(int x, int y, int rayon, double angleDebut, double angleFin);

// A filled disc (even-odd, anti-aliased) or the closed anti-aliased outline of a circle: the pixels
// within half a pixel of the outline take the colour itself, those up to one pixel away a blend. Whole
// coordinates are pixel centres, as for LineS: the disc of radius R around pixel (X, Y) covers pixels X - R +
// 1 to X + R - 1 fully and pixels X - R and X + R by half along its horizontal diameter. Fewer than two
// vertices (radius 0, or a circle the 16.16 range cannot hold) leave the picture as it was.
void PolyCircle(QImage& image, int x, int y, int rayon, Couleur couleur, bool plein);

// The open anti-aliased outline of an arc swept from angleDebut towards angleFin, drawn as the
// circle's outline, flat ends. Equal angles or radius 0 draw nothing.
void PolyArc(QImage& image, int x, int y, int rayon, double angleDebut, double angleFin, Couleur couleur);

} // namespace sondavel
