/*
 * Turns a table of arrival times by degree into a verdict against the embedded iasp91 table. Both
 * tables are reduced to reached or unreached degrees and go through the same zone search, so their
 * shadow zones are comparable. The times are compared separately, over the degrees the two tables
 * share. Nothing is kept between calls.
 */
#include "ui/courbe/verdict_courbe.h"

#include "ui/courbe/iasp91.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sondavel {

namespace {

// The model's table has an entry at degree d when a ray arrived there (0 s at the focus counts).
bool Arrive(const std::vector<int>& temps, int d) {
    // The size test comes first, so a table that is short or empty counts as having no arrival
    // there.
    return d < static_cast<int>(temps.size()) && temps[d] >= 0;
}

} // namespace

ZoneOmbre TrouverZoneOmbre(const std::vector<bool>& arrivee) {
    const int n = static_cast<int>(arrivee.size());
    int d = 0;
    while (d < n && !arrivee[d])
        ++d; // the degrees before the first one reached
    ZoneOmbre zone;
    std::vector<int> espaces; // empty degrees after each degree reached
    // Each turn starts on a reached degree and jumps to the next one; with no arrival at all, d is
    // already n and no zone is found.
    while (d < n) {
        int fin = d;
        while (fin + 1 < n && !arrivee[fin + 1])
            ++fin;
        const int largeur = fin - d;
        espaces.push_back(largeur);
        // Strictly greater, so the nearest of equal holes wins and a space of 0 never creates a
        // zone.
        if (largeur > zone.Largeur())
            zone = ZoneOmbre{true, d + 1, fin};
        d = fin + 1;
    }
    if (!zone.existe)
        return {};
    std::sort(espaces.begin(), espaces.end());
    const std::size_t m = espaces.size() / 2;
    const double espacement = espaces.size() % 2 ? espaces[m] : (espaces[m - 1] + espaces[m]) / 2.0;
    // Spaces of 8 everywhere fail, since 8 < 3 * 8; a hole of 15 among spaces of 1 passes.
    if (zone.Largeur() < LargeurOmbreMin || zone.Largeur() < RapportOmbreTrous * espacement)
        return {};
    return zone;
}

ZoneOmbre ZoneOmbreReelle() {
    std::vector<bool> arrivee(NbDegres);
    for (int d = 0; d < NbDegres; ++d)
        arrivee[d] = TempsIasp91[d] >= 0;
    return TrouverZoneOmbre(arrivee);
}

EcartsTemps ComparerTemps(const std::vector<int>& tempsModele) {
    EcartsTemps e;
    double somme = 0, sommeAbsolue = 0, sommeReelle = 0;
    for (int d = 1; d < NbDegres; ++d) {
        const double reel = TempsIasp91[d];
        // Dropping real times of 0 or less also protects the division by reel below.
        if (!Arrive(tempsModele, d) || reel <= 0)
            continue;
        const double ecart = tempsModele[d] - reel;
        ++e.nb;
        somme += ecart;
        sommeAbsolue += std::fabs(ecart);
        sommeReelle += reel;
        // The test on degrePlusGrand admits the first compared degree even if its difference is 0.
        if (e.degrePlusGrand < 0 || std::fabs(ecart) > std::fabs(e.plusGrand)) {
            e.plusGrand = ecart;
            e.plusGrandPourCent = 100 * ecart / reel;
            e.degrePlusGrand = d;
        }
    }
    if (e.nb > 0) {
        e.moyen = somme / e.nb;
        e.moyenAbsolu = sommeAbsolue / e.nb;
        // The count cancels out in the ratio of the means. Differences of +10 and -10 s on real
        // times of 100 and 200 s give 0 % here and 6.7 % in absolute value.
        e.moyenPourCent = 100 * somme / sommeReelle;
        e.moyenAbsoluPourCent = 100 * sommeAbsolue / sommeReelle;
    }
    return e;
}

VerdictCourbe CalculerVerdict(const std::vector<int>& tempsModele, bool disponibles) {
    VerdictCourbe v;
    v.reelle = ZoneOmbreReelle();
    if (!disponibles)
        return v;
    std::vector<bool> arrivee(NbDegres);
    for (int d = 0; d < NbDegres; ++d) {
        arrivee[d] = Arrive(tempsModele, d);
        v.nbArrivees += arrivee[d];
    }
    v.temps = ComparerTemps(tempsModele);
    // The times are already compared at this point, so they remain available even when no zone is
    // sought.
    if (v.nbArrivees < ArriveesMin) {
        v.etat = EtatVerdict::TropPeuDArrivees;
        return v;
    }
    v.modele = TrouverZoneOmbre(arrivee);
    v.etat = v.modele.existe ? EtatVerdict::AvecZoneOmbre : EtatVerdict::SansZoneOmbre;
    return v;
}

} // namespace sondavel
