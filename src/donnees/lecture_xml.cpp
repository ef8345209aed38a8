/*
 * Loads an XML file into memory within a size limit and gives XML readers their common steps:
 * reaching the root element, reading numbers, wording errors and keeping a bounded list of
 * remarks. LireFichierXml and AllerALaRacine signal failure by their return value and explain it
 * in erreur. RacineXml uses a parser of its own, so a caller can choose a format by the root's
 * name and then parse the same bytes from their start.
 */
#include "donnees/lecture_xml.h"

#include "core/enregistrements/fichier_ordinaire.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cmath>

namespace sondavel {

namespace {
constexpr int RemarquesMax = 30;
}

// An empty string means the size is accepted, the limit itself included; LireFichierXml relies on
// this for both of its checks.
QString ErreurTailleXml(qint64 octets) {
    if (octets <= TailleMaxXml)
        return {};
    return QStringLiteral("Le fichier est trop grand (plus de %1 Mo) : Sondavel ne lit pas de fichier XML "
                          "de cette taille.")
        .arg(TailleMaxXml / (1024 * 1024));
}

std::optional<QByteArray> LireFichierXml(const QString& chemin, QString& erreur) {
    QFile fichier(chemin);
    const QString nom = QFileInfo(chemin).fileName();
    if (!fichier.exists()) {
        erreur = NomIllisible(chemin.toStdString())
                     ? QStringLiteral("« %1 » : %2.").arg(nom, QString::fromUtf8(TexteNomIllisible))
                     : QStringLiteral("Le fichier « %1 » n'existe pas.").arg(nom);
        return std::nullopt;
    }
    // Looked at before it is opened: a named pipe with no writer would block the reading for good.
    if (!QFileInfo(chemin).isFile()) {
        erreur = QFileInfo(chemin).isDir()
                     ? QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(nom)
                     : QStringLiteral("« %1 » n'est pas un fichier ordinaire.").arg(nom);
        return std::nullopt;
    }
    if (!fichier.open(QIODevice::ReadOnly)) {
        erreur = QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(nom);
        return std::nullopt;
    }
    // Checked before reading, so that a file already known to be too large is not loaded. The
    // assignment also clears any message left in erreur by the caller.
    erreur = ErreurTailleXml(fichier.size());
    if (!erreur.isEmpty())
        return std::nullopt;
    // One byte more than allowed tells a file that grew, or a device with no size, from a full one.
    QByteArray contenu = fichier.read(TailleMaxXml + 1);
    erreur = ErreurTailleXml(contenu.size());
    if (!erreur.isEmpty())
        return std::nullopt;
    // QFile's read returns a byte array even when it fails, possibly an empty or partial one, so
    // only the error state tells a failed read from a short file.
    if (fichier.error() != QFileDevice::NoError) {
        erreur = QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(nom);
        return std::nullopt;
    }
    return contenu;
}

// A document cut short gets its own message, as the position where parsing stopped would tell the
// user little.
QString ErreurXml(const QXmlStreamReader& xml) {
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QStringLiteral("Le fichier s'arrête avant la fin du document XML (incomplet ?).");
    return QStringLiteral("Le fichier n'est pas un document XML bien formé (ligne %1, colonne %2).")
        .arg(xml.lineNumber())
        .arg(xml.columnNumber());
}

// On success the parser rests on the root's start tag, from which the caller can go on reading. A
// DTD comes before the root in XML, so it is met here, before any content. The loop also ends on a
// parsing error, since atEnd() is then true.
bool AllerALaRacine(QXmlStreamReader& xml, QString& erreur) {
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            erreur = QStringLiteral("Le fichier contient une déclaration de type de document (DTD), que "
                                    "Sondavel ne lit pas.");
            return false;
        case QXmlStreamReader::StartElement:
            return true;
        default:
            break;
        }
    }
    // Ended before any element: an empty file, or one with a declaration and comments only.
    erreur = xml.error() == QXmlStreamReader::NotWellFormedError
                 ? ErreurXml(xml)
                 : QStringLiteral("Le fichier ne contient aucun élément XML.");
    return false;
}

QString RacineXml(const QByteArray& contenu) {
    QXmlStreamReader xml(contenu);
    QString erreur;
    // The reason for a failure is dropped: an empty name stands for a refused DTD as much as for a
    // missing root.
    return AllerALaRacine(xml, erreur) ? xml.name().toString() : QString();
}

std::optional<double> NombreXml(const QString& texte) {
    bool lu = false;
    const double v = texte.trimmed().toDouble(&lu);
    if (!lu || !std::isfinite(v))
        return std::nullopt;
    return v;
}

void Remarques::Ajouter(const QString& remarque) {
    // Remarks past the limit are only counted: of 33, the first 30 are kept and Liste() ends with
    // a line for the 3 others.
    if (liste_.size() < RemarquesMax)
        liste_.append(remarque);
    else
        ++enTrop_;
}

QStringList Remarques::Liste() const {
    // The closing line goes into a copy, so remarks can still be added after a call without it
    // being stored among them.
    QStringList l = liste_;
    if (enTrop_ > 0)
        l.append(enTrop_ == 1 ? QStringLiteral("… et une autre remarque.")
                              : QStringLiteral("… et %1 autres remarques.").arg(enTrop_));
    return l;
}

} // namespace sondavel
