#pragma once

// What the readers of XML files share: the size limit, the file read whole, the document's root
// found with no DTD, French errors, and a bounded list of remarks.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QXmlStreamReader;

namespace sondavel {

// The largest XML file read: a whole network's StationXML or a year of a catalogue's QuakeML is a
// few megabytes.
inline constexpr qint64 TailleMaxXml = 50 * 1024 * 1024;

// The file's bytes, at most TailleMaxXml; otherwise nothing and the French reason in `erreur`.
std::optional<QByteArray> LireFichierXml(const QString& chemin, QString& erreur);

// The refusal of contents larger than TailleMaxXml; empty when they are not.
QString ErreurTailleXml(qint64 octets);

// Reads up to the document's root element. A document with a DTD (« <!DOCTYPE … »: StationXML and
// QuakeML have none; it is how entities that expand without end are declared) is refused, as is
// one that is not well-formed. False with the French reason in `erreur`.
bool AllerALaRacine(QXmlStreamReader& xml, QString& erreur);

// The local name of the document's root element (« FDSNStationXML », « quakeml »), whatever the
// encoding (UTF-8 with or without its byte order mark, UTF-16) and whatever comes before the root
// (declaration, comments); empty when there is none (not XML, or a DTD first).
QString RacineXml(const QByteArray& contenu);

// Why the reader stopped: « Le fichier n'est pas un document XML bien formé (ligne 3, colonne 7). »
QString ErreurXml(const QXmlStreamReader& xml);

// The text of an element's value as a finite number (C notation, "51.6807"); nothing otherwise.
std::optional<double> NombreXml(const QString& texte);

// A list of remarks kept short: the first ones, then how many more.
class Remarques {
public:
    void Ajouter(const QString& remarque);
    QStringList Liste() const;

private:
    QStringList liste_;
    int enTrop_ = 0;
};

} // namespace sondavel
