/*
 * Turns a sampled record into what a drawing needs, and reads first arrivals from an analysed
 * model's per-degree tables. The functions share no state and can be called in any order. Those
 * working on a time window convert it to a half-open range of sample indices, so samples outside
 * it are not read. Unusable input gives a neutral result (blank columns, 0, -1 or Aucune), not an
 * error.
 */
#include "core/enregistrements/trace_reelle.h"

#include "core/modele/arrondi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sondavel {

std::vector<ColonneTrace> ColonnesTrace(const std::vector<float>& x, double debut, double pas, double t0,
                                        double largeur, int n) {
    std::vector<ColonneTrace> colonnes(static_cast<std::size_t>(std::max(n, 0)));
    if (n <= 0 || x.empty() || !(pas > 0) || !(largeur > 0) || !std::isfinite(debut) || !std::isfinite(t0))
        return colonnes;
    // Samples from the first column's start to the last one's end only.
    const double premier = std::ceil((t0 - debut) / pas);
    // With debut 0, pas 0.5, t0 10 and three columns of 1 s, premier is 20 and dernier is 26.
    const double dernier = std::floor((t0 + n * largeur - debut) / pas);
    const double taille = static_cast<double>(x.size());
    // Clamping comes before the cast, because converting a negative or oversized double to an
    // unsigned index is undefined.
    const auto i0 = static_cast<std::size_t>(std::clamp(premier, 0.0, taille));
    const auto i1 = static_cast<std::size_t>(std::clamp(dernier + 1, 0.0, taille));
    for (std::size_t i = i0; i < i1; ++i) {
        const double t = debut + static_cast<double>(i) * pas;
        const auto c = static_cast<long>(std::floor((t - t0) / largeur));
        // A sample exactly on the end of the last column gets c == n (sample 26 above, at 13 s)
        // and belongs to no column.
        if (c < 0 || c >= n)
            continue;
        ColonneTrace& col = colonnes[static_cast<std::size_t>(c)];
        const float v = x[i];
        if (col.vide) {
            col.min = col.max = v;
            col.vide = false;
        } else {
            col.min = std::min(col.min, v);
            col.max = std::max(col.max, v);
        }
    }
    return colonnes;
}

double AmplitudeTrace(const std::vector<float>& x, double debut, double pas, double t0, double t1,
                      double reference) {
    if (x.empty() || !(pas > 0) || !(t1 >= t0))
        return 0;
    const double taille = static_cast<double>(x.size());
    const auto i0 = static_cast<std::size_t>(std::clamp(std::ceil((t0 - debut) / pas), 0.0, taille));
    // Unlike in the columns, a sample exactly at t1 counts.
    const auto i1 = static_cast<std::size_t>(std::clamp(std::floor((t1 - debut) / pas) + 1, 0.0, taille));
    double plus = 0;
    for (std::size_t i = i0; i < i1; ++i)
        plus = std::max(plus, std::abs(static_cast<double>(x[i]) - reference));
    return plus;
}

double MoyenneTrace(const std::vector<float>& x) {
    if (x.empty())
        return 0;
    double somme = 0;
    for (float v : x)
        somme += v;
    return somme / static_cast<double>(x.size());
}

double TempsPremierA(const AnalyseModele& analyse, double degres) {
    const auto& t = analyse.tempsPremier;
    if (t.empty() || !std::isfinite(degres))
        return -1;
    const double d = std::clamp(degres, 0.0, static_cast<double>(t.size() - 1));
    const auto bas = static_cast<std::size_t>(std::floor(d));
    const std::size_t haut = std::min(bas + 1, t.size() - 1);
    const double f = d - static_cast<double>(bas);
    // Times of 370 and 378 s at 30° and 31° give 372 s at 30.25°.
    if (t[bas] >= 0 && t[haut] >= 0)
        return t[bas] + f * (t[haut] - t[bas]);
    // A negative time means no arrival, so blending it in would invent a time.
    const std::size_t proche = f < 0.5 ? bas : haut;
    return t[proche] >= 0 ? t[proche] : -1;
}

FamilleOnde FamillePremierA(const AnalyseModele& analyse, double degres) {
    const auto& f = analyse.famillePremier;
    if (f.empty() || !std::isfinite(degres))
        return FamilleOnde::Aucune;
    // The nearest whole degree, halves to even as everywhere in the program.
    const double d = std::clamp(degres, 0.0, static_cast<double>(f.size() - 1));
    return f[static_cast<std::size_t>(ArrondiPair(d))];
}

} // namespace sondavel
