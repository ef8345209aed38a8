#include "core/enregistrements/filtre.h"

#include "core/modele/format_nombre.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace sondavel {

namespace {

using Complexe = std::complex<double>;

// One second-order section, direct form II transposed: y = b0·x + z1, z1' = b1·x − a1·y + z2,
// z2' = b2·x − a2·y (a first-order section has b2 = a2 = 0).
struct Section {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

constexpr double FractionNyquistMax = 0.9;

bool CoinBas(double fBas) {
    return fBas > 0 && std::isfinite(fBas);
}
bool CoinHaut(double fHaut) {
    return fHaut > 0 && std::isfinite(fHaut);
}

// What is applied for what was asked: the corners kept (0 = none), or nothing.
struct Coins {
    double fBas = 0;
    double fHaut = 0;
    bool filtrer = false;
    std::string probleme;
};

std::string Hz(double f) {
    return FormaterNombre(f, 3, ",") + " Hz";
}

Coins CoinsAppliques(double pas, double fBas, double fHaut) {
    Coins c;
    const bool bas = CoinBas(fBas);
    bool haut = CoinHaut(fHaut);
    if (!bas && !haut)
        return c;
    if (!(pas > 0) || !std::isfinite(pas)) {
        c.probleme = "intervalle d'échantillonnage invalide : l'enregistrement est montré sans filtre";
        return c;
    }
    const double limite = FractionNyquistMax * 0.5 / pas;
    const std::string contenu = "l'enregistrement, échantillonné à " + Hz(1 / pas) +
                                ", ne contient rien au-dessus de " + Hz(0.5 / pas);
    if (bas && haut && fBas >= fHaut) {
        c.probleme = "la fréquence basse du filtre (" + Hz(fBas) + ") n'est pas sous sa fréquence haute (" +
                     Hz(fHaut) + ") : l'enregistrement est montré sans filtre";
        return c;
    }
    if (bas && fBas >= limite) {
        c.probleme = contenu + " : il est montré sans filtre";
        return c;
    }
    if (haut && fHaut >= limite) {
        haut = false;
        c.probleme =
            contenu + (bas ? " : le filtre ne coupe que sous " + Hz(fBas) : " : il est montré sans filtre");
        if (!bas)
            return c;
    }
    c.fBas = bas ? fBas : 0;
    c.fHaut = haut ? fHaut : 0;
    c.filtrer = true;
    return c;
}

Complexe Bilineaire(Complexe s, double k) {
    return (k + s) / (k - s);
}

// The section whose poles are z and conj(z) (or z1 and z2, both real or conjugate), numerator b.
Section SectionPoles(Complexe z1, Complexe z2, double b0, double b1, double b2) {
    Section s;
    s.b0 = b0;
    s.b1 = b1;
    s.b2 = b2;
    s.a1 = -(z1 + z2).real();
    s.a2 = (z1 * z2).real();
    return s;
}

// |H| of one section at the digital angular frequency w (radians per sample).
double Module(const Section& s, double w) {
    const Complexe z1 = std::polar(1.0, -w);
    const Complexe z2 = z1 * z1;
    return std::abs((s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2));
}

void Normaliser(Section& s, double w) {
    const double g = 1 / Module(s, w);
    s.b0 *= g;
    s.b1 *= g;
    s.b2 *= g;
}

// The sections of one pass, for a filter run `passes` times (1 or 2) whose result is at −3 dB at the
// corners. fBas or fHaut may be 0 (no such corner), not both.
std::vector<Section> Concevoir(double pas, double fBas, double fHaut, int ordre, int passes) {
    const double k = 2 / pas; // bilinear transform s = k (z − 1) / (z + 1)
    const auto prechauffe = [&](double f) { return k * std::tan(std::numbers::pi * f * pas); };
    // The prototype's frequency where the passes together are at −3 dB: one pass's squared magnitude
    // 1 / (1 + Ω^(2n)) is 1/2 there, two passes' 1 / √2 (each pass at −1.5 dB).
    const double omegaA = passes == 1 ? 1.0 : std::pow(std::numbers::sqrt2 - 1, 1.0 / (2 * ordre));
    // The prototype's poles in the upper half-plane (their conjugates make the other half), and the
    // real pole -1 when the order is odd.
    std::vector<Complexe> poles;
    for (int i = 0; i < ordre / 2; ++i)
        poles.push_back(std::polar(1.0, std::numbers::pi * (2 * i + ordre + 1) / (2 * ordre)));
    const bool impair = ordre % 2 == 1;

    std::vector<Section> sections;
    if (fBas <= 0) { // low-pass: zeros at z = −1, unit gain at 0 Hz
        const double wc = prechauffe(fHaut) / omegaA;
        for (const Complexe p : poles) {
            const Complexe z = Bilineaire(wc * p, k);
            sections.push_back(SectionPoles(z, std::conj(z), 1, 2, 1));
        }
        if (impair) {
            const Complexe z = Bilineaire(-wc, k);
            sections.push_back(SectionPoles(z, 0.0, 1, 1, 0));
        }
        for (Section& s : sections)
            Normaliser(s, 0);
    } else if (fHaut <= 0) { // high-pass: zeros at z = 1, unit gain at Nyquist
        const double wc = prechauffe(fBas) * omegaA;
        for (const Complexe p : poles) {
            const Complexe z = Bilineaire(wc / p, k);
            sections.push_back(SectionPoles(z, std::conj(z), 1, -2, 1));
        }
        if (impair) {
            const Complexe z = Bilineaire(-wc, k);
            sections.push_back(SectionPoles(z, 0.0, 1, -1, 0));
        }
        for (Section& s : sections)
            Normaliser(s, std::numbers::pi);
    } else { // band-pass: s -> (s² + ω0²) / (B·s); each prototype pole gives two; zeros at z = ±1
        const double w1 = prechauffe(fBas);
        const double w2 = prechauffe(fHaut);
        const double w0 = std::sqrt(w1 * w2);
        const double largeur = (w2 - w1) / omegaA;
        const auto deuxPoles = [&](Complexe p) {
            const Complexe pb = p * largeur;
            const Complexe racine = std::sqrt(pb * pb - 4 * w0 * w0);
            return std::pair{Bilineaire((pb + racine) / 2.0, k), Bilineaire((pb - racine) / 2.0, k)};
        };
        for (const Complexe p : poles) {
            const auto [za, zb] = deuxPoles(p);
            sections.push_back(SectionPoles(za, std::conj(za), 1, 0, -1));
            sections.push_back(SectionPoles(zb, std::conj(zb), 1, 0, -1));
        }
        if (impair) {
            const auto [za, zb] = deuxPoles(-1.0);
            sections.push_back(SectionPoles(za, zb, 1, 0, -1));
        }
        // Unit gain at the centre, the image of ω0 by the bilinear transform.
        const double centre = 2 * std::atan(w0 / k);
        for (Section& s : sections)
            Normaliser(s, centre);
    }
    return sections;
}

// One pass of the sections in cascade over y, in place, forward or backward; each section starts from
// its steady state for a constant input equal to the pass's first value. Sample by sample through every
// section: the sections' recurrences overlap in the processor, and y is read and written once.
template <int NbSections> void PasseCascade(const Section* sections, double* y, std::size_t n, bool arriere) {
    const std::ptrdiff_t sens = arriere ? -1 : 1;
    double* v = arriere ? y + n - 1 : y;
    double z1[NbSections], z2[NbSections];
    double entree = *v;
    for (int k = 0; k < NbSections; ++k) {
        const Section& s = sections[k];
        // Steady state: output g·u with g the gain at 0 Hz.
        const double g = (s.b0 + s.b1 + s.b2) / (1 + s.a1 + s.a2);
        const double sortie = std::isfinite(g) ? g * entree : 0.0;
        z1[k] = sortie - s.b0 * entree;
        z2[k] = s.b2 * entree - s.a2 * sortie;
        entree = sortie;
    }
    for (std::size_t i = 0; i < n; ++i, v += sens) {
        double x = *v;
        for (int k = 0; k < NbSections; ++k) {
            const Section& s = sections[k];
            const double r = s.b0 * x + z1[k];
            z1[k] = s.b1 * x - s.a1 * r + z2[k];
            z2[k] = s.b2 * x - s.a2 * r;
            x = r;
        }
        *v = x;
    }
}

void Passe(const std::vector<Section>& sections, std::vector<double>& y, bool arriere) {
    static constexpr void (*Passes[])(const Section*, double*, std::size_t, bool) = {
        PasseCascade<1>, PasseCascade<2>, PasseCascade<3>, PasseCascade<4>,
        PasseCascade<5>, PasseCascade<6>, PasseCascade<7>, PasseCascade<8>};
    Passes[sections.size() - 1](sections.data(), y.data(), y.size(), arriere);
}

std::vector<float> EnFloat(const std::vector<double>& y, std::size_t debut, std::size_t n) {
    constexpr double Max = std::numeric_limits<float>::max();
    std::vector<float> sortie(n);
    for (std::size_t i = 0; i < n; ++i)
        sortie[i] = static_cast<float>(std::clamp(y[debut + i], -Max, Max));
    return sortie;
}

std::vector<float> Filtrer(const std::vector<float>& x, double pas, const Coins& c, int ordre) {
    const std::size_t n = x.size();
    if (!c.filtrer || n < 2)
        return x;
    ordre = std::clamp(ordre, 1, 8);
    const std::vector<Section> sections = Concevoir(pas, c.fBas, c.fHaut, ordre, 2);

    // Odd reflection at both ends.
    const double fMin = c.fBas > 0 ? c.fBas : c.fHaut;
    const double voulu = std::ceil(2 / (fMin * pas));
    const std::size_t bord = std::min<std::size_t>(n - 1, static_cast<std::size_t>(std::min(voulu, 1e9)));
    std::vector<double> y(n + 2 * bord);
    const double premier = x.front(), dernier = x.back();
    for (std::size_t i = 0; i < bord; ++i) {
        y[i] = 2 * premier - x[bord - i];
        y[bord + n + i] = 2 * dernier - x[n - 2 - i];
    }
    std::copy(x.begin(), x.end(), y.begin() + static_cast<std::ptrdiff_t>(bord));

    Passe(sections, y, false);
    Passe(sections, y, true);
    return EnFloat(y, bord, n);
}

std::vector<float> FiltrerUnSens(const std::vector<float>& x, double pas, const Coins& c, int ordre) {
    const std::size_t n = x.size();
    if (!c.filtrer || n < 2)
        return x;
    ordre = std::clamp(ordre, 1, 8);
    std::vector<double> y(x.begin(), x.end());
    // From the steady state of the first sample: what came before the record is taken as that value
    // held, never as samples that come later.
    Passe(Concevoir(pas, c.fBas, c.fHaut, ordre, 1), y, false);
    return EnFloat(y, 0, n);
}

} // namespace

std::vector<float> FiltrerPasseBande(const std::vector<float>& x, double pas, double fBas, double fHaut,
                                     int ordre) {
    return Filtrer(x, pas, CoinsAppliques(pas, fBas, fHaut), ordre);
}

std::vector<float> FiltrerPasseBandeCausal(const std::vector<float>& x, double pas, double fBas, double fHaut,
                                           int ordre) {
    return FiltrerUnSens(x, pas, CoinsAppliques(pas, fBas, fHaut), ordre);
}

std::vector<float> FiltrerPasseBas(const std::vector<float>& x, double pas, double fHaut, int ordre) {
    return FiltrerPasseBande(x, pas, 0, fHaut, ordre);
}

std::vector<float> FiltrerPasseHaut(const std::vector<float>& x, double pas, double fBas, int ordre) {
    return FiltrerPasseBande(x, pas, fBas, 0, ordre);
}

std::string ProblemeFiltre(double pas, double fBas, double fHaut) {
    return CoinsAppliques(pas, fBas, fHaut).probleme;
}

const std::vector<PreReglageFiltre>& PreReglagesFiltre() {
    static const std::vector<PreReglageFiltre> reglages = {
        {"brut (sans filtre)", 0, 0},
        {"ondes P (0,5–2 Hz)", 0.5, 2},
        {"ondes de volume (0,05–1 Hz)", 0.05, 1},
        {"longues périodes (0,01–0,1 Hz)", 0.01, 0.1},
    };
    return reglages;
}

} // namespace sondavel
