// The verdict of the travel-time curve: the real Earth computed as the models are, on its own
// layers; the times compared, the states of the verdict; and the plot's frame.
#include "../../commun/table_iasp91.h"
#include "core/courbe/repere_courbe.h"
#include "core/courbe/verdict_courbe.h"
#include "core/modele/modeles_reference.h"

#include <QtTest>

using namespace sondavel;

namespace {

// An analysis by hand: first arrivals at the degrees given (direct up to `directeJusqua`, crossing
// beyond), nothing elsewhere.
AnalyseModele Analyse(const std::vector<std::pair<int, double>>& temps, int directeJusqua = 180) {
    AnalyseModele a;
    a.complete = true;
    a.tempsPremier.assign(NbDegres, -1);
    a.famillePremier.assign(NbDegres, FamilleOnde::Aucune);
    for (auto [d, t] : temps) {
        a.tempsPremier[d] = t;
        a.famillePremier[d] = d <= directeJusqua ? FamilleOnde::Directe : FamilleOnde::Traversante;
    }
    return a;
}

} // namespace

class TestVerdictCourbe : public QObject {
    Q_OBJECT

private slots:
    void terreReelle();
    void ecartsTemps();
    void etats();
    void repere_data();
    void repere();
    void graduation_data();
    void graduation();
};

void TestVerdictCourbe::terreReelle() {
    // iasp91 by exact ray theory through its own layers: the same first arrivals as its tables,
    // computed without rays by a tau-p integration, at every degree (the caustic of the waves
    // through the outer core, 144.6°, included), the same shadow zone.
    const AnalyseModele& reelle = AnalyseIasp91();
    QVERIFY(reelle.complete);
    // Its largest decrease of velocity is the top of its core, where its file says.
    const ModeleTerre iasp91 = LireModeleReference(ModeleReference::Iasp91).modele;
    PointModele haut, bas;
    for (std::size_t k = 0; k + 1 < iasp91.points.size(); ++k)
        if (iasp91.points[k + 1].profondeur == iasp91.points[k].profondeur &&
            iasp91.points[k].vp - iasp91.points[k + 1].vp > haut.vp - bas.vp) {
            haut = iasp91.points[k];
            bas = iasp91.points[k + 1];
        }
    QVERIFY(reelle.chute.existe);
    QCOMPARE(reelle.chute.profondeurKm, haut.profondeur);
    QVERIFY(std::abs(reelle.chute.celeriteHaut - haut.vp) < 1e-9 &&
            std::abs(reelle.chute.celeriteBas - bas.vp) < 1e-9);
    // The model equal to it is iasp91: same zone, no difference in time.
    const VerdictCourbe v = CalculerVerdict(&reelle, reelle, true);
    QCOMPARE(v.etat, EtatVerdict::AvecZoneOmbre);
    QVERIFY(v.CommeLaTerre());
    QVERIFY(v.temps.nb > 150);
    QCOMPARE(v.temps.moyen, 0.0);

    const std::vector<double> table = TableIasp91();
    if (table.empty())
        QSKIP("the reference tables are not beside the project");
    QCOMPARE(reelle.zone, OmbreDeLaTable(table));
    for (int d = 0; d < NbDegres; ++d) {
        const double t = reelle.tempsPremier[d];
        QCOMPARE(t < 0, table[d] < 0);
        // The Information page says: less than a tenth of a second.
        QVERIFY2(t < 0 || std::abs(t - table[d]) < 0.1,
                 qPrintable(QStringLiteral("%1° : %2 s, table %3 s").arg(d).arg(t).arg(table[d])));
    }
}

void TestVerdictCourbe::ecartsTemps() {
    const AnalyseModele reelle = Analyse({{0, 0}, {30, 370}, {60, 605}, {90, 780}, {150, 1180}}, 100);
    // 0 at the focus is left out; 105 has no real arrival; 70 no model arrival.
    const AnalyseModele modele =
        Analyse({{0, 0}, {30, 400}, {60, 600}, {70, 650}, {90, 770}, {105, 1000}, {150, 1140}}, 100);
    const EcartsTemps e = ComparerTemps(modele, reelle);
    QCOMPARE(e.nb, 4);
    QCOMPARE(e.moyen, (30 - 5 - 10 - 40) / 4.0);
    QCOMPARE(e.moyenAbsolu, (30 + 5 + 10 + 40) / 4.0);
    QCOMPARE(e.plusGrand, -40.0);
    QCOMPARE(e.degrePlusGrand, 150);
    QCOMPARE(e.famillePlusGrand, FamilleOnde::Traversante);
    QVERIFY(!e.identiques);
    // Equal sizes: the nearest degree. Near the focus (the crust) is kept apart.
    const EcartsTemps egaux =
        ComparerTemps(Analyse({{5, 76.4}, {30, 380}, {60, 595}}), Analyse({{5, 76.0}, {30, 370}, {60, 605}}));
    QCOMPARE(egaux.plusGrand, 10.0);
    QCOMPARE(egaux.degrePlusGrand, 30);
    QCOMPARE(egaux.famillePlusGrand, FamilleOnde::Directe);
    QCOMPARE(egaux.degrePlusGrandProche, 5);
    QVERIFY(std::abs(egaux.plusGrandProche - 0.4) < 1e-9);
    // The same times to the bit.
    QVERIFY(ComparerTemps(reelle, reelle).identiques);
}

void TestVerdictCourbe::etats() {
    const AnalyseModele& reelle = AnalyseIasp91();
    QCOMPARE(CalculerVerdict(nullptr, reelle, false).etat, EtatVerdict::PasDeTrace);
    QCOMPARE(CalculerVerdict(&reelle, reelle, false).etat, EtatVerdict::PasDeTrace);
    QCOMPARE(CalculerVerdict(nullptr, reelle, true).etat, EtatVerdict::AnalyseEnCours);
    AnalyseModele interrompue = reelle;
    interrompue.complete = false;
    QCOMPARE(CalculerVerdict(&interrompue, reelle, true).etat, EtatVerdict::AnalyseEnCours);

    AnalyseModele peu = Analyse({{10, 100}, {11, 105}, {12, 110}, {13, 115}});
    VerdictCourbe v = CalculerVerdict(&peu, reelle, true);
    QCOMPARE(v.etat, EtatVerdict::TropPeuDArrivees);
    QCOMPARE(v.nbArrivees, 4);
    QCOMPARE(v.temps.nb, 4);
    peu.tempsPremier[14] = 120;
    peu.famillePremier[14] = FamilleOnde::Directe;
    QCOMPARE(CalculerVerdict(&peu, reelle, true).etat, EtatVerdict::SansZoneOmbre);
    peu.zone = {true, 15, 180};
    v = CalculerVerdict(&peu, reelle, true);
    QCOMPARE(v.etat, EtatVerdict::AvecZoneOmbre);
    QCOMPARE(v.modele, peu.zone);
    QCOMPARE(v.reelle, reelle.zone);
    QVERIFY(!v.CommeLaTerre());
}

void TestVerdictCourbe::repere_data() {
    QTest::addColumn<double>("tempsPlusGrand");
    QTest::addColumn<double>("degres");
    QTest::addColumn<double>("secondes");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // Frame (62, 34) 504 x 340: 2.8 pixels per degree; the real Earth alone gives a 1400 s axis.
    QTest::newRow("origine") << 1212.08 << 0.0 << 0.0 << 62.0 << 374.0;
    QTest::newRow("coin haut droit") << 1212.08 << 180.0 << 1400.0 << 566.0 << 34.0;
    QTest::newRow("milieu") << 1212.08 << 90.0 << 700.0 << 314.0 << 204.0;
    QTest::newRow("un degré") << 1212.08 << 1.0 << 35.0 << 64.8 << 365.5;
    // A slow model stretches the time axis to 2000 s.
    QTest::newRow("axe de 2000 s") << 1895.0 << 60.0 << 1000.0 << 230.0 << 204.0;
}

void TestVerdictCourbe::repere() {
    QFETCH(double, tempsPlusGrand);
    QFETCH(double, degres);
    QFETCH(double, secondes);
    QFETCH(double, x);
    QFETCH(double, y);
    const RepereCourbe r(62, 34, 504, 340, tempsPlusGrand);
    QVERIFY(qFuzzyCompare(r.X(degres), x));
    QVERIFY(qFuzzyCompare(r.Y(secondes), y));
    QVERIFY(qFuzzyCompare(1 + r.TempsSous(y), 1 + secondes));
    QCOMPARE(r.DegreSous(x), static_cast<int>(degres));
    // Half a degree either side still reads the nearest degree, halves to even; beyond the frame
    // by more than half a degree, nothing.
    QCOMPARE(r.DegreSous(x + 1.3), static_cast<int>(degres));
    QCOMPARE(r.DegreSous(r.X(0.5)), 0);
    QCOMPARE(r.DegreSous(r.X(1.5)), 2);
    QCOMPARE(r.DegreSous(r.X(-0.6)), -1);
    QCOMPARE(r.DegreSous(r.X(180.6)), -1);
    QCOMPARE(r.DegreSous(r.X(180.4)), 180);
}

void TestVerdictCourbe::graduation_data() {
    QTest::addColumn<double>("temps");
    QTest::addColumn<double>("pas");
    QTest::addColumn<double>("tempsMax");
    QTest::newRow("Terre réelle") << 1212.08 << 200.0 << 1400.0;
    QTest::newRow("juste 8 pas") << 1600.0 << 200.0 << 1600.0;
    QTest::newRow("un peu plus") << 1601.0 << 250.0 << 1750.0;
    QTest::newRow("modèle uniforme") << 1895.0 << 250.0 << 2000.0;
    QTest::newRow("modèle très lent") << 12740.0 << 2000.0 << 14000.0;
    QTest::newRow("rien à montrer") << 0.0 << 20.0 << 100.0;
    QTest::newRow("infini") << qInf() << 20.0 << 100.0;
}

void TestVerdictCourbe::graduation() {
    QFETCH(double, temps);
    QFETCH(double, pas);
    QFETCH(double, tempsMax);
    const RepereCourbe r(0, 0, 180, 100, temps);
    QCOMPARE(r.PasTemps(), pas);
    QCOMPARE(r.TempsMax(), tempsMax);
}

QTEST_APPLESS_MAIN(TestVerdictCourbe)
#include "tst_verdict_courbe.moc"
