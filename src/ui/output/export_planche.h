#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace sondavel {

// A colour of a picture and what it shows, for the legend under it, drawn as the picture draws it.
struct EntreeLegende {
    EntreeLegende(QColor couleur_, QString texte_, bool trait_ = false, QList<qreal> tirets_ = {},
                  Qt::BrushStyle motif_ = Qt::SolidPattern)
        : couleur(couleur_), texte(std::move(texte_)), trait(trait_), tirets(std::move(tirets_)),
          motif(motif_) {}
    QColor couleur;
    QString texte;
    bool trait = false; // a line (rays, curves) rather than an area
    // A dashed line: its dashes and gaps in widths of its pen, as QPen::dashPattern gives them
    // (empty: a solid line).
    QList<qreal> tirets;
    // How an area is filled: solid, or a pattern in the colour over white (hatching).
    Qt::BrushStyle motif = Qt::SolidPattern;
};

// What a sheet prints under its legend, across the page: a heading in bold (the lesson's
// question, "Résultats du calcul"), then a text (the verdict, the values computed) or lines ruled
// for the pupil's answer. The pictures shrink to leave it room.
struct BlocPlanche {
    QString titre;
    QString html;     // rich text, at PointsBlocPlanche and more
    int colonnes = 1; // the text set in that many columns of about equal height
    int lignes = 0;   // at least that many ruled lines, in place of the text (more if there is room)
    bool Vide() const { return titre.isEmpty() && html.isEmpty() && lignes <= 0; }
};

// The size of the block's text, in points.
inline constexpr double PointsBlocPlanche = 10;

// An exported sheet: pictures drawn at print resolution, side by side on one A4 page, with a
// caption and a legend under them, and under these a block when it has something.
struct Planche {
    std::vector<QImage> images;
    QString legende; // the caption: what is shown, model, rays, date
    std::vector<EntreeLegende> couleurs;
    bool paysage = false;
    BlocPlanche bloc;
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
// that it fills the sheet's width at PpiImpression), captioned "legende — date", with its legend
// and the block `bloc` under it.
void ExporterImagePdf(QWidget* parent, int largeur, const std::function<QImage(int)>& dessiner,
                      const QString& legende, std::vector<EntreeLegende> couleurs, BlocPlanche bloc = {});

// The width in millimetres that each picture of a sheet of `n` pictures can take at most: what the
// picture must be drawn for, to reach PpiImpression.
double LargeurColonneMm(int n, bool paysage);

} // namespace sondavel
