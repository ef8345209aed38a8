// The main window's side of the travel-time curve window: its creation, the command that shows it
// and its refresh after every completed trace.
#include "ui/main/form_sondavel.h"

#include "ui/courbe/courbe.h"

#include <QAction>

namespace sondavel {

void TMainForm::CreerFenetreCourbe() {
    FCourbe.Fabrique([this] {
        auto* courbe = new TFCourbe(this);
        courbe->setImprimeur([this, courbe](const QImage& image) { ImprimerPour(courbe, image); });
        courbe->ActionImprimer()->setVisible(Imprimer->isVisible());
        ActualiserCourbe(*courbe);
        return courbe;
    });
}

void TMainForm::RafraichirCourbe() {
    const QString modele = ModeleActif == 0 ? QStringLiteral("modèle usuel") : QStringLiteral("modèle entré");
    legendeCourbe_ = QStringLiteral("%1, %2 rais").arg(modele).arg(NbTraces);
    if (TFCourbe* courbe = FCourbe.SiCreee())
        ActualiserCourbe(*courbe);
}

// The last completed trace (the window built after it shows it too).
void TMainForm::ActualiserCourbe(TFCourbe& courbe) {
    courbe.Actualiser(TempsArrivee, TempsDisponibles, legendeCourbe_);
}

// The window already shows the last completed trace: it follows every one, shown or not.
void TMainForm::AfCourbeClick() {
    FCourbe->show();
    FCourbe->raise();
    FCourbe->activateWindow();
}

} // namespace sondavel
