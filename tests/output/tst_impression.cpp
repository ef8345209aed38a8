// Printing into a PDF printer (pages rendered back with pdftoppm), grey levels, the cross-section
// picture and the print command. With SONDAVEL_SORTIE_TESTS set, the rendered pages and the
// cross-section picture are written there.

#include "outils_sortie.h"

#include "commun/capture_dialogues.h"
#include "commun/plateforme.h"
#include "render/globe.h"
#include "render/graphe.h"
#include "render/raster.h"
#include "ui/common/image_widget.h"
#include "ui/output/gestion_impression.h"
#include "ui/output/impression.h"

#include <QCheckBox>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <optional>

using namespace sondavel;

namespace {

const QStringList NomsFictifs = {QStringLiteral("Imprimante A"), QStringLiteral("Imprimante B")};

QImage Globe() {
    QImage image;
    const GeometrieGlobe g = DessinerGlobe(image, 500, 500, 20, RayonTerreDefaut);
    MarquerZoneOmbre(image, g);
    return image;
}

// The globe as the main window shows it: a red circle drawn on a transparent layer over it.
QImage GlobeAffiche() {
    ImageWidget globe;
    globe.resize(500, 500);
    globe.Bitmap() = Globe();
    CoucheBitmap* couche = globe.AjouterCouche();
    couche->bitmap = NouvelleImage(500, 500, 0x00FFFFFF);
    QPainter p(&couche->bitmap);
    p.setPen(QColor(255, 0, 0));
    p.drawEllipse(QPoint(250, 250), 120, 120);
    p.end();
    return globe.ImageAffichee();
}

QImage Graphe() {
    Profils profils{};
    InitModeleUsuel(profils);
    QImage image;
    DessinerGraphe(image, 240, 200, ReglagesGraphe{}, profils[0]);
    return image;
}

bool Sombre(QRgb p) {
    return qGray(p) < 128;
}

struct Reglage {
    bool paysage = false;
    int lignes = 1;
    int colonnes = 1;
    bool gris = false;
    int copies = 1;
};

} // namespace

Q_DECLARE_METATYPE(Reglage)

class TstImpression : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void convertirEnGris();
    void imageCoupe();
    void imageCoupeAvecGraphe();
    void imprimerPdf_data();
    void imprimerPdf();
    void pixelsExacts_data();
    void pixelsExacts();
    void impressionQuiNeCommencePas();
    void imprimerAvecMiseEnPage();

private:
    // The messages of each test function, from init() to cleanup().
    std::optional<outils::CaptureDialogues> dialogues_;
};

void TstImpression::init() {
    dialogues_.emplace();
}

void TstImpression::cleanup() {
    dialogues_.reset();
}

void TstImpression::convertirEnGris() {
    const QImage couleur = GlobeAffiche();
    QImage image = couleur;
    ConvertirEnGris(image);
    QCOMPARE(image.size(), couleur.size());
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const QRgb c = couleur.pixel(x, y);
            const int i = (61 * qRed(c) + 174 * qGreen(c) + 21 * qBlue(c)) / 256;
            QCOMPARE(image.pixel(x, y), qRgba(i, i, i, 255));
        }
    QCOMPARE(image.pixel(0, 0), qRgb(20, 20, 20)); // the blue background

    // Twice is once.
    QImage encore = image;
    ConvertirEnGris(encore);
    QCOMPARE(encore, image);

    // Other formats: premultiplied pixels are read as their true colour.
    QImage premultipliee(2, 1, QImage::Format_ARGB32_Premultiplied);
    premultipliee.setPixel(0, 0, qRgba(0, 128, 0, 128)); // pure green at half opacity
    premultipliee.setPixel(1, 0, qRgba(255, 255, 0, 255));
    ConvertirEnGris(premultipliee);
    QCOMPARE(premultipliee.pixel(0, 0), qRgb(173, 173, 173));
    QCOMPARE(premultipliee.pixel(1, 0), qRgb(234, 234, 234));
}

// The globe as displayed above a white strip holding the underlined title at x = 30.
void TstImpression::imageCoupe() {
    const QImage globe = GlobeAffiche();
    const QImage coupe = ComposerImageCoupe(globe, nullptr);
    outils::EcrireImage(coupe, QStringLiteral("image_coupe.png"));
    QCOMPARE(coupe.size(), QSize(500, 520));
    QCOMPARE(static_cast<double>(coupe.height()) / coupe.width(), 1.04);
    QCOMPARE(coupe.copy(0, 0, 500, 500), globe.convertToFormat(coupe.format()));
    QCOMPARE(coupe.pixel(250 + 120, 250), qRgb(255, 0, 0)); // the circle is in it

    // The strip: white but for the title, which starts at x = 30, is black and smooth.
    const QRect bande(0, 500, 500, 20);
    QCOMPARE(outils::Compter(coupe, QRect(0, 500, 30, 20), [](QRgb p) { return p != 0xFFFFFFFF; }), 0);
    const QRect titre = outils::Enveloppe(coupe, bande, [](QRgb p) { return p != 0xFFFFFFFF; });
    const int largeur = LargeurTexte(PoliceTitreCoupe(), QStringLiteral("Coupe du globe terrestre"));
    QVERIFY2(std::abs(titre.left() - 30) <= 2, qPrintable(QString::number(titre.left())));
    QVERIFY(std::abs(titre.right() + 1 - (30 + largeur)) <= 3);
    QVERIFY(titre.height() >= 10);
    QVERIFY(outils::Compter(coupe, bande, [](QRgb p) { return p == 0xFF000000; }) > 20);
    QVERIFY(outils::Compter(coupe, bande, [](QRgb p) { return qGray(p) > 40 && qGray(p) < 215; }) > 20);
    QVERIFY(outils::Grise(coupe.pixel(titre.center().x(), titre.center().y())));
    // Underlined: one row of the strip is dark across nearly the whole title.
    int plusLongueLigne = 0;
    for (int y = 500; y < 520; ++y)
        plusLongueLigne = std::max(plusLongueLigne, outils::Compter(coupe, QRect(30, y, largeur, 1), Sombre));
    QVERIFY2(plusLongueLigne >= largeur - 3, qPrintable(QString::number(plusLongueLigne)));

    // A control larger than the globe picture: cut to the picture's size, the strip stays white.
    QImage grand = NouvelleImage(520, 540, 0xFF00FF00);
    const QImage coupeGrand = ComposerImageCoupe(grand, nullptr, QSize(500, 500));
    QCOMPARE(coupeGrand.size(), QSize(500, 520));
    QCOMPARE(coupeGrand.pixel(499, 499), qRgb(0, 255, 0));
    QCOMPARE(coupeGrand.pixel(5, 505), qRgb(255, 255, 255));
}

// With the graph shown, it covers the globe's top-left corner exactly as on screen.
void TstImpression::imageCoupeAvecGraphe() {
    const QImage globe = GlobeAffiche();
    const QImage graphe = Graphe();
    const QImage coupe = ComposerImageCoupe(globe, &graphe);
    outils::EcrireImage(coupe, QStringLiteral("image_coupe_graphe.png"));
    QCOMPARE(coupe.copy(0, 0, 240, 200), graphe.convertToFormat(coupe.format()));
    QCOMPARE(coupe.copy(240, 0, 260, 500), globe.copy(240, 0, 260, 500).convertToFormat(coupe.format()));
    QCOMPARE(coupe.copy(0, 200, 240, 300), globe.copy(0, 200, 240, 300).convertToFormat(coupe.format()));
}

void TstImpression::imprimerPdf_data() {
    QTest::addColumn<Reglage>("reglage");
    QTest::newRow("1x1 portrait") << Reglage{false, 1, 1, false, 1};
    QTest::newRow("2x2 gris, 2 copies") << Reglage{false, 2, 2, true, 2};
    QTest::newRow("paysage") << Reglage{true, 1, 1, false, 1};
    QTest::newRow("paysage 2x3 gris") << Reglage{true, 2, 3, true, 3};
}

// The copies stand where the layout puts them, in colour or in grey, on one page.
void TstImpression::imprimerPdf() {
    QFETCH(Reglage, reglage);
    LECTURE_PDF_REQUISE();
    if (!outils::ProgrammePresent(QStringLiteral("pdftoppm")))
        QFAIL("pdftoppm manque (paquet poppler-utils, installé par scripts/install-deps)");

    outils::ImprimantesFictives imprimantes(NomsFictifs, 0);
    TFGestimprim f(nullptr);
    QImage image = ComposerImageCoupe(GlobeAffiche(), nullptr);
    const QImage original = image;
    f.MiseEnPage.Proportion = static_cast<double>(image.height()) / image.width();
    f.orientation->setItemIndex(reglage.paysage ? 1 : 0);
    f.nblig->setValue(reglage.lignes);
    f.nbcol->setValue(reglage.colonnes);
    f.imprimgris->setChecked(reglage.gris);
    f.Nombrecopies->setValue(reglage.copies);
    f.verifierClick();
    QVERIFY(f.verifier->isHidden());

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("page.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fichier);
    QVERIFY(ImprimerImage(image, f.Choix(), &pdf));
    QVERIFY(dialogues_->messages.isEmpty());

    QCOMPARE(pdf.copyCount(), reglage.copies);
    QCOMPARE(pdf.pageLayout().orientation(),
             reglage.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    QCOMPARE(pdf.pageLayout().pageSize().id(), QPageSize::A4);
    // The caller's picture is converted in place when printing in grey.
    QCOMPARE(image == original, !reglage.gris);
    QCOMPARE(outils::NombrePagesPdf(fichier), 1);

    constexpr int Dpi = 60;
    QString erreur;
    const QList<QImage> pages = outils::PagesPdf(fichier, Dpi, &erreur);
    QVERIFY2(pages.size() == 1, qPrintable(erreur));
    const QImage& page = pages.first();
    outils::EcrireImage(
        page,
        QStringLiteral("pdf_%1.png")
            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
    const QSizeF a4 = reglage.paysage ? QSizeF(297, 210) : QSizeF(210, 297);
    QVERIFY(std::abs(page.width() - a4.width() / 25.4 * Dpi) <= 1);
    QVERIFY(std::abs(page.height() - a4.height() / 25.4 * Dpi) <= 1);

    // Where each copy's globe must be, from the printer's own printable area.
    const PlanImpression plan = CalculerImpression(f.Reglages(), pdf.pageRect(QPrinter::DevicePixel).width());
    QCOMPARE(static_cast<int>(plan.rectangles.size()), reglage.lignes * reglage.colonnes);
    const QPointF decalage =
        pdf.pageRect(QPrinter::DevicePixel).topLeft() - pdf.paperRect(QPrinter::DevicePixel).topLeft();
    const double partGlobe = 500.0 / 520.0;
    auto fond = reglage.gris ? outils::FondGris : outils::FondBleu;
    QImage reste = page;
    for (const RectanglePixels& r : plan.rectangles) {
        const QRectF attendu = outils::RectangleAttendu(QRect(r.gauche, r.haut, r.largeur, r.hauteur),
                                                        decalage, pdf.resolution(), Dpi, partGlobe);
        const QRect zone = attendu.toAlignedRect().adjusted(-4, -4, 4, 4);
        const QRect trouve = outils::Enveloppe(page, zone, fond);
        QVERIFY2(outils::Concorde(trouve, attendu, 1.5),
                 qPrintable(QStringLiteral("copie ") + outils::Places(attendu, trouve)));
        // The Earth in the middle of the copy is black.
        QVERIFY(qGray(page.pixel(attendu.center().toPoint())) < 40);
        // Blank the copy (and its title strip) out to see what is left on the page.
        outils::EffacerCopie(reste, attendu, partGlobe);
    }
    // Nothing else is printed.
    QCOMPARE(outils::PixelsEncres(reste), 0);
    if (reglage.gris)
        QCOMPARE(outils::PixelsEnCouleur(page), 0);
    else
        QVERIFY(outils::Compter(page, page.rect(), [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60; }) >
                0);
}

void TstImpression::pixelsExacts_data() {
    QTest::addColumn<bool>("gris");
    QTest::newRow("couleur") << false;
    QTest::newRow("gris") << true;
}

// Every pixel of the picture reaches the page with its exact colour, as a sharp block: a
// checkerboard of blue and green (a picture that a lossy compression would blur).
void TstImpression::pixelsExacts() {
    QFETCH(bool, gris);
    outils::ImprimantesFictives imprimantes(NomsFictifs, 0);
    TFGestimprim f(nullptr);
    constexpr int N = 8;
    QImage damier = NouvelleImage(N, N, 0xFF0000FF);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if ((x + y) % 2)
                damier.setPixel(x, y, 0xFF00FF00);
    f.MiseEnPage.Proportion = 1.0;
    f.imprimgris->setChecked(gris);
    f.verifierClick();
    QCOMPARE(f.taillim->text(), QStringLiteral("190 x 190"));

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("damier.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fichier);
    QVERIFY(ImprimerImage(damier, f.Choix(), &pdf));

    constexpr int Dpi = 60;
    LECTURE_PDF_REQUISE();
    const QList<QImage> pages = outils::PagesPdf(fichier, Dpi);
    QCOMPARE(pages.size(), 1);
    const QImage& page = pages.first();
    const PlanImpression plan = CalculerImpression(f.Reglages(), pdf.pageRect(QPrinter::DevicePixel).width());
    const QPointF decalage =
        pdf.pageRect(QPrinter::DevicePixel).topLeft() - pdf.paperRect(QPrinter::DevicePixel).topLeft();
    const RectanglePixels& r = plan.rectangles.front();
    const QRectF copie = outils::RectangleAttendu(QRect(r.gauche, r.haut, r.largeur, r.hauteur), decalage,
                                                  pdf.resolution(), Dpi, 1.0);
    const QRgb bleu = gris ? qRgb(20, 20, 20) : qRgb(0, 0, 255);
    const QRgb vert = gris ? qRgb(173, 173, 173) : qRgb(0, 255, 0);
    const double cote = copie.width() / N;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const QRgb attendu = (x + y) % 2 ? vert : bleu;
            // The whole middle of the cell, not only its centre.
            const QRect milieu =
                QRectF(copie.x() + (x + 0.2) * cote, copie.y() + (y + 0.2) * cote, 0.6 * cote, 0.6 * cote)
                    .toRect();
            const int ecarts = outils::Compter(page, milieu, [&](QRgb p) {
                return std::abs(qRed(p) - qRed(attendu)) > 1 || std::abs(qGreen(p) - qGreen(attendu)) > 1 ||
                       std::abs(qBlue(p) - qBlue(attendu)) > 1;
            });
            QVERIFY2(
                ecarts == 0,
                qPrintable(
                    QStringLiteral("case %1,%2 : %3 pixels d'une autre couleur").arg(x).arg(y).arg(ecarts)));
        }
}

// A job that cannot begin is said, not silently dropped.
void TstImpression::impressionQuiNeCommencePas() {
    outils::ImprimantesFictives imprimantes(NomsFictifs, 0);
    TFGestimprim f(nullptr);
    f.verifierClick();

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("absent/page.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fichier);
    QImage image = Globe();
    QVERIFY(!ImprimerImage(image, f.Choix(), &pdf));
    QCOMPARE(dialogues_->messages,
             QStringList{QStringLiteral("L'impression n'a pas pu commencer sur « %1 ».").arg(fichier)});
    QVERIFY(!QFile::exists(fichier));
}

// The print command: the proportion goes to the window; Annuler prints nothing; OK prints on the
// printer chosen in the window's list.
void TstImpression::imprimerAvecMiseEnPage() {
    outils::ImprimantesFictives imprimantes({QStringLiteral("Sondavel-imprimante-inexistante")}, 0);
    TFGestimprim f(nullptr);
    const QImage image = ComposerImageCoupe(Globe(), nullptr);

    double proportion = 0;
    QTimer::singleShot(0, &f, [&] {
        proportion = f.MiseEnPage.Proportion;
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    });
    QVERIFY(!ImprimerAvecMiseEnPage(nullptr, f, image));
    QCOMPARE(proportion, 1.04);
    QCOMPARE(f.taillim->text(), QStringLiteral("190 x 198")); // verified when shown
    QVERIFY(dialogues_->messages.isEmpty());

    // That printer does not exist: the job cannot begin, and the user is told on which printer.
    QTimer::singleShot(0, &f, [&] { QTest::mouseClick(f.OK, Qt::LeftButton); });
    QVERIFY(!ImprimerAvecMiseEnPage(nullptr, f, image));
    QCOMPARE(dialogues_->messages,
             QStringList{QStringLiteral(
                 "L'impression n'a pas pu commencer sur « Sondavel-imprimante-inexistante ».")});
}

QTEST_MAIN(TstImpression)
#include "tst_impression.moc"
