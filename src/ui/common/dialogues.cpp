#include "ui/common/dialogues.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <cerrno>
#include <cstring>

namespace sondavel {

namespace {
FonctionMessage& Message() {
    static FonctionMessage f;
    return f;
}
FonctionFichier& Fichier() {
    static FonctionFichier f;
    return f;
}
} // namespace

void RemplacerMessageErreur(FonctionMessage fonction) {
    Message() = std::move(fonction);
}
void RemplacerDialogueFichier(FonctionFichier fonction) {
    Fichier() = std::move(fonction);
}

namespace {

// The most lines a message box shows; the rest go to its details.
constexpr qsizetype LignesMaxBoite = 20;

// A box with the text, '\r' breaking lines, or the tests' function when they gave one.
void Boite(QWidget* parent, const QString& texte, QMessageBox::Icon icone, const QString& titre) {
    if (Message()) {
        Message()(parent, texte);
        return;
    }
    QString affiche = texte;
    affiche.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A long list (hundreds of files refused) would make a box taller than the screen, its OK
    // button out of reach: the first lines, then the whole list in the box's scrolling details.
    const QStringList lignes = affiche.split(QLatin1Char('\n'));
    QString details;
    if (lignes.size() > LignesMaxBoite) {
        details = affiche;
        affiche =
            lignes.mid(0, LignesMaxBoite - 1).join(QLatin1Char('\n')) +
            QStringLiteral("\n… et %1 autres (voir les détails).").arg(lignes.size() - LignesMaxBoite + 1);
    }
    QMessageBox boite(icone, titre, affiche, QMessageBox::Ok, parent);
    if (!details.isEmpty())
        boite.setDetailedText(details);
    // File names, station codes and reasons read from files are shown as they are, never as HTML.
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

} // namespace

void MessageErreur(QWidget* parent, const QString& texte) {
    Boite(parent, texte, QMessageBox::Critical, QStringLiteral("Erreur"));
}

void MessageInformation(QWidget* parent, const QString& texte) {
    Boite(parent, texte, QMessageBox::Information, QStringLiteral("Sondavel"));
}

QString DemanderFichierOuvrir(QWidget* parent, const QString& filtre, const QString& extension) {
    const QString suffixe = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    QString chemin;
    if (Fichier()) {
        chemin = Fichier()(parent, false);
    } else {
        // A name typed without its extension ("entree1") opens "entree1.sdv", as saving names it.
        QFileDialog dialogue(parent, QStringLiteral("Ouvrir"), QString(), filtre);
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        dialogue.setFileMode(QFileDialog::ExistingFile);
        dialogue.setDefaultSuffix(suffixe);
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return {};
        chemin = dialogue.selectedFiles().constFirst();
    }
    if (!chemin.isEmpty() && !suffixe.isEmpty() && !QFileInfo::exists(chemin) &&
        QFileInfo(chemin).suffix().isEmpty() && QFileInfo::exists(chemin + QLatin1Char('.') + suffixe))
        chemin += QLatin1Char('.') + suffixe;
    return chemin;
}

QStringList DemanderFichiersOuvrir(QWidget* parent, const QString& filtre) {
    if (Fichier()) {
        const QString reponse = Fichier()(parent, false);
        return reponse.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QFileDialog dialogue(parent, QStringLiteral("Ouvrir"), QString(), filtre);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFiles);
    if (dialogue.exec() != QDialog::Accepted)
        return {};
    return dialogue.selectedFiles();
}

QString DemanderFichierSauver(QWidget* parent, const QString& filtre, const QString& extension) {
    QString chemin;
    if (Fichier()) {
        chemin = Fichier()(parent, true);
    } else {
        QFileDialog dialogue(parent, QStringLiteral("Enregistrer sous"), QString(), filtre);
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setDefaultSuffix(extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension);
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return {};
        chemin = dialogue.selectedFiles().constFirst();
    }
    if (!chemin.isEmpty() && QFileInfo(chemin).suffix().isEmpty() && !extension.isEmpty())
        chemin += extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    return chemin;
}

QString RaisonErreurFichier(const QString& texteSysteme) {
    struct Raison {
        int code;
        const char* texte;
    };
#ifdef Q_OS_WIN
    // Qt's text is Windows' message for the system error code, in the system's language.
    static const Raison raisons[] = {
        {2, "fichier ou dossier introuvable"},                      // ERROR_FILE_NOT_FOUND
        {3, "une partie du chemin n'existe pas"},                   // ERROR_PATH_NOT_FOUND
        {5, "accès refusé (droits insuffisants)"},                  // ERROR_ACCESS_DENIED
        {32, "le fichier est ouvert par un autre programme"},       // ERROR_SHARING_VIOLATION
        {112, "disque plein"},                                      // ERROR_DISK_FULL
        {39, "disque plein"},                                       // ERROR_HANDLE_DISK_FULL
        {206, "nom de fichier trop long"},                          // ERROR_FILENAME_EXCED_RANGE
        {19, "support en lecture seule"},                           // ERROR_WRITE_PROTECT
        {21, "le lecteur n'est pas prêt (support retiré ?)"},       // ERROR_NOT_READY
        {23, "erreur d'entrée-sortie (support abîmé ou retiré ?)"}, // ERROR_CRC
        {4, "trop de fichiers ouverts"},                            // ERROR_TOO_MANY_OPEN_FILES
    };
    for (const Raison& r : raisons)
        if (texteSysteme == qt_error_string(r.code))
            return QString::fromUtf8(r.texte);
    return texteSysteme;
#else
    static const Raison raisons[] = {
        {ENOENT, "fichier ou dossier introuvable"},
        {EACCES, "accès refusé (droits insuffisants)"},
        {EPERM, "opération non permise"},
        {ENOSPC, "disque plein"},
        {EDQUOT, "quota du disque dépassé"},
        {ENAMETOOLONG, "nom de fichier trop long"},
        {EIO, "erreur d'entrée-sortie (support abîmé ou retiré ?)"},
        {EISDIR, "c'est un dossier"},
        {ENOTDIR, "une partie du chemin n'est pas un dossier"},
        {EROFS, "support en lecture seule"},
        {EMFILE, "trop de fichiers ouverts"},
    };
    // Qt's text is the system's message for the error number (strerror in the user's language).
    for (const Raison& r : raisons)
        if (texteSysteme == QString::fromLocal8Bit(std::strerror(r.code)))
            return QString::fromUtf8(r.texte);
    return texteSysteme;
#endif
}

QString RaisonErreurFichier(QFileDevice::FileError erreur, const QString& texteSysteme) {
    const QString raison = RaisonErreurFichier(texteSysteme);
    if (raison == texteSysteme && erreur == QFileDevice::ResourceError)
        return QStringLiteral("disque plein");
    return raison;
}

QString RaisonErreurFichier(const QFileDevice& fichier) {
    if (fichier.error() == QFileDevice::NoError)
        return {};
    return RaisonErreurFichier(fichier.error(), fichier.errorString());
}

} // namespace sondavel
