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
    void bloc_data();
    void bloc();
    void colonnesLegende_data();
    void colonnesLegende();
    void lignesReglees_data();
    void lignesReglees();
    void colonnes_data();
    void colonnes();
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
    const DispositionPlanche d = DisposerPlanche(largeurPage, hauteurPage, 10, 5, 30, 0, proportions);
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
    QCOMPARE(d.bloc.hauteur, 0.0);
}

// A block under the legend (the pupil's answer, a text): the pictures shrink to leave it its
// height, and it reaches down to the bottom margin.
void TstPlanche::bloc_data() {
    QTest::addColumn<double>("largeurPage");
    QTest::addColumn<double>("hauteurPage");
    QTest::addColumn<std::vector<double>>("proportions");
    QTest::addColumn<double>("hauteurBloc");
    QTest::addColumn<QList<QRectF>>("attendus");
    QTest::addColumn<QRectF>("bloc");
    // Margins 10 mm, 5 mm between, 30 mm of text. Landscape, globe and curve, 50 mm of block:
    // 210 - 20 - 30 - 5 - 5 - 50 = 100 mm for the pictures, which both the globe (100 x 100) and
    // the curve (125 x 100) reach; text at 115, block at 150 down to 200.
    QTest::newRow("fiche, 50 mm de réponse")
        << 297.0 << 210.0 << std::vector<double>{1.0, 0.8} << 50.0
        << QList<QRectF>{QRectF(28, 10, 100, 100), QRectF(156.5, 10, 125, 100)} << QRectF(10, 150, 277, 50);
    // Portrait, one picture limited by the width (190 x 95): the block takes the room left.
    QTest::newRow("image large, portrait")
        << 210.0 << 297.0 << std::vector<double>{0.5} << 40.0 << QList<QRectF>{QRectF(10, 10, 190, 95)}
        << QRectF(10, 145, 190, 142);
    // A block taller than the page leaves the pictures nothing: none is placed, and the block
    // keeps the height asked.
    QTest::newRow("bloc trop haut") << 297.0 << 210.0 << std::vector<double>{1.0} << 200.0 << QList<QRectF>{}
                                    << QRectF(10, 50, 277, 200);
}

void TstPlanche::bloc() {
    QFETCH(double, largeurPage);
    QFETCH(double, hauteurPage);
    QFETCH(std::vector<double>, proportions);
    QFETCH(double, hauteurBloc);
    QFETCH(QList<QRectF>, attendus);
    QFETCH(QRectF, bloc);
    const DispositionPlanche d =
        DisposerPlanche(largeurPage, hauteurPage, 10, 5, 30, hauteurBloc, proportions);
    QCOMPARE(d.images.size(), std::size_t(attendus.size()));
    for (qsizetype i = 0; i < attendus.size(); ++i) {
        const RectMm& r = d.images[std::size_t(i)];
        QCOMPARE(QRectF(r.x, r.y, r.largeur, r.hauteur), attendus[i]);
        QVERIFY(r.y + r.hauteur + 5 <= d.texte.y + 1e-9);
    }
    QCOMPARE(QRectF(d.bloc.x, d.bloc.y, d.bloc.largeur, d.bloc.hauteur), bloc);
    QCOMPARE(d.bloc.y, d.texte.y + 30 + 5);
}

void TstPlanche::colonnesLegende_data() {
    QTest::addColumn<double>("largeur");
    QTest::addColumn<double>("entree");
    QTest::addColumn<int>("colonnes");
    // Landscape (277 mm), at most 3 entries a line.
    QTest::newRow("trois entrées tout juste") << 277.0 << 92.0 << 3;
    QTest::newRow("un peu trop large pour trois") << 277.0 << 93.0 << 2;
    QTest::newRow("courtes : pas plus de trois") << 277.0 << 40.0 << 3;
    QTest::newRow("plus large que la page") << 190.0 << 200.0 << 1;
    QTest::newRow("portrait") << 190.0 << 80.0 << 2;
}

void TstPlanche::colonnesLegende() {
    QFETCH(double, largeur);
    QFETCH(double, entree);
    QFETCH(int, colonnes);
    QCOMPARE(ColonnesLegende(largeur, entree, 3), colonnes);
}

void TstPlanche::lignesReglees_data() {
    QTest::addColumn<QRectF>("bloc");
    QTest::addColumn<double>("titre");
    QTest::addColumn<double>("interligne");
    QTest::addColumn<QList<double>>("lignes");
    // 8 mm apart under a 7 mm heading: the last line may lie on the block's bottom edge.
    QTest::newRow("cinq lignes, la dernière au bord")
        << QRectF(10, 150, 277, 47) << 7.0 << 8.0 << QList<double>{165, 173, 181, 189, 197};
    QTest::newRow("un peu moins de place")
        << QRectF(10, 150, 277, 46.9) << 7.0 << 8.0 << QList<double>{165, 173, 181, 189};
    QTest::newRow("pas la place d'une ligne") << QRectF(10, 150, 277, 12) << 7.0 << 8.0 << QList<double>{};
    QTest::newRow("interligne nul") << QRectF(10, 150, 277, 47) << 7.0 << 0.0 << QList<double>{};
}

void TstPlanche::lignesReglees() {
    QFETCH(QRectF, bloc);
    QFETCH(double, titre);
    QFETCH(double, interligne);
    QFETCH(QList<double>, lignes);
    const RectMm r{bloc.x(), bloc.y(), bloc.width(), bloc.height()};
    const std::vector<double> y = LignesReglees(r, titre, interligne);
    QCOMPARE(QList<double>(y.begin(), y.end()), lignes);
    // The block asked for that many lines holds them.
    if (!lignes.isEmpty()) {
        const RectMm juste{r.x, r.y, r.largeur, HauteurPourLignes(int(lignes.size()), titre, interligne)};
        QCOMPARE(LignesReglees(juste, titre, interligne).size(), std::size_t(lignes.size()));
    }
}

Q_DECLARE_METATYPE(std::vector<LigneTexte>)

void TstPlanche::colonnes_data() {
    QTest::addColumn<std::vector<LigneTexte>>("lignes");
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<QList<int>>("debuts");
    QTest::addColumn<double>("hauteur");
    // Lines 4 mm high, one after the other; a heading is marked true.
    const auto texte = [](std::initializer_list<bool> titres, double marge = 0) {
        std::vector<LigneTexte> l;
        double y = 0;
        for (bool titre : titres) {
            y += titre ? marge : 0; // some room above a heading
            l.push_back({y, y + 4, titre});
            y += 4;
        }
        return l;
    };
    QTest::newRow("six lignes en deux colonnes")
        << texte({false, false, false, false, false, false}) << 2 << QList<int>{0, 3} << 12.0;
    QTest::newRow("sept lignes : la première colonne plus haute")
        << texte({false, false, false, false, false, false, false}) << 2 << QList<int>{0, 4} << 16.0;
    QTest::newRow("une colonne") << texte({false, false, false}) << 1 << QList<int>{0} << 12.0;
    // Six lines would split 3 + 3, the heading at line 2 ending the first column: it goes on
    // with its next line, and the first column takes one more.
    QTest::newRow("titre gardé avec la suite")
        << texte({false, false, true, false, false, false}) << 2 << QList<int>{0, 4} << 16.0;
    // Room above a heading that begins a column does not count in its height.
    QTest::newRow("marge d'un titre en tête de colonne")
        << texte({true, false, false, true, false, false}, 3) << 2 << QList<int>{0, 3} << 12.0;
    QTest::newRow("plus de colonnes que de lignes") << texte({false, false}) << 3 << QList<int>{0, 1} << 4.0;
    QTest::newRow("aucune ligne") << std::vector<LigneTexte>{} << 2 << QList<int>{} << 0.0;
}

void TstPlanche::colonnes() {
    QFETCH(std::vector<LigneTexte>, lignes);
    QFETCH(int, colonnes);
    QFETCH(QList<int>, debuts);
    QFETCH(double, hauteur);
    const ColonnesTexte c = CouperEnColonnes(lignes, colonnes);
    QList<int> obtenus;
    for (std::size_t d : c.debuts)
        obtenus << int(d);
    QCOMPARE(obtenus, debuts);
    QCOMPARE(c.hauteur, hauteur);
}

QTEST_APPLESS_MAIN(TstPlanche)
#include "tst_planche.moc"
