/*
 * Converts between calendar dates in UTC and signed counts of nanoseconds since 1970, and reads
 * such instants from ISO 8601 text. Both directions go through a day number computed in integers,
 * without the system's calendar or time zone functions. The reader checks the shape of the text,
 * then the ranges of its fields, and only then converts, because the conversion itself checks
 * nothing. Nothing here keeps state between calls.
 */
#include "core/enregistrements/instants.h"

#include <cctype>

namespace sondavel {

namespace {

bool Bissextile(int a) {
    return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
}

int JoursDuMois(int annee, int mois) {
    // The month indexes this table directly, so it must already be within 1..12.
    static constexpr int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mois == 2 && Bissextile(annee) ? 29 : jours[mois - 1];
}

// Days from 1970-01-01 to the given date (negative before), after H. Hinnant's days_from_civil.
std::int64_t JoursDepuis1970(std::int64_t a, int m, int j) {
    // The year is counted from March, which puts the leap day at its very end: January and
    // February belong to the year before.
    a -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // gives -400 / 400 = -1, not 0.
    const std::int64_t ere = (a >= 0 ? a : a - 399) / 400;
    const std::int64_t annee = a - ere * 400;                                      // 0..399
    // Gives the days before each month without a table: March 2 / 5 = 0, April 155 / 5 = 31, May
    // 308 / 5 = 61.
    const std::int64_t jourAnnee = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1; // from 1 March
    const std::int64_t jourEre = annee * 365 + annee / 4 - annee / 100 + jourAnnee;
    return ere * 146097 + jourEre - 719468;
}

// A run of exactly n digits at texte[i..], read into v.
bool Chiffres(std::string_view texte, std::size_t i, std::size_t n, int& v) {
    if (i + n > texte.size())
        return false;
    // v is overwritten even when a later character fails, so it means something only when the
    // result is true.
    v = 0;
    for (std::size_t k = i; k < i + n; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(texte[k])))
            return false;
        v = v * 10 + (texte[k] - '0');
    }
    return true;
}

} // namespace

bool DateExiste(int annee, int mois, int jour) {
    // The month is tested before JoursDuMois uses it as an index.
    return mois >= 1 && mois <= 12 && jour >= 1 && jour <= JoursDuMois(annee, mois);
}

InstantNs InstantDepuisDate(const DateHeure& d) {
    const std::int64_t jours = JoursDepuis1970(d.annee, d.mois, d.jour);
    const std::int64_t secondes = ((jours * 24 + d.heure) * 60 + d.minute) * 60 + d.seconde;
    return secondes * 1'000'000'000 + d.nanosecondes;
}

DateHeure DateHeureDepuisInstant(InstantNs instant) {
    constexpr std::int64_t nsParJour = 86'400'000'000'000;
    std::int64_t jours = instant / nsParJour;
    std::int64_t reste = instant % nsParJour;
    // Before 1970 the remainder is negative; borrowing a day keeps the time of day positive.
    // Instant -1 becomes day -1 with 86 399 999 999 999 ns, the last nanosecond of 1969.
    if (reste < 0) {
        reste += nsParJour;
        --jours;
    }
    // H. Hinnant's civil_from_days.
    const std::int64_t z = jours + 719468;
    const std::int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t jourEre = z - ere * 146097;
    // Leap days are taken out before dividing by 365: day 1460, a 29 February, gives 1459 / 365 =
    // 3, where 1460 / 365 would start year 4 a day early.
    const std::int64_t anneeEre = (jourEre - jourEre / 1460 + jourEre / 36524 - jourEre / 146096) / 365;
    const std::int64_t jourAnnee = jourEre - (365 * anneeEre + anneeEre / 4 - anneeEre / 100);
    const std::int64_t mp = (5 * jourAnnee + 2) / 153;
    DateHeure d;
    d.jour = static_cast<int>(jourAnnee - (153 * mp + 2) / 5 + 1);
    d.mois = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.annee = static_cast<int>(anneeEre + ere * 400 + (d.mois <= 2));
    const std::int64_t secondes = reste / 1'000'000'000;
    d.nanosecondes = reste % 1'000'000'000;
    d.heure = static_cast<int>(secondes / 3600);
    d.minute = static_cast<int>(secondes / 60 % 60);
    d.seconde = static_cast<int>(secondes % 60);
    return d;
}

std::optional<InstantNs> LireInstantIso(std::string_view texte) {
    while (!texte.empty() && std::isspace(static_cast<unsigned char>(texte.front())))
        texte.remove_prefix(1);
    while (!texte.empty() && std::isspace(static_cast<unsigned char>(texte.back())))
        texte.remove_suffix(1);
    DateHeure d;
    // The size test comes before the separators are indexed, as string_view's operator[] checks no
    // bounds.
    if (!Chiffres(texte, 0, 4, d.annee) || texte.size() < 10 || texte[4] != '-' ||
        !Chiffres(texte, 5, 2, d.mois) || texte[7] != '-' || !Chiffres(texte, 8, 2, d.jour))
        return std::nullopt;
    if (d.annee < AnneeMin || d.annee > AnneeMax || !DateExiste(d.annee, d.mois, d.jour))
        return std::nullopt;
    std::size_t i = 10;
    std::int64_t decalage = 0; // seconds east of UTC
    if (i < texte.size()) {
        if ((texte[i] != 'T' && texte[i] != 't' && texte[i] != ' ') || !Chiffres(texte, i + 1, 2, d.heure) ||
            i + 3 >= texte.size() || texte[i + 3] != ':' || !Chiffres(texte, i + 4, 2, d.minute))
            return std::nullopt;
        i += 6;
        // Seconds are optional, so "05:46" and "05:46Z" are read too.
        if (i < texte.size() && texte[i] == ':') {
            if (!Chiffres(texte, i + 1, 2, d.seconde))
                return std::nullopt;
            i += 3;
            if (i < texte.size() && (texte[i] == '.' || texte[i] == ',')) {
                ++i;
                std::size_t n = 0;
                // The first decimal is worth 100 000 000 ns, so ".70" adds 700 000 000; a tenth
                // digit refuses the text rather than being rounded.
                std::int64_t echelle = 100'000'000;
                while (i < texte.size() && std::isdigit(static_cast<unsigned char>(texte[i]))) {
                    if (++n > 9)
                        return std::nullopt;
                    d.nanosecondes += (texte[i] - '0') * echelle;
                    echelle /= 10;
                    ++i;
                }
                if (n == 0)
                    return std::nullopt;
            }
        }
        // A leap second written as 60 is refused, as is hour 24.
        if (d.heure > 23 || d.minute > 59 || d.seconde > 59)
            return std::nullopt;
        if (i < texte.size()) {
            if ((texte[i] == 'Z' || texte[i] == 'z') && i + 1 == texte.size()) {
                i = texte.size();
            } else if (texte[i] == '+' || texte[i] == '-') {
                int h = 0, m = 0;
                if (!Chiffres(texte, i + 1, 2, h))
                    return std::nullopt;
                std::size_t fin = i + 3;
                if (fin < texte.size() && texte[fin] == ':')
                    ++fin;
                if (!Chiffres(texte, fin, 2, m) || fin + 2 != texte.size() || h > 23 || m > 59)
                    return std::nullopt;
                // Local time is ahead of UTC for a positive offset, hence the subtraction at the
                // end: 14:46 with "+09:00" loses 32 400 s and becomes 05:46.
                decalage = (texte[i] == '-' ? -1 : 1) * (h * 3600 + m * 60);
                i = texte.size();
            } else {
                return std::nullopt;
            }
        }
    }
    return InstantDepuisDate(d) - decalage * 1'000'000'000;
}

} // namespace sondavel
