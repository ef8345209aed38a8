// The miniSEED reader on arbitrary bytes: it reads or refuses without a fault (libmseed included:
// nothing read past the data, nothing leaked), a refusal is a French sentence without a final
// period and gives no record, and what it accepts holds together: named channels, a positive step,
// finite samples, segments of a channel in time order.
#include "core/enregistrements/miniseed.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace sondavel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LectureEnregistrements lecture = LireMiniSeed(data, size, "fuzz.mseed");
    if (!lecture.Reussie()) {
        if (lecture.erreur.back() == '.' || !lecture.enregistrements.empty())
            std::abort();
        return 0;
    }
    if (lecture.enregistrements.empty())
        std::abort();
    std::size_t total = 0;
    for (std::size_t i = 0; i < lecture.enregistrements.size(); ++i) {
        const Enregistrement& e = lecture.enregistrements[i];
        if (!e.echantillons || e.Taille() == 0 || !(e.pas > 0) || !std::isfinite(e.pas) || e.evenement ||
            e.position || !e.pointes.empty() || e.fichier != "fuzz.mseed")
            std::abort();
        for (float v : *e.echantillons)
            if (!std::isfinite(v))
                std::abort();
        if (i > 0) {
            const Enregistrement& a = lecture.enregistrements[i - 1];
            if (a.Nom() == e.Nom() && a.debut > e.debut)
                std::abort();
        }
        total += e.Taille();
    }
    // Each record's samples fit in it: Steim 2, the densest encoding, packs 7 in 4 bytes.
    if (total * 4 > size * 7)
        std::abort();
    return 0;
}
