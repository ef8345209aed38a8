// The windows' display size: what the settings may hold, the scale factor given to the window
// system, and whether the main window fits a screen at a size.
#include "core/bureau/taille_affichage.h"

#include <QtTest>

#include <clocale>

using namespace sondavel;

// Three independent checks, each fed by the rows of its _data method. The functions under test
// take plain numbers and strings, so no window or application object is needed.
class TestTailleAffichage : public QObject {
    Q_OBJECT

private slots:
    void tailleValide_data();
    void tailleValide();
    void facteurEchelle_data();
    void facteurEchelle();
    void tient_data();
    void tient();
};

void TestTailleAffichage::tailleValide_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("attendu");
    QTest::newRow("150") << "150" << 150;
    QTest::newRow("200") << "200" << 200;
    // Text that is not one of the accepted sizes falls back to 100, as the rows below also expect.
    QTest::newRow("absente") << "" << 100;
    QTest::newRow("hors de la liste") << "175" << 100;
    QTest::newRow("négative") << "-150" << 100;
    // The whole text must be the number: the leading 150 is not picked out.
    QTest::newRow("suivie d'un texte") << "150 %" << 100;
    // Twenty digits exceed even 64 bits, so the conversion must fail cleanly rather than wrap or
    // throw.
    QTest::newRow("trop grande pour un entier") << "99999999999999999999" << 100;
}

void TestTailleAffichage::tailleValide() {
    QFETCH(QString, texte);
    QFETCH(int, attendu);
    QCOMPARE(TailleValide(texte.toStdString()), attendu);
}

void TestTailleAffichage::facteurEchelle_data() {
    QTest::addColumn<int>("pourcent");
    QTest::addColumn<double>("bureau");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("100 %") << 100 << 1.0 << "1";
    QTest::newRow("125 %") << 125 << 1.0 << "1.25";
    // The two scales multiply: 1.5 x 2 = 3, written without decimals.
    QTest::newRow("150 % sur un bureau à 2") << 150 << 2.0 << "3";
    // A negative desktop scale counts as 1, which leaves 200 / 100 = 2.
    QTest::newRow("bureau absurde : ignoré") << 200 << -1.0 << "2";
}

// Read with a point by the window system, whatever the locale of the program.
void TestTailleAffichage::facteurEchelle() {
    QFETCH(int, pourcent);
    QFETCH(double, bureau);
    QFETCH(QString, attendu);
    // French writes decimals with a comma, which would show up as "1,25". Where that locale is not
    // installed the call returns null and the current one stays.
    const char* ancienne = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    const std::string facteur = FacteurEchelle(pourcent, bureau);
    // Restored before the comparison, because a failing QCOMPARE returns from the function at
    // once.
    if (ancienne)
        std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(QString::fromStdString(facteur), attendu);
}

void TestTailleAffichage::tient_data() {
    QTest::addColumn<int>("pourcent");
    QTest::addColumn<QSize>("ecran");
    QTest::addColumn<bool>("attendu");
    // The main window takes 867 x 667 pixels at 100 %.
    QTest::newRow("1280 x 800 à 100 %") << 100 << QSize(1280, 770) << true;
    // The width fits (867 x 1.25 = 1083.75) but the height does not: 667 x 1.25 = 833.75, over
    // 770.
    QTest::newRow("1280 x 800 à 125 %") << 125 << QSize(1280, 770) << false;
    QTest::newRow("1920 x 1080 à 150 %") << 150 << QSize(1920, 1050) << true;
    QTest::newRow("1920 x 1080 à 200 %") << 200 << QSize(1920, 1050) << false;
    // Exactly twice 867 x 667: a window equal to the screen still fits.
    QTest::newRow("juste à la largeur") << 200 << QSize(1734, 1334) << true;
}

void TestTailleAffichage::tient() {
    QFETCH(int, pourcent);
    QFETCH(QSize, ecran);
    QFETCH(bool, attendu);
    QCOMPARE(TientALaTaille(867, 667, pourcent, ecran.width(), ecran.height()), attendu);
}

QTEST_APPLESS_MAIN(TestTailleAffichage)
#include "tst_taille_affichage.moc"
