#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace sondavel {

// A colour of a picture and what it shows, for the legend under it.
struct EntreeLegende {
    QColor couleur;
    QString texte;
    bool trait = false; // a line (rays, curves) rather than an area
};

// An exported sheet: pictures drawn at print resolution, side by side on one A4 page, with a
// caption and a legend under them.
struct Planche {
    std::vector<QImage> images;
    QString legende; // the caption: what is shown, model, rays, date
    std::vector<EntreeLegende> couleurs;
    bool paysage = false;
};

// The least resolution of the pictures of an exported sheet, in pixels per inch.
inline constexpr int PpiImpression = 300;

// The sheet as a one-page A4 PDF document: pictures kept at their own resolution (not resampled,
// not compressed with losses), caption and legend as text.
QByteArray DocumentPlanche(const Planche& planche, const QString& titre);

// Writes DocumentPlanche to `chemin` (atomically); on failure says so and returns false.
bool ExporterPlanchePdf(QWidget* parent, const Planche& planche, const QString& chemin);

// "Image PNG grande (300 ppp)": asks for a PNG file and writes the picture that dessiner(k) draws
// k times larger than its `largeur` pixels on the screen, k such that it fills a sheet's column at
// PpiImpression (one picture, `paysage` or portrait), labelled 300 dpi.
void ExporterPngGrande(QWidget* parent, int largeur, bool paysage,
                       const std::function<QImage(int)>& dessiner);

// "PDF" of a window showing one picture: asks for a PDF file and writes a landscape sheet of the
// picture that dessiner(k) draws k times larger than its `largeur` pixels on the screen (k such
// that it fills the sheet's width at PpiImpression), captioned "legende — date", with its legend.
void ExporterImagePdf(QWidget* parent, int largeur, const std::function<QImage(int)>& dessiner,
                      const QString& legende, std::vector<EntreeLegende> couleurs);

// The width in millimetres that each picture of a sheet of `n` pictures can take at most: what the
// picture must be drawn for, to reach PpiImpression.
double LargeurColonneMm(int n, bool paysage);

} // namespace sondavel
