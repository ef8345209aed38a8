#pragma once

#include "core/modele/modeles_reference.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"
#include "core/saisie/cadre_globe.h"
#include "core/saisie/cadre_graphe.h"
#include "core/saisie/historique_saisie.h"
#include "render/globe.h"
#include "render/graphe.h"
#include "ui/common/fenetre_differee.h"
#include "ui/common/image_widget.h"
#include "ui/seance/seance_qt.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

class QAction;
class QKeyEvent;
class QMimeData;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QSpinBox;

namespace sondavel {

class TFGestimprim;
class TFMoho;
class TFCourbe;
class TFSismogrammes;

// The path of the one local ".sdv" or ".sdvs" file that a drag carries, or an empty text.
QString FichierSondavelDepose(const QMimeData* donnees);

// The main window: the Earth cross-section, the hidden velocity-depth graph, the ray-count and
// speed controls, and the menu bar through which every other window and command is reached.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Puts these information and about windows in place of the ones the window would build.
    void setFenetresInfo(QWidget* formInfo, QWidget* aPropos);

    // --- The lesson: its models, the entry, the last trace and its analysis (src/core/seance), shared
    // with the other windows through its adaptor. The window's own names for that state are bound to
    // it here; writing through them tells no other window (the lesson's operations do).
    SeanceQt& seance = *new SeanceQt(this);
    ::sondavel::Profils& Profils = seance.Etat().courant.profils;
    int& ModeleActif = seance.Etat().modeleActif;
    int& NbTraces = seance.Etat().nbTraces;
    std::vector<int>& TempsArrivee = seance.Etat().tempsArrivee;
    bool& TempsDisponibles = seance.Etat().tempsDisponibles;
    int& DernierIndice = seance.Etat().courant.dernierIndice;
    // The changes of the entered model made on the graph, to undo them one by one.
    HistoriqueSaisie& HistoriqueEntree = seance.Etat().courant.historique;
    const TypeOnde& Onde = seance.Etat().onde;
    // How the last trace ended (for the windows that want to say more).
    BilanTrace& DernierBilan = seance.Etat().dernierBilan;
    // The analysis of the last trace's model; null while it is computed.
    std::shared_ptr<const AnalyseModele>& DerniereAnalyse = seance.Etat().dernier.analyse;

    // --- State (fields of the window) ---
    int RayonTerre = RayonTerreDefaut;
    int IndiceNoyau = IndiceNoyauDefaut;
    double CeleriteDefaut = CeleriteDefautKmS;

    int Cadence = 100;
    bool PretATracer = true;
    int PasTemps = 5;
    double DemiOuverture = 0;
    double AngleFoyer = 0;

    // Globe geometry (the picture is TailleGlobe pixels square)
    static constexpr int TailleGlobe = 500;
    int Marge = 20;
    // Where the globe was drawn: centre, radius, scale.
    CadreGlobe CadreDuGlobe;

    // Graph margins and velocity range, and where its axes were drawn.
    int MargeHaut = 20;
    int MargeBas = 20;
    int MargeDroite = 0;
    double CeleriteMax = 14.0;
    CadreGraphe CadreDuGraphe;

    // Circles: element 0 is the circle being drawn, 1..NbCercles the frozen ones (radii in pixels).
    std::vector<int> Cercles{0};
    int NbCercles = 0;
    int RayonCercle = 0;         // km, multiple of 25
    int rayonCercleAffiche_ = 0; // the circle being drawn as the layer shows it (pixels; 0: none)

    // --- Controls ---
    QWidget* Client = nullptr;
    QLabel* LTitre = nullptr;
    ImageWidget* globe = nullptr;
    ImageWidget* graphe = nullptr;
    CoucheBitmap* CoucheCercle = nullptr;
    QFrame* PanelChoix = nullptr;
    QLabel* LNbTraces = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QPushButton* BRetracer = nullptr;
    QFrame* InfoCercle = nullptr;
    QLabel* LProf = nullptr;
    QLabel* LDiam = nullptr;
    QFrame* PanelTraceMod = nullptr;
    QLabel* LCelerS = nullptr;
    QLabel* LProfS = nullptr;
    QPushButton* BOKMod = nullptr;
    QLineEdit* LTemps = nullptr;
    QFrame* Panel13 = nullptr;
    QSpinBox* VitTrace = nullptr;
    QLabel* TextXY = nullptr;

    // --- Menu ---
    QAction* Quitter = nullptr;
    QMenu* Afficher = nullptr;
    QAction* legraphe = nullptr;
    QAction* AfCercle = nullptr;
    QAction* AfCourbe = nullptr;
    QAction* AfSismogrammes = nullptr;
    QMenu* Tracer = nullptr;
    QAction* Rais = nullptr;
    QAction* Cercle = nullptr;
    QAction* MNvCercle = nullptr;
    QAction* MEffacerCercles = nullptr;
    // "Arrêter le tracé" (Échap): enabled while a trace runs.
    QAction* ArretTrace = nullptr;
    QMenu* MenuMod = nullptr;
    QMenu* ChoisirMod = nullptr;
    QAction* Modusu = nullptr;
    QAction* ModUti = nullptr;
    QAction* DefMod = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* ChargerMod = nullptr;
    QAction* SauveMod = nullptr;
    QAction* Copier = nullptr;
    QAction* Imprimer = nullptr;
    QAction* Detail = nullptr;
    QAction* Informations = nullptr;
    QAction* Aproposde = nullptr;

    // --- Other windows, built the first time they are needed ---
    FenetreDifferee<TFGestimprim> FGestimprim;
    FenetreDifferee<TFMoho> FMoho;
    FenetreDifferee<TFCourbe> FCourbe;
    FenetreDifferee<TFSismogrammes> FSismogrammes;
    FenetreDifferee<QWidget> FormInfo;
    FenetreDifferee<QWidget> APropos;

    // --- Routines ---
    void InitModeleUsuel();
    // The globe before any ray: the Earth, the sky and the shadow-zone marks.
    void DessinerGlobe();
    void DessinerGraphe();
    void TraceRais();
    // The cross-section as shown, with its title strip and, when shown, the graph.
    QImage ImageCoupe() const;

public slots:
    // Commands (main window)
    void ScrollBar1Change();
    void VitTraceChange();
    void BRetracerClick();
    void RaisClick();
    void ModusuClick();
    void ModUtiClick();
    void QuitterClick();
    void CopierClick();
    void ImprimerClick();
    void DetailClick();
    void InformationsClick();
    void AproposdeClick();
    // Model entry
    void DefModClick();
    void GrapheMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, int x, int y);
    void grapheMouseMove(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, int x, int y);
    void grapheMouseLeave();
    void FormMouseMove();
    void BOKModClick();
    void legrapheClick();
    // Globe read-out and circles
    void globeMouseMove(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, int x, int y);
    void globeMouseLeave();
    void CercleClick();
    void AfCercleClick();
    void AfCourbeClick();
    void AfSismogrammesClick();
    // While the record section window shows, a click on the globe's outline places a station there.
    void globeMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, int x, int y);
    void MNvCercleClick();
    void MEffacerCerclesClick();
    void ArretTraceClick();
    // Model files
    void SauveModClick();
    void ChargerModClick();

public:
    // Loads a model file and traces it, as "Charger" does once a file is chosen (same messages).
    void ChargerFichierModele(const QString& chemin);
    // The program's command line: "sondavel FICHIER.sdv" (or ".sdvs") opens the file.
    void OuvrirArguments(const QStringList& arguments);
    // Opens a model file or, by its ".sdvs" name, a lesson file.
    void OuvrirFichier(const QString& chemin);

    // --- Lesson files (seance_fichiers.cpp) ---
    QAction* OuvrirSeance = nullptr;
    QAction* EnregistrerSeance = nullptr;
    // Opens a lesson file and traces its active model, as "Charger" does with a model file.
    void OuvrirFichierSeance(const QString& chemin);

public slots:
    void OuvrirSeanceClick();
    void EnregistrerSeanceClick();

private:
    void CreerFichiersSeance();

    // --- « Afficher › Taille » (taille.cpp) ---
public:
    // The window's size when it opens, at 100 %, frame aside.
    static constexpr QSize TailleOrdinaire{867, 645};
    QMenu* Taille = nullptr;
    // Keeps the size for the next start and offers to restart now (after the quit prompt).
    void ChoisirTaille(int pourcent);

private:
    void CreerTaille();
    void MarquerTaillesTropGrandes();

private:
    // Before the program closes: offers to save the lesson when its work is not in its file
    // (« Enregistrer la séance / Continuer sans enregistrer / Annuler »), else the entered models
    // changed since they were saved (« Enregistrer / Quitter sans enregistrer / Annuler »). False:
    // the program stays open.
    bool EnregistrerAvantDeQuitter();
    // Before the lesson is replaced (`avant`: « avant d'ouvrir « x.sdvs » »): offers to save it when
    // its work or an entered model is not saved. False: the lesson stays as it is.
    bool EnregistrerSeanceAvant(const QString& avant);
    // Asks where, then writes the lesson file. False when nothing was written.
    bool EnregistrerSeanceSous();

public:
public:
    // Ctrl+I: shows or hides "Imprimer" (never without a printer). Returns nothing; the key goes on.
    void FormKeyDown(int touche, Qt::KeyboardModifiers modificateurs);

    // --- Reference models, wavefronts and exports (modeles_reference.cpp, fronts_onde.cpp, exports.cpp) ---
public:
    QMenu* ModelesReference = nullptr;
    QAction* RefIasp91 = nullptr;
    QAction* RefAk135 = nullptr;
    QAction* RefPrem = nullptr;
    QAction* AfFronts = nullptr;
    QMenu* Exporter = nullptr;
    QAction* ExporterPng = nullptr;
    QAction* ExporterPdf = nullptr;
    QAction* ExporterCsv = nullptr;
    QAction* ExporterPngGrande = nullptr;
    // The pupil's sheet, with room for the answer, and the same with the verdict for the teacher.
    QAction* ExporterFiche = nullptr;
    QAction* ExporterFicheCorrigee = nullptr;
    QAction* EconomiserEncre = nullptr; // checked: exports on white, outlines dark
    // The cross-section drawn again k times larger for print (the globe, the last trace's rays and
    // its wavefronts when shown), on white when "Économiser l'encre" is checked.
    // Depth circles are on the globe (shown and at least one drawn).
    bool CercleAffiche() const { return CoucheCercle->visible && (NbCercles > 0 || rayonCercleAffiche_ > 0); }
    // A null picture when the pupil cancelled it (a slow model's long trace).
    QImage ImageCoupeImpression(int k);
    // What the exported sheets say was traced: "modèle usuel, 201 rais" (none yet: says so).
    QString LegendeTrace() const;
    // The globe holds the rays of a last trace (completed or stopped). A refused trace leaves none:
    // neither the exports, nor the curve window, nor the CSV show the trace before it.
    bool DernierTrace() const { return TempsDisponibles && seance.Etat().dernier.present; }
    // The curve window's plot for the pupil's sheets, without the verdict beside it.
    QImage ImageCourbeImpression(int k);
    // The wavefronts of the last trace, on a layer of the globe shown when "les fronts d'onde" is checked.
    CoucheBitmap* CoucheFronts = nullptr;
    // The model the rays are traced through, as the windows name it: "modèle usuel", "modèle
    // entré", a reference model's name ("iasp91") or a model file's name.
    QString NomModeleActif() const;

    // Puts the reference model into the entered model, makes it active, redraws and traces.
    void ChargerModeleReference(ModeleReference modele);
    void MettreAJourTitre();
    // Clears the wavefront layer (start of a trace), draws the front after a sweep when it is due.
    void CommencerFronts();
    void FrontApresBalayage(const TraceurRais& traceur, int balayage);
    // Asks for a file and writes the picture as PNG or as a PDF page; messages go to `parent`.
    void ExporterImage(QWidget* parent, const QImage& image, bool pdf);
    // The pupil's sheet, or with `corrigee` the teacher's.
    void ExporterFicheEleve(bool corrigee);

public slots:
    void RefIasp91Click();
    void RefAk135Click();
    void RefPremClick();
    void AfFrontsClick();
    void ExporterPngClick();
    void ExporterPdfClick();
    void ExporterCsvClick();
    void ExporterPngGrandeClick();
    void ExporterFicheClick();
    void ExporterFicheCorrigeeClick();

    // --- P or S waves (ondes.cpp): each wave has its own models in the lesson ---
public:
    QAction* OndesP = nullptr;
    QAction* OndesS = nullptr;

public slots:
    void OndesPClick();
    void OndesSClick();

    // --- Keyboard and tooltips (clavier.cpp), the entry's history (entree_modele.cpp), the model of
    // the rays on screen (modele_affiche.cpp) ---
public:
    // "Annuler le dernier point" (Ctrl+Z) and "Partir du modèle affiché", in the Modèle menu.
    QAction* AnnulerPoint = nullptr;
    QAction* PartirModele = nullptr;
    // Beside the globe: which model the rays on screen belong to, and how many there are.
    QLabel* LModeleAffiche = nullptr;
    // The clicked points, as small marks over the graph while a model is entered.
    CoucheBitmap* CouchePoints = nullptr;
    void MettreAJourModeleAffiche();

public slots:
    void AnnulerPointClick();
    void PartirModeleClick();

private:
    void CreerClavier();
    void CreerModeleAffiche();
    void DessinerPointsSaisis();
    // Under the model's name beside the globe, while the pointer reads the outline: what the model
    // itself does at that degree (empty: nothing to say).
    void MontrerLectureDuModele(const QString& texte);
    QString lectureDuModele_;

private:
    void CreerChoixOnde();
    void MarquerOnde();
    void ChoisirOnde(TypeOnde onde);

    // --- A trace the teacher can hold (lecon_trace.cpp): pause (Espace), the clock of travel time
    // on the globe, slow motion below speed 1, the legend of the wavefronts ---
public:
    QAction* PauseTrace = nullptr;
    QLabel* HorlogeTrace = nullptr;
    QLabel* LegendeFronts = nullptr;
    bool TraceEnPause() const { return pause_; }

public slots:
    void PauseTraceClick();

private:
    void CreerLeconTrace();
    void CommencerLeconTrace();
    void FinirLeconTrace();
    // Every Cadence steps of a trace: waits while paused, and in slow motion until the repaint is
    // due. Only called when one of the two is on.
    void RythmeLecon(int nbTraces);
    void MontrerHorloge(int secondes);
    void AvancerHorloge(int secondes);
    // Espace during a trace pauses or resumes it and goes no further (no button is pressed).
    bool EspacePendantTrace(QEvent* evenement);
    bool TraceDoitContinuer() const;
    bool pause_ = false;
    bool ralenti_ = false;
    QElapsedTimer horlogeRalenti_;
    double echeanceRalentiMs_ = 0;
    int secondesHorloge_ = -1;
    int secondesCourantes_ = 0;    // the trace's time, whether the clock shows it yet or not
    qint64 horlogeAfficheeMs_ = 0; // when the clock was last written during the trace

private:
    void CreerModelesReference();
    void CreerFrontsOnde();
    void CreerExports();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A ".sdv" file dropped on the window is loaded as "Charger" would.
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The check mark of a checkable action after a command that toggles it: Qt has already toggled
    // it when the action itself was triggered; from another action (or a direct call) toggle it here.
    static void Basculer(QAction* action, QObject* source);
    void CreerControles();
    void CreerMenu();
    void CreerFenetresSecondaires();
    void CreerFenetreCourbe();
    void CreerFenetreSismogrammes();
    // The stations of the record section, marked round the globe while its window shows.
    void DessinerStationsGlobe();
    CoucheBitmap* CoucheStations = nullptr;

public:
    bool AnalyseEnCours() const { return seance.AnalyseEnCours(); }

private:
    void RedessinerCercles(int rayonCourant);
    void AppliquerVisibiliteImprimer(bool visible);
    // Prints a picture of another window with the layout window's settings.
    void ImprimerPour(QWidget* fenetre, const QImage& image);

    ReglagesGraphe ReglagesDuGraphe() const;
    void DessinerImageGraphe();
    bool grapheEnRetard_ = true;
    FondGlobe fondGlobe_;
    bool fermeture_ = false;
    // A command that changes the model during a trace stops the trace and runs once it has ended
    // (the checks made at rest then apply). True when it was put off so.
    bool ApresLeTrace(std::function<void()> action);
    std::function<void()> apresTrace_;
    bool arretDemande_ = false;
    // The last key press seen, to act once on a press that goes up through several controls.
    std::tuple<const QEvent*, quint64, int, int> derniereTouche_{nullptr, 0, 0, 0};
};

} // namespace sondavel
