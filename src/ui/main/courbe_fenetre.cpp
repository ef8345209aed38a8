// The main window's side of the travel-time curve window: its creation and the command that shows
// it, beside the globe.
#include "ui/main/form_sondavel.h"

#include "ui/courbe/courbe.h"

#include "core/courbe/place_courbe.h"

#include <QAction>
#include <QApplication>
#include <QScreen>

namespace sondavel {

void TMainForm::CreerFenetreCourbe() {
    FCourbe.Fabrique([this] {
        auto* courbe = new TFCourbe(this);
        courbe->setImprimeur([this, courbe](const QImage& image) { ImprimerPour(courbe, image); });
        courbe->ActionImprimer()->setVisible(Imprimer->isVisible());
        // It shows the last trace, and follows every one from now on.
        courbe->Suivre(seance);
        return courbe;
    });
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
