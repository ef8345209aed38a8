// What files and the teacher write for a record's earthquake and station, on arbitrary bytes: dates
// and times (ISO 8601 as in QuakeML and StationXML), and the « Où et quand ? » box's five fields and
// three fields (the input cut at its line ends). Each is read or refused without a fault (no
// overflow of the nanoseconds), and what is read is within the limits promised: an instant of a
// year AnneeMin..AnneeMax that gives back its own date, coordinates and depth in range, finite.
#include "core/enregistrements/instants.h"
#include "core/enregistrements/saisie_enregistrement.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace sondavel;

namespace {

std::vector<std::string> Lignes(std::string_view texte, std::size_t n) {
    std::vector<std::string> lignes(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t fin = texte.find('\n');
        lignes[i] = std::string(texte.substr(0, fin));
        texte = fin == std::string_view::npos ? std::string_view() : texte.substr(fin + 1);
    }
    return lignes;
}

bool Dans(double x, double min, double max) {
    return std::isfinite(x) && x >= min && x <= max;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view texte(reinterpret_cast<const char*>(data), size);

    if (const std::optional<InstantNs> t = LireInstantIso(texte)) {
        const DateHeure d = DateHeureDepuisInstant(*t);
        // An offset may carry the instant a day across the limits, no further.
        if (d.annee < AnneeMin - 1 || d.annee > AnneeMax + 1 || InstantDepuisDate(d) != *t)
            std::abort();
    }

    const std::vector<std::string> l = Lignes(texte, 5);
    const SaisieEvenement e = LireEvenementSaisi({l[0], l[1], l[2], l[3], l[4]});
    if (e.Reussie() != (e.champ == ChampSaisie::Aucun) || (!e.Reussie() && e.erreur.back() != '.'))
        std::abort();
    if (e.Reussie()) {
        const DateHeure d = DateHeureDepuisInstant(e.evenement.origine);
        if (d.annee < AnneeMin || d.annee > AnneeMax || !Dans(e.evenement.latitude, -90, 90) ||
            !Dans(e.evenement.longitude, -180, 180) || !Dans(e.evenement.profondeurKm, 0, ProfondeurMaxKm))
            std::abort();
    }

    const SaisiePosition p = LirePositionSaisie({l[0], l[1], l[2]});
    if (p.Reussie() != (p.champ == ChampSaisie::Aucun))
        std::abort();
    if (p.Reussie() && (!Dans(p.position.latitude, -90, 90) || !Dans(p.position.longitude, -180, 180) ||
                        !Dans(p.position.altitude, AltitudeMinM, AltitudeMaxM)))
        std::abort();
    return 0;
}
