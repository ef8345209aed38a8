#include "core/enregistrements/miniseed.h"

#include "core/enregistrements/fichier_ordinaire.h"

#include <libmseed.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <tuple>
#include <vector>

namespace sondavel {

namespace {

// ms_detect reads a record's blockette chain up to 4 bytes past the length it is given, and
// unpacking a record may read a few bytes past its end (a blockette's offset is 16-bit: at most
// 65 535 + 8 bytes from the record's start). Records that start this close to the end of the data
// are read from a copy of that end followed by zeros.
constexpr std::size_t MargeFin = 65536 + 256;
constexpr std::size_t Bourrage = 64;
// A record's length is found within the next MAXRECLEN bytes and the header that follows them.
constexpr std::size_t LongueurDetection = MAXRECLEN + MINRECLEN;
constexpr int TailleEnTeteFixe = 48;
// The end of the year 2200 (2201-01-01), in microseconds since 1970: no sample lies beyond it (an InstantNs
// reaches 2262).
constexpr double FinAn2200Us = 7'289'654'400.0 * 1e6;

// The data, read from where it lies or from the padded copy of its end.
class Octets {
public:
    Octets(const std::uint8_t* donnees, std::size_t taille)
        : donnees_(donnees), taille_(taille), debutQueue_(taille > MargeFin ? taille - MargeFin : 0) {
        queue_.assign(donnees + debutQueue_, donnees + taille);
        queue_.resize(queue_.size() + Bourrage, 0);
    }
    std::size_t Taille() const { return taille_; }
    // libmseed takes char* but only reads through it.
    char* Adresse(std::size_t position) const {
        const std::uint8_t* p =
            position < debutQueue_ ? donnees_ + position : queue_.data() + (position - debutQueue_);
        return const_cast<char*>(reinterpret_cast<const char*>(p));
    }

private:
    const std::uint8_t* donnees_;
    std::size_t taille_;
    std::size_t debutQueue_;
    std::vector<std::uint8_t> queue_;
};

// One record parsed by libmseed, freed whatever happens.
struct RecordMseed {
    MSRecord* msr = nullptr;
    RecordMseed() = default;
    RecordMseed(const RecordMseed&) = delete;
    RecordMseed& operator=(const RecordMseed&) = delete;
    ~RecordMseed() { msr_free(&msr); }
};

// A record that holds samples, as its header says.
struct EnTete {
    std::size_t position;
    int longueur;
    int n;                // samples
    std::int64_t debutUs; // microseconds since 1970
    double frequence;     // Hz
    std::uint32_t canal;  // index in the channels, in their order of first appearance
    std::uint32_t numero; // the record's number in the file, from 1
};

struct Canal {
    std::string reseau, station, emplacement, nom;
};

// A run of records that follow one another: entries [debut, fin) of the sorted headers.
struct Segment {
    std::size_t debut, fin;
    std::size_t n;
};

std::string Texte(double v) {
    char tampon[32];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::general, 6);
    return std::string(tampon, r.ptr);
}

std::string Ou(std::uint32_t numero, std::size_t position) {
    return "l'enregistrement n° " + std::to_string(numero) + " (octet " + std::to_string(position) + ")";
}

// libmseed's error codes, in French. enTete: the code came from reading the header alone.
std::string RaisonLibmseed(int code, bool enTete) {
    switch (code) {
    case MS_NOTSEED:
        return "ce n'est pas un enregistrement miniSEED";
    case MS_WRONGLENGTH:
    case MS_OUTOFRANGE:
        return "sa longueur est hors des limites de miniSEED (128 octets à 1 Mio)";
    case MS_UNKNOWNFORMAT:
        return "le codage de ses échantillons est inconnu";
    case MS_STBADCOMPFLAG:
        return "ses échantillons compressés (Steim) sont abîmés";
    default:
        return enTete ? "son en-tête est illisible" : "ses échantillons ne se décodent pas (données abîmées)";
    }
}

// Bytes each sample takes in the record for the uncompressed encodings; 0 for Steim (its decoder
// stays within the record), -1 for text, -2 for an encoding that is not read.
int OctetsParEchantillon(int codage) {
    switch (codage) {
    case DE_ASCII:
        return -1;
    case DE_INT16:
    case DE_GEOSCOPE163:
    case DE_GEOSCOPE164:
    case DE_CDSN:
    case DE_SRO:
    case DE_DWWSSN:
        return 2;
    case DE_GEOSCOPE24:
        return 3;
    case DE_INT32:
    case DE_FLOAT32:
        return 4;
    case DE_FLOAT64:
        return 8;
    case DE_STEIM1:
    case DE_STEIM2:
        return 0;
    default:
        return -2;
    }
}

bool PuissanceDeDeux(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// The headers of every record, checked, without decoding a sample. Returns the reason for
// refusing the file, or an empty string.
std::string LireEnTetes(const Octets& octets, RecordMseed& record, std::vector<EnTete>& entetes,
                        std::vector<Canal>& canaux) {
    std::map<std::string, std::uint32_t> indexCanaux;
    std::size_t total = 0;
    std::size_t textes = 0;
    std::uint32_t numero = 0;
    for (std::size_t position = 0; position < octets.Taille();) {
        ++numero;
        const std::size_t reste = octets.Taille() - position;
        if (reste < TailleEnTeteFixe) {
            if (numero == 1)
                return "ce fichier est trop court pour être un fichier miniSEED";
            return "le fichier finit par " + std::to_string(reste) +
                   " octets qui ne forment pas un enregistrement miniSEED";
        }
        char* p = octets.Adresse(position);
        int longueur = ms_detect(p, static_cast<int>(std::min(reste, LongueurDetection)));
        if (longueur < 0) {
            if (numero == 1)
                return "ce n'est pas un fichier miniSEED";
            return "l'octet " + std::to_string(position) + ", après l'enregistrement n° " +
                   std::to_string(numero - 1) + ", ne commence pas un enregistrement miniSEED";
        }
        if (longueur == 0) {
            // No blockette 1000 and no record after it: the last record fills the file's end.
            if (!PuissanceDeDeux(reste) || reste < MINRECLEN || reste > MAXRECLEN)
                return Ou(numero, position) + " est tronqué ou de longueur inconnue (ni blockette 1000, ni "
                                              "enregistrement à sa suite)";
            longueur = static_cast<int>(reste);
        }
        if (longueur < MINRECLEN || longueur > MAXRECLEN)
            return Ou(numero, position) + " annonce une longueur absurde (" + std::to_string(longueur) +
                   " octets)";
        if (static_cast<std::size_t>(longueur) > reste)
            return Ou(numero, position) + " est tronqué : " + std::to_string(longueur) +
                   " octets annoncés, " + std::to_string(reste) + " présents";

        const int code = msr_parse(p, longueur, &record.msr, longueur, 0, 0);
        if (code != MS_NOERROR)
            return Ou(numero, position) + " : " + RaisonLibmseed(code, true);
        const MSRecord& m = *record.msr;
        // libmseed takes the length of the last blockette 1000 when a record holds several, and would
        // decode that many bytes.
        if (m.reclen != longueur)
            return Ou(numero, position) + " se contredit sur sa longueur (" + std::to_string(longueur) +
                   " et " + std::to_string(m.reclen) + " octets)";
        const std::size_t ici = position;
        position += static_cast<std::size_t>(longueur);

        // The date first: a header read in the wrong byte order (libmseed swaps it when the year or
        // the day is out of range) shows here, whatever its other fields say.
        const BTime t = m.fsdh->start_time;
        if (t.year < 1900 || t.year > 2100 || t.day < 1 || t.day > 366 || t.hour > 23 || t.min > 59 ||
            t.sec > 60 || m.starttime == HPTERROR)
            return Ou(numero, ici) + " porte une date impossible (année " + std::to_string(t.year) +
                   ", jour " + std::to_string(t.day) + ")";
        // The start's ten-thousandths of a second go from 0 to 9999, and libmseed adds whatever the
        // field holds. 10000 comes from rounding up a start of xx.99995 s or later: the next second,
        // as libmseed takes it. Some dataloggers write 65535 (0xFFFF) there; that and any other value
        // beyond 10000 says nothing of the fraction, which is taken as 0 rather than put the record
        // up to 6.5 s late: the start stays within the second the header names.
        std::int64_t debutUs = m.starttime;
        if (t.fract > 10000)
            debutUs -= static_cast<std::int64_t>(t.fract) * (HPTMODULUS / 10000);
        if (m.samplecnt <= 0)
            continue; // a record without samples (an event's detection, an empty record)
        const int taille = OctetsParEchantillon(m.encoding);
        if (taille == -1) {
            ++textes; // a station's log: text, not a signal
            continue;
        }
        if (taille == -2)
            return Ou(numero, ici) + " : codage des échantillons n° " + std::to_string(m.encoding) +
                   " inconnu";
        const int donnees = m.fsdh->data_offset;
        if (donnees < TailleEnTeteFixe || donnees >= longueur)
            return Ou(numero, ici) + " : ses échantillons commencent hors de l'enregistrement (octet " +
                   std::to_string(donnees) + ")";
        if (taille > 0 && m.samplecnt * taille > longueur - donnees)
            return Ou(numero, ici) + " annonce " + std::to_string(m.samplecnt) +
                   " échantillons, plus qu'il n'en contient (" +
                   std::to_string((longueur - donnees) / taille) + " au plus)";

        const double f = m.samprate;
        if (!(f > 0) || !std::isfinite(f))
            return Ou(numero, ici) + " : fréquence d'échantillonnage nulle, négative ou indéfinie (" +
                   Texte(f) + " Hz)";
        if (f < FrequenceMinMiniSeed || f > FrequenceMaxMiniSeed)
            return Ou(numero, ici) + " : fréquence d'échantillonnage absurde (" + Texte(f) + " Hz)";
        if (static_cast<double>(debutUs) + static_cast<double>(m.samplecnt) * 1e6 / f > FinAn2200Us)
            return Ou(numero, ici) + " : ses échantillons vont au-delà de l'an 2200";

        total += static_cast<std::size_t>(m.samplecnt);
        if (total > EchantillonsMaxMiniSeed)
            return TexteTropDEchantillons(total);

        Canal c{m.network, m.station, m.location, m.channel};
        const std::string cle = c.reseau + '.' + c.station + '.' + c.emplacement + '.' + c.nom;
        const auto [it, nouveau] = indexCanaux.try_emplace(cle, static_cast<std::uint32_t>(canaux.size()));
        if (nouveau)
            canaux.push_back(std::move(c));
        entetes.push_back(
            EnTete{ici, longueur, static_cast<int>(m.samplecnt), debutUs, f, it->second, numero});
    }
    if (entetes.empty())
        return textes > 0
                   ? "ce fichier miniSEED ne contient que du texte (un journal de station), aucun signal"
                   : "ce fichier miniSEED ne contient aucun échantillon";
    return {};
}

// Each channel's records in time order, cut where one does not continue the previous one.
std::vector<Segment> Segments(std::vector<EnTete>& entetes) {
    std::stable_sort(entetes.begin(), entetes.end(), [](const EnTete& a, const EnTete& b) {
        return std::tie(a.canal, a.debutUs) < std::tie(b.canal, b.debutUs);
    });
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < entetes.size(); ++i) {
        const EnTete& e = entetes[i];
        bool suite = false;
        if (i > 0 && entetes[i - 1].canal == e.canal) {
            const EnTete& a = entetes[i - 1];
            const double periodeUs = 1e6 / a.frequence;
            const double attendu = static_cast<double>(a.debutUs) + a.n * periodeUs;
            suite = std::fabs(1.0 - e.frequence / a.frequence) < 1e-4 &&
                    std::fabs(static_cast<double>(e.debutUs) - attendu) <= 0.5 * periodeUs;
        }
        if (suite) {
            segments.back().fin = i + 1;
            segments.back().n += static_cast<std::size_t>(e.n);
        } else {
            segments.push_back(Segment{i, i + 1, static_cast<std::size_t>(e.n)});
        }
    }
    return segments;
}

template <class T> bool Copier(const void* source, std::size_t n, float* destination) {
    const T* s = static_cast<const T*>(source);
    bool finis = true;
    for (std::size_t i = 0; i < n; ++i) {
        destination[i] = static_cast<float>(s[i]);
        finis = finis && std::isfinite(destination[i]);
    }
    return finis;
}

// libmseed checks a Steim record's samples once decoded: the last must be the one its first frame
// states (X(n)). When it is not, a difference or the constant is damaged and nothing says which;
// libmseed keeps the samples and only says so in a diagnostic message. That message is caught on
// the thread that decodes, for the record being decoded.
thread_local bool* steimIncoherent = nullptr;

void Diagnostic(char* message) {
    if (steimIncoherent && message && std::strstr(message, "Data integrity check for Steim"))
        *steimIncoherent = true;
}

// Decodes one record, telling whether libmseed found its Steim samples inconsistent.
int DecoderRecord(char* p, int longueur, RecordMseed& record, bool& incoherent) {
    incoherent = false;
    steimIncoherent = &incoherent;
    const int code = msr_parse(p, longueur, &record.msr, longueur, 1, 0);
    steimIncoherent = nullptr;
    return code;
}

// Decodes a segment's records into its samples.
std::string Decoder(const Octets& octets, RecordMseed& record, const std::vector<EnTete>& entetes,
                    const Segment& s, std::vector<float>& echantillons) {
    std::size_t k = 0;
    for (std::size_t i = s.debut; i < s.fin; ++i) {
        const EnTete& e = entetes[i];
        bool incoherent = false;
        const int code = DecoderRecord(octets.Adresse(e.position), e.longueur, record, incoherent);
        if (code != MS_NOERROR)
            return Ou(e.numero, e.position) + " : " + RaisonLibmseed(code, false);
        const MSRecord& m = *record.msr;
        if (incoherent)
            return Ou(e.numero, e.position) + " : ses échantillons compressés (Steim " +
                   (m.encoding == DE_STEIM2 ? "2" : "1") +
                   ") ne finissent pas sur la dernière valeur qu'il annonce ; ils sont abîmés et peuvent "
                   "être faux";
        if (m.numsamples != e.n || !m.datasamples)
            return Ou(e.numero, e.position) + " : " + std::to_string(m.numsamples) +
                   " échantillons décodés sur " + std::to_string(e.n) + " annoncés";
        const auto n = static_cast<std::size_t>(e.n);
        float* d = echantillons.data() + k;
        bool finis = false;
        switch (m.sampletype) {
        case 'i':
            finis = Copier<std::int32_t>(m.datasamples, n, d);
            break;
        case 'f':
            finis = Copier<float>(m.datasamples, n, d);
            break;
        case 'd':
            finis = Copier<double>(m.datasamples, n, d);
            break;
        default:
            return Ou(e.numero, e.position) + " : ses échantillons ne sont pas des nombres";
        }
        if (!finis)
            return Ou(e.numero, e.position) + " contient un échantillon qui n'est pas un nombre fini";
        k += n;
    }
    return {};
}

void Taire(char*) {}

// libmseed 2's settings live in process-wide variables: one file is read at a time.
std::mutex& VerrouLibmseed() {
    static std::mutex verrou;
    return verrou;
}

LectureEnregistrements Refus(std::string raison) {
    LectureEnregistrements lecture;
    lecture.erreur = std::move(raison);
    return lecture;
}

} // namespace

LectureEnregistrements LireMiniSeed(const std::uint8_t* donnees, std::size_t taille,
                                    const std::string& nomFichier) {
    if (taille == 0 || !donnees)
        return Refus("le fichier est vide");
    if (taille > TailleMaxFichierMiniSeed)
        return Refus("le fichier est trop grand (plus de " + std::to_string(TailleMaxFichierMiniSeed >> 30) +
                     " Gio)");
    const Octets octets(donnees, taille);

    const std::lock_guard<std::mutex> verrou(VerrouLibmseed());
    // Nothing printed (diagnostics are only looked at for damaged Steim samples); the files' own
    // byte order and encoding whatever the environment says (libmseed otherwise reads UNPACK_*
    // variables), Steim 1 for records that do not say theirs, as libmseed does by default.
    ms_loginit(Taire, nullptr, Diagnostic, nullptr);
    unpackheaderbyteorder = -1;
    unpackdatabyteorder = -1;
    unpackencodingformat = -1;
    unpackencodingfallback = DE_STEIM1;

    RecordMseed record;
    std::vector<EnTete> entetes;
    std::vector<Canal> canaux;
    if (std::string raison = LireEnTetes(octets, record, entetes, canaux); !raison.empty())
        return Refus(std::move(raison));
    const std::vector<Segment> segments = Segments(entetes);

    LectureEnregistrements lecture;
    lecture.enregistrements.reserve(segments.size());
    for (const Segment& s : segments) {
        auto echantillons = std::make_shared<std::vector<float>>(s.n);
        if (std::string raison = Decoder(octets, record, entetes, s, *echantillons); !raison.empty())
            return Refus(std::move(raison));
        const EnTete& premier = entetes[s.debut];
        const Canal& c = canaux[premier.canal];
        Enregistrement e;
        e.reseau = c.reseau;
        e.station = c.station;
        e.emplacement = c.emplacement;
        e.canal = c.nom;
        e.debut = premier.debutUs * 1000;
        e.pas = 1.0 / premier.frequence;
        e.echantillons = std::move(echantillons);
        e.fichier = nomFichier;
        lecture.enregistrements.push_back(std::move(e));
    }
    return lecture;
}

LectureEnregistrements LireFichierMiniSeed(const std::string& chemin) {
    namespace fs = std::filesystem;
    const fs::path p(std::u8string(chemin.begin(), chemin.end()));
    const std::u8string nom = p.filename().u8string();
    const std::string nomFichier(nom.begin(), nom.end());

    if (std::string refus = RefusFichierOrdinaire(chemin); !refus.empty())
        return Refus(std::move(refus));
    std::error_code erreur;
    const std::uintmax_t taille = fs::file_size(p, erreur);
    if (erreur)
        return Refus("la taille du fichier est illisible");
    if (taille > TailleMaxFichierMiniSeed)
        return Refus("le fichier est trop grand (plus de " + std::to_string(TailleMaxFichierMiniSeed >> 30) +
                     " Gio)");

    std::ifstream fichier(p, std::ios::binary);
    if (!fichier)
        return Refus("le fichier ne s'ouvre pas (droits de lecture ?)");
    std::vector<std::uint8_t> octets(static_cast<std::size_t>(taille));
    fichier.read(reinterpret_cast<char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    if (static_cast<std::uintmax_t>(fichier.gcount()) != taille)
        return Refus("le fichier n'a pas pu être lu en entier");
    LectureEnregistrements lecture = LireMiniSeed(octets.data(), octets.size(), nomFichier);
    for (Enregistrement& e : lecture.enregistrements)
        e.chemin = chemin;
    return lecture;
}

} // namespace sondavel
