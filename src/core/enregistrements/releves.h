#pragma once

#include "core/enregistrements/completer.h"
#include "core/enregistrements/enregistrement.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sondavel {

// The real records opened in a lesson: records of one earthquake, each placed at its station's
// epicentral distance, lined up on the origin time; and the arrivals the pupils read on them.

// A record on the section: the record, its distance and azimuth from the event (DistanceEpicentrale),
// the time of its first sample after the origin.
struct EnregistrementPlace {
    Enregistrement enregistrement;
    double distance = 0; // degrees, 0..180
    double azimut = 0;   // degrees, [0, 360)
    double debut = 0;    // seconds of its first sample after the origin (may be negative)
    double Fin() const;  // seconds of its last sample after the origin
};

// An arrival a pupil read on a record: which record (by its name, Enregistrement::Nom()), where, when
// after the origin, and the phase the pupil names (« P », « S », « PKP »…; UTF-8, may be empty).
// The distance is the record's: Releves::AjouterPointe sets it.
struct PointeReelle {
    std::string station; // « II.TLY.BHZ »
    double distance = 0; // degrees
    double temps = 0;    // s after the origin
    std::string phase;
    bool operator==(const PointeReelle&) const = default;
};

// What was still unknown of records offered to the lesson: the event (no record said it), or the
// position of some stations (their names). The records were not taken.
struct Manques {
    bool evenement = false;
    std::vector<std::string> stations; // « II.TLY » of the records without a position
    bool Aucun() const { return !evenement && stations.empty(); }
};

// A station's position as a lesson file keeps it, for records whose file does not say it: « II.TLY »
// (network and station codes, Enregistrement::reseau and station).
struct StationReleve {
    std::string nom;
    PositionStation position;
    bool operator==(const StationReleve&) const = default;
};

// « II.TLY »: the name under which a record's station position is kept (StationReleve).
std::string NomStation(const Enregistrement& enregistrement);

// The same as an entry of the stations that complete records (CompleterEnregistrements): the
// network and station codes of « II.TLY » (the name up to its first '.', the rest), for every
// channel of that station.
StationConnue StationConnueDe(const StationReleve& station);

// Seconds from `origine` to `instant`: exact to the nanosecond for any two instants of the records'
// range (the difference is taken in integers, then turned into seconds).
double SecondesDepuis(InstantNs origine, InstantNs instant);

// A record must hold some of the first hour after its event's origin: P, PKP, S and the first surface
// waves reach every distance within it.
inline constexpr double DureeOndesReleves = 3600;

// At most this many records in a lesson, and this many picks on them.
inline constexpr std::size_t MaxEnregistrementsReleves = 1000;
inline constexpr std::size_t MaxPointesReelles = 10000;

class Releves {
public:
    // The event every record belongs to; none until records are taken.
    const std::optional<Evenement>& EvenementReleve() const { return evenement_; }
    // Sorted by distance, then by name.
    const std::vector<EnregistrementPlace>& Enregistrements() const { return enregistrements_; }
    const std::vector<PointeReelle>& Pointes() const { return pointes_; }
    bool Vide() const { return enregistrements_.empty(); }

    // Records from files, once filled in (CompleterEnregistrements, completer.h): every one needs an
    // event and a position.
    // - When one lacks them, none is taken: manques (when not null) says what is missing, and the
    //   reason names it.
    // - Otherwise each record that cannot be taken is refused alone and the others are taken: records
    //   of another event than the lesson's (MemeEvenement; with none yet, the event most of the records
    //   share), records whose samples end before the origin or start more than DureeOndesReleves after
    //   it (they would show none of its waves), records without samples, a sampling interval that is
    //   not a number within 1e-4..1e4 s, an event or a position whose coordinates are not numbers or
    //   out of range (latitude -90..90, longitude -360..360, depth -10..800 km, height ±100 km), a first
    //   sample too far from the origin to be counted in nanoseconds, those beyond
    //   MaxEnregistrementsReleves records in all.
    // - A record already here (same name, same first sample) is not taken twice (not an error).
    // Returns the French reasons, one line each, starting with the file's name (« tly.sac » : …)
    // when the record has one; empty when every record was taken.
    std::string Ajouter(std::vector<Enregistrement> enregistrements, Manques* manques = nullptr);
    // Removes the i-th record and the picks read on it; the last one removed forgets the event.
    bool Retirer(std::size_t i);
    void Vider();

    // A pick on a record of the section (its name), at a finite time within ±1e9 s, while there are
    // fewer than MaxPointesReelles: false otherwise. Its distance becomes the record's.
    bool AjouterPointe(const PointeReelle& pointe);
    bool RetirerPointe(std::size_t i);
    void EffacerPointes();

    // The index of the first record named `nom` (Enregistrement::Nom()); -1 when there is none.
    long Indice(const std::string& nom) const;

private:
    std::optional<Evenement> evenement_;
    std::vector<EnregistrementPlace> enregistrements_;
    std::vector<PointeReelle> pointes_;
};

// Takes out of `enregistrements` those whose own event (said by their file) is not `evenement`
// (MemeEvenement), and returns their refusals as Releves::Ajouter words them, one each.
std::vector<std::string> EcarterAutresSeismes(std::vector<Enregistrement>& enregistrements,
                                              const Evenement& evenement);

// The arrivals written in the records' files (SAC's A and T0..T9 with their labels) as picks on the
// section: the observatory's readings, to set beside the pupils'. In the order of the records, each
// record's in time order; marks outside a record's samples (a reading made on a longer trace) are
// left out.
std::vector<PointeReelle> PointesDesFichiers(const Releves& releves);

} // namespace sondavel
