/*
 * Keeps the state of a lesson and changes it through operations that end by telling one observer,
 * in a single bit mask, what changed. The models of the wave in use sit in `courant` and the other
 * wave's in `autre`; changing waves swaps the two, and the entry writes slot 1 of `courant`. A
 * trace that ends is copied into `dernier` under a fresh number, and a later analysis is accepted
 * by that number. Opening a lesson goes in order: Ouvrir, a trace that brings back the saved
 * picks, RetablirEnregistrements for the real records, then SeanceEnregistree to set the new
 * baseline.
 */
#include "core/seance/seance.h"

#include "core/modele/modeles_reference.h"
#include "core/sismogrammes/sismogrammes.h"

#include <algorithm>
#include <utility>

namespace sondavel {

Seance::Seance(int rayonTerre)
    : tempsArrivee(NbDegres, -1), stations(StationsParDefaut()), rayonTerre_(rayonTerre) {
    // The S models wait aside: the usual one built from iasp91's S velocities, the entered one
    // uniform until the pupil draws one.
    autre.profils[0] = ModeleUsuelS(rayonTerre);
    autre.profils[1].fill(CeleriteDefautSKmS);
    // The untouched lesson is its own baseline, so the default stations do not count as unsaved
    // work.
    SeanceEnregistree();
}

void Seance::setObservateur(std::function<void(unsigned)> observateur) {
    observateur_ = std::move(observateur);
}

// Runs the observer at once, inside the operation, so callers set their fields first. An empty
// mask says nothing, which lets callers pass on the result of helpers that may have changed
// nothing.
void Seance::Dire(unsigned changements) const {
    if (observateur_ && changements != 0)
        observateur_(changements);
}

// The value is stored as given and told even when it is the same. Readers take 0 as the usual
// model and anything else as the entered one.
void Seance::ChoisirModele(int actif) {
    modeleActif = actif;
    Dire(ChangeModele);
}

void Seance::ChoisirNbTraces(int n) {
    if (n == nbTraces)
        return;
    nbTraces = n;
    Dire(ChangeReglages);
}

// `modeleActif` is shared by both waves and is not swapped: with the usual model in use, the other
// wave shows its usual model too. Example: iasp91 loaded in P, then S chosen; if the S entered
// model has no unsaved change, it becomes iasp91 sampled for S.
void Seance::ChangerOnde(TypeOnde o) {
    if (o == onde)
        return;
    // Read before the swap, because ModeleChargeActif looks at `courant`, which is the other
    // wave's set afterwards.
    const std::optional<ModeleReference> reference =
        ModeleChargeActif() ? courant.reference : std::optional<ModeleReference>();
    // The whole of each wave's models goes with it: profiles, loaded name, entry and its way back.
    std::swap(courant, autre);
    // Set before the sampling below, which takes the velocities of the wave now in use.
    onde = o;
    // Unsaved work in the arriving wave is left alone, and so is a set that already holds this
    // same reference unchanged: its entry history then survives going back and forth between
    // waves.
    if (reference && !courant.modifie && !(ModeleChargeActif() && courant.reference == reference)) {
        std::string erreur;
        const LectureModele lecture = LireModeleReference(*reference);
        const EchantillonnageModele profil =
            lecture.ok ? EchantillonnerModele(lecture.modele, rayonTerre_, onde) : EchantillonnageModele{};
        // When the reference cannot be read or sampled, the waves have still changed, and the
        // arriving set stays as it was.
        if (profil.ok) {
            const std::string_view nom = NomModeleReference(*reference);
            courant.profils[1] = profil.profil;
            courant.nomCharge = std::string(nom);
            courant.deReference = true;
            // The same profile as slot 1: this equality is what keeps the name valid in
            // ModeleChargeActif.
            courant.profilCharge = profil.profil;
            courant.reference = reference;
            // The old steps lead back to the profile just replaced, so they go with it.
            courant.historique.Oublier();
            courant.dernierIndice = 0;
            modeleActif = 1;
        }
    }
    Dire(ChangeOnde | ChangeModele | ChangeSaisie);
}

// Reading and sampling come before any change of state, so a failure leaves the lesson as it was.
// The error comes from the reading if that failed, otherwise from the sampling.
bool Seance::ChargerReference(ModeleReference modele, std::string& erreur) {
    const LectureModele lecture = LireModeleReference(modele);
    EchantillonnageModele profil;
    if (lecture.ok)
        profil = EchantillonnerModele(lecture.modele, rayonTerre_, onde);
    if (!lecture.ok || !profil.ok) {
        erreur = lecture.ok ? profil.erreur : lecture.erreur;
        return false;
    }
    ChargerModele(profil.profil, onde, std::string(NomModeleReference(modele)), true);
    // Must follow ChargerModele, which clears `reference`.
    courant.reference = modele;
    return true;
}

// The model saved may belong to the wave waiting aside, hence the choice of set. The observer is
// not told.
void Seance::ModeleEnregistre(TypeOnde ondeModele) {
    (ondeModele == onde ? courant : autre).modifie = false;
}

void Seance::ChargerModele(const VelocityProfile& profil, TypeOnde ondeModele, const std::string& nom,
                           bool deReference) {
    const bool autreOnde = ondeModele != onde;
    // The swap comes first so that the profile lands in the set of its own wave; the set in use
    // until now waits in `autre` untouched.
    if (autreOnde) {
        std::swap(courant, autre);
        onde = ondeModele;
    }
    modeleActif = 1;
    courant.profils[1] = profil;
    courant.nomCharge = nom;
    courant.deReference = deReference;
    courant.profilCharge = profil;
    // A profile from a file has no reference behind it; ChargerReference fills this in again after
    // the call.
    courant.reference.reset();
    courant.modifie = false;
    Dire(ChangeModele | (autreOnde ? ChangeOnde | ChangeSaisie : 0u));
}

// Only sample 0 is written; the deeper samples keep their values until clicks change them. The
// loaded name is not erased, but it stops being shown once the profile differs from
// `profilCharge`.
void Seance::DefinirModele(double celeriteSurface) {
    courant.dernierIndice = 0;
    modeleActif = 1;
    courant.profils[1][0] = celeriteSurface;
    courant.historique.Oublier();
    Dire(ChangeModele | ChangeSaisie);
}

void Seance::PartirDuModeleActif() {
    // A copy, taken before `modeleActif` changes: ProfilActif chooses its slot by that field, and
    // it returns a reference that may be the very slot PartirDe writes to.
    const VelocityProfile modele = ProfilActif();
    modeleActif = 1;
    courant.historique.Oublier();
    courant.historique.PartirDe(courant.profils[1], courant.dernierIndice, modele);
    courant.modifie = true;
    Dire(ChangeModele | ChangeSaisie);
}

// `k`, `v` and `celeriteDefaut` go unchecked to the entry's history, which does the writing in
// slot 1, with the wave in use.
void Seance::Cliquer(int k, double v, double celeriteDefaut) {
    // Remembered now, because `modeleActif` is already 1 when the two steps are joined below.
    const bool depuisUsuel = modeleActif == 0;
    if (depuisUsuel) {
        // The usual model shown: the click goes on from it, into the entered model.
        courant.historique.PartirDe(courant.profils[1], courant.dernierIndice, courant.profils[0]);
        modeleActif = 1;
    }
    courant.historique.Cliquer(courant.profils[1], courant.dernierIndice, k, v, celeriteDefaut, onde);
    if (depuisUsuel)
        courant.historique.ReunirDeuxDerniers(); // one undo gives back the entered model as it was
    courant.modifie = true;
    Dire(ChangeModele | ChangeSaisie);
}

// An undo is a change like any other: it brings the entered model into use and marks it unsaved,
// even if it leads back to the saved profile. Back at the loaded profile, the model gets its name
// again, since the name rests on comparing profiles.
bool Seance::Annuler() {
    if (!courant.historique.Annuler(courant.profils[1], courant.dernierIndice))
        return false;
    modeleActif = 1;
    courant.modifie = true;
    Dire(ChangeModele | ChangeSaisie);
    return true;
}

// The flag stays up until TerminerTrace, RefuserTrace or AbandonnerTrace lowers it; RaisDuGlobe is
// empty meanwhile.
void Seance::CommencerTrace() {
    traceEnCours = true;
    Dire(ChangeEnCours);
}

// Takes the models, name and reference as they are at this moment, so it suits a trace during
// which nothing was edited or loaded. Otherwise the longer form is needed, with the values kept
// from the start.
unsigned Seance::TerminerTrace(const ParametresTrace& parametres, long segments, bool arrete) {
    ParametresTrace p = parametres;
    // The wave in use wins over the one in the settings, to agree with `courant.profils`.
    p.onde = onde;
    return TerminerTrace(p, segments, arrete, courant.profils, modeleActif, NomModeleActif(),
                         ReferenceActive());
}

unsigned Seance::TerminerTrace(const ParametresTrace& parametres, long segments, bool arrete,
                               const Profils& profils, int actif, const std::string& nom,
                               std::optional<ModeleReference> reference) {
    traceEnCours = false;
    tempsDisponibles = true;
    dernier.present = true;
    dernier.arrete = arrete;
    dernier.profils = profils;
    dernier.modeleActif = actif;
    dernier.onde = parametres.onde;
    dernier.parametres = parametres;
    dernier.nom = nom;
    dernier.reference = reference;
    dernier.segments = segments;
    // Incremented before use: the first trace gets 1, and 0 stays the number of no trace.
    dernier.numero = ++numeros_;
    dernier.analyse.reset();
    // The old picks go before the waiting ones are put back; the other order would clear those
    // just restored.
    unsigned changements = ChangeTrace | OublierPointes();
    // The picks of an opened file return only if this trace has their wave and exactly their
    // profile.
    if (enAttente_ && enAttente_->onde == dernier.onde && enAttente_->profil == dernier.Profil()) {
        pointes = std::move(enAttente_->pointes);
        // Stations may have been removed between opening the file and the end of the trace, so
        // picks left without a station are dropped. ChangePointes is added anyway, since
        // PointesDesStations returns 0 when it drops nothing.
        changements |= PointesDesStations() | ChangePointes;
    }
    // They wait for one trace only: if it was of another model, they are dropped.
    enAttente_.reset();
    Dire(changements);
    return dernier.numero;
}

// Unlike AbandonnerTrace, which keeps the last trace and its picks, this removes them, along with
// any picks still waiting from an opened file.
void Seance::RefuserTrace() {
    traceEnCours = false;
    tempsArrivee.assign(NbDegres, -1);
    dernier.present = false;
    dernier.arrete = false;
    dernier.reference.reset();
    dernier.segments = 0;
    dernier.numero = ++numeros_; // an analysis still under way is for a trace that is gone
    dernier.analyse.reset();
    enAttente_.reset();
    Dire(ChangeTrace | OublierPointes());
}

void Seance::AbandonnerTrace() {
    if (!traceEnCours)
        return;
    traceEnCours = false;
    Dire(ChangeEnCours);
}

// An analysis can arrive after its trace has been replaced: that of trace 3, given once trace 4
// has ended, is refused because 3 differs from 4. Null is refused too, as it stands for an
// analysis still being computed.
bool Seance::MettreAnalyse(unsigned numero, std::shared_ptr<const AnalyseModele> analyse) {
    if (!dernier.present || numero != dernier.numero || !analyse)
        return false;
    dernier.analyse = std::move(analyse);
    Dire(ChangeAnalyse);
    return true;
}

bool Seance::AjouterStation(int degre) {
    if (degre < StationMin || degre > StationMax)
        return false;
    // Inserting at the lower bound keeps the list ascending and free of duplicates, which the
    // binary searches on it need. With 5, 10, 15, adding 12 finds 15 and goes in before it; adding
    // 10 finds 10 and is refused.
    const auto ou = std::lower_bound(stations.begin(), stations.end(), degre);
    if (ou != stations.end() && *ou == degre)
        return false;
    stations.insert(ou, degre);
    Dire(ChangeStations);
    return true;
}

bool Seance::RetirerStation(int degre) {
    const auto ou = std::find(stations.begin(), stations.end(), degre);
    if (ou == stations.end())
        return false;
    stations.erase(ou);
    // Called after the erase, because PointesDesStations tests the picks against the list as it
    // now stands.
    Dire(ChangeStations | PointesDesStations());
    return true;
}

void Seance::RetablirStations() {
    std::vector<int> defaut = StationsParDefaut();
    if (defaut == stations)
        return;
    stations = std::move(defaut);
    Dire(ChangeStations | PointesDesStations());
}

bool Seance::AjouterPointe(const Pointe& pointe) {
    // Written as negated comparisons so that a NaN time, for which every comparison is false, is
    // refused; the upper bound keeps out infinity.
    if (!std::binary_search(stations.begin(), stations.end(), pointe.degre) || !(pointe.temps >= 0) ||
        !(pointe.temps < 1e9))
        return false;
    pointes.push_back(pointe);
    Dire(ChangePointes);
    return true;
}

bool Seance::RetirerPointe(std::size_t i) {
    if (i >= pointes.size())
        return false;
    pointes.erase(pointes.begin() + static_cast<std::ptrdiff_t>(i));
    Dire(ChangePointes);
    return true;
}

void Seance::EffacerPointes() {
    Dire(OublierPointes());
}

// Returns the bit instead of telling the observer, so that the caller can join it to its own
// changes in one call. PointesDesStations works the same way.
unsigned Seance::OublierPointes() {
    if (pointes.empty())
        return 0;
    pointes.clear();
    return ChangePointes;
}

unsigned Seance::PointesDesStations() {
    const auto fin = std::remove_if(pointes.begin(), pointes.end(), [this](const Pointe& p) {
        return !std::binary_search(stations.begin(), stations.end(), p.degre);
    });
    if (fin == pointes.end())
        return 0;
    pointes.erase(fin, pointes.end());
    return ChangePointes;
}

std::string Seance::AjouterEnregistrements(std::vector<Enregistrement> enregistrements, Manques* manques) {
    const std::size_t avant = releves.Enregistrements().size();
    std::string raison = releves.Ajouter(std::move(enregistrements), manques);
    // The number of records decides whether the observer is told, not the returned reason.
    if (releves.Enregistrements().size() != avant)
        Dire(ChangeEnregistrements);
    return raison;
}

bool Seance::RetirerEnregistrement(std::size_t i) {
    if (!releves.Retirer(i))
        return false;
    Dire(ChangeEnregistrements);
    return true;
}

void Seance::ViderEnregistrements() {
    if (releves.Vide())
        return;
    releves.Vider();
    Dire(ChangeEnregistrements);
}

bool Seance::AjouterPointeReelle(const PointeReelle& pointe) {
    if (!releves.AjouterPointe(pointe))
        return false;
    Dire(ChangeEnregistrements);
    return true;
}

bool Seance::RetirerPointeReelle(std::size_t i) {
    if (!releves.RetirerPointe(i))
        return false;
    Dire(ChangeEnregistrements);
    return true;
}

void Seance::EffacerPointesReelles() {
    if (releves.Pointes().empty())
        return;
    releves.EffacerPointes();
    Dire(ChangeEnregistrements);
}

// Works by elimination: changed files are noted, records of other earthquakes set aside, the rest
// completed, then placed, and the picks come last because they need their records in `releves`.
// Each problem is collected as a line and the work goes on.
std::string Seance::RetablirEnregistrements(std::vector<Enregistrement> lus, const DonneesSeance& donnees) {
    std::vector<std::string> problemes;
    // A file that is no longer what the lesson saved (another record under its name, a station that
    // moved): said, and the picks read on it are not given to what it holds now.
    std::vector<std::string> changes; // the names of its records
    // The two lists are paired by index; the shorter one ends the loop, so a path without a
    // fingerprint is not compared.
    for (std::size_t i = 0; i < donnees.enregistrements.size() && i < donnees.empreintes.size(); ++i) {
        // A zero fingerprint means there is nothing to compare.
        if (donnees.empreintes[i] == 0)
            continue;
        std::string fichier;
        // No early exit: one file may hold several records, and each name must be noted for its
        // picks to be skipped. The message is still given once per file.
        for (const Enregistrement& e : lus)
            if (e.chemin == donnees.enregistrements[i] && e.empreinte != donnees.empreintes[i]) {
                fichier = e.fichier;
                changes.push_back(e.Nom());
            }
        if (!fichier.empty())
            problemes.push_back("« " + fichier +
                                " » a changé depuis l'enregistrement de la séance : les pointés lus sur lui "
                                "ne lui sont pas rattachés");
    }
    // The lesson's earthquake: a record of another one is not placed on it.
    if (donnees.evenementReleve)
        for (std::string& r : EcarterAutresSeismes(lus, *donnees.evenementReleve))
            problemes.push_back(std::move(r));
    std::vector<StationConnue> connues;
    for (const StationReleve& st : donnees.stationsReleves)
        connues.push_back(StationConnueDe(st));
    CompleterEnregistrements(lus, connues, donnees.evenementReleve);
    // Records still incomplete are left out one by one, so that the others are placed.
    std::vector<Enregistrement> complets;
    for (Enregistrement& e : lus) {
        if (!e.evenement)
            problemes.push_back("« " + e.Nom() + " » : l'heure et le lieu du séisme manquent");
        else if (!e.position)
            problemes.push_back("« " + e.Nom() + " » : la position de la station " + NomStation(e) +
                                " manque");
        else
            complets.push_back(std::move(e));
    }
    const std::size_t avant = releves.Enregistrements().size();
    if (!complets.empty())
        if (std::string raison = releves.Ajouter(std::move(complets)); !raison.empty())
            problemes.push_back(std::move(raison));
    unsigned changements = releves.Enregistrements().size() != avant ? ChangeEnregistrements : 0u;

    // The picks on the records that are there, once (restoring twice adds none).
    std::vector<std::pair<std::string, int>> perdues; // record, picks not restored
    for (const PointeReelle& p : donnees.pointesReelles) {
        // Already reported with the changed file, so these picks are not counted as lost a second
        // time.
        if (std::find(changes.begin(), changes.end(), p.station) != changes.end())
            continue;
        const auto& dejaLa = releves.Pointes();
        if (std::any_of(dejaLa.begin(), dejaLa.end(), [&p](const PointeReelle& q) {
                return q.station == p.station && q.temps == p.temps && q.phase == p.phase;
            }))
            continue;
        // A refused pick is counted under its record, giving one line per record: three picks on a
        // record that is not open read "3 pointés sur", a single one "1 pointé sur".
        if (releves.AjouterPointe(p)) {
            changements |= ChangeEnregistrements;
            continue;
        }
        const auto ou =
            std::find_if(perdues.begin(), perdues.end(),
                         [&p](const std::pair<std::string, int>& e) { return e.first == p.station; });
        if (ou == perdues.end())
            perdues.emplace_back(p.station, 1);
        else
            ++ou->second;
    }
    for (const auto& [station, n] : perdues)
        problemes.push_back(std::to_string(n) + (n > 1 ? " pointés sur « " : " pointé sur « ") + station +
                            " » : cet enregistrement n'est pas ouvert");
    Dire(changements);
    std::string texte;
    for (const std::string& p : problemes)
        texte += (texte.empty() ? "" : "\n") + p;
    return texte;
}

namespace {

// The loaded name is written only while the entered profile still equals the one loaded. Unlike
// ModeleChargeActif, this does not depend on which model is active, so the name survives saving
// with the usual model in use.
ModelesSeanceOnde VersFichier(const ModelesOnde& m) {
    ModelesSeanceOnde f;
    f.profils = m.profils;
    if (!m.nomCharge.empty() && m.profils[1] == m.profilCharge) {
        f.nomCharge = m.nomCharge;
        f.deReference = m.deReference;
    }
    return f;
}

void DepuisFichier(ModelesOnde& m, const ModelesSeanceOnde& f) {
    // Starting from a blank set clears the entry's history, the reference and the unsaved mark.
    m = ModelesOnde{};
    m.profils = f.profils;
    m.nomCharge = f.nomCharge;
    m.deReference = f.deReference;
    // The file's profile counts as the one loaded, so its name is valid at once.
    m.profilCharge = f.profils[1];
    // The file holds just a name, so the reference is found by comparing it with the three known
    // ones; no match leaves none. ReferenceActive later checks the samples themselves.
    if (f.deReference)
        for (ModeleReference r : {ModeleReference::Iasp91, ModeleReference::Ak135, ModeleReference::Prem})
            if (NomModeleReference(r) == f.nomCharge)
                m.reference = r;
}

} // namespace

DonneesSeance Seance::Donnees() const {
    DonneesSeance d;
    const ModelesOnde& p = onde == TypeOnde::P ? courant : autre;
    const ModelesOnde& s = onde == TypeOnde::P ? autre : courant;
    d.p = VersFichier(p);
    d.s = VersFichier(s);
    d.onde = onde;
    d.modeleActif = modeleActif == 0 ? 0 : 1;
    d.nbTraces = nbTraces;
    d.stations = stations;
    // Compared by content, not by trace number: picks are kept again if the model, once changed,
    // is brought back to the one traced.
    if (dernier.present && dernier.onde == onde && dernier.Profil() == ProfilActif())
        d.pointes = pointes;
    d.evenementReleve = releves.EvenementReleve();
    for (const EnregistrementPlace& place : releves.Enregistrements()) {
        const Enregistrement& e = place.enregistrement;
        if (!e.chemin.empty() && std::find(d.enregistrements.begin(), d.enregistrements.end(), e.chemin) ==
                                     d.enregistrements.end()) {
            // Path and fingerprint are added together, so that they share an index, as
            // RetablirEnregistrements expects.
            d.enregistrements.push_back(e.chemin);
            d.empreintes.push_back(e.empreinte);
        }
        const std::string station = NomStation(e);
        // One position per station name: the first record that has one gives it.
        if (e.position && std::none_of(d.stationsReleves.begin(), d.stationsReleves.end(),
                                       [&station](const StationReleve& st) { return st.nom == station; }))
            d.stationsReleves.push_back({station, *e.position});
    }
    d.pointesReelles = releves.Pointes();
    return d;
}

// Without the waiting picks, a lesson just opened would seem to have lost its picks until its
// trace ended.
DonneesSeance Seance::Travail() const {
    DonneesSeance d = Donnees();
    if (enAttente_ && d.pointes.empty())
        d.pointes = enAttente_->pointes;
    return d;
}

// The models are not compared here: TravailNonEnregistre answers for them through the `modifie`
// marks.
std::vector<std::string> Seance::SeanceNonEnregistree() const {
    const DonneesSeance d = Travail();
    const DonneesSeance& e = enregistre_;
    std::vector<std::string> changes;
    if (d.stations != e.stations)
        changes.emplace_back("les stations des sismogrammes");
    if (d.pointes != e.pointes)
        changes.emplace_back("les pointés sur les sismogrammes du modèle");
    if (d.enregistrements != e.enregistrements)
        changes.emplace_back("les enregistrements ouverts");
    if (d.evenementReleve != e.evenementReleve || d.stationsReleves != e.stationsReleves)
        changes.emplace_back("le séisme et les stations des enregistrements");
    if (d.pointesReelles != e.pointesReelles)
        changes.emplace_back("les pointés sur les enregistrements");
    return changes;
}

// After an opening, call this once the records are restored; earlier, they would show up as
// unsaved work when they come back.
void Seance::SeanceEnregistree() {
    enregistre_ = Travail();
}

// Only this form shortens the paths; the comparison with the saved state uses the paths as read.
DonneesSeance Seance::Donnees(const std::string& dossierSeance) const {
    DonneesSeance d = Donnees();
    for (std::string& chemin : d.enregistrements)
        chemin = CheminRelatif(chemin, dossierSeance);
    return d;
}

void Seance::Ouvrir(const DonneesSeance& d) {
    // Each comparison with the old value is made just before it is overwritten, to tell the
    // observer only of what really differs.
    const bool autreOnde = d.onde != onde;
    onde = d.onde;
    DepuisFichier(courant, onde == TypeOnde::P ? d.p : d.s);
    DepuisFichier(autre, onde == TypeOnde::P ? d.s : d.p);
    modeleActif = d.modeleActif;
    const bool autresRais = d.nbTraces != nbTraces;
    nbTraces = d.nbTraces;
    const bool autresStations = d.stations != stations;
    stations = d.stations;
    enAttente_.reset();
    // ProfilActif needs the file's models and active model, so this must come after they are set.
    // The last trace itself stays in `dernier` until another ends or is refused.
    if (!d.pointes.empty())
        enAttente_ = PointesEnAttente{d.pointes, ProfilActif(), onde};
    relevesOuverts_ = DonneesSeance{};
    relevesOuverts_.enregistrements = d.enregistrements;
    relevesOuverts_.empreintes = d.empreintes;
    relevesOuverts_.evenementReleve = d.evenementReleve;
    relevesOuverts_.stationsReleves = d.stationsReleves;
    relevesOuverts_.pointesReelles = d.pointesReelles;
    // Read before the records are emptied, or the change would go untold.
    const unsigned enregistrements = releves.Vide() ? 0u : ChangeEnregistrements;
    releves.Vider();
    // The picks of the trace before are not those of the file's model.
    Dire(ChangeModele | ChangeSaisie | (autreOnde ? ChangeOnde : 0u) | (autresRais ? ChangeReglages : 0u) |
         (autresStations ? ChangeStations : 0u) | OublierPointes() | enregistrements);
}

bool Seance::ModeleChargeActif() const {
    // Any change to the entered model (a click on the graph, "Définir un modèle", another file)
    // makes it differ from the model loaded; choosing the usual model puts it aside.
    return modeleActif != 0 && !courant.nomCharge.empty() && courant.profils[1] == courant.profilCharge;
}

// Reads and samples the reference again at each call, so it costs more than a field access. A
// lesson file naming iasp91 over other samples gets its name shown by NomModeleActif but no
// reference here.
std::optional<ModeleReference> Seance::ReferenceActive() const {
    if (!ModeleChargeActif() || !courant.deReference || !courant.reference)
        return std::nullopt;
    // The profile is the reference model's own samples (a lesson file could name a reference
    // model and hold another profile): only then is it analysed on the model's layers.
    const LectureModele lecture = LireModeleReference(*courant.reference);
    const EchantillonnageModele profil = EchantillonnerModele(lecture.modele, rayonTerre_, onde);
    if (!lecture.ok || !profil.ok || profil.profil != courant.profils[1])
        return std::nullopt;
    return courant.reference;
}

std::string Seance::NomModeleActif() const {
    if (modeleActif == 0)
        return "modèle usuel";
    return ModeleChargeActif() ? courant.nomCharge : std::string("modèle entré");
}

std::string Seance::DescriptionActif() const {
    return NomModeleActif() + (onde == TypeOnde::S ? " (ondes S)" : "") + ", " + std::to_string(nbTraces) +
           " rais";
}

// Speaks from `dernier`, not from the models in use: after iasp91 is traced and ak135 loaded, it
// still says iasp91 until the next trace, while DescriptionActif already says ak135.
std::string Seance::LegendeTrace() const {
    if (!dernier.present || !tempsDisponibles)
        return "aucun rai tracé";
    return dernier.nom + (dernier.onde == TypeOnde::S ? ", ondes S, " : ", ") +
           std::to_string(dernier.parametres.nbTraces) + " rais";
}

std::string Seance::RaisDuGlobe() const {
    if (!dernier.present || traceEnCours)
        return {};
    return dernier.nom + (dernier.onde == TypeOnde::S ? " (ondes S), " : ", ") +
           std::to_string(dernier.parametres.nbTraces) + " rais" + (dernier.arrete ? " (tracé arrêté)" : "");
}

// Only the settings listed are copied from the trace; its number of rays is not, so that field
// keeps the default of ParametresTrace.
ParametresTrace Seance::ParametresAnalyse() const {
    ParametresTrace p;
    p.pasTemps = dernier.parametres.pasTemps;
    p.demiOuverture = dernier.parametres.demiOuverture;
    p.angleFoyer = dernier.parametres.angleFoyer;
    p.rayonTerre = dernier.parametres.rayonTerre;
    p.onde = dernier.onde;
    return p;
}

// Built from the copy in `dernier`, so edits made since the trace do not reach its analysis.
ModeleSpherique Seance::ModeleAnalyse() const {
    return ModeleAAnalyser(dernier.Profil(), dernier.reference, dernier.parametres.rayonTerre, dernier.onde);
}

} // namespace sondavel
