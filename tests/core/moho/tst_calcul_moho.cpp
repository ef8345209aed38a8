/*
 * Checks the Moho depth computation and the French texts made from its result. Each case fills an
 * EntreesMoho, passes it to CalculerMoho and reads back a ResultatMoho: the outcome, the depth,
 * and in champs the values as the input fields show them. In delay mode the arrival times are
 * results; in arrival-times mode the delay and the crust velocity are. The text functions then
 * turn the result into strings, with the decimal separator given as an argument.
 */
#include "core/moho/calcul_moho.h"

#include <QtTest>

#include <cmath>

using namespace sondavel;

// Lets addColumn and QFETCH carry the enum as a test column; the macro has to stand outside any
// namespace, hence the qualified name.
Q_DECLARE_METATYPE(sondavel::IssueMoho)

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

class TestCalculMoho : public QObject {
    Q_OBJECT

private slots:
    void modeDecalage_data();
    void modeDecalage();
    void tempsArrivee_data();
    void tempsArrivee();
    void messages();
    void textes();
    void texteResultats_data();
    void texteResultats();
    void bornesDesChamps();
};

void TestCalculMoho::modeDecalage_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("vc");
    QTest::addColumn<double>("profMoho");
    QTest::addColumn<QString>("texteProf");
    QTest::addColumn<double>("tod");
    QTest::addColumn<double>("tor");
    // The reflected path is the direct one plus dt * vc: 20 + 6 * 6.3 = 57.8 km. Half of it, half
    // the distance and the depth form a right triangle, so the depth is sqrt(57.8 * 57.8 - 20 *
    // 20) / 2 = 27.1147 km.
    QTest::newRow("valeurs par defaut") << 0 << 20.0 << 6.0 << 6.3 << 27.1147 << "27,1 km" << 3.175 << 9.175;
    // With a deep focus the direct path is a hypotenuse: sqrt(20 * 20 + 10 * 10) = 22.361 km, or
    // 3.549 s. The reflected path is 60.161 km, and sqrt(60.161 * 60.161 - 400) = 56.74 equals 2 *
    // depth - 10, hence 33.37.
    QTest::newRow("foyer a 10 km") << 10 << 20.0 << 6.0 << 6.3 << 33.37 << "33,4 km" << 3.549 << 9.549;
    // Long distance, slow crust: the times pass the top of their fields and stay there.
    QTest::newRow("temps bornes a 100")
        << 0 << 1000.0 << 50.0 << 2.0 << 229.1288 << "229,1 km" << 100.0 << 100.0;
}

void TestCalculMoho::modeDecalage() {
    QFETCH(int, h);
    QFETCH(double, D);
    QFETCH(double, dt);
    QFETCH(double, vc);
    QFETCH(double, profMoho);
    QFETCH(QString, texteProf);
    QFETCH(double, tod);
    QFETCH(double, tor);
    EntreesMoho e;
    e.profFoyer = h;
    e.distSismo = D;
    e.deltat = dt;
    e.celerCroute = vc;
    const ResultatMoho r = CalculerMoho(e);
    QCOMPARE(r.issue, IssueMoho::Calcule);
    // In the last row the waves take 500 s and 550 s, both shown as 100. The depth of 229.13 km
    // proves that the computation uses the real times, not the bounded fields.
    QVERIFY2(std::fabs(r.ProfMoho - profMoho) < 0.01, qPrintable(QString::number(r.ProfMoho, 'f', 4)));
    QCOMPARE(Q(TexteProfMoho(r.ProfMoho, ",")), texteProf);
    QCOMPARE(r.champs.tod, tod);
    QCOMPARE(r.champs.tor, tor);
    QCOMPARE(r.Distance, D);
    QCOMPARE(r.Decalage, dt);
    QCOMPARE(r.ProfFoyerKm, double(h));
    QCOMPARE(r.VCroute, vc);
    QCOMPARE(r.VManteau, 8.2);
    QVERIFY(r.ProfMoho > h); // the focus lies above the Moho
    // Mirroring the upward leg below the Moho straightens the path: it falls 2 * ProfMoho - h over
    // a horizontal distance D. With h = 0 both branches give the same angle, about 1.22 rad for
    // the default values.
    const double angle = h == 0 ? std::atan2(2 * r.ProfMoho, D) : std::atan2(2 * r.ProfMoho - h, D);
    QCOMPARE(r.AngleReflechi, angle);
}

void TestCalculMoho::tempsArrivee_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("tod");
    QTest::addColumn<double>("tor");
    QTest::addColumn<sondavel::IssueMoho>("issue");
    QTest::addColumn<double>("deltat"); // as the field shows it afterwards
    QTest::addColumn<double>("vc");
    QTest::addColumn<double>("profMoho");
    QTest::newRow("retrouve le cas par defaut")
        << 0 << 20.0 << 3.175 << 9.175 << IssueMoho::Calcule << 6.0 << 6.3 << 27.11;
    // The reflected wave must come strictly later, so equal times are refused too. The delay and
    // velocity fields then keep their defaults, 6 and 6.3.
    QTest::newRow("temps egaux") << 0 << 20.0 << 5.0 << 5.0 << IssueMoho::RefusOrdre << 6.0 << 6.3 << 0.0;
    QTest::newRow("reflechie avant directe")
        << 0 << 20.0 << 6.0 << 5.0 << IssueMoho::RefusOrdre << 6.0 << 6.3 << 0.0;
    QTest::newRow("trop rapide") << 0 << 20.0 << 1.0 << 7.0 << IssueMoho::RefusTropRapide << 6.0 << 6.3
                                 << 0.0;
    QTest::newRow("trop lent") << 0 << 20.0 << 15.0 << 21.0 << IssueMoho::RefusTropLent << 6.0 << 6.3 << 0.0;
    // 20 km in 2.5 s is exactly 8 km/s and, in the next row, 20 km in 10 s is 2 km/s: both ends of
    // the range are accepted.
    QTest::newRow("borne haute acceptee")
        << 0 << 20.0 << 2.5 << 4.5 << IssueMoho::Calcule << 2.0 << 8.0 << 0.0;
    QTest::newRow("borne basse acceptee")
        << 0 << 20.0 << 10.0 << 12.0 << IssueMoho::Calcule << 2.0 << 2.0 << 0.0;
    // The delay of 4 s is already written when the zero time, which would be the divisor for the
    // velocity, is refused; the velocity stays at 6.3.
    QTest::newRow("direct a 0 s refuse")
        << 0 << 20.0 << 0.0 << 4.0 << IssueMoho::RefusTempsDirectNul << 4.0 << 6.3 << 0.0;
    // The order of the times is checked before the zero direct time, so this row gets RefusOrdre
    // and the delay is not written.
    QTest::newRow("tous deux a 0 s") << 0 << 20.0 << 0.0 << 0.0 << IssueMoho::RefusOrdre << 6.0 << 6.3 << 0.0;
    // The velocity uses the sloping path from the focus: sqrt(20 * 20 + 20 * 20) = 28.28 km in 5 s
    // gives 5.657, shown as 5.66.
    QTest::newRow("foyer profond") << 20 << 20.0 << 5.0 << 8.0 << IssueMoho::Calcule << 3.0 << 5.66 << 0.0;
}

void TestCalculMoho::tempsArrivee() {
    QFETCH(int, h);
    QFETCH(double, D);
    QFETCH(double, tod);
    QFETCH(double, tor);
    QFETCH(sondavel::IssueMoho, issue);
    QFETCH(double, deltat);
    QFETCH(double, vc);
    QFETCH(double, profMoho);
    EntreesMoho e;
    e.mode = ModeMoho::TempsArrivee;
    e.profFoyer = h;
    e.distSismo = D;
    e.tod = tod;
    e.tor = tor;
    const ResultatMoho r = CalculerMoho(e);
    QCOMPARE(r.issue, issue);
    // The delay is written before the velocity is checked; the velocity only once it passed.
    QCOMPARE(r.champs.deltat, deltat);
    QCOMPARE(r.champs.celerCroute, vc);
    // Arrival times keep what the user typed.
    QCOMPARE(r.champs.tod, tod);
    QCOMPARE(r.champs.tor, tor);
    // 0.0 in the column means that no exact depth is compared; accepted rows still need a finite
    // depth below the focus.
    if (profMoho > 0)
        QVERIFY2(std::fabs(r.ProfMoho - profMoho) < 0.01, qPrintable(QString::number(r.ProfMoho)));
    if (issue == IssueMoho::Calcule)
        QVERIFY(r.ProfMoho > h && std::isfinite(r.ProfMoho));
}

void TestCalculMoho::messages() {
    QCOMPARE(Q(MessageMoho(IssueMoho::RefusOrdre)),
             QStringLiteral("L'onde réfléchie met plus de temps que l'onde directe"));
    QCOMPARE(Q(MessageMoho(IssueMoho::RefusTropRapide)),
             QStringLiteral("La célérité des ondes P n'est pas si élevée dans la croûte.\rAugmenter les "
                            "temps ou diminuer la distance"));
    QCOMPARE(Q(MessageMoho(IssueMoho::RefusTropLent)),
             QStringLiteral("La célérité des ondes P n'est pas si faible dans la croûte\rDiminuer les temps "
                            "ou augmenter la distance"));
    QVERIFY(!MessageMoho(IssueMoho::RefusTempsDirectNul).empty());
    // Success and the silent stop both give an empty message, so a caller has to tell them apart
    // by the outcome.
    QVERIFY(MessageMoho(IssueMoho::Calcule).empty());
    QVERIFY(MessageMoho(IssueMoho::ArretSilencieux).empty());

    // Zero delay: a silent stop, nothing computed.
    EntreesMoho e;
    e.deltat = 0;
    const ResultatMoho r = CalculerMoho(e);
    QCOMPARE(r.issue, IssueMoho::ArretSilencieux);
    QCOMPARE(r.champs.tod, 0.0);
    QCOMPARE(r.champs.tor, 0.0);
}

void TestCalculMoho::textes() {
    const ResultatMoho r = CalculerMoho(EntreesMoho{});
    QCOMPARE(Q(TexteArriveeDirecte(r.champs.tod, ",")),
             QStringLiteral("Arrivée des Ondes P directes à t = 3,175 s"));
    QCOMPARE(Q(TexteArriveeReflechie(r.champs.tor, ",")),
             QStringLiteral("Arrivée des ondes P réfléchies à t = 9,175 s"));
    QCOMPARE(Q(TexteArriveeDirecte(r.champs.tod, ".")),
             QStringLiteral("Arrivée des Ondes P directes à t = 3.175 s"));
    QCOMPARE(Q(TexteProfMoho(30.0, ",")), QStringLiteral("30 km"));
}

// Delay mode gives five lines, the last with the computed times; arrival-times mode gives four,
// since its times are inputs. In the last row 25 km in 4 s is 6.25 km/s and the reflected path 25
// + 6.5 * 6.25 = 65.625 km, hence a depth of 30.3 km.
void TestCalculMoho::texteResultats_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("D");
    QTest::addColumn<bool>("tempsDonnes");
    QTest::addColumn<double>("tod"); // given, in arrival-times mode
    QTest::addColumn<double>("tor");
    QTest::addColumn<QStringList>("lignes");
    QTest::newRow("décalage, valeurs par défaut")
        << 0 << 20.0 << false << 0.0 << 0.0
        << QStringList{"Profondeur du Moho : 27,1 km",
                       "Foyer à 0 km de profondeur, sismographe à 20 km de l'épicentre.",
                       "Décalage donné entre l'arrivée des ondes directes (P) et celle des ondes réfléchies "
                       "(PmP) : 6 s.",
                       "Célérité des ondes P : 6,3 km/s dans la croûte, 8,2 km/s dans le manteau.",
                       "Temps d'arrivée calculés : 3,175 s pour les ondes directes, 9,175 s pour les ondes "
                       "réfléchies."};
    // The real times, past the 100 s where their fields stop: 1000 km at 6,3 km/s, and the
    // reflected path, 6 s x 6,3 km/s longer (1037,8 km).
    QTest::newRow("décalage, temps au-delà de 100 s")
        << 0 << 1000.0 << false << 0.0 << 0.0
        << QStringList{"Profondeur du Moho : 138,8 km",
                       "Foyer à 0 km de profondeur, sismographe à 1000 km de l'épicentre.",
                       "Décalage donné entre l'arrivée des ondes directes (P) et celle des ondes réfléchies "
                       "(PmP) : 6 s.",
                       "Célérité des ondes P : 6,3 km/s dans la croûte, 8,2 km/s dans le manteau.",
                       "Temps d'arrivée calculés : 158,73 s pour les ondes directes, 164,73 s pour les ondes "
                       "réfléchies."};
    // The crust's velocity comes from the direct arrival: 25 km in 4 s; the delay from the two.
    QTest::newRow("temps d'arrivée donnés")
        << 0 << 25.0 << true << 4.0 << 10.5
        << QStringList{"Profondeur du Moho : 30,3 km",
                       "Foyer à 0 km de profondeur, sismographe à 25 km de l'épicentre.",
                       "Temps d'arrivée donnés : 4 s pour les ondes directes (P), 10,5 s pour les ondes "
                       "réfléchies (PmP), soit un décalage de 6,5 s.",
                       "Célérité des ondes P : 6,25 km/s dans la croûte (calculée d'après le temps d'arrivée "
                       "des ondes directes), 8,2 km/s dans le manteau."};
}

void TestCalculMoho::texteResultats() {
    QFETCH(int, h);
    QFETCH(double, D);
    QFETCH(bool, tempsDonnes);
    QFETCH(double, tod);
    QFETCH(double, tor);
    QFETCH(QStringList, lignes);
    EntreesMoho e;
    e.profFoyer = h;
    e.distSismo = D;
    e.mode = tempsDonnes ? ModeMoho::TempsArrivee : ModeMoho::Decalage;
    e.tod = tod;
    e.tor = tor;
    const ResultatMoho r = CalculerMoho(e);
    QCOMPARE(r.issue, IssueMoho::Calcule);
    QStringList obtenues;
    for (const std::string& ligne : TexteResultatsMoho(r, ","))
        obtenues << Q(ligne);
    QCOMPARE(obtenues, lignes);
}

void TestCalculMoho::bornesDesChamps() {
    QCOMPARE(ChampTemps.Ecrire(123.4), 100.0);
    QCOMPARE(ChampTemps.Ecrire(-1.0), 0.0);
    // Arrival-times mode gets 20 / 3.175 = 6.2992 from the default times; rounding to hundredths
    // on writing brings back 6.3.
    QCOMPARE(ChampCelerCroute.Ecrire(6.2992), 6.3);
    QCOMPARE(ChampDeltat.Ecrire(9.175 - 3.175), 6.0);
    // Every bound of every input gives a finite depth below the focus.
    for (int h : {0, 20})
        for (double D : {1.0, 1000.0})
            for (double dt : {0.001, 100.0})
                for (double vc : {2.0, 8.0}) {
                    EntreesMoho e;
                    e.profFoyer = h;
                    e.distSismo = D;
                    e.deltat = dt;
                    e.celerCroute = vc;
                    const ResultatMoho r = CalculerMoho(e);
                    QCOMPARE(r.issue, IssueMoho::Calcule);
                    // The reflected path is longer than the direct one whenever the delay is
                    // positive, which puts the Moho below the focus. The margin can be tiny: h =
                    // 20, D = 1, dt = 0.001 and vc = 2 give about 20.001 km.
                    QVERIFY(std::isfinite(r.ProfMoho) && r.ProfMoho > h);
                    QVERIFY(r.champs.tod >= 0 && r.champs.tod <= 100);
                    // Equality has to be allowed: at 1000 km and 2 km/s both times exceed 100 s
                    // and both fields stop there.
                    QVERIFY(r.champs.tor >= r.champs.tod && r.champs.tor <= 100);
                }
}

QTEST_APPLESS_MAIN(TestCalculMoho)
#include "tst_calcul_moho.moc"
