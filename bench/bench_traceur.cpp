// Speed of the ray tracer: the arithmetic of one ray step alone, the same with every segment drawn
// into the 500 x 500 globe picture, and whole traces through the usual model, in P and in S waves
// (S rays stop at the top of the liquid outer core); then the analysis of a whole model by exact ray
// theory (the travel-time curve's), for the built-in models read as the program's 251 shells, on
// their own layers (power-law pieces), as 251 samples read as drawn, and from a focus at depth.
// Prints figures and the cost of drawing relative to the arithmetic, all measured in this one run.
#include "core/modele/analyse_modele.h"
#include "core/modele/modele_spherique.h"
#include "core/modele/modeles_reference.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"
#include "render/globe.h"
#include "render/raster.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace sondavel;
using Horloge = std::chrono::steady_clock;

namespace {

struct Mesure {
    double secondes = 0;
    long long pas = 0;
};

// One whole trace; `dessiner` false runs the arithmetic and bookkeeping only.
Mesure UneTrace(const Profils& profils, int nbTraces, bool dessiner, QImage& image, const GeometrieGlobe& g,
                TypeOnde onde) {
    ParametresTrace p;
    p.nbTraces = nbTraces;
    p.onde = onde;
    p.echelle = g.Echelle;
    p.xCentre = g.XCentre;
    p.yCentre = g.YCentre;
    int actif = 0;
    TraceurRais traceur(profils, actif, p);
    long long segments = 0;
    const int cadence = 5 * std::max(1, nbTraces / 10);
    const auto debut = Horloge::now();
    traceur.Demarrer();
    BilanTrace bilan;
    if (dessiner) {
        PinceauLignes pinceau(image);
        bilan = traceur.Balayer(
            cadence,
            [&](int x1, int y1, int x2, int y2) {
                pinceau.LineS(x1, y1, x2, y2, CouleurRais);
                ++segments;
            },
            [&] {
                pinceau.Reprendre();
                return true;
            });
    } else {
        bilan = traceur.Balayer(
            cadence, [&](int, int, int, int) { ++segments; }, [] { return true; });
    }
    const auto fin = Horloge::now();
    // Steps = drawn segments + the final step of each ray that arrived.
    return {std::chrono::duration<double>(fin - debut).count(), segments + bilan.arrives};
}

Mesure Meilleure(const Profils& profils, int nbTraces, bool dessiner, QImage& image, const GeometrieGlobe& g,
                 int repetitions, TypeOnde onde = TypeOnde::P) {
    Mesure meilleure{1e9, 0};
    for (int i = 0; i < repetitions; ++i) {
        const Mesure m = UneTrace(profils, nbTraces, dessiner, image, g, onde);
        if (m.secondes < meilleure.secondes)
            meilleure = m;
    }
    return meilleure;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Profils profils{};
    InitModeleUsuel(profils);
    QImage image;
    const GeometrieGlobe g = DessinerGlobe(image, 500, 500, 20, RayonTerreDefaut);

    std::printf("Traceur de rais (meilleure de plusieurs mesures)\n");
    const Mesure calcul = Meilleure(profils, 2001, false, image, g, 15);
    const Mesure dessin = Meilleure(profils, 2001, true, image, g, 15);
    const double nsCalcul = calcul.secondes * 1e9 / static_cast<double>(calcul.pas);
    const double nsDessin = dessin.secondes * 1e9 / static_cast<double>(dessin.pas);
    std::printf("  pas de rai, calcul seul          : %6.1f ns (%lld pas)\n", nsCalcul, calcul.pas);
    std::printf("  pas de rai, segment dessine      : %6.1f ns\n", nsDessin);
    std::printf("  surcout du dessin et du suivi    : %+5.1f %%  (objectif : au plus +25 %%)\n",
                (nsDessin / nsCalcul - 1) * 100);
    for (int n : {201, 2001}) {
        const Mesure m = Meilleure(profils, n, true, image, g, n == 201 ? 50 : 15);
        std::printf("  trace complete, modele usuel, %4d rais, avec dessin : %7.2f ms\n", n,
                    m.secondes * 1e3);
    }
    Profils profilsS = profils;
    profilsS[0] = ModeleUsuelS();
    for (int n : {201, 2001}) {
        const Mesure m = Meilleure(profilsS, n, true, image, g, n == 201 ? 50 : 15, TypeOnde::S);
        std::printf("  trace complete, modele usuel S, %4d rais, avec dessin : %7.2f ms\n", n,
                    m.secondes * 1e3);
    }

    // The analysis of a whole model, median of 21: exact ray theory has no time step.
    std::printf("Analyse d'un modele par la theorie des rais (mediane de 21 ; objectif : au plus 20 ms)\n");
    struct Cas {
        const char* nom;
        VelocityProfile profil;
        TypeOnde onde;
    };
    const auto reference = [](ModeleReference m, TypeOnde onde) {
        return EchantillonnerModele(LireModeleReference(m).modele, RayonTerreDefaut, onde).profil;
    };
    const Cas cas[] = {{"modele usuel", profils[0], TypeOnde::P},
                       {"iasp91", reference(ModeleReference::Iasp91, TypeOnde::P), TypeOnde::P},
                       {"iasp91, ondes S", reference(ModeleReference::Iasp91, TypeOnde::S), TypeOnde::S},
                       {"ak135", reference(ModeleReference::Ak135, TypeOnde::P), TypeOnde::P},
                       {"PREM", reference(ModeleReference::Prem, TypeOnde::P), TypeOnde::P}};
    for (const Cas& c : cas) {
        ParametresTrace p;
        p.onde = c.onde;
        std::vector<double> durees;
        int rais = 0;
        for (int i = 0; i < 21; ++i) {
            const auto debut = Horloge::now();
            const AnalyseModele a = AnalyserModele(c.profil, p);
            durees.push_back(std::chrono::duration<double>(Horloge::now() - debut).count());
            rais = a.raisTraces;
        }
        std::sort(durees.begin(), durees.end());
        std::printf("  %-16s : %6.2f ms (%d rais)\n", c.nom, durees[durees.size() / 2] * 1e3, rais);
    }

    // The same through power-law pieces: a reference model on its own layers, a profile of 251 samples
    // read as drawn, and a focus at depth (rays up and down).
    std::printf("Analyse par couches en loi de puissance (mediane de 21 ; objectif : au plus 10 ms)\n");
    const auto couches = [](ModeleReference m, TypeOnde onde) {
        return ModeleSpherique::DepuisModeleTerre(LireModeleReference(m).modele, onde);
    };
    struct CasSpherique {
        const char* nom;
        ModeleSpherique modele;
    };
    const CasSpherique spheriques[] = {
        {"iasp91, ses couches", couches(ModeleReference::Iasp91, TypeOnde::P)},
        {"iasp91 S, ses couches", couches(ModeleReference::Iasp91, TypeOnde::S)},
        {"ak135, ses couches", couches(ModeleReference::Ak135, TypeOnde::P)},
        {"PREM, ses couches", couches(ModeleReference::Prem, TypeOnde::P)},
        {"iasp91, foyer a 24,4 km", couches(ModeleReference::Iasp91, TypeOnde::P).AvecFoyer(24.4)},
        {"ak135, foyer a 500 km", couches(ModeleReference::Ak135, TypeOnde::P).AvecFoyer(500)},
        {"modele usuel lu comme dessine",
         ModeleSpherique::DepuisProfil(profils[0], RayonTerreDefaut, TypeOnde::P)},
        {"iasp91, 251 echantillons lus comme dessines",
         ModeleSpherique::DepuisProfil(reference(ModeleReference::Iasp91, TypeOnde::P), RayonTerreDefaut,
                                       TypeOnde::P)},
    };
    for (const CasSpherique& c : spheriques) {
        std::vector<double> durees;
        int rais = 0;
        for (int i = 0; i < 21; ++i) {
            const auto debut = Horloge::now();
            const AnalyseModele a = AnalyserModele(c.modele, ParametresTrace{});
            durees.push_back(std::chrono::duration<double>(Horloge::now() - debut).count());
            rais = a.raisTraces;
        }
        std::sort(durees.begin(), durees.end());
        std::printf("  %-44s : %6.2f ms (%d rais, %zu couches)\n", c.nom, durees[durees.size() / 2] * 1e3,
                    rais, c.modele.Pieces().size());
    }
    return 0;
}
