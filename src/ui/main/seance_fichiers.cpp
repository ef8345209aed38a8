// Lesson files (".sdvs"): both waves' models, the model and wave in use and the number of rays,
// saved to be opened in another run of the program (a lesson prepared ahead, a pupil's work kept).
#include "ui/main/form_sondavel.h"

#include "core/modele/fichier_modele.h"
#include "core/seance/fichier_seance.h"
#include "ui/common/dialogues.h"
#include "ui/common/kit_fenetre.h"
#include "ui/common/question.h"
#include "ui/output/export_fichiers.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace sondavel {

namespace {
const QString FiltreSeance = QStringLiteral("Séance Sondavel (*.sdvs)");
const QString ExtensionSeance = QStringLiteral(".sdvs");
} // namespace

void TMainForm::CreerFichiersSeance() {
    // In the Modèle menu, after the commands of model files.
    MenuMod->addSeparator();
    OuvrirSeance = Commande(this, MenuMod, "OuvrirSeance", QStringLiteral("&Ouvrir une séance…"),
                            &TMainForm::OuvrirSeanceClick);
    EnregistrerSeance =
        Commande(this, MenuMod, "EnregistrerSeance", QStringLiteral("&Enregistrer la séance…"),
                 &TMainForm::EnregistrerSeanceClick);
}

void TMainForm::EnregistrerSeanceClick() {
    EnregistrerSeanceSous();
}

bool TMainForm::EnregistrerSeanceSous() {
    const QString chemin = DemanderFichierSauver(this, FiltreSeance, ExtensionSeance);
    if (chemin.isEmpty())
        return false;
    // The records' files are written relative to the lesson's folder: a lesson prepared with its
    // records in one folder opens from a USB key or another computer.
    const std::string texte =
        EncoderSeance(seance.Etat().Donnees(QFileInfo(chemin).absolutePath().toStdString()));
    if (!EcrireFichierAtomique(this, chemin, QByteArray(texte.data(), static_cast<qsizetype>(texte.size())),
                               QStringLiteral("La séance n'a pas pu être enregistrée")))
        return false;
    seance.Etat().ModeleEnregistre(TypeOnde::P);
    seance.Etat().ModeleEnregistre(TypeOnde::S);
    seance.Etat().SeanceEnregistree();
    return true;
}

bool TMainForm::EnregistrerSeanceAvant(const QString& avant) {
    const Seance& s = seance.Etat();
    QStringList quoi;
    for (const std::string& c : s.SeanceNonEnregistree())
        quoi << QString::fromStdString(c);
    for (TypeOnde o : {TypeOnde::P, TypeOnde::S})
        if ((o == Onde ? s.courant : s.autre).modifie)
            quoi << QStringLiteral("le modèle entré des ondes %1").arg(o == TypeOnde::S ? u'S' : u'P');
    if (quoi.isEmpty())
        return true;
    const QString texte = QStringLiteral("La séance a changé depuis son dernier enregistrement (%1).\n"
                                         "L'enregistrer %2 ?")
                              .arg(quoi.join(QStringLiteral(", ")), avant);
    switch (PoserQuestion(this, texte,
                          {QStringLiteral("Enregistrer la séance"),
                           QStringLiteral("Continuer sans enregistrer"), QStringLiteral("Annuler")})) {
    case 0:
        return EnregistrerSeanceSous();
    case 1:
        return true;
    default:
        return false;
    }
}

void TMainForm::OuvrirSeanceClick() {
    const QString chemin = DemanderFichierOuvrir(this, FiltreSeance, ExtensionSeance);
    if (!chemin.isEmpty())
        OuvrirFichierSeance(chemin);
}

void TMainForm::OuvrirFichierSeance(const QString& chemin) {
    if (ApresLeTrace([this, chemin] { OuvrirFichierSeance(chemin); }))
        return;
    QString erreur;
    // One byte more than a lesson file may hold, so that a larger file is refused, not cut.
    const QByteArray octets =
        LireFichierOrdinaire(chemin, static_cast<qint64>(TailleMaxFichierSeance) + 1, erreur);
    LectureSeance lecture;
    if (erreur.isEmpty()) {
        lecture = LireSeance(octets.constData(), static_cast<std::size_t>(octets.size()));
        if (!lecture.ok)
            erreur = QString::fromStdString(lecture.erreur);
    }
    if (!erreur.isEmpty()) {
        MessageErreur(this, QStringLiteral("La séance « %1 » n'a pas pu être ouverte :\r%2")
                                .arg(QFileInfo(chemin).fileName(), erreur));
        return;
    }
    // The lesson in the window, its records and the pupils' picks, are not replaced unsaved.
    if (!EnregistrerSeanceAvant(QStringLiteral("avant d'ouvrir « %1 »").arg(QFileInfo(chemin).fileName())))
        return;
    seance.Etat().Ouvrir(lecture.seance);
    // The ray count as the file has it; the trace below uses it at once.
    ScrollBar1->setValue((NbTraces - 1) / 2);
    BRetracer->hide();
    DessinerGraphe();
    DessinerPointsSaisis();
    QCoreApplication::processEvents();
    TraceRais();
    // The lesson's real records, read again from their files.
    if (!lecture.seance.enregistrements.empty()) {
        AfSismogrammes->trigger();
        FSismogrammes->RetablirEnregistrements(lecture.seance, QFileInfo(chemin).absolutePath());
    }
    // What the file holds is saved; records that could not be read again were said, and saving
    // now would leave them out.
    seance.Etat().SeanceEnregistree();
}

bool TMainForm::EnregistrerAvantDeQuitter() {
    const Seance& s = seance.Etat();
    // The lesson's work (records, picks, stations) goes into the lesson file, with the models.
    if (!s.SeanceNonEnregistree().empty())
        return EnregistrerSeanceAvant(QStringLiteral("avant de quitter"));
    if (!s.TravailNonEnregistre())
        return true;
    std::vector<TypeOnde> ondes;
    for (TypeOnde o : {Onde, Onde == TypeOnde::P ? TypeOnde::S : TypeOnde::P})
        if ((o == Onde ? s.courant : s.autre).modifie)
            ondes.push_back(o);
    const auto nom = [](TypeOnde o) { return o == TypeOnde::S ? QStringLiteral("S") : QStringLiteral("P"); };
    const QString texte =
        ondes.size() == 2
            ? QStringLiteral("Les modèles entrés des ondes P et S ont été modifiés depuis leur dernier "
                             "enregistrement.\nLes enregistrer avant de quitter ?")
            : QStringLiteral("Le modèle entré des ondes %1 a été modifié depuis son dernier enregistrement.\n"
                             "L'enregistrer avant de quitter ?")
                  .arg(nom(ondes.front()));
    switch (PoserQuestion(this, texte,
                          {QStringLiteral("Enregistrer"), QStringLiteral("Quitter sans enregistrer"),
                           QStringLiteral("Annuler")})) {
    case 0:
        break;
    case 1:
        return true;
    default:
        return false;
    }
    // Each wave's entered model in a model file, as "Sauvegarder" writes it.
    for (TypeOnde o : ondes) {
        const QString chemin = DemanderFichierSauver(
            this, QStringLiteral("Modèle des ondes %1 (*.sdv)").arg(nom(o)), QStringLiteral(".sdv"));
        if (chemin.isEmpty())
            return false;
        const auto octets = EncoderModele((o == Onde ? s.courant : s.autre).profils[1], o);
        if (!EcrireFichierAtomique(this, chemin,
                                   QByteArray(reinterpret_cast<const char*>(octets.data()),
                                              static_cast<qsizetype>(octets.size())),
                                   QStringLiteral("Le modèle n'a pas pu être enregistré")))
            return false;
        seance.Etat().ModeleEnregistre(o);
    }
    return true;
}

} // namespace sondavel
