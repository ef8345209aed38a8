#pragma once

#include "core/enregistrements/releves.h"
#include "core/modele/velocity_model.h"
#include "core/sismogrammes/pointes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace sondavel {

class SeanceQt;

struct AnalyseModele;
struct ChoixImpression;

// Writes the bytes to `chemin` through a file beside it that replaces the old one only once
// complete: a failed export leaves the old file as it was. On failure says
// "<echec> dans « nom » :\r<cause>" through MessageErreur and returns false.
bool EcrireFichierAtomique(QWidget* parent, const QString& chemin, const QByteArray& octets,
                           const QString& echec);

// Reads at most `tailleMax` bytes of an ordinary file. A folder, a device or a pipe (which could
// keep the program waiting for ever) and a file that cannot be read give an empty array and the
// reason in French in `erreur`.
QByteArray LireFichierOrdinaire(const QString& chemin, qint64 tailleMax, QString& erreur);

// The picture as a PNG file, pixel for pixel.
bool ExporterPng(QWidget* parent, const QImage& image, const QString& chemin);

// The page that printing would give, as a one-page A4 PDF file: the picture laid out with the
// layout settings `choix` (orientation, margins, rows and columns, spacing, grey levels), fitted
// to this picture's proportion; one copy. Settings of a layout window that found no printer were
// never set up: the defaults are used (portrait, margins of 10 mm, one row and one column, 5 mm
// spacing, in colour). The margins count from the edge of the sheet, as the layout window's
// preview shows them.
bool ExporterPdf(QWidget* parent, const QImage& image, const ChoixImpression& choix, const QString& chemin);

// "Exporter › les temps d'arrivée (CSV)…" of a window: refuses in French before any trace, asks
// for the file, then writes, after a line naming the model (`modele`), one line per degree: the
// drawn rays' time, the model's first arrival over all its rays (`calcule`) and iasp91's computed
// the same way (`reelle`); then the arrivals the pupil picked on the seismograms, if any.
void ExporterTempsCsv(QWidget* parent, bool disponibles, const std::vector<int>& traces,
                      const QString& modele, const std::vector<double>& calcule,
                      const std::vector<double>& reelle, TypeOnde onde,
                      const std::vector<Pointe>& pointes = {}, const Releves* releves = nullptr);
// The analysis of the lesson's last trace, for an export that needs it now: when the background one
// is not done yet, it is made at once, off the window's thread, with a progress box past a moment,
// and given to the lesson. Null when there is no last trace or the pupil cancelled.
std::shared_ptr<const AnalyseModele> AnalyseDuDernierTrace(QWidget* parent, SeanceQt& seance);
// The same file for the lesson's last trace (from the main window or the curve window): its drawn
// rays, its model's analysis and iasp91's, and the pupil's picks. Nothing is written when the
// analysis was cancelled.
void ExporterTempsDuDernierTrace(QWidget* parent, SeanceQt& seance);

} // namespace sondavel
