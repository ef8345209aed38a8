// The QuakeML reader on arbitrary bytes: it reads or refuses without a fault; a refusal is a French
// sentence and gives no earthquake; an earthquake it accepts can place records as the lesson takes
// them (an origin of a year that an instant is read for, the epicentre in range, a depth of 0 to
// 800 km), its name is one line with no spaces around it or doubled, its magnitude finite, its
// magnitude type and identifier trimmed; and there are no more earthquakes than the file has room
// for. The remarks stay a short list of French sentences.
#include "core/enregistrements/instants.h"
#include "donnees/quakeml.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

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

bool Rogne(const QString& texte) {
    return texte.trimmed() == texte;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Not copied: the reader sees the fuzzer's bytes and nothing after them.
    const QByteArray contenu =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LectureEvenements l = LireQuakeMl(contenu);

    Verifier(l.remarques.size() <= 31); // 30 and « … et N autres remarques. »
    for (const QString& r : l.remarques)
        Verifier(Phrase(r));
    if (!l.Reussie()) {
        Verifier(Phrase(l.erreur) && l.evenements.empty());
        return 0;
    }
    Verifier(!l.evenements.empty());
    // An event holds at least an origin's time, latitude, longitude and depth, each in its <value>:
    // more than 150 bytes.
    Verifier(l.evenements.size() * 150 <= size);
    for (const EvenementLu& e : l.evenements) {
        const Evenement& s = e.evenement;
        const int annee = DateHeureDepuisInstant(s.origine).annee;
        Verifier(annee >= AnneeMin - 1 && annee <= AnneeMax + 1);
        Verifier(Dans(s.latitude, -90, 90) && Dans(s.longitude, -180, 180) && Dans(s.profondeurKm, 0, 800));
        Verifier(QString::fromStdString(s.nom).simplified().toStdString() == s.nom);
        Verifier(!e.magnitude || std::isfinite(*e.magnitude));
        Verifier(Rogne(e.typeMagnitude) && Rogne(e.identifiant));
    }
    return 0;
}
