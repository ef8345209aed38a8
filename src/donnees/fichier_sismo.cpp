#include "donnees/fichier_sismo.h"

#include "core/enregistrements/fichier_ordinaire.h"
#include "core/enregistrements/miniseed.h"
#include "core/enregistrements/sac.h"
#include "donnees/lecture_xml.h"

#include <QFileInfo>

namespace sondavel {

FichierSismo LireFichierSismo(const QString& chemin) {
    FichierSismo lu;
    lu.nom = QFileInfo(chemin).fileName();
    const std::string nom = chemin.toStdString();
    if (std::string refus = RefusFichierOrdinaire(nom); !refus.empty()) {
        lu.enregistrements.erreur = std::move(refus);
        return lu;
    }
    // SAC has no mark of its own, but its header holds a version and a date that text never does;
    // miniSEED's fixed header starts with a sequence number and a quality letter.
    const auto pris = [&lu](LectureEnregistrements lecture) {
        const std::uint64_t empreinte = EmpreinteFichier(lecture.enregistrements);
        for (Enregistrement& e : lecture.enregistrements)
            e.empreinte = empreinte;
        lu.enregistrements = std::move(lecture);
        return lu;
    };
    LectureEnregistrements sac = LireFichierSac(nom);
    if (sac.Reussie())
        return pris(std::move(sac));
    LectureEnregistrements mseed = LireFichierMiniSeed(nom);
    if (mseed.Reussie())
        return pris(std::move(mseed));
    QString erreurXml;
    if (const std::optional<QByteArray> contenu = LireFichierXml(chemin, erreurXml)) {
        const QString racine = RacineXml(*contenu);
        if (racine == QLatin1String("quakeml")) {
            lu.evenements = LireQuakeMl(*contenu);
            return lu;
        }
        if (!racine.isEmpty() || lu.nom.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) {
            // StationXML's reader says what an XML file of another kind is.
            lu.stations = LireStationXml(*contenu);
            return lu;
        }
    } else if (lu.nom.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) {
        lu.stations = LectureStations{};
        lu.stations->erreur = erreurXml;
        return lu;
    }
    lu.enregistrements =
        lu.nom.endsWith(QStringLiteral(".sac"), Qt::CaseInsensitive) ? std::move(sac) : std::move(mseed);
    return lu;
}

} // namespace sondavel
