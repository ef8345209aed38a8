#pragma once

#include "core/enregistrements/releves.h"
#include "core/modele/analyse_modele.h"
#include "core/modele/modele_spherique.h"
#include "core/modele/modeles_reference.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"
#include "core/saisie/historique_saisie.h"
#include "core/seance/fichier_seance.h"
#include "core/sismogrammes/pointes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sondavel {

// What an operation of the lesson changed, for the one observer that the lesson tells.
enum ChangementSeance : unsigned {
    ChangeModele = 1u << 0,   // a profile, the active model, the name of the model loaded
    ChangeOnde = 1u << 1,     // P or S waves (the models of the wave in use were swapped)
    ChangeSaisie = 1u << 2,   // the entry: its clicked points and its way back
    ChangeTrace = 1u << 3,    // a trace ended or was refused: the last trace is another
    ChangeAnalyse = 1u << 4,  // the analysis of the last trace's model is there
    ChangeReglages = 1u << 5, // the number of rays
    ChangeEnCours = 1u << 6,  // a trace started, or ended without a result (the last trace is unchanged)
    ChangeStations = 1u << 7, // the stations of the record section
    ChangePointes = 1u << 8,  // the arrivals the pupil picked on the seismograms
    ChangeEnregistrements = 1u << 9, // the real records of the lesson, or the arrivals picked on them
};

// The models of one wave: the usual one and the entered one, the name of the model last loaded into
// the entered one (a reference model or a file) with the profile it gave, and the entry with its
// way back. Each wave has its own; the lesson swaps them when the waves change.
struct ModelesOnde {
    Profils profils{};
    std::string nomCharge; // UTF-8
    bool deReference = false;
    VelocityProfile profilCharge{};
    HistoriqueSaisie historique;
    int dernierIndice = 0;
    // The reference model loaded, while it is the one named (the other wave follows it).
    std::optional<ModeleReference> reference;
    // The entered model was changed by the pupil since it was loaded or last saved: closing the
    // program would lose it.
    bool modifie = false;
};

// The last trace whose rays are on the globe (completed, or stopped by the user), as it was made:
// the models, wave, settings and name of that moment, whatever was edited or loaded since. A
// refused trace leaves none.
struct TraceSeance {
    bool present = false;
    bool arrete = false; // stopped before every ray was back
    Profils profils{};
    int modeleActif = 1;
    TypeOnde onde = TypeOnde::P;
    ParametresTrace parametres; // as the trace ran (its number of rays, time step, geometry)
    std::string nom;            // the model's name then ("modèle usuel", "iasp91", a file's name)
    // The reference model traced, loaded and left unchanged: analysed on its own layers.
    std::optional<ModeleReference> reference;
    long segments = 0;   // segments drawn: the exports draw no more of a stopped trace
    unsigned numero = 0; // matches an analysis to its trace
    // The analysis of the trace's model (every wave of the model); null while it is computed.
    std::shared_ptr<const AnalyseModele> analyse;

    const VelocityProfile& Profil() const { return profils[modeleActif == 0 ? 0 : 1]; }
};

// The state of a lesson, with no window: both waves' models and which one is in use, the number of
// rays, the arrival table, the entry and the last trace with its analysis. The operations change it
// and then tell the observer what changed. The fields can be read freely; written directly (as the
// main window's trace loop does with the arrival table), they tell no one.
class Seance {
public:
    explicit Seance(int rayonTerre = RayonTerreDefaut);

    // --- State ---
    ModelesOnde courant; // the wave in use
    ModelesOnde autre;   // the other wave's, waiting aside
    TypeOnde onde = TypeOnde::P;
    int modeleActif = 1; // 0 the usual model, 1 the entered one
    int nbTraces = 201;
    // The arrival time (s) of the last trace at every whole degree, -1 where no ray arrived.
    std::vector<int> tempsArrivee;
    bool tempsDisponibles = false; // a trace has filled the table
    BilanTrace dernierBilan;       // how the last trace's sweeps ended
    TraceSeance dernier;
    bool traceEnCours = false;
    // The stations of the record section, whole degrees StationMin..StationMax in ascending order:
    // one every 5 degrees until the pupil places others. They stay from one trace to the next.
    std::vector<int> stations;
    // The arrivals the pupil picked on the last trace's seismograms, in the order they were
    // picked. They were read off that model's waves: a new trace (or a refused one) clears them.
    std::vector<Pointe> pointes;
    // The real records of one earthquake, placed at their distance, and the arrivals the pupils
    // picked on them. Those were read off data, not off the model: a trace leaves them as they are.
    Releves releves;

    // --- Operations (each tells the observer) ---
    void setObservateur(std::function<void(unsigned changements)> observateur);

    void ChoisirModele(int actif);
    void ChoisirNbTraces(int nbTraces);
    // Makes `onde` the waves in use: the models, loaded names and entries of both waves swap. A
    // reference model in use goes on in the other wave (its velocities of those waves), unless
    // that wave's entered model holds the pupil's unsaved work.
    void ChangerOnde(TypeOnde onde);
    // A model file's or a reference model's profile, of waves `ondeModele`, becomes the entered
    // model and the active one; it is named `nom` while it stays unchanged.
    void ChargerModele(const VelocityProfile& profil, TypeOnde ondeModele, const std::string& nom,
                       bool deReference);
    // A reference model, sampled for the waves in use, as ChargerModele. False (nothing changed)
    // when it cannot be read; `erreur` then says why in French.
    bool ChargerReference(ModeleReference modele, std::string& erreur);
    // The entered model of waves `ondeModele` was written to a file: nothing to lose any more.
    void ModeleEnregistre(TypeOnde ondeModele);
    // A new entry: the entered model becomes active, its surface velocity `celeriteSurface`, its
    // way back forgotten.
    void DefinirModele(double celeriteSurface);
    // The entered model becomes a copy of the active one, and the entry goes on from it.
    void PartirDuModeleActif();
    // A click of the entry at sample k with velocity v (SaisirPoint, SaisirPointS). The entry
    // writes the entered model only: with the usual model in use, the entered model starts as a
    // copy of it and becomes the one in use (the built-in models never change).
    void Cliquer(int k, double v, double celeriteDefaut);
    // Undoes the entry's last change in the entered model; false when there is none.
    bool Annuler();
    // An entered model of either wave holds the pupil's unsaved work.
    bool TravailNonEnregistre() const { return courant.modifie || autre.modifie; }
    // What the lesson file would keep beyond the models and is not in the file last written or
    // opened (nor in a new lesson): the stations, the picks on the model's seismograms, the real
    // records, their earthquake, their stations' positions and the picks on them. In French, one
    // phrase each (« les pointés sur les enregistrements »); empty when nothing would be lost.
    std::vector<std::string> SeanceNonEnregistree() const;
    // The lesson as it is now is the one in its file: written, or opened and its records read again.
    void SeanceEnregistree();

    void CommencerTrace();
    // A trace is over (every ray back, or `arrete` by the user): it becomes the last trace. Returns
    // its number, for the analysis of its model.
    unsigned TerminerTrace(const ParametresTrace& parametres, long segments, bool arrete);
    // The same for a trace made through `profils` (model `modeleActif`, named `nom`, the reference
    // model `reference` as ReferenceActive() gave it) as they were when it started, whatever was
    // loaded or entered while it ran; its waves are those of `parametres`.
    unsigned TerminerTrace(const ParametresTrace& parametres, long segments, bool arrete,
                           const Profils& profils, int modeleActif, const std::string& nom,
                           std::optional<ModeleReference> reference);
    // The model cannot be traced: the globe shows no ray, and nothing keeps the trace before it.
    void RefuserTrace();
    // The trace did not end (the program is closing): nothing of it is kept.
    void AbandonnerTrace();
    // The analysis of trace `numero`'s model. Dropped (false) unless that trace is still the last.
    bool MettreAnalyse(unsigned numero, std::shared_ptr<const AnalyseModele> analyse);

    // A station at `degre`: false (nothing changed) beyond StationMin..StationMax or where there is
    // one already.
    bool AjouterStation(int degre);
    // Removes the station at `degre` and the arrivals picked on it; false where there is none.
    bool RetirerStation(int degre);
    // The stations every 5 degrees again; the arrivals picked on the others go with them.
    void RetablirStations();
    // An arrival picked at a station of the section, at a time of 0 s or more; false otherwise.
    bool AjouterPointe(const Pointe& pointe);
    // Removes the i-th arrival picked; false when there is none.
    bool RetirerPointe(std::size_t i);
    void EffacerPointes();

    // The real records (Releves): each operation tells ChangeEnregistrements when it changed
    // something. AjouterEnregistrements returns the French reason of a refusal (empty when taken;
    // `manques` as Releves::Ajouter).
    std::string AjouterEnregistrements(std::vector<Enregistrement> enregistrements,
                                       Manques* manques = nullptr);
    bool RetirerEnregistrement(std::size_t i);
    void ViderEnregistrements();
    bool AjouterPointeReelle(const PointeReelle& pointe);
    bool RetirerPointeReelle(std::size_t i);
    void EffacerPointesReelles();

    // What a lesson file keeps: both waves' models and the names of those loaded (while unchanged),
    // the active model and wave, the number of rays, the stations, and the picks while the last
    // trace is of the active model and wave (picks read off another model would be lost on it);
    // the real records: the paths they were read from (Enregistrement::chemin; each file once, in the
    // section's order; records read from no file are left out), the event, the positions of their
    // stations and the picks on them. Without `dossierSeance` the paths are as read; with it (the
    // lesson file's folder, UTF-8) as the file writes them (CheminRelatif).
    DonneesSeance Donnees() const;
    DonneesSeance Donnees(const std::string& dossierSeance) const;
    // The lesson of a file: its models take the place of both waves' models, their entries start
    // afresh, its stations are the section's. Nothing is traced (the caller traces, as loading a
    // model does); the file's picks come back when that trace, of the file's model, ends. The real
    // records are cleared: the caller reads the file's records again (CheminAbsolu), then gives
    // them to RetablirEnregistrements with the same `donnees` (RelevesOuverts() keeps that part).
    void Ouvrir(const DonneesSeance& donnees);
    // The real records of a lesson file, read again from their files (`donnees` naming them by the
    // paths they were read from, Enregistrement::chemin): a file whose fingerprint is not the one
    // saved is named and gets none of the picks; a record of another earthquake than the file's is
    // refused. The others are completed with the file's
    // event and stations' positions (CompleterEnregistrements), taken (those still lacking an event
    // or a position are left out, as are all of them when they are not of the lesson's event), then
    // the file's picks on the records that are there. Returns in French, one per line, what could
    // not be restored (empty when all was); the caller adds the files it could not read.
    std::string RetablirEnregistrements(std::vector<Enregistrement> lus, const DonneesSeance& donnees);
    // The real records' part (enregistrements, evenementReleve, stationsReleves, pointesReelles) of
    // the lesson file last opened; the rest is the default.
    const DonneesSeance& RelevesOuverts() const { return relevesOuverts_; }

    // --- What the windows say ---
    const VelocityProfile& ProfilActif() const { return courant.profils[modeleActif == 0 ? 0 : 1]; }
    // The model the rays are traced through: "modèle usuel", "modèle entré", a reference model's
    // name or a model file's name.
    std::string NomModeleActif() const;
    // The entered model is active and still holds exactly the profile of a model loaded.
    bool ModeleChargeActif() const;
    // The reference model in use, loaded (or opened with a lesson) and left unchanged: the entered
    // model holds its samples for the waves in use. None otherwise.
    std::optional<ModeleReference> ReferenceActive() const;
    // What "Tracer" would trace now: "iasp91 (ondes S), 201 rais".
    std::string DescriptionActif() const;
    // What the last trace traced, for its sheets and its curve: "modèle usuel, ondes S, 201 rais";
    // "aucun rai tracé" when there is none.
    std::string LegendeTrace() const;
    // The rays on the globe: "modèle usuel (ondes S), 201 rais (tracé arrêté)"; empty when none.
    std::string RaisDuGlobe() const;
    // The settings of the last trace's model analysis (the same for the background one and one
    // made at once).
    ParametresTrace ParametresAnalyse() const;
    // The Earth that the last trace's model analysis goes through (ModeleAAnalyser): the reference
    // model traced on its own layers, any other model read as drawn.
    ModeleSpherique ModeleAnalyse() const;

private:
    void Dire(unsigned changements) const;
    // Clears the picked arrivals; ChangePointes when there were some.
    unsigned OublierPointes();
    // Drops the arrivals picked on stations that are gone; ChangePointes when there were some.
    unsigned PointesDesStations();
    // The picks of a lesson file opened, with the model and wave they were read off, until the
    // next trace ends: they are the picks of that trace if it is of that model.
    struct PointesEnAttente {
        std::vector<Pointe> pointes;
        VelocityProfile profil{};
        TypeOnde onde = TypeOnde::P;
    };
    std::optional<PointesEnAttente> enAttente_;
    // What SeanceNonEnregistree compares: the lesson's work as Donnees() gives it, with the picks of
    // a lesson file opened that wait for their trace.
    DonneesSeance Travail() const;
    DonneesSeance enregistre_;
    DonneesSeance relevesOuverts_;
    int rayonTerre_;
    std::function<void(unsigned)> observateur_;
    unsigned numeros_ = 0;
};

} // namespace sondavel
