/*
 * Fills the gaps in seismic records from what is known elsewhere. Station entries are scored
 * against a record, and the best one gives its position, with a note when that position is
 * doubtful; a given event goes to the records that have none. The reverse step draws station
 * entries and an event from records already read, in a form the same scoring accepts. A separate
 * search matches a record's start to one of several earthquake origins.
 */
#include "core/enregistrements/completer.h"

#include "core/enregistrements/instants.h"

#include <algorithm>
#include <cstdio>

namespace sondavel {

namespace {

// The four-iterator std::equal makes codes of different lengths unequal, so a prefix does not
// match. Only the letters a to z are folded.
bool MemesCodes(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto majuscule = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        return majuscule(x) == majuscule(y);
    });
}

// A missing bound leaves that side open. The end is excluded, so a record starting exactly where
// one period ends and the next begins falls in the second alone.
bool DansSaPeriode(const Enregistrement& e, const StationConnue& s) {
    return (!s.debut || e.debut >= *s.debut) && (!s.fin || e.debut < *s.fin);
}

// How well the entry fits the record: -1 when it does not.
int Accord(const Enregistrement& e, const StationConnue& s) {
    if (!MemesCodes(e.reseau, s.reseau) || !MemesCodes(e.station, s.station))
        return -1;
    if (s.emplacement && !MemesCodes(e.emplacement, *s.emplacement))
        return -1;
    if (s.canal && !MemesCodes(e.canal, *s.canal))
        return -1;
    // Each weight exceeds the sum of those after it, so lower criteria cannot overturn a higher
    // one: an entry of the right period with a note and no codes scores 8, a channel and location
    // entry of another period without a note 4 + 2 + 1 = 7.
    return (DansSaPeriode(e, s) ? 8 : 0) + (s.note.empty() ? 4 : 0) + (s.canal ? 2 : 0) +
           (s.emplacement ? 1 : 0);
}

std::string Jour(InstantNs instant) {
    const DateHeure d = DateHeureDepuisInstant(instant);
    char texte[32];
    std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", d.jour, d.mois, d.annee);
    return texte;
}

// Why the position `s` gave the record may not be its own; empty when nothing says so.
std::string NotePosition(const Enregistrement& e, const StationConnue& s) {
    if (!s.note.empty())
        return s.note;
    if (DansSaPeriode(e, s))
        return {};
    // At least one bound is set from here on, since an entry with neither passes the test above;
    // the last branch can therefore read s.fin.
    std::string periode;
    if (s.debut && s.fin)
        periode = "du " + Jour(*s.debut) + " au " + Jour(*s.fin);
    else if (s.debut)
        periode = "à partir du " + Jour(*s.debut);
    else
        periode = "jusqu'au " + Jour(*s.fin);
    return "position de la station donnée par le StationXML pour la période " + periode +
           ", qui ne comprend pas la date de l'enregistrement";
}

} // namespace

const StationConnue* StationPourEnregistrement(const Enregistrement& e,
                                               const std::vector<StationConnue>& stations) {
    const StationConnue* meilleure = nullptr;
    int accordMeilleure = -1;
    for (const StationConnue& s : stations) {
        const int a = Accord(e, s);
        // Strictly greater, so the first of equal entries stays, and the starting -1 keeps out
        // those that do not fit.
        if (a > accordMeilleure) {
            meilleure = &s;
            accordMeilleure = a;
        }
    }
    return meilleure;
}

ManquesEnregistrements CompleterEnregistrements(std::vector<Enregistrement>& enregistrements,
                                                const std::vector<StationConnue>& stations,
                                                const std::optional<Evenement>& evenement) {
    ManquesEnregistrements manques;
    for (std::size_t i = 0; i < enregistrements.size(); ++i) {
        Enregistrement& e = enregistrements[i];
        if (!e.position)
            if (const StationConnue* s = StationPourEnregistrement(e, stations)) {
                e.position = s->position;
                e.notePosition = NotePosition(e, *s);
            }
        if (!e.position)
            manques.sansPosition.push_back(i);
        if (!e.evenement)
            e.evenement = evenement;
        if (!e.evenement)
            manques.sansEvenement = true;
    }
    return manques;
}

ConnuDesEnregistrements ConnuDe(const std::vector<Enregistrement>& enregistrements) {
    ConnuDesEnregistrements connu;
    for (const Enregistrement& e : enregistrements) {
        if (!connu.evenement && e.evenement)
            connu.evenement = e.evenement;
        if (!e.position || e.station.empty())
            continue;
        const bool deja =
            std::any_of(connu.stations.begin(), connu.stations.end(), [&](const StationConnue& s) {
                return MemesCodes(s.reseau, e.reseau) && MemesCodes(s.station, e.station);
            });
        // Without codes or period the entry fits any record of the station; its note goes along,
        // so a doubtful position stays marked on the records it later places.
        if (!deja)
            connu.stations.push_back(StationConnue{e.reseau, e.station, std::nullopt, std::nullopt,
                                                   *e.position, std::nullopt, std::nullopt, e.notePosition});
    }
    return connu;
}

std::optional<std::size_t> OrigineDesEnregistrements(const std::vector<InstantNs>& origines,
                                                     InstantNs debut) {
    std::optional<std::size_t> avant, apres;
    for (std::size_t i = 0; i < origines.size(); ++i) {
        const InstantNs o = origines[i];
        // With origins at 100 s and 400 s and a start at 300 s, the first is taken though the
        // second is nearer: a later origin serves only when avant stays empty.
        if (o <= debut) {
            if (!avant || o > origines[*avant])
                avant = i;
        } else if (static_cast<double>(o) - static_cast<double>(debut) <=
                       static_cast<double>(DebutAvantOrigineMax) &&
                   (!apres || o < origines[*apres])) {
            // (In double: instants centuries apart would overflow their difference.)
            apres = i;
        }
    }
    return avant ? avant : apres;
}

} // namespace sondavel
