#pragma once

#include <string>

namespace sondavel {

// Writes x with at most `decimales` decimals, no trailing zeros and at least one integer digit
// (the patterns "0.#", "0.##", "0.###"), with `separateur` as the decimal separator. The value is
// rounded to that many decimals from its exact binary value, halves to even.
std::string FormaterNombre(double x, int decimales, const std::string& separateur = ".");

// Rounds x to `decimales` decimals the way a decimal field that shows that many decimals keeps it.
double ArrondiDecimales(double x, int decimales);

} // namespace sondavel
