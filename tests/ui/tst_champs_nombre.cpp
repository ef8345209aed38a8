// The number boxes of every window: what a pupil types, with either decimal mark, thousands grouped
// by a blank, beyond the range or with too many decimals (a decimal in a whole-number box), is kept,
// rounded or held at the nearest bound when editing ends, never cut.
#include "ui/common/champs_nombre.h"

#include <QLocale>
#include <QtTest>

#include <optional>

using namespace sondavel;

Q_DECLARE_METATYPE(std::optional<double>)

class TestChampsNombre : public QObject {
    Q_OBJECT

private slots:
    void reel_data();
    void reel();
    void entier_data();
    void entier();
};

namespace {

// Types `frappe` into the box after selecting its text, as a pupil does, then presses Entrée.
// Each character is a key press of its own (no-break spaces too, which keyClicks cannot send).
template <class Boite> void Taper(Boite& boite, const QString& frappe) {
    boite.show();
    boite.setFocus();
    boite.selectAll();
    QTest::keyClick(&boite, Qt::Key_Delete);
    for (const QChar c : frappe) {
        const auto touche = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, &boite, touche, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(&boite, Qt::Key_Return);
}

} // namespace

void TestChampsNombre::reel_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<std::optional<double>>("siIllisible");
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");

    const std::optional<double> rien;
    // The Moho window's distance (1 to 1000 km, one decimal), delay (0 to 100 s, three decimals)
    // and crust velocity (2 to 8 km/s, two decimals).
    QTest::newRow("virgule, locale française")
        << "fr_FR" << 1 << 1.0 << 1000.0 << rien << "35,5" << 35.5 << "35,5";
    QTest::newRow("point, locale française")
        << "fr_FR" << 1 << 1.0 << 1000.0 << rien << "35.5" << 35.5 << "35,5";
    QTest::newRow("virgule, locale C") << "C" << 1 << 1.0 << 1000.0 << rien << "35,5" << 35.5 << "35.5";
    QTest::newRow("au-delà du maximum")
        << "fr_FR" << 1 << 1.0 << 1000.0 << rien << "1500" << 1000.0 << "1000,0";
    QTest::newRow("sous le minimum") << "fr_FR" << 1 << 1.0 << 1000.0 << rien << "0,5" << 1.0 << "1,0";
    QTest::newRow("retard au-delà du maximum")
        << "fr_FR" << 3 << 0.0 << 100.0 << rien << "150" << 100.0 << "100,000";
    QTest::newRow("décimales en trop, arrondies")
        << "fr_FR" << 2 << 2.0 << 8.0 << rien << "6,347" << 6.35 << "6,35";
    QTest::newRow("illisible : la valeur d'avant")
        << "fr_FR" << 2 << 2.0 << 8.0 << rien << "" << 6.3 << "6,30";
    QTest::newRow("illisible : la valeur prévue")
        << "fr_FR" << 2 << 2.0 << 8.0 << std::optional<double>(2.0) << "" << 2.0 << "2,00";
    QTest::newRow("espace des milliers")
        << "fr_FR" << 1 << 1.0 << 1000.0 << rien << "1 000" << 1000.0 << "1000,0";
    QTest::newRow("espace fine insécable et décimale")
        << "fr_FR" << 1 << 1.0 << 2000.0 << rien << QStringLiteral("1\u202F234,5") << 1234.5 << "1234,5";
}

void TestChampsNombre::reel() {
    QFETCH(QString, locale);
    QFETCH(int, decimales);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(std::optional<double>, siIllisible);
    QFETCH(QString, frappe);
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QLocale::setDefault(QLocale(locale));
    BoiteReelle boite;
    boite.setDecimals(decimales);
    boite.setRange(minimum, maximum);
    boite.setValue(6.3);
    boite.setValeurSiIllisible(siIllisible);
    Taper(boite, frappe);
    QCOMPARE(boite.value(), valeur);
    QCOMPARE(boite.text(), texte);
}

void TestChampsNombre::entier_data() {
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<std::optional<double>>("siIllisible");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("valeur");
    const std::optional<double> rien;
    // The focus depth (0 to 20 km) and the Moho window's speed (1 to 100; unreadable: 1).
    QTest::newRow("dans l'intervalle") << "12" << rien << 20 << 12;
    QTest::newRow("au-delà du maximum") << "25" << rien << 20 << 20;
    QTest::newRow("sous le minimum") << "-4" << rien << 20 << 1;
    QTest::newRow("vide : la valeur d'avant") << "" << rien << 20 << 7;
    QTest::newRow("vide : la valeur prévue") << "" << std::optional<double>(1) << 20 << 1;
    // A decimal is rounded, halves to the even neighbour, with either mark.
    QTest::newRow("1,5 : 2") << "1,5" << rien << 20 << 2;
    QTest::newRow("2,5 : 2") << "2,5" << rien << 20 << 2;
    QTest::newRow("3.5 : 4") << "3.5" << rien << 20 << 4;
    QTest::newRow("7,49 : 7") << "7,49" << rien << 20 << 7;
    QTest::newRow("20,5 : au maximum") << "20,5" << rien << 20 << 20;
    // Thousands grouped by a blank: the main window's speed goes up to 1000.
    QTest::newRow("espace des milliers") << "1 000" << rien << 1000 << 1000;
    QTest::newRow("espace insécable") << QStringLiteral("1\u00A0000") << rien << 5000 << 1000;
    QTest::newRow("espace fine insécable") << QStringLiteral("2\u202F500") << rien << 5000 << 2500;
    QTest::newRow("milliers et décimale") << "1 000,5" << rien << 5000 << 1000;
}

void TestChampsNombre::entier() {
    QFETCH(QString, frappe);
    QFETCH(std::optional<double>, siIllisible);
    QFETCH(int, maximum);
    QFETCH(int, valeur);
    BoiteEntiere boite;
    boite.setRange(1, maximum);
    boite.setValue(7);
    if (siIllisible)
        boite.setValeurSiIllisible(static_cast<int>(*siIllisible));
    Taper(boite, frappe);
    QCOMPARE(boite.value(), valeur);
    QCOMPARE(boite.text(), QString::number(valeur));
}

QTEST_MAIN(TestChampsNombre)
#include "tst_champs_nombre.moc"
