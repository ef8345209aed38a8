#pragma once

// Small helpers for reading the pictures' pixels in the render tests.

#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace outils {

inline int Rouge(QRgb p) {
    return qRed(p);
}
inline int Vert(QRgb p) {
    return qGreen(p);
}
inline int Bleu(QRgb p) {
    return qBlue(p);
}

// Largest difference of the three colour channels.
inline int Ecart(QRgb a, QRgb b) {
    const int r = std::abs(qRed(a) - qRed(b));
    const int v = std::abs(qGreen(a) - qGreen(b));
    const int l = std::abs(qBlue(a) - qBlue(b));
    return std::max(r, std::max(v, l));
}

// The pixel holding a point given in real coordinates, where pixel (i, j) is centred on (i, j)
// as in the drawing primitives.
inline QPoint PixelDe(double x, double y) {
    return QPoint(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5)));
}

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

// The smallest rectangle holding every pixel for which the predicate holds (null if none).
template <typename Predicat> QRect Enveloppe(const QImage& image, Predicat predicat) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (predicat(image.pixel(x, y)))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace outils
