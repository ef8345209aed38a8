// Model entry on the velocity-depth graph and the graph's read-outs.
#include "ui/main/form_sondavel.h"

#include "core/saisie/saisie_modele.h"
#include "ui/common/format_qt.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace sondavel {

namespace {

// The entry's controls: the graph and, beside it, the panel of the entry.
void MontrerSaisie(TMainForm& f) {
    f.DefMod->setChecked(true);
    f.graphe->show();
    f.graphe->raise();
    f.TextXY->hide();
    f.PanelTraceMod->move(f.graphe->x() + f.graphe->width() + 5,
                          f.graphe->y() + (f.graphe->height() - f.PanelTraceMod->height()) / 2);
    f.PanelTraceMod->show();
    f.PanelTraceMod->raise();
    f.legraphe->setChecked(true);
}

} // namespace

void TMainForm::DefModClick() {
    MontrerSaisie(*this);
    seance.Etat().DefinirModele(Onde == TypeOnde::S ? CeleriteDefautSKmS : CeleriteDefaut);
    DessinerGraphe();
    DessinerPointsSaisis();
}

// The entered model becomes a copy of the model active now (usual, reference or loaded), and the
// entry goes on from it: a click changes the model from its depth down.
void TMainForm::PartirModeleClick() {
    MontrerSaisie(*this);
    seance.Etat().PartirDuModeleActif();
    DessinerGraphe();
    DessinerPointsSaisis();
}

void TMainForm::AnnulerPointClick() {
    if (!DefMod->isChecked())
        return;
    if (seance.Etat().Annuler()) {
        DessinerGraphe();
        DessinerPointsSaisis();
    }
}

// The marks of the clicked points over the graph (on a layer: the copied picture has none), and
// the undo command, both while a model is entered.
void TMainForm::DessinerPointsSaisis() {
    const bool saisie = DefMod->isChecked();
    AnnulerPoint->setEnabled(saisie && HistoriqueEntree.PeutAnnuler());
    if (!CouchePoints)
        CouchePoints = graphe->AjouterCouche();
    QImage& couche = CouchePoints->Dessiner(graphe->size());
    couche.fill(Qt::transparent);
    CouchePoints->vide = !saisie || HistoriqueEntree.Points().empty();
    if (!CouchePoints->vide) {
        QPainter p(&couche);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 140, 0));
        for (const PointSaisi& point : HistoriqueEntree.Points()) {
            // The inverse of CadreGraphe::IndiceSous: the sample's column, the velocity's row.
            const double x = CadreDuGraphe.OrigineX() +
                             point.indice * CadreDuGraphe.LargeurTrace() / (NbEchantillons - 1.0);
            p.drawEllipse(QPointF(x + 0.5, CadreDuGraphe.Y(point.celerite) + 0.5), 3.5, 3.5);
        }
    }
    graphe->Repeindre();
}

void TMainForm::GrapheMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    if (!DefMod->isChecked())
        return;
    const int k = CadreDuGraphe.IndiceSous(x);
    const double v = CadreDuGraphe.CeleriteSous(y);
    seance.Etat().Cliquer(k, v, Onde == TypeOnde::S ? CeleriteDefautSKmS : CeleriteDefaut);
    DessinerGraphe();
    DessinerPointsSaisis();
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
    DessinerPointsSaisis();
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
