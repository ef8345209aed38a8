/*
 * Turns a lesson into lines of key=value text and back. EncoderSeance writes them; LireSeance
 * hands the text to Lire, which checks the first line and the version, sorts the other lines by
 * key, and only then converts the values, since some depend on others. The readers return an empty
 * string on success or a French reason, and the first reason ends the reading. Names go through
 * the same cleaning in both directions. CheminRelatif and CheminAbsolu convert record paths to and
 * from the lesson's folder, and the encoder writes the paths as it gets them.
 */
#include "core/seance/fichier_seance.h"

#include "core/sismogrammes/sismogrammes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace sondavel {

namespace {

constexpr std::string_view LigneMagique = "Sondavel séance";
constexpr std::string_view MarqueOrdreOctets = "\xEF\xBB\xBF";
constexpr std::string_view CleVersion = "version=";

// The keys of version 1, in the order they are written.
enum Cle { Onde, Modele, Rais, PNom, PReference, PUsuel, PEntre, SNom, SReference, SUsuel, SEntre, NbCles };
// Indexed by Cle, like CleRequise: a new key needs its entry at the same place in both arrays. A
// missing last entry would still compile, as an empty name or as not required.
constexpr std::array<std::string_view, NbCles> NomsCles = {"onde",        "modele",  "rais",    "P.nom",
                                                           "P.reference", "P.usuel", "P.entre", "S.nom",
                                                           "S.reference", "S.usuel", "S.entre"};
constexpr std::array<bool, NbCles> CleRequise = {true, true,  true,  false, false, true,
                                                 true, false, false, true,  true};

std::string Guillemets(std::string_view cle) {
    return "« " + std::string(cle) + " »";
}

// The next code point of valid UTF-8 (no overlong form, no surrogate, at most U+10FFFF) and its
// length in bytes; length 0 when the bytes at the start of s are not one.
struct PointCode {
    char32_t c = 0;
    std::size_t n = 0;
};
// Needs at least one byte, which the callers ensure by looping while the text is not empty. The
// first byte gives the length and the top bits, and each following byte adds six: "é" is C3 A9, so
// 3 shifted by six, plus 0x29, gives U+00E9.
PointCode DecoderUtf8(std::string_view s) {
    const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char o = octet(0);
    if (o < 0x80)
        return {o, 1};
    std::size_t n = 0;
    char32_t c = 0;
    char32_t min = 0;
    // C0 and C1 could only start overlong forms, and bytes above F4 only values past U+10FFFF, so
    // neither range has a branch. The bytes 80 to BF only continue a character and cannot start
    // one.
    if (o >= 0xC2 && o <= 0xDF) {
        n = 2;
        c = o & 0x1Fu;
        min = 0x80;
    } else if (o >= 0xE0 && o <= 0xEF) {
        n = 3;
        c = o & 0x0Fu;
        min = 0x800;
    } else if (o >= 0xF0 && o <= 0xF4) {
        n = 4;
        c = o & 0x07u;
        min = 0x10000;
    } else {
        return {};
    }
    if (s.size() < n)
        return {};
    for (std::size_t i = 1; i < n; ++i) {
        if ((octet(i) & 0xC0u) != 0x80u)
            return {};
        c = (c << 6) | (octet(i) & 0x3Fu);
    }
    // The minimum catches the overlong forms that the first byte lets through: E0 80 80 decodes to
    // 0, below the 0x800 that three bytes must reach.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    return {c, n};
}

// Characters that would break a line or that a label cannot show: C0 and C1 controls, DEL, the
// Unicode line and paragraph separators.
bool CaractereDeControle(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// A name as the file keeps it: empty when it is not valid UTF-8, control characters replaced by
// spaces, cut between two characters to at most TailleMaxNomSeance bytes. Applying it twice
// changes nothing more.
std::string NomSur(std::string_view nom) {
    std::string sur;
    // Stays true once set. Otherwise a short character could slip in after a longer one was left
    // out, and the name would have a hole instead of a clean cut.
    bool plein = false;
    while (!nom.empty()) {
        const PointCode p = DecoderUtf8(nom);
        if (p.n == 0)
            return {};
        // A control character counts for one byte against the limit, since it is written as one
        // space even when it took two or three bytes.
        const bool controle = CaractereDeControle(p.c);
        // Past the limit the rest is only checked: an invalid end still drops the whole name.
        plein = plein || sur.size() + (controle ? 1 : p.n) > TailleMaxNomSeance;
        if (!plein) {
            if (controle)
                sur += ' ';
            else
                sur.append(nom.substr(0, p.n));
        }
        nom.remove_prefix(p.n);
    }
    return sur;
}

void EcrireProfil(std::string& texte, const VelocityProfile& profil) {
    for (int i = 0; i < NbEchantillons; ++i) {
        if (i > 0)
            texte += ';';
        char tampon[32];
        // Without a precision, std::to_chars writes the shortest text that reads back as the same
        // value, with a point whatever the locale. It adds no terminator, so the length comes from
        // res.ptr.
        const auto res = std::to_chars(tampon, tampon + sizeof tampon, profil[i]);
        texte.append(tampon, res.ptr);
    }
}

// Profile 0 is "usuel" and profile 1 is "entre", the same numbering as modeleActif. Lire relies on
// it when it fills the profiles and picks the active one.
void EcrireOnde(std::string& texte, const ModelesSeanceOnde& onde, std::string_view prefixe) {
    texte.append(prefixe).append("nom=").append(NomSur(onde.nomCharge)).append("\n");
    texte.append(prefixe).append("reference=").append(onde.deReference ? "1" : "0").append("\n");
    texte.append(prefixe).append("usuel=");
    EcrireProfil(texte, onde.profils[0]);
    texte.append("\n").append(prefixe).append("entre=");
    EcrireProfil(texte, onde.profils[1]);
    texte.append("\n");
}

// An integer written only with digits, at most 9 of them; -1 otherwise.
int EntierSimple(std::string_view s) {
    // Nine digits stay below the largest 32-bit int, so the conversion needs no overflow check. A
    // sign, a space or a decimal point gives -1; leading zeros are accepted, "007" being 7.
    if (s.empty() || s.size() > 9 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

constexpr std::size_t MaxPointesSeance = 10000;

// The record section's stations, "5;10;15" (absent: every 5 degrees; empty: none).
std::string LireStations(std::optional<std::string_view> ligne, std::vector<int>& stations) {
    if (!ligne) {
        stations = StationsParDefaut();
        return {};
    }
    stations.clear();
    std::string_view reste = *ligne;
    while (!reste.empty()) {
        // At the last field find returns npos, and the two calls to std::min keep the cut within
        // the text. A ';' at the very end therefore adds no empty station: "5;10;" reads as 5 and
        // 10.
        const std::size_t fin = std::min(reste.find(';'), reste.size());
        const int degre = EntierSimple(reste.substr(0, fin));
        if (degre < StationMin || degre > StationMax)
            return "la valeur de « stations » doit être une liste de degrés de " +
                   std::to_string(StationMin) + " à " + std::to_string(StationMax) + " séparés par « ; »";
        stations.push_back(degre);
        reste.remove_prefix(std::min(fin + 1, reste.size()));
    }
    // The order matters beyond display: Lire looks up each pick's station in this list with a
    // binary search.
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    return {};
}

// The position of a name is the numeric value of its FamilleOnde, for writing as for reading.
// Reordering either one alone would change the family of the picks in saved lessons.
constexpr std::string_view NomsFamilles[] = {"aucune", "directe", "traversante"};

// "90;783.25;directe;PKP": station, seconds, family, the pupil's name (the rest of the line).
std::string LirePointe(std::string_view ligne, Pointe& pointe) {
    // Each call takes one field off the front of ligne. After three calls, what is left is the
    // label, which may therefore hold ';' itself.
    const auto champ = [&ligne]() {
        const std::size_t fin = std::min(ligne.find(';'), ligne.size());
        const std::string_view c = ligne.substr(0, fin);
        ligne.remove_prefix(std::min(fin + 1, ligne.size()));
        return c;
    };
    const std::string invalide = "une ligne « pointe » doit donner la station (en degrés), le temps (en "
                                 "secondes), la famille de l'onde et son nom, séparés par « ; »";
    pointe.degre = EntierSimple(champ());
    const std::string_view temps = champ();
    const auto lu = std::from_chars(temps.data(), temps.data() + temps.size(), pointe.temps);
    const std::string_view famille = champ();
    const auto trouvee = std::find(std::begin(NomsFamilles), std::end(NomsFamilles), famille);
    // The number must fill its whole field, so "783.25s" is refused. std::from_chars also accepts
    // "inf" and "nan", hence the test for a finite time.
    if (pointe.degre < StationMin || pointe.degre > StationMax || temps.empty() || lu.ec != std::errc() ||
        lu.ptr != temps.data() + temps.size() || !std::isfinite(pointe.temps) || pointe.temps < 0 ||
        trouvee == std::end(NomsFamilles))
        return invalide;
    pointe.famille = static_cast<FamilleOnde>(trouvee - std::begin(NomsFamilles));
    pointe.etiquette = NomSur(ligne);
    return {};
}

// The 251 samples of a profile line; an empty string when they are read, the reason otherwise.
std::string LireProfil(std::string_view cle, std::string_view valeur, VelocityProfile& profil) {
    // One more number than separators, except that an empty value counts 0 rather than 1. Checking
    // the count first gives a clearer reason than a failure in the middle of the line, and lets
    // the loop below rely on one field per sample.
    const auto n =
        valeur.empty() ? 0 : static_cast<std::size_t>(std::count(valeur.begin(), valeur.end(), ';')) + 1;
    if (n != NbEchantillons)
        return "la ligne " + Guillemets(cle) + " compte " + std::to_string(n) +
               (n > 1 ? " nombres" : " nombre") + " au lieu de " + std::to_string(NbEchantillons);
    for (int i = 0; i < NbEchantillons; ++i) {
        const std::size_t fin = std::min(valeur.find(';'), valeur.size());
        const std::string_view champ = valeur.substr(0, fin);
        valeur.remove_prefix(std::min(fin + 1, valeur.size()));
        const char* const finChamp = champ.data() + champ.size();
        const auto [ptr, ec] = std::from_chars(champ.data(), finChamp, profil[i]);
        const auto nombre = [&] {
            return "le nombre n° " + std::to_string(i + 1) + " de " + Guillemets(cle);
        };
        // A well-formed number that the type cannot hold, such as 1e999, gets its own reason. In
        // "1,5" the reading stops at the comma, so it falls to the next test as unreadable.
        if (ec == std::errc::result_out_of_range && ptr == finChamp)
            return nombre() + " est hors des limites";
        if (champ.empty() || ec != std::errc() || ptr != finChamp)
            return nombre() + " est illisible";
    }
    return {};
}

// --- The real records ---

// A name written in a field of its own (a station's, a record's): as NomSur, and a ';' becomes a space.
std::string NomChamp(std::string_view nom) {
    std::string sur = NomSur(nom);
    // Replacing byte by byte cannot damage an accented letter: in UTF-8, the bytes of a character
    // longer than one byte are all 0x80 or above.
    std::replace(sur.begin(), sur.end(), ';', ' ');
    return sur;
}

void EcrireNombre(std::string& texte, double x) {
    char tampon[32];
    const auto res = std::to_chars(tampon, tampon + sizeof tampon, x);
    texte.append(tampon, res.ptr);
}

void EcrireNombre(std::string& texte, std::int64_t x) {
    char tampon[24];
    const auto res = std::to_chars(tampon, tampon + sizeof tampon, x);
    texte.append(tampon, res.ptr);
}

// The longest path a lesson keeps for a record, in bytes: the longest a system opens (4096 on Linux;
// Windows' long paths are shorter in UTF-8 bytes than that for ordinary names).
constexpr std::size_t CheminMax = 4096;

// A record's path that can be written on a line and read back the same: valid UTF-8, not empty, no
// control character, not longer than CheminMax.
bool CheminEcrivable(std::string_view chemin) {
    if (chemin.empty() || chemin.size() > CheminMax)
        return false;
    // A path is refused where a name would be repaired: with a character replaced or cut, it would
    // point to another file.
    while (!chemin.empty()) {
        const PointCode p = DecoderUtf8(chemin);
        if (p.n == 0 || CaractereDeControle(p.c))
            return false;
        chemin.remove_prefix(p.n);
    }
    return true;
}

// Cuts the fields of a line separated by ';', one by one; the rest of the line is what is left.
struct Champs {
    std::string_view reste;
    // Past the end of the line it gives empty fields. The number readers refuse those, so a line
    // with too few fields fails without being counted.
    std::string_view Suivant() {
        const std::size_t fin = std::min(reste.find(';'), reste.size());
        const std::string_view c = reste.substr(0, fin);
        reste.remove_prefix(std::min(fin + 1, reste.size()));
        return c;
    }
};

// A finite number read in full by std::from_chars.
bool LireReel(std::string_view texte, double& x) {
    // x may have been written even when the result is false, for instance by a number followed by
    // other text, so callers use it only on true.
    const auto lu = std::from_chars(texte.data(), texte.data() + texte.size(), x);
    return !texte.empty() && lu.ec == std::errc() && lu.ptr == texte.data() + texte.size() &&
           std::isfinite(x);
}

bool LireEntier64(std::string_view texte, std::int64_t& x) {
    const auto lu = std::from_chars(texte.data(), texte.data() + texte.size(), x);
    return !texte.empty() && lu.ec == std::errc() && lu.ptr == texte.data() + texte.size();
}

bool Dans(double x, double min, double max) {
    return x >= min && x <= max;
}

// "ORIGINE_NS;LAT;LON;PROF_KM;NOM".
std::string LireEvenement(std::string_view ligne, Evenement& e) {
    Champs c{ligne};
    // The && operators fix the order in which the fields are taken, so the calls must stay in the
    // order of the line. The first failure stops them, and c.reste is then not the name.
    const bool lu = LireEntier64(c.Suivant(), e.origine) && LireReel(c.Suivant(), e.latitude) &&
                    LireReel(c.Suivant(), e.longitude) && LireReel(c.Suivant(), e.profondeurKm);
    if (!lu)
        return "la valeur de « evenement » doit donner l'heure d'origine (en nanosecondes depuis 1970), la "
               "latitude et la longitude (en degrés), la profondeur (en km) et le nom du séisme, séparés par "
               "« ; »";
    // Longitudes up to 360 either way let both usual conventions through, -180 to 180 and 0 to
    // 360. The value is stored as written.
    if (!Dans(e.latitude, -90, 90) || !Dans(e.longitude, -360, 360) || !Dans(e.profondeurKm, -10, 800))
        return "le séisme de « evenement » est hors des limites (latitude de -90 à 90°, longitude de -360 à "
               "360°, profondeur de -10 à 800 km)";
    e.nom = NomSur(c.reste);
    return {};
}

// "NOM;LAT;LON;ALT".
std::string LireStationReelle(std::string_view ligne, StationReleve& s) {
    Champs c{ligne};
    s.nom = NomChamp(c.Suivant());
    // The test on c.reste refuses a fifth field. The name cannot hold a ';', which NomChamp
    // replaced on writing, so an extra separator means a malformed line.
    const bool lu = !s.nom.empty() && LireReel(c.Suivant(), s.position.latitude) &&
                    LireReel(c.Suivant(), s.position.longitude) &&
                    LireReel(c.Suivant(), s.position.altitude) && c.reste.empty();
    if (!lu)
        return "une ligne « station_reelle » doit donner le nom de la station, sa latitude et sa longitude "
               "(en "
               "degrés) et son altitude (en m), séparés par « ; »";
    if (!Dans(s.position.latitude, -90, 90) || !Dans(s.position.longitude, -360, 360) ||
        !Dans(s.position.altitude, -1e5, 1e5))
        return "la station « " + s.nom +
               " » est hors des limites (latitude de -90 à 90°, longitude de -360 "
               "à 360°, altitude de -100 à 100 km)";
    return {};
}

// "DISTANCE;TEMPS;STATION;PHASE".
std::string LirePointeReelle(std::string_view ligne, PointeReelle& p) {
    Champs c{ligne};
    const bool lu = LireReel(c.Suivant(), p.distance) && LireReel(c.Suivant(), p.temps);
    // Taken even when a number above failed; it may then be the wrong field, but the next test
    // refuses the line on lu. The station is required, while the phase may be empty.
    p.station = NomChamp(c.Suivant());
    if (!lu || p.station.empty() || !Dans(p.distance, 0, 180) || !Dans(p.temps, -1e9, 1e9))
        return "une ligne « pointe_reelle » doit donner la distance (en degrés, de 0 à 180), le temps après "
               "l'origine (en secondes), l'enregistrement et la phase, séparés par « ; »";
    p.phase = NomSur(c.reste);
    return {};
}

std::string LireCheminEnregistrement(std::string_view ligne, std::string& chemin) {
    // CheminEcrivable would refuse an empty or too long path as well. The two tests before it are
    // there to give each case its own reason.
    if (ligne.empty())
        return "une ligne « enregistrement » ne donne aucun fichier";
    if (ligne.size() > CheminMax)
        return "le fichier d'une ligne « enregistrement » a un chemin de " + std::to_string(ligne.size()) +
               " octets, plus long qu'aucun système n'en ouvre (" + std::to_string(CheminMax) + " au plus)";
    if (!CheminEcrivable(ligne))
        return "le fichier d'une ligne « enregistrement » n'est pas un chemin lisible (caractère de contrôle "
               "ou texte qui n'est pas en UTF-8)";
    chemin = std::string(ligne);
    return {};
}

// The whole reading; an empty string when the lesson is read, the reason otherwise.
std::string Lire(std::string_view reste, DonneesSeance& seance) {
    if (reste.size() > TailleMaxFichierSeance)
        return "ce fichier est trop grand pour être une séance Sondavel (plus de " +
               std::to_string(TailleMaxFichierSeance >> 20) + " Mio)";
    if (reste.starts_with(MarqueOrdreOctets))
        reste.remove_prefix(MarqueOrdreOctets.size());
    int numeroLigne = 0;
    // Gives views into the text, without copying. A last line with no line end still counts, a CR
    // before the line feed is dropped, and blank lines are counted so that the number in a message
    // matches what an editor shows.
    const auto ligneSuivante = [&](std::string_view& ligne) {
        if (reste.empty())
            return false;
        const std::size_t fin = std::min(reste.find('\n'), reste.size());
        ligne = reste.substr(0, fin);
        reste.remove_prefix(std::min(fin + 1, reste.size()));
        if (ligne.ends_with('\r'))
            ligne.remove_suffix(1);
        ++numeroLigne;
        return true;
    };

    std::string_view ligne;
    if (!ligneSuivante(ligne) || ligne != LigneMagique)
        return "ce n'est pas un fichier de séance Sondavel";
    // The version comes first: another version may write the rest differently.
    if (!ligneSuivante(ligne) || !ligne.starts_with(CleVersion))
        return "la version du fichier de séance manque";
    const int version = EntierSimple(ligne.substr(CleVersion.size()));
    if (version < 0)
        return "la version du fichier de séance est illisible";
    if (version > VersionFichierSeance)
        return "version " + std::to_string(version) +
               " de fichier de séance inconnue : ce fichier vient d'une version plus récente de Sondavel";
    if (version != VersionFichierSeance)
        return "version " + std::to_string(version) + " de fichier de séance inconnue";

    // These hold views into the caller's text, which must stay in place until the end of the
    // reading. vues tells a missing line from one with an empty value, which valeurs alone cannot.
    std::array<std::string_view, NbCles> valeurs{};
    std::array<bool, NbCles> vues{};
    std::optional<std::string_view> lignesStations;
    std::vector<std::string_view> lignesPointes;
    std::optional<std::string_view> ligneEvenement;
    std::vector<std::string_view> lignesStationsReelles, lignesEnregistrements, lignesPointesReelles,
        lignesEmpreintes;
    // The keys that come many times, with how many times at most and what the reason says then.
    struct Repetee {
        std::string_view cle;
        std::vector<std::string_view>* lignes;
        std::size_t max;
        const char* quoi;
    };
    const Repetee repetees[] = {
        {"pointe", &lignesPointes, MaxPointesSeance, "pointés"},
        {"station_reelle", &lignesStationsReelles, MaxEnregistrementsReleves, "stations d'enregistrements"},
        {"enregistrement", &lignesEnregistrements, MaxEnregistrementsReleves, "enregistrements"},
        {"empreinte", &lignesEmpreintes, MaxEnregistrementsReleves, "empreintes d'enregistrements"},
        {"pointe_reelle", &lignesPointesReelles, MaxPointesReelles, "pointés sur les enregistrements"},
    };
    while (ligneSuivante(ligne)) {
        if (ligne.empty())
            continue;
        const std::size_t egal = ligne.find('=');
        if (egal == std::string_view::npos)
            return "la ligne " + std::to_string(numeroLigne) + " n'est pas de la forme clé=valeur";
        const std::string_view cle = ligne.substr(0, egal);
        const auto repetee = std::find_if(std::begin(repetees), std::end(repetees),
                                          [cle](const Repetee& r) { return r.cle == cle; });
        if (repetee != std::end(repetees)) {
            // Tested before the line is added, so exactly max lines are accepted and the next one
            // refuses the whole file.
            if (repetee->lignes->size() >= repetee->max)
                return "ce fichier compte plus de " + std::to_string(repetee->max) + " " + repetee->quoi;
            repetee->lignes->push_back(ligne.substr(egal + 1));
            continue;
        }
        if (cle == "stations" || cle == "evenement") {
            // Optional, because an absent "stations" line means the default stations while an
            // empty one means none.
            std::optional<std::string_view>& unique = cle == "stations" ? lignesStations : ligneEvenement;
            if (unique)
                return "la ligne " + Guillemets(cle) + " apparaît deux fois";
            unique = ligne.substr(egal + 1);
            continue;
        }
        const auto it = std::find(NomsCles.begin(), NomsCles.end(), cle);
        if (it == NomsCles.end())
            continue; // written by a later version of this format, or by hand
        const auto k = static_cast<std::size_t>(it - NomsCles.begin());
        if (vues[k])
            return "la ligne " + Guillemets(cle) + " apparaît deux fois";
        vues[k] = true;
        valeurs[k] = ligne.substr(egal + 1);
    }
    // Done once every line has been read, so the keys may come in any order after the version.
    for (std::size_t k = 0; k < NbCles; ++k)
        if (CleRequise[k] && !vues[k])
            return "la ligne " + Guillemets(NomsCles[k]) + " manque";

    const auto valeurInvalide = [](Cle k, std::string_view attendu) {
        return "la valeur de " + Guillemets(NomsCles[k]) + " doit être " + std::string(attendu);
    };
    if (valeurs[Onde] == "P")
        seance.onde = TypeOnde::P;
    else if (valeurs[Onde] == "S")
        seance.onde = TypeOnde::S;
    else
        return valeurInvalide(Onde, "P ou S");
    if (valeurs[Modele] == "usuel")
        seance.modeleActif = 0;
    else if (valeurs[Modele] == "entre")
        seance.modeleActif = 1;
    else
        return valeurInvalide(Modele, "usuel ou entre");
    const int rais = EntierSimple(valeurs[Rais]);
    // An even count is refused even within the bounds: 201 can pass, 200 cannot.
    if (rais < NbTracesMin || rais > NbTracesMax || rais % 2 == 0)
        return valeurInvalide(Rais, "un nombre impair de " + std::to_string(NbTracesMin) + " à " +
                                        std::to_string(NbTracesMax));
    seance.nbTraces = rais;

    // The four lines of a wave follow each other in Cle from its name's.
    const auto lireOnde = [&](Cle nom, ModelesSeanceOnde& modeles) -> std::string {
        const int k = static_cast<int>(nom);
        const auto reference = static_cast<Cle>(k + 1), usuel = static_cast<Cle>(k + 2),
                   entre = static_cast<Cle>(k + 3);
        for (const Cle profil : {usuel, entre}) {
            std::string raison =
                LireProfil(NomsCles[profil], valeurs[profil], modeles.profils[profil == usuel ? 0 : 1]);
            if (!raison.empty())
                return raison;
        }
        // An absent line means "0", but a line present with nothing after the "=" is refused,
        // hence the look at vues rather than at the value.
        const std::string_view marque = vues[reference] ? valeurs[reference] : "0";
        if (marque != "0" && marque != "1")
            return valeurInvalide(reference, "0 ou 1");
        modeles.nomCharge = NomSur(valeurs[nom]);
        // The reference mark holds only with a name. It is dropped when the name is missing, and
        // also when NomSur emptied it as invalid UTF-8.
        modeles.deReference = marque == "1" && !modeles.nomCharge.empty();
        return {};
    };
    if (std::string raison = lireOnde(PNom, seance.p); !raison.empty())
        return raison;
    if (std::string raison = lireOnde(SNom, seance.s); !raison.empty())
        return raison;
    if (std::string raison = LireStations(lignesStations, seance.stations); !raison.empty())
        return raison;
    for (const std::string_view lp : lignesPointes) {
        Pointe pointe;
        if (std::string raison = LirePointe(lp, pointe); !raison.empty())
            return raison;
        // A well-formed pick on a station outside the section is left aside without an error,
        // whereas a malformed one refuses the file. The stations must have been read and sorted
        // before this loop.
        if (std::binary_search(seance.stations.begin(), seance.stations.end(), pointe.degre))
            seance.pointes.push_back(std::move(pointe));
    }
    if (ligneEvenement) {
        Evenement e;
        if (std::string raison = LireEvenement(*ligneEvenement, e); !raison.empty())
            return raison;
        seance.evenementReleve = std::move(e);
    }
    for (const std::string_view l : lignesStationsReelles) {
        StationReleve station;
        if (std::string raison = LireStationReelle(l, station); !raison.empty())
            return raison;
        seance.stationsReleves.push_back(std::move(station));
    }
    for (const std::string_view l : lignesEnregistrements) {
        std::string chemin;
        if (std::string raison = LireCheminEnregistrement(l, chemin); !raison.empty())
            return raison;
        seance.enregistrements.push_back(std::move(chemin));
    }
    // A fingerprint that names no record file, or is not 16 hexadecimal digits, is left aside: the
    // record is then opened without that check.
    seance.empreintes.assign(seance.enregistrements.size(), 0);
    for (const std::string_view l : lignesEmpreintes) {
        const std::size_t pv = l.find(';');
        std::uint64_t valeur = 0;
        // Finding the ';' at position 16 comes first, as it proves that the 16 characters read
        // next exist. Zero is skipped because it already stands for a record without a
        // fingerprint.
        if (pv != 16 || std::from_chars(l.data(), l.data() + 16, valeur, 16).ptr != l.data() + 16 ||
            valeur == 0)
            continue;
        const auto ou =
            std::find(seance.enregistrements.begin(), seance.enregistrements.end(), l.substr(pv + 1));
        if (ou != seance.enregistrements.end())
            seance.empreintes[static_cast<std::size_t>(ou - seance.enregistrements.begin())] = valeur;
    }
    for (const std::string_view l : lignesPointesReelles) {
        PointeReelle pointe;
        if (std::string raison = LirePointeReelle(l, pointe); !raison.empty())
            return raison;
        seance.pointesReelles.push_back(std::move(pointe));
    }
    return {};
}

} // namespace

std::string EncoderSeance(const DonneesSeance& seance) {
    std::string texte;
    // An estimate for four profiles at about eight characters a sample, some 8,500 bytes in all.
    // Longer text only makes the string grow.
    texte.reserve(4 * NbEchantillons * 8 + 512);
    texte.append(LigneMagique).append("\n");
    texte.append(CleVersion).append(std::to_string(VersionFichierSeance)).append("\n");
    texte.append("onde=").append(seance.onde == TypeOnde::S ? "S" : "P").append("\n");
    texte.append("modele=").append(seance.modeleActif == 0 ? "usuel" : "entre").append("\n");
    texte.append("rais=").append(std::to_string(seance.nbTraces)).append("\n");
    EcrireOnde(texte, seance.p, "P.");
    EcrireOnde(texte, seance.s, "S.");
    texte.append("stations=");
    // With no station the line is still written, as "stations=": without it, LireStations would
    // bring back the default ones.
    for (std::size_t i = 0; i < seance.stations.size(); ++i)
        texte.append(i > 0 ? ";" : "").append(std::to_string(seance.stations[i]));
    texte.append("\n");
    for (const Pointe& p : seance.pointes) {
        char tampon[32];
        const auto res = std::to_chars(tampon, tampon + sizeof tampon, p.temps);
        texte.append("pointe=").append(std::to_string(p.degre)).append(";");
        texte.append(tampon, res.ptr).append(";");
        texte.append(NomsFamilles[static_cast<std::size_t>(p.famille) % 3]).append(";");
        texte.append(NomSur(p.etiquette)).append("\n");
    }
    if (const std::optional<Evenement>& e = seance.evenementReleve) {
        texte.append("evenement=");
        // The explicit type selects the integer overload, so the nanoseconds are written digit for
        // digit rather than passing through a double.
        EcrireNombre(texte, std::int64_t{e->origine});
        for (const double x : {e->latitude, e->longitude, e->profondeurKm}) {
            texte += ';';
            EcrireNombre(texte, x);
        }
        // The name comes last because it may contain ';': LireEvenement takes all that follows the
        // fourth separator.
        texte.append(";").append(NomSur(e->nom)).append("\n");
    }
    for (const StationReleve& st : seance.stationsReleves) {
        texte.append("station_reelle=").append(NomChamp(st.nom));
        for (const double x : {st.position.latitude, st.position.longitude, st.position.altitude}) {
            texte += ';';
            EcrireNombre(texte, x);
        }
        texte += '\n';
    }
    for (std::size_t i = 0; i < seance.enregistrements.size(); ++i) {
        const std::string& chemin = seance.enregistrements[i];
        // Left out together with its fingerprint, because LireCheminEnregistrement would refuse
        // such a line and the whole lesson with it.
        if (!CheminEcrivable(chemin))
            continue;
        texte.append("enregistrement=").append(chemin).append("\n");
        // The list of fingerprints may be shorter than that of the records; those past its end are
        // written without one.
        if (i < seance.empreintes.size() && seance.empreintes[i] != 0) {
            char hex[17] = {};
            // Padded with zeros to 16 digits, since the reader expects the ';' right after them:
            // 42 is written 000000000000002a. The 17th byte of the buffer is for the terminator.
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(seance.empreintes[i]));
            texte.append("empreinte=").append(hex).append(";").append(chemin).append("\n");
        }
    }
    for (const PointeReelle& p : seance.pointesReelles) {
        texte.append("pointe_reelle=");
        EcrireNombre(texte, p.distance);
        texte += ';';
        EcrireNombre(texte, p.temps);
        texte.append(";").append(NomChamp(p.station)).append(";").append(NomSur(p.phase)).append("\n");
    }
    return texte;
}

namespace {

std::filesystem::path Chemin(const std::string& utf8) {
    // Going through char8_t makes the path read as UTF-8 on every system; from plain char, Windows
    // would use its own code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const std::filesystem::path& chemin) {
    const std::u8string s = chemin.generic_u8string();
    return std::string(s.begin(), s.end());
}

} // namespace

std::string CheminRelatif(const std::string& fichier, const std::string& dossierSeance) {
    // Works on the text of the paths alone, without looking at the disk, so links are not
    // followed. In the folder /cours/a, the file /cours/a/tly.sac becomes tly.sac, while
    // /cours/b/tly.sac keeps its full path.
    const std::filesystem::path f = Chemin(fichier).lexically_normal();
    if (!dossierSeance.empty() && f.is_absolute()) {
        const std::filesystem::path relatif = f.lexically_relative(Chemin(dossierSeance).lexically_normal());
        // Empty when the roots differ (two drives), "../x" when beside or above the folder.
        if (!relatif.empty() && relatif != "." && *relatif.begin() != "..")
            return Utf8(relatif);
    }
    return Utf8(f);
}

std::string CheminAbsolu(const std::string& ecrit, const std::string& dossierSeance) {
    if (ecrit.empty())
        return {};
    const std::filesystem::path e = Chemin(ecrit);
    if (e.is_absolute())
        return Utf8(e.lexically_normal());
    // Normalising after the join removes any "." or ".." a hand-written path may hold. With an
    // empty folder, the result stays relative.
    return Utf8((Chemin(dossierSeance) / e).lexically_normal());
}

LectureSeance LireSeance(const char* texte, std::size_t taille) {
    LectureSeance lecture;
    // A null text is read as an empty one, and so fails on the first line like a file of another
    // kind.
    lecture.erreur = Lire(texte ? std::string_view(texte, taille) : std::string_view(), lecture.seance);
    lecture.ok = lecture.erreur.empty();
    // Lire fills the lesson as it goes, so a failure near the end would leave it half read; the
    // caller gets a default lesson instead.
    if (!lecture.ok)
        lecture.seance = DonneesSeance{};
    return lecture;
}

} // namespace sondavel
