#include "core/modele/fronts_onde.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

bool BalayageDeFront(int balayage, double pasTemps, double intervalle) {
    if (balayage < 1 || !(pasTemps > 0) || !(intervalle > 0))
        return false;
    // The sweep ends a front when it crosses (or reaches) a multiple of the interval. The small
    // tolerance keeps 20 x 5 s on the front whatever the rounding of the products.
    const double fin = balayage * pasTemps / intervalle;
    const double debut = (balayage - 1) * pasTemps / intervalle;
    return std::floor(fin + 1e-9) > std::floor(debut + 1e-9);
}

std::vector<std::vector<PointFront>> FrontOnde(const EtatRais& rais, const ParametresTrace& p) {
    const std::size_t n = std::min({rais.r.size(), rais.theta.size(), rais.f.size()});

    // Where each ray is, or nothing when it is no longer under the surface.
    std::vector<PointFront> points(n);
    std::vector<bool> present(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        if (rais.f[k] != EtatRai::EnRoute)
            continue;
        const double r = rais.r[k];
        const double theta = rais.theta[k];
        if (!std::isfinite(r) || !std::isfinite(theta))
            continue;
        points[k] = {p.echelle * r * std::sin(theta) + p.xCentre,
                     p.yCentre - p.echelle * r * std::cos(theta)};
        present[k] = true;
    }

    // The usual gap between neighbours on this front.
    std::vector<double> ecarts;
    for (std::size_t k = 0; k + 1 < n; ++k)
        if (present[k] && present[k + 1])
            ecarts.push_back(std::hypot(points[k + 1].x - points[k].x, points[k + 1].y - points[k].y));
    double seuil = EcartMinimalFrontPx;
    if (!ecarts.empty()) {
        auto milieu = ecarts.begin() + static_cast<std::ptrdiff_t>(ecarts.size() / 2);
        std::nth_element(ecarts.begin(), milieu, ecarts.end());
        seuil = std::max(seuil, FacteurEcartFront * *milieu);
    }

    std::vector<std::vector<PointFront>> morceaux;
    bool continuer = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (!present[k]) {
            continuer = false;
            continue;
        }
        if (continuer) {
            const PointFront& a = morceaux.back().back();
            if (std::hypot(points[k].x - a.x, points[k].y - a.y) > seuil)
                continuer = false;
        }
        if (!continuer)
            morceaux.emplace_back();
        morceaux.back().push_back(points[k]);
        continuer = true;
    }
    return morceaux;
}

} // namespace sondavel
