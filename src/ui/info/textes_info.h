#pragma once

#include <QString>

namespace sondavel {

// The built-in texts of the three pages of the information window, lines separated by '\n'
// (no line break after the last line). A file "infogene.txt", "inforais.txt" or "infomoho.txt"
// in the working directory replaces the matching text.
QString TexteInfoGene(); // "Zone d'ombre et structure du globe"
QString TexteInfoRais(); // "Les rais sismiques"
QString TexteInfoMoho(); // "Recherche du Moho", above the figure
// The fourth page, "La courbe": the travel-time curve window, its verdict and the
// reference models. No file replaces it.
QString TexteInfoCourbe();

} // namespace sondavel
