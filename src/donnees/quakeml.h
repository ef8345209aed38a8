#pragma once

#include "core/enregistrements/enregistrement.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sondavel {

// An earthquake of a QuakeML file, with what the program shows beside it.
struct EvenementLu {
    Evenement evenement;             // origin time, epicentre, depth in km, name (the description)
    std::optional<double> magnitude; // the preferred magnitude, else the first; none when not given
    QString typeMagnitude;           // « Mw », « mb »… ; may be empty
    QString identifiant;             // the event's publicID
};

// The earthquakes of a QuakeML 1.2 file (root q:quakeml, elements in the namespace
// http://quakeml.org/xmlns/bed/1.2) as the data centres' event services hand them out: for each
// event its preferred origin (the first when none is named), the origin time to the nanosecond,
// latitude, longitude and depth (given in metres in the file, kept in kilometres). A file may hold
// several events: all are returned, the caller chooses. An event whose origin lacks one of these
// values or holds one out of range is left out and said in a remark (a depth a little above sea
// level is taken as 0 km, and said too); the file is refused when it is not QuakeML, not
// well-formed, larger than TailleMaxXml, or when no event is left.
struct LectureEvenements {
    std::vector<EvenementLu> evenements; // in the file's order
    QStringList remarques;               // French
    QString erreur;                      // French; empty when the file was read
    bool Reussie() const { return erreur.isEmpty(); }
};

LectureEvenements LireQuakeMl(const QByteArray& contenu);
LectureEvenements LireFichierQuakeMl(const QString& chemin);

} // namespace sondavel
