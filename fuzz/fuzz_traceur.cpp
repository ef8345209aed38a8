// The ray tracer fed with arbitrary profiles (anything a model file or the model entry can hold,
// unusable velocities included), arbitrary fan geometry, P or S waves (S rays stop at a liquid
// layer, a velocity of 0) and a model change in the middle of the trace (the tracer reads the
// active model afresh at every step). Every trace must end within its
// bound, never draw outside the globe's picture, and give a consistent arrival table. The model
// traced last, when a trace could start on it, is then analysed by exact ray theory: the analysis
// must end and give consistent tables.
#include "lecteur.h"

#include "core/modele/analyse_modele.h"
#include "core/modele/modeles_reference.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"

#include <cmath>
#include <cstdlib>

using namespace sondavel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sondavel_fuzz::Lecteur lecteur(data, size);
    ParametresTrace p;
    p.nbTraces = lecteur.Entre(1, 2001);
    p.balayagesMax = lecteur.Entre(1, 300);
    const int cadence = lecteur.Entre(1, 3000);
    const int changement = lecteur.Entre(0, 200); // rythme() call at which the model changes
    const int reglages = lecteur.Entre(0, 15);
    if (reglages & 1)
        p.pasTemps = 0.1 + lecteur.Entre(0, 1000) / 10.0;
    if (reglages & 2)
        p.demiOuverture = lecteur.Entre(0, 3600) * Pi / 3600;
    if (reglages & 4)
        p.angleFoyer = lecteur.Entre(-3600, 3600) * Pi / 1800;
    p.echelle = 230.0 / p.rayonTerre;
    if (reglages & 8)
        p.onde = TypeOnde::S;

    Profils profils{};
    InitModeleUsuel(profils);
    if (p.onde == TypeOnde::S)
        profils[0] = ModeleUsuelS(); // its core is liquid: S rays stop there
    // Samples of the entered profile: arbitrary doubles, or a few pieces to keep the fuzzer near
    // the interesting values.
    for (int i = 0; i < NbEchantillons && lecteur.Taille() > 0; ++i) {
        const std::uint8_t sorte = lecteur.Lire<std::uint8_t>();
        double v;
        switch (sorte % 8) {
        case 0:
            v = lecteur.Lire<double>();
            break;
        case 1:
            v = 0.0;
            break;
        case 2:
            v = -1.0;
            break;
        case 3:
            v = std::nan("");
            break;
        case 4:
            v = (sorte >> 3) % 2 ? HUGE_VAL : 1e308;
            break;
        case 5:
            v = 4.9e-324;
            break;
        default:
            v = 0.01 + (lecteur.Lire<std::uint16_t>() % 2000) / 100.0;
            break;
        }
        profils[1][i] = v;
        if (i + 1 < NbEchantillons && lecteur.Taille() == 0)
            for (int j = i + 1; j < NbEchantillons; ++j)
                profils[1][j] = v;
    }

    // The window only starts a trace on a usable profile; a change during the trace may bring any.
    int modele = PremierEchantillonInutilisable(profils[1], p.onde) < 0 ? 1 : 0;
    TraceurRais traceur(profils, modele, p);
    traceur.Demarrer();
    int appels = 0;
    const BilanTrace bilan = traceur.Balayer(
        cadence,
        [&](int x1, int y1, int x2, int y2) {
            for (int c : {x1, y1, x2, y2})
                if (c < 0 || c >= 500)
                    std::abort();
        },
        [&] {
            if (++appels == changement)
                modele = 1 - modele;
            return true;
        });
    if (bilan.balayages > p.balayagesMax)
        std::abort();
    // Every ray ends one way: arrived, given up, or (S waves only) stopped by a liquid layer.
    if (bilan.arrives + bilan.perdus + bilan.arretees != p.nbTraces)
        std::abort();
    if (traceur.Arrives() + traceur.Perdus() + traceur.Arretees() != p.nbTraces)
        std::abort();
    if (p.onde == TypeOnde::P && bilan.arretees != 0)
        std::abort();
    const auto temps = traceur.Temps();
    if (static_cast<int>(temps.size()) != NbDegres)
        std::abort();
    for (int t : temps)
        if (t < -1)
            std::abort();

    const VelocityProfile& analyse = profils[modele];
    if (PremierEchantillonInutilisable(analyse, p.onde) >= 0)
        return 0;
    const AnalyseModele a = AnalyserModele(analyse, p);
    if (!a.complete || a.tempsPremier.size() != NbDegres || a.arrivees.size() != NbDegres)
        std::abort();
    for (int d = 0; d < NbDegres; ++d) {
        const double t = a.tempsPremier[d];
        if (!(t == -1 || t >= 0) || a.arrivees[d].empty() != (t < 0))
            std::abort();
        if (!a.arrivees[d].empty() && a.arrivees[d].front().temps != t)
            std::abort();
        if (a.zone.existe && d >= a.zone.debut && d <= a.zone.fin && t >= 0)
            std::abort(); // nothing arrives in the model's shadow zone
    }
    return 0;
}
