/*
 * Turns pointer pixels into samples, depths and velocities of the graph, and values back into
 * pixels, with one linear scale per axis. Velocity grows upward while pixel rows grow downward,
 * hence the subtractions from origineY_.
 */
#include "core/saisie/cadre_graphe.h"

#include "core/modele/arrondi.h"

#include <cmath>

namespace sondavel {

CadreGraphe::CadreGraphe(int origineX, int origineY, double echelleCelerite, double echelleProfondeur,
                         int largeurTrace)
    : origineX_(origineX), origineY_(origineY), echelleCelerite_(echelleCelerite),
      echelleProfondeur_(echelleProfondeur), largeurTrace_(largeurTrace) {}

int CadreGraphe::IndiceSous(int x) const {
    if (largeurTrace_ <= 0)
        return 0;
    const double k = static_cast<double>(x - origineX_) / largeurTrace_ * 250.0;
    // Bounded before the rounding, so that a very narrow plot cannot give a value too large for an
    // int.
    if (k > 1e6)
        return 1000000;
    if (k < -1e6)
        return -1000000;
    return ArrondiPair(k);
}

int CadreGraphe::ProfondeurSous(int x) const {
    // A scale of 0 gives an infinity or a NaN here, which the next test turns into -1.
    const double d = (x - origineX_) / echelleProfondeur_;
    return std::isfinite(d) && std::fabs(d) < 1e9 ? ArrondiPair(d) : -1;
}

double CadreGraphe::CeleriteSous(int y) const {
    return (origineY_ - y) / echelleCelerite_;
}

double CadreGraphe::X(double profondeurKm) const {
    return origineX_ + profondeurKm * echelleProfondeur_;
}

double CadreGraphe::Y(double celerite) const {
    return origineY_ - celerite * echelleCelerite_;
}

} // namespace sondavel
