// « Afficher › Taille »: every window larger for a projector. The size is kept in the settings and
// applied at the next start, which the program offers to do at once.
#include "ui/main/form_sondavel.h"

#include "core/bureau/taille_affichage.h"
#include "ui/common/dialogues.h"
#include "ui/common/kit_fenetre.h"
#include "ui/common/question.h"
#include "ui/common/taille_fenetres.h"

#include <QAction>
#include <QActionGroup>
#include <QLocale>
#include <QMenu>
#include <QScreen>

namespace sondavel {

namespace {

QString TexteTaille(int pourcent) {
    return QStringLiteral("%1\u00A0%").arg(pourcent);
}

} // namespace

void TMainForm::CreerTaille() {
    Afficher->addSeparator();
    Taille = Nommer(Afficher->addMenu(QStringLiteral("Tai&lle")), "Taille");
    Taille->menuAction()->setToolTip(
        QStringLiteral("Agrandit le texte, le globe et toutes les fenêtres, pour un projecteur."));
    Taille->setToolTipsVisible(true);
    auto* groupe = new QActionGroup(Taille);
    const int enregistree = TailleEnregistree();
    for (const int pourcent : TaillesAffichage) {
        QAction* action = Cochable(Taille->addAction(TexteTaille(pourcent)));
        action->setObjectName(QStringLiteral("Taille%1").arg(pourcent));
        action->setData(pourcent);
        action->setChecked(pourcent == enregistree);
        action->setToolTip(pourcent == 100 ? QStringLiteral("Les fenêtres à leur taille ordinaire.")
                                           : QStringLiteral("Les fenêtres %1 fois plus grandes.")
                                                 .arg(QLocale(QLocale::French).toString(pourcent / 100.0)));
        groupe->addAction(action);
        connect(action, &QAction::triggered, this, [this, pourcent] { ChoisirTaille(pourcent); });
    }
    connect(Taille, &QMenu::aboutToShow, this, &TMainForm::MarquerTaillesTropGrandes);
}

// Each size the window would be larger than the screen at says so: it would scroll.
void TMainForm::MarquerTaillesTropGrandes() {
    const QScreen* ecran = screen();
    if (!ecran)
        return;
    // Measured at 100 %: the screen's area and the window's as it opens, with its frame.
    const QSize zone = ecran->availableGeometry().size() * TailleEnCours() / 100;
    const QSize bords = frameGeometry().size() - size();
    const QSize fenetre = TailleOrdinaire + bords;
    for (QAction* action : Taille->actions()) {
        const int pourcent = action->data().toInt();
        const bool tient =
            TientALaTaille(fenetre.width(), fenetre.height(), pourcent, zone.width(), zone.height());
        action->setText(
            tient ? TexteTaille(pourcent)
                  : QStringLiteral("%1 (la fenêtre défilera sur cet écran)").arg(TexteTaille(pourcent)));
    }
}

void TMainForm::ChoisirTaille(int pourcent) {
    if (pourcent == TailleEnregistree())
        return;
    EnregistrerTaille(pourcent);
    // Back to the size the windows have now: nothing to restart for.
    if (pourcent == TailleEnCours())
        return;
    const int choix =
        PoserQuestion(this,
                      QStringLiteral("Les fenêtres seront affichées à %1 au prochain démarrage de Sondavel.\n"
                                     "Redémarrer Sondavel maintenant ?")
                          .arg(TexteTaille(pourcent)),
                      {QStringLiteral("Redémarrer maintenant"), QStringLiteral("Plus tard")});
    if (choix != 0)
        return;
    // As « Quitter »: the entered models changed since they were saved are offered to be saved.
    if (!EnregistrerAvantDeQuitter())
        return;
    if (!Redemarrer()) {
        MessageErreur(this, QStringLiteral("Sondavel n'a pas pu être redémarré : la nouvelle taille "
                                           "s'appliquera au prochain démarrage."));
        return;
    }
    fermeture_ = true;
    close();
}

} // namespace sondavel
