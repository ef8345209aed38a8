#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>

namespace sondavel {

// Colours are written 0xAARRGGBB, as QImage::Format_ARGB32 stores them.
using Couleur = std::uint32_t;

// Every picture of the program: 32-bit ARGB, not premultiplied.
QImage NouvelleImage(int largeur, int hauteur, Couleur fond);

// Aliased straight line from (x1, y1) to (x2, y2), end pixel not drawn, clipped to the image;
// its pixels are set to the colour (not blended). Used for the rays and the graph curve, where
// the end pixel of one segment is the start of the next.
void LineS(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur);

// Same as LineS with the end pixel drawn too (the graph's axes and ticks).
void LineSAvecFin(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur);

// Fills the rectangle [x1, x2) x [y1, y2), clipped, pixels set (not blended).
void FillRectS(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur);

// Anti-aliased line between real points, blended over the picture.
void LineFS(QImage& image, double x1, double y1, double x2, double y2, Couleur couleur);

// Anti-aliased text blended over the picture, top-left corner of its box at (x, y).
void TexteAA(QImage& image, int x, int y, const QString& texte, const QFont& police, Couleur couleur);

// Size of a text in a font, as the pictures lay it out.
int LargeurTexte(const QFont& police, const QString& texte);
int HauteurTexte(const QFont& police, const QString& texte);

} // namespace sondavel
