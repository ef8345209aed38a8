#pragma once

// The CSV of arrival times as the tests read it.
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <vector>

namespace outils {

// A cell of the model's or iasp91's column holds `temps[degre]` to the tenth of a second with a
// decimal comma; it is empty where the time is negative (nothing arrives).
inline bool CelluleDixiemes(const QString& cellule, const std::vector<double>& temps, int degre) {
    const double t = temps[std::size_t(degre)];
    if (t < 0)
        return cellule.isEmpty();
    const QStringList parties = cellule.split(QLatin1Char(','));
    return parties.size() == 2 && parties[1].size() == 1 &&
           std::abs(QString(cellule).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() - t) <=
               0.05 + 1e-9;
}

} // namespace outils
