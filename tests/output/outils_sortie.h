#pragma once

// Helpers of the output tests: printers offered to the layout window, PDF pages as pictures,
// pixel envelopes, and the folder where the tests leave their pictures for a look.

#include "output/gestion_impression.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

namespace outils {

// Gives the layout windows created while it lives this list of printers.
class ImprimantesFictives {
public:
    explicit ImprimantesFictives(QStringList noms, int courante) {
        sondavel::RemplacerListeImprimantes([noms, courante] {
            return sondavel::ListeImprimantes{noms, courante};
        });
    }
    ~ImprimantesFictives() { sondavel::RemplacerListeImprimantes(nullptr); }
    ImprimantesFictives(const ImprimantesFictives&) = delete;
    ImprimantesFictives& operator=(const ImprimantesFictives&) = delete;
};

// The folder named by SONDAVEL_SORTIE_TESTS (created), or empty when it is not set.
inline QString DossierSortie() {
    const QString dossier = qEnvironmentVariable("SONDAVEL_SORTIE_TESTS");
    if (!dossier.isEmpty())
        QDir().mkpath(dossier);
    return dossier;
}

inline void Ecrire(const QImage& image, const QString& nom) {
    const QString dossier = DossierSortie();
    if (!dossier.isEmpty())
        image.save(QDir(dossier).filePath(nom));
}

// The pages of a PDF file rendered by pdftoppm at `dpi`, in order (empty on failure; `erreur` says why).
inline QList<QImage> PagesPdf(const QString& pdf, int dpi, QString* erreur = nullptr) {
    QList<QImage> pages;
    QTemporaryDir dossier;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         pdf, dossier.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erreur)
            *erreur = QStringLiteral("pdftoppm : ") + QString::fromLocal8Bit(p.readAllStandardError()) +
                      p.errorString();
        return pages;
    }
    QStringList fichiers =
        QDir(dossier.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& f : fichiers)
        pages.append(QImage(dossier.filePath(f)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

// Number of pages that pdfinfo reports (-1 on failure).
inline int NombrePagesPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    const QStringList lignes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& ligne : lignes)
        if (ligne.startsWith(QStringLiteral("Pages:")))
            return ligne.mid(6).trimmed().toInt();
    return -1;
}

inline bool ProgrammePresent(const QString& nom) {
    return !QStandardPaths::findExecutable(nom).isEmpty();
}

// The smallest rectangle of `zone` holding every pixel for which the predicate holds (null if none).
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

template <typename Predicat> int Compter(const QImage& image, const QRect& zone, Predicat predicat) {
    const QRect r = zone.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (predicat(image.pixel(x, y)))
                ++n;
    return n;
}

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

} // namespace outils
