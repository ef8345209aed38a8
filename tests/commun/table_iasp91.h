#pragma once

// iasp91's first arrivals (the earliest of P, PKP and PKIKP for a focus at the surface), computed
// from the published model by a tau-p integration and checked against TauP, beside the project.
// Header only: a test that includes it is given SONDAVEL_REFERENCES by sondavel_test.

#include "core/modele/analyse_modele.h"

#include <QFile>
#include <QList>

#include <vector>

namespace sondavel {

// The time at each whole degree 0..180, -1 where none of them arrives; empty when the tables are
// not beside the project.
inline std::vector<double> TableIasp91() {
    QFile f(QStringLiteral(SONDAVEL_REFERENCES "/iasp91_first_arrivals.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::vector<double> t(NbDegres, -1);
    f.readLine();
    while (!f.atEnd()) {
        const QList<QByteArray> c = f.readLine().trimmed().split(',');
        if (c.size() == 3 && !c[1].isEmpty())
            t[c[0].toUInt()] = c[1].toDouble();
    }
    return t;
}

// The degrees where the table has no arrival: its shadow zone.
inline ZoneOmbre OmbreDeLaTable(const std::vector<double>& table) {
    ZoneOmbre z;
    for (int d = 0; d < static_cast<int>(table.size()); ++d)
        if (table[static_cast<std::size_t>(d)] < 0) {
            z.debut = z.existe ? z.debut : d;
            z.fin = d;
            z.existe = true;
        }
    return z;
}

} // namespace sondavel
