#pragma once

#include "core/modele/modeles_reference.h"
#include "core/modele/rais_exacts.h"
#include "core/modele/velocity_model.h"

#include <optional>
#include <vector>

namespace sondavel {

// A spherical Earth made of pieces between radii, the velocity in each following v(r) = a r^b,
// fitted to the velocities at the piece's two ends. In such a piece r / v = r^(1 - b) / a, so a ray
// of parameter p sweeps an angle (1 / (1 - b)) arccos(p v / r) and takes a time
// (1 / (1 - b)) sqrt((r / v)^2 - p^2) between its ends: distance and time are closed-form sums over
// the pieces, as in the shells of rais_exacts.h, which are the special case b = 0. The piece that
// reaches the centre keeps the velocity of its top (a power law with b > 0 would fall to 0 there).
// Two neighbouring pieces whose velocities differ at their common radius meet at a discontinuity.
//
// The focus lies at any depth. A ray leaves it up or down (p at most rs / v(rs)): the up-going
// ray crosses the pieces between the focus and the surface; the down-going ray goes down to where it
// turns (or is totally reflected, or stops), comes back up to the focus's radius and then up to the
// surface. Conventions as ModeleCouches: a ray turns in a piece where p >= r / v at its bottom,
// is reflected at an interface it cannot enter (p >= r / v below it), and an S ray stops at the top
// of a liquid piece (S velocity 0). RaiExact::couche is the deepest piece the ray reached.
class ModeleSpherique {
public:
    struct Piece {
        double rHaut = 0; // km from the centre
        double rBas = 0;
        double vHaut = 0; // km/s at the ends
        double vBas = 0;
        double c = 1;       // 1 - b
        double etaHaut = 0; // r / v at the ends, s/rad
        double etaBas = 0;
        double etaBas2Q = 0; // etaBas^2 ((rHaut / rBas)^(2c) - 1) / c: the time is this / (sHaut + sBas)
        double inverseProduit = 0; // 1 / (etaHaut etaBas)
        bool utilisable = false;   // both velocities finite and positive
        bool liquide = false;      // a velocity of exactly 0 (an S piece in a liquid)
        // Whether r / v grows with depth in it: no ray can turn there.
        bool Raide() const { return c < 0; }
    };

    ModeleSpherique() = default;

    // A layered model's own points (P or S velocities), linear between points of different depths
    // (the power law between them), a discontinuity where two points share a depth. The Earth's
    // radius is the model's deepest point.
    static ModeleSpherique DepuisModeleTerre(const ModeleTerre& modele, TypeOnde onde);
    // A profile of 251 samples (sample i at depth i R / 250) read as the graph draws it: the velocity
    // goes from one sample to the next (the power law between them), except where the profile jumps
    // (ProfilSaute): there a discontinuity lies half-way between the two samples, and each side goes
    // on as drawn beside the jump (the line from the sample before, or after) up to it.
    static ModeleSpherique DepuisProfil(const VelocityProfile& profil, int rayonTerre, TypeOnde onde);
    // The profile's 251 shells as ModeleCouches reads them (constant velocities); a focus at depth
    // is then possible.
    static ModeleSpherique DepuisCouches(const VelocityProfile& profil, int rayonTerre, TypeOnde onde);

    // The same Earth with its focus `profondeur` km under the surface (0: at the surface). The
    // piece holding the focus is cut in two at its radius. A focus on a discontinuity lies on its
    // deeper side. Depths outside 0..radius are clipped to it.
    ModeleSpherique AvecFoyer(double profondeur) const;

    // The down-going (montant false) or up-going ray of parameter p, 0 <= p <= PMax(). With a focus
    // at the surface the up-going rays go nowhere (distance and time 0). An up-going ray, or the
    // end of a down-going one, that turns back under the surface (a faster layer above the focus)
    // is not followed: Perdu.
    RaiExact Tracer(double p, bool montant = false) const;

    // The ray that leaves the focus horizontally: rs / v(rs); 0 when no ray can leave it.
    double PMax() const { return pMax_; }
    double Rayon() const { return rayon_; }
    double ProfondeurFoyer() const { return rayon_ - rayonFoyer_; }
    double RayonFoyer() const { return rayonFoyer_; }
    // Velocity at the focus (its deeper side) and at the surface.
    double CeleriteFoyer() const { return celeriteFoyer_; }
    double CeleriteSurface() const { return pieces_.empty() ? 0.0 : pieces_.front().vHaut; }
    TypeOnde Onde() const { return onde_; }
    // Pieces from the surface down; those above the focus are 0..PieceFoyer() (-1: focus at the surface).
    const std::vector<Piece>& Pieces() const { return pieces_; }
    int PieceFoyer() const { return pieceFoyer_; }
    // Velocity at radius r (at a discontinuity, the deeper side).
    double Celerite(double r) const;
    // Depth of the top of the first liquid piece, -1 without one.
    double ProfondeurLiquide() const;

private:
    void Preparer();

    std::vector<Piece> pieces_;
    double rayon_ = 0;
    double rayonFoyer_ = 0;
    double celeriteFoyer_ = 0;
    double pMax_ = 0;
    int pieceFoyer_ = -1;
    int utilisables_ = 0; // pieces from the surface down that a ray can travel through
    TypeOnde onde_ = TypeOnde::P;
};

// Where a profile jumps between samples i and i + 1: the change is at least 0.2 km/s and more than
// twice the steps beside it (iasp91's Moho, 1.54 km/s, lies beside the 0.70 km/s of the discontinuity
// at 20 km in its samples). A steep gradient drawn over several samples is not a jump.
bool ProfilSaute(const VelocityProfile& profil, int i);

// A reference model built into the program on its own layers, for waves `onde`.
ModeleSpherique ModeleSpheriqueReference(ModeleReference modele, TypeOnde onde);

// The Earth through which the program analyses a model of waves `onde`: a reference model loaded
// and left unchanged (`reference`) on its own layers, as published, so that iasp91 loaded gives
// iasp91's own figures; any other profile (the usual model, one drawn, read from a file, a
// reference model once changed) read as the graph draws it (DepuisProfil), with the Earth radius
// `rayonTerre`. The globe's rays go on through the 251 shells (ray_tracer.h).
ModeleSpherique ModeleAAnalyser(const VelocityProfile& profil, std::optional<ModeleReference> reference,
                                int rayonTerre, TypeOnde onde);

// Relative amplitude from geometric spreading for a focus at depth (radius rFoyer, velocity
// vFoyer there) and a station at the surface: FacteurEtalement's energy in a cone of take-off
// angles, here taken at the focus, spread over the wavefront where it reaches the surface. Equal
// to FacteurEtalement for a focus at the surface; 1 / (length of the ray) in a uniform Earth.
double FacteurEtalementFoyer(double p, double dDistanceDp, double distance, double celeriteFoyer,
                             double rayonFoyer, double celeriteSurface, double rayon);

} // namespace sondavel
