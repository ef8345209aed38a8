#pragma once

// Reading a picture's pixels: counts, envelopes, colour differences.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <algorithm>

namespace outils {

// Counts the pixels of a rectangle (clipped to the picture) for which the predicate holds.
template <typename Predicat> int Compter(const QImage& image, const QRect& zone, Predicat predicat) {
    const QRect r = zone.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (predicat(image.pixel(x, y)))
                ++n;
    return n;
}

// Counts the pixels of the whole picture that are exactly this colour (alpha included).
int CompterCouleur(const QImage& image, QRgb couleur);

// The smallest rectangle of `zone` (clipped to the picture) holding every pixel for which the
// predicate holds (null if none).
template <typename Predicat> QRect Enveloppe(const QImage& image, const QRect& zone, Predicat predicat) {
    const QRect r = zone.intersected(image.rect());
    int x1 = r.right() + 1, y1 = r.bottom() + 1, x2 = r.left() - 1, y2 = r.top() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (predicat(image.pixel(x, y))) {
                x1 = std::min(x1, x);
                x2 = std::max(x2, x);
                y1 = std::min(y1, y);
                y2 = std::max(y2, y);
            }
    if (x2 < x1)
        return {};
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// The same over the whole picture.
template <typename Predicat> QRect Enveloppe(const QImage& image, Predicat predicat) {
    return Enveloppe(image, image.rect(), predicat);
}

// Largest difference of the three colour channels.
int Ecart(QRgb a, QRgb b);

// The pixel holding a point given in real coordinates, where pixel (i, j) is centred on (i, j)
// as in the drawing primitives.
QPoint PixelDe(double x, double y);

} // namespace outils
