/*
 * Turns the text typed for an earthquake (date, time, epicentre, depth) or a station position into
 * numbers, or into a French message and the field it concerns. LireEvenementSaisi and
 * LirePositionSaisie take their fields in a fixed order and stop at the first refusal, so a single
 * message comes back. Coordinates, depth and altitude go through LireChamp, which pairs a parser
 * with a Borne giving the limits and the wording. The parsers share no state: they work on views
 * of the caller's text and refuse the whole field when characters are left over.
 */
#include "core/enregistrements/saisie_enregistrement.h"

#include "core/enregistrements/instants.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace sondavel {

namespace {

// The result is a view into the caller's text, so it must not outlive it. Text made only of blanks
// comes back empty, which callers treat as a field not filled in.
std::string_view SansBlancs(std::string_view t) {
    // Blanks, and the no-break spaces U+00A0 and U+202F a copied text may carry.
    auto blanc_debut = [&](std::string_view s) -> std::size_t {
        // The cast matters: std::isspace is undefined for negative values, and the bytes of
        // accented UTF-8 letters are negative where char is signed.
        if (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            return 1;
        // In UTF-8 the no-break spaces take two and three bytes, so each must be removed whole;
        // the returned length says how many bytes to drop, and 0 ends the loops below.
        if (s.starts_with("\xC2\xA0"))
            return 2;
        if (s.starts_with("\xE2\x80\xAF"))
            return 3;
        return 0;
    };
    auto blanc_fin = [&](std::string_view s) -> std::size_t {
        if (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            return 1;
        if (s.ends_with("\xC2\xA0"))
            return 2;
        if (s.ends_with("\xE2\x80\xAF"))
            return 3;
        return 0;
    };
    while (std::size_t n = blanc_debut(t))
        t.remove_prefix(n);
    while (std::size_t n = blanc_fin(t))
        t.remove_suffix(n);
    return t;
}

// An unsigned whole number of 1..n digits at the start of t, consumed.
std::optional<int> Entier(std::string_view& t, std::size_t n) {
    std::size_t k = 0;
    int v = 0;
    while (k < t.size() && k < n && std::isdigit(static_cast<unsigned char>(t[k])))
        v = v * 10 + (t[k++] - '0');
    // A digit beyond the n allowed is a refusal, not a cut: "2011" with n = 2 fails instead of
    // giving 20 and leaving "11". On failure t is left unconsumed.
    if (k == 0 || (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))))
        return std::nullopt;
    t.remove_prefix(k);
    return v;
}

// Accepts year-first with dashes, or day-first with '/', '-' or '.'. Only the date fields of the
// result are filled; LireHeure completes the rest.
std::optional<DateHeure> LireDate(std::string_view t) {
    t = SansBlancs(t);
    DateHeure d;
    // The two forms cannot be confused: a ten-character day-first date has its separators at
    // indexes 2 and 5, so "11-03-2011" has a digit at index 4. The length of 10 also forces
    // two-digit months and days here.
    if (t.size() == 10 && t[4] == '-') { // 2011-03-11
        std::string_view r = t;
        auto a = Entier(r, 4);
        if (!a || r.empty() || r[0] != '-')
            return std::nullopt;
        r.remove_prefix(1);
        auto m = Entier(r, 2);
        if (!m || r.empty() || r[0] != '-')
            return std::nullopt;
        r.remove_prefix(1);
        auto j = Entier(r, 2);
        if (!j || !r.empty())
            return std::nullopt;
        d.annee = *a, d.mois = *m, d.jour = *j;
    } else { // 11/03/2011
        auto j = Entier(t, 2);
        if (!j || t.empty() || (t[0] != '/' && t[0] != '-' && t[0] != '.'))
            return std::nullopt;
        // The second separator must repeat the first, so "11/03-2011" is refused.
        const char separateur = t[0];
        t.remove_prefix(1);
        auto m = Entier(t, 2);
        if (!m || t.empty() || t[0] != separateur)
            return std::nullopt;
        t.remove_prefix(1);
        // Measured before Entier consumes the digits, because Entier also accepts shorter numbers.
        // "11/03/11" is thus refused rather than having its century guessed.
        const std::size_t chiffres = t.size();
        auto a = Entier(t, 4);
        if (!a || !t.empty() || chiffres != 4)
            return std::nullopt;
        d.annee = *a, d.mois = *m, d.jour = *j;
    }
    if (!DateExiste(d.annee, d.mois, d.jour))
        return std::nullopt;
    return d;
}

// Reads "hh:mm", "hh:mm:ss" or "hh:mm:ss,fff" into d.
bool LireHeure(std::string_view t, DateHeure& d) {
    t = SansBlancs(t);
    auto h = Entier(t, 2);
    if (!h || t.empty() || t[0] != ':')
        return false;
    t.remove_prefix(1);
    // The hour may have one digit, but minutes and seconds need two: "5:46" is read, "5:4" is not.
    // Entier then checks the first digit and refuses a third.
    if (t.size() < 2 || !std::isdigit(static_cast<unsigned char>(t[1])))
        return false;
    auto m = Entier(t, 2);
    int s = 0;
    std::int64_t ns = 0;
    if (!m)
        return false;
    if (!t.empty()) {
        if (t[0] != ':' || t.size() < 3 || !std::isdigit(static_cast<unsigned char>(t[2])))
            return false;
        t.remove_prefix(1);
        auto sec = Entier(t, 2);
        if (!sec)
            return false;
        s = *sec;
        if (!t.empty()) {
            // The length includes the separator, so the fraction has 1 to 9 digits; a bare
            // trailing comma is refused, as is anything finer than a nanosecond.
            if ((t[0] != ',' && t[0] != '.') || t.size() < 2 || t.size() > 10)
                return false;
            // Weight of the first decimal in nanoseconds, divided by ten at each digit: ",70"
            // gives 7 * 100,000,000 + 0 * 10,000,000 = 700,000,000 ns. The ninth digit weighs 1.
            std::int64_t echelle = 100'000'000;
            for (char c : t.substr(1)) {
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    return false;
                ns += (c - '0') * echelle;
                echelle /= 10;
            }
        }
    }
    if (*h > 23 || *m > 59 || s > 59)
        return false;
    // Written only once everything is accepted, so a refused time leaves d as it was.
    d.heure = *h, d.minute = *m, d.seconde = s, d.nanosecondes = ns;
    return true;
}

// A field's name in a sentence, its range and unit.
struct Borne {
    // Must be a feminine noun starting with "La " or "L'": LireChamp lowers that article inside a
    // sentence and writes "comprise" after the name.
    const char* nom; // « La latitude de l'épicentre »
    ChampSaisie champ;
    double minimum;
    double maximum;
    // Plain text, not built from minimum and maximum: changing a limit means changing this wording
    // too.
    const char* plage; // « entre -90° (sud) et 90° (nord) »
    const char* unite; // « en degrés »
};

constexpr Borne LatitudeSeisme{"La latitude de l'épicentre",
                               ChampSaisie::LatitudeSeisme,
                               -90,
                               90,
                               "entre -90° (sud) et 90° (nord)",
                               "en degrés"};
constexpr Borne LongitudeSeisme{"La longitude de l'épicentre",
                                ChampSaisie::LongitudeSeisme,
                                -180,
                                180,
                                "entre -180° (ouest) et 180° (est)",
                                "en degrés"};
constexpr Borne Profondeur{"La profondeur du foyer", ChampSaisie::Profondeur, 0,
                           ProfondeurMaxKm,          "entre 0 et 800 km",     "en km"};
constexpr Borne LatitudeStation{"La latitude de la station",
                                ChampSaisie::LatitudeStation,
                                -90,
                                90,
                                "entre -90° (sud) et 90° (nord)",
                                "en degrés"};
constexpr Borne LongitudeStation{"La longitude de la station",
                                 ChampSaisie::LongitudeStation,
                                 -180,
                                 180,
                                 "entre -180° (ouest) et 180° (est)",
                                 "en degrés"};
constexpr Borne AltitudeStation{"L'altitude de la station",
                                ChampSaisie::AltitudeStation,
                                AltitudeMinM,
                                AltitudeMaxM,
                                "entre -12 000 et 9 000 m",
                                "en mètres"};

// Reads one number field; on refusal writes the reason and the field.
template <class Saisie>
bool LireChamp(std::string_view texte, const Borne& b, std::optional<double> (*lire)(std::string_view),
               double& valeur, Saisie& s) {
    const std::string_view t = SansBlancs(texte);
    const std::string nom = b.nom;
    if (t.empty()) {
        // Puts the name in mid-sentence: "La latitude…" becomes "la latitude…", "L'altitude…"
        // becomes "l'altitude…".
        s.erreur = "Indiquez " + (nom.starts_with("L'") ? "l'" + nom.substr(2) : "l" + nom.substr(1)) + ", " +
                   b.unite + ".";
        s.champ = b.champ;
        return false;
    }
    const std::optional<double> v = lire(t);
    if (!v) {
        s.erreur = nom + " (« " + std::string(t) + " ») n'est pas un nombre.";
        s.champ = b.champ;
        return false;
    }
    // Written as a negated test so that a NaN, which fails every comparison, would be refused too.
    if (!(*v >= b.minimum && *v <= b.maximum)) {
        s.erreur = nom + " doit être comprise " + b.plage + ".";
        s.champ = b.champ;
        return false;
    }
    // "0 S" is read as -1 * 0 = -0, which equals 0 and is stored as plain 0.
    valeur = *v == 0 ? 0 : *v; // no "-0"
    return true;
}

// These two wrappers fix the hemisphere flag, giving the one-argument signature LireChamp expects
// of a parser.
std::optional<double> Latitude(std::string_view t) {
    return LireCoordonneeSaisie(t, true);
}
std::optional<double> Longitude(std::string_view t) {
    return LireCoordonneeSaisie(t, false);
}

} // namespace

// Rewrites the text with a decimal point for std::from_chars, which ignores the locale. One
// separator at most is allowed, so "1.234,5" is refused, as are exponents and blanks between
// digits.
std::optional<double> LireDecimalSaisi(std::string_view texte) {
    const std::string_view t = SansBlancs(texte);
    std::string nombre;
    bool chiffre = false, virgule = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            chiffre = true;
            nombre += c;
        } else if ((c == ',' || c == '.') && !virgule) {
            virgule = true;
            nombre += '.';
        } else if ((c == '-' || c == '+') && i == 0) {
            // A leading '+' is dropped because std::from_chars does not accept one.
            if (c == '-')
                nombre += c;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a sign or a separator standing alone, such as "-" or ",".
    if (!chiffre)
        return std::nullopt;
    double v = 0;
    const auto [fin, erreur] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), v);
    if (erreur != std::errc() || fin != nombre.data() + nombre.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Peels the text from the right: hemisphere letter, degree sign, then the number. "38,3° S"
// becomes "38,3°", then "38,3", and gives -38.3. Limits are not checked here but in LireChamp.
std::optional<double> LireCoordonneeSaisie(std::string_view texte, bool latitude) {
    std::string_view t = SansBlancs(texte);
    double signe = 0; // 0: no hemisphere written
    if (!t.empty()) {
        // Either case is accepted, and both O (ouest) and W mean west. A letter of the other axis,
        // as in "38 E" for a latitude, stays in the text and makes LireDecimalSaisi refuse it.
        const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(t.back())));
        if (latitude && (h == 'N' || h == 'S'))
            signe = h == 'S' ? -1 : 1;
        else if (!latitude && (h == 'E' || h == 'O' || h == 'W'))
            signe = h == 'E' ? 1 : -1;
        if (signe != 0)
            t = SansBlancs(t.substr(0, t.size() - 1));
    }
    if (t.ends_with("\xC2\xB0")) // °
        t = SansBlancs(t.substr(0, t.size() - 2));
    const std::optional<double> v = LireDecimalSaisi(t);
    if (!v)
        return std::nullopt;
    if (signe == 0)
        return v;
    // Any sign written with a letter is refused, even the consistent "+38 N".
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) // « -38 S »: which one?
        return std::nullopt;
    return signe * *v;
}

SaisieEvenement LireEvenementSaisi(const TextesEvenement& textes) {
    SaisieEvenement s;
    if (SansBlancs(textes.date).empty()) {
        s.erreur = "Indiquez la date d'origine du séisme (UTC), par exemple 11/03/2011.";
        s.champ = ChampSaisie::DateOrigine;
        return s;
    }
    std::optional<DateHeure> d = LireDate(textes.date);
    if (!d) {
        s.erreur = "La date d'origine « " + std::string(SansBlancs(textes.date)) +
                   " » n'est pas une date du calendrier : écrivez-la jj/mm/aaaa, par exemple 11/03/2011.";
        s.champ = ChampSaisie::DateOrigine;
        return s;
    }
    // Checked apart from LireDate so that a real date outside the supported years gets its own
    // message, and before the date is converted to an instant.
    if (d->annee < AnneeMin || d->annee > AnneeMax) {
        s.erreur = "L'année de la date d'origine doit être comprise entre " + std::to_string(AnneeMin) +
                   " et " + std::to_string(AnneeMax) + ".";
        s.champ = ChampSaisie::DateOrigine;
        return s;
    }
    if (SansBlancs(textes.heure).empty()) {
        s.erreur = "Indiquez l'heure d'origine du séisme (UTC), par exemple 05:46:23,70.";
        s.champ = ChampSaisie::HeureOrigine;
        return s;
    }
    if (!LireHeure(textes.heure, *d)) {
        s.erreur = "L'heure d'origine « " + std::string(SansBlancs(textes.heure)) +
                   " » n'est pas une heure : écrivez-la hh:mm:ss,cc (heures, minutes, secondes et "
                   "centièmes), par exemple 05:46:23,70.";
        s.champ = ChampSaisie::HeureOrigine;
        return s;
    }
    s.evenement.origine = InstantDepuisDate(*d);
    // The && chain stops at the first refused field, so its message and field are not overwritten
    // by a later one.
    if (LireChamp(textes.latitude, LatitudeSeisme, Latitude, s.evenement.latitude, s) &&
        LireChamp(textes.longitude, LongitudeSeisme, Longitude, s.evenement.longitude, s) &&
        LireChamp(textes.profondeur, Profondeur, LireDecimalSaisi, s.evenement.profondeurKm, s))
        return s;
    // The origin, and perhaps some coordinates, are already written by now; resetting them keeps a
    // refusal from carrying a half-filled event.
    s.evenement = Evenement{};
    return s;
}

SaisiePosition LirePositionSaisie(const TextesStation& textes) {
    SaisiePosition s;
    // Altitude alone is optional: left blank, it keeps the default value of the position; filled
    // in, it must be valid like the others.
    if (LireChamp(textes.latitude, LatitudeStation, Latitude, s.position.latitude, s) &&
        LireChamp(textes.longitude, LongitudeStation, Longitude, s.position.longitude, s) &&
        (SansBlancs(textes.altitude).empty() ||
         LireChamp(textes.altitude, AltitudeStation, LireDecimalSaisi, s.position.altitude, s)))
        return s;
    s.position = PositionStation{};
    return s;
}

} // namespace sondavel
