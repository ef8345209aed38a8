/*
 * Compares the pupil's model with the real Earth's reference, degree by degree, and gathers what
 * the curve window says about it. CalculerVerdict fills the verdict in stages and returns early
 * when there is no trace, no complete analysis or too few arrivals, so the state tells which
 * fields were filled. The reference analyses are computed once and shared.
 */
#include "core/courbe/verdict_courbe.h"

#include "core/modele/modele_spherique.h"

#include <cmath>

namespace sondavel {

const AnalyseModele& AnalyseIasp91() {
    // Computed at the first call, which bears the whole cost, then kept until the program ends, so
    // callers may hold the reference.
    static const AnalyseModele analyse =
        AnalyserModele(ModeleSpheriqueReference(ModeleReference::Iasp91, TypeOnde::P), ParametresTrace{});
    return analyse;
}

const AnalyseModele& AnalyseIasp91S() {
    static const AnalyseModele analyse = [] {
        ParametresTrace p;
        p.onde = TypeOnde::S;
        return AnalyserModele(ModeleSpheriqueReference(ModeleReference::Iasp91, TypeOnde::S), p);
    }();
    return analyse;
}

const AnalyseModele& AnalyseReelle(TypeOnde onde) {
    return onde == TypeOnde::S ? AnalyseIasp91S() : AnalyseIasp91();
}

EcartsTemps ComparerTemps(const AnalyseModele& modele, const AnalyseModele& reelle) {
    EcartsTemps e;
    // Tables of another size leave the result at its defaults and protect the indexing below.
    if (modele.tempsPremier.size() != NbDegres || reelle.tempsPremier.size() != NbDegres)
        return e;
    double somme = 0, sommeAbsolue = 0;
    e.identiques = true;
    for (int d = 1; d < NbDegres; ++d) {
        const double tm = modele.tempsPremier[d];
        const double tr = reelle.tempsPremier[d];
        // A negative time means no arrival; a degree counts only when both models have one there.
        if (tm < 0 || tr < 0)
            continue;
        const double ecart = tm - tr;
        ++e.nb;
        somme += ecart;
        sommeAbsolue += std::fabs(ecart);
        e.identiques = e.identiques && tm == tr;
        if (d <= DistanceCroute) {
            // A negative degree means nothing kept yet, so the first gap is taken even when it is
            // 0. The strict comparison then keeps the nearest distance among equal gaps.
            if (e.degrePlusGrandProche < 0 || std::fabs(ecart) > std::fabs(e.plusGrandProche)) {
                e.plusGrandProche = ecart;
                e.degrePlusGrandProche = d;
            }
        } else if (e.degrePlusGrand < 0 || std::fabs(ecart) > std::fabs(e.plusGrand)) {
            e.plusGrand = ecart;
            e.degrePlusGrand = d;
            e.famillePlusGrand = modele.famillePremier[d];
        }
    }
    if (e.nb > 0) {
        // Gaps of +4 and -2 s give a mean of 1 and a mean absolute gap of 3: opposite signs cancel
        // only in the first.
        e.moyen = somme / e.nb;
        e.moyenAbsolu = sommeAbsolue / e.nb;
    } else {
        // Without a common degree the flag would still be true from its start value, though
        // nothing was compared.
        e.identiques = false;
    }
    return e;
}

VerdictCourbe CalculerVerdict(const AnalyseModele* modele, const AnalyseModele& reelle, bool traceFait) {
    VerdictCourbe v;
    v.reelle = reelle.zone;
    v.onde = reelle.onde;
    v.indiceLiquideReel = reelle.indiceLiquide;
    v.directeMaxReelle = reelle.directeMax;
    v.chuteReelle = reelle.chute;
    // The real Earth's fields are set before this return, so they are available even without a
    // trace.
    if (!traceFait)
        return v;
    if (!modele || !modele->complete) {
        v.etat = EtatVerdict::AnalyseEnCours;
        return v;
    }
    v.nbArrivees = modele->DegresAtteints();
    v.chute = modele->chute;
    v.directeMax = modele->directeMax;
    v.traversanteMin = modele->traversanteMin;
    v.temps = ComparerTemps(*modele, reelle);
    v.indiceLiquide = modele->indiceLiquide;
    v.raisArretes = modele->raisArretes;
    // Degrees are visited in increasing order, so the last one written is the farthest with an
    // arrival.
    for (int d = 0; d < static_cast<int>(modele->famillePremier.size()); ++d)
        if (modele->famillePremier[d] != FamilleOnde::Aucune)
            v.degreMax = d;
    // Below the minimum, the model's shadow zone is not copied into the verdict, but the counts
    // and time gaps above are.
    if (v.nbArrivees < ArriveesMin) {
        v.etat = EtatVerdict::TropPeuDArrivees;
        return v;
    }
    v.modele = modele->zone;
    v.etat = v.modele.existe ? EtatVerdict::AvecZoneOmbre : EtatVerdict::SansZoneOmbre;
    return v;
}

} // namespace sondavel
