#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>

namespace sondavel {

// Colours are written 0xAARRGGBB, as QImage::Format_ARGB32 stores them.
using Couleur = std::uint32_t;

// Resolution of every picture: 3780 dots per metre, i.e. 96 dpi, so that a font size in points
// gives the same pixels whatever the screen (Arial 8 pt is 11 px).
inline constexpr int PointsParMetreImages = 3780;

// Every picture of the program: 32-bit ARGB, not premultiplied, 96 dpi, filled with `fond`.
QImage NouvelleImage(int largeur, int hauteur, Couleur fond);

// Gives the picture that size (keeping its memory when it already has it) and fills it with
// `fond`: the picture is then the same as a NouvelleImage, whatever it held before.
void PreparerImage(QImage& image, int largeur, int hauteur, Couleur fond);

// Aliased straight line from (x1, y1) to (x2, y2), end pixel not drawn, clipped to the image;
// its pixels are set to the colour (not blended). Used for the rays and the graph curve, where
// the end pixel of one segment is the start of the next. It writes the scanlines directly and
// visits only the visible part of the line, however far its ends lie. (The pixel routines work on
// Format_ARGB32 pictures; a picture in another format is converted first.)
void LineS(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur);

// Same as LineS with the end pixel drawn too (the graph's axes and ticks).
void LineSAvecFin(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur);

// Fills the rectangle [x1, x2) x [y1, y2), clipped, pixels set (not blended).
void FillRectS(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur);

// Anti-aliased line one pixel wide between real points, blended over the picture. Whole
// coordinates are pixel centres, as for LineS and the polygons. The line stops at its end points
// (flat ends), so consecutive segments do not overlap.
void LineFS(QImage& image, double x1, double y1, double x2, double y2, Couleur couleur);

// Anti-aliased text blended over the picture, top-left corner of its box at (x, y): the baseline
// is at y + ascent. The text is laid out at the pictures' 96 dpi (the picture is set to it).
void TexteAA(QImage& image, int x, int y, const QString& texte, const QFont& police, Couleur couleur);

// Size of a text in a font, as the pictures lay it out (96 dpi): the advance width, and the
// height of a line of the font (ascent + descent, whatever the text).
int LargeurTexte(const QFont& police, const QString& texte);
int HauteurTexte(const QFont& police, const QString& texte);
int AscentTexte(const QFont& police);

} // namespace sondavel
