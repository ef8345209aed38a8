#pragma once

namespace sondavel {

// pi to double precision (std::numbers trips Qt's moc, so the program keeps its own).
inline constexpr double Pi = 3.141592653589793238462643383279502884;

} // namespace sondavel
