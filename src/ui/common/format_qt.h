#pragma once

#include <QString>

namespace sondavel {

// A real as the user reads it: at most `decimales` decimals, no trailing zeros, at least one
// integer digit, with the decimal separator of the user's locale ("0.#", "0.##", "0.###").
QString TexteNombre(double x, int decimales);

// The decimal separator of the user's locale.
QString SeparateurDecimal();

} // namespace sondavel
