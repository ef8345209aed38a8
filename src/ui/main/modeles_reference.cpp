// The reference Earth models (iasp91, ak135, PREM) put into the entered model, and the window's
// title that names the one in use.
#include "ui/main/form_sondavel.h"

#include "ui/common/dialogues.h"
#include "ui/common/kit_fenetre.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace sondavel {

// MenuMod and DefMod must exist already: the submenu is inserted just before DefMod and has
// MenuMod as parent, which deletes it.
void TMainForm::CreerModelesReference() {
    ModelesReference = new QMenu(QStringLiteral("Modèles de référence"), MenuMod);
    ModelesReference->setObjectName(QStringLiteral("ModelesReference"));
    MenuMod->insertMenu(DefMod, ModelesReference);
    const auto entree = [this](ModeleReference modele, const char* nom, void (TMainForm::*slot)()) {
        // A string_view need not end with a null character, so its size is passed along with its
        // data.
        const std::string_view texte = sondavel::NomModeleReference(modele);
        return Commande(this, ModelesReference, nom,
                        QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())), slot);
    };
    RefIasp91 = entree(ModeleReference::Iasp91, "RefIasp91", &TMainForm::RefIasp91Click);
    RefAk135 = entree(ModeleReference::Ak135, "RefAk135", &TMainForm::RefAk135Click);
    RefPrem = entree(ModeleReference::Prem, "RefPrem", &TMainForm::RefPremClick);
}

void TMainForm::RefIasp91Click() {
    ChargerModeleReference(ModeleReference::Iasp91);
}
void TMainForm::RefAk135Click() {
    ChargerModeleReference(ModeleReference::Ak135);
}
void TMainForm::RefPremClick() {
    ChargerModeleReference(ModeleReference::Prem);
}

void TMainForm::ChargerModeleReference(ModeleReference modele) {
    // When ApresLeTrace returns true, this call loads nothing. The lambda holds its own copy of
    // modele, so it stays valid after this method has returned.
    if (ApresLeTrace([this, modele] { ChargerModeleReference(modele); }))
        return;
    const std::string_view nom = sondavel::NomModeleReference(modele);
    const QString nomQt = QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size()));
    // As loading a model file does.
    std::string erreur;
    // On failure the reason goes into erreur and is shown; the graph is not redrawn and no trace
    // starts.
    if (!seance.Etat().ChargerReference(modele, erreur)) {
        MessageErreur(this, QStringLiteral("Le modèle de référence %1 n'a pas pu être lu :\r%2")
                                .arg(nomQt, QString::fromStdString(erreur)));
        return;
    }
    DessinerGraphe();
    // Lets the redrawn graph appear before TraceRais starts. Other waiting events are handled here
    // too, so the window's state may change between the two calls.
    QCoreApplication::processEvents();
    TraceRais();
}

QString TMainForm::NomModeleActif() const {
    return QString::fromStdString(seance.Etat().NomModeleActif());
}

// Three titles are possible: the program's name alone when no loaded model is active, "modèle" and
// the name for a reference model, or the name alone for another loaded one. With nomCharge "PREM",
// deReference set and S waves in use, it reads "Sondavel — modèle PREM (ondes S)".
void TMainForm::MettreAJourTitre() {
    const ModelesOnde& m = seance.Etat().courant;
    const QString nom = QString::fromStdString(m.nomCharge);
    QString titre = !seance.Etat().ModeleChargeActif() ? QStringLiteral("Sondavel")
                    : m.deReference                    ? QStringLiteral("Sondavel — modèle %1").arg(nom)
                                                       : QStringLiteral("Sondavel — %1").arg(nom);
    if (Onde == TypeOnde::S)
        titre += QStringLiteral(" (ondes S)");
    if (windowTitle() != titre)
        setWindowTitle(titre);
    // Done even when the title has not changed, because the label also depends on the trace, the
    // ray count and the mouse reading.
    MettreAJourModeleAffiche();
}

} // namespace sondavel
