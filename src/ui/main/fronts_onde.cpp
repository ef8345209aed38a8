// The wavefronts: every 100 s of travel, the places of all the rays joined into a line, drawn on a
// layer of the globe of its own so that the picture of the rays stays as it is.
#include "ui/main/form_sondavel.h"

#include "core/modele/arrondi.h"
#include "core/modele/fronts_onde.h"
#include "render/raster.h"

#include <QAction>
#include <QMenu>

namespace sondavel {

namespace {

void DessinerFront(QImage& couche, const std::vector<std::vector<PointFront>>& morceaux) {
    for (const auto& m : morceaux) {
        // Pixels of whole coordinates; a line of one point is one pixel.
        int x0 = ArrondiPair(m.front().x);
        int y0 = ArrondiPair(m.front().y);
        LineSAvecFin(couche, x0, y0, x0, y0, CouleurFrontsOnde);
        for (std::size_t k = 1; k < m.size(); ++k) {
            const int x1 = ArrondiPair(m[k].x);
            const int y1 = ArrondiPair(m[k].y);
            LineSAvecFin(couche, x0, y0, x1, y1, CouleurFrontsOnde);
            x0 = x1;
            y0 = y1;
        }
    }
}

} // namespace

void TMainForm::CreerFrontsOnde() {
    AfFronts = new QAction(QStringLiteral("les fronts d'onde"), this);
    AfFronts->setObjectName(QStringLiteral("AfFronts"));
    AfFronts->setCheckable(true);
    AfFronts->setChecked(false);
    connect(AfFronts, &QAction::triggered, this, &TMainForm::AfFrontsClick);
    Afficher->addAction(AfFronts);

    CoucheFronts = globe->AjouterCouche();
    CoucheFronts->visible = false;
    // The circles stay over the fronts.
    globe->AuPremierPlan(CoucheCercle);
}

void TMainForm::AfFrontsClick() {
    Basculer(AfFronts, sender());
    CoucheFronts->visible = AfFronts->isChecked();
    globe->Repeindre();
}

void TMainForm::CommencerFronts() {
    CoucheFronts->Effacer();
}

void TMainForm::FrontApresBalayage(const TraceurRais& traceur, int balayage) {
    // The fronts of every trace are drawn, shown or not: checking the command after a trace shows
    // those of the last one.
    if (!BalayageDeFront(balayage, traceur.Parametres().pasTemps))
        return;
    DessinerFront(CoucheFronts->Dessiner(globe->Bitmap().size()),
                  FrontOnde(traceur.Rais(), traceur.Parametres()));
}

} // namespace sondavel
