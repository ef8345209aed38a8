// Rays through a spherical Earth of power-law pieces: closed forms where the geometry gives them,
// the Earth models on their own layers against the published travel-time tables (surface and deep
// foci), the reading of a drawn profile, and the real record's focus.
#include "core/enregistrements/geodesie.h"
#include "core/enregistrements/sac.h"
#include "core/modele/constantes.h"
#include "core/modele/modele_spherique.h"
#include "core/modele/modeles_reference.h"
#include "core/modele/rais_exacts.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

using namespace sondavel;

Q_DECLARE_METATYPE(sondavel::VelocityProfile)

namespace {

constexpr double Degre = Pi / 180;

QString Fichier(const char* nom) {
    return QStringLiteral(SONDAVEL_REFERENCES "/") + QString::fromUtf8(nom);
}

VelocityProfile Profil(const std::function<double(double)>& celeriteA, int rayon = RayonTerreDefaut) {
    VelocityProfile p{};
    for (int i = 0; i < NbEchantillons; ++i)
        p[i] = celeriteA(rayon - i * (rayon / 250.0));
    return p;
}

ModeleSpherique Terre(ModeleReference m, TypeOnde onde = TypeOnde::P) {
    return ModeleSpherique::DepuisModeleTerre(LireModeleReference(m).modele, onde);
}

// The model's rays scanned in take-off angle (p = PMax cos a, a from 0 to pi / 2), up- and
// down-going, with rays added between neighbours that land more than 0.05 degree apart: where they
// land (degrees, not folded) and when.
struct Balayage {
    struct Point {
        double p = 0; // s/degree
        double degres = -1;
        double temps = 0;
    };
    std::vector<Point> brins[2];
};

Balayage Balayer(const ModeleSpherique& m, int n = 2000) {
    Balayage b;
    for (int montant = 0; montant < 2; ++montant) {
        const auto rai = [&](double p) {
            const RaiExact r = m.Tracer(p, montant == 1);
            return Balayage::Point{p * Degre, r.issue == IssueRaiExact::Arrive ? r.distance / Degre : -1,
                                   r.temps};
        };
        std::vector<Balayage::Point>& brin = b.brins[montant];
        const std::function<void(const Balayage::Point&, const Balayage::Point&, int)> affiner =
            [&](const Balayage::Point& x, const Balayage::Point& y, int profondeur) {
                if (profondeur > 40 ||
                    (x.degres >= 0 && y.degres >= 0 && std::fabs(y.degres - x.degres) < 0.05))
                    return;
                const Balayage::Point milieu = rai(0.5 * (x.p + y.p) / Degre);
                affiner(x, milieu, profondeur + 1);
                brin.push_back(milieu);
                affiner(milieu, y, profondeur + 1);
            };
        Balayage::Point precedent = rai(m.PMax());
        brin.push_back(precedent);
        for (int k = 1; k <= n; ++k) {
            const Balayage::Point x = rai(k == n ? 0.0 : m.PMax() * std::cos(k * (Pi / 2) / n));
            affiner(precedent, x, 0);
            brin.push_back(x);
            precedent = x;
        }
    }
    return b;
}

// Every arrival of the scanned rays at `degres`, time and ray parameter (s/degree): between neighbours
// that land less than 0.05 degree apart, with p linear between them and dT = p d(distance).
std::vector<std::pair<double, double>> ArriveesA(const Balayage& b, double degres) {
    std::vector<std::pair<double, double>> arrivees;
    for (const auto& brin : b.brins)
        for (std::size_t k = 0; k + 1 < brin.size(); ++k) {
            const auto& x = brin[k];
            const auto& y = brin[k + 1];
            if (x.degres < 0 || y.degres < 0 || std::fabs(y.degres - x.degres) >= 0.05 ||
                x.degres == y.degres)
                continue;
            const double f = (degres - x.degres) / (y.degres - x.degres);
            if (f < 0 || f > 1)
                continue;
            const double p = x.p + f * (y.p - x.p);
            arrivees.push_back({x.temps + (degres - x.degres) * 0.5 * (x.p + p), p});
        }
    return arrivees;
}

std::vector<double> TempsA(const Balayage& b, double degres) {
    std::vector<double> temps;
    for (const auto& [t, p] : ArriveesA(b, degres))
        temps.push_back(t);
    return temps;
}

double PlusProche(const std::vector<double>& temps, double cible) {
    double meilleur = -1;
    for (double t : temps)
        if (meilleur < 0 || std::fabs(t - cible) < std::fabs(meilleur - cible))
            meilleur = t;
    return meilleur;
}

// A table of the published ak135 travel times: its source depths and, per distance, the time
// (minutes and seconds) at each depth, 0 where the branch does not reach.
struct TableAk135 {
    std::vector<double> profondeurs;
    std::vector<std::pair<double, std::vector<double>>> lignes;
};

TableAk135 LireTableAk135(const QString& chemin) {
    TableAk135 t;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lignes.size(); ++i) {
        const QStringList c = lignes[i].simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (i == 2) {
            for (int k = 1; k < c.size(); ++k)
                t.profondeurs.push_back(c[k].toDouble());
            continue;
        }
        // A line of times: the distance, then a minute and a second per depth; the next line holds
        // the ray parameters.
        if (i < 4 || c.size() != 1 + 2 * int(t.profondeurs.size()) || (i - 4) % 2 != 0)
            continue;
        std::vector<double> temps;
        for (std::size_t k = 0; k < t.profondeurs.size(); ++k)
            temps.push_back(60 * c[int(1 + 2 * k)].toDouble() + c[int(2 + 2 * k)].toDouble());
        t.lignes.push_back({c[0].toDouble(), temps});
    }
    return t;
}

// degree -> first-arrival time (s) of a table of ours, -1 for the shadow zone.
std::map<int, double> LirePremieres(const QString& chemin) {
    std::map<int, double> t;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    f.readLine();
    while (!f.atEnd()) {
        const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
        if (c.size() >= 2)
            t[c[0].toInt()] = c[1].isEmpty() ? -1 : c[1].toDouble();
    }
    return t;
}

} // namespace

class TstModeleSpherique : public QObject {
    Q_OBJECT

private slots:
    void formesFermees_data();
    void formesFermees();
    void memesRaisQueLesCouches();
    void etalementSphereUniforme();
    void raisDeJavaTauP();
    void tablesAk135_data();
    void tablesAk135();
    void foyerDeTly();
    void saut_data();
    void saut();
    void lectureDuProfil();
    void liquideArreteLesOndesS();
};

// Rays whose distance and time geometry gives: straight chords in a uniform Earth, from a focus at
// the surface or at depth, up and down; in an Earth whose velocity is a r^b throughout, whatever b
// (b near 1 included, where r / v hardly changes), (2 / (1 - b)) arccos(p / eta) and
// (2 / (1 - b)) sqrt(eta^2 - p^2), eta = R / v(R).
void TstModeleSpherique::formesFermees_data() {
    QTest::addColumn<double>("b");          // v = a r^b, v(R) = 6 km/s; b = 0: uniform
    QTest::addColumn<double>("profondeur"); // of the focus, km
    QTest::addColumn<double>("fractionP");  // p / PMax
    QTest::addColumn<bool>("montant");
    QTest::newRow("uniforme, vertical") << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("uniforme, 30°") << 0.0 << 0.0 << 0.5 << false;
    QTest::newRow("uniforme, presque rasant") << 0.0 << 0.0 << 0.999 << false;
    QTest::newRow("uniforme, foyer à 600 km, descendant") << 0.0 << 600.0 << 0.7 << false;
    QTest::newRow("uniforme, foyer à 600 km, montant") << 0.0 << 600.0 << 0.7 << true;
    QTest::newRow("uniforme, foyer à 600 km, horizontal") << 0.0 << 600.0 << 1.0 << true;
    QTest::newRow("uniforme, foyer au milieu d'une couche") << 0.0 << 37.0 << 0.3 << false;
    QTest::newRow("a r^0,5") << 0.5 << 0.0 << 0.8 << false;
    QTest::newRow("a r^-0,3 (plus rapide vers le centre)") << -0.3 << 0.0 << 0.9 << false;
    QTest::newRow("a r^0,9999 (r / v presque constant)") << 0.9999 << 0.0 << 0.99995 << false;
}

void TstModeleSpherique::formesFermees() {
    QFETCH(double, b);
    QFETCH(double, profondeur);
    QFETCH(double, fractionP);
    QFETCH(bool, montant);
    const double R = RayonTerreDefaut;
    const auto v = [b, R](double r) { return 6.0 * std::pow(r / R, b); };
    const ModeleSpherique m =
        ModeleSpherique::DepuisProfil(Profil(v), RayonTerreDefaut, TypeOnde::P).AvecFoyer(profondeur);
    const double rs = R - profondeur;
    QCOMPARE(m.RayonFoyer(), rs);
    QVERIFY(std::fabs(m.PMax() - rs / v(rs)) < 1e-9 * m.PMax());
    const double p = fractionP * m.PMax();
    const RaiExact rai = m.Tracer(p, montant);
    QCOMPARE(rai.issue, IssueRaiExact::Arrive);
    double distance = 0, temps = 0;
    if (b == 0) {
        // The chord's closest approach to the centre is p v; the focus lies on it at rs.
        const double c = p * v(R);
        const double signe = montant ? -1 : 1;
        distance = std::acos(c / R) + signe * std::acos(c / rs);
        temps = (std::sqrt(R * R - c * c) + signe * std::sqrt(rs * rs - c * c)) / v(R);
    } else {
        const double eta = R / v(R);
        distance = 2 / (1 - b) * std::acos(p / eta);
        temps = 2 / (1 - b) * std::sqrt(eta * eta - p * p);
    }
    QVERIFY2(std::fabs(rai.distance - distance) < 1e-9 * std::max(1.0, distance),
             qPrintable(QStringLiteral("%1 rad").arg(rai.distance - distance)));
    QVERIFY2(std::fabs(rai.temps - temps) < 1e-9 * temps,
             qPrintable(QStringLiteral("%1 s").arg(rai.temps - temps)));
}

// The program's 251 shells are a special case: read as pieces of constant velocity they give the
// shells' own rays, for a model with a core, a low-velocity zone and a liquid.
void TstModeleSpherique::memesRaisQueLesCouches() {
    Profils usuel{};
    InitModeleUsuel(usuel);
    const std::pair<VelocityProfile, TypeOnde> cas[] = {{usuel[0], TypeOnde::P},
                                                        {ModeleUsuelS(), TypeOnde::S}};
    for (const auto& [profil, onde] : cas) {
        const ModeleCouches couches(profil, RayonTerreDefaut, onde);
        const ModeleSpherique m = ModeleSpherique::DepuisCouches(profil, RayonTerreDefaut, onde);
        QCOMPARE(m.PMax(), couches.PMax());
        for (int k = 0; k <= 1000; ++k) {
            const double p = couches.PMax() * k / 1000;
            const RaiExact a = couches.Tracer(p);
            const RaiExact b = m.Tracer(p);
            QCOMPARE(b.issue, a.issue);
            QCOMPARE(b.couche, a.couche);
            QVERIFY2(std::fabs(b.distance - a.distance) < 1e-10, qPrintable(QString::number(p)));
            QVERIFY2(std::fabs(b.temps - a.temps) < 1e-8, qPrintable(QString::number(p)));
        }
    }
}

// In a uniform Earth the amplitude falls as 1 / (length of the ray) from any focus: the spreading
// factor, from the rays' own d(distance)/dp, says so up and down.
void TstModeleSpherique::etalementSphereUniforme() {
    const double R = RayonTerreDefaut;
    const double v = 6.72;
    for (double profondeur : {0.0, 150.0, 2000.0}) {
        const ModeleSpherique m =
            ModeleSpherique::DepuisProfil(Profil([v](double) { return v; }), RayonTerreDefaut, TypeOnde::P)
                .AvecFoyer(profondeur);
        const double rs = m.RayonFoyer();
        for (bool montant : {false, true})
            for (double f : {0.2, 0.5, 0.9}) {
                const double p = f * m.PMax();
                const RaiExact r = m.Tracer(p, montant);
                if (r.distance < 1e-3)
                    continue;
                const double longueur = std::sqrt(R * R + rs * rs - 2 * R * rs * std::cos(r.distance));
                const double a = FacteurEtalementFoyer(p, r.dDistanceDp, r.distance, v, rs, v, R);
                QVERIFY2(
                    std::fabs(a * longueur - 1) < 1e-6,
                    qPrintable(QStringLiteral("%1 km, %2 : %3").arg(profondeur).arg(f).arg(a * longueur)));
            }
    }
}

// iasp91 (surface focus) against Java TauP: P, and the waves through the outer and the inner core,
// arrive at its distances at its times with its ray parameters.
void TstModeleSpherique::raisDeJavaTauP() {
    QFile f(Fichier("taup_java_iasp91_surface_reference.csv"));
    if (!f.open(QIODevice::ReadOnly))
        QSKIP("Table de référence absente");
    const Balayage b = Balayer(Terre(ModeleReference::Iasp91));
    f.readLine();
    int lignes = 0;
    while (!f.atEnd()) {
        const QStringList c = QString::fromUtf8(f.readLine()).split(QLatin1Char(','));
        const QString phase = c.value(1);
        if (phase != QLatin1String("P") && phase != QLatin1String("PKP") && phase != QLatin1String("PKIKP"))
            continue; // reflections (PcP, PKiKP) are not rays of a transmitted wave
        const double degres = c[0].toDouble();
        const double temps = c[2].toDouble();
        const double p = c[3].toDouble();
        bool trouvee = false;
        for (const auto& [t, q] : ArriveesA(b, degres))
            trouvee = trouvee || (std::fabs(t - temps) < 0.05 && std::fabs(q - p) < 0.005);
        QVERIFY2(trouvee, qPrintable(QStringLiteral("%1 à %2°").arg(phase).arg(degres)));
        ++lignes;
    }
    QVERIFY(lignes >= 6);
}

// ak135 on its own layers against its published tables, foci from the surface to 700 km: every
// tabulated time of P, PKIKP, PKPbc and PKPab is one of the model's arrivals there. Beyond 95° for P
// and 150° for PKPbc the tables go on with waves diffracted around the core and the inner core, which
// rays do not give. The depth of 35 km is ak135's Moho,
// where the focus's side is a convention of each program: left out.
void TstModeleSpherique::tablesAk135_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<double>("degresMax");
    QTest::newRow("P") << QStringLiteral("taup_test_resources/ak135_P_shallow.txt") << 95.0;
    QTest::newRow("PKIKP") << QStringLiteral("taup_test_resources/ak135_PKIKP.txt") << 180.0;
    QTest::newRow("PKPbc") << QStringLiteral("taup_test_resources/ak135_PKPbc.txt") << 150.0;
    QTest::newRow("PKPab") << QStringLiteral("taup_test_resources/ak135_PKPab.txt") << 180.0;
}

void TstModeleSpherique::tablesAk135() {
    QFETCH(QString, fichier);
    QFETCH(double, degresMax);
    const TableAk135 table = LireTableAk135(Fichier(fichier.toUtf8().constData()));
    if (table.lignes.empty())
        QSKIP("Table de référence absente");
    const ModeleSpherique terre = Terre(ModeleReference::Ak135);
    int comparees = 0;
    double ecartMax = 0;
    for (std::size_t k = 0; k < table.profondeurs.size(); ++k) {
        const double h = table.profondeurs[k];
        if (h == 35)
            continue;
        const Balayage b = Balayer(terre.AvecFoyer(h));
        for (const auto& [degres, temps] : table.lignes) {
            if (temps[k] == 0 || degres > degresMax)
                continue;
            const double t = PlusProche(TempsA(b, degres), temps[k]);
            QVERIFY2(t >= 0 && std::fabs(t - temps[k]) < 0.1,
                     qPrintable(QStringLiteral("%1 km, %2° : %3 s au lieu de %4 s")
                                    .arg(h)
                                    .arg(degres)
                                    .arg(t)
                                    .arg(temps[k])));
            ecartMax = std::max(ecartMax, std::fabs(t - temps[k]));
            ++comparees;
        }
    }
    QVERIFY(comparees > 30);
    qInfo("%d temps, écart maximal %.3f s", comparees, ecartMax);
}

// The reference record: its earthquake's focus depth and its distance as the program reads them from
// the file. iasp91 from that focus gives P earlier than from the surface by the time the ray would
// take from the focus up through the crust: iasp91's surface table, less that delay computed with
// the table's slope through the model file's flat layers.
void TstModeleSpherique::foyerDeTly() {
    const LectureEnregistrements l = LireFichierSac(Fichier("records/II.TLY.BHZ.SAC").toStdString());
    const std::map<int, double> surface = LirePremieres(Fichier("iasp91_first_arrivals.csv"));
    QFile tvel(Fichier("iasp91.tvel"));
    if (l.enregistrements.empty() || surface.empty() || !tvel.open(QIODevice::ReadOnly))
        QSKIP("Enregistrement ou tables de référence absents");
    const Enregistrement& e = l.enregistrements.front();
    QVERIFY(e.evenement && e.position);
    const double h = e.evenement->profondeurKm;
    const double degres = DistanceEpicentrale(*e.evenement, *e.position).distanceDegres;
    const int d = int(std::floor(degres));
    const double pente = surface.at(d + 1) - surface.at(d); // s/degree
    const double tSurface = surface.at(d) + (degres - d) * pente;
    const LectureModele modele = LireTvel(tvel.readAll().toStdString());
    QVERIFY(modele.ok);
    // Flat layers from the surface to h: sqrt(1/v^2 - p^2) per km, p in s/km at the surface.
    const double pKm = pente / Degre / modele.modele.points.back().profondeur;
    double retard = 0;
    const auto& points = modele.modele.points;
    for (std::size_t k = 0; k + 1 < points.size() && points[k].profondeur < h; ++k) {
        const double bas = std::min(points[k + 1].profondeur, h);
        if (bas <= points[k].profondeur)
            continue;
        const double v = points[k].vp; // iasp91's crust is uniform between its points
        retard += (bas - points[k].profondeur) * std::sqrt(1 / (v * v) - pKm * pKm);
    }
    const double attendu = tSurface - retard;
    const double t =
        PlusProche(TempsA(Balayer(Terre(ModeleReference::Iasp91).AvecFoyer(h)), degres), attendu);
    qInfo("foyer %.1f km, %.4f° : P %.2f s (surface %.2f s, attendu %.2f s)", h, degres, t, tSurface,
          attendu);
    QVERIFY2(std::fabs(t - attendu) < 0.2, qPrintable(QString::number(t)));
    QVERIFY(tSurface - t > 3); // the focus's depth matters: more than 3 s here
}

// Where a drawn profile jumps: a change of at least 0.2 km/s and more than twice the steps beside it;
// a steep slope drawn over several samples, or a step of less than 0.2 km/s, is read as it is drawn.
void TstModeleSpherique::saut_data() {
    QTest::addColumn<VelocityProfile>("profil");
    QTest::addColumn<int>("i");
    QTest::addColumn<bool>("saute");
    Profils usuel{};
    InitModeleUsuel(usuel);
    const VelocityProfile iasp91 =
        EchantillonnerModele(LireModeleReference(ModeleReference::Iasp91).modele).profil;
    QTest::newRow("modèle usuel : le Moho") << usuel[0] << 1 << true;
    QTest::newRow("modèle usuel : la zone lente") << usuel[0] << 4 << true;
    QTest::newRow("modèle usuel : le noyau") << usuel[0] << IndiceNoyauDefaut - 1 << true;
    QTest::newRow("modèle usuel : le manteau") << usuel[0] << 20 << false;
    QTest::newRow("iasp91 : le noyau") << iasp91 << 113 << true;
    QTest::newRow("iasp91 : la graine") << iasp91 << 202 << true;
    QTest::newRow("iasp91 : 410 km") << iasp91 << 16 << true;
    QTest::newRow("iasp91 : le Moho") << iasp91 << 1 << true;
    QTest::newRow("iasp91 : la discontinuité à 20 km, à côté du Moho") << iasp91 << 0 << false;
    QTest::newRow("iasp91 : manteau inférieur") << iasp91 << 60 << false;
    const VelocityProfile pente =
        Profil([](double r) { return 6 + 0.4 * std::clamp((6000 - r) / 25.48, 0.0, 10.0); });
    QTest::newRow("pente raide sur dix échantillons") << pente << 18 << false;
    QTest::newRow("marche de 0,1 km/s")
        << Profil([](double r) { return r > 5000 ? 8.0 : 8.1; }) << 53 << false;
    QTest::newRow("marche de 0,3 km/s")
        << Profil([](double r) { return r > 5000 ? 8.0 : 8.3; }) << 53 << true;
}

void TstModeleSpherique::saut() {
    QFETCH(VelocityProfile, profil);
    QFETCH(int, i);
    QFETCH(bool, saute);
    QCOMPARE(ProfilSaute(profil, i), saute);
}

// A drawn profile read as drawn: through every sample, the velocity half-way between two samples
// (nearly) their mean, except at a jump, where it changes by the whole jump across half-way, each side
// within a neighbouring step of its own sample's velocity.
void TstModeleSpherique::lectureDuProfil() {
    Profils usuel{};
    InitModeleUsuel(usuel);
    const VelocityProfile iasp91 =
        EchantillonnerModele(LireModeleReference(ModeleReference::Iasp91).modele).profil;
    for (const VelocityProfile& p : {usuel[0], iasp91}) {
        const ModeleSpherique m = ModeleSpherique::DepuisProfil(p, RayonTerreDefaut, TypeOnde::P);
        const double h = RayonTerreDefaut / 250.0;
        int sauts = 0;
        for (int i = 0; i + 2 < NbEchantillons; ++i) {
            const double r = RayonTerreDefaut - (i + 0.5) * h;
            QVERIFY(std::fabs(m.Celerite(RayonTerreDefaut - i * h) - p[i]) < 1e-9);
            if (!ProfilSaute(p, i)) {
                QVERIFY2(std::fabs(m.Celerite(r) - 0.5 * (p[i] + p[i + 1])) < 0.002 * p[i],
                         qPrintable(QString::number(i)));
                continue;
            }
            ++sauts;
            const double dessus = m.Celerite(r + 1e-6);
            const double dessous = m.Celerite(r - 1e-6);
            QVERIFY(std::fabs(dessus - p[i]) <= (i > 0 ? std::fabs(p[i] - p[i - 1]) : 0.0) + 1e-9);
            QVERIFY(std::fabs(dessous - p[i + 1]) <= std::fabs(p[i + 2] - p[i + 1]) + 1e-9);
        }
        QVERIFY(sauts >= 3);
    }
}

// S waves stop at the top of iasp91's liquid outer core (S velocity 0); those that turn above it arrive.
void TstModeleSpherique::liquideArreteLesOndesS() {
    const ModeleSpherique m = Terre(ModeleReference::Iasp91, TypeOnde::S);
    QVERIFY(std::fabs(m.ProfondeurLiquide() - 2889) < 1);
    QCOMPARE(m.Tracer(0.1 * m.PMax()).issue, IssueRaiExact::Arrete);
    QCOMPARE(m.Tracer(0.6 * m.PMax()).issue, IssueRaiExact::Arrive);
    QCOMPARE(Terre(ModeleReference::Iasp91).ProfondeurLiquide(), -1.0);
}

QTEST_APPLESS_MAIN(TstModeleSpherique)
#include "tst_modele_spherique.moc"
