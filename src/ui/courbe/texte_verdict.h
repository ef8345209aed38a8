#pragma once

#include "core/courbe/verdict_courbe.h"

#include <QString>
#include <QStringList>

namespace sondavel {

// The verdict as the pupil reads it, in French, numbers with the locale's decimal separator.
struct TextesVerdict {
    QString zoneModele; // first sentence: the model's shadow zone, or that it has none
    QString familles;   // why: the direct waves and the waves that went below the decrease
    QString bilanZone;  // the model's zone against the real Earth's (same calculation)
    QStringList temps;  // the times compared, one sentence each (empty before the analysis)
    QString observee;   // the observed zone, and why it differs from the calculation
    // The headings of the first and the last part.
    QString titreZone = QStringLiteral("Zone d'ombre");
    QString titreObservee = QStringLiteral("Zone d'ombre observée");
};

TextesVerdict TexteVerdict(const VerdictCourbe& verdict);

// The verdict as rich text, with its headings, as the curve window shows it beside the plot and
// the teacher's sheet prints it.
QString HtmlVerdict(const TextesVerdict& textes);

// For S waves: the sentences on the model's waves, on the real Earth and on what seismographs
// record, in place of the ones on P waves (texte_verdict_s.cpp). The times compared stay.
void AdapterAuxOndesS(TextesVerdict& textes, const VerdictCourbe& verdict);

// The names of the two families of waves, as the legend and the read-out give them.
QString NomFamille(FamilleOnde famille);

// Depth of the top of a decrease of velocity, in km, to the nearest 10 km.
int ProfondeurChuteKm(const ChuteCelerite& chute);

// "2 890 km": thousands apart and the unit on the same line, as French writes them.
QString Km(int km);
// A limit of the model's zone against the real Earth's: "3° plus loin", "2° plus près", "au même
// degré".
QString Decalage(int ecart);

// The pointer read-out at a degree: distance, the model's first arrival there (from its analysis,
// null while it runs) and the real Earth's (same calculation).
QString TexteLecture(int degre, const AnalyseModele* modele, const AnalyseModele& reelle, bool traceFait);

} // namespace sondavel
