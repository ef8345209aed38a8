// Prints what the program reads from record files (SAC, then miniSEED when a file is not SAC, as the
// record section opens them), so that two builds can be compared byte for byte: scripts/windows
// compares the Windows program's reading with Linux's, libmseed built from the same source for each.
// Each record's names, start, sampling interval, event, station position and file picks, and every
// sample; a refused file's reason. Reals are written in hexadecimal, so that equal text means equal
// bits.
#include "core/enregistrements/miniseed.h"
#include "core/enregistrements/sac.h"

#include <cstdio>
#include <string>

using namespace sondavel;

namespace {

void Ecrire(const Enregistrement& e) {
    std::printf("enregistrement %s (%s) debut %lld pas %a echantillons %zu\n", e.Nom().c_str(),
                e.fichier.c_str(), static_cast<long long>(e.debut), e.pas, e.Taille());
    if (e.evenement)
        std::printf("seisme %lld %a %a %a\n", static_cast<long long>(e.evenement->origine),
                    e.evenement->latitude, e.evenement->longitude, e.evenement->profondeurKm);
    if (e.position)
        std::printf("station %a %a %a\n", e.position->latitude, e.position->longitude, e.position->altitude);
    for (const PointeFichier& p : e.pointes)
        std::printf("pointe %lld %s\n", static_cast<long long>(p.instant), p.etiquette.c_str());
    if (!e.echantillons)
        return;
    std::size_t i = 0;
    for (const float v : *e.echantillons)
        std::printf("%a%c", static_cast<double>(v), ++i % 8 == 0 ? '\n' : ' ');
    if (i % 8 != 0)
        std::printf("\n");
}

} // namespace

// The files are named on the command line (on Windows in the system's code page: ASCII names).
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string chemin = argv[i];
        std::printf("== %s\n", chemin.c_str());
        LectureEnregistrements l = LireFichierSac(chemin);
        if (!l.Reussie()) {
            std::printf("pas SAC : %s\n", l.erreur.c_str());
            l = LireFichierMiniSeed(chemin);
        }
        if (!l.Reussie())
            std::printf("refusé : %s\n", l.erreur.c_str());
        for (const Enregistrement& e : l.enregistrements)
            Ecrire(e);
    }
    return 0;
}
