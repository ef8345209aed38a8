#include "core/modele/modele_spherique.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sondavel {

namespace {

constexpr double Infini = std::numeric_limits<double>::infinity();

// The piece from rHaut down to rBas whose velocity goes from vHaut to vBas as a r^b; the piece that
// reaches the centre keeps vHaut.
ModeleSpherique::Piece Faire(double rHaut, double rBas, double vHaut, double vBas) {
    ModeleSpherique::Piece q;
    q.rHaut = rHaut;
    q.rBas = rBas;
    q.vHaut = vHaut;
    q.vBas = rBas > 0 ? vBas : vHaut;
    q.liquide = (vHaut == 0.0 && vBas >= 0.0) || (vBas == 0.0 && vHaut >= 0.0);
    q.utilisable = CeleriteUtilisable(q.vHaut) && CeleriteUtilisable(q.vBas) && rHaut > rBas;
    if (!q.utilisable)
        return q;
    q.etaHaut = rHaut / q.vHaut;
    q.etaBas = rBas / q.vBas;
    if (rBas <= 0) {
        q.c = 1; // constant velocity: every ray turns in it
        q.etaBas = 0;
        return q;
    }
    // r / v = etaBas (r / rBas)^c, c = ln(etaHaut / etaBas) / ln(rHaut / rBas), each logarithm written
    // so that it keeps its digits in thin pieces.
    const double ecartEta = q.etaHaut - q.etaBas;
    const double logRayons = std::log1p((rHaut - rBas) / rBas);
    if (q.vHaut == q.vBas)
        q.c = 1;
    else
        q.c = std::log1p(ecartEta / q.etaBas) / logRayons;
    // etaHaut^2 - etaBas^2 = etaBas^2 ((rHaut / rBas)^(2c) - 1), over c: 2 etaBas^2 ln(rHaut / rBas)
    // when r / v does not change.
    q.etaBas2Q = q.c != 0 ? ecartEta * (q.etaHaut + q.etaBas) / q.c : 2 * q.etaBas * q.etaBas * logRayons;
    q.inverseProduit = 1 / (q.etaHaut * q.etaBas);
    return q;
}

// sqrt(eta^2 - p^2), 0 where the ray is horizontal.
inline double Racine(double eta, double p) {
    const double x = (eta - p) * (eta + p);
    return x > 0 ? std::sqrt(x) : 0.0;
}

// asin(c x) / c, also for c = 0 (then x). The angle a thin piece sweeps is small: there, six terms
// of the series give it to a few units of 1e-13 without the library's function.
inline double ArcSinusSurC(double c, double x) {
    const double y = c * x;
    if (std::fabs(y) < 0.1) {
        const double y2 = y * y;
        return x * (1 + y2 * (1.0 / 6 + y2 * (3.0 / 40 + y2 * (15.0 / 336 +
                                                               y2 * (105.0 / 3456 + y2 * (945.0 / 42240))))));
    }
    return std::asin(std::clamp(y, -1.0, 1.0)) / c;
}

struct Somme {
    double distance = 0;
    double temps = 0;
    double derivee = 0;
};

// The ray of parameter p crossing piece q from top to bottom, sHaut and sBas its sqrt(eta^2 - p^2)
// at the ends: time (sHaut - sBas) / c, angle (arccos(p / etaHaut) - arccos(p / etaBas)) / c, whose
// sine is p c time / (etaHaut etaBas).
inline void Croiser(const ModeleSpherique::Piece& q, double p, double sHaut, double sBas, Somme& s) {
    const double temps = q.etaBas2Q / (sHaut + sBas);
    s.distance += ArcSinusSurC(q.c, p * temps * q.inverseProduit);
    s.temps += temps;
    const double produit = sHaut * sBas;
    s.derivee += produit > 0 ? temps / produit : Infini;
}

} // namespace

bool ProfilSaute(const VelocityProfile& profil, int i) {
    if (i < 0 || i + 1 >= NbEchantillons)
        return false;
    const double saut = std::fabs(profil[i + 1] - profil[i]);
    if (!(saut >= 0.2))
        return false;
    double voisins = 0;
    if (i > 0)
        voisins = std::max(voisins, std::fabs(profil[i] - profil[i - 1]));
    if (i + 2 < NbEchantillons)
        voisins = std::max(voisins, std::fabs(profil[i + 2] - profil[i + 1]));
    return saut > 2 * voisins;
}

ModeleSpherique ModeleSpherique::DepuisModeleTerre(const ModeleTerre& modele, TypeOnde onde) {
    ModeleSpherique m;
    m.onde_ = onde;
    const auto& points = modele.points;
    if (points.size() < 2)
        return m;
    m.rayon_ = points.back().profondeur;
    const auto celerite = [onde](const PointModele& x) { return onde == TypeOnde::S ? x.vs : x.vp; };
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        if (!(points[k + 1].profondeur > points[k].profondeur))
            continue; // the two sides of a discontinuity
        const double rBas = points[k + 1].profondeur == m.rayon_ ? 0.0 : m.rayon_ - points[k + 1].profondeur;
        m.pieces_.push_back(
            Faire(m.rayon_ - points[k].profondeur, rBas, celerite(points[k]), celerite(points[k + 1])));
    }
    m.Preparer();
    return m;
}

ModeleSpherique ModeleSpherique::DepuisProfil(const VelocityProfile& profil, int rayonTerre, TypeOnde onde) {
    ModeleSpherique m;
    m.onde_ = onde;
    m.rayon_ = rayonTerre;
    const double h = m.rayon_ / (NbEchantillons - 1);
    const auto rayon = [&](int i) { return i == NbEchantillons - 1 ? 0.0 : m.rayon_ - i * h; };
    // The velocity at radius r on the line drawn from sample i to sample j (the power law through
    // them), or sample i's own where there is no such line to follow.
    const auto prolonger = [&](int i, int j, double r) {
        if (j < 0 || j >= NbEchantillons || rayon(j) <= 0 || ProfilSaute(profil, std::min(i, j)) ||
            !CeleriteUtilisable(profil[i]) || !CeleriteUtilisable(profil[j]))
            return profil[i];
        const double b = std::log(profil[j] / profil[i]) / std::log(rayon(j) / rayon(i));
        return profil[i] * std::pow(r / rayon(i), b);
    };
    for (int i = 0; i + 1 < NbEchantillons; ++i) {
        const double r0 = rayon(i);
        const double r1 = rayon(i + 1);
        if (ProfilSaute(profil, i)) {
            // Each side goes on as drawn beside the jump, up to half-way: a layer of constant
            // velocity there would guide rays along it far beyond where the drawn model sends them.
            const double milieu = 0.5 * (r0 + r1);
            m.pieces_.push_back(Faire(r0, milieu, profil[i], prolonger(i, i - 1, milieu)));
            m.pieces_.push_back(Faire(milieu, r1, prolonger(i + 1, i + 2, milieu), profil[i + 1]));
        } else {
            m.pieces_.push_back(Faire(r0, r1, profil[i], profil[i + 1]));
        }
    }
    m.Preparer();
    return m;
}

ModeleSpherique ModeleSpherique::DepuisCouches(const VelocityProfile& profil, int rayonTerre, TypeOnde onde) {
    ModeleSpherique m;
    m.onde_ = onde;
    m.rayon_ = rayonTerre;
    const double h = m.rayon_ / (NbEchantillons - 1);
    for (int i = 0; i < NbEchantillons; ++i) {
        const double rHaut = i == 0 ? m.rayon_ : m.rayon_ - (i - 0.5) * h;
        const double rBas = i == NbEchantillons - 1 ? 0.0 : m.rayon_ - (i + 0.5) * h;
        m.pieces_.push_back(Faire(rHaut, rBas, profil[i], profil[i]));
    }
    m.Preparer();
    return m;
}

ModeleSpherique ModeleSpherique::AvecFoyer(double profondeur) const {
    ModeleSpherique m = *this;
    // Undo a previous focus: the two halves of its piece follow one law, kept as two pieces.
    m.pieceFoyer_ = -1;
    m.rayonFoyer_ = rayon_;
    if (!(profondeur > 0) || pieces_.empty()) {
        m.Preparer();
        return m;
    }
    const double rs = std::max(0.0, rayon_ - std::min(profondeur, rayon_));
    m.rayonFoyer_ = rs;
    std::size_t k = 0;
    while (k + 1 < m.pieces_.size() && !(m.pieces_[k].rBas < rs))
        ++k;
    const Piece q = m.pieces_[k];
    if (rs == q.rHaut) {
        m.pieceFoyer_ = static_cast<int>(k) - 1; // on a discontinuity: its deeper side
    } else if (rs > q.rBas) {
        const double vs = Celerite(rs);
        m.pieces_[k] = Faire(q.rHaut, rs, q.vHaut, vs);
        m.pieces_.insert(m.pieces_.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                         Faire(rs, q.rBas, vs, q.vBas));
        m.pieceFoyer_ = static_cast<int>(k);
    } else {
        m.pieceFoyer_ = static_cast<int>(m.pieces_.size()) - 1; // at the centre: no ray leaves it
    }
    m.Preparer();
    return m;
}

void ModeleSpherique::Preparer() {
    utilisables_ = 0;
    while (utilisables_ < static_cast<int>(pieces_.size()) && pieces_[utilisables_].utilisable)
        ++utilisables_;
    if (pieceFoyer_ < 0)
        rayonFoyer_ = rayon_;
    const int sous = pieceFoyer_ + 1; // the piece just below the focus
    pMax_ = 0;
    celeriteFoyer_ = sous < static_cast<int>(pieces_.size()) ? pieces_[sous].vHaut : 0.0;
    if (sous < utilisables_ && rayonFoyer_ > 0) {
        const double p = rayonFoyer_ / celeriteFoyer_;
        pMax_ = std::isfinite(p) ? p : 0.0;
    }
}

double ModeleSpherique::Celerite(double r) const {
    for (const Piece& q : pieces_) {
        if (!(q.rBas < r) && &q != &pieces_.back())
            continue;
        if (!q.utilisable || q.rBas <= 0)
            return q.vHaut + (q.vBas - q.vHaut) * (q.rHaut - r) / (q.rHaut - q.rBas);
        // v = vHaut (r / rHaut)^b, b = 1 - c.
        return q.vHaut * std::pow(r / q.rHaut, 1 - q.c);
    }
    return 0;
}

double ModeleSpherique::ProfondeurLiquide() const {
    for (const Piece& q : pieces_)
        if (q.liquide)
            return rayon_ - q.rHaut;
    return -1;
}

RaiExact ModeleSpherique::Tracer(double p, bool montant) const {
    RaiExact rai;
    const int n = static_cast<int>(pieces_.size());
    // From the focus up to the surface: the up-going ray, and the last leg of the down-going one.
    Somme haut;
    double s = pieceFoyer_ >= 0 ? Racine(pieces_[0].etaHaut, p) : 0.0;
    for (int j = 0; j <= pieceFoyer_; ++j) {
        const Piece& q = pieces_[j];
        if (p > q.etaHaut || p > q.etaBas) {
            rai.couche = j; // it turns back before the surface
            return rai;
        }
        const double sBas = Racine(q.etaBas, p);
        Croiser(q, p, s, sBas, haut);
        s = j < pieceFoyer_ && pieces_[j + 1].etaHaut != q.etaBas ? Racine(pieces_[j + 1].etaHaut, p) : sBas;
    }
    if (montant) {
        rai.issue = IssueRaiExact::Arrive;
        rai.distance = haut.distance;
        rai.temps = haut.temps;
        rai.dDistanceDp = haut.derivee;
        rai.couche = std::max(pieceFoyer_, 0);
        return rai;
    }
    // From the focus down to where the ray turns, is reflected or stops.
    Somme bas;
    const int debut = pieceFoyer_ + 1;
    if (debut < n)
        s = Racine(pieces_[debut].etaHaut, p);
    for (int j = debut; j < n; ++j) {
        if (j >= utilisables_) {
            rai.couche = j;
            rai.issue = onde_ == TypeOnde::S && pieces_[j].liquide && j > 0 ? IssueRaiExact::Arrete
                                                                            : IssueRaiExact::Perdu;
            return rai;
        }
        const Piece& q = pieces_[j];
        if (p >= q.etaBas) {
            // It turns inside this piece (grazing its bottom at most).
            if (q.c > 0) {
                bas.distance += std::atan2(s, p) / q.c;
                bas.temps += s / q.c;
                bas.derivee += s > 0 ? -1 / (q.c * s) : -Infini;
            }
            rai.couche = j;
            break;
        }
        const double sBas = Racine(q.etaBas, p);
        Croiser(q, p, s, sBas, bas);
        rai.couche = j;
        // j < n - 1 here: the centre's piece has etaBas = 0 <= p.
        if (j + 1 < utilisables_ && p >= pieces_[j + 1].etaHaut)
            break; // it cannot enter the next piece: total reflection at the interface
        s = pieces_[j + 1].etaHaut != q.etaBas ? Racine(pieces_[j + 1].etaHaut, p) : sBas;
    }
    const double distance = 2 * bas.distance + haut.distance;
    const double temps = 2 * bas.temps + haut.temps;
    // Velocities near the smallest numbers a double holds give times no double holds.
    if (!std::isfinite(distance) || !std::isfinite(temps))
        return rai;
    rai.issue = IssueRaiExact::Arrive;
    rai.distance = distance;
    rai.temps = temps;
    rai.dDistanceDp = 2 * bas.derivee + haut.derivee;
    return rai;
}

ModeleSpherique ModeleSpheriqueReference(ModeleReference modele, TypeOnde onde) {
    return ModeleSpherique::DepuisModeleTerre(LireModeleReference(modele).modele, onde);
}

ModeleSpherique ModeleAAnalyser(const VelocityProfile& profil, std::optional<ModeleReference> reference,
                                int rayonTerre, TypeOnde onde) {
    if (reference)
        return ModeleSpheriqueReference(*reference, onde);
    return ModeleSpherique::DepuisProfil(profil, rayonTerre, onde);
}

double FacteurEtalementFoyer(double p, double dDistanceDp, double distance, double celeriteFoyer,
                             double rayonFoyer, double celeriteSurface, double rayon) {
    const double sinDistance = std::fabs(std::sin(distance));
    if (sinDistance < 1e-9 || dDistanceDp == 0)
        return Infini; // the focus, the antipode, a caustic: every neighbouring ray lands there
    const auto cosinus2 = [p](double v, double r) {
        const double sinI = std::clamp(p * v / r, 0.0, 1.0);
        return (1 - sinI) * (1 + sinI);
    };
    const double cos2Foyer = cosinus2(celeriteFoyer, rayonFoyer);
    const double cos2Surface = cosinus2(celeriteSurface, rayon);
    if (cos2Foyer == 0 || cos2Surface == 0)
        return Infini;
    return std::sqrt(p * celeriteFoyer * celeriteFoyer /
                     (rayonFoyer * rayonFoyer * rayon * rayon * std::sqrt(cos2Foyer * cos2Surface) *
                      sinDistance * std::fabs(dDistanceDp)));
}

} // namespace sondavel
