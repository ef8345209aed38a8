#pragma once

// A file handed to the record section, read by what it turns out to be: a record (SAC, miniSEED),
// the stations' positions (StationXML) or the earthquakes (QuakeML).

#include "core/enregistrements/enregistrement.h"
#include "donnees/quakeml.h"
#include "donnees/stationxml.h"

#include <QString>

#include <optional>

namespace sondavel {

struct FichierSismo {
    QString nom;                            // the file's name, for the messages
    LectureEnregistrements enregistrements; // a record file, or the reason none of the formats fit
    std::optional<LectureStations> stations;
    std::optional<LectureEvenements> evenements;
};

// Reads the file at `chemin`. Something that is not an ordinary file (a folder, a named pipe, a
// device) is refused before anything opens it. The format is the one the file reads as: a valid SAC
// header, else miniSEED's fixed header, else an XML document whose root element is StationXML's or
// QuakeML's (in any encoding XML allows). When none fits, the reason is that of the format the
// file's name or its root element says (« .sac », « .xml »), else miniSEED's. Records read carry the
// file's fingerprint (EmpreinteFichier).
FichierSismo LireFichierSismo(const QString& chemin);

} // namespace sondavel
