#include "core/saisie/lecture_globe.h"
#include "core/saisie/saisie_modele.h"

#include <QtTest>

using namespace sondavel;

class TestCalculsFenetre : public QObject {
    Q_OBJECT

private slots:
    void saisie();
    void cadence_data();
    void cadence();
    void raisPerdus_data();
    void raisPerdus();
    void lectureDuModele_data();
    void lectureDuModele();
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

// What the frame beside the globe adds to the read-out: the model's own arrival at the degree, or
// its shadow zone, and why a drawn ray may be missing there.
void TestCalculsFenetre::lectureDuModele_data() {
    QTest::addColumn<int>("degre");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("rai tracé") << 2 << "Le modèle y fait arriver une onde à 640 s.";
    QTest::newRow("demi-seconde arrondie au pair") << 0 << "Le modèle y fait arriver une onde à 12 s.";
    QTest::newRow("pas de rai tracé ici")
        << 3
        << "Le modèle y fait arriver une onde à 700 s.\nLes 201 rais tracés n'arrivent qu'à un degré sur 2 "
           "environ : tracez-en plus pour en voir un ici.";
    QTest::newRow("zone d'ombre du modèle")
        << 4 << "Aucune onde du modèle n'arrive ici (zone d'ombre du modèle).";
    QTest::newRow("rai tracé dans la zone d'ombre du modèle")
        << 5
        << "Aucune onde du modèle n'arrive ici (zone d'ombre du modèle).\nLe rai tracé qui arrive ici "
           "traverse des couches de célérité constante : au bord de la zone d'ombre, il s'écarte du "
           "calcul de tous les rais du modèle.";
    QTest::newRow("hors du globe") << 181 << "";
}

void TestCalculsFenetre::lectureDuModele() {
    QFETCH(int, degre);
    QFETCH(QString, attendu);
    // Degrees 0..3 reached by the model, 4 and 5 not; drawn rays at 0, 2 and from 5 on every other.
    std::vector<double> modele(181, 800.0);
    modele[0] = 12.5;
    modele[2] = 639.7;
    modele[3] = 700.2;
    modele[4] = -1;
    modele[5] = -1;
    std::vector<int> traces(181, -1);
    traces[0] = 12;
    traces[2] = 640;
    for (int d = 5; d < 181; d += 2)
        traces[std::size_t(d)] = 800;
    QCOMPARE(QString::fromStdString(LectureDuModele(modele, traces, degre, 201)), attendu);
}

QTEST_APPLESS_MAIN(TestCalculsFenetre)
#include "tst_calculs_fenetre.moc"
