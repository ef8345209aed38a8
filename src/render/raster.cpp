#include "render/raster.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sondavel {

namespace {

// Products of two 32-bit spans need more than 64 bits when a line comes from far away.
__extension__ typedef __int128 Entier128;

// Floor and ceiling of a / b, for b > 0.
Entier128 DivisionBasse(Entier128 a, Entier128 b) {
    Entier128 q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

Entier128 DivisionHaute(Entier128 a, Entier128 b) {
    Entier128 q = a / b;
    if (a % b != 0 && a > 0)
        ++q;
    return q;
}

// The pixel routines write 0xAARRGGBB words straight into the scanlines.
bool PreparerPixels(QImage& image) {
    if (image.isNull())
        return false;
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    return true;
}

// The steps k for which depart + sens * k lies in [0, taille).
void PasDansLImage(std::int64_t depart, int sens, std::int64_t taille, std::int64_t& kMin,
                   std::int64_t& kMax) {
    if (sens > 0) {
        kMin = -depart;
        kMax = taille - 1 - depart;
    } else {
        kMin = depart - (taille - 1);
        kMax = depart;
    }
}

// Bresenham's line. Along the major axis, step k (0 <= k <= L) moves k pixels; along the minor
// axis it moves m(k) = floor((2 k d + L) / (2 L)) pixels, the nearest whole pixel to k d / L
// (halves away from the start). Only the steps whose pixel lies inside the picture are visited:
// the first and last of them are found by solving for k, so a line from far outside costs no more
// than its visible part, and its visible pixels are exactly those of the whole line.
void TracerSegment(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur, bool avecFin) {
    if (!PreparerPixels(image))
        return;

    // Both ends inside the picture (every ray step): no clipping to work out.
    const unsigned largeur = static_cast<unsigned>(image.width());
    const unsigned hauteur = static_cast<unsigned>(image.height());
    if (static_cast<unsigned>(x1) < largeur && static_cast<unsigned>(x2) < largeur &&
        static_cast<unsigned>(y1) < hauteur && static_cast<unsigned>(y2) < hauteur) {
        LigneDansImage(reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, x1, y1, x2, y2,
                       couleur, avecFin);
        return;
    }

    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const bool majeurX = adx >= ady;
    const std::int64_t L = majeurX ? adx : ady;
    const std::int64_t d = majeurX ? ady : adx;
    const int sensA = (majeurX ? dx : dy) < 0 ? -1 : 1;
    const int sensB = (majeurX ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t a0 = majeurX ? x1 : y1;
    const std::int64_t b0 = majeurX ? y1 : x1;
    const std::int64_t tailleA = majeurX ? image.width() : image.height();
    const std::int64_t tailleB = majeurX ? image.height() : image.width();

    std::int64_t kMin = 0;
    std::int64_t kMax = avecFin ? L : L - 1;
    std::int64_t bas = 0;
    std::int64_t haut = 0;
    PasDansLImage(a0, sensA, tailleA, bas, haut);
    kMin = std::max(kMin, bas);
    kMax = std::min(kMax, haut);
    if (kMax < kMin)
        return;

    std::int64_t mMin = 0;
    std::int64_t mMax = 0;
    PasDansLImage(b0, sensB, tailleB, mMin, mMax);
    if (d == 0) {
        if (mMin > 0 || mMax < 0)
            return; // the whole line is on one row or column, outside
    } else {
        const Entier128 deuxL = Entier128{2} * L;
        const Entier128 deuxD = Entier128{2} * d;
        const Entier128 kBas = DivisionHaute(deuxL * mMin - L, deuxD);
        const Entier128 kHaut = DivisionBasse(deuxL * (Entier128{mMax} + 1) - L - 1, deuxD);
        if (kBas > kMin)
            kMin = kBas > kMax ? kMax + 1 : static_cast<std::int64_t>(kBas);
        if (kHaut < kMax)
            kMax = kHaut < kMin ? kMin - 1 : static_cast<std::int64_t>(kHaut);
        if (kMax < kMin)
            return;
    }

    const std::int64_t deuxL = 2 * L;
    const std::int64_t deuxD = 2 * d;
    std::int64_t m = 0;
    std::int64_t erreur = 0;
    if (L > 0) {
        const Entier128 e = Entier128{2} * kMin * d + L;
        m = static_cast<std::int64_t>(e / deuxL);
        erreur = static_cast<std::int64_t>(e % deuxL);
    }
    const std::int64_t a = a0 + sensA * kMin;
    const std::int64_t b = b0 + sensB * m;
    const std::int64_t x = majeurX ? a : b;
    const std::int64_t y = majeurX ? b : a;

    const std::ptrdiff_t ligne = image.bytesPerLine() / 4;
    const std::ptrdiff_t pasA = majeurX ? sensA : sensA * ligne;
    const std::ptrdiff_t pasB = majeurX ? sensB * ligne : sensB;
    QRgb* p = reinterpret_cast<QRgb*>(image.bits()) + y * ligne + x;
    for (std::int64_t k = kMin;; ++k) {
        *p = couleur;
        if (k == kMax)
            break;
        p += pasA;
        erreur += deuxD;
        if (erreur >= deuxL) {
            erreur -= deuxL;
            p += pasB;
        }
    }
}

// The paint device the text is measured on: a picture's resolution.
const QImage& ImageDeReference() {
    static const QImage image = NouvelleImage(1, 1, 0);
    return image;
}

QColor VersQColor(Couleur couleur) {
    return QColor::fromRgba(couleur);
}

} // namespace

QImage NouvelleImage(int largeur, int hauteur, Couleur fond) {
    QImage image(std::max(largeur, 0), std::max(hauteur, 0), QImage::Format_ARGB32);
    image.setDotsPerMeterX(PointsParMetreImages);
    image.setDotsPerMeterY(PointsParMetreImages);
    image.fill(fond);
    return image;
}

void PreparerImage(QImage& image, int largeur, int hauteur, Couleur fond) {
    if (image.width() != largeur || image.height() != hauteur || image.format() != QImage::Format_ARGB32) {
        image = NouvelleImage(largeur, hauteur, fond);
        return;
    }
    image.setDotsPerMeterX(PointsParMetreImages);
    image.setDotsPerMeterY(PointsParMetreImages);
    image.fill(fond);
}

void CopierPixels(QImage& image, const QImage& source) {
    if (image.isNull() || source.isNull() || image.size() != source.size() ||
        image.format() != source.format() || image.bytesPerLine() != source.bytesPerLine()) {
        image = source;
        return;
    }
    if (image.constBits() == source.constBits())
        return;
    std::memcpy(image.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
    image.setDotsPerMeterX(source.dotsPerMeterX());
    image.setDotsPerMeterY(source.dotsPerMeterY());
}

void PinceauLignes::Reprendre() {
    if (!PreparerPixels(image_)) {
        pixels_ = nullptr;
        return;
    }
    pixels_ = reinterpret_cast<QRgb*>(image_.bits());
    ligne_ = image_.bytesPerLine() / 4;
    largeur_ = static_cast<unsigned>(image_.width());
    hauteur_ = static_cast<unsigned>(image_.height());
}

void LineS(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur) {
    TracerSegment(image, x1, y1, x2, y2, couleur, false);
}

void LineSAvecFin(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur) {
    TracerSegment(image, x1, y1, x2, y2, couleur, true);
}

void FillRectS(QImage& image, int x1, int y1, int x2, int y2, Couleur couleur) {
    if (!PreparerPixels(image))
        return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image.width());
    y2 = std::min(y2, image.height());
    if (x2 <= x1 || y2 <= y1)
        return;
    for (int y = y1; y < y2; ++y) {
        QRgb* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(ligne + x1, ligne + x2, couleur);
    }
}

void LineFS(QImage& image, double x1, double y1, double x2, double y2, Couleur couleur) {
    if (image.isNull())
        return;
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing, true);
    peintre.setPen(QPen(VersQColor(couleur), 1.0, Qt::SolidLine, Qt::FlatCap));
    peintre.translate(0.5, 0.5); // whole coordinates on pixel centres, as in polygones.cpp
    peintre.drawLine(QLineF(x1, y1, x2, y2));
}

void TexteAA(QImage& image, int x, int y, const QString& texte, const QFont& police, Couleur couleur) {
    if (image.isNull() || texte.isEmpty())
        return;
    if (image.dotsPerMeterX() != PointsParMetreImages || image.dotsPerMeterY() != PointsParMetreImages) {
        image.setDotsPerMeterX(PointsParMetreImages);
        image.setDotsPerMeterY(PointsParMetreImages);
    }
    QFont lissee(police);
    lissee.setStyleStrategy(QFont::PreferAntialias);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::TextAntialiasing, true);
    peintre.setFont(lissee);
    peintre.setPen(VersQColor(couleur));
    peintre.drawText(QPointF(x, y + peintre.fontMetrics().ascent()), texte);
}

int LargeurTexte(const QFont& police, const QString& texte) {
    return QFontMetrics(police, &ImageDeReference()).horizontalAdvance(texte);
}

int HauteurTexte(const QFont& police, const QString& /*texte*/) {
    return QFontMetrics(police, &ImageDeReference()).height();
}

int AscentTexte(const QFont& police) {
    return QFontMetrics(police, &ImageDeReference()).ascent();
}

} // namespace sondavel
