#include "core/enregistrements/enregistrement.h"

namespace sondavel {

namespace {

// Days from 1970-01-01 to the first of January of year a (proleptic Gregorian calendar).
std::int64_t JoursAvantAnnee(std::int64_t a) {
    auto avant = [](std::int64_t y) { // leap years in 1..y
        return y / 4 - y / 100 + y / 400;
    };
    return (a - 1970) * 365 + (avant(a - 1) - avant(1969));
}

} // namespace

InstantNs InstantDepuisJourAnnee(int annee, int jourAnnee, int heure, int minute, int seconde,
                                 std::int64_t nanosecondes) {
    const std::int64_t jours = JoursAvantAnnee(annee) + (jourAnnee - 1);
    const std::int64_t secondes = ((jours * 24 + heure) * 60 + minute) * 60 + seconde;
    return secondes * 1'000'000'000 + nanosecondes;
}

bool Enregistrement::Vertical() const {
    return canal.empty() || canal.back() == 'Z' || canal.back() == 'z';
}

std::string Enregistrement::Nom() const {
    std::string nom = reseau + "." + station + ".";
    if (!emplacement.empty())
        nom += emplacement + ".";
    return nom + canal;
}

} // namespace sondavel
