// The main window's side of the travel-time curve window: its creation, the command that shows it,
// the analysis of every completed trace's model and the window's refresh.
#include "ui/main/form_sondavel.h"

#include "ui/courbe/analyse_en_fond.h"
#include "ui/courbe/courbe.h"

#include "core/courbe/place_courbe.h"

#include <QAction>
#include <QApplication>
#include <QScreen>

namespace sondavel {

void TMainForm::CreerFenetreCourbe() {
    Analyseur = new AnalyseEnFond(this);
    connect(Analyseur, &AnalyseEnFond::terminee, this, &TMainForm::AnalyseTerminee);
    FCourbe.Fabrique([this] {
        auto* courbe = new TFCourbe(this);
        courbe->setImprimeur([this, courbe](const QImage& image) { ImprimerPour(courbe, image); });
        courbe->setExporteurTemps([this, courbe] { ExporterTempsPour(courbe); });
        courbe->ActionImprimer()->setVisible(Imprimer->isVisible());
        ActualiserCourbe(*courbe);
        return courbe;
    });
}

// After a completed trace: the window shows its arrivals at once, and the model's analysis (every
// wave of the model, whatever the number of rays drawn) when it is ready.
void TMainForm::RafraichirCourbe() {
    legendeCourbe_ = Onde == TypeOnde::S
                         ? QStringLiteral("%1, ondes S, %2 rais").arg(NomModeleActif()).arg(NbTraces)
                         : QStringLiteral("%1, %2 rais").arg(NomModeleActif()).arg(NbTraces);
    ondeCourbe_ = Onde;
    // The rays now on the globe (those that arrived, when the trace was stopped).
    traceAboutie_ = true;
    raisAffiches_ = QStringLiteral("%1%2, %3 rais")
                        .arg(NomModeleActif(), Onde == TypeOnde::S ? QStringLiteral(" (ondes S)") : QString())
                        .arg(NbTraces);
    if (arretDemande_)
        raisAffiches_ += QStringLiteral(" (tracé arrêté)");
    nbTracesCourbe_ = NbTraces;
    dernierTrace_ = true;
    profilsTrace_ = Profils;
    modeleActifTrace_ = ModeleActif;
    DerniereAnalyse.reset();
    Analyseur->Lancer(profilsTrace_[modeleActifTrace_ == 0 ? 0 : 1], ParametresAnalyse());
    if (TFCourbe* courbe = FCourbe.SiCreee())
        ActualiserCourbe(*courbe);
}

ParametresTrace TMainForm::ParametresAnalyse() const {
    ParametresTrace p;
    p.pasTemps = PasTemps;
    p.demiOuverture = DemiOuverture;
    p.angleFoyer = AngleFoyer;
    p.rayonTerre = RayonTerre;
    p.onde = ondeCourbe_;
    return p;
}

std::shared_ptr<const AnalyseModele> TMainForm::AnalyseDuTrace() const {
    if (DerniereAnalyse || !DernierTrace())
        return DerniereAnalyse;
    // The same analysis as the background one, a fraction of a second for the models of a lesson.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto analyse = std::make_shared<const AnalyseModele>(
        AnalyserModele(profilsTrace_[modeleActifTrace_ == 0 ? 0 : 1], ParametresAnalyse()));
    QApplication::restoreOverrideCursor();
    return analyse;
}

void TMainForm::AnalyseTerminee() {
    DerniereAnalyse = Analyseur->Resultat();
    if (TFCourbe* courbe = FCourbe.SiCreee())
        courbe->ActualiserAnalyse(DerniereAnalyse);
}

bool TMainForm::AnalyseEnCours() const {
    return Analyseur && Analyseur->EnCours();
}

// The last completed trace (the window built after it shows it too).
void TMainForm::ActualiserCourbe(TFCourbe& courbe) {
    courbe.setOnde(ondeCourbe_);
    courbe.Actualiser(TempsArrivee, DernierTrace(), legendeCourbe_, DerniereAnalyse);
}

// A refused trace: the globe shows no ray, and nothing else keeps the trace before it.
void TMainForm::OublierDernierTrace() {
    dernierTrace_ = false;
    Analyseur->Arreter();
    DerniereAnalyse.reset();
    if (TFCourbe* courbe = FCourbe.SiCreee())
        ActualiserCourbe(*courbe);
}

namespace {

RectEcran Rect(const QRect& r) {
    return RectEcran{r.x(), r.y(), r.width(), r.height()};
}

// The curve window opens beside the globe rather than over it (DisposerFenetreCourbe), narrow and
// with the main window moved to the screen's left edge when the screen has no room otherwise. The
// frames are taken as large as the main window's around its client area: a hidden window has none
// yet.
void PlacerCourbe(TMainForm& f, TFCourbe& courbe) {
    const QScreen* ecran = f.screen();
    if (!ecran)
        return;
    const QRect cadre = f.frameGeometry();
    const QSize bords = cadre.size() - f.geometry().size();
    const QSize large = courbe.TailleNaturelle(false) + bords;
    // Narrow, it takes the screen's height: the verdict under the plot grows when the analysis ends.
    const QSize etroite(courbe.TailleNaturelle(true).width() + bords.width(),
                        ecran->availableGeometry().height());
    const QRect globe(f.globe->mapToGlobal(QPoint(0, 0)), f.globe->size());
    const DispositionCourbe d =
        DisposerFenetreCourbe(Rect(ecran->availableGeometry()), Rect(cadre), Rect(globe), large.width(),
                              large.height(), etroite.width(), etroite.height());
    courbe.setEtroite(d.etroite, d.hauteur - bords.height());
    if (d.deplacerPrincipale)
        f.move(d.principale.x, d.principale.y);
    courbe.move(d.fenetre.x, d.fenetre.y);
}

} // namespace

// The window already shows the last completed trace: it follows every one, shown or not.
void TMainForm::AfCourbeClick() {
    if (!FCourbe->isVisible())
        PlacerCourbe(*this, *FCourbe);
    FCourbe->show();
    FCourbe->raise();
    FCourbe->activateWindow();
}

} // namespace sondavel
