// Speed of the windows, offscreen, in one run: the usual model traced in the core and in the real
// main window at the fastest speed setting (as a ratio), the longest wait of the event loop during
// a trace at the slowest and fastest settings, the record section drawn again, the Moho animation at
// its fastest setting, and the start-up time to the first painted main window and the peak memory,
// side by side with a minimal Qt Widgets program showing one empty window (run as child processes
// of this program).
// With --filtres, only the record section with a record of a day at 100 Hz: each filter of its menu
// chosen in turn, with the event loop's longest wait meanwhile, and the peak memory of the run.
#include "core/courbe/verdict_courbe.h"
#include "core/enregistrements/enregistrement.h"
#include "core/enregistrements/filtre.h"
#include "core/modele/analyse_modele.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"
#include "render/globe.h"
#include "render/raster.h"
#include "ui/common/dialogues.h"
#include "ui/common/police.h"
#include "ui/common/polices_systeme.h"
#include "ui/courbe/courbe.h"
#include "ui/main/demarrage.h"
#include "ui/main/form_sondavel.h"
#include "ui/moho/moho.h"
#include "ui/output/export_fichiers.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

using namespace sondavel;
using Horloge = std::chrono::steady_clock;

extern char** environ;

namespace {

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A version 6 SAC file in the machine's byte order, one hour at 20 Hz of noise, placed: the event at
// 0 N 0 E at its reference time, the station `degres` east along the equator.
std::vector<std::uint8_t> FichierSacPlace(std::size_t n, float pas, float degres, unsigned graine) {
    std::vector<std::uint8_t> octets(632 + 4 * n);
    const auto mot = [&](std::size_t i, std::uint32_t v) { std::memcpy(octets.data() + 4 * i, &v, 4); };
    const auto reel = [&](std::size_t i, float v) { mot(i, std::bit_cast<std::uint32_t>(v)); };
    for (std::size_t i = 0; i < 70; ++i)
        reel(i, -12345.0f);
    for (std::size_t i = 70; i < 110; ++i)
        mot(i, std::bit_cast<std::uint32_t>(std::int32_t{-12345}));
    for (std::size_t p = 440; p < 632; ++p)
        octets[p] = ' ';
    reel(0, pas);
    reel(5, 0.0f);    // B
    reel(7, 0.0f);    // O: the origin at the reference time
    reel(31, 0.0f);   // STLA
    reel(32, degres); // STLO
    reel(35, 0.0f);   // EVLA
    reel(36, 0.0f);   // EVLO
    reel(38, 10.0f);  // EVDP, km
    const std::int32_t entiers[][2] = {{70, 2011}, {71, 70}, {72, 5}, {73, 46},
                                       {74, 23},   {75, 0},  {76, 6}, {79, static_cast<std::int32_t>(n)},
                                       {85, 1},    {105, 1}};
    for (const auto& e : entiers)
        mot(static_cast<std::size_t>(e[0]), std::bit_cast<std::uint32_t>(e[1]));
    std::memcpy(octets.data() + 440, "STA", 3);
    octets[443] = static_cast<std::uint8_t>('0' + graine % 10);
    std::memcpy(octets.data() + 600, "BHZ", 3); // KCMPNM
    std::mt19937 hasard(graine);
    std::normal_distribution<float> bruit(0, 1000);
    for (std::size_t i = 0; i < n; ++i)
        reel(632 / 4 + i, 5e5f + bruit(hasard));
    return octets;
}

// Peak memory of this process image, in kB (VmHWM: an exec'ing parent's does not count).
long MemoireMaxKo() {
    long hwm = 0;
    if (FILE* statut = std::fopen("/proc/self/status", "r")) {
        char ligne[256];
        while (std::fgets(ligne, sizeof ligne, statut))
            if (std::sscanf(ligne, "VmHWM: %ld", &hwm) == 1)
                break;
        std::fclose(statut);
    }
    return hwm;
}

double Secondes(Horloge::time_point a, Horloge::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The usual model traced in the core, drawn into the globe picture (put back from its background
// first, as the window does), with the window's pace.
double TraceCoeur(const FondGlobe& fond, int nbTraces) {
    Profils profils{};
    InitModeleUsuel(profils);
    QImage image;
    CopierPixels(image, fond.image);
    image.detach();
    ParametresTrace p;
    p.nbTraces = nbTraces;
    p.echelle = fond.geometrie.Echelle;
    p.xCentre = fond.geometrie.XCentre;
    p.yCentre = fond.geometrie.YCentre;
    int actif = 0;
    const auto debut = Horloge::now();
    TraceurRais traceur(profils, actif, p);
    traceur.Demarrer();
    CopierPixels(image, fond.image);
    PinceauLignes pinceau(image);
    traceur.Balayer(
        1000 * ((nbTraces + 5) / 10),
        [&](int x1, int y1, int x2, int y2) { pinceau.LineS(x1, y1, x2, y2, CouleurRais); },
        [&] {
            pinceau.Reprendre();
            return true;
        });
    return Secondes(debut, Horloge::now());
}

// The time `travail` takes and the longest time between two passes of a 0 ms timer meanwhile
// (how long the window left its events waiting).
struct Mesures {
    double duree = 0;
    double attenteMax = 0;
};
Mesures Mesurer(const std::function<void()>& travail) {
    Mesures m;
    auto dernier = Horloge::now();
    QTimer sonde;
    sonde.setInterval(0);
    QObject::connect(&sonde, &QTimer::timeout, [&] {
        const auto t = Horloge::now();
        m.attenteMax = std::max(m.attenteMax, Secondes(dernier, t));
        dernier = t;
    });
    sonde.start();
    const auto debut = Horloge::now();
    dernier = debut;
    travail();
    m.duree = Secondes(debut, Horloge::now());
    m.attenteMax = std::max(m.attenteMax, Secondes(dernier, Horloge::now()));
    return m;
}

Mesures TraceFenetre(TMainForm& f, int vitesse, int nbTraces) {
    f.VitTrace->setValue(vitesse);
    f.ScrollBar1->setValue((nbTraces - 1) / 2);
    f.NbTraces = nbTraces;
    f.VitTraceChange();
    // What the settings above repaint is not the trace's; the trace's own last repaints (the
    // globe, the controls enabled again) are.
    QCoreApplication::processEvents();
    return Mesurer([&] {
        f.ModusuClick();
        QCoreApplication::processEvents();
    });
}

// Child: shows a window (Sondavel's main window; an empty one; or one with a menu bar and a line
// of text, the least a program with words and menus needs), prints the seconds from the start of
// main() to its first paint and the peak memory, and ends.
enum class Fenetre { Sondavel, Vide, TexteEtMenu };
int Enfant(int argc, char** argv, Fenetre fenetre) {
    const bool sondavel = fenetre == Fenetre::Sondavel;
    const auto debut = Horloge::now();
    std::optional<LecturePolicesSysteme> polices;
    if (sondavel)
        polices.emplace();
    QApplication app(argc, argv);
    if (polices)
        polices->Attendre();
    struct Filtre : QObject {
        Horloge::time_point debut;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                std::printf("%.6f %ld\n", Secondes(debut, Horloge::now()), MemoireMaxKo());
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
            return false;
        }
    } filtre;
    filtre.debut = debut;
    QWidget* w = nullptr;
    if (sondavel) {
        // As the program starts (main.cpp).
        PreparerApplication(app);
        const auto avant = Horloge::now();
        auto* f = new TMainForm;
        if (qEnvironmentVariableIsSet("SONDAVEL_BENCH_DETAIL"))
            std::fprintf(stderr, "QApplication %.1f ms, TMainForm %.1f ms\n", Secondes(debut, avant) * 1e3,
                         Secondes(avant, Horloge::now()) * 1e3);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        w = f;
        w->installEventFilter(&filtre);
        f->showMaximized();
    } else if (fenetre == Fenetre::TexteEtMenu) {
        auto* principale = new QMainWindow;
        principale->menuBar()->addMenu(QStringLiteral("Afficher"))->addAction(QStringLiteral("le graphe"));
        principale->setCentralWidget(new QLabel(QStringLiteral("Coupe du globe terrestre")));
        w = principale;
        w->installEventFilter(&filtre);
        w->showMaximized();
    } else {
        w = new QWidget;
        w->installEventFilter(&filtre);
        w->showMaximized();
    }
    const int code = app.exec();
    delete w;
    return code;
}

// Runs this program as a child; gives the start-up seconds and the peak memory (MB) it printed.
bool Lancer(const char* moi, const char* mode, double& secondes, double& megaoctets) {
    int tube[2];
    if (pipe(tube) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    char* args[] = {const_cast<char*>(moi), const_cast<char*>(mode), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, moi, &actions, nullptr, args, environ) != 0)
        return false;
    close(tube[1]);
    char tampon[64] = {};
    const ssize_t n = read(tube[0], tampon, sizeof tampon - 1);
    close(tube[0]);
    int etat = 0;
    waitpid(pid, &etat, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (n <= 0 || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return false;
    long hwm = 0;
    if (std::sscanf(tampon, "%lf %ld", &secondes, &hwm) != 2)
        return false;
    megaoctets = static_cast<double>(hwm) / 1024.0;
    return true;
}

// A vertical record of a day at 100 Hz (8 640 000 samples), placed: the event at 0 N 0 E when the
// record starts, the station 60 degrees east along the equator. Noise with a few periods the
// filters keep or take off.
Enregistrement JourneeCentHertz() {
    constexpr std::size_t n = 8'640'000;
    constexpr double pas = 0.01;
    std::vector<float> x(n);
    std::mt19937 hasard(7);
    std::normal_distribution<float> bruit(0, 200);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * pas;
        x[i] = 5e5f + bruit(hasard) +
               static_cast<float>(300 * std::sin(2 * std::numbers::pi * 1.0 * t) +
                                  800 * std::sin(2 * std::numbers::pi * 0.2 * t) +
                                  1500 * std::sin(2 * std::numbers::pi * 0.03 * t));
    }
    Enregistrement e;
    e.reseau = "XX";
    e.station = "JOUR";
    e.canal = "BHZ";
    e.debut = InstantDepuisJourAnnee(2011, 70, 5, 46, 23, 0);
    e.pas = pas;
    e.echantillons = std::make_shared<const std::vector<float>>(std::move(x));
    e.evenement = Evenement{e.debut, 0, 0, 10, "journée"};
    e.position = PositionStation{0, 60, 0};
    return e;
}

// The record section with that record in the lesson, shown close up: each filter of the « Filtre »
// menu chosen in turn from its menu action, as the pupil does, from the click until the section is
// painted again with the samples of that filter, with the event loop's longest wait meanwhile.
int FiltresJournee(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(PoliceInterface());
    std::printf("Sismogrammes, un enregistrement d'un jour a 100 Hz (8 640 000 echantillons), hors ecran\n");
    TMainForm f;
    f.show();
    QCoreApplication::processEvents();
    f.AfSismogrammes->trigger();
    TFSismogrammes* s = f.FSismogrammes.get();
    s->resize(1000, 880);
    QCoreApplication::processEvents();
    const std::string refus = f.seance.Etat().AjouterEnregistrements({JourneeCentHertz()});
    QCoreApplication::processEvents();
    if (!refus.empty() || s->Donnees().reels.size() != 1) {
        std::fprintf(stderr, "enregistrement non place : %s\n", refus.c_str());
        return 1;
    }
    s->ChoisirEnregistrement(0);
    QCoreApplication::processEvents();
    const double avantKo = static_cast<double>(MemoireMaxKo());

    // Whether the section was painted while the window showed other samples than `ancien`.
    struct Peinture : QObject {
        TFSismogrammes* fenetre = nullptr;
        std::weak_ptr<const std::vector<float>> ancien;
        bool nouvelle = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !fenetre->Donnees().reels.empty() &&
                fenetre->Donnees().reels.front().echantillons != ancien.lock())
                nouvelle = true;
            return false;
        }
    } peinture;
    peinture.fenetre = s;
    auto* section = s->findChild<QWidget*>(QStringLiteral("section"));
    section->installEventFilter(&peinture);
    const auto boiteOuverte = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                return true;
        return false;
    };

    // The filters one after the other from the raw record, back to it last; five times.
    const std::size_t nb = PreReglagesFiltre().size();
    std::vector<std::vector<double>> durees(nb), attentes(nb);
    for (int tour = 0; tour < 5; ++tour)
        for (std::size_t k = 1; k <= nb; ++k) {
            const std::size_t i = k % nb;
            auto* action = s->findChild<QAction*>(QStringLiteral("Filtre%1").arg(i));
            peinture.ancien = s->Donnees().reels.front().echantillons;
            peinture.nouvelle = false;
            const Mesures m = Mesurer([&] {
                action->trigger();
                while (s->Filtre() != static_cast<int>(i) || !peinture.nouvelle || boiteOuverte())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            });
            durees[i].push_back(m.duree);
            attentes[i].push_back(m.attenteMax);
        }
    for (std::size_t k = 1; k <= nb; ++k) {
        const std::size_t i = k % nb;
        std::printf(
            "  filtre %s : %7.1f ms en tout, plus longue attente %6.1f ms (mediane), %6.1f ms (pire des %zu)"
            " (objectif <= 100 ms)\n",
            qPrintable(QString::fromStdString(PreReglagesFiltre()[i].nom).leftJustified(30)),
            Mediane(durees[i]) * 1e3, Mediane(attentes[i]) * 1e3,
            *std::max_element(attentes[i].begin(), attentes[i].end()) * 1e3, attentes[i].size());
    }
    std::printf("  memoire maximale du processus : %.1f Mo (%.1f Mo avant le premier changement de filtre)\n",
                static_cast<double>(MemoireMaxKo()) / 1024.0, avantKo / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--sondavel") == 0)
        return Enfant(argc, argv, Fenetre::Sondavel);
    if (argc > 1 && std::strcmp(argv[1], "--minimal") == 0)
        return Enfant(argc, argv, Fenetre::Vide);
    if (argc > 1 && std::strcmp(argv[1], "--texte") == 0)
        return Enfant(argc, argv, Fenetre::TexteEtMenu);
    if (argc > 1 && std::strcmp(argv[1], "--filtres") == 0)
        return FiltresJournee(argc, argv);

    QApplication app(argc, argv);
    QApplication::setFont(PoliceInterface());
    std::printf("Fenetres de Sondavel, hors ecran (medianes)\n");

    const FondGlobe fond =
        DessinerFondGlobe(TMainForm::TailleGlobe, TMainForm::TailleGlobe, 20, RayonTerreDefaut);
    TMainForm f;
    f.show();
    QCoreApplication::processEvents();

    // Core and window in turn, so that both meet the machine in the same state.
    std::vector<double> coeur201, coeur2001, fen201, fen2001, attenteLente, attenteRapide;
    for (int i = 0; i < 31; ++i) {
        coeur201.push_back(TraceCoeur(fond, 201));
        fen201.push_back(TraceFenetre(f, 1000, 201).duree);
    }
    for (int i = 0; i < 11; ++i) {
        coeur2001.push_back(TraceCoeur(fond, 2001));
        const Mesures m = TraceFenetre(f, 1000, 2001);
        fen2001.push_back(m.duree);
        attenteRapide.push_back(m.attenteMax);
    }
    for (int i = 0; i < 3; ++i)
        attenteLente.push_back(TraceFenetre(f, 1, 2001).attenteMax);

    std::printf(
        "  trace, modele usuel, 201 rais  : coeur %7.2f ms, fenetre (vitesse 1000) %7.2f ms, rapport %.2f"
        " (objectif <= 1.5)\n",
        Mediane(coeur201) * 1e3, Mediane(fen201) * 1e3, Mediane(fen201) / Mediane(coeur201));
    std::printf(
        "  trace, modele usuel, 2001 rais : coeur %7.2f ms, fenetre (vitesse 1000) %7.2f ms, rapport %.2f"
        " (objectif <= 1.5)\n",
        Mediane(coeur2001) * 1e3, Mediane(fen2001) * 1e3, Mediane(fen2001) / Mediane(coeur2001));
    std::printf(
        "  plus longue attente de la boucle d'evenements, 2001 rais : vitesse 1 %.1f ms, vitesse 1000 %.1f ms"
        " (objectif < 50 ms)\n",
        Mediane(attenteLente) * 1e3, Mediane(attenteRapide) * 1e3);

    // The analysis of the traced model for the travel-time curve: alone in the core, and in the
    // window from the end of a trace to its result (on its own thread; the window waits for
    // nothing meanwhile).
    std::vector<double> analyseCoeur, analyseFenetre;
    {
        Profils profils{};
        InitModeleUsuel(profils);
        AnalyseIasp91();
        for (int i = 0; i < 11; ++i) {
            const auto debut = Horloge::now();
            const AnalyseModele a = AnalyserModele(profils[0], ParametresTrace{});
            analyseCoeur.push_back(Secondes(debut, Horloge::now()));
        }
        f.ScrollBar1->setValue(100);
        for (int i = 0; i < 11; ++i) {
            f.Modusu->trigger();
            const auto debut = Horloge::now();
            while (f.AnalyseEnCours())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            analyseFenetre.push_back(Secondes(debut, Horloge::now()));
        }
    }
    std::printf("  analyse du modele usuel (courbe) : coeur %7.2f ms, fenetre apres le trace %7.2f ms"
                " (sur son propre fil)\n",
                Mediane(analyseCoeur) * 1e3, Mediane(analyseFenetre) * 1e3);

    // The record section window, shown with a station close up: drawn again when the analysis of a
    // trace comes (36 seismograms and the close-up), and when the window is resized (its layout, the
    // section and the close-up drawn again, the repaint).
    {
        f.Modusu->trigger();
        while (f.AnalyseEnCours())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        f.AfSismogrammes->trigger();
        TFSismogrammes* sismogrammes = f.FSismogrammes.get();
        sismogrammes->resize(1000, 880);
        sismogrammes->ChoisirStation(60);
        QCoreApplication::processEvents();
        std::vector<double> apresTrace, apresTaille;
        for (int i = 0; i < 21; ++i) {
            auto debut = Horloge::now();
            emit f.seance.analysePrete();
            apresTrace.push_back(Secondes(debut, Horloge::now()));
            debut = Horloge::now();
            sismogrammes->resize(1000 + 40 * (i % 2), 880 - 30 * (i % 2));
            QCoreApplication::processEvents();
            apresTaille.push_back(Secondes(debut, Horloge::now()));
        }
        std::printf(
            "  sismogrammes, 36 stations : apres un trace %6.2f ms, apres un changement de taille %6.2f ms"
            " (objectif <= 30 ms)\n",
            Mediane(apresTrace) * 1e3, Mediane(apresTaille) * 1e3);

        // Ten one-hour records at 20 Hz (SAC files of stations 10 to 100 degrees from the event),
        // opened in the window with the « ondes P » filter chosen: read, placed, filtered and drawn.
        QTemporaryDir dossier;
        QStringList chemins;
        for (int k = 0; k < 10; ++k) {
            const std::vector<std::uint8_t> octets = FichierSacPlace(
                72000, 0.05f, 10.0f + 10.0f * static_cast<float>(k), 1u + static_cast<unsigned>(k));
            const QString chemin = dossier.filePath(QStringLiteral("sta%1.sac").arg(k));
            QFile fichier(chemin);
            if (!fichier.open(QIODevice::WriteOnly))
                return 1;
            fichier.write(reinterpret_cast<const char*>(octets.data()),
                          static_cast<qsizetype>(octets.size()));
            chemins << chemin;
        }
        sismogrammes->ChoisirFiltre(1);
        std::vector<double> ouverture;
        for (int i = 0; i < 7; ++i) {
            sismogrammes->RetirerEnregistrementsClick();
            QCoreApplication::processEvents();
            const auto debut = Horloge::now();
            sismogrammes->OuvrirEnregistrements(chemins);
            QCoreApplication::processEvents();
            ouverture.push_back(Secondes(debut, Horloge::now()));
        }
        std::printf(
            "  sismogrammes, 10 enregistrements d'une heure a 20 Hz ouverts, filtres et dessines : %6.1f ms"
            " (objectif <= 200 ms ; %zu places)\n",
            Mediane(ouverture) * 1e3, f.seance.Etat().releves.Enregistrements().size());
        sismogrammes->RetirerEnregistrementsClick();
        sismogrammes->hide();
    }

    // A slow model (uniform 0.01 km/s, what a click below the graph's axis gives) stopped by Échap
    // after a moment: the sharp picture of the globe for print (k = 5, a portrait A4 column at
    // 300 dpi) and the model's analysis that the CSV needs, each with the event loop's longest wait
    // meanwhile (both run off the window's thread).
    {
        f.VitTrace->setValue(1000);
        f.ScrollBar1->setValue(100);
        f.VitTraceChange();
        f.Profils[1].fill(0.01);
        f.ModeleActif = 1;
        QTimer::singleShot(1500, &f, [&] { f.ArretTrace->trigger(); });
        f.RaisClick();
        const Mesures image = Mesurer([&] { (void)f.ImageCoupeImpression(5); });
        // The background analysis is put aside, so that the CSV's own is measured.
        f.seance.ArreterAnalyse();
        f.DerniereAnalyse.reset();
        const Mesures analyse = Mesurer([&] { (void)AnalyseDuDernierTrace(&f, f.seance); });
        std::printf(
            "  modele lent (0,01 km/s) arrete apres 1,5 s : image nette %.0f ms (attente max %.1f ms),"
            " analyse pour le CSV %.0f ms (attente max %.1f ms) (objectif d'attente <= 100 ms)\n",
            image.duree * 1e3, image.attenteMax * 1e3, analyse.duree * 1e3, analyse.attenteMax * 1e3);
        // Every export of the main window as the pupil gives it, from the menu to the file written
        // (its file dialog answered at once), the analysis put aside again before each.
        QTemporaryDir dossier;
        RemplacerDialogueFichier([&](QWidget*, bool) { return dossier.filePath(QStringLiteral("export")); });
        // Then the curve window's own, and the Moho window's.
        const std::pair<QWidget*, const char*> exports[] = {
            {&f, "ExporterPng"},          {&f, "ExporterPdf"},           {&f, "ExporterPngGrande"},
            {&f, "ExporterFiche"},        {&f, "ExporterFicheCorrigee"}, {&f, "ExporterCsv"},
            {&*f.FCourbe, "ExporterPng"}, {&*f.FCourbe, "ExporterPdf"},  {&*f.FCourbe, "ExporterPngGrande"},
            {&*f.FCourbe, "ExporterCsv"}, {&*f.FMoho, "ExporterPdf"},    {&*f.FMoho, "ExporterPngGrande"}};
        for (const auto& [fenetre, nom] : exports) {
            auto* action = fenetre->findChild<QAction*>(QLatin1String(nom), Qt::FindDirectChildrenOnly);
            if (!action)
                continue;
            f.seance.ArreterAnalyse();
            f.DerniereAnalyse.reset();
            const Mesures m = Mesurer([&] { action->trigger(); });
            std::printf("    %-8s %-22s %6.0f ms (attente max %.1f ms)\n", qPrintable(fenetre->objectName()),
                        nom, m.duree * 1e3, m.attenteMax * 1e3);
        }
        RemplacerDialogueFichier(nullptr);
    }

    // The Moho animation with its default settings at the fastest speed.
    f.FMoho->show();
    f.FMoho->findChild<QSpinBox*>(QStringLiteral("VitTrace"))->setValue(100);
    auto* ok = f.FMoho->findChild<QPushButton*>(QStringLiteral("OK"));
    std::vector<double> moho;
    for (int i = 0; i < 7; ++i) {
        const auto debut = Horloge::now();
        ok->click();
        moho.push_back(Secondes(debut, Horloge::now()));
    }
    std::printf("  animation Moho, vitesse 100    : %7.2f ms (%ld pas)\n", Mediane(moho) * 1e3,
                f.FMoho->PasDerniereAnimation());

    std::vector<double> tS, tM, tT, mS, mM, mT;
    for (int i = 0; i < 11; ++i) {
        double t, m;
        if (Lancer(argv[0], "--sondavel", t, m))
            tS.push_back(t), mS.push_back(m);
        if (Lancer(argv[0], "--minimal", t, m))
            tM.push_back(t), mM.push_back(m);
        if (Lancer(argv[0], "--texte", t, m))
            tT.push_back(t), mT.push_back(m);
    }
    std::printf(
        "  demarrage jusqu'a la premiere peinture : Sondavel %6.1f ms, Qt minimal %6.1f ms, rapport %.2f"
        " (objectif <= 1.5)\n",
        Mediane(tS) * 1e3, Mediane(tM) * 1e3, Mediane(tS) / Mediane(tM));
    std::printf("    pour situer : Qt, un menu et une ligne de texte %6.1f ms (rapport %.2f au minimal)\n",
                Mediane(tT) * 1e3, Mediane(tT) / Mediane(tM));
    std::printf(
        "  memoire maximale : Sondavel %5.1f Mo, Qt minimal %5.1f Mo, ecart %+5.1f Mo (objectif <= +30 Mo)\n",
        Mediane(mS), Mediane(mM), Mediane(mS) - Mediane(mM));
    return 0;
}
