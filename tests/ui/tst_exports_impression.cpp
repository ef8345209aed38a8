// Exports made for print, through the real menus and the file-dialog seam: the globe's PDF sheet
// (A4, picture drawn again at print resolution, caption and legend as text), its ink-saving
// variant, the pupil's and the teacher's sheets (globe and curve on A4 landscape, with room for
// the answer or the verdict), the large PNG, the curve window's PDF and CSV (model named, iasp91
// beside the model), and the Moho window's large PNG and PDF.
#include "../output/outils_sortie.h"
#include "cellule_csv.h"
#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "commun/pages_pdf.h"
#include "commun/pixels.h"
#include "commun/plateforme.h"

#include "core/courbe/verdict_courbe.h"
#include "core/page/temps_csv.h"
#include "ui/common/format_qt.h"
#include "ui/courbe/courbe.h"
#include "ui/courbe/texte_verdict.h"
#include "ui/main/form_sondavel.h"
#include "ui/moho/moho.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace sondavel;

namespace {

QString Sortie(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page's size in points, as pdfinfo gives it ("Page size: 595.276 x 841.89 pts (A4)").
QSizeF TaillePage(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
            .match(Sortie(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The pictures embedded in the PDF: their least resolution (pdfimages -list, columns x-ppi and
// y-ppi), and their number.
struct Images {
    int nombre = 0;
    int ppiMin = 0;
    QList<QSize> tailles; // in pixels, in the page's order
};
Images ImagesPdf(const QString& pdf) {
    Images r;
    const QStringList lignes = Sortie(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lignes.size(); ++i) { // two lines of header
        const QStringList c = lignes[i].simplified().split(QLatin1Char(' '));
        if (c.size() < 14 || c[2] != QStringLiteral("image"))
            continue;
        const int ppi = std::min(c[12].toInt(), c[13].toInt());
        r.ppiMin = r.nombre == 0 ? ppi : std::min(r.ppiMin, ppi);
        r.tailles << QSize(c[3].toInt(), c[4].toInt());
        ++r.nombre;
    }
    return r;
}

// Keeps a copy of the file among the test pictures, to look at.
void Garder(const QString& fichier, const QString& nom) {
    const QString dossier = outils::DossierSortie();
    if (!dossier.isEmpty()) {
        QFile::remove(QDir(dossier).filePath(nom));
        QFile::copy(fichier, QDir(dossier).filePath(nom));
    }
}

QString Texte(const QString& pdf) {
    return Sortie(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
}

// The words of the page and their boxes in points (pdftotext -bbox), from the top of their
// font's letters to the bottom: as high as the font is large.
struct Mot {
    QString texte;
    QRectF boite;
};
QList<Mot> Mots(const QString& pdf) {
    QList<Mot> mots;
    const QRegularExpression mot(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QString bbox =
        Sortie(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (auto it = mot.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString texte = m.captured(5);
        texte.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        mots.push_back({texte, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return mots;
}

double HauteurMot(const QList<Mot>& mots, const QString& texte) {
    for (const Mot& m : mots)
        if (m.texte == texte)
            return m.boite.height();
    return 0;
}

// The swatch of the legend entry whose text holds the words `suite`, in points: from 10 mm to 2 mm
// left of the entry's first word, 3 mm high around the middle of its line. Null when the legend
// has no such entry.
QRectF Pastille(const QList<Mot>& mots, const QStringList& suite) {
    constexpr double Mm = 72 / 25.4;
    const auto memeLigne = [](const Mot& a, const Mot& b) {
        return std::abs(a.boite.center().y() - b.boite.center().y()) < 1;
    };
    for (qsizetype i = 0; i + suite.size() <= mots.size(); ++i) {
        bool trouve = true;
        for (qsizetype j = 0; j < suite.size() && trouve; ++j)
            trouve = mots[i + j].texte == suite[j] && memeLigne(mots[i + j], mots[i]);
        if (!trouve)
            continue;
        qsizetype debut = i; // back to the entry's first word: words of a line close together
        while (debut > 0 && memeLigne(mots[debut - 1], mots[debut]) &&
               mots[debut].boite.left() - mots[debut - 1].boite.right() < 2 * Mm)
            --debut;
        const QRectF& b = mots[debut].boite;
        return QRectF(b.left() - 10 * Mm, b.center().y() - 1.5 * Mm, 8 * Mm, 3 * Mm);
    }
    return {};
}

double PartBlanche(const QImage& page, const QRect& zone) {
    qint64 blancs = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            blancs += outils::PresqueBlanc(page.pixel(x, y)) ? 1 : 0;
    return double(blancs) / (double(zone.width()) * zone.height());
}

} // namespace

class TstExportsImpression : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void feuilles_data();
    void feuilles();
    void fiches_data();
    void fiches();
    void legendeCourbe_data();
    void legendeCourbe();
    void pngGrande();
    void courbe();
    void grandeAvecGrapheEtCercle();
    void grandeDuDernierTrace();
    void moho();

private:
    std::unique_ptr<TMainForm> f;
};

void TstExportsImpression::init() {
    f = std::make_unique<TMainForm>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
}

void TstExportsImpression::cleanup() {
    f.reset();
}

void TstExportsImpression::feuilles_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<bool>("econome");
    QTest::addColumn<bool>("paysage");
    QTest::addColumn<int>("images");
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QString>("couleur"); // a legend entry
    QTest::newRow("globe") << "ExporterPdf" << false << false << 1
                           << "Coupe du globe terrestre — modèle usuel, 201 rais"
                           << "Intérieur de la Terre";
    QTest::newRow("globe, encre économisée")
        << "ExporterPdf" << true << false << 1 << "Coupe du globe terrestre — modèle usuel, 201 rais"
        << "Surface de la Terre";
    QTest::newRow("fiche élève") << "ExporterFiche" << false << true << 2
                                 << "Coupe du globe et courbe des temps d'arrivée — modèle usuel, 201 rais"
                                 << "Courbe : modèle de référence iasp91 (même calcul)";
}

void TstExportsImpression::feuilles() {
    QFETCH(QString, commande);
    QFETCH(bool, econome);
    QFETCH(bool, paysage);
    QFETCH(int, images);
    QFETCH(QString, legende);
    QFETCH(QString, couleur);
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Modusu->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->FCourbe->Analyse() != nullptr, 60000);
    f->EconomiserEncre->setChecked(econome);
    seams.fichier = dossier.filePath(QStringLiteral("feuille.pdf"));
    f->findChild<QAction*>(commande)->trigger();
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(QLatin1Char('\n'))));

    // One A4 page (595 x 842 points), in the orientation asked.
    LECTURE_PDF_REQUISE();
    QCOMPARE(outils::NombrePagesPdf(seams.fichier), 1);
    const QSizeF taille = TaillePage(seams.fichier);
    QVERIFY(std::abs(taille.width() - (paysage ? 841.89 : 595.28)) < 1);
    QVERIFY(std::abs(taille.height() - (paysage ? 595.28 : 841.89)) < 1);

    // Pictures drawn again at print resolution, not the screen's 500 pixels stretched.
    const Images im = ImagesPdf(seams.fichier);
    QCOMPARE(im.nombre, images);
    QVERIFY2(im.ppiMin >= 300, qPrintable(QString::number(im.ppiMin)));

    // Caption with the date, and the legend, as text.
    const QString texte = Texte(seams.fichier);
    QVERIFY2(texte.contains(legende), qPrintable(texte));
    QVERIFY(texte.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    QVERIFY2(texte.contains(couleur), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Zone d'ombre observée")));

    const QString nom = QString::fromLatin1(QTest::currentDataTag())
                            .replace(QRegularExpression(QStringLiteral("[^a-z]")), QStringLiteral("_"));
    Garder(seams.fichier, QStringLiteral("feuille_%1.pdf").arg(nom));
    const QList<QImage> pages = outils::PagesPdf(seams.fichier, 50);
    QCOMPARE(pages.size(), 1);
    outils::EcrireImage(pages.first(), QStringLiteral("feuille_%1.png").arg(nom));
    // Saving ink: the blue and the black Earth gone, the page mostly white where the globe lies (its
    // top-left quarter); otherwise they are printed.
    const QImage& page = pages.first();
    const double blanc = PartBlanche(page, QRect(0, 0, page.width() / 2, page.height() / 2));
    if (econome)
        QVERIFY2(blanc > 0.8, qPrintable(QString::number(blanc)));
    else
        QVERIFY2(blanc < 0.7, qPrintable(QString::number(blanc)));
}

// The pupil's sheet and the teacher's: the globe and the plot alone (the verdict is not beside
// it), the lesson's question under the legend; on the pupil's sheet lines to answer it, and no
// verdict anywhere; on the teacher's the verdict of the curve window as text, at 10 points or more.
void TstExportsImpression::fiches_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<bool>("corrigee");
    QTest::newRow("élève") << "ExporterFiche" << false;
    QTest::newRow("corrigée") << "ExporterFicheCorrigee" << true;
}

void TstExportsImpression::fiches() {
    QFETCH(QString, commande);
    QFETCH(bool, corrigee);
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Modusu->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->FCourbe->Analyse() != nullptr, 60000);
    QAction* action = f->findChild<QAction*>(commande);
    // In the Exporter menu, the teacher's sheet right after the pupil's.
    const QList<QAction*> menu = f->Exporter->actions();
    QVERIFY(action && menu.contains(action));
    QCOMPARE(menu.indexOf(f->ExporterFicheCorrigee), menu.indexOf(f->ExporterFiche) + 1);
    QVERIFY(!action->toolTip().isEmpty());
    seams.fichier = dossier.filePath(QStringLiteral("fiche.pdf"));
    action->trigger();
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(QLatin1Char('\n'))));
    LECTURE_PDF_REQUISE();
    const QString nom = corrigee ? QStringLiteral("fiche_corrigee") : QStringLiteral("fiche_eleve");
    Garder(seams.fichier, nom + QStringLiteral(".pdf"));
    QCOMPARE(outils::NombrePagesPdf(seams.fichier), 1);

    // The globe, then the plot alone: as high for its width as the plot, not the plot and its verdict.
    const Images im = ImagesPdf(seams.fichier);
    QCOMPARE(im.nombre, 2);
    QVERIFY(im.ppiMin >= 300);
    const QSize courbe = im.tailles[1];
    QCOMPARE(courbe.height() * LargeurCourbe, courbe.width() * HauteurCourbe);

    // The question; the verdict's sentences as text on the teacher's sheet only.
    const QString texte = Texte(seams.fichier);
    const QString question =
        QStringLiteral("Le modèle fait-il apparaître une zone d'ombre ? Où ? Comparez avec la Terre réelle.");
    QVERIFY2(texte.contains(corrigee ? QStringLiteral("Corrigé — ") + question : question),
             qPrintable(texte));
    const TextesVerdict verdict = TexteVerdict(f->FCourbe->Verdict());
    QVERIFY(verdict.zoneModele.startsWith(QStringLiteral("Zone d'ombre du modèle : de ")));
    for (const QString& phrase :
         {verdict.zoneModele, verdict.familles, verdict.bilanZone, verdict.temps.front()})
        QVERIFY2(texte.contains(phrase.simplified()) == corrigee, qPrintable(phrase));
    QVERIFY(!texte.contains(QStringLiteral("Zone d'ombre du modèle : de")) || corrigee);

    // Its words at 10 points or more: taller than the legend's (9.5 points) by 10 / 9.5.
    const QList<Mot> mots = Mots(seams.fichier);
    const double legende = HauteurMot(mots, QStringLiteral("sismiques"));
    QVERIFY(legende > 0);
    if (corrigee) {
        const double mot = HauteurMot(mots, QStringLiteral("déviées"));
        QVERIFY2(mot >= legende * 10 / 9.5 * 0.995,
                 qPrintable(QStringLiteral("%1 %2").arg(mot).arg(legende)));
    }

    // The pupil's lines: across the page, under the legend, none on the teacher's sheet. Counted
    // on the page at 50 dpi: rows grey from one margin to the other.
    const QList<QImage> pages = outils::PagesPdf(seams.fichier, 50);
    QCOMPARE(pages.size(), 1);
    outils::EcrireImage(pages.first(), nom + QStringLiteral(".png"));
    const QImage page = pages.first().convertToFormat(QImage::Format_RGB32);
    const int gauche = 10 * 50 * 10 / 254 + 2; // 10 mm of margin
    const auto gris = [](QRgb p) { return qGray(p) < 235 && std::abs(qRed(p) - qBlue(p)) < 10; };
    const auto reglee = [&](int y) {
        for (int x = gauche; x < page.width() - gauche; ++x)
            if (!gris(page.pixel(x, y)))
                return false;
        return true;
    };
    int lignes = 0;
    for (int y = page.height() / 2; y < page.height(); ++y)
        lignes += reglee(y) && !reglee(y - 1) ? 1 : 0;
    if (corrigee)
        QCOMPARE(lignes, 0);
    else
        QVERIFY2(lignes >= 5, qPrintable(QString::number(lignes)));
}

// The legend of the plot on its sheets draws each curve and zone as the plot does: iasp91 dashed,
// the model's shadow zone hatched, the model's direct waves in a solid line.
void TstExportsImpression::legendeCourbe_data() {
    QTest::addColumn<bool>("fenetreCourbe"); // the curve window's PDF, else the pupil's sheet
    QTest::newRow("fiche élève") << false;
    QTest::newRow("PDF de la courbe") << true;
}

void TstExportsImpression::legendeCourbe() {
    QFETCH(bool, fenetreCourbe);
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Modusu->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->FCourbe->Analyse() != nullptr, 60000);
    seams.fichier = dossier.filePath(QStringLiteral("legende.pdf"));
    if (fenetreCourbe)
        f->FCourbe->findChild<QAction*>(QStringLiteral("ExporterPdf"))->trigger();
    else
        f->ExporterFiche->trigger();
    QVERIFY(seams.messages.isEmpty());
    LECTURE_PDF_REQUISE();
    const QList<Mot> mots = Mots(seams.fichier);
    constexpr int Ppp = 150;
    const QList<QImage> pages = outils::PagesPdf(seams.fichier, Ppp);
    QCOMPARE(pages.size(), 1);
    const QImage page = pages.first().convertToFormat(QImage::Format_RGB32);
    const auto enPixels = [](const QRectF& points) {
        const double s = Ppp / 72.0;
        return QRect(QPoint(qRound(points.left() * s) + 2, qRound(points.top() * s) + 2),
                     QPoint(qRound(points.right() * s) - 2, qRound(points.bottom() * s) - 2));
    };
    // Dark stretches along the middle row of a swatch.
    const auto traits = [&](const QStringList& suite) {
        const QRect r = enPixels(Pastille(mots, suite));
        int n = 0;
        bool avant = false;
        for (int x = r.left(); x <= r.right(); ++x) {
            const bool sombre = qGray(page.pixel(x, r.center().y())) < 128;
            n += sombre && !avant ? 1 : 0;
            avant = sombre;
        }
        return n;
    };
    QCOMPARE(traits({QStringLiteral("iasp91"), QStringLiteral("(même")}), 2);
    QCOMPARE(traits({QStringLiteral("directes"), QStringLiteral("du"), QStringLiteral("modèle")}), 1);
    // Hatched: white between grey lines, not a flat tint.
    const QRect zone = enPixels(Pastille(mots, {QStringLiteral("d'ombre"), QStringLiteral("du")}));
    QVERIFY(!zone.isEmpty());
    const int pixels = zone.width() * zone.height();
    const int blancs = outils::Compter(page, zone, [](QRgb p) { return qGray(p) > 235; });
    const int gris = outils::Compter(page, zone, [](QRgb p) { return qGray(p) < 210; });
    QVERIFY2(blancs > pixels / 4 && gris > pixels / 10,
             qPrintable(QStringLiteral("%1 %2 %3").arg(blancs).arg(gris).arg(pixels)));
}

// The large PNG: the globe drawn again 5 times larger (300 dpi over 190 mm), labelled 300 dpi; its
// rays where the screen's picture has them.
void TstExportsImpression::pngGrande() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Modusu->trigger();
    seams.fichier = dossier.filePath(QStringLiteral("grande.png"));
    f->ExporterPngGrande->trigger();
    QVERIFY(seams.messages.isEmpty());
    const QImage grande(seams.fichier);
    const QImage ecran = f->globe->Bitmap();
    QCOMPARE(grande.size(), 5 * ecran.size());
    QCOMPARE(grande.dotsPerMeterX(), 11811);
    // The same picture: where the screen has a red ray at the Earth's centre, so has it.
    const auto rouge = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    QCOMPARE(rouge(grande.pixel(1250, 1250)), rouge(ecran.pixel(250, 250)));
    QVERIFY(outils::Compter(grande, grande.rect(), rouge) >
            25 * outils::Compter(ecran, ecran.rect(), rouge) / 2);
    Garder(seams.fichier, QStringLiteral("png_grande.png"));
}

// What lies over the globe goes to the large PNG as it shows: a depth circle and the velocity-depth
// graph, both drawn again as shapes (the graph's pale yellow, its blue profile and its text where
// the screen has them, k times larger), and the legend of the PDF names the circles.
void TstExportsImpression::grandeAvecGrapheEtCercle() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Modusu->trigger();
    f->legraphe->trigger();
    QVERIFY(f->graphe->isVisible());
    f->Cercle->trigger();
    f->globeMouseMove(Qt::LeftButton, {}, 365, 250); // 115 pixels from the centre
    seams.fichier = dossier.filePath(QStringLiteral("grande.png"));
    f->ExporterPngGrande->trigger();
    QVERIFY(seams.messages.isEmpty());
    const QImage grande = QImage(seams.fichier).convertToFormat(QImage::Format_RGB32);
    const QImage ecran = f->ImageCoupe().convertToFormat(QImage::Format_RGB32);
    const int k = 5;
    QCOMPARE(grande.width(), k * ecran.width());
    const auto jaune = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80; };
    const auto fondGraphe = [](QRgb p) { return p == 0xFFFFFFCC; };
    const auto bleu = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80; };
    const QRect zoneGlobe(0, 0, ecran.width(), ecran.width());
    for (const auto& teinte : {std::function<bool(QRgb)>(jaune), std::function<bool(QRgb)>(fondGraphe),
                               std::function<bool(QRgb)>(bleu)}) {
        const int n = outils::Compter(ecran, zoneGlobe, teinte);
        QVERIFY(n > 100);
        const int m = outils::Compter(grande, grande.rect(), teinte);
        QVERIFY2(m > k * k * n / 3 && m < 2 * k * k * n, qPrintable(QStringLiteral("%1 %2").arg(n).arg(m)));
    }
    // The circle's right end and the graph's corner where the screen has them.
    QVERIFY(jaune(grande.pixel(k * 365 + k / 2, k * 250 + k / 2)));
    QVERIFY(fondGraphe(grande.pixel(k * (f->graphe->width() - 3), k * 3)));
    Garder(seams.fichier, QStringLiteral("png_grande_graphe_cercle.png"));

    seams.fichier = dossier.filePath(QStringLiteral("globe.pdf"));
    f->ExporterPdf->trigger();
    QVERIFY(seams.messages.isEmpty());
    LECTURE_PDF_REQUISE();
    QVERIFY(Texte(seams.fichier).contains(QStringLiteral("Cercles de profondeur")));
}

// The large PNG draws the rays on the globe: those of the last trace, not of a model edited since,
// and no more of a stopped trace than the screen shows.
void TstExportsImpression::grandeDuDernierTrace() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    const auto exporter = [&](const QString& nom) {
        seams.fichier = dossier.filePath(nom);
        f->ExporterPngGrande->trigger();
        return QImage(seams.fichier).convertToFormat(QImage::Format_RGB32);
    };
    const auto rouge = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    // The share of the large picture's red pixels with no red on the screen within a pixel.
    const auto horsEcran = [&](const QImage& grande) {
        const QImage ecran = f->globe->Bitmap().convertToFormat(QImage::Format_RGB32);
        int rouges = 0;
        int seuls = 0;
        for (int y = 0; y < grande.height(); ++y)
            for (int x = 0; x < grande.width(); ++x) {
                if (!rouge(grande.pixel(x, y)))
                    continue;
                ++rouges;
                const QRect autour = QRect(x / 5 - 1, y / 5 - 1, 3, 3).intersected(ecran.rect());
                seuls += outils::Compter(ecran, autour, rouge) == 0 ? 1 : 0;
            }
        return double(seuls) / std::max(rouges, 1);
    };

    const auto rougesEcran = [&] {
        const QImage ecran = f->globe->Bitmap();
        return outils::Compter(ecran, ecran.rect(), rouge);
    };

    f->Modusu->trigger();
    const QImage avant = exporter(QStringLiteral("avant.png"));
    const int rougesEntier = rougesEcran();
    f->DefMod->trigger();
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(112, 86)); // the model changes
    QVERIFY(f->graphe->isVisible());
    // Under the graph, which now lies over the globe's top-left quarter, the same rays (the red
    // pixels compared: the labels' glyph edges may be smoothed differently from one drawing to the next).
    const QImage apres = exporter(QStringLiteral("apres.png"));
    int differents = 0;
    for (int y = 5 * (f->graphe->height() + 1); y < avant.height(); ++y)
        for (int x = 0; x < avant.width(); ++x)
            differents += rouge(avant.pixel(x, y)) != rouge(apres.pixel(x, y)) ? 1 : 0;
    QCOMPARE(differents, 0);

    // Stopped once a tenth of the whole trace's red is on the screen, whatever the machine's speed.
    f->VitTrace->setValue(1);
    // (the globe is cleared first: until then it still shows the previous trace).
    QTimer guet;
    bool efface = false;
    QObject::connect(&guet, &QTimer::timeout, f.get(), [&] {
        const int n = rougesEcran();
        efface = efface || n < rougesEntier / 50;
        if (!efface || n < rougesEntier / 10)
            return;
        guet.stop();
        f->PauseTrace->trigger();
        QTimer::singleShot(100, f.get(), [&] { QTest::keyClick(f.get(), Qt::Key_Escape); });
    });
    guet.start(5);
    f->Modusu->trigger();
    QVERIFY(f->DernierBilan.interrompu);
    const QImage arrete = exporter(QStringLiteral("arrete.png"));
    // Its rays lie where the screen's are (give or take the wider lines' edges); those of the whole
    // trace do not.
    const double r = horsEcran(arrete);
    const double entier = horsEcran(avant);
    qInfo("rouge sans rouge à l'écran : tracé arrêté %.3f, tracé entier %.3f", r, entier);
    QVERIFY2(r < 0.1 && entier > 3 * r, qPrintable(QStringLiteral("%1 %2").arg(r).arg(entier)));
    QVERIFY(outils::Compter(arrete, arrete.rect(), rouge) < outils::Compter(avant, avant.rect(), rouge) / 2);
}

// The curve window: its PDF at print resolution with its caption, its CSV with the model named
// on the first line and the model's and the real Earth's first arrivals beside the drawn rays'.
void TstExportsImpression::courbe() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Modusu->trigger();
    TFCourbe* c = f->FCourbe.get();
    QTRY_VERIFY_WITH_TIMEOUT(c->Analyse() != nullptr, 60000);

    seams.fichier = dossier.filePath(QStringLiteral("courbe.pdf"));
    c->findChild<QAction*>(QStringLiteral("ExporterPdf"))->trigger();
    QVERIFY(seams.messages.isEmpty());
    LECTURE_PDF_REQUISE();
    QCOMPARE(outils::NombrePagesPdf(seams.fichier), 1);
    QVERIFY(ImagesPdf(seams.fichier).ppiMin >= 300);
    QVERIFY(
        Texte(seams.fichier).contains(QStringLiteral("Courbe des temps d'arrivée — modèle usuel, 201 rais")));
    const QList<QImage> pages = outils::PagesPdf(seams.fichier, 50);
    QCOMPARE(pages.size(), 1);
    outils::EcrireImage(pages.first(), QStringLiteral("feuille_courbe.png"));
    Garder(seams.fichier, QStringLiteral("feuille_courbe.pdf"));

    seams.fichier = dossier.filePath(QStringLiteral("courbe.csv"));
    c->findChild<QAction*>(QStringLiteral("ExporterCsv"))->trigger();
    QVERIFY(seams.messages.isEmpty());
    QFile fichier(seams.fichier);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    QVERIFY(octets.startsWith("\xEF\xBB\xBF"));
    const QStringList lignes = QString::fromUtf8(octets.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lignes[0], QStringLiteral("Modèle : modèle usuel, 201 rais"));
    // The main window's file: the drawn rays, then the model and iasp91 computed the same way.
    QCOMPARE(lignes[1], QStringLiteral("Distance épicentrale (°);Rais tracés (s);Modèle, tous ses rais "
                                       "(s);Modèle de référence iasp91, même calcul (s)"));
    const std::vector<double>& reelle = AnalyseIasp91().tempsPremier;
    const std::vector<double>& modele = c->Analyse()->tempsPremier;
    const auto cellule = [](const std::vector<int>& temps, int d) {
        return temps[std::size_t(d)] > 0 ? QString::number(temps[std::size_t(d)]) : QString();
    };
    int comparees = 0;
    for (int d = 0; d <= 180; ++d) {
        const QStringList cellules = lignes[d + 2].split(QLatin1Char(';'));
        QCOMPARE(cellules.size(), 4);
        QCOMPARE(cellules[0], QString::number(d));
        QCOMPARE(cellules[1], cellule(f->TempsArrivee, d));
        QVERIFY2(outils::CelluleDixiemes(cellules[2], modele, d), qPrintable(lignes[d + 2]));
        QVERIFY2(outils::CelluleDixiemes(cellules[3], reelle, d), qPrintable(lignes[d + 2]));
        comparees += cellules[2].isEmpty() || cellules[3].isEmpty() ? 0 : 1;
    }
    QVERIFY(comparees > 140); // the model's waves and the real Earth's reach most degrees
    // 104°: in iasp91's shadow zone, and in the model's.
    QVERIFY(lignes[104 + 2].endsWith(QStringLiteral(";;")));
}

// The Moho window after its animation: the large PNG is the window's picture drawn again k times
// larger (the rays where the screen has them, and finer than the screen's pixels enlarged); the
// PDF sheet holds the section alone at print resolution, with its caption, its legend and the
// values computed as text.
void TstExportsImpression::moho() {
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    f->Detail->trigger();
    TFMoho* m = f->FMoho.get();
    m->findChild<QSpinBox*>(QStringLiteral("VitTrace"))->setValue(100);
    QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m->AnimationEnCours(), 60000);

    seams.fichier = dossier.filePath(QStringLiteral("moho.png"));
    m->findChild<QAction*>(QStringLiteral("ExporterPngGrande"))->trigger();
    QVERIFY(seams.messages.isEmpty());
    const QImage grande = QImage(seams.fichier).convertToFormat(QImage::Format_RGB32);
    const QImage ecran = m->ImageFenetre().convertToFormat(QImage::Format_RGB32);
    const int k = grande.width() / ecran.width();
    QVERIFY2(k >= 3, qPrintable(QString::number(k)));
    QCOMPARE(grande.size(), k * ecran.size());
    QCOMPARE(grande.dotsPerMeterX(), 11811);
    const auto vert = [](QRgb p) { return qGreen(p) > 150 && qGreen(p) > qRed(p) + 60 && qBlue(p) < 80; };
    const auto pourpre = [](QRgb p) {
        return qRed(p) > 60 && qBlue(p) > 60 && qGreen(p) < 40 && std::abs(qRed(p) - qBlue(p)) < 40;
    };
    for (const auto& teinte : {std::function<bool(QRgb)>(vert), std::function<bool(QRgb)>(pourpre)}) {
        const int n = outils::Compter(ecran, ecran.rect(), teinte);
        QVERIFY(n > 50);
        QVERIFY(outils::Compter(grande, grande.rect(), teinte) > k * k * n / 3);
    }
    // Finer than the screen's picture enlarged: many k x k blocks over the section hold two colours.
    int blocsFins = 0;
    for (int y = 0; y + 1 < ecran.height(); ++y)
        for (int x = 0; x + 1 < ecran.width(); ++x) {
            const QRgb coin = grande.pixel(k * x, k * y);
            bool fin = false;
            for (int j = 0; j < k && !fin; ++j)
                for (int i = 0; i < k && !fin; ++i)
                    fin = grande.pixel(k * x + i, k * y + j) != coin;
            blocsFins += fin ? 1 : 0;
        }
    QVERIFY2(blocsFins > 2000, qPrintable(QString::number(blocsFins)));
    Garder(seams.fichier, QStringLiteral("moho_grande.png"));

    seams.fichier = dossier.filePath(QStringLiteral("moho.pdf"));
    m->findChild<QAction*>(QStringLiteral("ExporterPdf"))->trigger();
    QVERIFY(seams.messages.isEmpty());
    LECTURE_PDF_REQUISE();
    QCOMPARE(outils::NombrePagesPdf(seams.fichier), 1);
    QVERIFY(ImagesPdf(seams.fichier).ppiMin >= 300);
    const QString texte = Texte(seams.fichier);
    QVERIFY2(texte.contains(QStringLiteral("Coupe de la croûte — profondeur du Moho : 27")),
             qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Parties réfractées dans le manteau")));
    // The values the window shows, as text under the legend: the depth, the distances and the
    // velocities given, the arrival times in the window's red boxes.
    const QString profondeur = m->findChild<QLabel*>(QStringLiteral("LProfMoho"))->text();
    const QString direct =
        m->findChild<QLineEdit*>(QStringLiteral("PArrivee"))->text().section(QLatin1Char(' '), -2, -2);
    const QString reflechi =
        m->findChild<QLineEdit*>(QStringLiteral("PArriveeR"))->text().section(QLatin1Char(' '), -2, -2);
    for (const QString& valeur :
         {QStringLiteral("Résultats du calcul Profondeur du Moho : %1").arg(profondeur),
          QStringLiteral("sismographe à 20 km de l'épicentre"),
          QStringLiteral("Célérité des ondes P : %1 km/s dans la croûte, %2 km/s dans le manteau")
              .arg(TexteNombre(m->findChild<QDoubleSpinBox*>(QStringLiteral("CelerCroute"))->value(), 2),
                   TexteNombre(m->findChild<QDoubleSpinBox*>(QStringLiteral("CelerManteau"))->value(), 2)),
          QStringLiteral("%1 s pour les ondes directes, %2 s pour les ondes réfléchies")
              .arg(direct, reflechi)})
        QVERIFY2(texte.contains(valeur), qPrintable(valeur + QStringLiteral("\n") + texte));
    // The picture is the section, its scale and names, not the client area with its controls: the
    // sky at its top, on white, none of the window's grey.
    QTemporaryDir extraites;
    QCOMPARE(QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), seams.fichier,
                                                             extraites.filePath(QStringLiteral("i"))}),
             0);
    const QImage section =
        QImage(extraites.filePath(QStringLiteral("i-000.png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!section.isNull());
    const auto ciel = [](QRgb p) { return p == (CouleurCoupe::Ciel | 0xFF000000u); };
    int premierCiel = -1;
    for (int y = 0; y < section.height() && premierCiel < 0; ++y)
        if (ciel(section.pixel(section.width() / 2, y)))
            premierCiel = y;
    QVERIFY2(premierCiel >= 0 && premierCiel < section.height() / 20,
             qPrintable(QStringLiteral("%1 / %2").arg(premierCiel).arg(section.height())));
    const QRgb fenetre =
        m->findChild<QWidget*>(QStringLiteral("ZoneClient"))->palette().color(QPalette::Window).rgb();
    QVERIFY(fenetre != qRgb(255, 255, 255));
    QVERIFY(outils::Compter(section, section.rect(), [fenetre](QRgb p) {
                return (p | 0xFF000000u) == fenetre;
            }) < section.width() * section.height() / 100);
    QCOMPARE(section.pixel(2, 2), qRgb(255, 255, 255));
    const QList<QImage> pages = outils::PagesPdf(seams.fichier, 50);
    QCOMPARE(pages.size(), 1);
    outils::EcrireImage(pages.first(), QStringLiteral("feuille_moho.png"));
    Garder(seams.fichier, QStringLiteral("feuille_moho.pdf"));

    // Saving ink, from the Moho window's own menu (the main window's command): no black mantle nor
    // dark red crust left, the rays still there, darker; the screen's picture unchanged.
    QAction* encre = m->findChild<QMenu*>(QStringLiteral("Exporter"))->actions().last();
    QCOMPARE(encre, f->EconomiserEncre);
    encre->trigger();
    seams.fichier = dossier.filePath(QStringLiteral("moho_encre.png"));
    m->findChild<QAction*>(QStringLiteral("ExporterPngGrande"))->trigger();
    encre->trigger();
    const QImage econome = QImage(seams.fichier).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(econome.size(), grande.size());
    const auto sombre = [](QRgb p) { return qGray(p) < 60; };
    const auto vertFonce = [](QRgb p) {
        return qGreen(p) > 100 && qGreen(p) > qRed(p) + 60 && qBlue(p) < 80;
    };
    const int sombresAvant = outils::Compter(grande, grande.rect(), sombre);
    const int sombresApres = outils::Compter(econome, econome.rect(), sombre);
    QVERIFY2(sombresApres < sombresAvant / 20,
             qPrintable(QStringLiteral("%1 %2").arg(sombresAvant).arg(sombresApres)));
    QVERIFY(outils::Compter(econome, econome.rect(), vertFonce) >
            outils::Compter(grande, grande.rect(), vert) / 2);
    QVERIFY(outils::Compter(econome, econome.rect(), pourpre) > k * k * 50 / 3);
    QCOMPARE(m->ImageFenetre().convertToFormat(QImage::Format_RGB32), ecran);
    Garder(seams.fichier, QStringLiteral("moho_grande_encre.png"));
}

QTEST_MAIN(TstExportsImpression)
#include "tst_exports_impression.moc"
