// Seismograms of a model: the pulses a station records, their common scale, the samples drawn and
// the record section's frame.
#include "core/modele/analyse_modele.h"
#include "core/modele/arrondi.h"
#include "core/modele/modeles_reference.h"
#include "core/modele/velocity_model.h"
#include "core/page/temps_csv.h"
#include "core/sismogrammes/repere_section.h"
#include "core/sismogrammes/sismogrammes.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace sondavel;

namespace {

// An analysis holding only the arrivals given, at degree 10 unless told otherwise.
struct Arrivee {
    int degre;
    double temps;
    double etalement;
    FamilleOnde famille;
};
AnalyseModele Analyse(std::initializer_list<Arrivee> arrivees) {
    AnalyseModele a;
    a.complete = true;
    a.arrivees.resize(NbDegres);
    for (const Arrivee& x : arrivees)
        a.arrivees[static_cast<std::size_t>(x.degre)].push_back({x.temps, 0, 0, x.etalement, x.famille, 0});
    return a;
}

const AnalyseModele& Usuel() {
    static const AnalyseModele a = [] {
        Profils p;
        InitModeleUsuel(p);
        return AnalyserModele(p[0], ParametresTrace{});
    }();
    return a;
}

const AnalyseModele& Iasp91() {
    static const AnalyseModele a = AnalyserModele(
        EchantillonnerModele(LireModeleReference(ModeleReference::Iasp91).modele).profil, ParametresTrace{});
    return a;
}

// The first motion of a trace sampled every `pas` seconds from `debut`: the time of its first sample
// from `depuis` to `jusqua` that swings by more than 1 % of its largest swing there; NaN when it
// stays still.
double PremierMouvement(const std::vector<double>& s, double debut, double pas, double depuis,
                        double jusqua) {
    const auto temps = [&](std::size_t k) { return debut + static_cast<double>(k) * pas; };
    double plusGrand = 0;
    for (std::size_t k = 0; k < s.size(); ++k)
        if (temps(k) >= depuis && temps(k) <= jusqua)
            plusGrand = std::max(plusGrand, std::abs(s[k]));
    for (std::size_t k = 0; k < s.size(); ++k)
        if (temps(k) >= depuis && temps(k) <= jusqua && plusGrand > 0 && std::abs(s[k]) > 0.01 * plusGrand)
            return temps(k);
    return std::numeric_limits<double>::quiet_NaN();
}

double Amplitude(const AnalyseModele& a, int degre, FamilleOnde famille) {
    double plus = 0;
    for (const Impulsion& i : ImpulsionsStation(a, degre))
        if (i.famille == famille)
            plus = std::max(plus, i.amplitude);
    return plus;
}

} // namespace

// An arrival given to the grouping, and a pulse expected from it.
struct ArriveeEssai {
    double temps;
    double etalement;
    sondavel::FamilleOnde famille;
};
struct ImpulsionAttendue {
    double temps;
    int arrivees;
    double amplitude;
    sondavel::FamilleOnde famille;
};
using ArriveesEssai = std::vector<ArriveeEssai>;
using ImpulsionsAttendues = std::vector<ImpulsionAttendue>;
Q_DECLARE_METATYPE(ArriveesEssai)
Q_DECLARE_METATYPE(ImpulsionsAttendues)

class TestSismogrammes : public QObject {
    Q_OBJECT

private slots:
    void ondelette_data();
    void ondelette();
    void regroupement_data();
    void regroupement();
    void noyauA150Degres();
    void echelle();
    void sismogramme();
    void premierMouvement_data();
    void premierMouvement();
    void colonnes_data();
    void colonnes();
    void impulsionAuPixel();
    void repere_data();
    void repere();
    void modelesDeLaTerre();
    void modeleSansChute();
    void fichiersCsv();
    void grosPlan_data();
    void grosPlan();
};

// The wavelet: still before the wave arrives, moving from the arrival on (its first swing up, 1 at
// its peak), its swings decaying, still again after DureeOndelette; its envelope bounds it.
void TestSismogrammes::ondelette_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("attendu");
    const double w = 2 * Pi / PeriodeOndelette;
    const double sommet = std::atan(w * AmortissementOndelette) / w; // d/dt sin(wt) exp(-t/tau) = 0
    QTest::newRow("avant l'arrivée : immobile") << -0.01 << 0.0;
    QTest::newRow("à l'arrivée, encore au repos") << 0.0 << 0.0;
    QTest::newRow("sommet du premier mouvement") << sommet << 1.0;
    QTest::newRow("premier passage à zéro") << PeriodeOndelette / 2 << 0.0;
    QTest::newRow("creux, une demi-période plus loin")
        << sommet + PeriodeOndelette / 2 << -std::exp(-PeriodeOndelette / 2 / AmortissementOndelette);
    QTest::newRow("fin : immobile") << DureeOndelette << 0.0;
    QTest::newRow("loin : immobile") << 2 * DureeOndelette << 0.0;
}

void TestSismogrammes::ondelette() {
    QFETCH(double, t);
    QFETCH(double, attendu);
    QVERIFY2(std::abs(Ondelette(t) - attendu) < 1e-9, qPrintable(QString::number(Ondelette(t))));
    // Its envelope, which colours a pulse, covers it wherever it moves, and only there; the wavelet
    // comes to rest smoothly, with no jump at its end.
    for (int k = -100; k <= 1100; ++k) {
        const double u = k / 100.0;
        QVERIFY2(EnveloppeOndelette(u) >= std::abs(Ondelette(u)) - 1e-12, qPrintable(QString::number(u)));
        QCOMPARE(EnveloppeOndelette(u) > 0, u >= 0 && u < DureeOndelette);
        QVERIFY2(std::abs(Ondelette(u + 0.01) - Ondelette(u)) < 0.02, qPrintable(QString::number(u)));
    }
}

// Arrivals of one family make one pulse when they come within EcartImpulsion (2 s) of the first
// arrival of the group, whatever the gaps between them: a chain of close arrivals spread over more
// than 2 s is several pulses. Energies add (amplitude: the root of the sum of squares); another
// family is another pulse.
void TestSismogrammes::regroupement_data() {
    QTest::addColumn<ArriveesEssai>("arrivees");
    QTest::addColumn<ImpulsionsAttendues>("attendues");
    constexpr FamilleOnde D = FamilleOnde::Directe;
    constexpr FamilleOnde T = FamilleOnde::Traversante;
    QTest::newRow("une chaîne a, b, c : c à 3 s de a, deux impulsions")
        << ArriveesEssai{{100, 3, D}, {101.5, 4, D}, {103, 2, D}}
        << ImpulsionsAttendues{{100, 2, 5, D}, {103, 1, 2, D}};
    QTest::newRow("chaîne longue, 1 s entre chacune")
        << ArriveesEssai{{100, 1, D}, {101, 1, D}, {102, 1, D}, {103, 1, D}, {104, 1, D}, {105, 1, D}}
        << ImpulsionsAttendues{{100, 3, std::sqrt(3.0), D}, {103, 3, std::sqrt(3.0), D}};
    QTest::newRow("à 2 s de la première : la même")
        << ArriveesEssai{{100, 3, D}, {102, 4, D}} << ImpulsionsAttendues{{100, 2, 5, D}};
    QTest::newRow("à 2,1 s : une autre")
        << ArriveesEssai{{100, 3, D}, {102.1, 4, D}} << ImpulsionsAttendues{{100, 1, 3, D}, {102.1, 1, 4, D}};
    QTest::newRow("dans le désordre") << ArriveesEssai{{104, 2, D}, {100, 3, D}, {101, 4, D}}
                                      << ImpulsionsAttendues{{100, 2, 5, D}, {104, 1, 2, D}};
    QTest::newRow("une autre famille à part") << ArriveesEssai{{100, 3, D}, {101, 1, T}, {101.5, 4, D}}
                                              << ImpulsionsAttendues{{100, 2, 5, D}, {101, 1, 1, T}};
    // iasp91 at 150 degrees in the program's shells: PKIKP, PKPbc and PKPab, each a few close
    // branches, about 5 s apart, every branch within 5 s of the one before.
    QTest::newRow("trois ondes du noyau à 150°")
        << ArriveesEssai{{1186.27, 3, T}, {1186.43, 4, T}, {1191.29, 1, T}, {1191.88, 1, T},
                         {1192.70, 1, T}, {1196.58, 6, T}, {1196.82, 8, T}}
        << ImpulsionsAttendues{{1186.27, 2, 5, T}, {1191.29, 3, std::sqrt(3.0), T}, {1196.58, 2, 10, T}};
}

void TestSismogrammes::regroupement() {
    QFETCH(ArriveesEssai, arrivees);
    QFETCH(ImpulsionsAttendues, attendues);
    AnalyseModele a = Analyse({});
    for (const ArriveeEssai& x : arrivees)
        a.arrivees[10].push_back({x.temps, 0, 0, x.etalement, x.famille, 0});
    const std::vector<Impulsion> i = ImpulsionsStation(a, 10);
    QCOMPARE(i.size(), attendues.size());
    for (std::size_t k = 0; k < i.size(); ++k) {
        QCOMPARE(i[k].temps, attendues[k].temps);
        QCOMPARE(i[k].arrivees, attendues[k].arrivees);
        QVERIFY2(std::abs(i[k].amplitude - attendues[k].amplitude) < 1e-12,
                 qPrintable(QString::number(i[k].amplitude)));
        QCOMPARE(i[k].famille, attendues[k].famille);
    }
    QVERIFY(ImpulsionsStation(a, 11).empty());
    QVERIFY(ImpulsionsStation(a, -1).empty());
    QVERIFY(ImpulsionsStation(a, 181).empty());
}

// iasp91 at 150 degrees: the core's three waves (published times PKIKP 1186.7 s, PKPbc 1191.9 s,
// PKPab 1197.6 s) are three pulses, each starting near its wave's time.
void TestSismogrammes::noyauA150Degres() {
    const std::vector<Impulsion> i = ImpulsionsStation(Iasp91(), 150);
    QCOMPARE(i.size(), std::size_t(3));
    const double publies[] = {1186.73, 1191.94, 1197.58};
    for (std::size_t k = 0; k < 3; ++k) {
        QCOMPARE(i[k].famille, FamilleOnde::Traversante);
        QVERIFY2(std::abs(i[k].temps - publies[k]) < 1.5, qPrintable(QString::number(i[k].temps)));
    }
}

// The scale is the largest finite pulse from 30 to 175 degrees: the strong waves near the focus
// and the antipode, and a caustic's infinite one, do not shrink the others to nothing.
void TestSismogrammes::echelle() {
    const double infini = std::numeric_limits<double>::infinity();
    const AnalyseModele a = Analyse({{5, 50, 40, FamilleOnde::Directe},
                                     {30, 300, 2, FamilleOnde::Directe},
                                     {90, 800, 0.5, FamilleOnde::Directe},
                                     {145, 1190, 3, FamilleOnde::Traversante},
                                     {150, 1200, infini, FamilleOnde::Traversante},
                                     {178, 1230, 9, FamilleOnde::Traversante}});
    QCOMPARE(EchelleSection(a), 3.0);
    QCOMPARE(EchelleSection(Analyse({})), 0.0);
}

// Samples of a seismogram: nothing before a pulse's arrival, then the wavelet, as tall as its
// amplitude on the section's scale, clipped; a caustic's infinite amplitude is clipped too, never NaN.
void TestSismogrammes::sismogramme() {
    const double infini = std::numeric_limits<double>::infinity();
    const std::vector<Impulsion> i{{100, 2, FamilleOnde::Directe, 1},
                                   {200, 8, FamilleOnde::Directe, 1},
                                   {300, infini, FamilleOnde::Traversante, 1}};
    const double pas = 0.05;
    const std::vector<double> s = Sismogramme(i, 4, 0, pas, 8001);
    QCOMPARE(s.size(), std::size_t(8001));
    QVERIFY(std::all_of(s.begin(), s.end(),
                        [](double v) { return std::isfinite(v) && std::abs(v) <= Ecretage; }));
    // Between two pulses (before the first, after a pulse's end) the ground is still.
    const auto indice = [&](double t) { return static_cast<std::ptrdiff_t>(ArrondiPair(t / pas)); };
    for (const auto& [debut, fin] : {std::pair{0.0, 100.0},
                                     {100 + DureeOndelette, 200.0},
                                     {200 + DureeOndelette, 300.0},
                                     {300 + DureeOndelette, 400.0}})
        QVERIFY2(std::all_of(s.begin() + indice(debut), s.begin() + indice(fin) + 1,
                             [](double v) { return v == 0; }),
                 qPrintable(QStringLiteral("%1 à %2 s").arg(debut).arg(fin)));
    // The first pulse: 2 / 4 at its peak, then its swing the other way.
    const auto plus = std::max_element(s.begin() + indice(100), s.begin() + indice(110));
    const auto moins = std::min_element(s.begin() + indice(100), s.begin() + indice(110));
    QVERIFY2(std::abs(*plus - 0.5) < 1e-3, qPrintable(QString::number(*plus)));
    QVERIFY(moins > plus && *moins < -0.2);
    // 8 / 4 and the infinite one clipped.
    QCOMPARE(*std::max_element(s.begin() + indice(200), s.begin() + indice(210)), Ecretage);
    QCOMPARE(*std::max_element(s.begin() + indice(300), s.begin() + indice(310)), Ecretage);
    const std::vector<double> sansEchelle = Sismogramme(i, 0, 0, 0.5, 10);
    QVERIFY(std::all_of(sansEchelle.begin(), sansEchelle.end(), [](double v) { return v == 0; }));
}

// A pulse's first motion (its first sample beyond 1 % of its peak) is at its arrival, to 0.2 s,
// never before it: for a pulse alone at any time and sampling step up to the close-up's, and for the
// first pulse of iasp91's stations, each the sum of several arrivals.
void TestSismogrammes::premierMouvement_data() {
    QTest::addColumn<int>("degre"); // 0: a pulse alone at `temps`
    QTest::addColumn<double>("temps");
    QTest::addColumn<double>("pas");
    QTest::newRow("seule, pas de 0,01 s") << 0 << 612.463 << 0.01;
    QTest::newRow("seule, pas de 0,05 s") << 0 << 370.68 << 0.05;
    QTest::newRow("seule, pas du gros plan (0,19 s)") << 0 << 1186.27 << 0.19;
    QTest::newRow("seule, juste après un échantillon") << 0 << 100.001 << 0.19;
    QTest::newRow("iasp91 à 30°, pas de 0,05 s") << 30 << 0.0 << 0.05;
    QTest::newRow("iasp91 à 60°, pas du gros plan") << 60 << 0.0 << 0.19;
    QTest::newRow("iasp91 à 150°, pas de 0,05 s") << 150 << 0.0 << 0.05;
}

void TestSismogrammes::premierMouvement() {
    QFETCH(int, degre);
    QFETCH(double, temps);
    QFETCH(double, pas);
    std::vector<Impulsion> impulsions{{temps, 1, FamilleOnde::Directe, 1}};
    double echelle = 1;
    if (degre > 0) {
        impulsions = ImpulsionsStation(Iasp91(), degre);
        QVERIFY(!impulsions.empty());
        temps = impulsions.front().temps;
        echelle = EchelleSection(Iasp91());
    }
    // From half a minute before to the end of the first pulse.
    const double debut = temps - 30;
    const int n = static_cast<int>((30 + DureeOndelette) / pas);
    const std::vector<double> s = Sismogramme(impulsions, echelle, debut, pas, n);
    const double premier = PremierMouvement(s, debut, pas, debut, temps + DureeOndelette);
    QVERIFY2(
        premier >= temps && premier <= temps + 0.2,
        qPrintable(
            QStringLiteral("premier mouvement à %1 s, arrivée à %2 s").arg(premier, 0, 'f', 3).arg(temps)));
}

// Drawn one column at a time, however wide the columns (the section's almost 2 s, a narrow window's
// 3 s, the close-up's 0.19 s), a pulse starts in the column nearest its arrival with nothing before
// it, takes its colour there, and shows its first swing and the swing back at their full heights.
void TestSismogrammes::colonnes_data() {
    QTest::addColumn<double>("pas");
    QTest::addColumn<double>("temps");
    QTest::newRow("coupe, 1,7 s par colonne, arrivée au centre d'une colonne") << 1.7 << 500 + 60 * 1.7;
    QTest::newRow("coupe, arrivée au bord d'une colonne") << 1.7 << 500 + 60 * 1.7 + 0.84;
    QTest::newRow("fenêtre étroite, 2,9 s par colonne") << 2.9 << 613.2;
    QTest::newRow("impression, 0,43 s par colonne") << 0.43 << 612.46;
    QTest::newRow("gros plan, 0,19 s par colonne") << 0.19 << 612.46;
}

void TestSismogrammes::colonnes() {
    QFETCH(double, pas);
    QFETCH(double, temps);
    const double debut = 500;
    const std::vector<Impulsion> i{{temps, 0.8, FamilleOnde::Directe, 1}};
    const int n = static_cast<int>((temps + 2 * DureeOndelette - debut) / pas);
    const std::vector<ColonneSismogramme> c = SismogrammeEnColonnes(i, 1, debut, pas, n, 0.02);
    QCOMPARE(c.size(), std::size_t(n));
    const auto premiere = static_cast<std::size_t>(
        std::find_if(c.begin(), c.end(),
                     [](const ColonneSismogramme& x) { return x.premier != 0 || x.second != 0; }) -
        c.begin());
    QVERIFY(premiere > 0 && premiere < c.size());
    const double centre = debut + static_cast<double>(premiere) * pas;
    // Within half a column, and the column's finer samples' spacing.
    QVERIFY2(std::abs(centre - temps) <= pas / 2 + FinesseColonnes,
             qPrintable(QStringLiteral("colonne de %1 s pour une arrivée à %2 s").arg(centre).arg(temps)));
    QCOMPARE(c[premiere].impulsion, 0);
    QCOMPARE(c[premiere - 1].impulsion, -1);
    double haut = 0, bas = 0;
    for (const ColonneSismogramme& x : c) {
        haut = std::max({haut, x.premier, x.second});
        bas = std::min({bas, x.premier, x.second});
    }
    QVERIFY2(std::abs(haut - 0.8) < 0.004, qPrintable(QString::number(haut)));
    const double creux = -0.8 * std::exp(-PeriodeOndelette / 2 / AmortissementOndelette);
    QVERIFY2(std::abs(bas - creux) < 0.004, qPrintable(QString::number(bas)));
}

// On the section of iasp91 drawn one column per pixel, the first pulse of stations near and far
// starts in its arrival's column at its height on the section's scale: pulses of two stations keep
// the ratio of their spreading factors.
void TestSismogrammes::impulsionAuPixel() {
    const AnalyseModele& a = Iasp91();
    const RepereSection r(60, 20, 820, 540, FinSection(a));
    const int colonnes = r.Droite() - r.Gauche();
    const double pas = 1 / r.PixelsParSeconde();
    const double echelle = EchelleSection(a);
    for (const int degre : {20, 60, 95, 150}) {
        const std::vector<Impulsion> i = ImpulsionsStation(a, degre);
        QVERIFY(!i.empty());
        // Alone on its seismogram.
        const std::vector<Impulsion> seule{i.front()};
        const std::vector<ColonneSismogramme> c =
            SismogrammeEnColonnes(seule, echelle, r.TempsSous(r.Gauche()), pas, colonnes, 0.02);
        const auto premiere =
            std::find_if(c.begin(), c.end(),
                         [](const ColonneSismogramme& x) { return x.premier != 0 || x.second != 0; }) -
            c.begin();
        const double colonne = r.X(i.front().temps) - r.Gauche();
        QVERIFY2(std::abs(static_cast<double>(premiere) - colonne) <= 0.5 + FinesseColonnes / pas,
                 qPrintable(QStringLiteral("%1° : %2 / %3").arg(degre).arg(premiere).arg(colonne)));
        const double hauteur = std::min(i.front().amplitude / echelle, Ecretage);
        double lu = 0;
        for (const ColonneSismogramme& x : c)
            lu = std::max({lu, x.premier, x.second});
        QVERIFY2(std::abs(lu - hauteur) <= 0.005 * hauteur,
                 qPrintable(QStringLiteral("%1° : %2 / %3").arg(degre).arg(lu).arg(hauteur)));
    }
}

void TestSismogrammes::repere_data() {
    QTest::addColumn<double>("fin");
    QTest::addColumn<double>("tempsMax");
    QTest::addColumn<double>("pas");
    QTest::newRow("iasp91 en P") << 1350.0 << 1400.0 << 200.0;
    QTest::newRow("ondes S, plus lentes") << 2470.0 << 2500.0 << 500.0;
    QTest::newRow("rien n'arrive : 100 s") << 0.0 << 100.0 << 20.0;
}

void TestSismogrammes::repere() {
    QFETCH(double, fin);
    QFETCH(double, tempsMax);
    QFETCH(double, pas);
    const RepereSection r(50, 30, 700, 540, fin);
    QCOMPARE(r.TempsMax(), tempsMax);
    QCOMPARE(r.PasTemps(), pas);
    QCOMPARE(r.X(0), 50.0);
    QCOMPARE(r.X(tempsMax), 750.0);
    QCOMPARE(r.Y(0), 30.0); // the focus at the top
    QCOMPARE(r.Y(180), 570.0);
    QCOMPARE(r.TempsSous(r.X(tempsMax / 3)), tempsMax / 3);
    QCOMPARE(r.DegreSous(r.Y(95) + 1), 95);
    QCOMPARE(r.DegreSous(r.Y(95) - 1), 95);
    QCOMPARE(r.DegreSous(30 - 1), 0);
    QCOMPARE(r.DegreSous(30 - 3 * r.PixelsParDegre()), -1);
    QCOMPARE(r.DegreSous(570 + 3 * r.PixelsParDegre()), -1);
}

// The usual model and iasp91: no pulse inside the model's shadow zone; the direct P wave weakens
// towards the zone; beyond it the strongest waves come near the caustic of the waves through the
// core (about 145 degrees for iasp91).
void TestSismogrammes::modelesDeLaTerre() {
    for (const AnalyseModele* a : {&Usuel(), &Iasp91()}) {
        QVERIFY(a->zone.existe);
        for (int d = a->zone.debut; d <= a->zone.fin; ++d)
            QVERIFY2(ImpulsionsStation(*a, d).empty(), qPrintable(QString::number(d)));
        QVERIFY(Amplitude(*a, 60, FamilleOnde::Directe) > Amplitude(*a, 90, FamilleOnde::Directe));
        QVERIFY(Amplitude(*a, 90, FamilleOnde::Directe) >
                    Amplitude(*a, a->zone.debut - 1, FamilleOnde::Directe) ||
                Amplitude(*a, a->zone.debut - 1, FamilleOnde::Directe) == 0);
    }
    int plusFort = 0;
    double amplitude = 0;
    for (int d = Iasp91().zone.fin + 1; d <= FinEchelle; ++d)
        if (Amplitude(Iasp91(), d, FamilleOnde::Traversante) > amplitude) {
            amplitude = Amplitude(Iasp91(), d, FamilleOnde::Traversante);
            plusFort = d;
        }
    QVERIFY2(plusFort >= 143 && plusFort <= 150, qPrintable(QString::number(plusFort)));
}

// A model whose velocity never falls leaves no shadow zone: a P pulse at every station.
void TestSismogrammes::modeleSansChute() {
    VelocityProfile profil{};
    for (int i = 0; i < NbEchantillons; ++i)
        profil[static_cast<std::size_t>(i)] = 6 + 7.0 * i / (NbEchantillons - 1);
    const AnalyseModele a = AnalyserModele(profil, ParametresTrace{});
    for (const int d : StationsParDefaut())
        QVERIFY2(!ImpulsionsStation(a, d).empty(), qPrintable(QString::number(d)));
    QCOMPARE(StationsParDefaut().size(), std::size_t(36));
    QCOMPARE(StationsParDefaut().front(), 5);
    QCOMPARE(StationsParDefaut().back(), 180);
}

// The section's pulses as CSV, each in the column of its family, a station in the shadow zone with
// its degree alone; the arrival times' file, unchanged without picks, followed by the pupil's picks
// (a name with a separator or a quote stays in its cell).
void TestSismogrammes::fichiersCsv() {
    // The lines of a file after its byte order mark, the last line end's empty remainder dropped.
    const auto lignes = [](const std::string& texte) {
        QStringList l = QString::fromStdString(texte.substr(3)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.back().isEmpty())
            l.removeLast();
        return l;
    };
    const AnalyseModele& a = Usuel();
    const auto dixiemes = [](double t) { return QString::number(t, 'f', 1).replace('.', ','); };
    const std::string sections = TexteSismogrammesCsv(a, {60, 110, 150}, "modèle usuel, 201 rais");
    QVERIFY(sections.rfind("\xEF\xBB\xBF", 0) == 0);
    QStringList l = lignes(sections);
    QCOMPARE(l[0], QStringLiteral("Modèle : modèle usuel, 201 rais"));
    QCOMPARE(l[1], QString::fromUtf8(EnteteSismogrammesCsv));
    int ligne = 2;
    for (const int d : {60, 110, 150}) {
        const std::vector<Impulsion> i = ImpulsionsStation(a, d);
        if (i.empty()) {
            QCOMPARE(l[ligne++], QStringLiteral("%1;;;").arg(d));
            continue;
        }
        for (const Impulsion& x : i) {
            const QStringList c = l[ligne++].split(';');
            QCOMPARE(c.size(), 4);
            QCOMPARE(c[0], QString::number(d));
            QCOMPARE(c[x.famille == FamilleOnde::Directe ? 1 : 2], dixiemes(x.temps));
            QCOMPARE(c[x.famille == FamilleOnde::Directe ? 2 : 1], QString());
        }
        // The station's first time in the file is where its seismogram starts moving.
        const double lu = QString(l[ligne - static_cast<int>(i.size())].split(
                                      ';')[i.front().famille == FamilleOnde::Directe ? 1 : 2])
                              .replace(',', '.')
                              .toDouble();
        const double pas = 0.05;
        const std::vector<double> s = Sismogramme(i, EchelleSection(a), lu - 30, pas, 800);
        const double premier = PremierMouvement(s, lu - 30, pas, lu - 30, lu + DureeOndelette);
        QVERIFY2(std::abs(premier - lu) <= 0.2,
                 qPrintable(QStringLiteral("%1° : %2 s dans le fichier, premier mouvement à %3 s")
                                .arg(d)
                                .arg(lu)
                                .arg(premier)));
    }
    QCOMPARE(ligne, l.size());
    QVERIFY(l.contains(QStringLiteral("110;;;"))); // in the model's shadow zone (102 to 129)
    QVERIFY(ImpulsionsStation(a, 150).front().famille == FamilleOnde::Traversante);

    const std::vector<int> traces(NbDegres, 300);
    const std::string sans =
        TexteTempsCsvCompare(traces, "iasp91", a.tempsPremier, a.tempsPremier, TypeOnde::P);
    const std::vector<Pointe> pointes{{60, 612.46, FamilleOnde::Directe, {}},
                                      {150, 1190, FamilleOnde::Traversante, {}},
                                      {40, 900.04, FamilleOnde::Aucune, "PP; \"réfléchie\""},
                                      {45, 880, FamilleOnde::Aucune, {}}};
    const std::string avec =
        TexteTempsCsvCompare(traces, "iasp91", a.tempsPremier, a.tempsPremier, TypeOnde::P, pointes);
    QCOMPARE(avec.substr(0, sans.size()), sans);
    l = lignes("\xEF\xBB\xBF" + avec.substr(sans.size()));
    QCOMPARE(l, (QStringList{QString(), QString::fromUtf8(TitrePointesCsv),
                             QString::fromUtf8(EntetePointesCsv), QStringLiteral("60;612,5;onde directe"),
                             QStringLiteral("150;1190,0;onde passée sous la chute de célérité"),
                             QStringLiteral("40;900,0;\"PP; \"\"réfléchie\"\"\""),
                             QStringLiteral("45;880,0;onde non nommée")}));
}

// The close-up's stretch of time: around the pulses, at least 150 s, never before the earthquake;
// times that are not arrivals (negative, NaN) are left out.
void TestSismogrammes::grosPlan_data() {
    QTest::addColumn<std::vector<double>>("temps");
    QTest::addColumn<double>("debut");
    QTest::addColumn<double>("fin");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("une onde, au milieu") << std::vector<double>{612.5} << 537.5 << 687.5;
    QTest::newRow("plusieurs ondes") << std::vector<double>{1230, 1190, 1300} << 1150.0 << 1340.0;
    QTest::newRow("près du séisme") << std::vector<double>{10} << 0.0 << 150.0;
    QTest::newRow("aucune onde") << std::vector<double>{} << 0.0 << 150.0;
    QTest::newRow("temps écartés") << std::vector<double>{-1, nan, 500} << 425.0 << 575.0;
}

void TestSismogrammes::grosPlan() {
    QFETCH(std::vector<double>, temps);
    QFETCH(double, debut);
    QFETCH(double, fin);
    const RepereGrosPlan r = CadreGrosPlan(temps, 60, 600);
    QCOMPARE(r.Debut(), debut);
    QCOMPARE(r.Fin(), fin);
    QCOMPARE(r.X(debut), 60.0);
    QCOMPARE(r.X(fin), 660.0);
    QCOMPARE(r.TempsSous(r.X(debut + 37.5)), debut + 37.5);
    QVERIFY(r.PasTemps() > 0 && (fin - debut) / r.PasTemps() <= 8);
}

QTEST_APPLESS_MAIN(TestSismogrammes)
#include "tst_sismogrammes.moc"
