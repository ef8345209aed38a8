/*
 * Builds the interface font, with a sans-serif hint for choosing a substitute.
 */
#include "ui/common/police.h"

namespace sondavel {

QFont PoliceInterface() {
    QFont police(QStringLiteral("Arial"));
    police.setPointSize(8);
    police.setStyleHint(QFont::SansSerif);
    return police;
}

} // namespace sondavel
