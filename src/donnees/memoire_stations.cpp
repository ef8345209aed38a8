/*
 * Keeps station positions in the program's INI settings from one session to the next, as one text
 * value per network and station pair. Writing joins the three numbers with spaces under a
 * normalised key; reading one station or the whole group sends each value through the same parser,
 * which refuses what is malformed or out of range. Each call opens its own settings object, so the
 * stored settings are the only state the functions share.
 */
#include "donnees/memoire_stations.h"

#include <QLocale>
#include <QSettings>

#include <cmath>

namespace sondavel {

namespace {

constexpr char Groupe[] = "stations";

// The program's settings file (the one of « Afficher › Taille »).
QSettings Reglages() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Sondavel"),
                     QStringLiteral("Sondavel"));
}

QString Nombre(double x) {
    // Shortest digits that read back as the same double, so 51.6807 is stored as such, without a
    // tail of binary rounding.
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

// A value corrected by hand with commas (« 51.68, 103.64, 579 ») is read by QSettings as a list.
std::optional<PositionStation> LirePosition(const QVariant& valeur) {
    const QString texte = valeur.typeId() == QMetaType::QStringList
                              ? valeur.toStringList().join(QLatin1Char(' '))
                              : valeur.toString();
    // An absent key gives an empty string, which splits into one empty field and is refused by the
    // count. Decimal commas fail too: « 51,68 103,64 579 » becomes 51 68 103 64 579, five fields.
    const QStringList champs = texte.simplified().split(QLatin1Char(' '));
    if (champs.size() != 3)
        return std::nullopt;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        bool lu = false;
        v[i] = champs[i].toDouble(&lu);
        if (!lu || !std::isfinite(v[i]))
            return std::nullopt;
    }
    if (!(std::abs(v[0]) <= 90 && std::abs(v[1]) <= 180))
        return std::nullopt;
    return PositionStation{v[0], v[1], v[2]};
}

} // namespace

QString CleStation(const std::string& reseau, const std::string& station) {
    return QString::fromStdString(reseau).trimmed().toUpper() + QLatin1Char('.') +
           QString::fromStdString(station).trimmed().toUpper();
}

std::optional<PositionStation> StationMemorisee(const std::string& reseau, const std::string& station) {
    QSettings reglages = Reglages();
    reglages.beginGroup(QLatin1String(Groupe));
    return LirePosition(reglages.value(CleStation(reseau, station)));
}

void MemoriserStation(const std::string& reseau, const std::string& station,
                      const PositionStation& position) {
    QSettings reglages = Reglages();
    reglages.beginGroup(QLatin1String(Groupe));
    reglages.setValue(
        CleStation(reseau, station),
        QStringList{Nombre(position.latitude), Nombre(position.longitude), Nombre(position.altitude)}.join(
            QLatin1Char(' ')));
    reglages.endGroup();
    reglages.sync();
}

std::vector<StationConnue> StationsMemorisees() {
    std::vector<StationConnue> stations;
    QSettings reglages = Reglages();
    reglages.beginGroup(QLatin1String(Groupe));
    for (const QString& cle : reglages.childKeys()) {
        // The cut is at the last point, so « .TLY » gives an empty network and the station TLY.
        const qsizetype point = cle.lastIndexOf(QLatin1Char('.'));
        const std::optional<PositionStation> p = LirePosition(reglages.value(cle));
        if (point < 0 || !p)
            continue;
        StationConnue s;
        s.reseau = cle.left(point).toStdString();
        s.station = cle.mid(point + 1).toStdString();
        s.position = *p;
        s.note = NotePositionMemorisee;
        stations.push_back(s);
    }
    return stations;
}

} // namespace sondavel
