/*
 * Writes one click into the velocity profile. SaisirPoint and SaisirPointS differ only in how they
 * correct the velocity before sharing Saisir.
 */
#include "core/saisie/saisie_modele.h"

namespace sondavel {

namespace {

void Saisir(VelocityProfile& profil, int& dernierIndice, int k, double v, double celeriteDefaut) {
    if (k <= 0) {
        profil.fill(celeriteDefaut);
        dernierIndice = 0;
        return;
    }
    if (k > 250)
        k = 250;
    for (int i = k; i <= 250; ++i)
        profil[i] = v;
    const int d = dernierIndice < 0 ? 0 : (dernierIndice > 250 ? 250 : dernierIndice);
    // Sample d lies above k here, so the fill has left it intact and k - d is not 0. From 5 at
    // sample 10 to 7 at sample 14, samples 11 to 13 take 5.5, 6 and 6.5.
    for (int j = d + 1; j < k; ++j)
        profil[j] = profil[d] + (j - d) * (v - profil[d]) / (k - d);
    dernierIndice = k;
}

} // namespace

void SaisirPoint(VelocityProfile& profil, int& dernierIndice, int k, double v, double celeriteDefaut) {
    // Written as a negation so that a NaN is replaced too.
    if (!(v > 0.0))
        v = 0.01;
    Saisir(profil, dernierIndice, k, v, celeriteDefaut);
}

void SaisirPointS(VelocityProfile& profil, int& dernierIndice, int k, double v, double celeriteDefaut) {
    if (!(v >= SeuilLiquideS))
        v = 0.0;
    Saisir(profil, dernierIndice, k, v, celeriteDefaut);
}

} // namespace sondavel
