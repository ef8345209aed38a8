#pragma once

#include "core/enregistrements/completer.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace sondavel {

// Stations whose place the teacher typed, remembered from one file and one session to the next in
// the program's settings (the INI file of the user's configuration folder), group « stations »,
// one key « RESEAU.STATION » per station (upper case), its value « latitude longitude altitude »
// written with points (« 51.6807 103.6438 579 ») so that a teacher can read and correct it.

// The key of a station: « II.TLY » (« .TLY » when the network is not known).
QString CleStation(const std::string& reseau, const std::string& station);

// The place remembered for a station; nothing when none is (or the one written is unreadable or
// out of range).
std::optional<PositionStation> StationMemorisee(const std::string& reseau, const std::string& station);

// Remembers (or replaces) a station's place.
void MemoriserStation(const std::string& reseau, const std::string& station, const PositionStation& position);

// Every station remembered, as entries for CompleterEnregistrements (all channels of the station).
std::vector<StationConnue> StationsMemorisees();

} // namespace sondavel
