/*
 * Turns doubles into decimal text, and rounds them by reading that text back, so a shown number
 * and a kept one round alike. Both go through Fixe, whose charconv calls ignore the locale.
 */
#include "core/modele/format_nombre.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace sondavel {

namespace {

// Fixed notation with exactly `decimales` decimals, "." as separator, correctly rounded
// (exact ties to even).
std::string Fixe(double x, int decimales) {
    // For the largest doubles, 309 integer digits, a sign and a point leave room for 89 decimals;
    // text that does not fit gives "0".
    char tampon[400];
    const auto res = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed, decimales);
    if (res.ec != std::errc())
        return "0";
    return std::string(tampon, res.ptr);
}

} // namespace

std::string FormaterNombre(double x, int decimales, const std::string& separateur) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "+\u221E" : "-\u221E";
    if (decimales < 0)
        decimales = 0;
    std::string s = Fixe(x, decimales);
    const auto point = s.find('.');
    // 2.500 becomes 2.5, and 3.000 loses its point too. The separator goes in last because these
    // steps look for '.'.
    if (point != std::string::npos) {
        std::size_t fin = s.size();
        while (fin > point + 1 && s[fin - 1] == '0')
            --fin;
        if (fin == point + 1)
            fin = point;
        s.erase(fin);
    }
    // A value that rounds to zero reads 0, not -0.
    if (s == "-0")
        s = "0";
    const auto p = s.find('.');
    if (p != std::string::npos)
        s.replace(p, 1, separateur);
    return s;
}

double ArrondiDecimales(double x, int decimales) {
    if (!std::isfinite(x))
        return x;
    // Unlike FormaterNombre, this keeps the sign of zero: -0.04 at one decimal gives -0.0.
    const std::string s = Fixe(x, decimales);
    double v = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

} // namespace sondavel
