/*
 * Turns the bytes of a QuakeML document into a list of events with their origin, name and
 * magnitude, plus remarks in French. One forward-only reader goes through the document once: each
 * helper is entered on a start element and returns on its end, so the caller's loop carries on
 * with the next sibling. Evenement1 gathers the children of an event before it picks an origin and
 * checks its numbers. An unusable event costs only a remark, while an XML error discards the whole
 * list.
 */
#include "donnees/quakeml.h"

#include "core/enregistrements/instants.h"
#include "donnees/lecture_xml.h"

#include <QXmlStreamReader>

namespace sondavel {

namespace {

const QString EspaceQuakeMl = QStringLiteral("http://quakeml.org/xmlns/quakeml/1.2");
const QString EspaceBed = QStringLiteral("http://quakeml.org/xmlns/bed/1.2");

// Depths above sea level a catalogue gives (an earthquake under a mountain), taken as 0 km.
constexpr double ProfondeurMinKm = -10;
constexpr double ProfondeurMaxKm = 800;

// The namespace is compared by its URI and not by its prefix, so it does not matter which prefix
// the file binds to it.
bool Element(const QXmlStreamReader& xml, const char* nom) {
    return xml.namespaceUri() == EspaceBed && xml.name() == QLatin1String(nom);
}

// Values stay as text so that a refusal can quote them as written; an unset one means that no
// value was found.
struct OrigineLue {
    QString id;
    std::optional<QString> temps, latitude, longitude, profondeur;
};

struct MagnitudeLue {
    QString id;
    std::optional<double> valeur;
    QString type;
};

struct Description {
    QString texte, type;
};

// Reads the text of <value> inside the current element (a RealQuantity or TimeQuantity).
std::optional<QString> Valeur(QXmlStreamReader& xml) {
    // Uncertainties and other siblings of <value> are skipped. Should <value> occur twice, the
    // last one wins; the result stays unset when there is none.
    std::optional<QString> v;
    while (xml.readNextStartElement()) {
        if (Element(xml, "value"))
            v = xml.readElementText(QXmlStreamReader::SkipChildElements);
        else
            xml.skipCurrentElement();
    }
    return v;
}

OrigineLue Origine(QXmlStreamReader& xml) {
    OrigineLue o;
    o.id = xml.attributes().value(QStringLiteral("publicID")).toString().trimmed();
    while (xml.readNextStartElement()) {
        if (Element(xml, "time"))
            o.temps = Valeur(xml);
        else if (Element(xml, "latitude"))
            o.latitude = Valeur(xml);
        else if (Element(xml, "longitude"))
            o.longitude = Valeur(xml);
        else if (Element(xml, "depth"))
            o.profondeur = Valeur(xml);
        else
            xml.skipCurrentElement();
    }
    return o;
}

MagnitudeLue Magnitude(QXmlStreamReader& xml) {
    MagnitudeLue m;
    m.id = xml.attributes().value(QStringLiteral("publicID")).toString().trimmed();
    while (xml.readNextStartElement()) {
        if (Element(xml, "mag")) {
            // An unreadable number leaves the magnitude unset, which does not cost the event its
            // place in the list.
            if (const std::optional<QString> v = Valeur(xml))
                m.valeur = NombreXml(*v);
        } else if (Element(xml, "type")) {
            m.type = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    return m;
}

Description LireDescription(QXmlStreamReader& xml) {
    Description d;
    while (xml.readNextStartElement()) {
        if (Element(xml, "text"))
            d.texte = xml.readElementText(QXmlStreamReader::SkipChildElements).simplified();
        else if (Element(xml, "type"))
            d.type = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else
            xml.skipCurrentElement();
    }
    return d;
}

// The event's name: its « earthquake name », else its region, else its first description.
QString Nom(const std::vector<Description>& descriptions) {
    // The type is the outer loop, so its rank outweighs the order in the file: a region listed
    // first still gives way to an « earthquake name » further down.
    for (const char* type : {"earthquake name", "region name", "Flinn-Engdahl region"})
        for (const Description& d : descriptions)
            if (d.type == QLatin1String(type) && !d.texte.isEmpty())
                return d.texte;
    for (const Description& d : descriptions)
        if (!d.texte.isEmpty())
            return d.texte;
    return {};
}

// One event, or the French reason why it is left out.
std::optional<EvenementLu> Evenement1(QXmlStreamReader& xml, QString& raison, QString& note) {
    EvenementLu e;
    e.identifiant = xml.attributes().value(QStringLiteral("publicID")).toString().trimmed();
    std::vector<OrigineLue> origines;
    std::vector<MagnitudeLue> magnitudes;
    std::vector<Description> descriptions;
    QString origineChoisie, magnitudeChoisie;
    // The preferred identifiers may stand before or after the elements they name, so nothing is
    // chosen until the event has been read to its end.
    while (xml.readNextStartElement()) {
        if (Element(xml, "origin"))
            origines.push_back(Origine(xml));
        else if (Element(xml, "magnitude"))
            magnitudes.push_back(Magnitude(xml));
        else if (Element(xml, "description"))
            descriptions.push_back(LireDescription(xml));
        else if (Element(xml, "preferredOriginID"))
            origineChoisie = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (Element(xml, "preferredMagnitudeID"))
            magnitudeChoisie = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else
            xml.skipCurrentElement();
    }
    e.evenement.nom = Nom(descriptions).toStdString();
    // The pointer goes into the vector, which must not grow from here on. A preferred magnitude
    // that is not found gives way to the first one without a note, unlike the origin below.
    const MagnitudeLue* m = nullptr;
    for (const MagnitudeLue& x : magnitudes)
        if (!m && !magnitudeChoisie.isEmpty() && x.id == magnitudeChoisie)
            m = &x;
    if (!m && !magnitudes.empty())
        m = &magnitudes.front();
    if (m) {
        e.magnitude = m->valeur;
        e.typeMagnitude = m->type;
    }
    if (origines.empty()) {
        raison = QStringLiteral("aucune origine");
        return std::nullopt;
    }
    const OrigineLue* o = nullptr;
    for (const OrigineLue& x : origines)
        if (!o && !origineChoisie.isEmpty() && x.id == origineChoisie)
            o = &x;
    if (!o) {
        // No note when the event names no preference: the first origin is then the normal choice.
        if (!origineChoisie.isEmpty())
            note = QStringLiteral("l'origine préférée (%1) n'est pas dans le fichier, la première est prise")
                       .arg(origineChoisie);
        o = &origines.front();
    }
    if (!o->temps) {
        raison = QStringLiteral("heure d'origine absente");
        return std::nullopt;
    }
    const std::optional<InstantNs> t = LireInstantIso(o->temps->trimmed().toStdString());
    if (!t) {
        raison = QStringLiteral("heure d'origine « %1 » illisible").arg(o->temps->trimmed());
        return std::nullopt;
    }
    e.evenement.origine = *t;
    // One row per number, so that the three share the same checks. A row holds a reference to the
    // chosen origin's text and a pointer to the destination, so it must not outlive either.
    struct Grandeur {
        const std::optional<QString>& texte;
        const char* nom;
        double minimum, maximum;
        double* cible;
    };
    // Depth stays in metres, the unit of the file, until the loop is over; the address of this
    // variable also serves below to pick the message that gives its limits in km.
    double profondeurM = 0;
    const Grandeur grandeurs[] = {
        {o->latitude, "latitude", -90, 90, &e.evenement.latitude},
        {o->longitude, "longitude", -180, 180, &e.evenement.longitude},
        {o->profondeur, "profondeur", ProfondeurMinKm * 1000, ProfondeurMaxKm * 1000, &profondeurM},
    };
    for (const Grandeur& g : grandeurs) {
        const QString nom = QString::fromLatin1(g.nom);
        if (!g.texte || g.texte->trimmed().isEmpty()) {
            raison = QStringLiteral("%1 absente").arg(nom);
            return std::nullopt;
        }
        const std::optional<double> v = NombreXml(*g.texte);
        if (!v) {
            raison = QStringLiteral("%1 « %2 » illisible").arg(nom, g.texte->trimmed());
            return std::nullopt;
        }
        // Written as a negated acceptance so that a NaN, for which both comparisons are false,
        // would be refused too. For the depth the limits are in metres: -10 km and 800 km become
        // -10000 and 800000.
        if (!(*v >= g.minimum && *v <= g.maximum)) {
            raison = g.cible == &profondeurM ? QStringLiteral("profondeur de %1 m hors de %2 à %3 km")
                                                   .arg(g.texte->trimmed())
                                                   .arg(ProfondeurMinKm)
                                                   .arg(ProfondeurMaxKm)
                                             : QStringLiteral("%1 %2 hors de %3° à %4°")
                                                   .arg(nom, g.texte->trimmed())
                                                   .arg(g.minimum)
                                                   .arg(g.maximum);
            return std::nullopt;
        }
        *g.cible = *v;
    }
    // For example 12300 m gives 12.3 km, while -1500 m gives 0 and adds its own note after the one
    // about the origin, if there is one.
    e.evenement.profondeurKm = profondeurM > 0 ? profondeurM / 1000 : 0;
    if (profondeurM < 0)
        note += QString(note.isEmpty() ? QString() : QStringLiteral(" ; ")) +
                QStringLiteral("profondeur de %1 m (au-dessus du niveau de la mer) prise à 0 km")
                    .arg(o->profondeur->trimmed());
    return e;
}

} // namespace

LectureEvenements LireQuakeMl(const QByteArray& contenu) {
    LectureEvenements resultat;
    resultat.erreur = ErreurTailleXml(contenu.size());
    if (!resultat.erreur.isEmpty())
        return resultat;
    QXmlStreamReader xml(contenu);
    if (!AllerALaRacine(xml, resultat.erreur))
        return resultat;
    if (xml.name() != QLatin1String("quakeml") ||
        (xml.namespaceUri() != EspaceQuakeMl && xml.namespaceUri() != EspaceBed)) {
        resultat.erreur =
            xml.name() == QLatin1String("FDSNStationXML")
                ? QStringLiteral("Ce fichier est un fichier StationXML (des stations), pas un "
                                 "fichier QuakeML (des séismes).")
                : QStringLiteral("Ce fichier n'est pas un fichier QuakeML (version 1.2) : il ne "
                                 "décrit pas de séisme.");
        return resultat;
    }
    Remarques remarques;
    int evenementsVus = 0;
    while (xml.readNextStartElement()) {
        if (!Element(xml, "eventParameters")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (!Element(xml, "event")) {
                xml.skipCurrentElement();
                continue;
            }
            // Counted before the event is judged, so the number is its rank in the file: if the
            // second event has no publicID and is refused, the remark says « n° 2 ».
            ++evenementsVus;
            QString nom = xml.attributes().value(QStringLiteral("publicID")).toString().trimmed();
            if (nom.isEmpty())
                nom = QStringLiteral("n° %1").arg(evenementsVus);
            QString raison, note;
            std::optional<EvenementLu> e = Evenement1(xml, raison, note);
            // The event may be half read, so it is neither kept nor remarked upon. The break
            // leaves the inner loop only; the outer one then stops because the reader returns no
            // further element once it has an error.
            if (xml.hasError())
                break;
            if (!e) {
                remarques.Ajouter(QStringLiteral("Séisme %1 : %2, séisme laissé de côté.").arg(nom, raison));
                continue;
            }
            if (!note.isEmpty())
                remarques.Ajouter(QStringLiteral("Séisme %1 : %2.").arg(nom, note));
            resultat.evenements.push_back(std::move(*e));
        }
    }
    // Reading on to the end brings out errors placed after the root, which the loops above do not
    // reach.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    resultat.remarques = remarques.Liste();
    if (xml.hasError()) {
        resultat.erreur = ErreurXml(xml);
        // Events read before the error are dropped, so a broken file does not yield a partial
        // list; remarks already made stay.
        resultat.evenements.clear();
    } else if (evenementsVus == 0) {
        resultat.erreur = QStringLiteral("Le fichier QuakeML ne décrit aucun séisme.");
    } else if (resultat.evenements.empty()) {
        resultat.erreur = QStringLiteral("Aucun séisme du fichier QuakeML n'a d'origine complète (heure, "
                                         "latitude, longitude et profondeur).");
    }
    return resultat;
}

LectureEvenements LireFichierQuakeMl(const QString& chemin) {
    QString erreur;
    const std::optional<QByteArray> contenu = LireFichierXml(chemin, erreur);
    if (!contenu) {
        LectureEvenements resultat;
        resultat.erreur = erreur;
        return resultat;
    }
    return LireQuakeMl(*contenu);
}

} // namespace sondavel
