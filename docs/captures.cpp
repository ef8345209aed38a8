// The README's pictures, taken from the program's own windows: the main window after a trace of
// the usual model, the travel-time curve window with its verdict, the record section with a station
// close up, and the Moho window after its animation. Each window paints itself into a PNG (no screen needed:
// run it offscreen).
//   sondavel_captures DOSSIER
#include "ui/courbe/courbe.h"
#include "ui/main/demarrage.h"
#include "ui/main/form_sondavel.h"
#include "ui/moho/moho.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <functional>

using namespace sondavel;

namespace {

// Lets the program run until `fini` holds (a minute at the most).
bool Attendre(const std::function<bool()>& fini) {
    QElapsedTimer chrono;
    chrono.start();
    while (!fini()) {
        if (chrono.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::processEvents();
    return true;
}

bool Enregistrer(QWidget& fenetre, const QDir& dossier, const QString& nom) {
    const QString chemin = dossier.filePath(nom);
    const bool ok = fenetre.grab().save(chemin, "PNG");
    std::printf("%s %s\n", ok ? "écrit :" : "ÉCHEC :", qPrintable(chemin));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PreparerApplication(application);
    if (argc != 2) {
        std::fprintf(stderr, "usage : sondavel_captures DOSSIER\n");
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    if (!dossier.exists() && !QDir().mkpath(dossier.path())) {
        std::fprintf(stderr, "dossier impossible à créer : %s\n", argv[1]);
        return 1;
    }

    TMainForm principale;
    principale.show();
    QCoreApplication::processEvents();
    // Modèle › Choisir › Modèle usuel: the rays of the usual model.
    principale.Modusu->trigger();
    // Afficher › la courbe des temps d'arrivée, once the whole model is analysed.
    principale.AfCourbe->trigger();
    if (!Attendre([&] { return principale.PretATracer && !principale.AnalyseEnCours(); })) {
        std::fprintf(stderr, "le tracé ou son analyse n'a pas fini en une minute\n");
        return 1;
    }
    bool ok = Enregistrer(principale, dossier, QStringLiteral("fenetre-principale.png"));
    // The curve window as a desktop screen shows it, the verdict beside the plot (the offscreen
    // screen, 800 x 600, would give it the narrow layout of a projector).
    principale.FCourbe->setForme(FormeCourbe::Large, 0);
    ok = Enregistrer(*principale.FCourbe, dossier, QStringLiteral("courbe.png")) && ok;

    // Afficher › les sismogrammes, at its size on a desktop screen, the station at 145° close up.
    principale.AfSismogrammes->trigger();
    TFSismogrammes& sismogrammes = *principale.FSismogrammes;
    sismogrammes.resize(1000, 880);
    QCoreApplication::processEvents();
    sismogrammes.ChoisirStation(145);
    QCoreApplication::processEvents();
    ok = Enregistrer(sismogrammes, dossier, QStringLiteral("sismogrammes.png")) && ok;
    sismogrammes.close();

    // Détail (Moho), then OK: the direct and reflected waves and the Moho's depth.
    principale.Detail->trigger();
    TFMoho& moho = *principale.FMoho;
    moho.OKClick();
    if (!Attendre([&] { return !moho.AnimationEnCours(); })) {
        std::fprintf(stderr, "l'animation du Moho n'a pas fini en une minute\n");
        return 1;
    }
    ok = Enregistrer(moho, dossier, QStringLiteral("moho.png")) && ok;
    return ok ? 0 : 1;
}
