// The commands of the main window that lead to the other windows: copy and print, the Moho window,
// the information and about windows, and the hidden print command.
#include "ui/main/form_sondavel.h"

#include "ui/common/dialogues.h"
#include "ui/courbe/courbe.h"
#include "ui/info/app.h"
#include "ui/info/info.h"
#include "ui/moho/moho.h"
#include "ui/output/gestion_impression.h"
#include "ui/output/impression.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>

namespace sondavel {

// The Moho window opens the information window on the page that explains it.
static_assert(TFMoho::PageInfoMoho == TFormInfo::PageMoho);

// Registers how each secondary window is built. The lambdas run later, which matters for
// EconomiserEncre: the constructor calls CreerExports, which creates that action, only after this
// method, so the Moho window must not be built before then.
void TMainForm::CreerFenetresSecondaires() {
    FGestimprim.Fabrique([this] { return new TFGestimprim(this); });
    FMoho.Fabrique([this] {
        auto* moho = new TFMoho(this);
        // Both callbacks pass the Moho window as parent, so the print and export dialogs belong to
        // it and not to the main window.
        moho->setImprimeur([this, moho](const QImage& image) { ImprimerPour(moho, image); });
        moho->setExporteur([this, moho](const QImage& image, bool pdf) { ExporterImage(moho, image, pdf); });
        moho->setEconomiserEncre(EconomiserEncre);
        moho->setFormInfo([this] { return FormInfo.get(); },
                          [this](int page) {
                              // FormInfo may hold any QWidget given to setFenetresInfo; one that
                              // is not a TFormInfo ignores the page request.
                              if (auto* info = qobject_cast<TFormInfo*>(FormInfo.get()))
                                  info->ChoisirPage(page);
                          });
        // AppliquerVisibiliteImprimer reaches only windows that already exist, so a window built
        // later copies the current state here.
        moho->ActionImprimer()->setVisible(Imprimer->isVisible());
        return moho;
    });
    FormInfo.Fabrique([this]() -> QWidget* { return new TFormInfo(this); });
    APropos.Fabrique([this]() -> QWidget* { return new TAPropos(this); });
    CreerFenetreCourbe();
    CreerFenetreSismogrammes();
}

// A false result alone keeps the command: it is hidden only if SansImprimante is set too, which is
// read after the attempt.
void TMainForm::ImprimerPour(QWidget* fenetre, const QImage& image) {
    // Without a printer, "Imprimer" is hidden in every window.
    if (!ImprimerAvecMiseEnPage(fenetre, *FGestimprim, image) && FGestimprim->SansImprimante)
        AppliquerVisibiliteImprimer(false);
}

void TMainForm::setFenetresInfo(QWidget* formInfo, QWidget* aPropos) {
    FormInfo.Remplacer(formInfo);
    APropos.Remplacer(aPropos);
}

// SiCreee gives null for a window not built yet, so changing the visibility never builds one.
void TMainForm::AppliquerVisibiliteImprimer(bool visible) {
    Imprimer->setVisible(visible);
    if (TFMoho* moho = FMoho.SiCreee())
        moho->ActionImprimer()->setVisible(visible);
    if (TFCourbe* courbe = FCourbe.SiCreee())
        courbe->ActionImprimer()->setVisible(visible);
    if (TFSismogrammes* sismogrammes = FSismogrammes.SiCreee())
        sismogrammes->ActionImprimer()->setVisible(visible);
}

void TMainForm::FormKeyDown(int touche, Qt::KeyboardModifiers modificateurs) {
    if (touche != Qt::Key_I || !(modificateurs & Qt::ControlModifier))
        return;
    if (FGestimprim->SansImprimante)
        AppliquerVisibiliteImprimer(false);
    else
        AppliquerVisibiliteImprimer(!Imprimer->isVisible());
}

// Composed at screen size, with a null pointer in place of the graph when it is hidden.
QImage TMainForm::ImageCoupe() const {
    const QImage affiche = globe->ImageAffichee();
    return ComposerImageCoupe(affiche, graphe->isVisible() ? &graphe->Bitmap() : nullptr,
                              globe->Bitmap().size());
}

void TMainForm::CopierClick() {
    CopierImage(ImageCoupe());
}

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
    if (!FormInfo.get())
        return;
    // Placed 15 pixels right of the globe and centred on the window's height: with y 100 and
    // heights 700 and 500, the top is at 100 + 200 / 2 = 200.
    FormInfo->move(x() + globe->x() + globe->width() + 15, y() + (height() - FormInfo->height()) / 2);
    if (auto* info = qobject_cast<TFormInfo*>(FormInfo.get()))
        info->ChoisirPage(0);
    FormInfo->show();
    FormInfo->raise();
    FormInfo->activateWindow();
}

void TMainForm::AproposdeClick() {
    if (!APropos.get())
        return;
    APropos->show();
    APropos->raise();
    APropos->activateWindow();
}

} // namespace sondavel
