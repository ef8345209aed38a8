#pragma once

#include "core/enregistrements/enregistrement.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace sondavel {

// A calendar date and time of day in UTC, as the user reads them.
struct DateHeure {
    int annee = 1970;
    int mois = 1; // 1..12
    int jour = 1; // 1..31
    int heure = 0;
    int minute = 0;
    int seconde = 0;
    std::int64_t nanosecondes = 0; // 0..999 999 999
    bool operator==(const DateHeure&) const = default;
};

// The years an instant is read for: nanoseconds since 1970 in 64 bits reach from 1677 to 2262.
inline constexpr int AnneeMin = 1800;
inline constexpr int AnneeMax = 2200;

// Whether the day exists in the (proleptic Gregorian) calendar: 29/02 only in leap years.
bool DateExiste(int annee, int mois, int jour);

// The instant of a calendar date and time of day, UTC. The fields are the caller's to check
// (DateExiste, AnneeMin..AnneeMax, 0..23, 0..59).
InstantNs InstantDepuisDate(const DateHeure& d);

// The date and time of day of an instant, UTC (before 1970 too).
DateHeure DateHeureDepuisInstant(InstantNs instant);

// An ISO 8601 date and time as seismology's files write them, "2011-03-11T05:46:23.70Z": the
// seconds may carry a fraction of up to 9 digits (kept to the nanosecond), the zone is "Z", none
// (UTC) or an offset "+hh:mm" / "-hh:mm" (the instant is then brought back to UTC); a space may
// stand for the "T", and a date alone is its midnight. Nothing when the text is not such a date, the
// date does not exist or its year is not within AnneeMin..AnneeMax.
std::optional<InstantNs> LireInstantIso(std::string_view texte);

} // namespace sondavel
