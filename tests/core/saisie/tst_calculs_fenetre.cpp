#include "core/saisie/lecture_globe.h"
#include "core/saisie/saisie_modele.h"

#include <QtTest>

#include <cmath>

using namespace sondavel;

class TestCalculsFenetre : public QObject {
    Q_OBJECT

private slots:
    void saisie();
    void distanceEpicentrale_data();
    void distanceEpicentrale();
    void rayonCercle_data();
    void rayonCercle();
    void cadence_data();
    void cadence();
    void indiceSousPointeur_data();
    void indiceSousPointeur();
    void raisPerdus_data();
    void raisPerdus();
};

void TestCalculsFenetre::saisie() {
    VelocityProfile p;
    p.fill(6.72);
    int dernier = 0;
    // First point at sample 100, 10 km/s: a straight line from the surface, flat below.
    SaisirPoint(p, dernier, 100, 10.0, 6.72);
    QCOMPARE(dernier, 100);
    QCOMPARE(p[0], 6.72);
    for (int j = 1; j < 100; ++j)
        QCOMPARE(p[j], 6.72 + j * (10.0 - 6.72) / 100);
    for (int j = 100; j <= 250; ++j)
        QCOMPARE(p[j], 10.0);
    // Second point at 150, 12 km/s: 0..100 unchanged, a line from 10 to 12, flat below.
    const VelocityProfile avant = p;
    SaisirPoint(p, dernier, 150, 12.0, 6.72);
    for (int j = 0; j <= 100; ++j)
        QCOMPARE(p[j], avant[j]);
    for (int j = 101; j < 150; ++j)
        QCOMPARE(p[j], 10.0 + (j - 100) * 2.0 / 50);
    for (int j = 150; j <= 250; ++j)
        QCOMPARE(p[j], 12.0);
    // Right to left: no interpolation, and the next point starts from there.
    SaisirPoint(p, dernier, 120, 9.0, 6.72);
    QCOMPARE(p[119], 10.0 + (119 - 100) * 2.0 / 50);
    for (int j = 120; j <= 250; ++j)
        QCOMPARE(p[j], 9.0);
    QCOMPARE(dernier, 120);
    SaisirPoint(p, dernier, 130, 11.0, 6.72);
    for (int j = 121; j < 130; ++j)
        QCOMPARE(p[j], 9.0 + (j - 120) * 2.0 / 10);
    // A jump: twice at the same depth; the second replaces from k on, k-1 keeps the first line.
    SaisirPoint(p, dernier, 130, 5.0, 6.72);
    QCOMPARE(p[129], 9.0 + 9 * 2.0 / 10);
    QCOMPARE(p[130], 5.0);
    // On or below the depth axis: 0.01 km/s.
    SaisirPoint(p, dernier, 200, 0.0, 6.72);
    QCOMPARE(p[250], 0.01);
    SaisirPoint(p, dernier, 210, -3.0, 6.72);
    QCOMPARE(p[210], 0.01);
    // Beyond the centre: clamped to the last sample.
    SaisirPoint(p, dernier, 400, 7.0, 6.72);
    QCOMPARE(dernier, 250);
    QCOMPARE(p[250], 7.0);
    // Left of the axis: everything back to the default, and the entry starts again at the surface.
    SaisirPoint(p, dernier, 0, 9.0, 6.72);
    QCOMPARE(dernier, 0);
    for (double v : p)
        QCOMPARE(v, 6.72);
    SaisirPoint(p, dernier, 50, 8.0, 6.72);
    QCOMPARE(p[25], 6.72 + 25 * (8.0 - 6.72) / 50);
}

void TestCalculsFenetre::distanceEpicentrale_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("delta");
    QTest::newRow("foyer") << 413 << 87 << 0;
    QTest::newRow("antipode") << 87 << 413 << 180;
    QTest::newRow("droite") << 490 << 250 << 45;
    QTest::newRow("haut") << 250 << 10 << 45;
    QTest::newRow("gauche") << 10 << 250 << 135;
    QTest::newRow("bas") << 250 << 490 << 135;
    QTest::newRow("haut gauche") << 87 << 87 << 90;
    QTest::newRow("bas droite") << 413 << 413 << 90;
}

void TestCalculsFenetre::distanceEpicentrale() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, delta);
    QCOMPARE(DistanceEpicentrale(x, y, 250, 250, 3.141592653589793 / 4), delta);
}

void TestCalculsFenetre::rayonCercle_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("km");
    QTest::newRow("115 px") << 115 << 3175;
    QTest::newRow("240 px, hors de la Terre") << 240 << 6650;
    QTest::newRow("230 px, surface") << 230 << 6375;
    QTest::newRow("centre") << 0 << 0;
}

void TestCalculsFenetre::rayonCercle() {
    QFETCH(int, pixels);
    QFETCH(int, km);
    QCOMPARE(RayonCercleKm(pixels, 230.0 / 6370), km);
    QCOMPARE(RayonPointeur(250 + pixels, 250, 250, 250), pixels);
}

void TestCalculsFenetre::cadence_data() {
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<int>("rais");
    QTest::addColumn<int>("cadence");
    QTest::newRow("depart") << 5 << 201 << 100;
    QTest::newRow("41 rais") << 1 << 41 << 4;
    QTest::newRow("45 rais, moitie vers le pair") << 1 << 45 << 4;
    QTest::newRow("55 rais, moitie vers le pair") << 1 << 55 << 6;
    QTest::newRow("2001 rais") << 1 << 2001 << 200;
    QTest::newRow("maximum") << 1000 << 2001 << 200000;
}

void TestCalculsFenetre::cadence() {
    QFETCH(int, vitesse);
    QFETCH(int, rais);
    QFETCH(int, cadence);
    QCOMPARE(CalculerCadence(vitesse, rais), cadence);
}

void TestCalculsFenetre::indiceSousPointeur_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("k");
    QTest::newRow("axe") << 20 << 0;
    QTest::newRow("a gauche") << 5 << -16;
    QTest::newRow("premier pixel") << 21 << 1;
    QTest::newRow("echantillon 100") << 112 << 100;
    QTest::newRow("bord droit") << 249 << 249;
    QTest::newRow("au-dela") << 250 << 250;
}

void TestCalculsFenetre::indiceSousPointeur() {
    QFETCH(int, x);
    QFETCH(int, k);
    QCOMPARE(IndiceSousPointeur(x, 20, 230), k);
}

void TestCalculsFenetre::raisPerdus_data() {
    QTest::addColumn<int>("perdus");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("debut"); // empty: no message
    QTest::newRow("aucun") << 0 << 201 << QString();
    QTest::newRow("un")
        << 1 << 201
        << QStringLiteral("1 rai sur 201 n'a pas pu être suivi jusqu'à la surface : il n'a pas de temps");
    QTest::newRow("plusieurs") << 37 << 2001
                               << QStringLiteral(
                                      "37 rais sur 2001 n'ont pas pu être suivis jusqu'à la surface : ils");
    QTest::newRow("tous")
        << 41 << 41
        << QStringLiteral("Aucun des 41 rais n'a pu être suivi jusqu'à la surface : ce tracé n'a aucun");
}

void TestCalculsFenetre::raisPerdus() {
    QFETCH(int, perdus);
    QFETCH(int, total);
    QFETCH(QString, debut);
    const QString message = QString::fromStdString(MessageRaisPerdus(perdus, total));
    if (debut.isEmpty()) {
        QVERIFY(message.isEmpty());
        return;
    }
    QVERIFY2(message.startsWith(debut), qPrintable(message));
    // Why, on a second line.
    QVERIFY(message.contains(QStringLiteral(".\rLe modèle y donne une célérité inutilisable")));
}

QTEST_APPLESS_MAIN(TestCalculsFenetre)
#include "tst_calculs_fenetre.moc"
