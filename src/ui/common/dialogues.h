#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace sondavel {

// Every refusal and error shown to the user goes through here: a modal error box (error icon,
// one OK button) with the exact French text. A '\r' in the text breaks the line.
void MessageErreur(QWidget* parent, const QString& texte);

// The same for news that is not an error (information icon).
void MessageInformation(QWidget* parent, const QString& texte);

// Tests replace the boxes with their own function (nullptr restores the boxes).
using FonctionMessage = std::function<void(QWidget* parent, const QString& texte)>;
void RemplacerMessageErreur(FonctionMessage fonction);

// File dialogs: return the chosen path, or an empty string when the user cancels.
// `filtre` is a Qt filter such as "Fichier Sondavel (*.sdv)"; `extension` is added to a typed
// name that has none (when opening, if the name without it does not exist).
QString DemanderFichierOuvrir(QWidget* parent, const QString& filtre, const QString& extension = QString());
QString DemanderFichierSauver(QWidget* parent, const QString& filtre, const QString& extension);
// Several existing files at once (none when the user cancels). Under a test's function, its answer
// holds the paths one per line.
QStringList DemanderFichiersOuvrir(QWidget* parent, const QString& filtre);

using FonctionFichier = std::function<QString(QWidget* parent, bool sauver)>;

// The reason of a file error in French: Qt gives the system's words (QFileDevice::errorString()),
// English on a machine without French system messages. The common reasons (no such file, no
// permission, disk full, name too long, input/output error, a folder…) are said in French; any
// other is left as the system says it.
QString RaisonErreurFichier(const QString& texteSysteme);
// The same with Qt's kind of error: a file that ran out of room (ResourceError) is "disque plein"
// whatever words the system gave.
QString RaisonErreurFichier(QFileDevice::FileError erreur, const QString& texteSysteme);
// The reason of the last error of `fichier`; empty when it has none.
QString RaisonErreurFichier(const QFileDevice& fichier);
void RemplacerDialogueFichier(FonctionFichier fonction);

} // namespace sondavel
