#pragma once

// The program's message boxes and file dialogs, answered by a test.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace outils {

// While it lives, the error and information messages are not shown but written down, and the file
// dialogs do not open but answer with `fichier` (or the next of `reponses`), unless the test asks
// for the real ones (it then drives them itself). On destruction the fixture that was in place
// before it, if any, takes over again (fixtures nest); otherwise the real boxes and dialogs come
// back.
class CaptureDialogues {
public:
    enum class Fichiers { Repondus, Reels };

    explicit CaptureDialogues(Fichiers fichiers = Fichiers::Repondus);
    ~CaptureDialogues();
    CaptureDialogues(const CaptureDialogues&) = delete;
    CaptureDialogues& operator=(const CaptureDialogues&) = delete;

    // The texts of the messages, in the order they were given.
    QStringList messages;
    // The window each message and each file dialog was opened over, in order (both in one list).
    QList<QWidget*> parents;
    // What every file dialog answers: a path, or empty for a dialog the user cancels.
    QString fichier;
    // Answers for the next file dialogs, first one first; `fichier` answers once they are used up.
    QStringList reponses;
    // The questions asked (their texts, also in `messages`), and the index of the button each one
    // is answered with, first one first; once used up, the last button (the one of Échap).
    QStringList questions;
    QList<int> choix;
    // Runs in each file dialog, before it answers (what the user does while the dialog is open).
    std::function<void()> pendantDialogue;

private:
    void Installer();

    Fichiers fichiers_;
    CaptureDialogues* precedente_;
};

} // namespace outils
