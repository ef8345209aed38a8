#pragma once

#include "core/courbe/place_courbe.h"
#include "core/courbe/repere_courbe.h"
#include "core/courbe/verdict_courbe.h"
#include "core/enregistrements/releves.h"
#include "core/sismogrammes/pointes.h"
#include "ui/courbe/dessin_courbe.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;

namespace sondavel {

class ImageWidget;
class SeanceQt;
struct CoucheBitmap;

// The travel-time curve of the last model traced against epicentral distance, with the real
// Earth's, and a verdict beside the plot that compares the two. The curve and the verdict come from
// the model's analysis (every wave of the model, whatever the number of rays drawn); the drawn
// fan's arrivals are shown as dots.
class TFCourbe : public QMainWindow {
    Q_OBJECT

public:
    explicit TFCourbe(QWidget* parent);

    // Shows the lesson's last trace and its analysis, and follows them: every trace that ends (or
    // is refused), every analysis that comes.
    void Suivre(SeanceQt& seance);

    // Shows a trace's arrival table (one entry per degree, -1 where no ray arrived). `disponibles`:
    // a trace has filled it. `description`: what was traced, e.g. "modèle usuel, 201 rais".
    // `analyse`: the analysis of the model traced, or null while it is being computed.
    void Actualiser(const std::vector<int>& tempsArrivee, bool disponibles, const QString& description,
                    std::shared_ptr<const AnalyseModele> analyse);
    // The waves of the last trace, P (the start) or S: the real Earth's curve and the verdict are
    // those of the same waves, and the window's title says which.
    void setOnde(TypeOnde onde);
    TypeOnde Onde() const { return onde_; }
    // The analysis of the last model traced, once computed.
    void ActualiserAnalyse(std::shared_ptr<const AnalyseModele> analyse);

    // The print command: the main window shows or hides it.
    QAction* ActionImprimer() const { return Imprimer; }
    // Lays out and prints the window's picture. Without one, "Imprimer" does nothing.
    void setImprimeur(std::function<void(const QImage&)> imprimer);

    // The window's layouts: wide, the verdict beside the plot; narrow, under it (for a screen that
    // has no room for the wide one beside the globe); compact, narrow with a smaller plot (for a
    // projector's screen, beside the globe and the panels right of it). TailleNaturelle: the
    // window's size without its frame in a layout (the narrow ones showing all their text);
    // setForme: takes a layout, a narrow one `hauteur` pixels high. Copies and exports are always
    // of the wide one.
    QSize TailleNaturelle(FormeCourbe forme) const;
    void setForme(FormeCourbe forme, int hauteur);
    FormeCourbe Forme() const { return forme_; }

    // The picture that "Copier" and "Imprimer" take: the plot and the verdict beside it.
    QImage ImageFenetre();

    // The same picture drawn again k times larger for print: the plot through its drawing code
    // with a scale transform, the texts as text (sharp at any k). Without `verdict`, the plot
    // alone: neither the verdict nor the line naming the trace.
    QImage ImageImpression(int k, bool verdict = true);
    // What was traced, as the main window described it ("modèle usuel, 201 rais").
    const QString& Description() const { return description_; }

    const VerdictCourbe& Verdict() const { return verdict_; }
    const AnalyseModele* Analyse() const { return analyse_.get(); }
    const RepereCourbe& Repere() const { return repere_; }
    // The arrivals the pupil picked on the seismograms, as the lesson keeps them: shown over the
    // plot.
    const std::vector<Pointe>& Pointes() const { return pointes_; }
    const std::vector<PointeReelle>& PointesReelles() const { return pointesReelles_; }

public slots:
    void FermerClick();
    void CopierClick();
    void ImprimerClick();
    void ExporterPngClick();
    void ExporterPdfClick();
    void ExporterCsvClick();
    void courbeMouseMove(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, int x, int y);
    void courbeMouseLeave();

private:
    void CreerControles();
    void DisposerFeuille(FormeCourbe forme);
    QSize TailleClient(FormeCourbe forme, int* hauteurMin) const;
    // Lays the sheet out wide while a picture is taken from it (its plot to be drawn again), and
    // back.
    struct DispositionLarge {
        explicit DispositionLarge(TFCourbe& f);
        ~DispositionLarge();
        DispositionLarge(const DispositionLarge&) = delete;
        DispositionLarge& operator=(const DispositionLarge&) = delete;
        TFCourbe& f_;
        FormeCourbe forme_;
    };
    void CreerMenu();
    void CreerExports();
    void DessinerPlot(qreal ratio);
    void MettreAJour();
    DonneesCourbe Donnees() const;
    void showEvent(QShowEvent* event) override;
    void LireDernierTrace();
    void LirePointes();
    // Before an export: the analysis of the last trace, made now if needed (false: cancelled).
    bool AttendreAnalyse();
    SeanceQt* seance_ = nullptr;

    QScrollArea* Defilement = nullptr;
    QWidget* Feuille = nullptr; // what is copied: plot and verdict
    ImageWidget* courbe = nullptr;
    CoucheBitmap* CoucheCurseur = nullptr;
    QLabel* LTrace = nullptr;
    QLabel* LVerdict = nullptr;
    QLabel* LLecture = nullptr;
    QAction* Fermer = nullptr;
    QAction* Copier = nullptr;
    QAction* Imprimer = nullptr;
    QMenu* Exporter = nullptr;
    QAction* ExporterPng = nullptr;
    QAction* ExporterPdf = nullptr;
    QAction* ExporterCsv = nullptr;

    std::vector<int> temps_;
    std::vector<Pointe> pointes_;
    std::vector<PointeReelle> pointesReelles_; // read on the real records
    TypeOnde onde_ = TypeOnde::P;
    bool disponibles_ = false;
    QString description_;
    std::shared_ptr<const AnalyseModele> analyse_;
    VerdictCourbe verdict_;
    RepereCourbe repere_;
    bool dessinEnRetard_ = true;
    FormeCourbe forme_ = FormeCourbe::Large;
    FormatCourbe format_; // the plot's, on the screen
    std::function<void(const QImage&)> imprimeur_;
};

} // namespace sondavel
