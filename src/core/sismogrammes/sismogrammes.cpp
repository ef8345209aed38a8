#include "core/sismogrammes/sismogrammes.h"

#include "core/modele/constantes.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

double Ricker(double t, double periode) {
    const double a = Pi * t / periode; // pi f t, f = 1 / periode
    const double a2 = a * a;
    return (1 - 2 * a2) * std::exp(-a2);
}

std::vector<Impulsion> ImpulsionsStation(const AnalyseModele& analyse, int degre) {
    std::vector<Impulsion> impulsions;
    if (degre < 0 || degre >= static_cast<int>(analyse.arrivees.size()))
        return impulsions;
    std::vector<ArriveeModele> arrivees = analyse.arrivees[static_cast<std::size_t>(degre)];
    std::stable_sort(arrivees.begin(), arrivees.end(),
                     [](const ArriveeModele& a, const ArriveeModele& b) { return a.temps < b.temps; });
    for (const FamilleOnde famille : {FamilleOnde::Directe, FamilleOnde::Traversante}) {
        double energie = 0;
        double dernier = 0;
        Impulsion en;
        const auto clore = [&] {
            if (en.arrivees > 0) {
                en.amplitude = std::sqrt(energie);
                impulsions.push_back(en);
            }
            en = Impulsion{};
            energie = 0;
        };
        for (const ArriveeModele& a : arrivees) {
            if (a.famille != famille)
                continue;
            if (en.arrivees > 0 && a.temps - dernier >= EcartImpulsion)
                clore();
            if (en.arrivees == 0) {
                en.temps = a.temps;
                en.famille = famille;
            }
            ++en.arrivees;
            energie += a.etalement * a.etalement;
            dernier = a.temps;
        }
        clore();
    }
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
    // Beyond 1.5 periods from its peak the wavelet is below 1e-8: only the samples near each
    // pulse are computed.
    const double portee = 1.5 * PeriodeOndelette;
    for (const Impulsion& i : impulsions) {
        const double hauteur = std::min(i.amplitude / echelle, 1e6); // a caustic's infinity, finite
        const long long premier =
            std::max(0LL, static_cast<long long>(std::ceil((i.temps - portee - debut) / pas)));
        const long long dernier =
            std::min(static_cast<long long>(n) - 1,
                     static_cast<long long>(std::floor((i.temps + portee - debut) / pas)));
        for (long long k = premier; k <= dernier; ++k)
            s[static_cast<std::size_t>(k)] +=
                hauteur * Ricker(debut + static_cast<double>(k) * pas - i.temps);
    }
    for (double& v : s)
        v = std::clamp(v, -Ecretage, Ecretage);
    return s;
}

std::vector<int> StationsParDefaut() {
    std::vector<int> stations;
    for (int d = 5; d <= 180; d += 5)
        stations.push_back(d);
    return stations;
}

} // namespace sondavel
