/*
 * Extracts the positions of stations, and of channels that stand elsewhere, from the bytes of a
 * StationXML document. The root is checked first, then a Lecteur walks down the networks, stations
 * and channels with a single forward-only reader, each level consuming its element to the end
 * before its caller goes on. A station is judged only after its children are read, so its channels
 * wait in a local vector until its position is known. Stations and channels that cannot be used
 * become remarks; an XML error empties the list of stations.
 */
#include "donnees/stationxml.h"

#include "core/enregistrements/instants.h"
#include "donnees/lecture_xml.h"

#include <QXmlStreamReader>

#include <optional>

namespace sondavel {

namespace {

const QString EspaceStationXml = QStringLiteral("http://www.fdsn.org/xml/station/1");

// The coordinates of a station or a channel as written, before they are checked.
struct Coordonnees {
    std::optional<QString> latitude, longitude, altitude;
};

// The period of a station or channel, from its attributes (an unreadable date is no limit).
void LirePeriode(const QXmlStreamReader& xml, StationConnue& s) {
    // An absent or empty attribute leaves that end of the period open.
    const auto date = [&](const QString& nom) -> std::optional<InstantNs> {
        const QStringView v = xml.attributes().value(nom);
        return v.isEmpty() ? std::nullopt : LireInstantIso(v.toString().toStdString());
    };
    // Both ends are assigned even when unset, so a channel copied from its station takes its own
    // period and does not keep the station's.
    s.debut = date(QStringLiteral("startDate"));
    s.fin = date(QStringLiteral("endDate"));
}

QString Code(const QXmlStreamReader& xml, const QString& attribut) {
    QString code = xml.attributes().value(attribut).toString().trimmed();
    return code == QStringLiteral("--") ? QString() : code; // "--" writes the empty location code
}

// Elements of another namespace, such as a data centre's extensions, fail this test and are not
// taken for the standard ones, even with the same name.
bool DansEspace(const QXmlStreamReader& xml, const char* nom) {
    return xml.namespaceUri() == EspaceStationXml && xml.name() == QLatin1String(nom);
}

// Reads Latitude, Longitude and Elevation among the children of the current element; `enfant` is
// called at the start of any other child, which it reads or skips.
template <class Enfant> void LireCoordonnees(QXmlStreamReader& xml, Coordonnees& c, Enfant enfant) {
    // `enfant` must consume its element entirely. If it left the child open, the loop would step
    // into that child's contents and take its end tag for the end of the parent.
    while (xml.readNextStartElement()) {
        if (DansEspace(xml, "Latitude"))
            c.latitude = xml.readElementText(QXmlStreamReader::SkipChildElements);
        else if (DansEspace(xml, "Longitude"))
            c.longitude = xml.readElementText(QXmlStreamReader::SkipChildElements);
        else if (DansEspace(xml, "Elevation"))
            c.altitude = xml.readElementText(QXmlStreamReader::SkipChildElements);
        else
            enfant();
    }
}

// The position written, or the French reason why it cannot be taken.
std::optional<PositionStation> Position(const Coordonnees& c, QString& raison) {
    struct Valeur {
        const std::optional<QString>& texte;
        const char* nom;
        double borne;
    };
    PositionStation p;
    double* cibles[] = {&p.latitude, &p.longitude};
    // The order matches `cibles`, since both arrays are walked with one index.
    const Valeur valeurs[] = {{c.latitude, "latitude", 90}, {c.longitude, "longitude", 180}};
    for (int i = 0; i < 2; ++i) {
        const Valeur& v = valeurs[i];
        const QString nom = QString::fromLatin1(v.nom);
        if (!v.texte || v.texte->trimmed().isEmpty()) {
            raison = QStringLiteral("%1 absente").arg(nom);
            return std::nullopt;
        }
        const std::optional<double> x = NombreXml(*v.texte);
        if (!x) {
            raison = QStringLiteral("%1 « %2 » illisible").arg(nom, v.texte->trimmed());
            return std::nullopt;
        }
        // The negation would also refuse a NaN. The single bound fills both places of %3, giving «
        // latitude 95 hors de -90° à 90° ».
        if (!(*x >= -v.borne && *x <= v.borne)) {
            raison = QStringLiteral("%1 %2 hors de -%3° à %3°").arg(nom, v.texte->trimmed()).arg(v.borne);
            return std::nullopt;
        }
        *cibles[i] = *x;
    }
    // The elevation matters to no distance: an unreadable one is taken as 0.
    if (c.altitude)
        p.altitude = NombreXml(*c.altitude).value_or(0);
    return p;
}

// State of one pass through the document. The reader and the result belong to LireStationXml and
// are held by reference, so a Lecteur must not outlive that call.
struct Lecteur {
    QXmlStreamReader& xml;
    LectureStations& resultat;
    Remarques remarques;
    int stationsVues = 0;

    void Reseau() {
        const QString reseau = Code(xml, QStringLiteral("code"));
        while (xml.readNextStartElement()) {
            if (DansEspace(xml, "Station"))
                Station(reseau);
            else
                xml.skipCurrentElement();
        }
    }

    void Station(const QString& reseau) {
        // Counted before any check, so that the final error can tell a file without stations from
        // one where none was usable.
        ++stationsVues;
        StationConnue station;
        station.reseau = reseau.toStdString();
        station.station = Code(xml, QStringLiteral("code")).toStdString();
        LirePeriode(xml, station);
        const QString nom = reseau + QLatin1Char('.') + QString::fromStdString(station.station);
        Coordonnees c;
        // Channels wait here because comparing them needs the station's position, wherever it
        // stands among the children.
        std::vector<StationConnue> canaux;
        LireCoordonnees(xml, c, [&] {
            if (DansEspace(xml, "Channel"))
                Canal(station, nom, canaux);
            else
                xml.skipCurrentElement();
        });
        if (xml.hasError())
            return;
        // The return also drops the channels gathered for this station, as they would have no
        // station code either.
        if (station.station.empty()) {
            remarques.Ajouter(QStringLiteral("Une station du réseau %1 sans code a été laissée de côté.")
                                  .arg(reseau.isEmpty() ? QStringLiteral("(sans code)") : reseau));
            return;
        }
        QString raison;
        const std::optional<PositionStation> p = Position(c, raison);
        // When the station has no usable position, the channels that have one are all kept, so its
        // place may still be known through them.
        if (p) {
            station.position = *p;
            resultat.stations.push_back(station);
        } else {
            remarques.Ajouter(QStringLiteral("Station %1 : %2, station laissée de côté.").arg(nom, raison));
        }
        // A channel's own entry only where it says another place than its station.
        for (const StationConnue& canal : canaux)
            if (!p || !(canal.position == *p))
                resultat.stations.push_back(canal);
    }

    void Canal(const StationConnue& station, const QString& nomStation, std::vector<StationConnue>& canaux) {
        StationConnue canal = station;
        // A missing code or "--" sets an empty location instead of leaving the field unset, so the
        // entry stands for one precise location.
        canal.emplacement = Code(xml, QStringLiteral("locationCode")).toStdString();
        canal.canal = Code(xml, QStringLiteral("code")).toStdString();
        LirePeriode(xml, canal);
        Coordonnees c;
        LireCoordonnees(xml, c, [&] { xml.skipCurrentElement(); });
        if (xml.hasError())
            return;
        QString raison;
        if (const std::optional<PositionStation> p = Position(c, raison)) {
            canal.position = *p;
            canaux.push_back(canal);
        } else {
            // Gives « II.TLY.00.BHZ », or « II.TLY.BHZ » when the location code is empty.
            QString nom = nomStation + QLatin1Char('.');
            if (!canal.emplacement->empty())
                nom += QString::fromStdString(*canal.emplacement) + QLatin1Char('.');
            nom += QString::fromStdString(*canal.canal);
            remarques.Ajouter(QStringLiteral("Canal %1 : %2, canal laissé de côté.").arg(nom, raison));
        }
    }
};

} // namespace

LectureStations LireStationXml(const QByteArray& contenu) {
    LectureStations resultat;
    resultat.erreur = ErreurTailleXml(contenu.size());
    if (!resultat.erreur.isEmpty())
        return resultat;
    QXmlStreamReader xml(contenu);
    if (!AllerALaRacine(xml, resultat.erreur))
        return resultat;
    if (!DansEspace(xml, "FDSNStationXML")) {
        resultat.erreur =
            xml.name() == QLatin1String("quakeml")
                ? QStringLiteral("Ce fichier est un fichier QuakeML (des séismes), pas un fichier StationXML "
                                 "(des stations).")
                : QStringLiteral("Ce fichier n'est pas un fichier StationXML de la FDSN (version 1) : il ne "
                                 "décrit pas de stations.");
        return resultat;
    }
    Lecteur lecteur{xml, resultat, {}, 0};
    while (xml.readNextStartElement()) {
        if (DansEspace(xml, "Network"))
            lecteur.Reseau();
        else
            xml.skipCurrentElement();
    }
    // Anything after the root (a second root, text) is an error too.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    resultat.remarques = lecteur.remarques.Liste();
    if (xml.hasError()) {
        resultat.erreur = ErreurXml(xml);
        // What was read before the error is dropped, so that the caller gets no partial list; the
        // remarks are kept.
        resultat.stations.clear();
    } else if (lecteur.stationsVues == 0) {
        resultat.erreur = QStringLiteral("Le fichier StationXML ne décrit aucune station.");
    } else if (resultat.stations.empty()) {
        resultat.erreur = QStringLiteral("Aucune station du fichier StationXML n'a de coordonnées valables.");
    }
    return resultat;
}

LectureStations LireFichierStationXml(const QString& chemin) {
    QString erreur;
    const std::optional<QByteArray> contenu = LireFichierXml(chemin, erreur);
    if (!contenu) {
        LectureStations resultat;
        resultat.erreur = erreur;
        return resultat;
    }
    return LireStationXml(*contenu);
}

} // namespace sondavel
