// S waves: profiles with a liquid layer, rays that stop at its top, the analysis and the verdict
// of iasp91's S velocities against models with a solid core, and the S model file.
#include "core/courbe/verdict_courbe.h"
#include "core/modele/analyse_modele.h"
#include "core/modele/arrondi.h"
#include "core/modele/fichier_modele.h"
#include "core/modele/modeles_reference.h"
#include "core/saisie/saisie_modele.h"

#include <QtTest>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

using namespace sondavel;

Q_DECLARE_METATYPE(sondavel::VelocityProfile)
Q_DECLARE_METATYPE(sondavel::TypeOnde)
Q_DECLARE_METATYPE(sondavel::ModeleReference)

namespace {

VelocityProfile Profil(const std::function<double(int)>& celerite) {
    VelocityProfile p{};
    for (int i = 0; i < NbEchantillons; ++i)
        p[i] = celerite(i);
    return p;
}

VelocityProfile Reference(ModeleReference m, TypeOnde onde) {
    return EchantillonnerModele(LireModeleReference(m).modele, RayonTerreDefaut, onde).profil;
}

VelocityProfile Iasp91(TypeOnde onde) {
    return Reference(ModeleReference::Iasp91, onde);
}

AnalyseModele AnalyseS(const VelocityProfile& profil) {
    ParametresTrace p;
    p.onde = TypeOnde::S;
    return AnalyserModele(profil, p);
}

// Samples of iasp91's outer core (S velocity 0) given the velocity v: a solid core.
VelocityProfile NoyauSolide(double v) {
    VelocityProfile p = Iasp91(TypeOnde::S);
    for (double& c : p)
        if (c == 0.0)
            c = v;
    return p;
}

// What a 41-ray S trace through `profil` (the active model) needs, kept alive beside the tracer.
struct TraceS {
    Profils profils;
    int actif = 0;
    ParametresTrace p;
    explicit TraceS(const VelocityProfile& profil) : profils{profil, VelocityProfile{}} {
        p.nbTraces = 41;
        p.onde = TypeOnde::S;
        p.balayagesMax = BalayagesMaxPour(profil, p.rayonTerre, p.pasTemps);
    }
};

} // namespace

class TestOndesS : public QObject {
    Q_OBJECT

private slots:
    void profilsIasp91();
    void echantillonsUtilisables_data();
    void echantillonsUtilisables();
    void raiArreteAuToitDuLiquide();
    void pasImmenseVersLeCentreLiquide();
    void iasp91S();
    void referencesS_data();
    void referencesS();
    void noyauSolide_data();
    void noyauSolide();
    void fichierS();
    void saisieLiquide();
};

// The S profile of iasp91 from the embedded file: the liquid outer core between the mantle and the
// inner core, and the usual S model is that profile.
void TestOndesS::profilsIasp91() {
    const VelocityProfile s = Iasp91(TypeOnde::S);
    QCOMPARE(PremierEchantillonLiquide(s), 114); // 2904.72 km; sample 113 (2879.24 km) is mantle
    QVERIFY(s[113] > 7.0);
    QCOMPARE(s[114], 0.0);
    QCOMPARE(s[202], 0.0); // 5146.96 km, just above the inner core (5153.5 km)
    QVERIFY(s[203] > 3.4); // inner core: solid
    QVERIFY(s[0] > 3.0);
    QCOMPARE(ModeleUsuelS(), s);
    // The P profile is unchanged by the S sampling beside it.
    const VelocityProfile p = Iasp91(TypeOnde::P);
    QCOMPARE(p, EchantillonnerModele(LireModeleReference(ModeleReference::Iasp91).modele).profil);
    QCOMPARE(PremierEchantillonInutilisable(p, TypeOnde::P), -1);
}

void TestOndesS::echantillonsUtilisables_data() {
    QTest::addColumn<VelocityProfile>("profil");
    QTest::addColumn<TypeOnde>("onde");
    QTest::addColumn<int>("premier");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto liquideA = [](int debut, int fin) {
        return Profil([=](int i) { return i >= debut && i <= fin ? 0.0 : 4.0; });
    };
    QTest::newRow("P, couche nulle") << liquideA(100, 150) << TypeOnde::P << 100;
    QTest::newRow("S, couche liquide") << liquideA(100, 150) << TypeOnde::S << -1;
    QTest::newRow("S, centre liquide") << liquideA(200, 250) << TypeOnde::S << -1;
    QTest::newRow("S, surface liquide") << liquideA(0, 10) << TypeOnde::S << 0;
    QTest::newRow("S, tout liquide") << liquideA(0, 250) << TypeOnde::S << 0;
    QTest::newRow("S, négative") << Profil([](int i) { return i == 40 ? -1.0 : 4.0; }) << TypeOnde::S << 40;
    QTest::newRow("S, non numérique")
        << Profil([=](int i) { return i == 70 ? nan : 4.0; }) << TypeOnde::S << 70;
}

void TestOndesS::echantillonsUtilisables() {
    QFETCH(VelocityProfile, profil);
    QFETCH(TypeOnde, onde);
    QFETCH(int, premier);
    QCOMPARE(PremierEchantillonInutilisable(profil, onde), premier);
}

// A fan through a uniform solid above a liquid below 2000 km: the S rays that go deep enough stop
// at the top of the liquid (half a sample above its first sample) and never arrive; the others
// come back as straight chords. The same profile traced as P loses the rays that meet the zeros.
void TestOndesS::raiArreteAuToitDuLiquide() {
    const int premierLiquide = 79; // 2012.92 km
    const TraceS t(Profil([&](int i) { return i >= premierLiquide ? 0.0 : 4.0; }));
    const ParametresTrace& p = t.p;
    TraceurRais s(t.profils, t.actif, p);
    s.Demarrer();
    std::vector<std::array<int, 4>> segments;
    const BilanTrace bilan = s.Balayer(
        1000000,
        [&](int x1, int y1, int x2, int y2) {
            segments.push_back({x1, y1, x2, y2});
        },
        [] { return true; });
    QVERIFY(bilan.arretees > 0);
    QVERIFY(bilan.arrives > 0);
    QCOMPARE(bilan.perdus, 0);
    QCOMPARE(bilan.arrives + bilan.arretees, p.nbTraces);
    const double rToit = p.rayonTerre - (premierLiquide - 0.5) * p.rayonTerre / 250.0;
    for (int k = 0; k < p.nbTraces; ++k) {
        const EtatRai f = s.Rais().f[k];
        QVERIFY(f == EtatRai::Arrive || f == EtatRai::Arretee);
        if (f != EtatRai::Arretee)
            continue;
        QVERIFY2(std::fabs(s.Rais().r[k] - rToit) < 1e-6, qPrintable(QString::number(s.Rais().r[k])));
        // The ray is drawn up to that point.
        const double x = p.echelle * rToit * std::sin(s.Rais().theta[k]) + p.xCentre;
        QCOMPARE(s.Rais().x[k], ArrondiPair(x));
    }
    // The stopped rays leave no time in the arrival table: only the chords that stay above.
    const std::vector<int> temps = s.Temps();
    int atteints = 0;
    for (int secondes : temps)
        atteints += secondes >= 0;
    QVERIFY(atteints > 0);

    ParametresTrace pp = p;
    pp.onde = TypeOnde::P;
    TraceurRais tp(t.profils, t.actif, pp);
    tp.Demarrer();
    const BilanTrace bp = tp.Balayer(
        1000000, [](int, int, int, int) {}, [] { return true; });
    QCOMPARE(bp.arretees, 0);
    QCOMPARE(bp.perdus, bilan.arretees);
}

// Velocities so large that one step leaves the Earth by far, over a liquid centre: a step ending
// more than a radius beyond the surface reads the centre's sample, a liquid one, which must not
// stop the ray somewhere far off the picture (its pixel was once beyond what an int holds).
void TestOndesS::pasImmenseVersLeCentreLiquide() {
    const TraceS t(Profil([](int i) { return i == NbEchantillons - 1 ? 0.0 : 1e80; }));
    QCOMPARE(PremierEchantillonInutilisable(t.profils[0], TypeOnde::S), -1); // the window would trace it
    TraceurRais s(t.profils, t.actif, t.p);
    s.Demarrer();
    int dehors = 0;
    const BilanTrace bilan = s.Balayer(
        1000,
        [&](int x1, int y1, int x2, int y2) {
            for (int c : {x1, y1, x2, y2})
                dehors += c < 0 || c >= 500;
        },
        [] { return true; });
    QCOMPARE(dehors, 0);
    QCOMPARE(bilan.arrives + bilan.perdus + bilan.arretees, t.p.nbTraces);
    QCOMPARE(bilan.arretees, 0);
}

// iasp91's S velocities from the embedded file, traced as S waves with the program's tracer: the
// last direct S wave lands near 100°, within a few degrees of the last direct P wave, and nothing
// arrives beyond; the rays that reach the outer core stop there.
void TestOndesS::iasp91S() {
    const AnalyseModele& s = AnalyseIasp91S();
    const AnalyseModele& p = AnalyseIasp91();
    QVERIFY(s.complete);
    QCOMPARE(s.onde, TypeOnde::S);
    QCOMPARE(s.indiceLiquide, 114);
    qInfo("iasp91, même calcul : dernière onde S directe à %.2f°, dernière onde P directe à %.2f°",
          s.directeMax, p.directeMax);
    QVERIFY2(s.directeMax > 96 && s.directeMax < 104, qPrintable(QString::number(s.directeMax)));
    QVERIFY(std::fabs(s.directeMax - p.directeMax) < 4);
    QCOMPARE(s.traversanteMin, -1.0);
    QVERIFY(s.raisArretes > 0);
    const int derniere = ArrondiPair(s.directeMax);
    for (int d = derniere + 1; d < NbDegres; ++d)
        QVERIFY2(s.tempsPremier[d] == -1, qPrintable(QString::number(d)));
    QVERIFY(s.tempsPremier[derniere] > 0);
    QVERIFY(s.zone.existe);
    QCOMPARE(s.zone.debut, derniere + 1);
    QCOMPARE(s.zone.fin, 180);
    // S waves are slower: at every degree both reach, the S wave comes later.
    for (int d = 1; d <= derniere; ++d)
        if (s.tempsPremier[d] >= 0 && p.tempsPremier[d] >= 0)
            QVERIFY2(s.tempsPremier[d] > p.tempsPremier[d], qPrintable(QString::number(d)));

    // The verdict of iasp91 S against itself: exactly the real Earth.
    const VerdictCourbe v = CalculerVerdict(&s, AnalyseReelle(TypeOnde::S), true);
    QCOMPARE(v.onde, TypeOnde::S);
    QVERIFY(v.CommeLaTerre());
    QVERIFY(!v.TraversantesArrivent());
    QCOMPARE(v.indiceLiquide, 114);
    QCOMPARE(v.degreMax, derniere);
}

// Every reference Earth has a liquid outer core: its S waves stop there, none comes back beyond the
// last direct one, and the verdict says so (PREM's mantle, whose S velocity falls very slightly
// just above the core, was once said to let S waves through its core).
void TestOndesS::referencesS_data() {
    QTest::addColumn<ModeleReference>("modele");
    QTest::newRow("iasp91") << ModeleReference::Iasp91;
    QTest::newRow("ak135") << ModeleReference::Ak135;
    QTest::newRow("PREM") << ModeleReference::Prem;
}

void TestOndesS::referencesS() {
    QFETCH(ModeleReference, modele);
    const AnalyseModele a = AnalyseS(Reference(modele, TypeOnde::S));
    QVERIFY(a.complete);
    QCOMPARE(a.indiceLiquide, 114);
    QCOMPARE(a.chute.bas, 114);
    QVERIFY(a.raisArretes > 0);
    QCOMPARE(a.traversanteMin, -1.0);
    QVERIFY2(a.directeMax > 96 && a.directeMax < 105, qPrintable(QString::number(a.directeMax)));
    QVERIFY(a.zone.existe);
    QCOMPARE(a.zone.fin, 180);
    const VerdictCourbe v = CalculerVerdict(&a, AnalyseReelle(TypeOnde::S), true);
    QCOMPARE(v.etat, EtatVerdict::AvecZoneOmbre);
    QVERIFY(!v.TraversantesArrivent());
    QVERIFY2(std::abs(v.modele.debut - v.reelle.debut) <= 4, qPrintable(QString::number(v.modele.debut)));
}

// S models with no liquid layer: their S waves go through the core and reach the far side.
void TestOndesS::noyauSolide_data() {
    QTest::addColumn<VelocityProfile>("profil");
    QTest::addColumn<int>("degreMin"); // the farthest degree reached is at least this
    QTest::newRow("uniforme") << Profil([](int) { return CeleriteDefautSKmS; }) << 178;
    QTest::newRow("iasp91, noyau externe solide 3,5 km/s") << NoyauSolide(3.5) << 150;
    QTest::newRow("iasp91, noyau externe solide 6 km/s") << NoyauSolide(6.0) << 150;
}

void TestOndesS::noyauSolide() {
    QFETCH(VelocityProfile, profil);
    QFETCH(int, degreMin);
    const AnalyseModele a = AnalyseS(profil);
    QVERIFY(a.complete);
    QCOMPARE(a.indiceLiquide, -1);
    QCOMPARE(a.raisArretes, 0);
    const VerdictCourbe v = CalculerVerdict(&a, AnalyseIasp91S(), true);
    QVERIFY2(v.degreMax >= degreMin, qPrintable(QString::number(v.degreMax)));
    QVERIFY(!v.CommeLaTerre());
    QVERIFY(v.directeMaxReelle > 96);
    QCOMPARE(v.indiceLiquideReel, 114);
}

// An S file: the mark then the profile; read back as S, bit for bit. Its first 8 bytes, read as a
// P file, are not a usable velocity, so a P reading refuses it. A P file keeps its bytes.
void TestOndesS::fichierS() {
    const VelocityProfile s = Iasp91(TypeOnde::S);
    const std::vector<unsigned char> octets = EncoderModele(s, TypeOnde::S);
    QCOMPARE(octets.size(), TailleFichierModeleS);
    const LectureFichierModele lu = LireFichierModele(octets.data(), octets.size());
    QVERIFY(lu.ok);
    QCOMPARE(lu.onde, TypeOnde::S);
    for (int i = 0; i < NbEchantillons; ++i)
        QCOMPARE(std::bit_cast<std::uint64_t>(lu.profil[i]), std::bit_cast<std::uint64_t>(s[i]));
    const VelocityProfile commeP = DecoderModele(octets.data(), octets.size());
    QVERIFY(std::isnan(commeP[0]));
    QCOMPARE(PremierEchantillonInutilisable(commeP, TypeOnde::P), 0);

    const LectureFichierModele court = LireFichierModele(octets.data(), octets.size() - 1);
    QVERIFY(!court.ok);
    QVERIFY(QString::fromStdString(court.erreur).contains(QStringLiteral("incomplet")));

    const VelocityProfile p = Iasp91(TypeOnde::P);
    QCOMPARE(EncoderModele(p, TypeOnde::P), EncoderModele(p));
    const std::vector<unsigned char> fp = EncoderModele(p);
    const LectureFichierModele lp = LireFichierModele(fp.data(), fp.size());
    QVERIFY(lp.ok);
    QCOMPARE(lp.onde, TypeOnde::P);
    QCOMPARE(lp.profil, p);
}

// Drawing an S model: a point below SeuilLiquideS (on the depth axis or under it) is liquid.
void TestOndesS::saisieLiquide() {
    VelocityProfile p{};
    p.fill(CeleriteDefautSKmS);
    int dernier = 0;
    SaisirPointS(p, dernier, 100, 7.0, CeleriteDefautSKmS);
    SaisirPointS(p, dernier, 114, 0.1, CeleriteDefautSKmS);
    QCOMPARE(p[114], 0.0);
    QCOMPARE(p[250], 0.0);
    QVERIFY(p[113] > 0.0);
    SaisirPointS(p, dernier, 200, -3.0, CeleriteDefautSKmS);
    QCOMPARE(p[200], 0.0);
    SaisirPointS(p, dernier, 203, 3.5, CeleriteDefautSKmS);
    QCOMPARE(p[203], 3.5);
    QCOMPARE(PremierEchantillonInutilisable(p, TypeOnde::S), -1);
    // P entry unchanged: nothing is ever 0.
    SaisirPoint(p, dernier, 220, -3.0, CeleriteDefautKmS);
    QCOMPARE(p[220], 0.01);
}

QTEST_APPLESS_MAIN(TestOndesS)
#include "tst_ondes_s.moc"
