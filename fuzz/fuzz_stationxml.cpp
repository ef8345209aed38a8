// The StationXML reader on arbitrary bytes: it reads or refuses without a fault; a refusal is a
// French sentence and gives no station; what it accepts holds what the placing of records relies on:
// codes without spaces around them, « -- » read as the empty location code, a location and a
// channel code on a channel's entry only, coordinates in range, a finite elevation, periods of years
// that an instant is read for, and no more entries than the file has room for. The remarks stay a
// short list of French sentences.
#include "core/enregistrements/instants.h"
#include "donnees/stationxml.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

using namespace sondavel;

namespace {

void Verifier(bool condition) {
    if (!condition)
        std::abort();
}

bool Dans(double x, double min, double max) {
    return std::isfinite(x) && x >= min && x <= max;
}

// A sentence the window shows: it ends with a period (the whole text is converted, every character
// read).
bool Phrase(const QString& texte) {
    return texte.toUtf8().endsWith('.');
}

// As the reader keeps a code: trimmed.
bool CodeRogne(const std::string& code) {
    return QString::fromStdString(code).trimmed().toStdString() == code;
}

// A startDate or an endDate read: a year AnneeMin..AnneeMax, a day more or less for its offset.
bool DateLue(const std::optional<InstantNs>& t) {
    if (!t)
        return true;
    const int annee = DateHeureDepuisInstant(*t).annee;
    return annee >= AnneeMin - 1 && annee <= AnneeMax + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Not copied: the reader sees the fuzzer's bytes and nothing after them.
    const QByteArray contenu =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LectureStations l = LireStationXml(contenu);

    Verifier(l.remarques.size() <= 31); // 30 and « … et N autres remarques. »
    for (const QString& r : l.remarques)
        Verifier(Phrase(r));
    if (!l.Reussie()) {
        Verifier(Phrase(l.erreur) && l.stations.empty());
        return 0;
    }
    Verifier(!l.stations.empty());
    // The smallest entry, <Station code="A"><Latitude>0</Latitude><Longitude>0</Longitude></Station>
    // or a channel of it, takes more than 60 bytes.
    Verifier(l.stations.size() * 60 <= size);
    for (const StationConnue& s : l.stations) {
        Verifier(!s.station.empty() && CodeRogne(s.station) && CodeRogne(s.reseau));
        Verifier(s.emplacement.has_value() == s.canal.has_value());
        if (s.canal)
            Verifier(CodeRogne(*s.canal) && CodeRogne(*s.emplacement) && *s.emplacement != "--");
        Verifier(Dans(s.position.latitude, -90, 90) && Dans(s.position.longitude, -180, 180) &&
                 std::isfinite(s.position.altitude));
        Verifier(DateLue(s.debut) && DateLue(s.fin));
    }
    return 0;
}
