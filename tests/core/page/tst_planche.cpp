// Layout of an exported sheet: the enlargement that gives a print resolution, and where the
// pictures and their caption go (no window, no display).

#include "core/page/planche.h"

#include <QtTest>

using namespace sondavel;

Q_DECLARE_METATYPE(std::vector<double>)

class TstPlanche : public QObject {
    Q_OBJECT

private slots:
    void facteur_data();
    void facteur();
    void disposition_data();
    void disposition();
};

void TstPlanche::facteur_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("k");
    // 500 px over 190 mm: 66.8 ppi; 5 times gives 334 ppi, 4 times only 267.
    QTest::newRow("globe sur A4 portrait") << 500 << 190.0 << 300 << 5;
    QTest::newRow("exactement 300 ppp") << 300 << 25.4 << 300 << 1;
    QTest::newRow("un pixel de moins") << 299 << 25.4 << 300 << 2;
    QTest::newRow("petite image") << 100 << 25.4 << 300 << 3;
    QTest::newRow("déjà assez fine") << 3000 << 100.0 << 300 << 1;
    QTest::newRow("largeur nulle") << 500 << 0.0 << 300 << 1;
}

void TstPlanche::facteur() {
    QFETCH(int, pixels);
    QFETCH(double, mm);
    QFETCH(int, ppi);
    QFETCH(int, k);
    QCOMPARE(FacteurAgrandissement(pixels, mm, ppi), k);
    if (mm > 0) {
        QVERIFY(PixelsParPouce(pixels * k, mm) >= ppi);
        if (k > 1)
            QVERIFY(PixelsParPouce(pixels * (k - 1), mm) < ppi);
    }
}

void TstPlanche::disposition_data() {
    QTest::addColumn<double>("largeurPage");
    QTest::addColumn<double>("hauteurPage");
    QTest::addColumn<std::vector<double>>("proportions");
    QTest::addColumn<QList<QRectF>>("attendus");
    QTest::addColumn<double>("hautTexte");
    // Margins 10 mm, 5 mm between, 30 mm of text.
    // Portrait, one picture 520/500: the width limits it (190 mm wide, 197.6 high).
    QTest::newRow("globe seul, portrait")
        << 210.0 << 297.0 << std::vector<double>{1.04} << QList<QRectF>{QRectF(10, 10, 190, 197.6)} << 212.6;
    // Landscape, one picture: the height left (210 - 20 - 30 - 5 = 155) limits it; centred.
    QTest::newRow("globe seul, paysage")
        << 297.0 << 210.0 << std::vector<double>{1.0} << QList<QRectF>{QRectF(71, 10, 155, 155)} << 170.0;
    // Landscape, two columns of 136 mm: the globe is limited by the height (155), the curve
    // (0.8) by its column (136 x 108.8), each centred in its column.
    QTest::newRow("fiche élève") << 297.0 << 210.0 << std::vector<double>{1.0, 0.8}
                                 << QList<QRectF>{QRectF(10, 10, 136, 136), QRectF(151, 10, 136, 108.8)}
                                 << 151.0;
}

void TstPlanche::disposition() {
    QFETCH(double, largeurPage);
    QFETCH(double, hauteurPage);
    QFETCH(std::vector<double>, proportions);
    QFETCH(QList<QRectF>, attendus);
    QFETCH(double, hautTexte);
    const DispositionPlanche d = DisposerPlanche(largeurPage, hauteurPage, 10, 5, 30, proportions);
    QCOMPARE(d.images.size(), std::size_t(attendus.size()));
    for (qsizetype i = 0; i < attendus.size(); ++i) {
        const RectMm& r = d.images[std::size_t(i)];
        QCOMPARE(QRectF(r.x, r.y, r.largeur, r.hauteur), attendus[i]);
        // Inside the margins, proportion kept.
        QVERIFY(r.x >= 10 - 1e-9 && r.x + r.largeur <= largeurPage - 10 + 1e-9);
        QCOMPARE(r.hauteur / r.largeur, proportions[std::size_t(i)]);
    }
    QCOMPARE(d.texte.y, hautTexte);
    QCOMPARE(d.texte.x, 10.0);
    QCOMPARE(d.texte.largeur, largeurPage - 20);
    QVERIFY(d.texte.y + d.texte.hauteur <= hauteurPage - 10 + 1e-9);
}

QTEST_APPLESS_MAIN(TstPlanche)
#include "tst_planche.moc"
