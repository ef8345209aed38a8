/*
 * Checks the rounding of a double to a given number of decimals, once as text with a chosen
 * separator and once as a double. Each test runs over a table of rows, and both tables expect
 * exact halves to go to the even digit.
 */
#include "core/modele/format_nombre.h"

#include <QtTest>

#include <limits>
#include <string>

using namespace sondavel;

class TestFormatNombre : public QObject {
    Q_OBJECT

private slots:
    void formater_data();
    void formater();
    void arrondiDecimales_data();
    void arrondiDecimales();
};

void TestFormatNombre::formater_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("separateur");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("0.# arrondi") << 27.1147 << 1 << ","
                                 << "27,1";
    QTest::newRow("0.# entier sans zero") << 30.0 << 1 << ","
                                          << "30";
    // The carry gives 30.0, whose zero and separator must both go: decimales is a maximum, not a
    // fixed width.
    QTest::newRow("0.# presque entier") << 29.96 << 1 << "."
                                        << "30";
    QTest::newRow("0.### tod") << 20 / 6.3 << 3 << ","
                               << "3,175";
    QTest::newRow("0.### zeros retires") << 6.5 << 3 << ","
                                         << "6,5";
    QTest::newRow("0.## moins d'un") << 0.0609 << 2 << ","
                                     << "0,06";
    QTest::newRow("0.## point") << 8.5 << 2 << "."
                                << "8.5";
    // 0.125 and 0.375 are exact in binary, so they are true ties: 0.12 and 0.38 both end in an
    // even digit, where rounding halves up would give 0.13.
    QTest::newRow("moitie exacte vers le pair bas") << 0.125 << 2 << "."
                                                    << "0.12";
    QTest::newRow("moitie exacte vers le pair haut") << 0.375 << 2 << "."
                                                     << "0.38";
    // Rounding leaves a zero that came from a negative value; its minus sign must not appear.
    QTest::newRow("zero negatif") << -0.01 << 1 << ","
                                  << "0";
    QTest::newRow("negatif") << -2.25 << 1 << ","
                             << "-2,2";
    // 1e20 exceeds the range of a 64-bit integer, so formatting through one would fail here.
    QTest::newRow("grand") << 1e20 << 1 << ","
                           << "100000000000000000000";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 1 << ","
                         << "NaN";
}

void TestFormatNombre::formater() {
    QFETCH(double, valeur);
    QFETCH(int, decimales);
    QFETCH(QString, separateur);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(FormaterNombre(valeur, decimales, separateur.toStdString())), attendu);
}

void TestFormatNombre::arrondiDecimales_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<double>("attendu");
    QTest::newRow("3 decimales") << 20 / 6.3 << 3 << 3.175;
    // The decimals are not exact in binary, so their difference may carry a tiny residue that
    // rounding removes.
    QTest::newRow("difference de temps") << 9.175 - 3.175 << 3 << 6.0;
    QTest::newRow("2 decimales") << 20 / 3.175 << 2 << 6.3;
    QTest::newRow("moitie exacte") << 0.125 << 2 << 0.12;
}

void TestFormatNombre::arrondiDecimales() {
    QFETCH(double, valeur);
    QFETCH(int, decimales);
    QFETCH(double, attendu);
    // QCOMPARE on doubles tolerates a relative difference of about 1e-12, so the last bit is not
    // checked.
    QCOMPARE(ArrondiDecimales(valeur, decimales), attendu);
}

QTEST_APPLESS_MAIN(TestFormatNombre)
#include "tst_format_nombre.moc"
