/*
 * Converts between pixels and seconds or degrees, for the record section and for the close-up of
 * one station. The constructors replace unusable sizes and times before anything is derived from
 * them. CadreGrosPlan chooses the stretch of time a close-up shows; FinSection gives a last time
 * fit for RepereSection, whose minimum axis also covers its 0.
 */
#include "core/sismogrammes/repere_section.h"

#include "core/courbe/repere_courbe.h"
#include "core/modele/arrondi.h"
#include "core/sismogrammes/sismogrammes.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

RepereSection::RepereSection(int gauche, int haut, int largeur, int hauteur, double tempsPlusGrand)
    : gauche_(gauche), haut_(haut), largeur_(std::max(largeur, 1)), hauteur_(std::max(hauteur, 1)) {
    if (!std::isfinite(tempsPlusGrand) || tempsPlusGrand < 0)
        tempsPlusGrand = 0;
    // The same graduations as the travel-time curve's time axis, at least 100 s shown.
    tempsPlusGrand = std::max(tempsPlusGrand, 100.0);
    pasTemps_ = RepereCourbe::PasGraduation(tempsPlusGrand);
    // Rounded up to a whole number of steps: were the step 200 s, a last time of 1230 s would give
    // 7 steps, an axis of 1400 s.
    tempsMax_ = pasTemps_ * std::ceil(tempsPlusGrand / pasTemps_);
}

double RepereSection::X(double secondes) const {
    return gauche_ + secondes * largeur_ / tempsMax_;
}

double RepereSection::Y(double degres) const {
    return haut_ + degres * hauteur_ / 180.0;
}

double RepereSection::TempsSous(double x) const {
    return (x - gauche_) * tempsMax_ / largeur_;
}

int RepereSection::DegreSous(double y) const {
    const double d = (y - haut_) * 180.0 / hauteur_;
    // The negated range also turns a NaN into -1. The clamp below holds the result in 0..180
    // whichever way a half at either edge rounds.
    if (!(d >= -0.5 && d <= 180.5))
        return -1;
    return std::clamp(ArrondiPair(d), 0, 180);
}

RepereGrosPlan::RepereGrosPlan(int gauche, int largeur, double debut, double fin)
    : gauche_(gauche), largeur_(std::max(largeur, 1)) {
    if (!std::isfinite(debut) || debut < 0)
        debut = 0;
    // Compared with debut once corrected: -20 and -5 give 0 to 150 s.
    if (!std::isfinite(fin) || fin <= debut)
        fin = debut + DureeGrosPlan;
    debut_ = debut;
    fin_ = fin;
    // Steps of 1, 2, 2.5 or 5 times a power of ten, at most 8 across.
    pasTemps_ = RepereCourbe::PasGraduation(fin - debut);
}

double RepereGrosPlan::X(double secondes) const {
    return gauche_ + (secondes - debut_) * largeur_ / (fin_ - debut_);
}

double RepereGrosPlan::TempsSous(double x) const {
    return debut_ + (x - gauche_) * (fin_ - debut_) / largeur_;
}

RepereGrosPlan CadreGrosPlan(const std::vector<double>& temps, int gauche, int largeur) {
    double premier = 0;
    double dernier = 0;
    bool un = false;
    for (double t : temps) {
        if (!std::isfinite(t) || t < 0)
            continue;
        premier = un ? std::min(premier, t) : t;
        dernier = un ? std::max(dernier, t) : t;
        un = true;
    }
    if (!un)
        return RepereGrosPlan(gauche, largeur, 0, DureeGrosPlan);
    double debut = premier - MargeGrosPlan;
    double fin = dernier + MargeGrosPlan;
    // The missing time is shared between both sides: a single time of 500 s gives 460..540, 70 s
    // short, hence 425..575.
    if (fin - debut < DureeGrosPlan) {
        const double manque = DureeGrosPlan - (fin - debut);
        debut -= manque / 2;
        fin += manque / 2;
    }
    // Shifted, not cut, so the length is kept: a single time of 20 s gives -55..95, then 0..150.
    if (debut < 0) {
        fin -= debut;
        debut = 0;
    }
    return RepereGrosPlan(gauche, largeur, debut, fin);
}

double FinSection(const AnalyseModele& analyse) {
    double fin = 0;
    for (const auto& arrivees : analyse.arrivees)
        for (const ArriveeModele& a : arrivees)
            if (std::isfinite(a.temps))
                fin = std::max(fin, a.temps);
    return fin > 0 ? fin + DureeOndelette : 0;
}

} // namespace sondavel
