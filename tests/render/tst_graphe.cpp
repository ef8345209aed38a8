// The velocity-depth graph: geometry, axes, ticks, labels and the profile curve.

#include "commun/pixels.h"
#include "commun/plateforme.h"
#include "core/modele/velocity_model.h"
#include "render/graphe.h"

#include <QtTest>

#include <cmath>
#include <vector>

using namespace sondavel;

namespace {

constexpr int W = 250;
constexpr int H = 270;

// Tick positions of the 250 x 270 graph.
const int TicksCelerite[] = {250, 217, 184, 151, 119, 86, 53, 20};
const int TicksProfondeur[] = {20, 56, 92, 128, 164, 201, 237};

VelocityProfile Uniforme(double v) {
    VelocityProfile p;
    p.fill(v);
    return p;
}

QImage Graphe(const VelocityProfile& profil) {
    QImage image;
    DessinerGraphe(image, W, H, ReglagesGraphe{}, profil);
    return image;
}

// Black ink of the axes and the text; the blue curve and the grey arc are not dark.
bool Sombre(QRgb p) {
    return qRed(p) < 0x80 && qGreen(p) < 0x80 && qBlue(p) < 0x80;
}

bool Bleu(QRgb p) {
    return p == CouleurCourbe;
}

} // namespace

class TstGraphe : public QObject {
    Q_OBJECT

private slots:
    void geometrie_data();
    void geometrie();
    void policeGraphe();
    void fondEtAxes_data();
    void fondEtAxes();
    void ticks();
    void etiquettes();
    void courbePlate();
    void courbeContinue();
    void courbeHorsLimites_data();
    void courbeHorsLimites();
    void redessinEntier();
};

void TstGraphe::geometrie_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("margeHaut");
    QTest::addColumn<int>("margeDroite");
    QTest::addColumn<double>("celeriteMax");
    QTest::addColumn<QPoint>("origine");
    QTest::addColumn<double>("echelleCelerite");
    QTest::addColumn<double>("echelleProfondeur");
    QTest::newRow("graphe de la fenêtre, 250 x 270")
        << 250 << 270 << 20 << 0 << 14.0 << QPoint(20, 250) << 230.0 / 14 << 230.0 / 6370;
    QTest::newRow("autres marges") << 300 << 200 << 30 << 10 << 10.0 << QPoint(20, 180) << 15.0
                                   << 270.0 / 6370;
}

void TstGraphe::geometrie() {
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(int, margeHaut);
    QFETCH(int, margeDroite);
    QFETCH(double, celeriteMax);
    QFETCH(QPoint, origine);
    QFETCH(double, echelleCelerite);
    QFETCH(double, echelleProfondeur);
    ReglagesGraphe r;
    r.MargeHaut = margeHaut;
    r.MargeDroite = margeDroite;
    r.CeleriteMax = celeriteMax;
    QImage image = NouvelleImage(10, 10, 0);
    const GeometrieGraphe g = DessinerGraphe(image, largeur, hauteur, r, Uniforme(6.72));
    QCOMPARE(image.size(), QSize(largeur, hauteur));
    QCOMPARE(QPoint(g.OrigineX, g.OrigineY), origine);
    QVERIFY(std::fabs(g.EchelleCelerite - echelleCelerite) < 1e-12);
    QVERIFY(std::fabs(g.EchelleProfondeur - echelleProfondeur) < 1e-12);
}

// Arial 8 pt at the pictures' 96 dpi: the sizes the graph's layout is made for.
void TstGraphe::policeGraphe() {
    METRIQUES_LINUX_REQUISES();
    const QFont police = PoliceGraphe();
    QCOMPARE(police.pointSize(), 8);
    QVERIFY(!police.bold() && !police.italic() && !police.underline());
    QCOMPARE(LargeurTexte(police, QStringLiteral("1")), 6);
    QCOMPARE(HauteurTexte(police, QStringLiteral("1")), 12);
    QCOMPARE(AscentTexte(police), 10);
}

void TstGraphe::fondEtAxes_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<uint>("couleur");
    const uint fond = CouleurFondGraphe;
    const uint noir = CouleurAxes;
    QTest::newRow("fond sous la courbe") << QPoint(150, 200) << fond;
    QTest::newRow("fond au-dessus de la courbe") << QPoint(100, 100) << fond;
    QTest::newRow("fond près de l'arc") << QPoint(240, 30) << fond;
    QTest::newRow("fond entre deux ticks") << QPoint(17, 30) << fond;
    QTest::newRow("axe vertical, en haut (y = 15)") << QPoint(20, 15) << noir;
    QTest::newRow("axe vertical, au milieu") << QPoint(20, 60) << noir;
    QTest::newRow("axe vertical, plus bas") << QPoint(20, 200) << noir;
    QTest::newRow("axe horizontal, au départ") << QPoint(21, 250) << noir;
    QTest::newRow("au-dessus de l'axe vertical") << QPoint(20, 14) << fond;
    QTest::newRow("axe horizontal") << QPoint(30, 250) << noir;
    QTest::newRow("axe horizontal, dernière colonne") << QPoint(249, 250) << noir;
    QTest::newRow("sous l'axe horizontal") << QPoint(30, 251) << fond;
}

void TstGraphe::fondEtAxes() {
    QFETCH(QPoint, pixel);
    QFETCH(uint, couleur);
    const QImage image = Graphe(Uniforme(6.72));
    QCOMPARE(image.pixel(pixel), static_cast<QRgb>(couleur));
}

// Velocity ticks 5 pixels left of the axis, depth ticks 5 pixels below it, at the given places.
// (The origin pixel itself is half covered by the end of the grey arc, drawn later.)
void TstGraphe::ticks() {
    METRIQUES_LINUX_REQUISES();
    const QImage image = Graphe(Uniforme(6.72));
    for (int y : TicksCelerite) {
        for (int x = 15; x < 20; ++x)
            QCOMPARE(image.pixel(x, y), CouleurAxes);
        if (y != 250)
            QCOMPARE(image.pixel(20, y), CouleurAxes);
        QVERIFY(image.pixel(14, y) != CouleurAxes);
        QCOMPARE(image.pixel(17, y - 3), CouleurFondGraphe);
        QCOMPARE(image.pixel(17, y + 3), CouleurFondGraphe);
    }
    for (int x : TicksProfondeur) {
        for (int y = x == 20 ? 251 : 250; y <= 255; ++y)
            QCOMPARE(image.pixel(x, y), CouleurAxes);
        QCOMPARE(image.pixel(x - 2, 253), CouleurFondGraphe);
        QCOMPARE(image.pixel(x + 2, 253), CouleurFondGraphe);
    }
}

// Each text lies in its line box, anti-aliased; no black ink anywhere else than in these boxes,
// on the axes and on the ticks. The axes and ticks are black except where the grey arc, drawn
// after them, runs over the velocity axis on its way to the origin.
void TstGraphe::etiquettes() {
    METRIQUES_LINUX_REQUISES();
    QImage image;
    DessinerAxes(image, W, H, ReglagesGraphe{});
    const QFont police = PoliceGraphe();
    const int h = HauteurTexte(police, QStringLiteral("1"));
    const auto boite = [&](int x, int y, const QString& texte) {
        return QRect(x, y, LargeurTexte(police, texte), h);
    };

    std::vector<QRect> boites;
    boites.push_back(boite(1, 1, QString::fromUtf8("Célérité (km/s)")));
    for (int i = 0; i < 8; ++i) {
        const double y = 250 - 2 * i * 230.0 / 14;
        boites.push_back(boite(2, static_cast<int>(std::nearbyint(y - h / 2.0)), QString::number(2 * i)));
    }
    for (int i = 0; i < 7; ++i) {
        const QString texte = QString::number(1000 * i);
        boites.push_back(boite(TicksProfondeur[i] - LargeurTexte(police, texte) / 2, 256, texte));
    }
    const QString profondeur = QStringLiteral("Profondeur (km)");
    boites.push_back(boite(W - LargeurTexte(police, profondeur) - 3, 234, profondeur));

    for (const QRect& b : boites) {
        QVERIFY2(image.rect().contains(b),
                 qPrintable(QStringLiteral("boîte %1,%2 hors de l'image").arg(b.x()).arg(b.y())));
        QVERIFY2(outils::Compter(image, b, Sombre) >= 3,
                 qPrintable(QStringLiteral("pas de texte en %1,%2").arg(b.x()).arg(b.y())));
    }

    const auto surUnTrait = [](int x, int y) {
        if (x == 20 && y >= 15 && y <= 250)
            return true;
        if (y == 250 && x >= 20)
            return true;
        for (int t : TicksCelerite)
            if (y == t && x >= 15 && x <= 20)
                return true;
        for (int t : TicksProfondeur)
            if (x == t && y >= 250 && y <= 255)
                return true;
        return false;
    };
    int gris = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const QRgb p = image.pixel(x, y);
            bool dansUneBoite = false;
            for (const QRect& b : boites)
                dansUneBoite = dansUneBoite || b.adjusted(-1, 0, 1, 0).contains(x, y);
            if (Sombre(p))
                QVERIFY2(dansUneBoite || surUnTrait(x, y),
                         qPrintable(QStringLiteral("encre en (%1, %2)").arg(x).arg(y)));
            const bool sousLArc = std::fabs(std::hypot(x - 250, y - 250) - 230) < 1.0;
            if (surUnTrait(x, y) && !sousLArc)
                QVERIFY2(p == CouleurAxes,
                         qPrintable(QStringLiteral("trait clair en (%1, %2)").arg(x).arg(y)));
            if (dansUneBoite && p != CouleurFondGraphe && p != CouleurAxes)
                ++gris;
        }
    }
    QVERIFY2(gris > 100, "text drawn without anti-aliasing");
}

// The start-up picture: the default entered profile, flat at 6.72 km/s, is the row
// y = 250 - Round(6.72 x 230 / 14) = 140, from the origin to the last column.
void TstGraphe::courbePlate() {
    const QImage image = Graphe(Uniforme(6.72));
    for (int x = 20; x < W; ++x)
        QCOMPARE(image.pixel(x, 140), CouleurCourbe);
    QVERIFY(!Bleu(image.pixel(19, 140)));
    QCOMPARE(outils::Compter(image, image.rect(), Bleu), W - 20);
}

// A jump of the velocity is a steep segment with no hole: one pixel on every row it crosses.
void TstGraphe::courbeContinue() {
    VelocityProfile p = Uniforme(4.0);
    for (int i = 100; i < NbEchantillons; ++i)
        p[i] = 10.0;
    const QImage image = Graphe(p);
    // 4 km/s: y = 250 - Round(65.71) = 184; 10 km/s: y = 250 - Round(164.29) = 86. Sample 99 is at
    // x = 20 + Round(99 x 0.92) = 111, sample 100 at 112.
    QCOMPARE(image.pixel(50, 184), CouleurCourbe);
    QCOMPARE(image.pixel(200, 86), CouleurCourbe);
    for (int y = 87; y < 184; ++y)
        QCOMPARE(outils::Compter(image, QRect(20, y, W - 20, 1), Bleu), 1);
}

void TstGraphe::courbeHorsLimites_data() {
    QTest::addColumn<int>("cas");
    QTest::newRow("20 km/s: au-dessus de l'image") << 0;
    QTest::newRow("montée de 6 à 20 km/s: coupée en haut") << 1;
    QTest::newRow("-5 km/s: sous l'image") << 2;
    QTest::newRow("1e300 km/s à un échantillon") << 3;
    QTest::newRow("infini à un échantillon") << 4;
    QTest::newRow("NaN à un échantillon") << 5;
}

// Whatever a model file holds, the curve is clipped to the picture and nothing breaks.
void TstGraphe::courbeHorsLimites() {
    QFETCH(int, cas);
    VelocityProfile p = Uniforme(6.72);
    switch (cas) {
    case 0:
        p = Uniforme(20.0);
        break;
    case 1:
        for (int i = 0; i < NbEchantillons; ++i)
            p[i] = 6.0 + 14.0 * i / 250;
        break;
    case 2:
        p = Uniforme(-5.0);
        break;
    case 3:
        p[100] = 1e300;
        break;
    case 4:
        p[100] = qInf();
        break;
    case 5:
        p[100] = qQNaN();
        break;
    }
    const QImage image = Graphe(p);
    const QImage axes = [] {
        QImage a;
        DessinerAxes(a, W, H, ReglagesGraphe{});
        return a;
    }();
    switch (cas) {
    case 0:
    case 2:
        QCOMPARE(image, axes);
        break;
    case 1:
        // Sample 165 (15.24 km/s, x = 20 + Round(151.8) = 172) is the last on the picture, at y = 0.
        QCOMPARE(image.pixel(20, 250 - 99), CouleurCourbe);
        QCOMPARE(outils::Compter(image, QRect(0, 0, W, 1), Bleu), 1);
        QVERIFY(Bleu(image.pixel(172, 0)) || Bleu(image.pixel(173, 0)));
        QCOMPARE(outils::Compter(image, QRect(180, 0, W - 180, H), Bleu), 0);
        break;
    case 3:
    case 4:
        // The curve shoots up to the top edge beside sample 100 and comes back down.
        QVERIFY(outils::Compter(image, QRect(110, 0, 5, 1), Bleu) >= 1);
        QCOMPARE(image.pixel(50, 140), CouleurCourbe);
        QCOMPARE(image.pixel(200, 140), CouleurCourbe);
        break;
    case 5:
        // The two segments that reach sample 100 (x = 112) are left out.
        QCOMPARE(image.pixel(50, 140), CouleurCourbe);
        QCOMPARE(image.pixel(110, 140), CouleurCourbe);
        QVERIFY(!Bleu(image.pixel(111, 140)));
        QVERIFY(!Bleu(image.pixel(112, 140)));
        QCOMPARE(image.pixel(113, 140), CouleurCourbe);
        break;
    }
}

// The picture is rebuilt whole on every call, whatever the picture held before.
void TstGraphe::redessinEntier() {
    VelocityProfile usuel{};
    Profils profils{};
    InitModeleUsuel(profils);
    usuel = profils[0];

    QImage image = Graphe(usuel);
    const QImage premier = image.copy();
    DessinerGraphe(image, W, H, ReglagesGraphe{}, Uniforme(6.72));
    QVERIFY(image != premier);
    DessinerGraphe(image, W, H, ReglagesGraphe{}, usuel);
    QCOMPARE(image, premier);

    QImage autre = NouvelleImage(500, 500, 0xFF0000FF);
    DessinerGraphe(autre, W, H, ReglagesGraphe{}, usuel);
    QCOMPARE(autre, premier);
}

QTEST_MAIN(TstGraphe)
#include "tst_graphe.moc"
