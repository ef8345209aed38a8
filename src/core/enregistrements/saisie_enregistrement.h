#pragma once

#include "core/enregistrements/enregistrement.h"

#include <optional>
#include <string>
#include <string_view>

namespace sondavel {

// What the teacher types when a record's file does not say where and when: the earthquake (date and
// time of origin in UTC, epicentre, depth) and the station's place. The texts are read here; the
// dialog only shows them and the reason of a refusal.

// The field a refusal is about (the dialog puts the cursor there).
enum class ChampSaisie {
    Aucun,
    DateOrigine,
    HeureOrigine,
    LatitudeSeisme,
    LongitudeSeisme,
    Profondeur,
    LatitudeStation,
    LongitudeStation,
    AltitudeStation,
};

// Limits of what is accepted, in degrees, kilometres and metres.
inline constexpr double ProfondeurMaxKm = 800;
inline constexpr double AltitudeMinM = -12000; // the deepest ocean-bottom stations
inline constexpr double AltitudeMaxM = 9000;

struct TextesEvenement {
    std::string date; // « 11/03/2011 » (jour/mois/année; « - » or « . » also part them) or « 2011-03-11 »
    std::string heure;      // « 05:46:23,70 »: hours and minutes, then seconds and their fraction if known
    std::string latitude;   // degrees, north positive, or « 38,32 S »
    std::string longitude;  // degrees, east positive, or « 73,5 O » / « 73.5 W »
    std::string profondeur; // km
};

struct TextesStation {
    std::string latitude;
    std::string longitude;
    std::string altitude; // m; empty is 0
};

// What reading the texts gave: the value, or the French reason of the refusal and its field.
struct SaisieEvenement {
    Evenement evenement;
    std::string erreur; // UTF-8; empty when the texts were read
    ChampSaisie champ = ChampSaisie::Aucun;
    bool Reussie() const { return erreur.empty(); }
};

struct SaisiePosition {
    PositionStation position;
    std::string erreur;
    ChampSaisie champ = ChampSaisie::Aucun;
    bool Reussie() const { return erreur.empty(); }
};

// A decimal number typed with a comma or a point, blanks around it allowed: "38,3215", "-0.5",
// "+12". Nothing for anything else ("", "1,2,3", "1e5", "nan", "12 km").
std::optional<double> LireDecimalSaisi(std::string_view texte);

// A latitude (or longitude) typed as a signed number of degrees, or followed by its hemisphere
// (N/S, or E/O/W), a degree sign allowed: "-38,32", "38,32° S", "73.5W". Not checked for range.
std::optional<double> LireCoordonneeSaisie(std::string_view texte, bool latitude);

// The earthquake typed: all five fields are needed; the latitude within ±90°, the longitude within
// ±180°, the depth from 0 to ProfondeurMaxKm. The name stays empty.
SaisieEvenement LireEvenementSaisi(const TextesEvenement& textes);

// The station's place typed: latitude and longitude needed, within ±90° and ±180°; the altitude
// from AltitudeMinM to AltitudeMaxM (0 when left empty).
SaisiePosition LirePositionSaisie(const TextesStation& textes);

} // namespace sondavel
