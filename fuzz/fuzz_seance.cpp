// The lesson file reader on arbitrary bytes: it reads or refuses without a fault, and a lesson it
// accepts, written again, reads back the same (every sample bit for bit, the names, the wave, the
// model and the rays), and is written again as the same text.
#include "core/seance/fichier_seance.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace sondavel;

namespace {

// Bit for bit: a NaN read from text is always the same NaN of its sign ("nan(...)"'s payload is
// not read), so a NaN that went through the text once keeps its bits from then on.
bool MemesProfils(const VelocityProfile& a, const VelocityProfile& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

bool MemeOnde(const ModelesSeanceOnde& a, const ModelesSeanceOnde& b) {
    return MemesProfils(a.profils[0], b.profils[0]) && MemesProfils(a.profils[1], b.profils[1]) &&
           a.nomCharge == b.nomCharge && a.deReference == b.deReference;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LectureSeance lecture = LireSeance(reinterpret_cast<const char*>(data), size);
    if (!lecture.ok) {
        if (lecture.erreur.empty() || lecture.erreur.back() == '.')
            std::abort();
        return 0;
    }
    const DonneesSeance& s = lecture.seance;
    if (s.nbTraces < NbTracesMin || s.nbTraces > NbTracesMax || s.nbTraces % 2 == 0 ||
        (s.modeleActif != 0 && s.modeleActif != 1) || (s.onde != TypeOnde::P && s.onde != TypeOnde::S))
        std::abort();
    if (!std::is_sorted(s.stations.begin(), s.stations.end()) ||
        std::adjacent_find(s.stations.begin(), s.stations.end()) != s.stations.end())
        std::abort();
    for (const Pointe& p : s.pointes)
        if (!std::binary_search(s.stations.begin(), s.stations.end(), p.degre) || !(p.temps >= 0) ||
            p.etiquette.find('\n') != std::string::npos)
            std::abort();
    for (const ModelesSeanceOnde* o : {&s.p, &s.s})
        if (o->nomCharge.size() > TailleMaxNomSeance || o->nomCharge.find('\n') != std::string::npos ||
            (o->deReference && o->nomCharge.empty()))
            std::abort();

    const std::string texte = EncoderSeance(s);
    const LectureSeance relue = LireSeance(texte.data(), texte.size());
    if (!relue.ok)
        std::abort();
    const DonneesSeance& r = relue.seance;
    if (!MemeOnde(r.p, s.p) || !MemeOnde(r.s, s.s) || r.onde != s.onde || r.modeleActif != s.modeleActif ||
        r.nbTraces != s.nbTraces || r.stations != s.stations || r.pointes != s.pointes)
        std::abort();
    if (EncoderSeance(r) != texte)
        std::abort();
    return 0;
}
