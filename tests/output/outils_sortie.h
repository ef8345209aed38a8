#pragma once

// Helpers of the output tests: the colours of a printed page, and where a copy stands on it. The
// shared kit (commun/) gives the printers offered to the layout window, the PDF pages as pictures,
// the pixel counts and the pictures left for a look.

#include "commun/images_sortie.h"
#include "commun/imprimantes_fictives.h"
#include "commun/pages_pdf.h"
#include "commun/pixels.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <cstdlib>

namespace outils {

// The globe's blue background, in colour or printed in grey (level 20).
inline bool FondBleu(QRgb p) {
    return qBlue(p) >= 200 && qRed(p) <= 60 && qGreen(p) <= 60;
}
inline bool FondGris(QRgb p) {
    return std::abs(qRed(p) - 20) <= 6 && std::abs(qGreen(p) - 20) <= 6 && std::abs(qBlue(p) - 20) <= 6;
}
inline bool Grise(QRgb p) {
    return std::abs(qRed(p) - qGreen(p)) <= 2 && std::abs(qGreen(p) - qBlue(p)) <= 2;
}
inline bool PresqueBlanc(QRgb p) {
    return qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250;
}

// How many pixels of a page are not (almost) white, and how many are not grey.
inline int PixelsEncres(const QImage& page) {
    return Compter(page, page.rect(), [](QRgb p) { return !PresqueBlanc(p); });
}
inline int PixelsEnCouleur(const QImage& page) {
    return Compter(page, page.rect(), [](QRgb p) { return !Grise(p); });
}

// Paints a copy white on a page, its globe part `globe` with the title strip below it (`partGlobe`:
// the globe's fraction of the copy's height) and 2 pixels around, to see what else is printed.
inline void EffacerCopie(QImage& page, const QRectF& globe, double partGlobe) {
    QPainter p(&page);
    p.fillRect(QRectF(globe.x(), globe.y(), globe.width(), globe.height() / partGlobe)
                   .toAlignedRect()
                   .adjusted(-2, -2, 2, 2),
               Qt::white);
}

// Where a copy's globe part stands on a page rendered at `dpi`, from the printer's rectangle in
// device pixels (`decalage`: the printable area's corner on the paper, `resolution`: device dpi).
// `partGlobe` is the fraction of the copy's height that the globe takes (H / (H + 20)).
inline QRectF RectangleAttendu(const QRect& copie, QPointF decalage, double resolution, int dpi,
                               double partGlobe) {
    const double s = dpi / resolution;
    return QRectF((decalage.x() + copie.x()) * s, (decalage.y() + copie.y()) * s, copie.width() * s,
                  copie.height() * partGlobe * s);
}

// Whether an envelope of whole pixels matches a rectangle in continuous coordinates within `tolerance`
// pixels.
inline bool Concorde(const QRect& trouve, const QRectF& attendu, double tolerance) {
    return !trouve.isNull() && std::abs(trouve.left() - attendu.left()) <= tolerance &&
           std::abs(trouve.top() - attendu.top()) <= tolerance &&
           std::abs(trouve.right() + 1 - attendu.right()) <= tolerance &&
           std::abs(trouve.bottom() + 1 - attendu.bottom()) <= tolerance;
}

// "attendue en x,y lxh, trouvée en x,y lxh": a copy's place as expected and as found, for the
// message of a failed check.
inline QString Places(const QRectF& attendu, const QRect& trouve) {
    return QStringLiteral("attendue en %1,%2 %3x%4, trouvée en %5,%6 %7x%8")
        .arg(attendu.x())
        .arg(attendu.y())
        .arg(attendu.width())
        .arg(attendu.height())
        .arg(trouve.x())
        .arg(trouve.y())
        .arg(trouve.width())
        .arg(trouve.height());
}

} // namespace outils
