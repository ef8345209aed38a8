#include "core/enregistrements/sac.h"

#include "core/enregistrements/fichier_ordinaire.h"
#include "core/modele/arrondi.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <tuple>

namespace sondavel {

namespace {

// Header words: 70 floats, then 40 integers (index = byte offset / 4).
enum MotReel {
    DELTA = 0,
    B = 5,
    O = 7,
    A = 8,
    T0 = 10, // T0..T9 follow
    STLA = 31,
    STLO = 32,
    STEL = 33,
    EVLA = 35,
    EVLO = 36,
    EVDP = 38,
};
enum MotEntier {
    NZYEAR = 70,
    NZJDAY = 71,
    NZHOUR = 72,
    NZMIN = 73,
    NZSEC = 74,
    NZMSEC = 75,
    NVHDR = 76,
    NPTS = 79,
    IFTYPE = 85,
    LEVEN = 105,
};
// Strings: byte offset and length.
struct Chaine {
    std::size_t position;
    std::size_t longueur;
};
constexpr Chaine KSTNM{440, 8};
constexpr Chaine KEVNM{448, 16};
constexpr Chaine KHOLE{464, 8};
constexpr Chaine KA{480, 8};
constexpr Chaine KT0{488, 8}; // KT0..KT9 follow, 8 bytes each
constexpr Chaine KCMPNM{600, 8};
constexpr Chaine KNETWK{608, 8};

constexpr float ReelIndefini = -12345.0f;
constexpr std::int32_t EntierIndefini = -12345;
constexpr std::int32_t ITIME = 1; // IFTYPE of a time series
constexpr std::size_t TaillePied7 = 22 * 8;
constexpr double PasMin = 1e-4;
constexpr double PasMax = 1e4;
// Times in the header (B, O, A, T0..T9) beyond this many seconds from the reference time are damage:
// about 30 years.
constexpr double DecalageMaxS = 1e9;
// A record spans at most this many seconds (about three years): absolute times stay far inside the
// range of InstantNs.
constexpr double DureeMaxS = 1e8;
constexpr std::int64_t EchantillonsMax =
    static_cast<std::int64_t>((TailleMaxFichierSac - TailleEnteteSac) / 4);

std::uint32_t Permuter(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// A number as the messages show it: shortest text that reads back the same, decimal comma.
std::string Texte(double x) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "+∞" : "−∞";
    std::array<char, 64> tampon{};
    const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), x).ptr;
    std::string s(tampon.data(), fin);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}
std::string Texte(float x) {
    if (!std::isfinite(x))
        return Texte(static_cast<double>(x));
    std::array<char, 64> tampon{};
    const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), x).ptr;
    std::string s(tampon.data(), fin);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// Bytes of a header string made into UTF-8 text: cut at the first NUL (C writers leave what follows it
// undefined), blanks trimmed, control characters made '?'. Valid UTF-8 is kept as it is; other bytes
// above 127 are read as Latin-1.
std::string TexteChaine(const std::uint8_t* octets, std::size_t n) {
    std::string_view s(reinterpret_cast<const char*>(octets), n);
    s = s.substr(0, s.find('\0'));
    const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blanc(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blanc(s.back()))
        s.remove_suffix(1);
    if (s == "-12345")
        return {};
    // Valid UTF-8? (Only the shape of the sequences: enough to decide between UTF-8 and Latin-1.)
    bool utf8 = true;
    for (std::size_t i = 0; i < s.size() && utf8;) {
        const auto o = static_cast<unsigned char>(s[i]);
        std::size_t suite = 0;
        if (o >= 0xC2 && o <= 0xDF)
            suite = 1;
        else if (o >= 0xE0 && o <= 0xEF)
            suite = 2;
        else if (o >= 0xF0 && o <= 0xF4)
            suite = 3;
        else if (o >= 0x80)
            utf8 = false;
        for (std::size_t k = 1; k <= suite && utf8; ++k)
            utf8 = i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        i += suite + 1;
    }
    std::string texte;
    for (const char c : s) {
        const auto o = static_cast<unsigned char>(c);
        if (o < 0x20 || o == 0x7F) {
            texte += '?';
        } else if (o < 0x80 || utf8) {
            texte += c;
        } else {
            texte += static_cast<char>(0xC0 | (o >> 6));
            texte += static_cast<char>(0x80 | (o & 0x3F));
        }
    }
    return texte;
}

// The header read in the byte order NVHDR chose.
class Entete {
public:
    Entete(const std::uint8_t* octets, bool permuter) : octets_(octets), permuter_(permuter) {}

    std::uint32_t Mot(int i) const {
        std::uint32_t v;
        std::memcpy(&v, octets_ + 4 * static_cast<std::size_t>(i), 4);
        return permuter_ ? Permuter(v) : v;
    }
    float Reel(int i) const { return std::bit_cast<float>(Mot(i)); }
    std::int32_t Entier(int i) const { return std::bit_cast<std::int32_t>(Mot(i)); }
    std::string Texte(Chaine c) const { return TexteChaine(octets_ + c.position, c.longueur); }
    static bool Defini(float x) { return x != ReelIndefini; }

private:
    const std::uint8_t* octets_;
    bool permuter_;
};

// The parts of a file that the header announces.
struct Disposition {
    bool permuter = false; // file's byte order differs from the machine's
    std::size_t npts = 0;
};

// An offset from the reference time, in nanoseconds; an error when it is no usable number.
std::string Decalage(const Entete& e, int mot, const char* nom, InstantNs& ns) {
    const float x = e.Reel(mot);
    if (!std::isfinite(x) || std::fabs(x) > DecalageMaxS)
        return std::string("temps ") + nom + " invalide (" + Texte(x) + " s)";
    ns = ArrondiPair64(static_cast<double>(x) * 1e9);
    return {};
}

// A coordinate: undefined (false), defined (true) or an error in `erreur` (the first one found stays).
bool Coordonnee(const Entete& e, int mot, const char* nom, double limite, double& valeur,
                std::string& erreur) {
    const float x = e.Reel(mot);
    if (!Entete::Defini(x))
        return false;
    if (!erreur.empty())
        return false;
    if (!std::isfinite(x)) {
        erreur = std::string(nom) + " n'est pas un nombre (" + Texte(x) + ")";
        return false;
    }
    if (std::fabs(x) > limite) {
        erreur =
            std::string(nom) + " est hors de −" + Texte(limite) + "…" + Texte(limite) + " (" + Texte(x) + ")";
        return false;
    }
    valeur = x;
    return true;
}

// East longitude in [-180, 180).
double Longitude(double x) {
    double l = std::fmod(x + 180.0, 360.0);
    if (l < 0)
        l += 360.0;
    return l - 180.0;
}

// Reads the header (TailleEnteteSac bytes of a file of `tailleFichier` bytes): the record without its
// samples and where they are. Returns the reason of a refusal, empty otherwise.
std::string LireEntete(const std::uint8_t* octets, std::uint64_t tailleFichier, Enregistrement& r,
                       Disposition& d) {
    if (tailleFichier == 0)
        return "le fichier est vide";
    if (tailleFichier < TailleEnteteSac)
        return "le fichier est trop court pour être un fichier SAC (" + std::to_string(tailleFichier) +
               " octets ; l'en-tête seul en compte " + std::to_string(TailleEnteteSac) + ")";

    // No byte-order mark: the header version, read both ways, says which order is the file's.
    const auto versionLue = [&](bool permuter) { return Entete(octets, permuter).Entier(NVHDR); };
    const bool natif = versionLue(false) >= 1 && versionLue(false) <= 7;
    const bool permute = versionLue(true) >= 1 && versionLue(true) <= 7;
    if (!natif && !permute)
        return "ce n'est pas un fichier SAC binaire (version d'en-tête illisible)";
    d.permuter = !natif;
    const Entete e(octets, d.permuter);
    const std::int32_t version = e.Entier(NVHDR);
    if (version != 6 && version != 7)
        return "en-tête SAC de version " + std::to_string(version) +
               " : seules les versions 6 et 7 sont lues";

    if (e.Entier(IFTYPE) != ITIME)
        return "ce fichier SAC ne contient pas une série temporelle (spectre ou données XY)";
    if (e.Entier(LEVEN) != 1)
        return "les échantillons de ce fichier SAC ne sont pas régulièrement espacés";

    const std::int32_t npts = e.Entier(NPTS);
    if (npts <= 0)
        return "le fichier SAC ne contient aucun échantillon (NPTS = " + std::to_string(npts) + ")";
    if (npts > EchantillonsMax)
        return "nombre d'échantillons absurde (NPTS = " + std::to_string(npts) + ")";
    if (static_cast<std::size_t>(npts) > EchantillonsMaxEnregistrement)
        return TexteTropDEchantillons(static_cast<std::size_t>(npts));
    d.npts = static_cast<std::size_t>(npts);
    const std::uint64_t attendue =
        TailleEnteteSac + std::uint64_t{4} * d.npts + (version == 7 ? TaillePied7 : 0);
    if (tailleFichier < attendue)
        return "le fichier est tronqué : son en-tête annonce " + std::to_string(npts) + " échantillons (" +
               std::to_string(attendue) + " octets) mais il n'a que " + std::to_string(tailleFichier) +
               " octets";
    if (tailleFichier > attendue)
        return "le fichier est plus long que ne l'annonce son en-tête : " + std::to_string(npts) +
               " échantillons font " + std::to_string(attendue) + " octets, le fichier en a " +
               std::to_string(tailleFichier);

    const float pas = e.Reel(DELTA);
    if (!(pas >= PasMin && pas <= PasMax))
        return "intervalle d'échantillonnage invalide (DELTA = " + Texte(pas) + " s)";
    r.pas = pas;
    if (static_cast<double>(npts) * r.pas > DureeMaxS)
        return "durée d'enregistrement absurde (" + std::to_string(npts) + " échantillons de " + Texte(pas) +
               " s)";

    // The reference time. A file that has none cannot be placed in time beside the others.
    const std::array<std::int32_t, 6> date = {e.Entier(NZYEAR), e.Entier(NZHOUR), e.Entier(NZJDAY),
                                              e.Entier(NZMIN),  e.Entier(NZSEC),  e.Entier(NZMSEC)};
    if (std::all_of(date.begin(), date.end(), [](std::int32_t v) { return v == EntierIndefini; }))
        return "le fichier n'a pas d'heure de référence : l'enregistrement ne peut pas être placé dans le "
               "temps";
    const std::int32_t annee = e.Entier(NZYEAR);
    const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
    const struct {
        const char* nom;
        std::int32_t valeur, min, max;
    } champs[] = {
        {"NZYEAR", annee, 1800, 2200},       {"NZJDAY", e.Entier(NZJDAY), 1, bissextile ? 366 : 365},
        {"NZHOUR", e.Entier(NZHOUR), 0, 23}, {"NZMIN", e.Entier(NZMIN), 0, 59},
        {"NZSEC", e.Entier(NZSEC), 0, 60},   {"NZMSEC", e.Entier(NZMSEC), 0, 999}};
    for (const auto& c : champs)
        if (c.valeur < c.min || c.valeur > c.max)
            return "heure de référence invalide (" + std::string(c.nom) + " = " + std::to_string(c.valeur) +
                   ")";
    const InstantNs reference =
        InstantDepuisJourAnnee(annee, e.Entier(NZJDAY), e.Entier(NZHOUR), e.Entier(NZMIN), e.Entier(NZSEC),
                               std::int64_t{e.Entier(NZMSEC)} * 1'000'000);

    InstantNs b = 0;
    if (std::string erreur = Decalage(e, B, "B", b); !erreur.empty())
        return erreur;
    r.debut = reference + b;

    r.reseau = e.Texte(KNETWK);
    r.station = e.Texte(KSTNM);
    r.emplacement = e.Texte(KHOLE);
    r.canal = e.Texte(KCMPNM);

    std::string erreur;
    double stla = 0, stlo = 0, evla = 0, evlo = 0, altitude = 0;
    const bool latitudeStation = Coordonnee(e, STLA, "la latitude de la station (STLA)", 90, stla, erreur);
    const bool longitudeStation = Coordonnee(e, STLO, "la longitude de la station (STLO)", 360, stlo, erreur);
    Coordonnee(e, STEL, "l'altitude de la station (STEL)", 1e5, altitude, erreur);
    const bool latitudeEpicentre = Coordonnee(e, EVLA, "la latitude de l'épicentre (EVLA)", 90, evla, erreur);
    const bool longitudeEpicentre =
        Coordonnee(e, EVLO, "la longitude de l'épicentre (EVLO)", 360, evlo, erreur);
    if (!erreur.empty())
        return erreur;
    if (latitudeStation && longitudeStation)
        r.position = PositionStation{stla, Longitude(stlo), altitude};
    const bool epicentre = latitudeEpicentre && longitudeEpicentre;
    if (epicentre && Entete::Defini(e.Reel(O))) {
        InstantNs o = 0;
        if (std::string erreurO = Decalage(e, O, "O", o); !erreurO.empty())
            return erreurO;
        // EVDP is in kilometres in some files, in metres in others (older writers' convention). No
        // earthquake is deeper than about 700 km: a value above 800 can only be metres. Below, the value
        // is taken as kilometres (an event less than 800 m deep written in metres is then read
        // 1000 times too deep; such shallow events are not what a seismology lesson shows).
        double profondeur = 0;
        if (Coordonnee(e, EVDP, "la profondeur du séisme (EVDP)", 1e7, profondeur, erreur))
            profondeur = std::fabs(profondeur) > 800 ? profondeur / 1000 : profondeur;
        if (!erreur.empty())
            return erreur;
        if (profondeur < -10 || profondeur > 800)
            return "profondeur du séisme absurde (EVDP = " + Texte(e.Reel(EVDP)) + ")";
        r.evenement = Evenement{reference + o, evla, Longitude(evlo), profondeur, e.Texte(KEVNM)};
    }

    // The picks written in the file.
    const auto pointe = [&](int mot, const char* nom, Chaine etiquette) -> std::string {
        if (!Entete::Defini(e.Reel(mot)))
            return {};
        InstantNs t = 0;
        if (std::string erreurT = Decalage(e, mot, nom, t); !erreurT.empty())
            return erreurT;
        r.pointes.push_back({reference + t, e.Texte(etiquette)});
        return {};
    };
    if (std::string erreurA = pointe(A, "A", KA); !erreurA.empty())
        return erreurA;
    static constexpr std::array<const char*, 10> NomsT = {"T0", "T1", "T2", "T3", "T4",
                                                          "T5", "T6", "T7", "T8", "T9"};
    for (int i = 0; i < 10; ++i)
        if (std::string erreurT = pointe(T0 + i, NomsT[static_cast<std::size_t>(i)],
                                         {KT0.position + 8 * static_cast<std::size_t>(i), 8});
            !erreurT.empty())
            return erreurT;
    std::sort(r.pointes.begin(), r.pointes.end(), [](const PointeFichier& p, const PointeFichier& q) {
        return std::tie(p.instant, p.etiquette) < std::tie(q.instant, q.etiquette);
    });
    r.pointes.erase(std::unique(r.pointes.begin(), r.pointes.end()), r.pointes.end());
    return {};
}

// Puts the samples, copied as they are in the file, into the machine's byte order and checks them.
std::string PreparerEchantillons(std::vector<float>& x, bool permuter) {
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (permuter)
            x[i] = std::bit_cast<float>(Permuter(std::bit_cast<std::uint32_t>(x[i])));
        if (!std::isfinite(x[i]))
            return "l'échantillon n° " + std::to_string(i + 1) + " n'est pas un nombre fini (" + Texte(x[i]) +
                   ")";
    }
    return {};
}

LectureEnregistrements Refus(std::string erreur) {
    LectureEnregistrements l;
    l.erreur = std::move(erreur);
    return l;
}

// The byte order of the machine is that of little- or big-endian files; the header is read in either.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

} // namespace

LectureEnregistrements LireSac(const std::uint8_t* donnees, std::size_t taille,
                               const std::string& nomFichier) {
    Enregistrement r;
    Disposition d;
    if (!donnees)
        taille = 0;
    if (std::string erreur = LireEntete(donnees, taille, r, d); !erreur.empty())
        return Refus(std::move(erreur));
    auto echantillons = std::make_shared<std::vector<float>>(d.npts);
    std::memcpy(echantillons->data(), donnees + TailleEnteteSac, 4 * d.npts);
    if (std::string erreur = PreparerEchantillons(*echantillons, d.permuter); !erreur.empty())
        return Refus(std::move(erreur));
    r.echantillons = std::move(echantillons);
    r.fichier = nomFichier;
    LectureEnregistrements l;
    l.enregistrements.push_back(std::move(r));
    return l;
}

LectureEnregistrements LireFichierSac(const std::string& chemin) {
    namespace fs = std::filesystem;
    const fs::path p(std::u8string(chemin.begin(), chemin.end()));
    const std::u8string nomU8 = p.filename().u8string();
    const std::string nom(nomU8.begin(), nomU8.end());
    std::error_code ec;
    const fs::file_status etat = fs::status(p, ec);
    if (etat.type() == fs::file_type::not_found)
        return Refus(NomIllisible(chemin) ? "« " + nom + " » : " + TexteNomIllisible
                                          : "le fichier « " + nom + " » n'existe pas");
    if (ec)
        return Refus("le fichier « " + nom + " » n'a pas pu être lu");
    if (etat.type() == fs::file_type::directory)
        return Refus("« " + nom + " » est un dossier");
    if (etat.type() != fs::file_type::regular)
        // A named pipe or a device could block the program for ever, or never end.
        return Refus("« " + nom + " » n'est pas un fichier ordinaire");
    const std::uintmax_t taille = fs::file_size(p, ec);
    if (ec)
        return Refus("le fichier « " + nom + " » n'a pas pu être lu");
    if (taille > TailleMaxFichierSac)
        return Refus("le fichier est trop grand (plus de 2 Gio) pour être un enregistrement que le programme "
                     "montre");
    std::ifstream f(p, std::ios::binary);
    if (!f)
        return Refus("le fichier « " + nom + " » n'a pas pu être ouvert");

    std::array<std::uint8_t, TailleEnteteSac> entete{};
    const std::size_t lus = static_cast<std::size_t>(std::min<std::uintmax_t>(taille, TailleEnteteSac));
    if (!f.read(reinterpret_cast<char*>(entete.data()), static_cast<std::streamsize>(lus)))
        return Refus("le fichier « " + nom + " » n'a pas pu être lu en entier");
    Enregistrement r;
    Disposition d;
    if (std::string erreur = LireEntete(entete.data(), taille, r, d); !erreur.empty())
        return Refus(std::move(erreur));
    auto echantillons = std::make_shared<std::vector<float>>(d.npts);
    if (!f.read(reinterpret_cast<char*>(echantillons->data()), static_cast<std::streamsize>(4 * d.npts)))
        return Refus("le fichier « " + nom + " » n'a pas pu être lu en entier");
    if (std::string erreur = PreparerEchantillons(*echantillons, d.permuter); !erreur.empty())
        return Refus(std::move(erreur));
    r.echantillons = std::move(echantillons);
    r.fichier = nom;
    r.chemin = chemin;
    LectureEnregistrements l;
    l.enregistrements.push_back(std::move(r));
    return l;
}

} // namespace sondavel
