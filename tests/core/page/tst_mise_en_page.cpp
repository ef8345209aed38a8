// Page layout arithmetic, print rectangles and grey levels (no window, no display).

#include "core/page/mise_en_page.h"

#include <QtTest>

#include <limits>

using namespace sondavel;

Q_DECLARE_METATYPE(sondavel::EtatMiseEnPage)
Q_DECLARE_METATYPE(sondavel::RectanglePixels)

namespace {

EtatMiseEnPage Portrait(double proportion) {
    EtatMiseEnPage e;
    e.Proportion = proportion;
    return e;
}

EtatMiseEnPage Paysage(double proportion) {
    EtatMiseEnPage e = Portrait(proportion);
    e.LargeurPageMm = 297;
    e.HauteurPageMm = 210;
    return e;
}

EtatMiseEnPage Grille(EtatMiseEnPage e, int lignes, int colonnes, int espace) {
    e.NbLignes = lignes;
    e.NbColonnes = colonnes;
    e.EspaceMm = espace;
    return e;
}

EtatMiseEnPage Marges(EtatMiseEnPage e, int gauche, int droite, int haut, int bas) {
    e.MargeGaucheMm = gauche;
    e.MargeDroiteMm = droite;
    e.MargeHautMm = haut;
    e.MargeBasMm = bas;
    return e;
}

// Marks the image-size fields with a value that no verification gives, to see what a refusal leaves.
EtatMiseEnPage AvecTailleAnterieure(EtatMiseEnPage e) {
    e.LargeurImageMm = 77;
    e.HauteurImageMm = 88;
    return e;
}

constexpr std::uint32_t Argb(int a, int r, int v, int b) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(v) << 8) | static_cast<std::uint32_t>(b);
}

} // namespace

class TstMiseEnPage : public QObject {
    Q_OBJECT

private slots:
    void verification_data();
    void verification();
    void secondeVerificationStable();
    void plan_data();
    void plan();
    void gris_data();
    void gris();
    void grisIdempotent();
};

void TstMiseEnPage::verification_data() {
    QTest::addColumn<EtatMiseEnPage>("depart");
    QTest::addColumn<bool>("avertissement");
    QTest::addColumn<int>("largeurImage");
    QTest::addColumn<int>("hauteurImage");
    QTest::addColumn<int>("margeGauche");
    QTest::addColumn<int>("margeDroite");
    QTest::addColumn<int>("margeHaut");
    QTest::addColumn<int>("margeBas");
    // Only for an accepted layout:
    QTest::addColumn<RectanglePixels>("cadre");
    QTest::addColumn<QString>("taille");

    const RectanglePixels aucun{};
    // 500 x 520 picture: the width limits, the block is centred down the page (spare 79: 39 each,
    // the odd millimetre stays at the bottom).
    QTest::newRow("portrait 1x1, p 1.04") << Portrait(1.04) << false << 190 << 198 << 10 << 10 << 49 << 49
                                          << RectanglePixels{8, 31, 114, 119} << QStringLiteral("190 x 198");
    // Landscape: the height limits, the block is centred across the page.
    QTest::newRow("paysage 1x1, p 1.04") << Paysage(1.04) << false << 183 << 190 << 57 << 57 << 10 << 10
                                         << RectanglePixels{36, 8, 110, 114} << QStringLiteral("183 x 190");
    QTest::newRow("portrait 2x2") << Grille(Portrait(1.04), 2, 2, 5) << false << 92 << 96 << 10 << 10 << 50
                                  << 50 << RectanglePixels{8, 32, 114, 118} << QStringLiteral("92 x 96");
    // Ten columns 20 mm apart leave 1 mm per column: refused at once, nothing changes.
    QTest::newRow("10 colonnes, espace 20") << AvecTailleAnterieure(Grille(Portrait(1.04), 1, 10, 20)) << true
                                            << 77 << 88 << 10 << 10 << 10 << 10 << aucun << QString();
    // Ten rows 25 mm apart: 5 mm copies are still accepted.
    QTest::newRow("10 lignes, espace 25")
        << Grille(Portrait(1.04), 10, 1, 25) << false << 5 << 5 << 102 << 102 << 10 << 10
        << RectanglePixels{63, 8, 4, 166} << QStringLiteral("5 x 5");
    // 26 mm apart: 4 mm high, refused; the margins widened before the refusal keep their values.
    QTest::newRow("10 lignes, espace 26") << Grille(Portrait(1.04), 10, 1, 26) << true << 4 << 4 << 103 << 103
                                          << 10 << 10 << aucun << QString();
    // A wide picture: the top and bottom margins pass 100 mm (their boxes stop there, not the fields).
    QTest::newRow("image large, p 0.4") << Portrait(0.4) << false << 190 << 76 << 10 << 10 << 110 << 110
                                        << RectanglePixels{8, 68, 114, 46} << QStringLiteral("190 x 76");
    // Rounding halves to even: 9 mm x 0.5 = 4.5 -> 4 is too small, 11 mm x 0.5 = 5.5 -> 6 is not.
    {
        EtatMiseEnPage e = Marges(Portrait(0.5), 10, 10, 10, 10);
        e.LargeurPageMm = 29;
        QTest::newRow("arrondi 4,5 -> 4 refuse")
            << AvecTailleAnterieure(e) << true << 77 << 88 << 10 << 10 << 10 << 10 << aucun << QString();
        e.LargeurPageMm = 31;
        QTest::newRow("arrondi 5,5 -> 6 accepte") << e << false << 11 << 6 << 10 << 10 << 145 << 145
                                                  << RectanglePixels{8, 89, 7, 4} << QStringLiteral("11 x 6");
    }
    // The margins the user typed are used as they are, whatever the boxes show.
    QTest::newRow("marges inegales") << Marges(Portrait(1.04), 30, 10, 20, 0) << false << 170 << 177 << 30
                                     << 10 << 70 << 50 << RectanglePixels{20, 44, 102, 106}
                                     << QStringLiteral("170 x 177");
    // A picture with no height or no width (or a window never set up) cannot be laid out.
    QTest::newRow("proportion nulle") << AvecTailleAnterieure(Portrait(0.0)) << true << 77 << 88 << 10 << 10
                                      << 10 << 10 << aucun << QString();
    QTest::newRow("proportion indefinie")
        << AvecTailleAnterieure(Portrait(std::numeric_limits<double>::quiet_NaN())) << true << 77 << 88 << 10
        << 10 << 10 << 10 << aucun << QString();
    QTest::newRow("proportion infinie")
        << AvecTailleAnterieure(Portrait(std::numeric_limits<double>::infinity())) << true << 77 << 88 << 10
        << 10 << 10 << 10 << aucun << QString();
    QTest::newRow("aucune colonne") << AvecTailleAnterieure(Grille(Portrait(1.04), 0, 0, 0)) << true << 77
                                    << 88 << 10 << 10 << 10 << 10 << aucun << QString();
    // A very tall picture: the height limits and the copy would be 3 mm wide: refused too.
    QTest::newRow("image tres haute, p 100")
        << Portrait(100.0) << true << 3 << 277 << 103 << 103 << 10 << 10 << aucun << QString();
}

void TstMiseEnPage::verification() {
    QFETCH(EtatMiseEnPage, depart);
    QFETCH(bool, avertissement);
    QFETCH(int, largeurImage);
    QFETCH(int, hauteurImage);
    QFETCH(int, margeGauche);
    QFETCH(int, margeDroite);
    QFETCH(int, margeHaut);
    QFETCH(int, margeBas);
    QFETCH(RectanglePixels, cadre);
    QFETCH(QString, taille);

    const ResultatMiseEnPage r = CalculerMiseEnPage(depart);
    QCOMPARE(r.avertissement, avertissement);
    QCOMPARE(r.etat.LargeurImageMm, largeurImage);
    QCOMPARE(r.etat.HauteurImageMm, hauteurImage);
    QCOMPARE(r.etat.MargeGaucheMm, margeGauche);
    QCOMPARE(r.etat.MargeDroiteMm, margeDroite);
    QCOMPARE(r.etat.MargeHautMm, margeHaut);
    QCOMPARE(r.etat.MargeBasMm, margeBas);
    // The window writes back into the boxes exactly the margins that moved.
    QCOMPARE(r.margesGaucheDroiteChangees, margeGauche != depart.MargeGaucheMm);
    QCOMPARE(r.margesHautBasChangees, margeHaut != depart.MargeHautMm);
    // What the verification never touches.
    QCOMPARE(r.etat.LargeurPageMm, depart.LargeurPageMm);
    QCOMPARE(r.etat.NbLignes, depart.NbLignes);
    QCOMPARE(r.etat.EspaceMm, depart.EspaceMm);

    if (avertissement) {
        // The preview keeps what it showed.
        QCOMPARE(r.etat.LargeurUtileMm, depart.LargeurUtileMm);
        QCOMPARE(r.etat.HauteurUtileMm, depart.HauteurUtileMm);
        return;
    }
    QCOMPARE(r.etat.LargeurUtileMm, depart.LargeurPageMm - margeGauche - margeDroite);
    QCOMPARE(r.etat.HauteurUtileMm, depart.HauteurPageMm - margeHaut - margeBas);
    QCOMPARE(r.cadre, cadre);
    QCOMPARE(QString::fromStdString(r.tailleImage), taille);
}

// Verifying again the layouts above changes nothing (the odd millimetre left over is not split).
void TstMiseEnPage::secondeVerificationStable() {
    for (const EtatMiseEnPage& depart :
         {Portrait(1.04), Paysage(1.04), Grille(Portrait(1.04), 2, 2, 5), Portrait(0.4)}) {
        const ResultatMiseEnPage premiere = CalculerMiseEnPage(depart);
        QVERIFY(!premiere.avertissement);
        const ResultatMiseEnPage seconde = CalculerMiseEnPage(premiere.etat);
        QVERIFY(!seconde.avertissement);
        QVERIFY(!seconde.margesGaucheDroiteChangees);
        QVERIFY(!seconde.margesHautBasChangees);
        QCOMPARE(seconde.etat.LargeurImageMm, premiere.etat.LargeurImageMm);
        QCOMPARE(seconde.etat.HauteurImageMm, premiere.etat.HauteurImageMm);
        QCOMPARE(seconde.cadre, premiere.cadre);
    }
}

void TstMiseEnPage::plan_data() {
    QTest::addColumn<int>("largeurImage");
    QTest::addColumn<int>("hauteurImage");
    QTest::addColumn<int>("margeGauche");
    QTest::addColumn<int>("margeHaut");
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<int>("copiesDemandees");
    QTest::addColumn<int>("largeurCopie");
    QTest::addColumn<int>("hauteurCopie");
    QTest::addColumn<int>("pasColonne");
    QTest::addColumn<int>("pasLigne");
    QTest::addColumn<QList<QPoint>>("coins");
    QTest::addColumn<int>("copies");

    // A printable width of 4800 pixels for 210 mm.
    QTest::newRow("1x1") << 190 << 198 << 10 << 49 << 1 << 1 << 3 << 4343 << 4526 << 4457 << 4640
                         << QList<QPoint>{{229, 1120}} << 3;
    QTest::newRow("2x2") << 92 << 96 << 10 << 50 << 2 << 2 << 1 << 2103 << 2194 << 2217 << 2309
                         << QList<QPoint>{{229, 1143}, {2446, 1143}, {229, 3452}, {2446, 3452}} << 1;
    // Rows first, then columns within a row.
    QTest::newRow("2 lignes x 3 colonnes")
        << 50 << 40 << 0 << 0 << 2 << 3 << 1 << 1143 << 914 << 1257 << 1029
        << QList<QPoint>{{0, 0}, {1257, 0}, {2514, 0}, {0, 1029}, {1257, 1029}, {2514, 1029}} << 1;
    // The printer always makes at least one copy.
    QTest::newRow("0 copie") << 190 << 198 << 10 << 49 << 1 << 1 << 0 << 4343 << 4526 << 4457 << 4640
                             << QList<QPoint>{{229, 1120}} << 1;
    QTest::newRow("copies negatives") << 190 << 198 << 10 << 49 << 1 << 1 << -4 << 4343 << 4526 << 4457
                                      << 4640 << QList<QPoint>{{229, 1120}} << 1;
}

void TstMiseEnPage::plan() {
    QFETCH(int, largeurImage);
    QFETCH(int, hauteurImage);
    QFETCH(int, margeGauche);
    QFETCH(int, margeHaut);
    QFETCH(int, lignes);
    QFETCH(int, colonnes);
    QFETCH(int, copiesDemandees);
    QFETCH(int, largeurCopie);
    QFETCH(int, hauteurCopie);
    QFETCH(int, pasColonne);
    QFETCH(int, pasLigne);
    QFETCH(QList<QPoint>, coins);
    QFETCH(int, copies);

    ReglagesImpression g;
    g.LargeurPageMm = 210;
    g.LargeurImageMm = largeurImage;
    g.HauteurImageMm = hauteurImage;
    g.EspaceMm = 5;
    g.MargeGaucheMm = margeGauche;
    g.MargeHautMm = margeHaut;
    g.NbLignes = lignes;
    g.NbColonnes = colonnes;
    g.NombreCopies = copiesDemandees;

    const PlanImpression p = CalculerImpression(g, 4800);
    QCOMPARE(p.k, 4800.0 / 210.0);
    QCOMPARE(p.largeurCopie, largeurCopie);
    QCOMPARE(p.hauteurCopie, hauteurCopie);
    QCOMPARE(p.pasColonne, pasColonne);
    QCOMPARE(p.pasLigne, pasLigne);
    QCOMPARE(p.copies, copies);
    QCOMPARE(static_cast<qsizetype>(p.rectangles.size()), coins.size());
    for (qsizetype i = 0; i < coins.size(); ++i) {
        const RectanglePixels& r = p.rectangles[static_cast<std::size_t>(i)];
        QCOMPARE(QPoint(r.gauche, r.haut), coins[i]);
        QCOMPARE(r.largeur, largeurCopie);
        QCOMPARE(r.hauteur, hauteurCopie);
    }

    // A window that was never set up (no printer) gives nothing to draw.
    g.LargeurPageMm = 0;
    QVERIFY(CalculerImpression(g, 4800).rectangles.empty());
}

void TstMiseEnPage::gris_data() {
    QTest::addColumn<uint>("couleur");
    QTest::addColumn<int>("niveau");
    QTest::newRow("rouge") << uint(Argb(255, 255, 0, 0)) << 60;
    QTest::newRow("vert") << uint(Argb(255, 0, 255, 0)) << 173;
    QTest::newRow("bleu") << uint(Argb(255, 0, 0, 255)) << 20;
    QTest::newRow("blanc") << uint(Argb(255, 255, 255, 255)) << 255;
    QTest::newRow("gris moyen") << uint(Argb(255, 128, 128, 128)) << 128;
    QTest::newRow("jaune") << uint(Argb(255, 255, 255, 0)) << 234;
    QTest::newRow("noir") << uint(Argb(255, 0, 0, 0)) << 0;
    QTest::newRow("azur du ciel") << uint(Argb(255, 0, 0xAA, 0xFF)) << 136;
    // A transparent pixel becomes opaque grey from its colour.
    QTest::newRow("magenta transparent") << uint(Argb(0, 255, 0, 255)) << 81;
}

void TstMiseEnPage::gris() {
    QFETCH(uint, couleur);
    QFETCH(int, niveau);
    const std::uint32_t g = GrisDe(couleur);
    QCOMPARE(g, Argb(255, niveau, niveau, niveau));

    std::uint32_t pixels[3] = {couleur, couleur, Argb(255, 1, 2, 3)};
    ConvertirPixelsEnGris(pixels, 2);
    QCOMPARE(pixels[0], g);
    QCOMPARE(pixels[1], g);
    QCOMPARE(pixels[2], Argb(255, 1, 2, 3)); // only the pixels asked for
}

void TstMiseEnPage::grisIdempotent() {
    // Every grey level stays as it is, so converting a converted picture changes nothing.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(GrisDe(Argb(255, i, i, i)), Argb(255, i, i, i));
    for (int r = 0; r < 256; r += 15)
        for (int v = 0; v < 256; v += 17)
            for (int b = 0; b < 256; b += 51) {
                const std::uint32_t une = GrisDe(Argb(200, r, v, b));
                QCOMPARE(GrisDe(une), une);
            }
}

QTEST_APPLESS_MAIN(TstMiseEnPage)
#include "tst_mise_en_page.moc"
