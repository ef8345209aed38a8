#pragma once

#include "core/page/mise_en_page.h"

#include <QString>

namespace sondavel {

// What a print takes from the layout window: the layout, the orientation, grey levels, the number
// of copies and the printer. A value: printing and the PDF export read it, never the window.
struct ChoixImpression {
    EtatMiseEnPage page = MiseEnPageVide;
    bool paysage = false;
    bool enGris = false;
    int nombreCopies = 1;
    // The printer chosen in the list; empty: the system's default.
    QString imprimante;
    // The layout window found no printer: it was never set up.
    bool sansImprimante = false;
};

} // namespace sondavel
