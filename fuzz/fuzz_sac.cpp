// The SAC reader on arbitrary bytes: it reads or refuses without a fault; a refusal says why in French
// and gives no record; a record it accepts holds what the program relies on (a sampling interval in
// range, finite samples, coordinates in range, picks in time order, UTF-8 names). The same bytes in the
// other byte order give the same record or the same reason. An accepted record goes through every
// filter the windows offer and comes out finite.
#include "core/enregistrements/filtre.h"
#include "core/enregistrements/sac.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace sondavel;

namespace {

bool Utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto o = static_cast<unsigned char>(s[i]);
        std::size_t suite = 0;
        if (o >= 0xC2 && o <= 0xDF)
            suite = 1;
        else if (o >= 0xE0 && o <= 0xEF)
            suite = 2;
        else if (o >= 0xF0 && o <= 0xF4)
            suite = 3;
        else if (o >= 0x80)
            return false;
        for (std::size_t k = 1; k <= suite; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += suite + 1;
    }
    return true;
}

void Verifier(bool condition) {
    if (!condition)
        std::abort();
}

bool MemesEnregistrements(const Enregistrement& a, const Enregistrement& b) {
    return a.Nom() == b.Nom() && a.debut == b.debut && a.pas == b.pas && a.evenement == b.evenement &&
           a.position == b.position && a.pointes == b.pointes && *a.echantillons == *b.echantillons;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LectureEnregistrements l = LireSac(data, size, "fuzz.sac");

    // The other byte order: the header's words and the samples turned round.
    if (size >= TailleEnteteSac) {
        std::vector<std::uint8_t> autre(data, data + size);
        for (std::size_t i = 0; i + 4 <= size; i += 4)
            if (i < 440 || i >= TailleEnteteSac)
                std::reverse(autre.begin() + static_cast<std::ptrdiff_t>(i),
                             autre.begin() + static_cast<std::ptrdiff_t>(i + 4));
        const LectureEnregistrements r = LireSac(autre.data(), autre.size(), "fuzz.sac");
        Verifier(r.erreur == l.erreur);
        if (l.Reussie())
            Verifier(MemesEnregistrements(l.enregistrements.front(), r.enregistrements.front()));
    }

    if (!l.Reussie()) {
        Verifier(l.enregistrements.empty() && l.erreur.back() != '.' && Utf8(l.erreur));
        return 0;
    }
    Verifier(l.enregistrements.size() == 1);
    const Enregistrement& e = l.enregistrements.front();
    Verifier(e.pas >= 1e-4 && e.pas <= 1e4);
    Verifier(e.echantillons && e.Taille() >= 1 && TailleEnteteSac + 4 * e.Taille() <= size);
    Verifier(std::all_of(e.echantillons->begin(), e.echantillons->end(),
                         [](float x) { return std::isfinite(x); }));
    for (const std::string* s : {&e.reseau, &e.station, &e.emplacement, &e.canal})
        Verifier(Utf8(*s));
    if (e.position)
        Verifier(std::fabs(e.position->latitude) <= 90 && e.position->longitude >= -180 &&
                 e.position->longitude < 180 && std::isfinite(e.position->altitude));
    if (e.evenement)
        Verifier(std::fabs(e.evenement->latitude) <= 90 && e.evenement->longitude >= -180 &&
                 e.evenement->longitude < 180 && e.evenement->profondeurKm >= -10 &&
                 e.evenement->profondeurKm <= 800 && Utf8(e.evenement->nom));
    Verifier(
        std::is_sorted(e.pointes.begin(), e.pointes.end(),
                       [](const PointeFichier& a, const PointeFichier& b) { return a.instant < b.instant; }));
    for (const PointeFichier& p : e.pointes)
        Verifier(Utf8(p.etiquette));

    if (e.Taille() <= 20000)
        for (const PreReglageFiltre& p : PreReglagesFiltre()) {
            const std::vector<float> y = FiltrerPasseBande(*e.echantillons, e.pas, p.fBas, p.fHaut);
            Verifier(y.size() == e.Taille());
            Verifier(std::all_of(y.begin(), y.end(), [](float x) { return std::isfinite(x); }));
        }
    return 0;
}
