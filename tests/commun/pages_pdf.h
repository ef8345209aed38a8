#pragma once

// PDF files read back as pictures, with poppler's tools (pdftoppm, pdfinfo).

#include <QImage>
#include <QList>
#include <QString>

namespace outils {

// The pages of a PDF file rendered by pdftoppm at `dpi`, in order, as RGB32 pictures (empty on
// failure; `erreur` says why).
QList<QImage> PagesPdf(const QString& pdf, int dpi, QString* erreur = nullptr);

// Number of pages that pdfinfo reports (-1 on failure).
int NombrePagesPdf(const QString& pdf);

// The text of a PDF file as pdftotext reads it, blanks simplified (empty on failure).
QString TextePdf(const QString& pdf);

// Whether a program of this name is found on the PATH.
bool ProgrammePresent(const QString& nom);

} // namespace outils
