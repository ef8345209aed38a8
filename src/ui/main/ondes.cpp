// The choice of waves: P waves (the program's models) or S waves, whose rays stop in a liquid
// layer. Each wave has its own usual and entered models; the menu swaps them.
#include "ui/main/form_sondavel.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include <utility>

namespace sondavel {

void TMainForm::CreerChoixOnde() {
    // The S models wait aside: the usual one built from iasp91's S velocities, the entered one
    // uniform until the pupil draws one.
    autreOnde_.profils[0] = ModeleUsuelS(RayonTerre);
    autreOnde_.profils[1].fill(CeleriteDefautSKmS);

    auto* groupe = new QActionGroup(this);
    ChoisirMod->addSeparator();
    const auto entree = [&](const QString& texte, const char* nom, void (TMainForm::*slot)()) {
        auto* a = new QAction(texte, groupe);
        a->setObjectName(QString::fromLatin1(nom));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, slot);
        ChoisirMod->addAction(a);
        return a;
    };
    OndesP = entree(QStringLiteral("Ondes &P"), "OndesP", &TMainForm::OndesPClick);
    OndesS = entree(QStringLiteral("Ondes &S"), "OndesS", &TMainForm::OndesSClick);
    OndesP->setChecked(true);
}

void TMainForm::ChangerOnde(TypeOnde onde) {
    if (onde != Onde) {
        std::swap(Profils, autreOnde_.profils);
        std::swap(NomModeleCharge, autreOnde_.nomCharge);
        std::swap(ChargeDeReference, autreOnde_.deReference);
        std::swap(ProfilCharge, autreOnde_.profilCharge);
        std::swap(HistoriqueEntree, autreOnde_.historique);
        std::swap(DernierIndice, autreOnde_.dernierIndice);
        Onde = onde;
        DessinerPointsSaisis(); // the marks and the undo of this wave's entry
    }
    OndesP->setChecked(onde == TypeOnde::P);
    OndesS->setChecked(onde == TypeOnde::S);
}

// A trace reads the profiles at every step: the waves change only between traces.
void TMainForm::ChoisirOnde(TypeOnde onde) {
    if (!PretATracer || onde == Onde) {
        ChangerOnde(Onde);
        return;
    }
    ChangerOnde(onde);
    DessinerGraphe();
    QCoreApplication::processEvents();
    TraceRais();
}

void TMainForm::OndesPClick() {
    ChoisirOnde(TypeOnde::P);
}

void TMainForm::OndesSClick() {
    ChoisirOnde(TypeOnde::S);
}

} // namespace sondavel
