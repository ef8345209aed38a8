#include "core/modele/rais_exacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sondavel {

ModeleCouches::ModeleCouches(const VelocityProfile& profil, int rayonTerre, TypeOnde onde)
    : v_(profil), rayon_(rayonTerre), onde_(onde) {
    const double h = rayon_ / (NbEchantillons - 1);
    for (int i = 0; i < NbEchantillons; ++i) {
        rHaut_[i] = i == 0 ? rayon_ : rayon_ - (i - 0.5) * h;
        rBas_[i] = i == NbEchantillons - 1 ? 0.0 : rayon_ - (i + 0.5) * h;
    }
    utilisables_ = 0;
    while (utilisables_ < NbEchantillons && CeleriteUtilisable(v_[utilisables_]))
        ++utilisables_;
    for (int i = 0; i < NbEchantillons; ++i) {
        lenteur_[i] = i < utilisables_ ? 1 / v_[i] : 0.0;
        ecartCarres_[i] = (rHaut_[i] - rBas_[i]) * (rHaut_[i] + rBas_[i]);
        inverseProduit_[i] = rBas_[i] > 0 ? 1 / (rHaut_[i] * rBas_[i]) : 0.0;
    }
    // A surface velocity so small that no ray parameter can be written leaves no ray to follow.
    pMax_ = utilisables_ > 0 && std::isfinite(rayon_ / v_[0]) ? rayon_ / v_[0] : 0.0;
}

namespace {

// asin(x) for 0 <= x <= 1. The angle a thin shell sweeps is small: there, six terms of the series
// give it to a few units of 1e-13 at a fraction of the cost of the library's function.
inline double ArcSinus(double x) {
    if (x < 0.1) {
        const double x2 = x * x;
        return x * (1 + x2 * (1.0 / 6 + x2 * (3.0 / 40 + x2 * (15.0 / 336 +
                                                               x2 * (105.0 / 3456 + x2 * (945.0 / 42240))))));
    }
    return std::asin(std::min(x, 1.0));
}

} // namespace

RaiExact ModeleCouches::Tracer(double p) const {
    RaiExact rai;
    constexpr double Infini = std::numeric_limits<double>::infinity();
    double distance = 0, temps = 0, derivee = 0;
    for (int j = 0; j < NbEchantillons; ++j) {
        if (j >= utilisables_) {
            rai.couche = j;
            rai.issue =
                onde_ == TypeOnde::S && v_[j] == 0.0 && j > 0 ? IssueRaiExact::Arrete : IssueRaiExact::Perdu;
            return rai;
        }
        const double v = v_[j];
        const double b = std::min(p * v, rHaut_[j]); // the ray's closest approach to the centre
        const double rt = rHaut_[j];
        const double rb = rBas_[j];
        const double lt = std::sqrt((rt - b) * (rt + b)); // half chord at the top of the shell
        if (b >= rb) {
            // The ray turns inside this shell (grazing its bottom at most).
            distance += std::atan2(lt, b);
            temps += lt * lenteur_[j];
            derivee += lt > 0 ? -v / lt : -Infini;
            rai.couche = j;
            break;
        }
        const double lb = std::sqrt((rb - b) * (rb + b));
        // The straight segment from rt down to rb: its length lt - lb, written so that it keeps its
        // digits in thin shells, and the angle it sweeps, arccos(b/rt) - arccos(b/rb), whose sine is
        // b (lt - lb) / (rt rb).
        const double corde = ecartCarres_[j] / (lt + lb);
        distance += ArcSinus(b * corde * inverseProduit_[j]);
        temps += corde * lenteur_[j];
        derivee += lb > 0 ? v * (1 / lb - (lt > 0 ? 1 / lt : 0)) : Infini;
        // j < 250 here: the centre's shell has rb = 0 <= b.
        if (j + 1 < utilisables_ && p * v_[j + 1] >= rb) {
            // It cannot enter the next shell: total reflection at the interface.
            rai.couche = j;
            break;
        }
    }
    // Velocities near the smallest numbers a double holds give times no double holds.
    if (!std::isfinite(distance) || !std::isfinite(temps))
        return rai;
    rai.issue = IssueRaiExact::Arrive;
    rai.distance = 2 * distance;
    rai.temps = 2 * temps;
    rai.dDistanceDp = 2 * derivee;
    return rai;
}

double FacteurEtalement(double p, double dDistanceDp, double distance, double celeriteSurface, double rayon) {
    constexpr double Infini = std::numeric_limits<double>::infinity();
    const double sinDistance = std::fabs(std::sin(distance));
    if (sinDistance < 1e-9 || dDistanceDp == 0)
        return Infini; // the focus, the antipode, a caustic: every neighbouring ray lands there
    const double sinI = std::clamp(p * celeriteSurface / rayon, 0.0, 1.0);
    const double cos2I = (1 - sinI) * (1 + sinI);
    if (cos2I == 0)
        return Infini;
    const double r2 = rayon * rayon;
    return std::sqrt(p * celeriteSurface * celeriteSurface /
                     (r2 * r2 * cos2I * sinDistance * std::fabs(dDistanceDp)));
}

} // namespace sondavel
