#pragma once

#include <QFont>

namespace sondavel {

// The font of the program's windows: "Arial" 8 points (Liberation Sans where Arial itself is not
// installed), the size the windows' layouts were drawn for.
QFont PoliceInterface();

} // namespace sondavel
