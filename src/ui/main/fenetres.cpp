// The commands of the main window that lead to the other windows: copy and print, the Moho window,
// the information and about windows, and the hidden print command.
#include "ui/main/form_sondavel.h"

#include "output/gestion_impression.h"
#include "output/impression.h"
#include "ui/common/dialogues.h"
#include "ui/courbe/courbe.h"
#include "ui/info/info.h"
#include "ui/moho/moho.h"

#include <QAction>

namespace sondavel {

void TMainForm::CreerFenetresSecondaires() {
    FGestimprim = new TFGestimprim(this);
    FMoho = new TFMoho(this);
    FMoho->setImprimeur([this](const QImage& image) {
        if (!ImprimerAvecMiseEnPage(FMoho, *FGestimprim, image)) {
            if (FGestimprim->SansImprimante) AppliquerVisibiliteImprimer(false);
        }
    });
    CreerFenetreCourbe();
}

void TMainForm::setFenetresInfo(QWidget* formInfo, QWidget* aPropos) {
    FormInfo = formInfo;
    APropos = aPropos;
    if (FMoho) FMoho->setFormInfo(formInfo);
}

void TMainForm::AppliquerVisibiliteImprimer(bool visible) {
    Imprimer->setVisible(visible);
    if (FMoho) FMoho->ActionImprimer()->setVisible(visible);
    if (FCourbe) FCourbe->ActionImprimer()->setVisible(visible);
}

void TMainForm::FormKeyDown(int touche, Qt::KeyboardModifiers modificateurs) {
    if (touche != Qt::Key_I || !(modificateurs & Qt::ControlModifier)) return;
    if (!FGestimprim || FGestimprim->SansImprimante)
        AppliquerVisibiliteImprimer(false);
    else
        AppliquerVisibiliteImprimer(!Imprimer->isVisible());
}

QImage TMainForm::ImageCoupe() const {
    const QImage affiche = globe->ImageAffichee();
    return ComposerImageCoupe(affiche, graphe->isVisible() ? &graphe->Bitmap() : nullptr,
                              globe->Bitmap().size());
}

void TMainForm::CopierClick() { CopierImage(ImageCoupe()); }

void TMainForm::ImprimerClick() {
    if (FGestimprim->SansImprimante) {
        MessageErreur(this, QStringLiteral("Pas d'imprimante disponible"));
        AppliquerVisibiliteImprimer(false);
        return;
    }
    ImprimerAvecMiseEnPage(this, *FGestimprim, ImageCoupe());
}

void TMainForm::DetailClick() {
    FMoho->show();
    FMoho->raise();
    FMoho->activateWindow();
}

void TMainForm::InformationsClick() {
    if (!FormInfo) return;
    FormInfo->move(x() + globe->x() + globe->width() + 15, y() + (height() - FormInfo->height()) / 2);
    if (auto* info = qobject_cast<TFormInfo*>(FormInfo)) info->ChoisirPage(0);
    FormInfo->show();
    FormInfo->raise();
    FormInfo->activateWindow();
}

void TMainForm::AproposdeClick() {
    if (!APropos) return;
    APropos->show();
    APropos->raise();
    APropos->activateWindow();
}

} // namespace sondavel
