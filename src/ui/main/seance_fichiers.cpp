// Lesson files (".sdvs"): both waves' models, the model and wave in use and the number of rays,
// saved to be opened in another run of the program (a lesson prepared ahead, a pupil's work kept).
#include "ui/main/form_sondavel.h"

#include "core/seance/fichier_seance.h"
#include "ui/common/dialogues.h"
#include "ui/common/kit_fenetre.h"
#include "ui/output/export_fichiers.h"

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
    const QString chemin = DemanderFichierSauver(this, FiltreSeance, ExtensionSeance);
    if (chemin.isEmpty())
        return;
    const std::string texte = EncoderSeance(seance.Etat().Donnees());
    EcrireFichierAtomique(this, chemin, QByteArray(texte.data(), static_cast<qsizetype>(texte.size())),
                          QStringLiteral("La séance n'a pas pu être enregistrée"));
}

void TMainForm::OuvrirSeanceClick() {
    const QString chemin = DemanderFichierOuvrir(this, FiltreSeance, ExtensionSeance);
    if (!chemin.isEmpty())
        OuvrirFichierSeance(chemin);
}

void TMainForm::OuvrirFichierSeance(const QString& chemin) {
    QString erreur;
    // One byte more than a lesson file may hold, so that a larger file is refused, not cut.
    const QByteArray octets =
        LireFichierOrdinaire(chemin, static_cast<qint64>(TailleMaxFichierSeance) + 1, erreur);
    LectureSeance lecture;
    if (erreur.isEmpty()) {
        lecture = LireSeance(octets.constData(), static_cast<std::size_t>(octets.size()));
        if (!lecture.ok)
            erreur = QString::fromStdString(lecture.erreur);
        else if (!PretATracer)
            erreur = QStringLiteral("un tracé est en cours : arrêtez-le d'abord (Échap).");
    }
    if (!erreur.isEmpty()) {
        MessageErreur(this, QStringLiteral("La séance « %1 » n'a pas pu être ouverte :\r%2")
                                .arg(QFileInfo(chemin).fileName(), erreur));
        return;
    }
    seance.Etat().Ouvrir(lecture.seance);
    // The ray count as the file has it; the trace below uses it at once.
    ScrollBar1->setValue((NbTraces - 1) / 2);
    BRetracer->hide();
    DessinerGraphe();
    DessinerPointsSaisis();
    QCoreApplication::processEvents();
    TraceRais();
}

} // namespace sondavel
