/*
 * Converts the travel time covered between two repaints, cadence / nbTraces sweeps of pasTemps
 * seconds, into wall-clock milliseconds.
 */
#include "core/modele/ralenti.h"

namespace sondavel {

double DelaiRalentiMs(int cadence, int nbTraces, double pasTemps) {
    if (cadence <= 0 || nbTraces <= 0 || pasTemps <= 0)
        return 0;
    const double secondesDeTrajet = pasTemps * cadence / nbTraces;
    return 1000.0 * secondesDeTrajet / SecondesTrajetParSecondeRalenti;
}

} // namespace sondavel
