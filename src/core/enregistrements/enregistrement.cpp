/*
 * Turns calendar dates into nanosecond instants, builds a record's display name and hashes a
 * file's records into one fingerprint. The hash runs through the records in order, feeding names,
 * numbers and raw sample bytes into a single running state, so the same records in another order
 * generally give another value.
 */
#include "core/enregistrements/enregistrement.h"

namespace sondavel {

namespace {

// Days from 1970-01-01 to the first of January of year a (proleptic Gregorian calendar).
std::int64_t JoursAvantAnnee(std::int64_t a) {
    auto avant = [](std::int64_t y) { // leap years in 1..y
        return y / 4 - y / 100 + y / 400;
    };
    // For 1973: 3 * 365 = 1095 days, plus 478 - 477 = 1 leap day (1972), gives 1096. Counting up
    // to a - 1 leaves out the year's own leap day, which the day of the year already includes.
    return (a - 1970) * 365 + (avant(a - 1) - avant(1969));
}

} // namespace

InstantNs InstantDepuisJourAnnee(int annee, int jourAnnee, int heure, int minute, int seconde,
                                 std::int64_t nanosecondes) {
    const std::int64_t jours = JoursAvantAnnee(annee) + (jourAnnee - 1);
    const std::int64_t secondes = ((jours * 24 + heure) * 60 + minute) * 60 + seconde;
    return secondes * 1'000'000'000 + nanosecondes;
}

bool Enregistrement::Vertical() const {
    // The empty test must come first: back() on an empty string is undefined.
    return canal.empty() || canal.back() == 'Z' || canal.back() == 'z';
}

std::string Enregistrement::Nom() const {
    std::string nom = reseau + "." + station + ".";
    if (!emplacement.empty())
        nom += emplacement + ".";
    return nom + canal;
}

namespace {

// FNV-1a, 64 bits: enough to tell two records apart, not a guard against forgery.
class Fnv {
public:
    void Octets(const void* donnees, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(donnees);
        for (std::size_t i = 0; i < n; ++i)
            h_ = (h_ ^ p[i]) * 1099511628211ULL;
    }
    // Hashes the bytes in memory, so T must be a plain value without padding or pointers; a string
    // goes through Texte.
    template <class T> void Valeur(const T& v) { Octets(&v, sizeof v); }
    void Texte(const std::string& t) {
        // The length goes first so that "AB" then "C" does not feed the same bytes as "A" then
        // "BC".
        Valeur(t.size());
        Octets(t.data(), t.size());
    }
    // 0 is kept for an unknown fingerprint, so a hash that falls on it becomes 1.
    std::uint64_t Valeur() const { return h_ == 0 ? 1 : h_; }

private:
    std::uint64_t h_ = 14695981039346656037ULL;
};

} // namespace

std::string TexteTropDEchantillons(std::size_t echantillons) {
    return "le fichier compte au moins " + std::to_string(echantillons) + " échantillons, plus que les " +
           std::to_string(EchantillonsMaxEnregistrement / 1'000'000) +
           " millions qu'un ordinateur de classe peut montrer et filtrer (près de six jours à 100 Hz) : "
           "découpez l'enregistrement";
}

std::uint64_t EmpreinteFichier(const std::vector<Enregistrement>& enregistrements) {
    Fnv h;
    for (const Enregistrement& e : enregistrements) {
        h.Texte(e.Nom());
        h.Valeur(e.debut);
        h.Valeur(e.pas);
        h.Valeur(e.Taille());
        if (e.echantillons)
            h.Octets(e.echantillons->data(), e.echantillons->size() * sizeof(float));
        // Hashing the presence itself tells a record without an event from one whose event fields
        // are all 0.
        h.Valeur(e.evenement.has_value());
        if (e.evenement) {
            h.Valeur(e.evenement->origine);
            h.Valeur(e.evenement->latitude);
            h.Valeur(e.evenement->longitude);
            h.Valeur(e.evenement->profondeurKm);
        }
        h.Valeur(e.position.has_value());
        if (e.position) {
            h.Valeur(e.position->latitude);
            h.Valeur(e.position->longitude);
            h.Valeur(e.position->altitude);
        }
        for (const PointeFichier& p : e.pointes) {
            h.Valeur(p.instant);
            h.Texte(p.etiquette);
        }
    }
    return h.Valeur();
}

} // namespace sondavel
