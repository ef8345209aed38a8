/*
 * Builds and keeps the set of real records of one earthquake, each placed by distance, azimuth and
 * time after the event's origin, with the arrivals read on them. Ajouter is the way in: it returns
 * early while an event or position is missing, then refuses unfit records one by one, settles the
 * common event, places the rest and sorts them. The event is set exactly while there are records:
 * the first ones taken bring it, and removing the last clears it through Vider. Picks refer to
 * records by name, not by index, so sorting and insertion leave them valid.
 */
#include "core/enregistrements/releves.h"

#include "core/enregistrements/geodesie.h"
#include "core/modele/format_nombre.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>

namespace sondavel {

namespace {

// Both bounds are accepted. Range tests go through here rather than through x < min || x > max,
// which would let a NaN pass.
bool Entre(double x, double min, double max) {
    return x >= min && x <= max; // false for a NaN
}

// Why an event cannot place a record; empty when it can.
std::string ProblemeEvenement(const Evenement& e) {
    // Longitudes may follow either convention, -180..180 or 0..360, hence the wide range.
    if (!Entre(e.latitude, -90, 90) || !Entre(e.longitude, -360, 360))
        return "l'épicentre du séisme est hors des limites (latitude de -90° à 90°, longitude de -360° à "
               "360°)";
    if (!Entre(e.profondeurKm, -10, 800))
        return "la profondeur du séisme doit être comprise entre -10 et 800 km";
    return {};
}

// The altitude is in metres: ±1e5 is the ±100 km of the message.
std::string ProblemePosition(const std::string& nom, const PositionStation& p) {
    if (!Entre(p.latitude, -90, 90) || !Entre(p.longitude, -360, 360) || !Entre(p.altitude, -1e5, 1e5))
        return "la position de la station " + nom +
               " est hors des limites (latitude de -90° à 90°, "
               "longitude de -360° à 360°, altitude de -100 à 100 km)";
    return {};
}

// instant − origine, when it fits in InstantNs.
bool Ecart(InstantNs origine, InstantNs instant, InstantNs& ecart) {
    constexpr InstantNs Min = std::numeric_limits<InstantNs>::min(),
                        Max = std::numeric_limits<InstantNs>::max();
    // The test comes before the subtraction because signed overflow is undefined. Neither bound
    // can overflow itself: Min is raised by a positive origine, Max lowered by a negative one.
    // With origine = 5, an instant of Min + 3 would give Min - 2, and Min + 3 < Min + 5 refuses
    // it.
    if ((origine > 0 && instant < Min + origine) || (origine < 0 && instant > Max + origine))
        return false;
    ecart = instant - origine;
    return true;
}

// Strict order for the sort: distance, then name, then first sample, so that the segments of one
// channel stay in time order. The names are held in locals because std::tie keeps references.
bool AvantSurLaSection(const EnregistrementPlace& a, const EnregistrementPlace& b) {
    const std::string na = a.enregistrement.Nom(), nb = b.enregistrement.Nom();
    return std::tie(a.distance, na, a.enregistrement.debut) <
           std::tie(b.distance, nb, b.enregistrement.debut);
}

// French enumeration: one name stands alone, two give « a et b », three give « a, b et c ». An
// empty list gives an empty text.
std::string Liste(const std::vector<std::string>& noms) {
    std::string texte;
    for (std::size_t i = 0; i < noms.size(); ++i)
        texte += (i == 0 ? "" : i + 1 == noms.size() ? " et " : ", ") + noms[i];
    return texte;
}

// A record's refusal, named by its file when it has one: « tly.sac » : raison.
std::string RefusNomme(const Enregistrement& e, const std::string& raison) {
    return e.fichier.empty() ? raison : "« " + e.fichier + " » : " + raison;
}

// Empty when b is a again (same station position within a few metres, same sampling and samples);
// otherwise a French sentence naming the record already taken and how b differs from it.
std::string DifferenceMemeNom(const Enregistrement& a, const Enregistrement& b) {
    // The tests run from position to height to samples and the first difference found is the one
    // told. Both positions are read without a check, so callers must pass records that have one.
    std::string ecart;
    // A degree of arc on the mean sphere (6371 km), in kilometres.
    constexpr double kmParDegre = 6371.0 * std::numbers::pi / 180.0;
    // The distance comes back in degrees of arc; one degree is about 111.19 km here, so two
    // stations 0.0001° of latitude apart are about 11 m apart, already beyond the 10 m allowed.
    const double km = DistanceEpicentrale(a.position->latitude, a.position->longitude, b.position->latitude,
                                          b.position->longitude)
                          .distanceDegres *
                      kmParDegre;
    const double hauteur = std::abs(a.position->altitude - b.position->altitude);
    if (km > 0.01)
        ecart = "sa station est placée à " +
                (km < 1 ? FormaterNombre(km * 1000, 0, ",") + " m" : FormaterNombre(km, 1, ",") + " km") +
                " de celle de l'autre";
    else if (hauteur > 10)
        ecart = "sa station est placée " + FormaterNombre(hauteur, 0, ",") + " m plus " +
                (b.position->altitude > a.position->altitude ? "haut" : "bas") + " que celle de l'autre";
    else if (a.pas != b.pas || !a.echantillons || !b.echantillons || *a.echantillons != *b.echantillons)
        ecart = "ses échantillons ne sont pas les mêmes";
    if (ecart.empty())
        return {};
    return "un enregistrement « " + a.Nom() + " » commençant au même instant est déjà dans la séance" +
           (a.fichier.empty() ? std::string() : " (« " + a.fichier + " »)") + ", et " + ecart +
           " : retirez l'un des deux pour prendre l'autre";
}

} // namespace

double EnregistrementPlace::Fin() const {
    // n samples span n - 1 intervals: 101 samples at 0.01 s end 1 s after debut. The test on n
    // matters because n is unsigned, and n - 1 would wrap to a huge number for an empty record.
    const std::size_t n = enregistrement.Taille();
    return debut + (n > 0 ? static_cast<double>(n - 1) * enregistrement.pas : 0.0);
}

std::string NomStation(const Enregistrement& e) {
    return e.reseau + "." + e.station;
}

StationConnue StationConnueDe(const StationReleve& station) {
    StationConnue s;
    // « II.TLY » has its point at 2: reseau is « II », station « TLY ». Without a point, substr
    // takes the whole name as the network and station keeps its default.
    const std::size_t point = station.nom.find('.');
    s.reseau = station.nom.substr(0, point);
    if (point != std::string::npos)
        s.station = station.nom.substr(point + 1);
    s.position = station.position;
    return s;
}

double SecondesDepuis(InstantNs origine, InstantNs instant) {
    InstantNs ecart = 0;
    // Here each instant becomes a double before the subtraction, which then cannot overflow, at
    // the price of rounding.
    if (!Ecart(origine, instant, ecart)) // centuries apart: the nanoseconds no longer matter
        return (static_cast<double>(instant) - static_cast<double>(origine)) * 1e-9;
    return static_cast<double>(ecart) * 1e-9;
}

std::string Releves::Ajouter(std::vector<Enregistrement> enregistrements, Manques* manques) {
    // Cleared first, so that a caller reusing the same object never reads what an earlier call
    // found missing.
    if (manques)
        *manques = Manques{};
    if (enregistrements.empty())
        return {};
    // What is missing first: the window asks for it, then offers the records again.
    Manques m;
    for (const Enregistrement& e : enregistrements) {
        // One record without an event is enough to set this for the whole batch; a station is
        // listed once however many of its channels lack a position.
        m.evenement = m.evenement || !e.evenement;
        const std::string nom = NomStation(e);
        if (!e.position && std::find(m.stations.begin(), m.stations.end(), nom) == m.stations.end())
            m.stations.push_back(nom);
    }
    // Leaving here has changed nothing in the lesson. Past this point every record has both an
    // event and a position, which the code below dereferences without asking again.
    if (!m.Aucun()) {
        std::string raison;
        if (m.evenement)
            raison = "l'heure et le lieu du séisme manquent";
        if (!m.stations.empty())
            raison += (raison.empty() ? "" : " ; ") +
                      std::string(m.stations.size() > 1 ? "la position des stations "
                                                        : "la position de la station ") +
                      Liste(m.stations) + " manque";
        // Moved only now, because the sentence above still reads m.stations.
        if (manques)
            *manques = std::move(m);
        return raison;
    }

    // Each record that cannot be taken is refused alone, named by its file: the others are taken.
    std::vector<std::string> refus;
    const auto refuser = [&refus](const Enregistrement& e, const std::string& raison) {
        refus.push_back(RefusNomme(e, raison));
    };
    std::vector<Enregistrement> valables;
    for (Enregistrement& e : enregistrements) {
        const std::string nom = "« " + e.Nom() + " »";
        std::string raison;
        if (e.Taille() == 0)
            raison = "l'enregistrement " + nom + " ne compte aucun échantillon";
        else if (!Entre(e.pas, 1e-4, 1e4))
            raison = "l'intervalle entre les échantillons de " + nom +
                     " doit être compris entre 0,0001 et 10 000 s";
        else if (raison = ProblemeEvenement(*e.evenement); raison.empty())
            raison = ProblemePosition(NomStation(e), *e.position);
        if (raison.empty())
            valables.push_back(std::move(e));
        else
            refuser(e, raison);
    }
    // The lesson's event; else the one most of the records share (the first record's on a tie).
    std::optional<Evenement> evenement = evenement_;
    std::size_t accords = 0;
    // Skipped when the lesson already has its event. Otherwise each record counts those that agree
    // with it: for events A, B, B the counts are 1, 2, 2 and B is kept; for A, A, B, B the strict
    // comparison keeps A.
    for (std::size_t i = 0; !evenement_ && i < valables.size(); ++i) {
        const std::size_t n = static_cast<std::size_t>(
            std::count_if(valables.begin(), valables.end(), [&](const Enregistrement& e) {
                return MemeEvenement(*valables[i].evenement, *e.evenement).empty();
            }));
        if (n > accords) {
            accords = n;
            evenement = *valables[i].evenement;
        }
    }

    std::vector<EnregistrementPlace> nouveaux;
    // A record of that name starting at that instant, already in the lesson or taken just before.
    const auto dejaLa = [&](const Enregistrement& e) -> const Enregistrement* {
        for (const auto* places : {&enregistrements_, &nouveaux})
            for (const EnregistrementPlace& p : *places)
                if (p.enregistrement.debut == e.debut && p.enregistrement.Nom() == e.Nom())
                    return &p.enregistrement;
        return nullptr;
    };
    for (Enregistrement& e : valables) {
        if (std::string raison = MemeEvenement(*evenement, *e.evenement); !raison.empty()) {
            refuser(e, raison);
            continue;
        }
        if (const Enregistrement* autre = dejaLa(e)) {
            // The same record opened again is taken once, without a word; another one under the
            // same name (a station moved and kept its code, or other samples) is refused and said.
            if (std::string raison = DifferenceMemeNom(*autre, e); !raison.empty())
                refuser(e, raison);
            continue;
        }
        EnregistrementPlace p;
        InstantNs ecart = 0;
        // Placing needs the exact difference, so a record whose offset overflows is refused
        // instead of falling back on doubles as SecondesDepuis does.
        if (!Ecart(evenement->origine, e.debut, ecart)) {
            refuser(e, "l'enregistrement « " + e.Nom() + " » commence trop loin de l'heure du séisme");
            continue;
        }
        p.debut = static_cast<double>(ecart) * 1e-9;
        // From here e is moved from: refusals must name p.enregistrement. Fin() also needs the
        // samples and debut in place.
        p.enregistrement = std::move(e);
        // Its samples must meet the event's waves, or it would be drawn nowhere.
        if (p.Fin() < 0) {
            refuser(p.enregistrement, "l'enregistrement finit " + TexteDuree(p.Fin()) +
                                          " avant l'heure du séisme : il n'en montre pas les ondes");
            continue;
        }
        // A first sample exactly at the limit is still accepted, as is a last sample exactly on
        // the origin above.
        if (p.debut > DureeOndesReleves) {
            refuser(p.enregistrement, "l'enregistrement commence " + TexteDuree(p.debut) +
                                          " après l'heure du séisme : il n'en montre pas les ondes");
            continue;
        }
        const DistanceAzimut d = DistanceEpicentrale(*evenement, *p.enregistrement.position);
        p.distance = d.distanceDegres;
        p.azimut = d.azimutDegres;
        // Counts the records already placed and those of this batch. Coming last, it lets a
        // duplicate or an unfit record get its own answer even when the lesson is full.
        if (enregistrements_.size() + nouveaux.size() >= MaxEnregistrementsReleves) {
            refuser(p.enregistrement, "une séance compte au plus " +
                                          std::to_string(MaxEnregistrementsReleves) + " enregistrements");
            continue;
        }
        nouveaux.push_back(std::move(p));
    }
    // When every record was refused, the event chosen for the batch is dropped; otherwise an empty
    // lesson would be tied to an earthquake it shows nothing of.
    if (!nouveaux.empty())
        evenement_ = evenement;
    for (EnregistrementPlace& p : nouveaux)
        enregistrements_.push_back(std::move(p));
    // The new records are merged by sorting the whole list again, so any index a caller held from
    // before may now point at another record.
    std::stable_sort(enregistrements_.begin(), enregistrements_.end(), AvantSurLaSection);
    std::string texte;
    for (const std::string& r : refus)
        texte += (texte.empty() ? "" : "\n") + r;
    return texte;
}

bool Releves::Retirer(std::size_t i) {
    if (i >= enregistrements_.size())
        return false;
    // Copied before the erase, which destroys the record it comes from.
    const std::string nom = enregistrements_[i].enregistrement.Nom();
    enregistrements_.erase(enregistrements_.begin() + static_cast<std::ptrdiff_t>(i));
    // Picks name a record: they stay while another record of that name does.
    if (Indice(nom) < 0)
        std::erase_if(pointes_, [&nom](const PointeReelle& p) { return p.station == nom; });
    if (enregistrements_.empty())
        Vider();
    return true;
}

void Releves::Vider() {
    evenement_.reset();
    enregistrements_.clear();
    pointes_.clear();
}

// A linear search in section order: among several segments of one name it finds the nearest, then
// the earliest.
long Releves::Indice(const std::string& nom) const {
    for (std::size_t i = 0; i < enregistrements_.size(); ++i)
        if (enregistrements_[i].enregistrement.Nom() == nom)
            return static_cast<long>(i);
    return -1;
}

bool Releves::AjouterPointe(const PointeReelle& pointe) {
    const long i = Indice(pointe.station);
    // The range test also turns away NaN and infinite times. Nothing compares the time with the
    // record's samples, and the same pick added twice is kept twice.
    if (i < 0 || !Entre(pointe.temps, -1e9, 1e9) || pointes_.size() >= MaxPointesReelles)
        return false;
    PointeReelle p = pointe;
    // Whatever distance the caller gave is replaced, so a pick lies at its record's place on the
    // section.
    p.distance = enregistrements_[static_cast<std::size_t>(i)].distance;
    pointes_.push_back(std::move(p));
    return true;
}

bool Releves::RetirerPointe(std::size_t i) {
    if (i >= pointes_.size())
        return false;
    pointes_.erase(pointes_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

void Releves::EffacerPointes() {
    pointes_.clear();
}

std::vector<std::string> EcarterAutresSeismes(std::vector<Enregistrement>& enregistrements,
                                              const Evenement& evenement) {
    std::vector<std::string> refus;
    std::erase_if(enregistrements, [&](const Enregistrement& e) {
        // A record that says no event contradicts nothing and stays.
        if (!e.evenement)
            return false;
        std::string raison = MemeEvenement(evenement, *e.evenement);
        if (raison.empty())
            return false;
        // The refusal is worded inside the predicate, while the record and its file name still
        // exist.
        refus.push_back(RefusNomme(e, raison));
        return true;
    });
    return refus;
}

std::vector<PointeReelle> PointesDesFichiers(const Releves& releves) {
    std::vector<PointeReelle> pointes;
    if (!releves.EvenementReleve())
        return pointes;
    // The origin debut was computed from: a mark on the very first sample goes through the same
    // arithmetic and gives exactly debut, so the inclusive test below keeps it.
    const InstantNs origine = releves.EvenementReleve()->origine;
    for (const EnregistrementPlace& p : releves.Enregistrements())
        for (const PointeFichier& f : p.enregistrement.pointes) {
            // A mark outside the record's samples is no arrival read on it.
            const double t = SecondesDepuis(origine, f.instant);
            if (t >= p.debut && t <= p.Fin())
                pointes.push_back({p.enregistrement.Nom(), p.distance, t, f.etiquette});
        }
    return pointes;
}

} // namespace sondavel
