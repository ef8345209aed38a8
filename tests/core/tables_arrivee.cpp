// Prints every arrival table the program computes for its built-in models, so that two builds (on
// two systems, with two compilers) can be compared byte for byte: the drawn fan's table and the
// analysis of the model as the program makes it (a reference model on its own layers), P and S
// waves, 201 and 2001 rays. Reals are written in hexadecimal, so that equal text means equal bits.
#include "core/modele/analyse_modele.h"
#include "core/modele/modele_spherique.h"
#include "core/modele/modeles_reference.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace sondavel;

namespace {

void Ecrire(const char* nom, const std::vector<int>& t) {
    std::printf("%s", nom);
    for (int v : t)
        std::printf(" %d", v);
    std::printf("\n");
}

void Ecrire(const char* nom, const std::vector<double>& t) {
    std::printf("%s", nom);
    for (double v : t)
        std::printf(" %a", v);
    std::printf("\n");
}

void Tables(const std::string& nom, const VelocityProfile& profil, TypeOnde onde,
            std::optional<ModeleReference> reference) {
    for (const int nbTraces : {201, 2001}) {
        Profils profils{profil, profil};
        const int actif = 0;
        ParametresTrace p;
        p.nbTraces = nbTraces;
        p.onde = onde;
        p.balayagesMax = BalayagesMaxPour(profil, p.rayonTerre, p.pasTemps);
        TraceurRais traceur(profils, actif, p);
        traceur.Demarrer();
        const BilanTrace b = traceur.Balayer(
            1000, [](int, int, int, int) {}, [] { return true; });
        std::printf("== %s, ondes %s, %d rais : %d arrivés, %d perdus, %d arrêtés, %d balayages\n",
                    nom.c_str(), onde == TypeOnde::S ? "S" : "P", nbTraces, b.arrives, b.perdus, b.arretees,
                    b.balayages);
        Ecrire("trace", traceur.Temps());
        const EtatRais& e = traceur.Rais();
        for (std::size_t k = 0; k < e.r.size(); k += 50)
            std::printf("rai %zu : r %a t %a\n", k, e.r[k], e.t[k]);
    }
    ParametresTrace p;
    p.onde = onde;
    const AnalyseModele a = AnalyserModele(ModeleAAnalyser(profil, reference, p.rayonTerre, onde), p);
    std::printf("== analyse %s, ondes %s : directe max %a, traversante min %a, zone %d–%d\n", nom.c_str(),
                onde == TypeOnde::S ? "S" : "P", a.directeMax, a.traversanteMin, a.zone.debut, a.zone.fin);
    Ecrire("direct", a.tempsDirect);
    Ecrire("traversant", a.tempsTraversant);
    Ecrire("premier", a.tempsPremier);
}

} // namespace

int main() {
    Profils usuel{};
    InitModeleUsuel(usuel);
    Tables("modèle usuel", usuel[0], TypeOnde::P, std::nullopt);
    Tables("modèle usuel S", ModeleUsuelS(), TypeOnde::S, std::nullopt);
    for (const ModeleReference m : ModelesReference) {
        const LectureModele lu = LireModeleReference(m);
        for (const TypeOnde onde : {TypeOnde::P, TypeOnde::S}) {
            const EchantillonnageModele e = EchantillonnerModele(lu.modele, RayonTerreDefaut, onde);
            if (e.ok)
                Tables(std::string(NomModeleReference(m)), e.profil, onde, m);
        }
    }
    return 0;
}
