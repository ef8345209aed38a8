// The model loader followed by what the main window does with what it read: the entered model,
// decoded from arbitrary file bytes, is traced when usable (any number of rays 1..2001), and every
// trace must end, within its sweep bound, with each ray either back at the surface or given up.
#include "lecteur.h"

#include "core/modele/fichier_modele.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"

#include <cstdlib>
#include <cstring>

using namespace sondavel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sondavel_fuzz::Lecteur lecteur(data, size);
    const int nbTraces = lecteur.Entre(1, 2001);
    const int balayagesMax = lecteur.Entre(1, 400);
    const int cadence = lecteur.Entre(1, 50000);

    Profils profils{};
    InitModeleUsuel(profils);
    profils[1] = DecoderModele(lecteur.Reste(), lecteur.Taille());
    // The file's bytes come back bit for bit from a save.
    const auto octets = EncoderModele(profils[1]);
    const VelocityProfile relu = DecoderModele(octets.data(), octets.size());
    if (std::memcmp(relu.data(), profils[1].data(), sizeof relu) != 0)
        std::abort();

    int modele = ModeleApresRepli(profils, 1);
    if (!ProfilUtilisable(profils[modele]))
        return 0; // the window refuses it with a message

    ParametresTrace p;
    p.nbTraces = nbTraces;
    p.balayagesMax = balayagesMax;
    p.echelle = 230.0 / p.rayonTerre;
    TraceurRais traceur(profils, modele, p);
    traceur.Demarrer();
    long segments = 0;
    const BilanTrace bilan = traceur.Balayer(
        cadence,
        [&](int x1, int y1, int x2, int y2) {
            // Every drawn segment lies inside the globe's picture (500 x 500, centre 250, 250).
            for (int c : {x1, y1, x2, y2})
                if (c < 0 || c >= 500)
                    std::abort();
            ++segments;
        },
        [] { return true; });
    if (bilan.balayages > balayagesMax)
        std::abort();
    if (bilan.arrives + bilan.perdus != nbTraces)
        std::abort();
    if (segments > static_cast<long>(nbTraces) * balayagesMax)
        std::abort();
    for (int t : traceur.Temps())
        if (t < -1)
            std::abort();
    return 0;
}
