/*
 * Fills the usual profile by joining anchor samples with straight lines and the entered one with a
 * constant, then answers questions about them. A radius becomes a sample index, and the checks
 * scan a profile from the surface down, so the index they return is the shallowest match. The
 * profiles belong to the caller; nothing is kept here between calls.
 */
#include "core/modele/velocity_model.h"

#include "core/modele/arrondi.h"

#include <cmath>

namespace sondavel {

namespace {

struct Ancre {
    int indice;
    double celerite;
};

// Anchor samples of the usual model; samples between two anchors that are not
// neighbours lie on the straight line between them.
void AncresModeleUsuel(int indiceNoyau, Ancre* ancres, int& nb) {
    // Indices must not decrease, because InitModeleUsuel joins each anchor to the next;
    // indiceNoyau therefore has to lie in 115..133. The 25 entries must fit the caller's array.
    const Ancre table[] = {
        {0, 6.74},           {1, 6.74},
        {2, 7.89},           {3, 7.89},
        {4, 7.89},           {5, 7.56},
        {6, 7.56},           {7, 7.78},
        {8, 7.78},           {29, 10.24},
        {37, 10.95},         {53, 11.74},
        {114, 13.47},        {indiceNoyau - 1, 13.47},
        {indiceNoyau, 7.91}, {133, 8.55},
        {159, 9.43},         {177, 9.82},
        {192, 9.82},         {197, 10.00},
        {203, 10.61},        {210, 10.81},
        {227, 10.81},        {242, 10.74},
        {250, 10.59},
    };
    nb = 0;
    for (const Ancre& a : table)
        ancres[nb++] = a;
}

} // namespace

void InitModeleUsuel(Profils& profils, int indiceNoyau, double celeriteDefaut) {
    Ancre ancres[32];
    int nb = 0;
    AncresModeleUsuel(indiceNoyau, ancres, nb);

    VelocityProfile& p = profils[0];
    for (int n = 0; n < nb; ++n)
        p[ancres[n].indice] = ancres[n].celerite;
    // Between anchors 8 (7.78) and 29 (10.24), sample 9 gets 7.78 + 2.46 * 1 / 21 = 7.897.
    // Consecutive anchors have nothing between them, which keeps the drop from 13.47 to 7.91 at
    // the core sharp.
    for (int n = 0; n + 1 < nb; ++n) {
        const int a = ancres[n].indice;
        const int b = ancres[n + 1].indice;
        for (int i = a + 1; i < b; ++i)
            p[i] = p[a] + (p[b] - p[a]) * (i - a) / (b - a);
    }
    profils[1].fill(celeriteDefaut);
}

int IndiceProfondeur(double r, int rayonTerre) {
    // With R = 6370, r = 3338 gives 3032 * 250 / 6370 = 118.995, hence sample 119.
    const double x = std::fabs(rayonTerre - r) * 250.0 / rayonTerre;
    if (!(x < 250.0))
        return 250; // also catches NaN and infinity
    const int i = ArrondiPair(x);
    return i < 0 ? 0 : (i > 250 ? 250 : i);
}

int ModeleApresRepli(const Profils& profils, int modeleActif) {
    if (modeleActif == 1 && profils[1][250] == 0.0)
        return 0;
    return modeleActif;
}

bool CeleriteUtilisable(double v) {
    // The comparison already rejects NaN; isfinite is needed for positive infinity.
    return std::isfinite(v) && v > 0.0;
}

bool ProfilUtilisable(const VelocityProfile& profil) {
    for (double v : profil)
        if (!CeleriteUtilisable(v))
            return false;
    return true;
}

int PremierEchantillonInutilisable(const VelocityProfile& profil, TypeOnde onde) {
    for (int i = 0; i < NbEchantillons; ++i) {
        const bool liquide = onde == TypeOnde::S && i > 0 && profil[i] == 0.0;
        if (!liquide && !CeleriteUtilisable(profil[i]))
            return i;
    }
    return -1;
}

int PremierEchantillonLiquide(const VelocityProfile& profil) {
    for (int i = 1; i < NbEchantillons; ++i)
        if (profil[i] == 0.0)
            return i;
    return -1;
}

} // namespace sondavel
