#pragma once

#include "core/enregistrements/completer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace sondavel {

// Where stations stand, from an FDSN StationXML file (version 1.x, namespace
// http://www.fdsn.org/xml/station/1) as the data centres hand it out beside the records: for each
// network and station (each period of it, from its startDate to its endDate), its latitude,
// longitude and elevation; and for a channel whose coordinates differ from its station's, an entry
// of its own (with its location code). A station whose coordinates are missing, unreadable or out
// of range is left out and said in a remark; the file is refused when it is not StationXML, not
// well-formed, larger than TailleMaxXml, or when no station is left.
struct LectureStations {
    std::vector<StationConnue> stations; // in the file's order
    QStringList remarques;               // French: what was left out and why
    QString erreur;                      // French; empty when the file was read
    bool Reussie() const { return erreur.isEmpty(); }
};

LectureStations LireStationXml(const QByteArray& contenu);
LectureStations LireFichierStationXml(const QString& chemin);

} // namespace sondavel
