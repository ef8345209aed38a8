#include "core/modele/analyse_modele.h"

#include "core/modele/arrondi.h"
#include "core/modele/constantes.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

// Whether rays can no longer turn between samples i and i + 1: the velocity falls faster than the
// radius does (r / v grows with depth). Where it falls more slowly, as it does very slightly at
// the bottom of PREM's mantle in S waves, rays still turn and come back as direct waves.
bool PasRaide(const VelocityProfile& p, int i) {
    const double r0 = NbEchantillons - 1 - i; // radii in samples
    const double r1 = r0 - 1;
    return !(p[i + 1] * r0 < p[i] * r1);
}

} // namespace

ChuteCelerite PlusGrandeChute(const VelocityProfile& p) {
    ChuteCelerite plusGrande;
    int i = 0;
    while (i + 1 < NbEchantillons) {
        if (!(p[i + 1] < p[i])) {
            ++i;
            continue;
        }
        // A fall starts after sample i: follow it while the velocity does not rise, and end it at
        // its last strictly lower sample (a plateau after the fall is not part of it).
        int bas = i + 1;
        for (int j = i + 1; j + 1 < NbEchantillons && p[j + 1] <= p[j]; ++j)
            if (p[j + 1] < p[j])
                bas = j + 1;
        // It starts at its first steep step: a gentle start is still ground where rays turn.
        int haut = i;
        while (haut + 1 < bas && PasRaide(p, haut))
            ++haut;
        const ChuteCelerite chute{true, haut, bas, p[haut], p[bas]};
        if (!plusGrande.existe || chute.Ecart() > plusGrande.Ecart())
            plusGrande = chute;
        i = bas;
    }
    return plusGrande;
}

ZoneOmbre ZoneEntreFamilles(double directeMax, double traversanteMin) {
    if (directeMax < 0)
        return {};
    const int debut = ArrondiPair(directeMax) + 1;
    const int fin = traversanteMin < 0 ? NbDegres - 1 : ArrondiPair(traversanteMin) - 1;
    if (debut > fin)
        return {};
    return {true, debut, fin};
}

int AnalyseModele::DegresAtteints() const {
    int n = 0;
    for (FamilleOnde f : famillePremier)
        n += f != FamilleOnde::Aucune;
    return n;
}

namespace {

// One ray of the analysis, by take-off angle.
struct Rai {
    double angle = 0;
    bool base = false; // one of the evenly spread rays
    bool arrive = false;
    bool arrete = false; // an S ray stopped by a liquid layer
    FamilleOnde famille = FamilleOnde::Aucune;
    double distance = 0; // degrees, 0..180
    double temps = 0;    // s
};

// Epicentral distance of a ray that ended at polar angle theta, folded into 0..180 degrees as the
// arrival table folds it.
double Distance(double theta, double angleFoyer) {
    double degres = std::fabs(angleFoyer - theta) * 180.0 / Pi;
    if (degres > 180.0) {
        degres = std::fmod(degres, 360.0);
        if (degres > 180.0)
            degres = 360.0 - degres;
    }
    return degres;
}

// Traces the rays of `rais` (their angles set) to the end, one after the other, with the drawn
// fan's tracer. False when told to stop.
bool Tracer(std::vector<Rai>& rais, const VelocityProfile& profil, const ParametresTrace& parametres,
            int indiceChute, const std::atomic<bool>* arret) {
    if (rais.empty())
        return true;
    const Profils profils{profil, profil};
    const int actif = 0;
    ParametresTrace p = parametres;
    p.nbTraces = static_cast<int>(rais.size());
    p.balayagesMax = BalayagesMaxPour(profil, p.rayonTerre, p.pasTemps);
    TraceurRais traceur(profils, actif, p);
    traceur.Demarrer();
    EtatRais& etat = traceur.Rais();
    const int pasMax = std::max(p.balayagesMax, 1);
    for (std::size_t k = 0; k < rais.size(); ++k) {
        if (arret && arret->load(std::memory_order_relaxed))
            return false;
        const int n = static_cast<int>(k);
        etat.a[k] = rais[k].angle;
        double rMin = etat.r[k];
        IssuePas issue = IssuePas::Segment;
        int pas = 0;
        int x0 = 0, y0 = 0;
        while (issue == IssuePas::Segment && pas < pasMax) {
            issue = traceur.Avancer(n, x0, y0);
            rMin = std::min(rMin, etat.r[k]);
            ++pas;
        }
        Rai& rai = rais[k];
        rai.arrive = issue == IssuePas::Arrive && std::isfinite(etat.theta[k]);
        rai.arrete = issue == IssuePas::Liquide;
        if (!rai.arrive)
            continue;
        rai.distance = Distance(etat.theta[k], p.angleFoyer);
        rai.temps = etat.t[k];
        const bool dessous = indiceChute >= 0 && IndiceProfondeur(rMin, p.rayonTerre) > indiceChute;
        rai.famille = dessous ? FamilleOnde::Traversante : FamilleOnde::Directe;
    }
    return true;
}

// Two neighbouring rays call for one between them when they end differently (one arrives, the other
// not; one crosses the decrease, the other not: the farthest direct wave lies between them), or
// when they land on either side of a degree that no ray reaches yet.
constexpr std::size_t RaisAjoutesMax = 32;

bool ARaffiner(const Rai& a, const Rai& b, const std::vector<bool>& atteint) {
    if (a.arrive != b.arrive)
        return true;
    if (!a.arrive)
        return false;
    if (a.famille != b.famille)
        return true;
    const int d1 = ArrondiPair(std::min(a.distance, b.distance));
    const int d2 = ArrondiPair(std::max(a.distance, b.distance));
    for (int d = d1 + 1; d < d2; ++d)
        if (!atteint[d])
            return true;
    return false;
}

} // namespace

AnalyseModele AnalyserModele(const VelocityProfile& profil, const ParametresTrace& parametres,
                             const std::atomic<bool>* arret, int raisBase) {
    AnalyseModele an;
    an.onde = parametres.onde;
    if (parametres.onde == TypeOnde::S)
        an.indiceLiquide = PremierEchantillonLiquide(profil);
    an.chute = PlusGrandeChute(profil);
    const int indiceChute = an.chute.existe ? an.chute.haut : -1;

    // The evenly spread fan: the half of the drawn fan's take-off angles that the arrival table
    // reads (rays 1 to (N + 1) / 2 of a fan of N rays), here with N = raisBase.
    const int n = raisBase | 1;
    const int m = (n + 1) / 2;
    std::vector<Rai> rais(static_cast<std::size_t>(m));
    for (int k = 1; k <= m; ++k) {
        rais[k - 1].angle = 2 * parametres.demiOuverture * k / n - parametres.demiOuverture;
        rais[k - 1].base = true;
    }
    if (!Tracer(rais, profil, parametres, indiceChute, arret))
        return an;

    const double ecartMin = 2 * parametres.demiOuverture / n / (1 << NiveauxRaffinement);
    for (int niveau = 0; niveau < NiveauxRaffinement; ++niveau) {
        std::vector<bool> atteint(NbDegres, false);
        for (const Rai& r : rais)
            if (r.arrive)
                atteint[std::clamp(ArrondiPair(r.distance), 0, NbDegres - 1)] = true;
        std::vector<Rai> ajouts;
        for (std::size_t k = 0; k + 1 < rais.size(); ++k)
            if (ARaffiner(rais[k], rais[k + 1], atteint) &&
                rais[k + 1].angle - rais[k].angle > 1.5 * ecartMin)
                ajouts.push_back(Rai{(rais[k].angle + rais[k + 1].angle) / 2});
        // However a model scatters its rays, the added ones stay a bounded multiple of the fan.
        if (ajouts.empty() || rais.size() + ajouts.size() > RaisAjoutesMax * static_cast<std::size_t>(m))
            break;
        if (!Tracer(ajouts, profil, parametres, indiceChute, arret))
            return an;
        std::vector<Rai> tous;
        tous.reserve(rais.size() + ajouts.size());
        std::merge(rais.begin(), rais.end(), ajouts.begin(), ajouts.end(), std::back_inserter(tous),
                   [](const Rai& a, const Rai& b) { return a.angle < b.angle; });
        rais.swap(tous);
    }

    an.tempsDirect.assign(NbDegres, -1);
    an.tempsTraversant.assign(NbDegres, -1);
    an.tempsPremier.assign(NbDegres, -1);
    an.famillePremier.assign(NbDegres, FamilleOnde::Aucune);
    an.raisDirects.assign(NbDegres, 0);
    an.raisTraversants.assign(NbDegres, 0);
    an.raisBase = m;
    an.raisTraces = static_cast<int>(rais.size());
    for (const Rai& r : rais) {
        if (!r.arrive) {
            ++(r.arrete ? an.raisArretes : an.raisPerdus);
            continue;
        }
        const int d = ArrondiPair(r.distance);
        if (d < 0 || d >= NbDegres)
            continue;
        const int t = ArrondiPair(r.temps);
        const bool directe = r.famille == FamilleOnde::Directe;
        std::vector<int>& temps = directe ? an.tempsDirect : an.tempsTraversant;
        if (temps[d] < 0 || t < temps[d])
            temps[d] = t;
        if (r.base)
            ++(directe ? an.raisDirects : an.raisTraversants)[d];
        if (r.famille == FamilleOnde::Directe)
            an.directeMax = std::max(an.directeMax, r.distance);
    }
    for (const Rai& r : rais)
        if (r.arrive && r.famille == FamilleOnde::Traversante && r.distance > an.directeMax &&
            (an.traversanteMin < 0 || r.distance < an.traversanteMin))
            an.traversanteMin = r.distance;
    for (int d = 0; d < NbDegres; ++d) {
        const int td = an.tempsDirect[d];
        const int tt = an.tempsTraversant[d];
        if (td >= 0 && (tt < 0 || td <= tt)) {
            an.tempsPremier[d] = td;
            an.famillePremier[d] = FamilleOnde::Directe;
        } else if (tt >= 0) {
            an.tempsPremier[d] = tt;
            an.famillePremier[d] = FamilleOnde::Traversante;
        }
    }
    an.zone = an.chute.existe ? ZoneEntreFamilles(an.directeMax, an.traversanteMin) : ZoneOmbre{};
    an.complete = true;
    return an;
}

} // namespace sondavel
