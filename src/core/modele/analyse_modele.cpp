#include "core/modele/analyse_modele.h"

#include "core/modele/arrondi.h"
#include "core/modele/constantes.h"
#include "core/modele/modele_spherique.h"
#include "core/modele/rais_exacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

ZoneOmbre ZoneApresDirectes(double directeMax, const std::vector<double>& tempsPremier) {
    if (!(directeMax >= 0) || directeMax >= NbDegres - 1)
        return {};
    const int n = std::min(NbDegres, static_cast<int>(tempsPremier.size()));
    const int debut = static_cast<int>(std::floor(directeMax)) + 1;
    int fin = debut - 1;
    while (fin + 1 < n && tempsPremier[fin + 1] < 0)
        ++fin;
    if (fin < debut)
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

constexpr double DegresParRadian = 180.0 / Pi;

// A distance in degrees folded into 0..180, the epicentral distance.
double Replier(double degres) {
    degres = std::fabs(degres);
    if (degres > 180.0) {
        degres = std::fmod(degres, 360.0);
        if (degres > 180.0)
            degres = 360.0 - degres;
    }
    return degres;
}

// The ray parameter of the ray that grazes radius r in a shell of velocity v: the smallest p for
// which the tracer finds p v >= r (the ray turns there or is reflected there), so that this ray
// and those above it in p share one shape of path.
double Frolant(double r, double v) {
    double p = r / v;
    for (int n = 0; n < 64 && p * v < r; ++n)
        p = std::nextafter(p, std::numeric_limits<double>::infinity());
    return p;
}

// One sampled ray.
struct Echantillon {
    double p = 0;
    RaiExact rai;
    bool base = false;      // one of the evenly spread fan
    bool charniere = false; // grazes an interface: the curve may turn back or jump at this p
    bool montant = false;   // leaves the focus upwards
};

// Two neighbours apart by no more than this in distance, and whose time agrees with the integral
// of p over the distance to within ToleranceTemps, are joined by interpolation.
constexpr double ToleranceDistance = 2.0 / DegresParRadian; // radians
constexpr double ToleranceTemps = 0.01;                     // s
// However a model scatters its rays, the refinement stops there.
constexpr int ProfondeurMax = 48;
constexpr int RaisMax = 400000;

// The program's 251 shells, the focus at the surface (ModeleCouches). A ray's couche is its deepest
// shell; the largest decrease of velocity is read on the samples.
class MilieuCouches {
public:
    MilieuCouches(const VelocityProfile& profil, const ParametresTrace& parametres, int indiceChute)
        : couches_(profil, parametres.rayonTerre, parametres.onde), indiceChute_(indiceChute) {
        // Interfaces where the velocity falls: a ray that grazes their top and one that just
        // enters them land far apart.
        chutes_[0] = 0;
        for (int j = 0; j + 1 < NbEchantillons; ++j)
            chutes_[j + 1] = chutes_[j] + (profil[j + 1] < profil[j] ? 1 : 0);
    }

    RaiExact Tracer(double p, bool) const { return couches_.Tracer(p); }
    double PMax() const { return couches_.PMax(); }
    bool FoyerProfond() const { return false; }
    bool Continus(int c1, int c2) const { return chutes_[c2] == chutes_[c1]; }
    FamilleOnde Famille(const RaiExact& r) const {
        return indiceChute_ >= 0 && r.couche > indiceChute_ ? FamilleOnde::Traversante : FamilleOnde::Directe;
    }
    double Etalement(double p, double derivee, double distance) const {
        return FacteurEtalement(p, derivee, distance, couches_.Celerite(0), couches_.Rayon());
    }
    // Every ray that grazes an interface: the bottom of the shell above (it turns there), the top
    // of the shell below (it is reflected there, or enters it); just below the ray that grazes the
    // top of a slower shell, the first ray that enters it. ajouter(p, charniere).
    template <class F> void Frolants(F&& ajouter) const {
        const double pMax = couches_.PMax();
        for (int j = 0; j + 1 < NbEchantillons; ++j) {
            const double rb = couches_.RayonBas(j);
            const double v = couches_.Celerite(j);
            const double suivante = couches_.Celerite(j + 1);
            if (!CeleriteUtilisable(v))
                break;
            const double frole = Frolant(rb, v);
            if (frole < pMax) {
                ajouter(frole, true);
                if (suivante < v)
                    ajouter(frole * (1 - 1e-12), false);
            }
            if (CeleriteUtilisable(suivante) && suivante > v && Frolant(rb, suivante) < pMax)
                ajouter(Frolant(rb, suivante), true);
        }
    }

private:
    ModeleCouches couches_;
    int indiceChute_;
    std::array<int, NbEchantillons> chutes_{};
};

// A spherical model of power-law pieces (ModeleSpherique), its focus at any depth. A ray's couche is
// its deepest piece.
class MilieuSpherique {
public:
    MilieuSpherique(const ModeleSpherique& modele, int pieceChute)
        : modele_(modele), pieceChute_(pieceChute) {
        // Where the curve of distance against p breaks: at an interface where the velocity falls,
        // and at the top of a piece where r / v grows with depth (no ray turns in it: those that
        // enter go on below).
        const auto& pieces = modele.Pieces();
        ruptures_.assign(pieces.size(), 0);
        for (std::size_t k = 1; k < pieces.size(); ++k)
            ruptures_[k] =
                ruptures_[k - 1] + (pieces[k].vHaut < pieces[k - 1].vBas || pieces[k].Raide() ? 1 : 0);
    }

    RaiExact Tracer(double p, bool montant) const { return modele_.Tracer(p, montant); }
    double PMax() const { return modele_.PMax(); }
    bool FoyerProfond() const { return modele_.PieceFoyer() >= 0; }
    bool Continus(int c1, int c2) const { return ruptures_[c2] == ruptures_[c1]; }
    FamilleOnde Famille(const RaiExact& r) const {
        return pieceChute_ >= 0 && r.couche >= pieceChute_ ? FamilleOnde::Traversante : FamilleOnde::Directe;
    }
    double Etalement(double p, double derivee, double distance) const {
        return FacteurEtalementFoyer(p, derivee, distance, modele_.CeleriteFoyer(), modele_.RayonFoyer(),
                                     modele_.CeleriteSurface(), modele_.Rayon());
    }
    // The rays that graze each interface below the focus: the bottom of the piece above (it turns
    // there), the top of a faster piece below (it is reflected there, or enters it); just below the
    // first, when the piece below is slower or no ray turns in it, the first ray that enters it.
    template <class F> void Frolants(F&& ajouter) const {
        const auto& pieces = modele_.Pieces();
        const double pMax = modele_.PMax();
        for (std::size_t k = static_cast<std::size_t>(modele_.PieceFoyer() + 2); k < pieces.size(); ++k) {
            const auto& dessus = pieces[k - 1];
            const auto& dessous = pieces[k];
            if (!dessus.utilisable)
                break;
            if (dessus.etaBas < pMax) {
                ajouter(dessus.etaBas, true);
                if (dessous.utilisable && (dessous.vHaut < dessus.vBas || dessous.Raide()))
                    ajouter(dessus.etaBas * (1 - 1e-12), false);
            }
            if (dessous.utilisable && dessous.vHaut > dessus.vBas && dessous.etaHaut < pMax)
                ajouter(dessous.etaHaut, true);
        }
    }

private:
    const ModeleSpherique& modele_;
    int pieceChute_;
    std::vector<int> ruptures_;
};

template <class Milieu> class Analyse {
public:
    Analyse(const Milieu& milieu, const std::atomic<bool>* arret) : milieu_(milieu), arret_(arret) {}

    bool Arrete() {
        if (!arret_ || (++compteur_ & 63) != 0)
            return false;
        return arret_->load(std::memory_order_relaxed);
    }

    Echantillon Tracer(double p, bool montant, bool base = false, bool charniere = false) {
        ++traces_;
        return {p, milieu_.Tracer(p, montant), base, charniere, montant};
    }

    // Neighbours (a above b in p) on one continuous stretch of the curve: both arrive, both leave
    // the focus the same way, and the curve does not break between the deepest layers they reach.
    bool Continus(const Echantillon& a, const Echantillon& b) const {
        if (a.rai.issue != IssueRaiExact::Arrive || b.rai.issue != IssueRaiExact::Arrive ||
            a.montant != b.montant)
            return false;
        return milieu_.Continus(std::min(a.rai.couche, b.rai.couche), std::max(a.rai.couche, b.rai.couche));
    }

    // Whether the stretch between neighbours a (larger p) and b needs a ray in between. The
    // derivative computed at a ray belongs to the rays just above it in p; at a ray that grazes an
    // interface, the rays just below may turn the other way.
    static bool ARaffiner(const Echantillon& a, const Echantillon& b) {
        const double dd = b.rai.distance - a.rai.distance;
        if (std::fabs(dd) > ToleranceDistance)
            return true;
        const double ecartTemps = b.rai.temps - a.rai.temps - 0.5 * (a.p + b.p) * dd;
        if (std::fabs(ecartTemps) > ToleranceTemps)
            return true;
        // b lies below a in p: a distance that grows from a to b means a negative derivative.
        const auto contraire = [dd](double derivee) {
            return (derivee > 0 && dd > 0) || (derivee < 0 && dd < 0);
        };
        // Near the tip of a caustic the distances of neighbours differ by less than their rounding.
        if (std::fabs(dd) < 1e-9)
            return false;
        return contraire(b.rai.dDistanceDp) || (!a.charniere && contraire(a.rai.dDistanceDp));
    }

    // Appends to `sortie` the rays strictly between a and b that the stretch needs, in order of
    // falling p. False when told to stop.
    bool Raffiner(const Echantillon& a, const Echantillon& b, int profondeur,
                  std::vector<Echantillon>& sortie) {
        if (profondeur >= ProfondeurMax || traces_ >= RaisMax || !ARaffiner(a, b))
            return true;
        const double milieu = 0.5 * (a.p + b.p);
        if (!(milieu < a.p && milieu > b.p) || a.p - b.p < 1e-11 * a.p)
            return true;
        if (Arrete())
            return false;
        const Echantillon m = Tracer(milieu, a.montant);
        if (Continus(a, m) && !Raffiner(a, m, profondeur + 1, sortie))
            return false;
        sortie.push_back(m);
        if (Continus(m, b) && !Raffiner(m, b, profondeur + 1, sortie))
            return false;
        return true;
    }

    const Milieu& Modele() const { return milieu_; }
    int Traces() const { return traces_; }

private:
    const Milieu& milieu_;
    const std::atomic<bool>* arret_;
    int compteur_ = 0;
    int traces_ = 0;
};

// The analysis through either medium; `an` holds what the caller knows of the model (its waves, its
// largest decrease of velocity, its liquid layer).
template <class Milieu>
AnalyseModele Analyser(const Milieu& milieu, AnalyseModele an, const ParametresTrace& parametres,
                       const std::atomic<bool>* arret, int raisBase) {
    Analyse<Milieu> analyse(milieu, arret);
    const double pMax = milieu.PMax();
    const bool profond = milieu.FoyerProfond();

    // The evenly spread fan. From a focus at the surface: the half of the drawn fan's take-off
    // angles that the arrival table reads (rays 1 to (N + 1) / 2 of a fan of N rays), here with
    // N = raisBase. From a focus at depth, where rays leave up and down: as many take-off angles
    // spread evenly from straight down to straight up.
    std::vector<Echantillon> rais;
    const int n = raisBase | 1;
    const int m = (n + 1) / 2;
    if (pMax > 0) {
        rais.reserve(static_cast<std::size_t>(m) + 2 * NbEchantillons + 6);
        for (int k = 1; k <= m; ++k) {
            if (analyse.Arrete())
                return an;
            if (profond) {
                const double angle = Pi * (k - 0.5) / m; // from straight down
                rais.push_back(analyse.Tracer(std::min(pMax, pMax * std::sin(angle)), angle > Pi / 2, true));
            } else {
                const double angle = 2 * parametres.demiOuverture * k / n - parametres.demiOuverture;
                rais.push_back(
                    analyse.Tracer(std::min(pMax, pMax * std::fabs(std::sin(angle))), false, true));
            }
        }
        // The rays along the surface (or horizontal at the focus) and straight down (and up), and
        // every ray that grazes an interface.
        rais.push_back(analyse.Tracer(pMax, false));
        rais.push_back(analyse.Tracer(0, false));
        if (profond) {
            rais.push_back(analyse.Tracer(pMax, true));
            rais.push_back(analyse.Tracer(0, true));
        }
        milieu.Frolants(
            [&](double p, bool charniere) { rais.push_back(analyse.Tracer(p, false, false, charniere)); });
        // The up-going rays first, then the down-going ones, each by falling p.
        std::stable_sort(rais.begin(), rais.end(), [](const Echantillon& a, const Echantillon& b) {
            return a.montant != b.montant ? a.montant : a.p > b.p;
        });
    }

    // Refinement, stretch by stretch.
    std::vector<Echantillon> tous;
    tous.reserve(2 * rais.size());
    for (std::size_t k = 0; k < rais.size(); ++k) {
        tous.push_back(rais[k]);
        if (k + 1 < rais.size() && rais[k + 1].p < rais[k].p && analyse.Continus(rais[k], rais[k + 1]) &&
            !analyse.Raffiner(rais[k], rais[k + 1], 0, tous))
            return an;
    }

    an.tempsDirect.assign(NbDegres, -1);
    an.tempsTraversant.assign(NbDegres, -1);
    an.tempsPremier.assign(NbDegres, -1);
    an.famillePremier.assign(NbDegres, FamilleOnde::Aucune);
    an.arrivees.assign(NbDegres, {});
    an.raisDirects.assign(NbDegres, 0);
    an.raisTraversants.assign(NbDegres, 0);
    an.raisBase = pMax > 0 ? m : 0;
    an.raisTraces = analyse.Traces();
    if (pMax <= 0)
        an.raisPerdus = m;

    for (const Echantillon& e : tous) {
        if (e.rai.issue != IssueRaiExact::Arrive) {
            if (e.base)
                ++(e.rai.issue == IssueRaiExact::Arrete ? an.raisArretes : an.raisPerdus);
            continue;
        }
        const double degres = Replier(e.rai.distance * DegresParRadian);
        if (!std::isfinite(degres))
            continue;
        const FamilleOnde f = milieu.Famille(e.rai);
        if (e.base) {
            const int d = std::clamp(ArrondiPair(degres), 0, NbDegres - 1);
            ++(f == FamilleOnde::Directe ? an.raisDirects : an.raisTraversants)[d];
        }
        if (f == FamilleOnde::Directe)
            an.directeMax = std::max(an.directeMax, degres);
    }
    for (const Echantillon& e : tous) {
        if (e.rai.issue != IssueRaiExact::Arrive || milieu.Famille(e.rai) != FamilleOnde::Traversante)
            continue;
        const double degres = Replier(e.rai.distance * DegresParRadian);
        if (degres > an.directeMax && (an.traversanteMin < 0 || degres < an.traversanteMin))
            an.traversanteMin = degres;
    }

    // Arrivals at each whole degree, between neighbours on one stretch of the curve.
    int branche = 0;
    double sensPrecedent = 0;
    const auto ajouter = [&](int degreNonReplie, double temps, double p, double derivee, FamilleOnde f) {
        const double replie = Replier(degreNonReplie);
        const int d = ArrondiPair(replie);
        if (d < 0 || d >= NbDegres || !std::isfinite(temps))
            return;
        const double etalement = milieu.Etalement(p, derivee, degreNonReplie / DegresParRadian);
        an.arrivees[d].push_back({temps, p, derivee, etalement, f, branche});
        std::vector<double>& parFamille = f == FamilleOnde::Directe ? an.tempsDirect : an.tempsTraversant;
        if (parFamille[d] < 0 || temps < parFamille[d])
            parFamille[d] = temps;
    };
    for (std::size_t k = 0; k < tous.size(); ++k) {
        const Echantillon& a = tous[k];
        if (a.rai.issue != IssueRaiExact::Arrive)
            continue;
        const bool suite = k + 1 < tous.size() && analyse.Continus(a, tous[k + 1]) && tous[k + 1].p < a.p;
        const double da = a.rai.distance * DegresParRadian;
        if (!suite) {
            // The end of a stretch: its last ray counts where it lands exactly on a degree.
            if (da == std::floor(da) && std::fabs(da) < 1e6)
                ajouter(static_cast<int>(da), a.rai.temps, a.p, a.rai.dDistanceDp, milieu.Famille(a.rai));
            ++branche;
            sensPrecedent = 0;
            continue;
        }
        const Echantillon& b = tous[k + 1];
        const double db = b.rai.distance * DegresParRadian;
        if (!std::isfinite(da) || !std::isfinite(db) || da == db)
            continue;
        const double sens = db > da ? 1 : -1;
        if (sensPrecedent != 0 && sens != sensPrecedent)
            ++branche;
        sensPrecedent = sens;
        // d(distance)/dp at a crossing: dp/d(distance), which stays finite where a ray grazes,
        // interpolated between the two rays' own (the secant's at a ray whose derivative belongs
        // to the rays above it).
        const double secante = (b.rai.distance - a.rai.distance) / (b.p - a.p);
        const auto inverse = [](double x) {
            return x == 0 ? std::numeric_limits<double>::infinity() : 1 / x;
        };
        const double inverseA = inverse(a.charniere ? secante : a.rai.dDistanceDp);
        const double inverseB = inverse(b.rai.dDistanceDp);
        const FamilleOnde f = milieu.Famille(b.rai);
        // Whole degrees from a (included) towards b (excluded).
        const double bas = std::min(da, db);
        const double haut = std::max(da, db);
        if (haut - bas > 1e5)
            continue;
        for (double deg = std::ceil(bas); deg <= haut; deg += 1) {
            if ((sens > 0 && deg >= db) || (sens < 0 && deg <= db))
                continue;
            const double fraction = (deg - da) / (db - da);
            const double p = a.p + fraction * (b.p - a.p);
            const double temps = a.rai.temps + (deg - da) / DegresParRadian * 0.5 * (a.p + p);
            const double inverseDerivee = (1 - fraction) * inverseA + fraction * inverseB;
            const double derivee = std::isfinite(inverseDerivee) ? inverse(inverseDerivee) : secante;
            ajouter(static_cast<int>(deg), temps, p, derivee, f);
        }
    }
    for (auto& liste : an.arrivees)
        std::sort(liste.begin(), liste.end(),
                  [](const ArriveeModele& x, const ArriveeModele& y) { return x.temps < y.temps; });

    for (int d = 0; d < NbDegres; ++d) {
        const double td = an.tempsDirect[d];
        const double tt = an.tempsTraversant[d];
        if (td >= 0 && (tt < 0 || td <= tt)) {
            an.tempsPremier[d] = td;
            an.famillePremier[d] = FamilleOnde::Directe;
        } else if (tt >= 0) {
            an.tempsPremier[d] = tt;
            an.famillePremier[d] = FamilleOnde::Traversante;
        }
    }
    an.zone = an.chute.existe ? ZoneApresDirectes(an.directeMax, an.tempsPremier) : ZoneOmbre{};
    an.complete = true;
    return an;
}

// The largest decrease of velocity of a spherical model, on the velocities at the ends of its pieces
// from the surface down (two per piece, so that an interface is a step of its own), as
// PlusGrandeChute does on samples; `piece`: the first piece below the point where it starts (a ray
// that reaches it went below the decrease).
struct ChuteSpherique {
    ChuteCelerite chute;
    int piece = -1;
};

ChuteSpherique PlusGrandeChuteSpherique(const ModeleSpherique& modele) {
    const auto& pieces = modele.Pieces();
    std::vector<double> r, v;
    for (const auto& q : pieces) {
        r.push_back(q.rHaut);
        v.push_back(q.vHaut);
        r.push_back(q.rBas);
        v.push_back(q.vBas);
    }
    const int n = static_cast<int>(v.size());
    // Rays can no longer turn between points i and i + 1: r / v grows with depth (at an interface,
    // any fall).
    const auto pasRaide = [&](int i) { return !(v[i + 1] * r[i] < v[i] * r[i + 1]); };
    ChuteSpherique plusGrande;
    int haut = -1, bas = -1;
    int i = 0;
    while (i + 1 < n) {
        if (!(v[i + 1] < v[i])) {
            ++i;
            continue;
        }
        int b = i + 1;
        for (int j = i + 1; j + 1 < n && v[j + 1] <= v[j]; ++j)
            if (v[j + 1] < v[j])
                b = j + 1;
        int h = i;
        while (h + 1 < b && pasRaide(h))
            ++h;
        if (haut < 0 || v[h] - v[b] > v[haut] - v[bas]) {
            haut = h;
            bas = b;
        }
        i = b;
    }
    if (haut < 0)
        return plusGrande;
    // In the program's samples of the same Earth: the fall between samples haut and bas starts
    // (haut + 1/2) samples down.
    const double pas = modele.Rayon() / (NbEchantillons - 1);
    const double profondeurHaut = modele.Rayon() - r[haut];
    const double profondeurBas = modele.Rayon() - r[bas];
    ChuteCelerite& c = plusGrande.chute;
    c.existe = true;
    c.haut = std::clamp(ArrondiPair(profondeurHaut / pas - 0.5), 0, NbEchantillons - 2);
    c.bas = std::clamp(ArrondiPair(profondeurBas / pas + 0.5), c.haut + 1, NbEchantillons - 1);
    c.celeriteHaut = v[haut];
    c.celeriteBas = v[bas];
    c.profondeurKm = profondeurHaut;
    plusGrande.piece = (haut + 1) / 2;
    return plusGrande;
}

} // namespace

AnalyseModele AnalyserModele(const VelocityProfile& profil, const ParametresTrace& parametres,
                             const std::atomic<bool>* arret, int raisBase) {
    AnalyseModele an;
    an.onde = parametres.onde;
    if (parametres.onde == TypeOnde::S)
        an.indiceLiquide = PremierEchantillonLiquide(profil);
    an.chute = PlusGrandeChute(profil);
    const MilieuCouches milieu(profil, parametres, an.chute.existe ? an.chute.haut : -1);
    return Analyser(milieu, std::move(an), parametres, arret, raisBase);
}

AnalyseModele AnalyserModele(const ModeleSpherique& modele, const ParametresTrace& parametres,
                             const std::atomic<bool>* arret, int raisBase) {
    AnalyseModele an;
    an.onde = modele.Onde();
    an.profondeurFoyer = modele.ProfondeurFoyer();
    const double liquide = modele.ProfondeurLiquide();
    if (modele.Onde() == TypeOnde::S && liquide >= 0 && modele.Rayon() > 0)
        an.indiceLiquide =
            std::min(NbEchantillons - 1,
                     static_cast<int>(std::ceil(liquide * (NbEchantillons - 1) / modele.Rayon() - 1e-9)));
    const ChuteSpherique chute = PlusGrandeChuteSpherique(modele);
    an.chute = chute.chute;
    const MilieuSpherique milieu(modele, chute.chute.existe ? chute.piece : -1);
    return Analyser(milieu, std::move(an), parametres, arret, raisBase);
}

} // namespace sondavel
