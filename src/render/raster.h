#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstddef>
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

// Makes `image` the same as `source`: pixels copied in place when both already have the same
// size and format (no new memory), otherwise `image` shares `source` until it is drawn into.
void CopierPixels(QImage& image, const QImage& source);

// Aliased straight line from (x1, y1) to (x2, y2), end pixel not drawn, clipped to the image;
// its pixels are set to the colour (not blended). Used for the rays and the graph curve, where
// the end pixel of one segment is the start of the next. It writes the scanlines directly and
// visits only the visible part of the line, however far its ends lie. (The pixel routines work on
// Format_ARGB32 pictures; a picture in another format is converted first.)
void LineS(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur);

// The pixels of an aliased line whose two ends lie inside a picture whose first pixel is `pixels`
// with `ligne` pixels per row: Bresenham, step k along the major axis moving
// floor((2 k d + L) / (2 L)) pixels along the minor one; the end pixel only with `avecFin`.
inline void LigneDansImage(QRgb* pixels, std::ptrdiff_t ligne, int x1, int y1, int x2, int y2,
                           Couleur couleur, bool avecFin) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    const bool majeurX = adx >= ady;
    const int L = majeurX ? adx : ady;
    const int d = majeurX ? ady : adx;
    const int dernier = avecFin ? L : L - 1;
    if (dernier < 0)
        return;
    const std::ptrdiff_t sx = dx < 0 ? -1 : 1;
    const std::ptrdiff_t sy = dy < 0 ? -ligne : ligne;
    const std::ptrdiff_t pasA = majeurX ? sx : sy;
    const std::ptrdiff_t pasB = majeurX ? sy : sx;
    QRgb* p = pixels + y1 * ligne + x1;
    int erreur = L;
    for (int k = 0;; ++k) {
        *p = couleur;
        if (k == dernier)
            break;
        p += pasA;
        erreur += 2 * d;
        if (erreur >= 2 * L) {
            erreur -= 2 * L;
            p += pasB;
        }
    }
}

// Draws many aliased lines into one picture (the rays of a trace) with the pixels of LineS,
// without looking the picture up for each line. Call Reprendre() whenever something else may have
// touched the picture (events processed): it looks its pixels up again.
class PinceauLignes {
public:
    explicit PinceauLignes(QImage& image) : image_(image) { Reprendre(); }

    void Reprendre();

    void LineS(int x1, int y1, int x2, int y2, Couleur couleur) {
        if (pixels_ && static_cast<unsigned>(x1) < largeur_ && static_cast<unsigned>(x2) < largeur_ &&
            static_cast<unsigned>(y1) < hauteur_ && static_cast<unsigned>(y2) < hauteur_) {
            LigneDansImage(pixels_, ligne_, x1, y1, x2, y2, couleur, false);
        } else {
            sondavel::LineS(image_, x1, y1, x2, y2, couleur);
            Reprendre();
        }
    }

private:
    QImage& image_;
    QRgb* pixels_ = nullptr;
    std::ptrdiff_t ligne_ = 0;
    unsigned largeur_ = 0;
    unsigned hauteur_ = 0;
};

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
