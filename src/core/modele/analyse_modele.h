#pragma once

#include "core/modele/modele_spherique.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace sondavel {

// The largest decrease of velocity with depth in a profile: from sample `haut` (the last one above
// it) down to sample `bas`, the velocity never rises and falls by `ecart` km/s in all. Steady
// stretches inside the fall count with it (a model drawn with the mouse has small plateaus). The
// fall starts at its first steep step, where the velocity drops faster than the radius and rays
// can no longer turn: a gentle decrease above it, where rays still turn, is not part of it.
struct ChuteCelerite {
    bool existe = false;
    int haut = 0;
    int bas = 0;
    double celeriteHaut = 0; // km/s
    double celeriteBas = 0;
    // Depth of its start in km, where the model knows it (a spherical model's: an interface or a
    // piece's top); -1 for samples, whose fall starts (haut + 1/2) samples down.
    double profondeurKm = -1;
    double Ecart() const { return celeriteHaut - celeriteBas; }
};

ChuteCelerite PlusGrandeChute(const VelocityProfile& profil);

// The two families of waves of a model. A shadow zone is made by a decrease of velocity with
// depth: the rays that go below it are bent towards the vertical and land far away.
enum class FamilleOnde : std::uint8_t {
    Aucune = 0,      // nothing arrives at that distance
    Directe = 1,     // never went below the model's largest decrease of velocity
    Traversante = 2, // went below it (in the Earth: through the core)
};

// A run of whole degrees, debut to fin included.
struct ZoneOmbre {
    bool existe = false;
    int debut = 0;
    int fin = 0;
    int Largeur() const { return existe ? fin - debut + 1 : 0; }
    bool operator==(const ZoneOmbre&) const = default;
};

// One arrival of a model at one whole degree: where a branch of the model's travel-time curve
// crosses that degree.
struct ArriveeModele {
    double temps = 0;       // s
    double p = 0;           // ray parameter, s/rad
    double dDistanceDp = 0; // radians per (s/rad): negative where the distance grows as p falls
    double etalement = 0;   // relative amplitude from geometric spreading (FacteurEtalement)
    FamilleOnde famille = FamilleOnde::Aucune;
    int branche = 0; // a stretch of rays over which the distance only grows or only shrinks
};

// What a model does, whatever the number of rays drawn: exact ray theory through the model's 251
// shells (see rais_exacts.h) or its power-law pieces (modele_spherique.h), with no time step. The
// ray parameter is sampled from the ray along the surface to the vertical one: the rays of an
// evenly spread fan of take-off angles, every ray that grazes an interface (where the curve of
// distance against p turns back or jumps), and more rays wherever two neighbours land more than 2
// degrees apart, where the time between them is not the integral of p over the distance to a
// hundredth of a second, or where the curve turns back between them (a caustic). Arrivals at each
// whole degree are interpolated between neighbours with dT = p d(distance).
struct AnalyseModele {
    bool complete = false; // false when told to stop before the end
    ChuteCelerite chute;
    // One entry per degree 0..180: the earliest arrival of each family, in seconds, -1 where that
    // family does not arrive; the first arrival and its family.
    std::vector<double> tempsDirect;
    std::vector<double> tempsTraversant;
    std::vector<double> tempsPremier;
    std::vector<FamilleOnde> famillePremier;
    // Every arrival at each degree, every branch, earliest first.
    std::vector<std::vector<ArriveeModele>> arrivees;
    // Rays of the evenly spread fan landing at each degree, by family: where the waves crowd
    // (strong) or thin out (weak). Added rays are not counted.
    std::vector<int> raisDirects;
    std::vector<int> raisTraversants;
    int raisBase = 0;   // rays of the evenly spread fan
    int raisTraces = 0; // with the added ones
    int raisPerdus = 0; // of the fan: met a velocity no ray can travel at
    // The waves traced (the settings' onde). For S waves: the first sample of the model's liquid
    // layer (-1 without one) and the fan's rays that stopped there (not counted as given up).
    TypeOnde onde = TypeOnde::P;
    int indiceLiquide = -1;
    double profondeurFoyer = 0; // km
    int raisArretes = 0;
    // The farthest direct wave and the nearest crossing wave beyond it, in degrees (not rounded);
    // -1 where there is none.
    double directeMax = -1;
    double traversanteMin = -1;
    ZoneOmbre zone;
    // Degrees reached by either family.
    int DegresAtteints() const;
};

inline constexpr int RaisBase = 4001; // odd

// Analyses the profile for the waves of `parametres` (its onde, Earth radius and the half-angle of
// its fan; the number of rays drawn plays no part). `arret`, when given, is read between rays: set
// to true, it ends the analysis early (complete stays false). `raisBase`: the evenly spread fan
// whose rays are counted per degree.
AnalyseModele AnalyserModele(const VelocityProfile& profil, const ParametresTrace& parametres,
                             const std::atomic<bool>* arret = nullptr, int raisBase = RaisBase);

// The same through a spherical model of power-law pieces (a reference model on its own layers, a
// profile read as drawn) from its focus, at any depth (ModeleSpherique::AvecFoyer). Its waves and
// radius are the model's own; of `parametres` only the fan's half-angle counts, for a focus at the
// surface. From a focus at depth the evenly spread fan runs from straight down to straight up, and
// the first arrival at short distances may be an up-going ray. The largest decrease of velocity is
// read on the pieces (an interface, or the top of a piece where r / v grows with depth); its haut
// and bas are the samples of the program's profile that would hold it, profondeurKm its depth;
// indiceLiquide likewise the first sample of the liquid.
AnalyseModele AnalyserModele(const ModeleSpherique& modele, const ParametresTrace& parametres,
                             const std::atomic<bool>* arret = nullptr, int raisBase = RaisBase);

// The shadow zone: the whole degrees beyond the farthest direct wave (`directeMax`, degrees) where
// nothing arrives (`tempsPremier`: the first arrival per degree, negative where none), up to the
// first degree that a wave reaches again (to 180 when none does). None without a direct wave, or
// when a wave reaches the first degree beyond it (rays that went below the decrease and land among
// or just after the direct ones).
ZoneOmbre ZoneApresDirectes(double directeMax, const std::vector<double>& tempsPremier);

} // namespace sondavel
