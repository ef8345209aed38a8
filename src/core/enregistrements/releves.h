#pragma once

#include "core/enregistrements/enregistrement.h"

#include <cstddef>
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

class Releves {
public:
    // The event every record belongs to; none until records are taken.
    const std::optional<Evenement>& EvenementReleve() const { return evenement_; }
    // Sorted by distance, then by name.
    const std::vector<EnregistrementPlace>& Enregistrements() const { return enregistrements_; }
    const std::vector<PointeReelle>& Pointes() const { return pointes_; }
    bool Vide() const { return enregistrements_.empty(); }

    // Records from files, once filled in (CompleterEnregistrements): every one needs an event and a
    // position. Taken all or none:
    // - manques (when not null) says what is missing, and the reason names it;
    // - records of another event than the one already here (MemeEvenement), or of two events among
    //   them, are refused with that reason;
    // - a record already here (same name, same first sample) is not taken twice (not an error).
    // Returns the French reason (empty when taken). The event is the first record's when none is
    // here.
    std::string Ajouter(std::vector<Enregistrement> enregistrements, Manques* manques = nullptr);
    // Removes the i-th record and the picks read on it; the last one removed forgets the event.
    bool Retirer(std::size_t i);
    void Vider();

    // A pick on a record of the section (its name), at a finite time: false otherwise.
    bool AjouterPointe(const PointeReelle& pointe);
    bool RetirerPointe(std::size_t i);
    void EffacerPointes();

private:
    std::optional<Evenement> evenement_;
    std::vector<EnregistrementPlace> enregistrements_;
    std::vector<PointeReelle> pointes_;
};

} // namespace sondavel
