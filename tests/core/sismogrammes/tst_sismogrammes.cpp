// Seismograms of a model: the pulses a station records, their common scale, the samples drawn and
// the record section's frame.
#include "core/modele/analyse_modele.h"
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

double Amplitude(const AnalyseModele& a, int degre, FamilleOnde famille) {
    double plus = 0;
    for (const Impulsion& i : ImpulsionsStation(a, degre))
        if (i.famille == famille)
            plus = std::max(plus, i.amplitude);
    return plus;
}

} // namespace

class TestSismogrammes : public QObject {
    Q_OBJECT

private slots:
    void ricker_data();
    void ricker();
    void impulsions();
    void echelle();
    void sismogramme();
    void impulsionAuPixel();
    void repere_data();
    void repere();
    void modelesDeLaTerre();
    void modeleSansChute();
    void fichiersCsv();
    void grosPlan_data();
    void grosPlan();
};

void TestSismogrammes::ricker_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("attendu");
    const double zero = PeriodeOndelette / (Pi * std::sqrt(2.0)); // 1 - 2 (pi t / T)^2 = 0
    QTest::newRow("sommet") << 0.0 << 1.0;
    QTest::newRow("passage à zéro") << zero << 0.0;
    QTest::newRow("symétrique") << -zero << 0.0;
    QTest::newRow("creux, à T / pi sqrt(2/3)")
        << PeriodeOndelette * std::sqrt(1.5) / Pi << -2 * std::exp(-1.5);
    QTest::newRow("loin : éteinte") << 2 * PeriodeOndelette << 0.0;
}

void TestSismogrammes::ricker() {
    QFETCH(double, t);
    QFETCH(double, attendu);
    QVERIFY2(std::abs(Ricker(t) - attendu) < 1e-9, qPrintable(QString::number(Ricker(t))));
}

// Arrivals of one family within 5 s of the previous one make one pulse at the first one's time,
// their energies added; another family, or a gap, makes another.
void TestSismogrammes::impulsions() {
    const AnalyseModele a = Analyse({{10, 104, 4, FamilleOnde::Directe},
                                     {10, 100, 3, FamilleOnde::Directe},
                                     {10, 108.5, 0, FamilleOnde::Directe}, // chained: 4.5 s after 104
                                     {10, 120, 2, FamilleOnde::Directe},
                                     {10, 101, 1, FamilleOnde::Traversante}});
    const std::vector<Impulsion> i = ImpulsionsStation(a, 10);
    QCOMPARE(i.size(), std::size_t(3));
    QCOMPARE(i[0].temps, 100.0);
    QCOMPARE(i[0].amplitude, 5.0);
    QCOMPARE(i[0].arrivees, 3);
    QCOMPARE(i[0].famille, FamilleOnde::Directe);
    QCOMPARE(i[1].temps, 101.0);
    QCOMPARE(i[1].famille, FamilleOnde::Traversante);
    QCOMPARE(i[2].temps, 120.0);
    QCOMPARE(i[2].amplitude, 2.0);
    QVERIFY(ImpulsionsStation(a, 11).empty());
    QVERIFY(ImpulsionsStation(a, -1).empty());
    QVERIFY(ImpulsionsStation(a, 181).empty());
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

// Samples of a seismogram: the wavelet at each pulse, as tall as its amplitude on the section's
// scale, clipped; a caustic's infinite amplitude is clipped too, never NaN.
void TestSismogrammes::sismogramme() {
    const double infini = std::numeric_limits<double>::infinity();
    const std::vector<Impulsion> i{{100, 2, FamilleOnde::Directe, 1},
                                   {200, 8, FamilleOnde::Directe, 1},
                                   {300, infini, FamilleOnde::Traversante, 1}};
    const std::vector<double> s = Sismogramme(i, 4, 0, 0.5, 801);
    QCOMPARE(s.size(), std::size_t(801));
    QCOMPARE(s[200], 0.5);      // 2 / 4 at 100 s
    QCOMPARE(s[400], Ecretage); // 8 / 4 clipped
    QCOMPARE(s[600], Ecretage); // infinite, clipped
    QCOMPARE(s[0], 0.0);
    QVERIFY(std::all_of(s.begin(), s.end(),
                        [](double v) { return std::isfinite(v) && std::abs(v) <= Ecretage; }));
    // The wavelet's trough either side of the first pulse.
    const int creux = static_cast<int>(std::lround(PeriodeOndelette * std::sqrt(1.5) / Pi / 0.5));
    QVERIFY(s[200 - creux] < -0.2 && s[200 + creux] < -0.2);
    QVERIFY(std::all_of(Sismogramme(i, 0, 0, 0.5, 10).begin(), Sismogramme(i, 0, 0, 0.5, 10).end(),
                        [](double v) { return v == 0; }));
}

// Sampled one value per pixel column of the section, a pulse peaks in the column of its arrival
// time, and pulses of two stations keep the ratio of their spreading factors.
void TestSismogrammes::impulsionAuPixel() {
    const AnalyseModele& a = Iasp91();
    const RepereSection r(60, 20, 820, 540, FinSection(a));
    const int colonnes = r.Droite() - r.Gauche();
    const double pas = 1 / r.PixelsParSeconde();
    const double echelle = EchelleSection(a);
    for (const int degre : {20, 60, 95, 150}) {
        const std::vector<Impulsion> i = ImpulsionsStation(a, degre);
        QVERIFY(!i.empty());
        // Alone on its seismogram: its peak is the seismogram's.
        const std::vector<Impulsion> seule{i.front()};
        const std::vector<double> s =
            Sismogramme(seule, echelle, r.TempsSous(r.Gauche() + 0.5), pas, colonnes);
        const auto sommet = std::max_element(s.begin(), s.end()) - s.begin();
        const double colonne = r.X(i.front().temps) - r.Gauche() - 0.5;
        QVERIFY2(std::abs(static_cast<double>(sommet) - colonne) <= 0.5,
                 qPrintable(QStringLiteral("%1° : %2 / %3").arg(degre).arg(sommet).arg(colonne)));
        // Its height on the scale, less what its peak loses falling between two columns.
        const double hauteur = std::min(i.front().amplitude / echelle, Ecretage);
        const double lu = s[static_cast<std::size_t>(sommet)];
        QVERIFY2(lu <= hauteur + 1e-12 && lu >= hauteur * Ricker(pas / 2) - 1e-12,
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
