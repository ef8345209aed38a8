// The lesson file reader on arbitrary bytes: it reads or refuses without a fault, and a lesson it
// accepts, written again, reads back the same (every sample bit for bit, the names, the wave, the
// model and the rays, the real records' files, event, stations and picks), and is written again as
// the same text.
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

bool MemesBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Dans(double x, double min, double max) {
    return x >= min && x <= max;
}

// A name or a path that could break a line of the file.
bool SautDeLigne(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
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

    if (s.enregistrements.size() > MaxEnregistrementsReleves ||
        s.stationsReleves.size() > MaxEnregistrementsReleves || s.pointesReelles.size() > MaxPointesReelles)
        std::abort();
    for (const std::string& chemin : s.enregistrements)
        if (chemin.empty() || SautDeLigne(chemin))
            std::abort();
    if (const std::optional<Evenement>& e = s.evenementReleve)
        if (!Dans(e->latitude, -90, 90) || !Dans(e->longitude, -360, 360) ||
            !Dans(e->profondeurKm, -10, 800) || SautDeLigne(e->nom))
            std::abort();
    for (const StationReleve& st : s.stationsReleves)
        if (st.nom.empty() || st.nom.find(';') != std::string::npos || SautDeLigne(st.nom) ||
            !Dans(st.position.latitude, -90, 90) || !Dans(st.position.longitude, -360, 360) ||
            !Dans(st.position.altitude, -1e5, 1e5))
            std::abort();
    for (const PointeReelle& p : s.pointesReelles)
        if (p.station.empty() || p.station.find(';') != std::string::npos || SautDeLigne(p.station) ||
            SautDeLigne(p.phase) || !Dans(p.distance, 0, 180) || !Dans(p.temps, -1e9, 1e9))
            std::abort();

    const std::string texte = EncoderSeance(s);
    const LectureSeance relue = LireSeance(texte.data(), texte.size());
    if (!relue.ok)
        std::abort();
    const DonneesSeance& r = relue.seance;
    if (!MemeOnde(r.p, s.p) || !MemeOnde(r.s, s.s) || r.onde != s.onde || r.modeleActif != s.modeleActif ||
        r.nbTraces != s.nbTraces || r.stations != s.stations || r.pointes != s.pointes)
        std::abort();
    // The real records' part, numbers bit for bit (-0.0 keeps its sign).
    if (r.enregistrements != s.enregistrements || r.evenementReleve != s.evenementReleve ||
        r.stationsReleves != s.stationsReleves || r.pointesReelles != s.pointesReelles)
        std::abort();
    if (s.evenementReleve && (!MemesBits(r.evenementReleve->latitude, s.evenementReleve->latitude) ||
                              !MemesBits(r.evenementReleve->longitude, s.evenementReleve->longitude) ||
                              !MemesBits(r.evenementReleve->profondeurKm, s.evenementReleve->profondeurKm)))
        std::abort();
    for (std::size_t i = 0; i < s.stationsReleves.size(); ++i) {
        const PositionStation &a = r.stationsReleves[i].position, &b = s.stationsReleves[i].position;
        if (!MemesBits(a.latitude, b.latitude) || !MemesBits(a.longitude, b.longitude) ||
            !MemesBits(a.altitude, b.altitude))
            std::abort();
    }
    for (std::size_t i = 0; i < s.pointesReelles.size(); ++i)
        if (!MemesBits(r.pointesReelles[i].distance, s.pointesReelles[i].distance) ||
            !MemesBits(r.pointesReelles[i].temps, s.pointesReelles[i].temps))
            std::abort();
    if (EncoderSeance(r) != texte)
        std::abort();
    return 0;
}
