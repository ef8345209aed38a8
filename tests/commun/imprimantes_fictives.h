#pragma once

// The printers the print layout window is offered, chosen by a test. Header only: the tests that
// include it link the output library (sondavel_output), the kit does not.

#include "ui/output/gestion_impression.h"

#include <QStringList>

namespace outils {

// Gives the layout windows created while it lives this list of printers (`courante`: the index of
// the system's current printer, -1 for none); on destruction the system's list comes back.
class ImprimantesFictives {
public:
    explicit ImprimantesFictives(QStringList noms, int courante) {
        sondavel::RemplacerListeImprimantes([noms, courante] {
            return sondavel::ListeImprimantes{noms, courante};
        });
    }
    ~ImprimantesFictives() { sondavel::RemplacerListeImprimantes(nullptr); }
    ImprimantesFictives(const ImprimantesFictives&) = delete;
    ImprimantesFictives& operator=(const ImprimantesFictives&) = delete;
};

} // namespace outils
