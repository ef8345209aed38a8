/*
 * Routes the program's message, question and file dialog hooks into lambdas that write to the
 * living fixture and answer from its queues. Each fixture remembers the one it replaced, so
 * fixtures must be destroyed in the reverse order of their creation.
 */
#include "commun/capture_dialogues.h"

#include "ui/common/dialogues.h"
#include "ui/common/question.h"

namespace outils {

namespace {
// The fixture whose functions are in place (the innermost one alive).
CaptureDialogues* active = nullptr;
} // namespace

CaptureDialogues::CaptureDialogues(Fichiers fichiers) : fichiers_(fichiers), precedente_(active) {
    Installer();
}

CaptureDialogues::~CaptureDialogues() {
    active = precedente_;
    if (precedente_) {
        precedente_->Installer();
    } else {
        sondavel::RemplacerMessageErreur(nullptr);
        sondavel::RemplacerDialogueFichier(nullptr);
        sondavel::RemplacerQuestion(nullptr);
    }
}

void CaptureDialogues::Installer() {
    active = this;
    sondavel::RemplacerMessageErreur([this](QWidget* parent, const QString& texte) {
        messages << texte;
        parents << parent;
    });
    sondavel::RemplacerQuestion([this](QWidget* parent, const QString& texte, const QStringList& boutons) {
        questions << texte;
        messages << texte;
        parents << parent;
        // With three buttons and no choice left the answer is 3 - 1 = 2.
        return choix.isEmpty() ? int(boutons.size()) - 1 : choix.takeFirst();
    });
    if (fichiers_ == Fichiers::Reels) {
        // An outer fixture may have hooked the file dialogs, so they are explicitly reset.
        sondavel::RemplacerDialogueFichier(nullptr);
        return;
    }
    sondavel::RemplacerDialogueFichier([this](QWidget* parent, bool) {
        parents << parent;
        // Runs before the answer is picked, so it can still change it.
        if (pendantDialogue)
            pendantDialogue();
        return reponses.isEmpty() ? fichier : reponses.takeFirst();
    });
}

} // namespace outils
