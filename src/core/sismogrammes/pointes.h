#pragma once

#include "core/modele/analyse_modele.h"

#include <cstdint>
#include <string>

namespace sondavel {

// The stations of a record section lie at whole degrees from the focus, the focus itself aside.
inline constexpr int StationMin = 1;
inline constexpr int StationMax = 180;

// An arrival the pupil picked on a seismogram of the record section: the station, the time read on
// its trace, and the wave the pupil takes it for (a family of the model's waves, or a name of the
// pupil's own with Aucune, e.g. « PKP »).
struct Pointe {
    int degre = 0;
    double temps = 0; // s after the earthquake
    FamilleOnde famille = FamilleOnde::Aucune;
    std::string etiquette; // UTF-8; the pupil's name when famille is Aucune
    bool operator==(const Pointe&) const = default;
};

// Where a pick written in a record's file (an observatory's, seconds after the origin) lies against
// the record, from its first sample at `debut` to its last at `fin`: only those within it are
// arrivals the record shows; a file may also note waves that came before its start or after its end.
enum class PlacePointeFichier : std::uint8_t { Dedans, AvantLeDebut, ApresLaFin };
PlacePointeFichier PlaceDansEnregistrement(double temps, double debut, double fin);

// What a pick is taken for, in words: « onde directe », « onde passée sous la chute de célérité »,
// the pupil's name, or « onde non nommée ».
std::string NomPointe(const Pointe& pointe);

} // namespace sondavel
