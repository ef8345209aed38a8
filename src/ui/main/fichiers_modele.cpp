// Saving and loading velocity models (".sdv" files).
#include "ui/main/form_sondavel.h"

#include "core/bureau/ligne_commande.h"
#include "core/modele/fichier_modele.h"
#include "ui/common/dialogues.h"
#include "ui/output/export_fichiers.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace sondavel {

namespace {
const QString FiltreSondavel = QStringLiteral("Fichier Sondavel (*.sdv)");
const QString ExtensionSondavel = QStringLiteral(".sdv");
const QString ExtensionSeance = QStringLiteral(".sdvs");

QString Nom(const QString& chemin) {
    return QStringLiteral("« %1 »").arg(QFileInfo(chemin).fileName());
}
} // namespace

void TMainForm::SauveModClick() {
    const QString chemin = DemanderFichierSauver(this, FiltreSondavel, ExtensionSondavel);
    if (chemin.isEmpty())
        return;
    // Written beside the target and renamed over it only once complete: a failed save leaves the
    // old file as it was.
    // An S model is written after a mark that keeps it from ever being read as a P model.
    const auto octets = EncoderModele(Profils[ModeleActif == 0 ? 0 : 1], Onde);
    if (EcrireFichierAtomique(
            this, chemin,
            QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size())),
            QStringLiteral("Le modèle n'a pas pu être enregistré")) &&
        ModeleActif != 0)
        seance.Etat().ModeleEnregistre(Onde);
}

void TMainForm::ChargerModClick() {
    const QString chemin = DemanderFichierOuvrir(this, FiltreSondavel, ExtensionSondavel);
    if (chemin.isEmpty())
        return;
    ChargerFichierModele(chemin);
}

void TMainForm::ChargerFichierModele(const QString& chemin) {
    if (ApresLeTrace([this, chemin] { ChargerFichierModele(chemin); }))
        return;
    const QFileInfo info(chemin);
    QString erreur;
    // Bytes beyond one profile (after the mark of an S file) are ignored; never read more.
    const QByteArray octets = LireFichierOrdinaire(chemin, static_cast<qint64>(TailleFichierModeleS), erreur);
    LectureFichierModele lecture;
    if (erreur.isEmpty()) {
        lecture = LireFichierModele(reinterpret_cast<const unsigned char*>(octets.constData()),
                                    static_cast<std::size_t>(octets.size()));
        if (!lecture.ok)
            erreur = QString::fromStdString(lecture.erreur);
    }
    if (!erreur.isEmpty()) {
        MessageErreur(this, QStringLiteral("Le modèle %1 n'a pas pu être lu :\r%2").arg(Nom(chemin), erreur));
        return;
    }
    // A file of S velocities traces S waves, a file of P velocities P waves.
    seance.Etat().ChargerModele(lecture.profil, lecture.onde, info.fileName().toStdString(), false);
    DessinerGraphe();
    QCoreApplication::processEvents();
    TraceRais();
}

void TMainForm::OuvrirFichier(const QString& chemin) {
    if (chemin.endsWith(ExtensionSeance, Qt::CaseInsensitive))
        OuvrirFichierSeance(chemin);
    else
        ChargerFichierModele(chemin);
}

void TMainForm::OuvrirArguments(const QStringList& arguments) {
    // The file manager passes one file ("sondavel %f"), a model or a lesson. More are refused,
    // said before the first is opened and traced. Real records may be many: they open together in
    // the record section.
    std::vector<std::string> mots;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        mots.push_back(arguments[i].toStdString());
    LigneCommande ligne = LireLigneCommande(mots);
    // Real records (any file that is not a model or a lesson) go to the record section, together.
    QStringList enregistrements;
    std::vector<std::string> fichiers;
    for (const std::string& f : ligne.fichiers) {
        const QString chemin = QString::fromStdString(f);
        if (chemin.endsWith(ExtensionSondavel, Qt::CaseInsensitive) ||
            chemin.endsWith(ExtensionSeance, Qt::CaseInsensitive))
            fichiers.push_back(f);
        else
            enregistrements << chemin;
    }
    ligne.fichiers = std::move(fichiers);
    if (!enregistrements.isEmpty()) {
        AfSismogrammes->trigger();
        FSismogrammes->OuvrirEnregistrements(enregistrements);
    }
    if (ligne.fichiers.empty())
        return;
    if (ligne.fichiers.size() > 1) {
        QStringList noms;
        for (std::size_t i = 1; i < ligne.fichiers.size(); ++i)
            noms << Nom(QString::fromStdString(ligne.fichiers[i]));
        const QString liste = noms.size() == 1 ? noms.front()
                                               : noms.mid(0, noms.size() - 1).join(QStringLiteral(", ")) +
                                                     QStringLiteral(" et ") + noms.back();
        MessageErreur(this, QStringLiteral("Un seul fichier à la fois : %1 %2.")
                                .arg(liste, noms.size() == 1 ? QStringLiteral("n'a pas été ouvert")
                                                             : QStringLiteral("n'ont pas été ouverts")));
    }
    OuvrirFichier(QString::fromStdString(ligne.fichiers.front()));
}

QString FichierSondavelDepose(const QMimeData* donnees) {
    if (donnees == nullptr || !donnees->hasUrls())
        return {};
    const QList<QUrl> adresses = donnees->urls();
    if (adresses.size() != 1 || !adresses.front().isLocalFile())
        return {};
    const QString chemin = adresses.front().toLocalFile();
    return chemin.endsWith(ExtensionSondavel, Qt::CaseInsensitive) ||
                   chemin.endsWith(ExtensionSeance, Qt::CaseInsensitive)
               ? chemin
               : QString();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* evenement) {
    if (!FichierSondavelDepose(evenement->mimeData()).isEmpty())
        evenement->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* evenement) {
    const QString chemin = FichierSondavelDepose(evenement->mimeData());
    if (chemin.isEmpty())
        return;
    evenement->acceptProposedAction();
    // Loaded once the drop is over: the program that sent the file does not wait for the trace.
    QTimer::singleShot(0, this, [this, chemin] { OuvrirFichier(chemin); });
}

} // namespace sondavel
