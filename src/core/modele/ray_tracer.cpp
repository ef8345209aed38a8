#include "core/modele/ray_tracer.h"

#include "core/modele/arrondi.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

TraceurRais::TraceurRais(const Profils& profils, const int& modeleActif, const ParametresTrace& parametres)
    : profils_(profils), modeleActif_(modeleActif), p_(parametres) {}

const VelocityProfile& TraceurRais::ProfilActif() const {
    return profils_[modeleActif_ == 0 ? 0 : 1];
}

int TraceurRais::XDepart() const {
    return ArrondiPair(p_.rayonTerre * p_.echelle * std::sin(p_.angleFoyer)) + p_.xCentre;
}

int TraceurRais::YDepart() const {
    return p_.yCentre - ArrondiPair(p_.rayonTerre * p_.echelle * std::cos(p_.angleFoyer));
}

void TraceurRais::Demarrer() {
    const int n = p_.nbTraces > 0 ? p_.nbTraces : 0;
    p_.nbTraces = n;
    const double v0 = ProfilActif()[0];
    const int x0 = XDepart();
    const int y0 = YDepart();
    etat_.r.assign(n, p_.rayonTerre);
    etat_.d.assign(n, p_.pasTemps * v0);
    etat_.a.resize(n);
    for (int k = 0; k < n; ++k)
        etat_.a[k] = 2 * p_.demiOuverture * k / n - p_.demiOuverture;
    etat_.theta.assign(n, p_.angleFoyer);
    etat_.v.assign(n, v0);
    etat_.x.assign(n, x0);
    etat_.y.assign(n, y0);
    etat_.f.assign(n, EtatRai::EnRoute);
    etat_.t.assign(n, 0.0);
    arrives_ = 0;
    perdus_ = 0;
    arretees_ = 0;
}

void TraceurRais::Abandonner(int k) {
    etat_.f[k] = EtatRai::Perdu;
    ++perdus_;
}

IssuePas TraceurRais::Avancer(int k, int& x0, int& y0) {
    double r = etat_.r[k];
    double d = etat_.d[k];
    double a = etat_.a[k];
    double theta = etat_.theta[k];
    double v = etat_.v[k];
    const double aDepart = a;
    const double thetaDepart = theta;

    // New distance from the centre after a straight segment of length d (law of cosines), and
    // the polar angle that segment sweeps (law of sines; the quotient cannot exceed 1 in exact
    // arithmetic, so rounding noise beyond it is clipped).
    const double r2 = std::sqrt(r * r + d * d - 2 * r * d * std::cos(a));
    if (!(r2 > 0.0) || !std::isfinite(r2)) {
        // Exactly on the centre, or a step that lost all meaning: no direction can follow.
        Abandonner(k);
        return IssuePas::Perdu;
    }
    double s = d * std::sin(a) / r2;
    if (s > 1.0)
        s = 1.0;
    else if (s < -1.0)
        s = -1.0;
    const double delta = std::asin(s);
    if (r2 == r && delta == 0.0) {
        // A step too short to move the ray at all (a velocity near the smallest number a double
        // holds): it would stay where it is for ever.
        Abandonner(k);
        return IssuePas::Perdu;
    }
    theta += delta;
    a += delta;
    // The segment went past the centre.
    if (r <= d * std::cos(a)) {
        a += Pi;
        theta += Pi;
    }

    if (!std::isfinite(theta) || !std::isfinite(a)) {
        Abandonner(k);
        return IssuePas::Perdu;
    }

    const double v2 = ProfilActif()[IndiceProfondeur(r2, p_.rayonTerre)];
    // A liquid layer stops an S ray only inside the Earth: a step that ends beyond the surface
    // (more than an Earth radius beyond, for absurd velocities, reads the sample of the centre)
    // meets no layer, and the point where it would stop could lie anywhere outside the picture.
    if (p_.onde == TypeOnde::S && v2 == 0.0 && r2 < p_.rayonTerre)
        return ArreterDansLiquide(k, r, d, aDepart, thetaDepart, x0, y0);
    if (!CeleriteUtilisable(v2)) {
        // The model changed under the trace to a velocity no ray can travel at.
        Abandonner(k);
        return IssuePas::Perdu;
    }
    d = p_.pasTemps * v2;

    if (v2 != v) {
        a = Refracter(a, v, v2);
        v = v2;
    }

    etat_.r[k] = r2;
    etat_.d[k] = d;
    etat_.a[k] = a;
    etat_.theta[k] = theta;
    etat_.v[k] = v;

    if (r2 >= p_.rayonTerre) {
        // Back at the surface: this last step is neither drawn nor counted.
        etat_.f[k] = EtatRai::Arrive;
        ++arrives_;
        return IssuePas::Arrive;
    }

    const double x = p_.echelle * r2 * std::sin(theta) + p_.xCentre;
    const double y = p_.yCentre - p_.echelle * r2 * std::cos(theta);
    x0 = etat_.x[k];
    y0 = etat_.y[k];
    etat_.x[k] = ArrondiPair(x);
    etat_.y[k] = ArrondiPair(y);
    etat_.t[k] += p_.pasTemps;
    return IssuePas::Segment;
}

// The step from (r, theta) along direction a would end in a liquid layer: the ray goes up to the
// top of that layer (where the depth index reaches its first liquid sample) and stops there. Its
// time is not counted: it never arrives.
IssuePas TraceurRais::ArreterDansLiquide(int k, double r, double d, double a, double theta, int& x0,
                                         int& y0) {
    const VelocityProfile& profil = ProfilActif();
    const double rDansLiquide = std::sqrt(std::max(0.0, r * r + d * d - 2 * r * d * std::cos(a)));
    int haut = IndiceProfondeur(rDansLiquide, p_.rayonTerre);
    while (haut > 1 && profil[haut - 1] == 0.0)
        --haut;
    // Sample i stands for the depths that round to it: the layer starts half a sample above its
    // first sample.
    const double rToit = p_.rayonTerre - (haut - 0.5) * p_.rayonTerre / (NbEchantillons - 1);
    // Distance u along the segment where r(u)^2 = r^2 + u^2 - 2 r u cos a reaches rToit.
    const double b = r * std::cos(a);
    const double discriminant = b * b - (r * r - rToit * rToit);
    double u = discriminant >= 0 ? b - std::sqrt(discriminant) : d;
    u = std::clamp(u, 0.0, d);
    const double rFin = std::sqrt(std::max(0.0, r * r + u * u - 2 * r * u * std::cos(a)));
    if (rFin > 0.0) {
        const double s = std::clamp(u * std::sin(a) / rFin, -1.0, 1.0);
        theta += std::asin(s);
        etat_.r[k] = rFin;
        etat_.theta[k] = theta;
    }
    x0 = etat_.x[k];
    y0 = etat_.y[k];
    const double x = p_.echelle * etat_.r[k] * std::sin(etat_.theta[k]) + p_.xCentre;
    const double y = p_.yCentre - p_.echelle * etat_.r[k] * std::cos(etat_.theta[k]);
    etat_.x[k] = ArrondiPair(x);
    etat_.y[k] = ArrondiPair(y);
    etat_.f[k] = EtatRai::Arretee;
    ++arretees_;
    return IssuePas::Liquide;
}

double Refracter(double a, double v, double v2) {
    const double s = v2 * std::sin(a) / v;
    if (s == 1.0 || s == -1.0)
        return s * Pi / 2; // grazing
    if (s > 1.0 || s < -1.0)
        return Pi - a; // total reflection
    if (a > Pi / 2)
        return Pi - std::asin(s);
    if (a < -Pi / 2)
        return -Pi - std::asin(s);
    return std::asin(s);
}

int BalayagesMaxPour(const VelocityProfile& profil, int rayonTerre, double pasTemps) {
    double lente = 0;
    for (double v : profil)
        if (CeleriteUtilisable(v) && (lente == 0 || v < lente))
            lente = v;
    if (lente == 0 || !(pasTemps > 0))
        return BalayagesMaxMin;
    const double balayages = std::ceil(4.0 * rayonTerre / lente / pasTemps);
    if (!(balayages < BalayagesMaxMax))
        return BalayagesMaxMax;
    return std::max(BalayagesMaxMin, static_cast<int>(balayages));
}

std::vector<int> TraceurRais::Temps() const {
    return CalculerTemps(etat_.theta, etat_.t, etat_.f, p_.angleFoyer);
}

std::vector<int> CalculerTemps(const std::vector<double>& theta, const std::vector<double>& t,
                               const std::vector<EtatRai>& f, double angleFoyer) {
    std::vector<int> temps(NbDegres, -1);
    const int n = static_cast<int>(theta.size());
    const int m = ArrondiPair(n / 2.0 + 0.3);
    for (int k = 1; k <= m && k < n; ++k) {
        if (k >= static_cast<int>(f.size()) || f[k] != EtatRai::Arrive)
            continue;
        if (!std::isfinite(theta[k]) || !std::isfinite(t[k]))
            continue;
        double degres = std::fabs(angleFoyer - theta[k]) * 180.0 / Pi;
        if (degres > 180.0) {
            degres = std::fmod(degres, 360.0);
            if (degres > 180.0)
                degres = 360.0 - degres;
        }
        const int delta = ArrondiPair(degres);
        if (delta < 0 || delta >= NbDegres)
            continue;
        if (temps[delta] == -1 || t[k] < temps[delta])
            temps[delta] = ArrondiPair(t[k]);
    }
    return temps;
}

} // namespace sondavel
