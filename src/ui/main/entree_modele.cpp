// Model entry on the velocity-depth graph and the graph's read-outs.
#include "ui/main/form_sondavel.h"

#include "core/saisie/saisie_modele.h"
#include "ui/common/format_qt.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace sondavel {

void TMainForm::DefModClick() {
    DefMod->setChecked(true);
    graphe->show();
    graphe->raise();
    TextXY->hide();
    PanelTraceMod->move(graphe->x() + graphe->width() + 5,
                        graphe->y() + (graphe->height() - PanelTraceMod->height()) / 2);
    PanelTraceMod->show();
    PanelTraceMod->raise();
    DernierIndice = 0;
    ModeleActif = 1;
    Profils[ModeleActif][0] = Onde == TypeOnde::S ? CeleriteDefautSKmS : CeleriteDefaut;
    legraphe->setChecked(true);
    DessinerGraphe();
}

void TMainForm::GrapheMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    if (!DefMod->isChecked())
        return;
    const int k = CadreDuGraphe.IndiceSous(x);
    const double v = CadreDuGraphe.CeleriteSous(y);
    if (Onde == TypeOnde::S)
        SaisirPointS(Profils[ModeleActif == 0 ? 0 : 1], DernierIndice, k, v, CeleriteDefautSKmS);
    else
        SaisirPoint(Profils[ModeleActif == 0 ? 0 : 1], DernierIndice, k, v, CeleriteDefaut);
    DessinerGraphe();
}

void TMainForm::grapheMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
    const int d = CadreDuGraphe.ProfondeurSous(x);
    const double v = CadreDuGraphe.CeleriteSous(y);
    if (DefMod->isChecked()) {
        TextXY->hide();
        if (d >= 0 && d <= RayonTerre && v > 0 && v < 15.0) {
            LCelerS->setText(QStringLiteral("Célérité : ") + TexteNombre(v, 2) + QStringLiteral("Km/s"));
            LProfS->setText(QStringLiteral("Profondeur : %1 Km").arg(d));
        }
        return;
    }
    if (d < 0 || d >= RayonTerre - 30 || v <= 0 || v >= 15.0) {
        TextXY->hide();
        return;
    }
    TextXY->setText(QStringLiteral("Célérité : ") + TexteNombre(v, 2) +
                    QStringLiteral("Km/s ; Profondeur : %1 Km").arg(d));
    TextXY->adjustSize();
    TextXY->move(graphe->x() + x, graphe->y() + y + 20);
    TextXY->show();
    TextXY->raise();
}

void TMainForm::grapheMouseLeave() {
    TextXY->hide();
}

void TMainForm::FormMouseMove() {
    TextXY->hide();
    LTemps->hide();
}

void TMainForm::BOKModClick() {
    PanelTraceMod->hide();
    DefMod->setChecked(false);
    TraceRais();
}

void TMainForm::legrapheClick() {
    Basculer(legraphe, sender());
    graphe->setVisible(legraphe->isChecked());
    if (graphe->isVisible())
        graphe->raise();
    DessinerGraphe();
    TextXY->hide();
}

} // namespace sondavel
