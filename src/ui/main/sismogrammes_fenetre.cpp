// The main window's side of the record section window: its creation and the command that shows it.
#include "ui/main/form_sondavel.h"

#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>
#include <QScreen>

#include <algorithm>

namespace sondavel {

void TMainForm::CreerFenetreSismogrammes() {
    FSismogrammes.Fabrique([this] {
        auto* sismogrammes = new TFSismogrammes(this);
        sismogrammes->setImprimeur(
            [this, sismogrammes](const QImage& image) { ImprimerPour(sismogrammes, image); });
        sismogrammes->ActionImprimer()->setVisible(Imprimer->isVisible());
        // It shows the last trace, and follows every one from now on.
        sismogrammes->Suivre(seance);
        return sismogrammes;
    });
}

// The window already shows the last trace: it follows every one, shown or not. The first time, it
// takes at most the screen's room.
void TMainForm::AfSismogrammesClick() {
    TFSismogrammes* fenetre = FSismogrammes.get();
    if (!fenetre->isVisible() && !fenetre->property("place").toBool()) {
        fenetre->setProperty("place", true);
        if (const QScreen* ecran = screen()) {
            const QRect libre = ecran->availableGeometry();
            const QSize bords(16, 40); // the frame the window manager adds, about
            fenetre->resize(std::min(fenetre->width(), libre.width() - bords.width()),
                            std::min(fenetre->height(), libre.height() - bords.height()));
            fenetre->move(libre.left() + std::max(0, (libre.width() - fenetre->width() - bords.width()) / 2),
                          libre.top());
        }
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

} // namespace sondavel
