/*
 * Keeps a stack of whole snapshots of the model entry. Each change saves the profile, the last
 * sample and the shown points before touching them, and Annuler puts the top snapshot back.
 */
#include "core/saisie/historique_saisie.h"

#include "core/saisie/saisie_modele.h"

#include <algorithm>
#include <utility>

namespace sondavel {

void HistoriqueSaisie::Memoriser(const VelocityProfile& profil, int dernierIndice) {
    etats_.push_back(Etat{profil, dernierIndice, points_});
}

void HistoriqueSaisie::Cliquer(VelocityProfile& profil, int& dernierIndice, int k, double v,
                               double celeriteDefaut, TypeOnde onde) {
    Memoriser(profil, dernierIndice);
    if (onde == TypeOnde::S)
        SaisirPointS(profil, dernierIndice, k, v, celeriteDefaut);
    else
        SaisirPoint(profil, dernierIndice, k, v, celeriteDefaut);
    if (k <= 0) {
        points_.clear();
        return;
    }
    const int i = std::min(k, NbEchantillons - 1);
    // A point at or above an earlier one's depth rewrites the profile from there down: the earlier
    // points below it are no longer on the model.
    std::erase_if(points_, [i](const PointSaisi& p) { return p.indice >= i; });
    // The velocity is read back from the profile, since the entry may have replaced v (0.01, or 0
    // for a liquid). With points at 40, 90 and 120, a click at 90 leaves 40 and the new 90.
    points_.push_back(PointSaisi{i, profil[static_cast<std::size_t>(i)]});
}

void HistoriqueSaisie::PartirDe(VelocityProfile& profil, int& dernierIndice, const VelocityProfile& modele) {
    Memoriser(profil, dernierIndice);
    profil = modele;
    dernierIndice = NbEchantillons - 1;
    points_.clear();
}

void HistoriqueSaisie::ReunirDeuxDerniers() {
    // Dropping the newest snapshot leaves the one taken before the earlier change, so one Annuler
    // goes back over both.
    if (etats_.size() >= 2)
        etats_.pop_back();
}

bool HistoriqueSaisie::Annuler(VelocityProfile& profil, int& dernierIndice) {
    if (etats_.empty())
        return false;
    Etat& e = etats_.back();
    profil = e.profil;
    dernierIndice = e.dernierIndice;
    points_ = std::move(e.points);
    etats_.pop_back();
    return true;
}

void HistoriqueSaisie::Oublier() {
    etats_.clear();
    points_.clear();
}

} // namespace sondavel
