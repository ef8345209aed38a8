#pragma once

#include "core/modele/velocity_model.h"

#include <array>
#include <cstdint>

namespace sondavel {

// Exact ray theory through a model as the program holds it: 251 shells, shell i holding the
// velocity of sample i over the depths (i - 1/2) h to (i + 1/2) h (h = Earth radius / 250, clipped at
// the surface and the centre), constant inside the shell. A ray leaves a focus at the surface and
// is known by its ray parameter p = r sin(i) / v (seconds per radian), which Snell's law keeps at
// every interface. Inside a shell the ray is straight; it turns inside a shell (at r = p v) or is
// totally reflected at an interface it cannot enter (p v' >= r). Its path down and back up are
// mirror images, so distance and time are twice the sums of closed-form terms over the shells
// crossed: no time step anywhere.

enum class IssueRaiExact : std::uint8_t {
    Arrive, // back at the surface
    Arrete, // an S ray that met a liquid layer (velocity 0): it stops there
    Perdu,  // met a velocity no ray can travel at
};

struct RaiExact {
    IssueRaiExact issue = IssueRaiExact::Perdu;
    double distance = 0;    // epicentral distance, radians, not folded (may exceed pi)
    double temps = 0;       // s
    double dDistanceDp = 0; // d(distance)/dp, radians per (s/rad); infinite where the ray grazes
    int couche = 0;         // deepest shell reached (where the ray turned, was reflected or stopped)
};

class ModeleCouches {
public:
    ModeleCouches(const VelocityProfile& profil, int rayonTerre, TypeOnde onde);

    // The ray of parameter p (0 <= p <= PMax()).
    RaiExact Tracer(double p) const;

    // The largest ray parameter: the ray that leaves the focus along the surface.
    double PMax() const { return pMax_; }
    double RayonHaut(int i) const { return rHaut_[i]; }
    double RayonBas(int i) const { return rBas_[i]; }
    double Celerite(int i) const { return v_[i]; }
    double Rayon() const { return rayon_; }
    TypeOnde Onde() const { return onde_; }

private:
    VelocityProfile v_;
    std::array<double, NbEchantillons> rHaut_{};
    std::array<double, NbEchantillons> rBas_{};
    // Per shell: 1 / v, rt^2 - rb^2, 1 / (rt rb).
    std::array<double, NbEchantillons> lenteur_{};
    std::array<double, NbEchantillons> ecartCarres_{};
    std::array<double, NbEchantillons> inverseProduit_{};
    int utilisables_ = 0; // shells from the surface down whose velocity a ray can travel at
    double rayon_ = 0;
    double pMax_ = 0;
    TypeOnde onde_ = TypeOnde::P;
};

// Relative amplitude of a wave from a focus at the surface to a station at the surface, from
// geometric spreading alone (no attenuation, no transmission or free-surface factors): the energy
// sent into a cone of take-off angles spread over the wavefront where it reaches the surface,
// sqrt(p v0^2 |dp/d(distance)| / (R^4 cos^2 i0 sin(distance))), v0 the velocity at the surface and
// i0 the angle of the ray there from the vertical. In a uniform Earth it is 1 / (length of the
// ray), in 1/km. Infinite at a caustic (d(distance)/dp = 0), at the focus and at the antipode.
double FacteurEtalement(double p, double dDistanceDp, double distance, double celeriteSurface, double rayon);

} // namespace sondavel
