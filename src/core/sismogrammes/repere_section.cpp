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
    if (!(d >= -0.5 && d <= 180.5))
        return -1;
    return std::clamp(ArrondiPair(d), 0, 180);
}

double FinSection(const AnalyseModele& analyse) {
    double fin = 0;
    for (const auto& arrivees : analyse.arrivees)
        for (const ArriveeModele& a : arrivees)
            if (std::isfinite(a.temps))
                fin = std::max(fin, a.temps);
    return fin > 0 ? fin + PeriodeOndelette : 0;
}

} // namespace sondavel
