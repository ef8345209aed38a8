/*
 * Places a pick's time against a record's span, a time equal to either end counting as inside, and
 * puts a pick's wave into words, its family taking precedence over the pupil's own label.
 */
#include "core/sismogrammes/pointes.h"

namespace sondavel {

PlacePointeFichier PlaceDansEnregistrement(double temps, double debut, double fin) {
    if (temps < debut)
        return PlacePointeFichier::AvantLeDebut;
    return temps > fin ? PlacePointeFichier::ApresLaFin : PlacePointeFichier::Dedans;
}

std::string NomPointe(const Pointe& pointe) {
    switch (pointe.famille) {
    case FamilleOnde::Directe:
        return "onde directe";
    case FamilleOnde::Traversante:
        return "onde passée sous la chute de célérité";
    case FamilleOnde::Aucune:
        break;
    }
    return pointe.etiquette.empty() ? std::string("onde non nommée") : pointe.etiquette;
}

} // namespace sondavel
