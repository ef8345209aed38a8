#pragma once

#include "core/enregistrements/enregistrement.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sondavel {

// Where a station stands, as a file beside the records (StationXML) or the teacher says it. The
// codes that are not given fit any record: a station's entry serves all its channels, a channel's
// entry only that channel (and its location code). A period, when given, is the time the entry was
// true (a station moved or re-equipped has one entry per period).
// A position remembered from an earlier lesson, by network and station code only: a school station
// may have moved since and kept its name.
inline constexpr const char* NotePositionMemorisee =
    "position de la station retenue d'une séance précédente : vérifiez qu'elle n'a pas bougé";

struct StationConnue {
    std::string reseau;                     // FDSN network code, e.g. "II"
    std::string station;                    // e.g. "TLY"
    std::optional<std::string> emplacement; // location code ("" is a code: the empty one)
    std::optional<std::string> canal;       // e.g. "BHZ"
    PositionStation position;
    std::optional<InstantNs> debut; // the entry holds from this instant...
    std::optional<InstantNs> fin;   // ...until this one (excluded)
    // Why this position may not be the station's when a record is made, for the records it places
    // (NotePositionMemorisee, or the note of the record it was taken from); empty when nothing says so.
    std::string note;
    bool operator==(const StationConnue&) const = default;
};

// What the records still lack once completed: the indices of those without a station position
// (in order), and whether one at least has no event.
struct ManquesEnregistrements {
    std::vector<std::size_t> sansPosition;
    bool sansEvenement = false;
    bool Complets() const { return sansPosition.empty() && !sansEvenement; }
};

// The entry of `stations` for a record: same network and station (upper and lower case alike),
// and the same location and channel codes when the entry gives them. Among those, an entry whose
// period holds the record's start wins over one whose period does not, then an entry without a note
// (a remembered position) over one with, then a channel's entry over a station's; between equals,
// the first. Null when none fits.
const StationConnue* StationPourEnregistrement(const Enregistrement& e,
                                               const std::vector<StationConnue>& stations);

// Fills in what the records' files did not say: each record with no position takes its station's
// (StationPourEnregistrement), each record with no event takes `evenement` when one is given.
// What a file said is never replaced. A position that may not be the record's (remembered, or from
// an entry dated for another period) is said in the record's notePosition. Returns what is still
// missing.
ManquesEnregistrements CompleterEnregistrements(std::vector<Enregistrement>& enregistrements,
                                                const std::vector<StationConnue>& stations,
                                                const std::optional<Evenement>& evenement);

// What records already read tell of the others: for each station, where the first of its records
// that says it stands (an entry for the whole station, any channel, any time), and the event of the
// first record that names one. Records opened together, or beside a lesson's, are taken to be of
// one event, as the lesson's own records are (it refuses one of another event).
struct ConnuDesEnregistrements {
    std::vector<StationConnue> stations;
    std::optional<Evenement> evenement;
};
ConnuDesEnregistrements ConnuDe(const std::vector<Enregistrement>& enregistrements);

// Which of a catalogue's earthquakes (their origins) records starting at `debut` recorded: the
// latest origin at or before `debut` (aftershocks come after the records start); when none is,
// records started a little early, and the earliest origin at most DebutAvantOrigineMax after `debut`
// is taken. Nothing when neither is there.
inline constexpr InstantNs DebutAvantOrigineMax = 10LL * 60 * 1'000'000'000;
std::optional<std::size_t> OrigineDesEnregistrements(const std::vector<InstantNs>& origines, InstantNs debut);

} // namespace sondavel
