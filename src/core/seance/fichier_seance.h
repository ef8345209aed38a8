#pragma once

#include "core/enregistrements/enregistrement.h"
#include "core/enregistrements/releves.h"
#include "core/modele/velocity_model.h"
#include "core/sismogrammes/pointes.h"
#include "core/sismogrammes/sismogrammes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sondavel {

// What a lesson file (".sdvs") keeps of a lesson: for each wave its usual and entered profiles and
// the name of the model loaded into the entered one (empty: none, or changed since), which model
// and which wave are in use, and the number of rays. Nothing computed is kept: opening the file
// traces the active model again.
struct ModelesSeanceOnde {
    Profils profils{};        // [0] the usual model, [1] the entered one
    std::string nomCharge;    // UTF-8; empty when the entered model is no longer the one loaded
    bool deReference = false; // the name is a reference model's (iasp91, ak135, PREM)
};

struct DonneesSeance {
    ModelesSeanceOnde p;
    ModelesSeanceOnde s;
    TypeOnde onde = TypeOnde::P;
    int modeleActif = 1; // 0 the usual model, 1 the entered one
    int nbTraces = 201;  // odd, NbTracesMin..NbTracesMax
    // The stations of the record section (whole degrees, ascending) and the arrivals the pupil
    // picked there on the seismograms of the active model.
    std::vector<int> stations = StationsParDefaut();
    std::vector<Pointe> pointes;
    // The real records, so that a lesson can be prepared beforehand: their files (UTF-8 paths as the
    // file writes them: relative to the lesson file's folder when under it, else absolute; see
    // CheminRelatif and CheminAbsolu), the event they are placed from, the stations' positions entered
    // by hand, and the arrivals the pupils read on them.
    std::vector<std::string> enregistrements;
    // What identified each of those files when the lesson was saved (EmpreinteFichier), in the same
    // order; 0 when unknown (a file written before fingerprints were kept).
    std::vector<std::uint64_t> empreintes;
    std::optional<Evenement> evenementReleve;
    std::vector<StationReleve> stationsReleves;
    std::vector<PointeReelle> pointesReelles;
};

// A record's path as a lesson file writes it: relative to `dossierSeance` (the lesson file's folder),
// with '/' between its parts, when the record is in that folder or below it; otherwise the path as it
// is, made plain (no "." or ".." parts). Paths are UTF-8; nothing is looked up on the disk.
std::string CheminRelatif(const std::string& fichier, const std::string& dossierSeance);
// The path a lesson file names, read from a lesson file in `dossierSeance`: an absolute one as it is,
// a relative one from that folder (made plain). Empty for an empty path.
std::string CheminAbsolu(const std::string& ecrit, const std::string& dossierSeance);

inline constexpr int NbTracesMin = 41;
inline constexpr int NbTracesMax = 2001;
// A lesson file is a few kilobytes; anything much larger is not one and is not read.
inline constexpr std::size_t TailleMaxFichierSeance = 1 << 20;
inline constexpr int VersionFichierSeance = 1;
// A model's name is kept up to this many bytes (cut between two characters).
inline constexpr std::size_t TailleMaxNomSeance = 200;

// The text of a lesson file: UTF-8, one "key=value" per line ending with "\n":
//   Sondavel séance
//   version=1
//   onde=P                  P or S
//   modele=entre            usuel or entre
//   rais=201
//   P.nom=iasp91            the name loaded into the entered P model (may be empty)
//   P.reference=1           0 or 1
//   P.usuel=6.74;6.74;7.89;...   251 samples from the surface down, separated by ';'
//   P.entre=...
//   S.nom=, S.reference=, S.usuel=, S.entre=   the same for the S waves
//   stations=5;10;15;...    the record section's stations, whole degrees 1..180
//   pointe=90;783.25;directe;   one line per picked arrival: station, time in seconds, the family
//                           (directe, traversante or aucune) and the pupil's name for it, which may
//                           hold ';' (the rest of the line)
//   evenement=1299822383700000000;38.3215;142.3693;24.4;Tōhoku   the real records' earthquake: origin
//                           (nanoseconds since 1970-01-01 UTC), latitude, longitude (degrees), depth
//                           (km), name (the rest of the line)
//   station_reelle=II.TLY;51.6807;103.6438;579   one line per station position entered: name,
//                           latitude, longitude (degrees), height (m)
//   enregistrement=enregistrements/II.TLY.BHZ.SAC   one line per record file (see DonneesSeance)
//   empreinte=9f3c0a1b2c3d4e5f;enregistrements/II.TLY.BHZ.SAC   what identified that file (16
//                           hexadecimal digits), then its path as on its « enregistrement » line
//   pointe_reelle=30.0855;367.84;II.TLY.00.BHZ;P   one line per arrival read on a record: distance
//                           (degrees), time after the origin (s), the record, the phase (the rest of
//                           the line)
// Numbers are written by std::to_chars (the shortest text that reads back to the same double,
// "nan", "-nan", "inf" and "-inf" for the others), without locale: every sample comes back bit for bit,
// -0.0 keeps its sign, a NaN stays a NaN. A name is written as the reader would keep it (see
// below): a line break or other control character in it becomes a space, so that it can never
// start a line of its own (and a ';' in the name of a station or a record too). A record's path with
// a control character, or that is not UTF-8, is left out (it could not be written on one line). The
// other values are written as they are: a lesson with a number of rays out of range gives a file that
// is refused on reading.
std::string EncoderSeance(const DonneesSeance& seance);

// Reads a lesson file's text. A UTF-8 byte order mark at the start and "\r\n" line ends are
// accepted. The first line is "Sondavel séance" and the second "version=N"; a version other than
// VersionFichierSeance is refused before anything else is read. Then:
// - empty lines and lines of unknown keys are ignored; a line without '=' is refused, and so is a
//   known key given twice (a file written by the program never repeats one);
// - onde, modele, rais and the four profiles are required; the names and reference marks are not
//   (an empty name, not a reference model), nor the stations (every 5 degrees, as a new lesson has
//   them) and the picks (none; files written before the record section have neither);
// - stations are sorted and counted once; a pick at a station that is not one is dropped, as the
//   lesson drops the picks of a station removed; pointe is the one key that comes many times;
// - values are taken exactly as they are, without spaces around them: a profile holds exactly 251
//   numbers that std::from_chars reads in full (non-finite values included: the trace refuses
//   such a model later, as it does a model file's), rais is odd within NbTracesMin..NbTracesMax,
//   reference is 0 or 1;
// - a name that is not valid UTF-8 is dropped (the lesson still opens, without that name); a name
//   longer than TailleMaxNomSeance is cut; control characters become spaces; a reference mark
//   without a name is dropped too.
// Anything else refused, or a file larger than TailleMaxFichierSeance, gives ok = false and a short
// French reason without a final period (the lesson is then not changed by the caller).
struct LectureSeance {
    bool ok = false;
    std::string erreur;
    DonneesSeance seance;
};
LectureSeance LireSeance(const char* texte, std::size_t taille);

} // namespace sondavel
