/*
 * Maps distance and time to pixels and back for the curve's plot. The constructor fixes the
 * graduation step first, then rounds the axis end up to a whole number of steps; both directions
 * of the mapping share that end.
 */
#include "core/courbe/repere_courbe.h"

#include "core/modele/arrondi.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

constexpr double TempsMin = 100;
constexpr int GraduationsMax = 8;

} // namespace

double RepereCourbe::PasGraduation(double t) {
    t = std::max(t, TempsMin);
    // An infinite t would keep the loop below from ever ending, and NaN passes through std::max.
    if (!std::isfinite(t))
        t = TempsMin;
    // Candidates grow, so the first that fits is the smallest: for 1500 s, 100 needs 15 steps and
    // 200 needs 8, so 200 is returned and the axis ends at 1600.
    for (double puissance = 1;; puissance *= 10)
        for (double m : {1.0, 2.0, 2.5, 5.0})
            if (std::ceil(t / (m * puissance)) <= GraduationsMax)
                return m * puissance;
}

RepereCourbe::RepereCourbe(int gauche, int haut, int largeur, int hauteur, double tempsPlusGrand)
    : gauche_(gauche), haut_(haut), largeur_(std::max(largeur, 1)), hauteur_(std::max(hauteur, 1)) {
    if (!std::isfinite(tempsPlusGrand))
        tempsPlusGrand = TempsMin;
    pasTemps_ = PasGraduation(tempsPlusGrand);
    tempsMax_ = pasTemps_ * std::max(1.0, std::ceil(std::max(tempsPlusGrand, TempsMin) / pasTemps_));
}

double RepereCourbe::X(double degres) const {
    return gauche_ + degres * largeur_ / 180.0;
}

double RepereCourbe::Y(double secondes) const {
    return haut_ + hauteur_ - secondes * hauteur_ / tempsMax_;
}

int RepereCourbe::DegreSous(double x) const {
    const double d = (x - gauche_) * 180.0 / largeur_;
    // The negated test also refuses NaN.
    if (!(d >= -0.5 && d <= 180.5))
        return -1;
    return std::clamp(ArrondiPair(d), 0, 180);
}

double RepereCourbe::TempsSous(double y) const {
    return (haut_ + hauteur_ - y) * tempsMax_ / hauteur_;
}

} // namespace sondavel
