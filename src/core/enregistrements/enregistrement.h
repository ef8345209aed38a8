#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sondavel {

// A real seismogram as the program holds it once read from a file (SAC or miniSEED): what was
// recorded, where and when, and what the file says of the earthquake. Times are absolute, in
// nanoseconds since 1970-01-01 00:00 UTC (leap seconds ignored, as seismology's formats do), so that
// records of one event line up on its origin whatever their own reference times.
using InstantNs = std::int64_t;

// The instant of a calendar date given by its year and day of the year (1..366), as SAC and
// miniSEED write dates. Out-of-range fields are the caller's to refuse.
InstantNs InstantDepuisJourAnnee(int annee, int jourAnnee, int heure, int minute, int seconde,
                                 std::int64_t nanosecondes);

// The earthquake of a record: origin time, epicentre (degrees, geographic latitude, east longitude)
// and focal depth in kilometres.
struct Evenement {
    InstantNs origine = 0;
    double latitude = 0;
    double longitude = 0;
    double profondeurKm = 0;
    std::string nom; // UTF-8, may be empty
    bool operator==(const Evenement&) const = default;
};

// Where a station stands: geographic latitude and east longitude in degrees, height in metres.
struct PositionStation {
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    bool operator==(const PositionStation&) const = default;
};

// An arrival written in the file by whoever made it (SAC's A and T0..T9 with their labels).
struct PointeFichier {
    InstantNs instant = 0;
    std::string etiquette; // e.g. "P", trimmed; may be empty
    bool operator==(const PointeFichier&) const = default;
};

// One continuous, evenly sampled trace of one channel.
struct Enregistrement {
    std::string reseau;      // FDSN network code, e.g. "II"
    std::string station;     // e.g. "TLY"
    std::string emplacement; // location code, often empty
    std::string canal;       // e.g. "BHZ"; its last letter is the component (Z vertical)
    InstantNs debut = 0;     // time of the first sample
    double pas = 0;          // seconds between samples (> 0)
    // The samples, as recorded (counts or whatever unit the file holds). Shared: a record of a day
    // at 100 Hz is 35 MB and is never copied by the windows that show it.
    std::shared_ptr<const std::vector<float>> echantillons;
    std::optional<Evenement> evenement;      // when the file says it
    std::optional<PositionStation> position; // when the file says it
    // When the position came from elsewhere and may not be the record's (remembered from an earlier
    // lesson, or a StationXML entry of another period): why, in French, for its label and read-out.
    std::string notePosition;
    std::vector<PointeFichier> pointes; // picks written in the file
    std::string fichier;                // the file's name as the user sees it (UTF-8)
    std::string chemin; // the path it was read from (UTF-8), to open it again; empty when not from a file
    // What identifies the file it was read from, as it was read (EmpreinteFichier); 0 when unknown.
    std::uint64_t empreinte = 0;

    std::size_t Taille() const { return echantillons ? echantillons->size() : 0; }
    // A vertical component: the channel's last letter is Z (or the channel is unnamed).
    bool Vertical() const;
    // « II.TLY.BHZ », with the location code when there is one (« II.TLY.00.BHZ »).
    std::string Nom() const;
};

// The most samples a record may hold: what a school computer can show and filter (a little under six
// days at 100 Hz; 200 MB as read, about a gigabyte while it is filtered). Readers refuse more, and
// say why (TexteTropDEchantillons).
inline constexpr std::size_t EchantillonsMaxEnregistrement = 50'000'000;
std::string TexteTropDEchantillons(std::size_t echantillons);

// A fingerprint of the records read from one file, in their order: names, first instants, sampling
// intervals, samples, and what the file itself says of the event, the station's position and the
// picks. A file replaced by another record under the same name (another earthquake, a station that
// moved) gets another. Never 0.
std::uint64_t EmpreinteFichier(const std::vector<Enregistrement>& enregistrements);

// What reading a file gave: its records, or a French sentence saying why it was refused (then no
// record at all: a file is taken whole or not at all).
struct LectureEnregistrements {
    std::vector<Enregistrement> enregistrements;
    std::string erreur; // UTF-8; empty when the file was read
    bool Reussie() const { return erreur.empty(); }
};

} // namespace sondavel
