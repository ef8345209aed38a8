// Sondavel: start-up of the program.
#include "ui/common/polices_systeme.h"
#include "ui/main/demarrage.h"
#include "ui/main/form_sondavel.h"

#include <QApplication>
#include <QTimer>

using namespace sondavel;

int main(int argc, char** argv) {
    LecturePolicesSysteme polices;
    QApplication app(argc, argv);
    polices.Attendre();
    PreparerApplication(app);

    // The main window builds the other windows (Moho, information, about, curve, print layout)
    // when they are first asked for. They belong to it: closing it ends the program.
    auto* mainForm = new TMainForm;
    mainForm->setAttribute(Qt::WA_DeleteOnClose, false);
    mainForm->showMaximized();
    // "sondavel FICHIER.sdv" (the file manager's "Ouvrir avec"): the file is loaded and traced once
    // the window is on screen, so that a refusal message has its window.
    QTimer::singleShot(0, mainForm,
                       [mainForm, arguments = app.arguments()] { mainForm->OuvrirArguments(arguments); });

    const int code = app.exec();
    delete mainForm;
    return code;
}
