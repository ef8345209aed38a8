#pragma once

#include "core/enregistrements/releves.h"
#include "core/modele/analyse_modele.h"
#include "core/modele/velocity_model.h"
#include "core/sismogrammes/pointes.h"

#include <string>
#include <vector>

namespace sondavel {

// The arrival times as a CSV file for a spreadsheet set up for French: UTF-8 with a byte order
// mark (so that the accents of the header read right), ";" between the columns (the list
// separator where the decimal mark is a comma), lines ended by CR LF. A header line, then one
// line per degree, 0 to 180: the degree and the time in whole seconds, or an empty cell where no
// ray arrived (a time of 0 or less: the read-out on the globe then says "Pas de rai calculé").
std::string TexteTempsCsv(const std::vector<int>& temps);

// The header line, without its line end.
inline constexpr const char* EnteteTempsCsv = "Distance épicentrale (°);Temps d'arrivée (s)";

// The drawn rays' table beside the model's and iasp91's first arrivals computed the same way, for
// comparing: a first line naming the model ("Modèle : <modele>"), the header
// EnteteComparaisonCsv(onde), then one line per degree: the degree, the drawn rays' time (as
// TexteTempsCsv gives it), the model's first arrival over all its rays (`calcule`: the travel-time
// curve's analysis of the model, exact ray theory) and iasp91's (`reelle`: analysed the same way),
// these two to the tenth of a second with a decimal comma. A negative time: an empty cell. A model
// equal to iasp91 has its last two columns equal. When the pupil picked arrivals on the
// seismograms, they follow the table after an empty line: a title line, the header EntetePointesCsv
// and one line per pick (station, time to the tenth of a second, the wave it is taken for). When the
// pupils picked arrivals on real records (`releves`, may be null), they come last, after an empty
// line: the title TitrePointesReellesCsv, the earthquake (LigneSeismeCsv), the header
// EntetePointesReellesCsv and one line per pick, by distance then time: the record, its distance and
// the time after the origin to the hundredth, the phase.
std::string TexteTempsCsvCompare(const std::vector<int>& traces, const std::string& modele,
                                 const std::vector<double>& calcule, const std::vector<double>& reelle,
                                 TypeOnde onde, const std::vector<Pointe>& pointes = {},
                                 const Releves* releves = nullptr);

std::string EnteteComparaisonCsv(TypeOnde onde);
inline constexpr const char* TitrePointesCsv = "Arrivées pointées sur les sismogrammes";
inline constexpr const char* EntetePointesCsv = "Distance épicentrale (°);Temps pointé (s);Onde pointée";
inline constexpr const char* TitrePointesReellesCsv = "Arrivées pointées sur les enregistrements";
inline constexpr const char* EntetePointesReellesCsv =
    "Station;Distance épicentrale (°);Temps après l'origine (s);Phase";

// The earthquake on one line, without its line end, numbers with a decimal comma: « Séisme :
// 2011-03-11 05:46:23,70 UTC ; 38,32° N ; 142,37° E ; 24,4 km », then « ; » and its name when it has
// one. The origin to the hundredth of a second, the epicentre to the hundredth of a degree (N or S,
// E or O, the longitude brought within -180..180), the depth to the tenth of a kilometre.
std::string LigneSeismeCsv(const Evenement& evenement);

// The real records of the lesson as CSV, in the same form: the earthquake (LigneSeismeCsv), the header
// EnteteEnregistrementsCsv, then one line per record in the section's order: its station
// (« II.TLY »), its channel (« BHZ », « 00.BHZ » with a location code), distance and azimuth to the
// hundredth of a degree, its first sample's time after the origin to the thousandth of a second, its
// samples per second to the hundredth, its number of samples, its file's name. Then, after an empty
// line each, the arrivals written in the files (TitrePointesFichiersCsv, when there are some) and
// those the pupils picked (TitrePointesReellesCsv, when there are some), under the header
// EntetePointesReellesCsv, by distance then time. Nothing but the byte order mark when there is no
// record.
std::string TexteEnregistrementsCsv(const Releves& releves);
inline constexpr const char* EnteteEnregistrementsCsv =
    "Station;Canal;Distance épicentrale (°);Azimut (°);Début après l'origine (s);Échantillons par "
    "seconde;Nombre d'échantillons;Fichier";
inline constexpr const char* TitrePointesFichiersCsv = "Arrivées notées dans les fichiers";

// The record section's pulses as CSV, in the same form as the files above: a line naming the model,
// the header EnteteSismogrammesCsv, then for each station (`stations`, degrees) one line per pulse
// of its seismogram (ImpulsionsStation), earliest first: the station, the pulse's time to the tenth
// of a second in the column of its family, and its height on the section's scale (1: the largest
// pulse from 30 to 175 degrees; to the hundredth, empty at a caustic where it has no bound). A
// station that no wave reaches has a line with its degree alone.
std::string TexteSismogrammesCsv(const AnalyseModele& analyse, const std::vector<int>& stations,
                                 const std::string& modele);
inline constexpr const char* EnteteSismogrammesCsv =
    "Distance épicentrale (°);Onde directe (s);Onde passée sous la chute de célérité (s);Hauteur "
    "(échelle de la section)";

} // namespace sondavel
