// The main window's side of the travel-time curve window: its creation, the command that shows it
// and its refresh after every completed trace.
#include "ui/main/form_sondavel.h"

#include "output/gestion_impression.h"
#include "output/impression.h"
#include "ui/courbe/courbe.h"

#include <QAction>

namespace sondavel {

void TMainForm::CreerFenetreCourbe() {
    FCourbe = new TFCourbe(this);
    FCourbe->setImprimeur([this](const QImage& image) {
        if (!ImprimerAvecMiseEnPage(FCourbe, *FGestimprim, image)) {
            if (FGestimprim->SansImprimante)
                AppliquerVisibiliteImprimer(false);
        }
    });
}

void TMainForm::RafraichirCourbe() {
    if (!FCourbe)
        return;
    const QString modele = ModeleActif == 0 ? QStringLiteral("modèle usuel") : QStringLiteral("modèle entré");
    FCourbe->Actualiser(TempsArrivee, TempsDisponibles,
                        QStringLiteral("%1, %2 rais").arg(modele).arg(NbTraces));
}

// The window already shows the last completed trace: it follows every one, shown or not.
void TMainForm::AfCourbeClick() {
    FCourbe->show();
    FCourbe->raise();
    FCourbe->activateWindow();
}

} // namespace sondavel
