#include "core/page/planche.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {
constexpr double MmParPouce = 25.4;
} // namespace

double PixelsParPouce(int pixels, double millimetres) {
    return millimetres > 0 ? pixels * MmParPouce / millimetres : 0;
}

int FacteurAgrandissement(int pixels, double millimetres, int ppi) {
    if (pixels <= 0 || millimetres <= 0)
        return 1;
    // k pixels * pixels >= ppi * millimetres / 25.4
    const double k = std::ceil(ppi * millimetres / (MmParPouce * pixels) - 1e-9);
    return std::max(1, static_cast<int>(k));
}

DispositionPlanche DisposerPlanche(double largeurPage, double hauteurPage, double marge, double ecart,
                                   double hauteurTexte, const std::vector<double>& proportions) {
    DispositionPlanche d;
    const double largeurZone = largeurPage - 2 * marge;
    const double hauteurImages = hauteurPage - 2 * marge - hauteurTexte - ecart;
    const auto n = static_cast<double>(proportions.size());
    double basImages = marge;
    if (!proportions.empty() && largeurZone > 0 && hauteurImages > 0) {
        const double colonne = (largeurZone - (n - 1) * ecart) / n;
        for (std::size_t i = 0; i < proportions.size(); ++i) {
            const double p = proportions[i] > 0 ? proportions[i] : 1;
            const double largeur = std::min(colonne, hauteurImages / p);
            RectMm r;
            r.largeur = largeur;
            r.hauteur = largeur * p;
            r.x = marge + static_cast<double>(i) * (colonne + ecart) + (colonne - largeur) / 2;
            r.y = marge;
            d.images.push_back(r);
            basImages = std::max(basImages, r.y + r.hauteur);
        }
    }
    d.texte = RectMm{marge, basImages + ecart, largeurZone, hauteurTexte};
    return d;
}

} // namespace sondavel
