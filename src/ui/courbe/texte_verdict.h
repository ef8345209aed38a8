#pragma once

#include "ui/courbe/verdict_courbe.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sondavel {

// The verdict as the pupil reads it, in French, numbers with the locale's decimal separator.
struct TextesVerdict {
    QString zoneModele; // the model's shadow zone, or why there is none to speak of
    QString zoneReelle; // the real Earth's, computed and observed
    QString bilanZone;  // the two compared (empty when there is nothing to compare)
    QStringList temps;  // the times compared, one line each (empty before the first trace)
    QString note;       // why the computed and the observed limits differ
};

TextesVerdict TexteVerdict(const VerdictCourbe& verdict);

// The pointer read-out at a degree: distance, the model's time and the real Earth's.
QString TexteLecture(int degre, const std::vector<int>& tempsModele, bool disponibles);

} // namespace sondavel
