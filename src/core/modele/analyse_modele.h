#pragma once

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

// What a model does, whatever the number of rays drawn: a fan dense enough that its results no
// longer change when it gets denser, traced with the same stepwise tracer, the same profile and
// the same settings as the drawn fan, and never drawn.
//
// The fan starts from RaisBase rays spread evenly over the half of the take-off angles that the
// arrival table uses; between two neighbours that land more than PasRaffinement degrees apart (or
// that belong to different families), a ray is added half-way, again and again, up to
// NiveauxRaffinement times. So every stretch of distances the model's rays sweep through without
// a jump gets an arrival at every degree, and the farthest direct wave is found within a hair of
// the ray that grazes the decrease.
struct AnalyseModele {
    bool complete = false; // false when told to stop before the end
    ChuteCelerite chute;
    // One entry per degree 0..180: the earliest arrival of each family, in whole seconds, -1 where
    // that family does not arrive; the first arrival and its family.
    std::vector<int> tempsDirect;
    std::vector<int> tempsTraversant;
    std::vector<int> tempsPremier;
    std::vector<FamilleOnde> famillePremier;
    // Rays of the evenly spread fan landing at each degree, by family: where the waves crowd
    // (strong) or thin out (weak). Added rays are not counted.
    std::vector<int> raisDirects;
    std::vector<int> raisTraversants;
    int raisBase = 0;   // rays of the evenly spread fan
    int raisTraces = 0; // with the added ones
    int raisPerdus = 0; // given up (trapped, or a velocity a ray cannot use)
    // The waves traced (the settings' onde). For S waves: the first sample of the model's liquid
    // layer (-1 without one) and the rays that stopped there (not counted as given up).
    TypeOnde onde = TypeOnde::P;
    int indiceLiquide = -1;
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
inline constexpr int NiveauxRaffinement = 16;

// Analyses the profile with the trace settings `parametres` (but the number of rays, and the sweep
// bound, which comes from the profile as a trace's does). `arret`, when given, is read between rays: set to
// true, it ends the analysis early (complete stays false).
AnalyseModele AnalyserModele(const VelocityProfile& profil, const ParametresTrace& parametres,
                             const std::atomic<bool>* arret = nullptr, int raisBase = RaisBase);

// The shadow zone from the two families' arrivals: from the degree after the farthest direct wave
// to the degree before the nearest crossing wave beyond it (to 180 when none comes back beyond it).
// Crossing waves that land among the direct ones (rays that only graze the decrease) do not end it.
// None when the two leave no empty degree between them.
ZoneOmbre ZoneEntreFamilles(double directeMax, double traversanteMin);

} // namespace sondavel
