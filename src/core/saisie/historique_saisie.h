#pragma once

#include "core/modele/velocity_model.h"

#include <cstddef>
#include <vector>

namespace sondavel {

// A point the pupil clicked on the velocity-depth graph: its sample (1..250) and the velocity the
// profile took there.
struct PointSaisi {
    int indice = 0;
    double celerite = 0.0;
};

// The model entry with its way back: every change of the entered profile keeps the state before it
// (profile, last point entered, points shown), so that the changes are undone one by one, the last
// first. The clicks themselves are those of SaisirPoint and SaisirPointS, unchanged.
class HistoriqueSaisie {
public:
    // One click at sample k with velocity v, as SaisirPoint (P) or SaisirPointS (S) writes it.
    void Cliquer(VelocityProfile& profil, int& dernierIndice, int k, double v, double celeriteDefaut,
                 TypeOnde onde);

    // Puts `modele` in place of the profile, the entry going on from its last sample: a click then
    // changes the samples from its depth down, those above stay.
    void PartirDe(VelocityProfile& profil, int& dernierIndice, const VelocityProfile& modele);

    // The last change and the one before it are undone together from now on.
    void ReunirDeuxDerniers();

    // Back to the state before the last change. False (nothing changed) when there is none.
    bool Annuler(VelocityProfile& profil, int& dernierIndice);

    // Forgets every state and every point: a new entry starts.
    void Oublier();

    bool PeutAnnuler() const { return !etats_.empty(); }
    std::size_t Niveaux() const { return etats_.size(); }

    // The clicked points that the profile still holds, in the order they were entered.
    const std::vector<PointSaisi>& Points() const { return points_; }

private:
    struct Etat {
        VelocityProfile profil;
        int dernierIndice;
        std::vector<PointSaisi> points;
    };
    void Memoriser(const VelocityProfile& profil, int dernierIndice);

    std::vector<Etat> etats_;
    std::vector<PointSaisi> points_;
};

} // namespace sondavel
