#pragma once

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

// The same table beside the real Earth's, for comparing: a first line naming the model
// ("Modèle : <modele>"), then the header of TexteTempsCsv with a third column
// "Terre réelle iasp91 (s)", then one line per degree with the model's time and the real Earth's
// first arrival at that degree (`reelle`, -1 or 0 where none: an empty cell).
std::string TexteTempsCsvCompare(const std::vector<int>& temps, const std::string& modele,
                                 const std::vector<int>& reelle);

inline constexpr const char* EnteteReelleCsv = "Terre réelle iasp91 (s)";

} // namespace sondavel
