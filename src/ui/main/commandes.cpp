// The main window's pictures, the ray trace and the commands of its menu bar and controls.
#include "ui/main/form_sondavel.h"

#include "core/saisie/lecture_globe.h"
#include "render/raster.h"
#include "ui/common/arret.h"
#include "ui/common/dialogues.h"
#include "ui/common/format_qt.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include <utility>

namespace sondavel {

void TMainForm::InitModeleUsuel() {
    sondavel::InitModeleUsuel(Profils, IndiceNoyau, CeleriteDefaut);
}

void TMainForm::DessinerGlobe() {
    if (!fondGlobe_.DessinePour(globe->width(), globe->height(), Marge, RayonTerre, Onde))
        fondGlobe_ = DessinerFondGlobe(globe->width(), globe->height(), Marge, RayonTerre, Onde);
    CopierPixels(globe->Bitmap(), fondGlobe_.image);
    const GeometrieGlobe& g = fondGlobe_.geometrie;
    CadreDuGlobe = CadreGlobe(g.XCentre, g.YCentre, g.RayonPix, g.Echelle);
    globe->Repeindre();
}

ReglagesGraphe TMainForm::ReglagesDuGraphe() const {
    ReglagesGraphe r;
    r.Marge = Marge;
    r.MargeHaut = MargeHaut;
    r.MargeBas = MargeBas;
    r.MargeDroite = MargeDroite;
    r.CeleriteMax = CeleriteMax;
    r.RayonTerre = RayonTerre;
    return r;
}

void TMainForm::DessinerGraphe() {
    const GeometrieGraphe g = GeometrieDuGraphe(graphe->width(), graphe->height(), ReglagesDuGraphe());
    CadreDuGraphe = CadreGraphe(g.OrigineX, g.OrigineY, g.EchelleCelerite, g.EchelleProfondeur,
                                graphe->width() - MargeDroite - Marge);
    // A hidden graph is drawn when it is shown: a trace chosen from the menu does not wait for it.
    grapheEnRetard_ = true;
    if (graphe->isVisible())
        DessinerImageGraphe();
    MettreAJourTitre();
}

void TMainForm::DessinerImageGraphe() {
    const int actif = ModeleActif == 0 ? 0 : 1;
    sondavel::DessinerGraphe(graphe->Bitmap(), graphe->width(), graphe->height(), ReglagesDuGraphe(),
                             Profils[actif]);
    grapheEnRetard_ = false;
    graphe->RepeindreMaintenant();
}

void TMainForm::TraceRais() {
    if (!PretATracer)
        return;
    PretATracer = false;
    ScrollBar1->setEnabled(false);
    arretDemande_ = false;
    ArretTrace->setEnabled(true);
    seance.Etat().CommencerTrace();
    // The waves change only between traces.
    OndesP->setEnabled(false);
    OndesS->setEnabled(false);
    CommencerLeconTrace();
    // Whatever ends the trace (its end, a refusal, the window closing, an error), the program must
    // be able to trace again.
    struct Garde {
        TMainForm* f;
        ~Garde() {
            f->PretATracer = true;
            f->ScrollBar1->setEnabled(true);
            f->ArretTrace->setEnabled(false);
            f->FinirLeconTrace();
            f->seance.Etat().AbandonnerTrace(); // unless it ended, was stopped or refused
            f->OndesP->setEnabled(true);
            f->OndesS->setEnabled(true);
            // A command given during the trace that loads or chooses another model.
            if (f->apresTrace_ && !f->fermeture_)
                QTimer::singleShot(0, f, std::exchange(f->apresTrace_, {}));
        }
    } garde{this};

    QCoreApplication::processEvents();
    if (fermeture_ || FinDuProgrammeDemandee())
        return;

    PasTemps = 5;
    // An S profile whose last sample is 0 has a liquid centre: it is traced as it is.
    const int repli = Onde == TypeOnde::P ? ModeleApresRepli(Profils, ModeleActif) : ModeleActif;
    if (repli != ModeleActif) {
        seance.Etat().ChoisirModele(repli);
        if (graphe->isVisible())
            DessinerGraphe();
        MettreAJourTitre();
    }
    const int mauvais = PremierEchantillonInutilisable(Profils[ModeleActif == 0 ? 0 : 1], Onde);
    if (mauvais >= 0) {
        if (Onde == TypeOnde::S && mauvais == 0 && Profils[ModeleActif == 0 ? 0 : 1][0] == 0.0)
            MessageErreur(this,
                          QStringLiteral("Ce modèle d'ondes S ne peut pas être tracé : sa célérité est "
                                         "nulle en surface, là où partent les rais, et une onde S ne se "
                                         "propage pas dans un liquide.\r"
                                         "Corrigez le modèle ou choisissez le modèle usuel."));
        else
            MessageErreur(this,
                          QStringLiteral("Ce modèle ne peut pas être tracé : il contient une célérité nulle, "
                                         "négative ou non numérique (à %1 km de profondeur).\r"
                                         "Corrigez le modèle ou choisissez le modèle usuel.")
                              .arg(TexteNombre(mauvais * 25.48, 2)));
        // The graph shows the refused model: the globe and the read-out keep no ray of another.
        DessinerGlobe();
        CommencerFronts();
        HorlogeTrace->hide();
        seance.Etat().RefuserTrace();
        return;
    }

    ParametresTrace p;
    p.nbTraces = NbTraces;
    p.pasTemps = PasTemps;
    p.demiOuverture = DemiOuverture;
    p.angleFoyer = AngleFoyer;
    p.rayonTerre = RayonTerre;
    p.echelle = CadreDuGlobe.EchelleTrace(RayonTerre);
    p.xCentre = CadreDuGlobe.XCentre();
    p.yCentre = CadreDuGlobe.YCentre();
    p.balayagesMax = BalayagesMaxPour(Profils[ModeleActif == 0 ? 0 : 1], RayonTerre, PasTemps);
    p.onde = Onde;
    // The trace goes through the model as it is now: a model loaded or entered meanwhile waits
    // for the trace to end (the commands that load one stop it first).
    const ::sondavel::Profils profilsTrace = Profils;
    const int actifTrace = ModeleActif;
    const std::string nomTrace = seance.Etat().NomModeleActif();
    const std::optional<ModeleReference> referenceTrace = seance.Etat().ReferenceActive();
    TraceurRais traceur(profilsTrace, actifTrace, p);
    traceur.Demarrer();

    DessinerGlobe();
    CommencerFronts();

    PinceauLignes pinceau(globe->Bitmap());
    const Couleur couleur = Onde == TypeOnde::S ? CouleurRaisS : CouleurRais;
    int balayages = 0;
    long segments = 0;
    DernierBilan = traceur.Balayer(
        Cadence,
        [&](int x1, int y1, int x2, int y2) {
            pinceau.LineS(x1, y1, x2, y2, couleur);
            ++segments;
        },
        [&] {
            AvancerHorloge(balayages * PasTemps);
            globe->RepeindreMaintenant();
            QCoreApplication::processEvents();
            if (pause_ || ralenti_)
                RythmeLecon(p.nbTraces);
            pinceau.Reprendre();
            return !fermeture_ && !FinDuProgrammeDemandee() && !arretDemande_;
        },
        [&](int balayage) {
            balayages = balayage;
            FrontApresBalayage(traceur, balayage);
        });
    MontrerHorloge(DernierBilan.balayages * PasTemps);
    globe->Repeindre();
    if (fermeture_ || FinDuProgrammeDemandee())
        return;
    // Stopped by the user: what is drawn stays, and the read-out gives the rays that arrived.
    TempsArrivee = traceur.Temps();
    TempsDisponibles = true;
    seance.Etat().TerminerTrace(p, segments, arretDemande_, profilsTrace, actifTrace, nomTrace,
                                referenceTrace);
    // Stopped: the frame beside the globe says so (no box to click away in front of the class).
    if (arretDemande_)
        return;
    const std::string perdus = MessageRaisPerdus(DernierBilan.perdus, NbTraces);
    if (!perdus.empty())
        MessageErreur(this, QString::fromStdString(perdus));
    else if (segments == 0)
        // A velocity so small (1e-300 km/s) that no step takes a ray away from the focus: the trace
        // "ends" at once with nothing on the globe.
        MessageErreur(this, QStringLiteral("Aucun rai n'a été dessiné : la célérité du modèle près de la "
                                           "surface est si faible que les rais ne quittent pas le foyer.\r"
                                           "Corrigez le modèle ou choisissez le modèle usuel."));
}

void TMainForm::ArretTraceClick() {
    if (!PretATracer)
        arretDemande_ = true;
}

void TMainForm::ScrollBar1Change() {
    seance.Etat().ChoisirNbTraces(2 * ScrollBar1->value() + 1);
    LNbTraces->setText(QStringLiteral("Nombre de tracés : %1").arg(NbTraces));
    BRetracer->show();
}

void TMainForm::VitTraceChange() {
    // Slow motion (0) keeps the pace of speed 1 and waits between repaints.
    ralenti_ = VitTrace->value() == 0;
    Cadence = CalculerCadence(ralenti_ ? 1 : VitTrace->value(), NbTraces);
}

void TMainForm::BRetracerClick() {
    if (!PretATracer)
        return;
    BRetracer->hide();
    VitTraceChange();
    QCoreApplication::processEvents();
    TraceRais();
}

void TMainForm::RaisClick() {
    TraceRais();
}

bool TMainForm::ApresLeTrace(std::function<void()> action) {
    if (PretATracer)
        return false;
    apresTrace_ = std::move(action);
    arretDemande_ = true;
    return true;
}

void TMainForm::ModusuClick() {
    if (ApresLeTrace([this] { ModusuClick(); }))
        return;
    seance.Etat().ChoisirModele(0);
    DessinerGraphe();
    QCoreApplication::processEvents();
    TraceRais();
}

void TMainForm::ModUtiClick() {
    if (ApresLeTrace([this] { ModUtiClick(); }))
        return;
    seance.Etat().ChoisirModele(1);
    DessinerGraphe();
    QCoreApplication::processEvents();
    TraceRais();
}

void TMainForm::QuitterClick() {
    close();
}

} // namespace sondavel
