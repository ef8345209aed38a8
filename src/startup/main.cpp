// Sondavel: start-up of the program.
#include "core/bureau/ligne_commande.h"
#include "ui/common/fenetre_ecran.h"
#include "ui/common/polices_systeme.h"
#include "ui/common/taille_fenetres.h"
#include "ui/main/demarrage.h"
#include "ui/main/form_sondavel.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace sondavel;

namespace {

// Prints `texte` (UTF-8) on the standard output. A Windows window program has none of its own: it
// writes to the console it was started from, unless its output is redirected.
void Afficher(const std::string& texte) {
#ifdef Q_OS_WIN
    const HANDLE sortie = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((sortie == nullptr || sortie == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (std::freopen("CONOUT$", "w", stdout) == nullptr)
            return;
        SetConsoleOutputCP(CP_UTF8);
    }
#endif
    std::fputs(texte.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // "--help" and "--version" answer before anything of the window system starts: they work
    // without a display and open no window.
    const LigneCommande ligne =
        LireLigneCommande(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (ligne.demande == LigneCommande::Demande::Aide) {
        Afficher(TexteUsage());
        return 0;
    }
    if (ligne.demande == LigneCommande::Demande::Version) {
        Afficher(TexteVersion(SONDAVEL_VERSION));
        return 0;
    }

    // The size chosen in « Afficher › Taille » is the window system's scale factor: set before the
    // application object reads it.
    AppliquerTailleEnregistree();
    LecturePolicesSysteme polices;
    QApplication app(argc, argv);
    polices.Attendre();
    PreparerApplication(app);
    // An option the program does not know is said on the error output and otherwise ignored (Qt
    // has taken its own options out of the arguments by now).
    std::vector<std::string> arguments;
    for (const QString& a : app.arguments().mid(1))
        arguments.push_back(a.toStdString());
    for (const std::string& option : LireLigneCommande(arguments).optionsInconnues)
        std::fprintf(stderr, "sondavel : option inconnue « %s », ignorée (sondavel --help pour l'aide)\n",
                     option.c_str());

    // The main window builds the other windows (Moho, information, about, curve, print layout)
    // when they are first asked for. They belong to it: closing it ends the program.
    auto* mainForm = new TMainForm;
    mainForm->setAttribute(Qt::WA_DeleteOnClose, false);
    // Maximized; restored (or where no window manager maximizes it), whole inside the screen.
    GarderDansEcran(*mainForm);
    mainForm->showMaximized();
    // "sondavel FICHIER.sdv" (the file manager's "Ouvrir avec"): the file is loaded and traced once
    // the window is on screen, so that a refusal message has its window.
    QTimer::singleShot(0, mainForm,
                       [mainForm, arguments = app.arguments()] { mainForm->OuvrirArguments(arguments); });

    const int code = app.exec();
    delete mainForm;
    return code;
}
