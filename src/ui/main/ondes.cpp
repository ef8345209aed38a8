// The choice of waves: P waves (the program's models) or S waves, whose rays stop in a liquid
// layer. Each wave has its own usual and entered models in the lesson; the menu swaps them.
#include "ui/main/form_sondavel.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace sondavel {

void TMainForm::CreerChoixOnde() {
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
    MarquerOnde();
    // Whatever changes the waves (this menu, a model file of the other wave, a lesson opened): the
    // check marks, and the marks and the undo of this wave's entry.
    connect(&seance, &SeanceQt::ondeChangee, this, [this] {
        MarquerOnde();
        DessinerPointsSaisis();
    });
}

void TMainForm::MarquerOnde() {
    OndesP->setChecked(Onde == TypeOnde::P);
    OndesS->setChecked(Onde == TypeOnde::S);
}

// A trace reads the profiles at every step: the waves change only between traces.
void TMainForm::ChoisirOnde(TypeOnde onde) {
    if (!PretATracer || onde == Onde) {
        MarquerOnde();
        return;
    }
    seance.Etat().ChangerOnde(onde);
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
