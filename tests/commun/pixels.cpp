/*
 * Compares colours exactly when counting, but by red, green and blue alone when measuring a
 * difference.
 */
#include "commun/pixels.h"

#include <cmath>
#include <cstdlib>

namespace outils {

int CompterCouleur(const QImage& image, QRgb couleur) {
    return Compter(image, image.rect(), [couleur](QRgb p) { return p == couleur; });
}

int Ecart(QRgb a, QRgb b) {
    const int r = std::abs(qRed(a) - qRed(b));
    const int v = std::abs(qGreen(a) - qGreen(b));
    const int l = std::abs(qBlue(a) - qBlue(b));
    return std::max(r, std::max(v, l));
}

QPoint PixelDe(double x, double y) {
    // Halves go up on both sides of zero: 2.5 gives 3, -0.5 gives 0.
    return QPoint(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5)));
}

} // namespace outils
