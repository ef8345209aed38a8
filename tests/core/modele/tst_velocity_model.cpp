/*
 * Checks the functions that fill, index and validate the velocity profiles. A profile runs from
 * sample 0 at the surface to sample 250 at the centre; p[0] holds the usual model and p[1] the
 * entered one. Slots that need profiles build their own, so no state passes from one to the next.
 * Where a slot has a twin ending in _data, Qt calls the twin first, then the slot once per row.
 */
#include "core/modele/velocity_model.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace sondavel;

class TestVelocityModel : public QObject {
    Q_OBJECT

private slots:
    void modeleUsuel_data();
    void modeleUsuel();
    void modeleEntreAuDemarrage();
    void indiceProfondeur_data();
    void indiceProfondeur();
    void repli_data();
    void repli();
    void profilUtilisable_data();
    void profilUtilisable();
};

void TestVelocityModel::modeleUsuel_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<double>("celerite");
    // Anchors, both sides of every jump, and the check values of the interpolated runs.
    QTest::newRow("surface") << 0 << 6.74;
    QTest::newRow("1 avant le saut") << 1 << 6.74;
    QTest::newRow("2 apres le saut") << 2 << 7.89;
    QTest::newRow("4") << 4 << 7.89;
    QTest::newRow("5") << 5 << 7.56;
    QTest::newRow("6") << 6 << 7.56;
    QTest::newRow("7") << 7 << 7.78;
    QTest::newRow("8") << 8 << 7.78;
    // Samples 9 to 28 lie on a straight run from 7.78 at sample 8 to 10.24 at sample 29: 7.78 +
    // 2.46 * 1 / 21 = 7.897143 here, and 20 / 21 of the way gives 10.122857 at 28.
    QTest::newRow("9") << 9 << 7.897143;
    QTest::newRow("28") << 28 << 10.122857;
    QTest::newRow("29") << 29 << 10.24;
    QTest::newRow("30") << 30 << 10.32875;
    QTest::newRow("54") << 54 << 11.768361;
    QTest::newRow("113") << 113 << 13.441639;
    QTest::newRow("118 bas du manteau") << 118 << 13.47;
    QTest::newRow("119 noyau") << 119 << 7.91;
    QTest::newRow("120") << 120 << 7.955714;
    QTest::newRow("132") << 132 << 8.504286;
    QTest::newRow("134") << 134 << 8.583846;
    QTest::newRow("160") << 160 << 9.451667;
    QTest::newRow("185 plateau") << 185 << 9.82;
    QTest::newRow("193") << 193 << 9.856;
    QTest::newRow("198") << 198 << 10.101667;
    QTest::newRow("204") << 204 << 10.638571;
    QTest::newRow("228") << 228 << 10.805333;
    QTest::newRow("243") << 243 << 10.72125;
    QTest::newRow("249") << 249 << 10.60875;
    QTest::newRow("centre") << 250 << 10.59;
}

void TestVelocityModel::modeleUsuel() {
    QFETCH(int, indice);
    QFETCH(double, celerite);
    Profils p{};
    InitModeleUsuel(p);
    // The expected values are rounded to six decimals, so the tolerance is half a unit of the
    // sixth.
    QVERIFY2(std::fabs(p[0][indice] - celerite) < 5e-7,
             qPrintable(QStringLiteral("P[%1] = %2").arg(indice).arg(p[0][indice], 0, 'f', 7)));
}

void TestVelocityModel::modeleEntreAuDemarrage() {
    Profils p{};
    // Starts from stale values, to prove that the fill overwrites the whole profile.
    p[1].fill(-3.0);
    InitModeleUsuel(p);
    for (double v : p[1])
        QCOMPARE(v, 6.72);
    // The interpolated samples are evaluated in the stated order, so they are bit-exact.
    QCOMPARE(p[0][9], 7.78 + (10.24 - 7.78) * 1 / 21);
}

void TestVelocityModel::indiceProfondeur_data() {
    QTest::addColumn<double>("rayon");
    QTest::addColumn<int>("indice");
    QTest::newRow("surface") << 6370.0 << 0;
    QTest::newRow("centre") << 0.0 << 250;
    QTest::newRow("au-dessus de la surface") << 6380.0 << 0;
    // The index is the distance from the surface, without its sign, in steps of 6370 / 250 = 25.48
    // km, rounded to the nearest: 300 / 25.48 = 11.77 gives 12.
    QTest::newRow("300 km au-dessus") << 6670.0 << 12;
    QTest::newRow("milieu d'un echantillon") << 6370.0 - 10.4 * 25.48 << 10;
    QTest::newRow("1000 km") << 5370.0 << 39;
    // 13630 / 25.48 is about 535, held at the last sample so that the result stays a valid index.
    QTest::newRow("tres au-dessus, borne") << 20000.0 << 250;
    QTest::newRow("rayon negatif") << -10.0 << 250;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 250;
}

void TestVelocityModel::indiceProfondeur() {
    QFETCH(double, rayon);
    QFETCH(int, indice);
    QCOMPARE(IndiceProfondeur(rayon), indice);
}

void TestVelocityModel::repli_data() {
    QTest::addColumn<double>("dernier");
    QTest::addColumn<int>("actif");
    QTest::addColumn<int>("attendu");
    // An exact zero at the centre, of either sign, sends the entered model back to the usual one;
    // 1e-300 already counts as filled in.
    QTest::newRow("entre nul au centre") << 0.0 << 1 << 0;
    QTest::newRow("entre -0.0 au centre") << -0.0 << 1 << 0;
    QTest::newRow("entre normal") << 6.72 << 1 << 1;
    QTest::newRow("presque nul") << 1e-300 << 1 << 1;
    QTest::newRow("usuel actif") << 0.0 << 0 << 0;
}

void TestVelocityModel::repli() {
    QFETCH(double, dernier);
    QFETCH(int, actif);
    QFETCH(int, attendu);
    Profils p{};
    InitModeleUsuel(p);
    p[1][250] = dernier;
    QCOMPARE(ModeleApresRepli(p, actif), attendu);
}

void TestVelocityModel::profilUtilisable_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<bool>("utilisable");
    QTest::newRow("lent mais positif") << 100 << 0.01 << true;
    QTest::newRow("zero au milieu") << 100 << 0.0 << false;
    QTest::newRow("negatif") << 3 << -6.0 << false;
    QTest::newRow("NaN") << 0 << std::numeric_limits<double>::quiet_NaN() << false;
    QTest::newRow("+infini") << 250 << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("1e308") << 250 << 1e308 << true;
}

void TestVelocityModel::profilUtilisable() {
    QFETCH(int, indice);
    QFETCH(double, valeur);
    QFETCH(bool, utilisable);
    Profils p{};
    InitModeleUsuel(p);
    QVERIFY(ProfilUtilisable(p[0]));
    // One sample is changed and the others stay at 6.72, so the verdict depends on that sample
    // alone.
    p[1][indice] = valeur;
    QCOMPARE(ProfilUtilisable(p[1]), utilisable);
}

QTEST_APPLESS_MAIN(TestVelocityModel)
#include "tst_velocity_model.moc"
