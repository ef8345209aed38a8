#pragma once

// What the Windows build of the tests (run under Wine, offscreen) cannot check:
// - a PDF read back: poppler's tools (pdftoppm, pdfinfo, pdftotext) are Linux programs;
// - text measured to the pixel: the window layouts are checked against the Linux fonts' metrics
//   (Liberation Sans, hinted by fontconfig), which Windows' Arial and Wine's font engine do not
//   give to the pixel.
// Each check starts with one of these; on Linux they do nothing.
#include <QtTest>

#ifdef Q_OS_WIN
inline constexpr bool MetriquesDeLinux = false;
#define LECTURE_PDF_REQUISE() QSKIP("un PDF se relit avec les outils de poppler, sous Linux")
#define METRIQUES_LINUX_REQUISES() QSKIP("mesures de texte faites pour les polices de Linux")
#else
inline constexpr bool MetriquesDeLinux = true;
#define LECTURE_PDF_REQUISE() static_cast<void>(0)
#define METRIQUES_LINUX_REQUISES() static_cast<void>(0)
#endif
