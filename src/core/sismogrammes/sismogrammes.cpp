/*
 * Turns the arrivals of an analysed model into seismograms. ImpulsionsStation groups a station's
 * arrivals into pulses, EchelleSection draws a common scale from them, and Sismogramme adds up one
 * wavelet per pulse on that scale. SismogrammeEnColonnes runs Sismogramme on a finer grid, then
 * reduces each column to two values and the index of its strongest pulse, so the caller must keep
 * the list of pulses in the same order to use that index.
 */
#include "core/sismogrammes/sismogrammes.h"

#include "core/modele/constantes.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

// The last seconds of the wavelet, over which it is brought to rest.
constexpr double FinOndelette = 2.5; // s

// Half a cosine swing from 1 down to 0: the factor is 1 until 7.5 s, 0.5 at 8.75 s and 0 at 10 s,
// so the pulse ends without a step.
double Raccord(double t) {
    const double debut = DureeOndelette - FinOndelette;
    return t <= debut ? 1.0 : 0.5 * (1 + std::cos(Pi * (t - debut) / FinOndelette));
}

// 1 / the peak of sin(w t) exp(-t / tau), reached where tan(w t) = w tau (before the taper starts).
double Normalisation() {
    // The arctangent lies below a quarter turn, which selects the first peak: about 1.04 s after
    // the start, where the product is about 0.683, hence a factor of about 1.465.
    const double w = 2 * Pi / PeriodeOndelette;
    const double sommet = std::atan(w * AmortissementOndelette) / w;
    return 1 / (std::sin(w * sommet) * std::exp(-sommet / AmortissementOndelette));
}

} // namespace

double Ondelette(double t) {
    // Written as a negation so that a NaN time gives 0 as well.
    if (!(t >= 0) || t >= DureeOndelette)
        return 0;
    return std::sin(2 * Pi * t / PeriodeOndelette) * EnveloppeOndelette(t);
}

double EnveloppeOndelette(double t) {
    // Computed at the first call only, since this function runs for every sample of every pulse.
    static const double normalisation = Normalisation();
    if (!(t >= 0) || t >= DureeOndelette)
        return 0;
    return normalisation * std::exp(-t / AmortissementOndelette) * Raccord(t);
}

std::vector<Impulsion> ImpulsionsStation(const AnalyseModele& analyse, int degre) {
    std::vector<Impulsion> impulsions;
    if (degre < 0 || degre >= static_cast<int>(analyse.arrivees.size()))
        return impulsions;
    // A sorted copy, the analysis being const: the grouping below needs times in ascending order,
    // as it compares an arrival only with the first of the open group.
    std::vector<ArriveeModele> arrivees = analyse.arrivees[static_cast<std::size_t>(degre)];
    std::stable_sort(arrivees.begin(), arrivees.end(),
                     [](const ArriveeModele& a, const ArriveeModele& b) { return a.temps < b.temps; });
    // One pass per family, so that a direct and a traversing wave arriving together stay two
    // pulses.
    for (const FamilleOnde famille : {FamilleOnde::Directe, FamilleOnde::Traversante}) {
        double energie = 0;
        Impulsion en;
        // Closes the open group and readies an empty one. Energies are squares of the spreading,
        // so arrivals of 3 and 4 make an amplitude of 5, not 7. The count test avoids a pulse for
        // a family without arrivals.
        const auto clore = [&] {
            if (en.arrivees > 0) {
                en.amplitude = std::sqrt(energie);
                impulsions.push_back(en);
            }
            en = Impulsion{};
            energie = 0;
        };
        // Arrivals at 100, 101.5 and 103 s make two pulses: the third is 3 s after the first,
        // though only 1.5 s after the second.
        for (const ArriveeModele& a : arrivees) {
            if (a.famille != famille)
                continue;
            // Measured from the group's first arrival, never from the last one taken: a chain of
            // close arrivals does not merge waves far apart.
            if (en.arrivees > 0 && a.temps - en.temps > EcartImpulsion)
                clore();
            if (en.arrivees == 0) {
                en.temps = a.temps;
                en.famille = famille;
            }
            ++en.arrivees;
            energie += a.etalement * a.etalement;
        }
        clore();
    }
    // Each family's pulses are in order, but one family follows the other in the list; at equal
    // times the direct wave stays first.
    std::stable_sort(impulsions.begin(), impulsions.end(),
                     [](const Impulsion& a, const Impulsion& b) { return a.temps < b.temps; });
    return impulsions;
}

double EchelleSection(const AnalyseModele& analyse) {
    double echelle = 0;
    for (int d = DebutEchelle; d <= FinEchelle; ++d)
        for (const Impulsion& i : ImpulsionsStation(analyse, d))
            if (std::isfinite(i.amplitude))
                echelle = std::max(echelle, i.amplitude);
    return echelle;
}

std::vector<double> Sismogramme(const std::vector<Impulsion>& impulsions, double echelle, double debut,
                                double pas, int n) {
    std::vector<double> s(static_cast<std::size_t>(std::max(n, 0)), 0.0);
    if (!(echelle > 0) || !(pas > 0))
        return s;
    // The wavelet is still before its start and from DureeOndelette on: only the samples inside it
    // are computed.
    for (const Impulsion& i : impulsions) {
        // Left infinite, the height would give NaN where the wavelet is 0, as at its very start.
        const double hauteur = std::min(i.amplitude / echelle, 1e6); // a caustic's infinity, finite
        // First and last samples inside the wavelet: with debut 0, a step of 0.5 s and a pulse at
        // 3.2 s, samples 7 (3.5 s) to 26 (13 s). A pulse begun before debut still leaves its tail,
        // and one wholly outside gives an empty range.
        const long long premier = std::max(0LL, static_cast<long long>(std::ceil((i.temps - debut) / pas)));
        const long long dernier =
            std::min(static_cast<long long>(n) - 1,
                     static_cast<long long>(std::floor((i.temps + DureeOndelette - debut) / pas)));
        for (long long k = premier; k <= dernier; ++k)
            s[static_cast<std::size_t>(k)] +=
                hauteur * Ondelette(debut + static_cast<double>(k) * pas - i.temps);
    }
    // Clipped after the sum, so that overlapping pulses combine at their full heights first.
    for (double& v : s)
        v = std::clamp(v, -Ecretage, Ecretage);
    return s;
}

std::vector<ColonneSismogramme> SismogrammeEnColonnes(const std::vector<Impulsion>& impulsions,
                                                      double echelle, double debut, double pas, int n,
                                                      double seuil) {
    std::vector<ColonneSismogramme> colonnes(static_cast<std::size_t>(std::max(n, 0)));
    if (colonnes.empty() || !(echelle > 0) || !(pas > 0))
        return colonnes;
    // m samples in each column, at the middles of its m equal parts.
    const double parties = std::ceil(pas / FinesseColonnes - 1e-9);
    // A column 1.98 s wide gets 40 parts of 0.0495 s. The tiny amount subtracted above keeps a
    // rounding error from adding a part to an exact multiple.
    const auto m = static_cast<std::size_t>(std::clamp(parties, 1.0, 1e4));
    const double sousPas = pas / static_cast<double>(m);
    // Column 0 is centred on debut, so it starts half a column earlier: with debut 0, columns of 2
    // s and 40 parts, the first sample is at -0.975 s.
    const double premier = debut - pas / 2 + sousPas / 2;
    const std::vector<double> s =
        Sismogramme(impulsions, echelle, premier, sousPas, static_cast<int>(colonnes.size() * m));
    for (std::size_t k = 0; k < colonnes.size(); ++k) {
        const auto debutColonne = s.begin() + static_cast<std::ptrdiff_t>(k * m);
        const auto [bas, haut] =
            std::minmax_element(debutColonne, debutColonne + static_cast<std::ptrdiff_t>(m));
        // These compare iterators, not values: the extreme met first in time goes first.
        colonnes[k].premier = bas < haut ? *bas : *haut;
        colonnes[k].second = bas < haut ? *haut : *bas;
    }
    // Starting from seuil leaves the index at -1 where no pulse rises above it. On a tie the pulse
    // earlier in the list stays.
    std::vector<double> plusFort(colonnes.size(), seuil);
    const long long total = static_cast<long long>(s.size());
    for (std::size_t i = 0; i < impulsions.size(); ++i) {
        const Impulsion& x = impulsions[i];
        const double hauteur = std::min(x.amplitude / echelle, 1e6);
        const long long a = std::max(0LL, static_cast<long long>(std::ceil((x.temps - premier) / sousPas)));
        const long long b = std::min(
            total - 1, static_cast<long long>(std::floor((x.temps + DureeOndelette - premier) / sousPas)));
        for (long long j = a; j <= b; ++j) {
            const double part =
                hauteur * EnveloppeOndelette(premier + static_cast<double>(j) * sousPas - x.temps);
            // Integer division brings a fine sample back to its column: with 40 parts, sample 85
            // falls in column 2.
            const auto k = static_cast<std::size_t>(j) / m;
            if (part > plusFort[k]) {
                plusFort[k] = part;
                colonnes[k].impulsion = static_cast<int>(i);
            }
        }
    }
    return colonnes;
}

std::vector<int> StationsParDefaut() {
    std::vector<int> stations;
    for (int d = 5; d <= 180; d += 5)
        stations.push_back(d);
    return stations;
}

} // namespace sondavel
