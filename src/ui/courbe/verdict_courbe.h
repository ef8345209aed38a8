#pragma once

#include <vector>

namespace sondavel {

// A run of whole degrees, debut to fin included.
struct ZoneOmbre {
    bool existe = false;
    int debut = 0;
    int fin = 0;
    int Largeur() const { return existe ? fin - debut + 1 : 0; }
};

// How a shadow zone is told from the holes that a finite fan of rays leaves between its arrivals.
//
// A hole is a run of degrees without an arrival that comes after the first degree reached (the
// degrees next to the focus that no ray reaches are not a shadow zone); a run that goes on to 180
// degrees counts. The fan's spacing is the median of the spaces between consecutive degrees
// reached (0 where two reached degrees touch, the run to 180 included). The shadow zone is the
// longest hole (the nearest to the focus among equals), provided that it is at least
// LargeurOmbreMin degrees wide and at least RapportOmbreTrous times the fan's spacing. A fan leaves
// holes of about its spacing all along (one degree here and there with 201 rays, about eight
// degrees everywhere with 41 rays in a uniform Earth); a real shadow zone stands far above them,
// whatever the number of rays. Holes are not merged across isolated arrivals: a single degree
// reached is a ray that the model does send there (the sparse arrivals beyond the usual model's
// zone are rays through the core), so the zone ends before it.
inline constexpr int LargeurOmbreMin = 5;
inline constexpr int RapportOmbreTrous = 3;
// Below this many degrees reached, nothing is said about a shadow zone.
inline constexpr int ArriveesMin = 5;

// The shadow zone of a table of arrivals: arrivee[d] tells whether something arrives at degree d.
ZoneOmbre TrouverZoneOmbre(const std::vector<bool>& arrivee);

// The shadow zone of the real Earth by ray theory, from the embedded iasp91 table (99 to 113).
ZoneOmbre ZoneOmbreReelle();

// Model times against the real Earth's, over the degrees where both have an arrival (degree 0,
// where the real time is 0, is left out). A difference is model minus real: positive when the
// model's waves arrive late.
struct EcartsTemps {
    int nb = 0;                     // degrees compared
    double moyen = 0;               // mean difference, s
    double moyenPourCent = 0;       // mean difference / mean real time, x 100
    double moyenAbsolu = 0;         // mean of the absolute differences, s
    double moyenAbsoluPourCent = 0; // mean absolute difference / mean real time, x 100
    double plusGrand = 0;           // the difference of largest size, s (the first among equals)
    double plusGrandPourCent = 0;   // plusGrand / real time at that degree, x 100
    int degrePlusGrand = -1;
};

// tempsModele: one entry per degree 0..180, -1 where no ray arrived (the main window's table).
EcartsTemps ComparerTemps(const std::vector<int>& tempsModele);

enum class EtatVerdict {
    PasDeTrace,       // no trace completed yet
    TropPeuDArrivees, // fewer than ArriveesMin degrees reached
    SansZoneOmbre,
    AvecZoneOmbre,
};

struct VerdictCourbe {
    EtatVerdict etat = EtatVerdict::PasDeTrace;
    int nbArrivees = 0; // degrees reached
    ZoneOmbre modele;
    ZoneOmbre reelle;
    EcartsTemps temps;
};

// The comparison of the last trace with the real Earth. `disponibles`: a trace has filled the table.
VerdictCourbe CalculerVerdict(const std::vector<int>& tempsModele, bool disponibles);

} // namespace sondavel
