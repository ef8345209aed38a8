// The main window's side of the travel-time curve window: its creation and the command that shows
// it, beside the globe.
#include "ui/main/form_sondavel.h"

#include "ui/courbe/courbe.h"

#include "core/courbe/place_courbe.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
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

// The curve window opens beside the globe and the panels right of it rather than over them
// (DisposerFenetreCourbe): narrow or compact, and with the main window moved to the screen's left
// edge, when the screen has no room otherwise. The frames are taken as large as the main window's
// around its client area: a hidden window has none yet.
void PlacerCourbe(TMainForm& f, TFCourbe& courbe) {
    const QScreen* ecran = f.screen();
    if (!ecran)
        return;
    const QRect cadre = f.frameGeometry();
    const QSize bords = cadre.size() - f.geometry().size();
    const QSize large = courbe.TailleNaturelle(FormeCourbe::Large) + bords;
    // Narrow, it takes the screen's height: the verdict under the plot grows when the analysis ends.
    const int hauteur = ecran->availableGeometry().height();
    const int etroite = courbe.TailleNaturelle(FormeCourbe::Etroite).width() + bords.width();
    const int compacte = courbe.TailleNaturelle(FormeCourbe::Compacte).width() + bords.width();
    const QRect globe(f.globe->mapToGlobal(QPoint(0, 0)), f.globe->size());
    // What the pupil works with beside the globe: the model's frame, the entry panel, the speed box.
    QRect panneaux;
    for (const QWidget* w :
         {static_cast<const QWidget*>(f.LModeleAffiche), static_cast<const QWidget*>(f.PanelTraceMod),
          static_cast<const QWidget*>(f.Panel13), static_cast<const QWidget*>(f.LTitre)})
        panneaux |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    const DispositionCourbe d =
        DisposerFenetreCourbe(Rect(ecran->availableGeometry()), Rect(cadre), Rect(globe), Rect(panneaux),
                              {large.width(), large.height(), etroite, hauteur, compacte, hauteur});
    courbe.setForme(d.forme, d.hauteur - bords.height());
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
