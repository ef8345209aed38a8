#include "core/saisie/saisie_modele.h"

#include "core/modele/arrondi.h"

#include <cmath>

namespace sondavel {

int IndiceSousPointeur(int x, int origineX, int largeurTrace) {
    if (largeurTrace <= 0)
        return 0;
    const double k = static_cast<double>(x - origineX) / largeurTrace * 250.0;
    if (k > 1e6)
        return 1000000;
    if (k < -1e6)
        return -1000000;
    return ArrondiPair(k);
}

double CeleriteSousPointeur(int y, int origineY, double echelleCelerite) {
    return (origineY - y) / echelleCelerite;
}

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
    for (int j = d + 1; j < k; ++j)
        profil[j] = profil[d] + (j - d) * (v - profil[d]) / (k - d);
    dernierIndice = k;
}

} // namespace

void SaisirPoint(VelocityProfile& profil, int& dernierIndice, int k, double v, double celeriteDefaut) {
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
