#pragma once

#include "core/modele/velocity_model.h"

#include "core/modele/constantes.h"
#include <cstdint>
#include <vector>

namespace sondavel {

inline constexpr int BalayagesMaxMin = 20000;
// Beyond this the steps are too short to move a ray at all (see TraceurRais::Avancer).
inline constexpr int BalayagesMaxMax = 100000000;

// Settings of one trace. The geometry (echelle, centre) comes from the globe picture.
struct ParametresTrace {
    int nbTraces = 201;                // number of rays, odd, 41..2001
    double pasTemps = 5.0;             // seconds of travel per step
    double demiOuverture = Pi / 2;     // half-angle of the fan
    double angleFoyer = Pi / 4;        // polar angle of the focus
    int rayonTerre = RayonTerreDefaut; // km
    double echelle = 230.0 / 6370.0;   // pixels per km
    int xCentre = 250;
    int yCentre = 250;
    // A trace ends when every ray is back at the surface. A model that traps a ray (or one so slow
    // that its rays barely move) would keep it going for ever: after this many sweeps the rays
    // still under the surface are given up. A trace sets it from its model (BalayagesMaxPour).
    int balayagesMax = BalayagesMaxMin;
    // P or S waves. An S ray that meets a liquid layer (a velocity of 0) stops at its top.
    TypeOnde onde = TypeOnde::P;
};

// The sweep bound of a trace through `profil`: time enough for a wave at the profile's slowest
// velocity to run four Earth radii (across the globe and back), so that every ray of a slow model
// that can come back does, and never less than BalayagesMaxMin (more than 27 hours of travel in
// 5-s steps, against about 20 minutes for the slowest ray through the real Earth).
int BalayagesMaxPour(const VelocityProfile& profil, int rayonTerre, double pasTemps);

// Fate of one ray.
enum class EtatRai : std::uint8_t {
    EnRoute = 0, // still under the surface
    Arrive = 1,  // came back to the surface
    Perdu = 2,   // given up: a velocity it cannot use, a step that lost all meaning, or the sweep bound
    Arretee = 3, // an S ray that met a liquid layer: it stops there and never arrives
};

// What one step of a ray did.
enum class IssuePas {
    Segment,
    Arrive,
    Perdu,
    Liquide, // an S ray stopped at the top of a liquid layer; its last segment runs up to it
};

// How a sweep loop ended.
struct BilanTrace {
    int arrives = 0;
    int perdus = 0;          // rays given up (bad velocity, degenerate geometry, sweep bound)
    int arretees = 0;        // S rays stopped by a liquid layer
    int balayages = 0;       // number of sweeps run
    bool interrompu = false; // told to stop by the caller before the end
    bool borneAtteinte = false;
};

// Per-ray state of one trace: flat arrays, allocated once when the trace starts.
struct EtatRais {
    std::vector<double> r;     // distance from the centre, km
    std::vector<double> d;     // length of the next step, km
    std::vector<double> a;     // direction angle from the downward vertical, radians
    std::vector<double> theta; // polar angle of the current point, radians clockwise from up
    std::vector<double> v;     // velocity at the last refraction, km/s
    std::vector<int> x;        // last drawn pixel
    std::vector<int> y;
    std::vector<EtatRai> f;
    std::vector<double> t; // travel time, s
};

// New direction angle of a ray of direction a that meets velocity v2 after travelling at v (plane
// law of refraction sin a2 = v2/v sin a): grazing when the sine is exactly +-1, total reflection
// beyond (the radial part of the direction is reversed), and otherwise the refracted ray keeps its
// sense of vertical travel.
double Refracter(double a, double v, double v2);

// Index of the earliest arrival table: one entry per whole degree, 0..180, -1 where no ray arrived.
inline constexpr int NbDegres = 181;

// Earliest arrival per whole degree from the final polar angles and travel times of the rays.
// Only rays 1..Round(N/2 + 0.3) are used (ray 0 runs along the surface; the other half of the fan
// mirrors this one). Rays that did not arrive are left out. A distance beyond 180 degrees is folded
// back to the true epicentral distance (360 - it).
std::vector<int> CalculerTemps(const std::vector<double>& theta, const std::vector<double>& t,
                               const std::vector<EtatRai>& f, double angleFoyer);

// The sweep hook of a trace that does not look at its sweeps.
struct SansFinBalayage {
    void operator()(int) const {}
};

// Traces the fan of rays through Profils[modeleActif], reading both afresh at every step so that a
// change of model during a trace takes effect at once.
class TraceurRais {
public:
    TraceurRais(const Profils& profils, const int& modeleActif, const ParametresTrace& parametres);

    // Gives every ray its start values. The caller has checked that the active profile is usable.
    void Demarrer();

    // Advances ray k (still en route) by one step. On IssuePas::Segment and IssuePas::Liquide the
    // segment to draw runs from (x0, y0) to the ray's new (x[k], y[k]).
    IssuePas Avancer(int k, int& x0, int& y0);

    // Runs the sweeps until every ray is back or given up. For each drawn segment calls
    // dessiner(x1, y1, x2, y2). Every `cadence` counted ray slots calls rythme(), which may change
    // `cadence` and returns false to stop the trace (the rays still travelling are then given up).
    // After each whole sweep calls finBalayage(balayages): every ray still en route has then
    // travelled balayages * pasTemps seconds (the wavefronts are read there).
    template <class Dessin, class Rythme, class FinBalayage = SansFinBalayage>
    BilanTrace Balayer(const int& cadence, Dessin&& dessiner, Rythme&& rythme,
                       FinBalayage&& finBalayage = {});

    // Earliest arrival per degree of this trace.
    std::vector<int> Temps() const;

    const EtatRais& Rais() const { return etat_; }
    EtatRais& Rais() { return etat_; }
    const ParametresTrace& Parametres() const { return p_; }
    int Arrives() const { return arrives_; }
    int Perdus() const { return perdus_; }
    int Arretees() const { return arretees_; }

    // Start pixel of every ray: the focus on the globe picture.
    int XDepart() const;
    int YDepart() const;

private:
    const VelocityProfile& ProfilActif() const;
    void Abandonner(int k);
    IssuePas ArreterDansLiquide(int k, double r, double d, double a, double theta, int& x0, int& y0);

    const Profils& profils_;
    const int& modeleActif_;
    ParametresTrace p_;
    EtatRais etat_;
    int arrives_ = 0;
    int perdus_ = 0;
    int arretees_ = 0;
};

template <class Dessin, class Rythme, class FinBalayage>
BilanTrace TraceurRais::Balayer(const int& cadence, Dessin&& dessiner, Rythme&& rythme,
                                FinBalayage&& finBalayage) {
    BilanTrace bilan;
    const int n = p_.nbTraces;
    int compteur = 0;
    while (arrives_ + perdus_ + arretees_ < n) {
        if (bilan.balayages >= p_.balayagesMax) {
            bilan.borneAtteinte = true;
            for (int k = 0; k < n; ++k)
                if (etat_.f[k] == EtatRai::EnRoute)
                    Abandonner(k);
            break;
        }
        ++bilan.balayages;
        for (int k = 0; k < n; ++k) {
            if (etat_.f[k] == EtatRai::EnRoute) {
                int x0, y0;
                const IssuePas issue = Avancer(k, x0, y0);
                if (issue == IssuePas::Segment || issue == IssuePas::Liquide)
                    dessiner(x0, y0, etat_.x[k], etat_.y[k]);
            }
            if (++compteur >= cadence) {
                compteur = 0;
                if (!rythme()) {
                    bilan.interrompu = true;
                    for (int j = 0; j < n; ++j)
                        if (etat_.f[j] == EtatRai::EnRoute)
                            Abandonner(j);
                    bilan.arrives = arrives_;
                    bilan.perdus = perdus_;
                    bilan.arretees = arretees_;
                    return bilan;
                }
            }
        }
        finBalayage(bilan.balayages);
    }
    bilan.arrives = arrives_;
    bilan.perdus = perdus_;
    bilan.arretees = arretees_;
    return bilan;
}

} // namespace sondavel
