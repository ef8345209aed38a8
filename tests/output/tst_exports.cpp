// Exports without a printer: the arrival times as CSV, the picture as PNG, the printed page as a
// PDF file (rendered back with pdftoppm to see where the picture stands), and the failures.
#include "outils_sortie.h"

#include "commun/capture_dialogues.h"
#include "commun/plateforme.h"
#include "core/modele/ray_tracer.h"
#include "core/modele/velocity_model.h"
#include "core/page/temps_csv.h"
#include "render/globe.h"
#include "render/raster.h"
#include "ui/common/dialogues.h"
#include "ui/output/export_fichiers.h"
#include "ui/output/gestion_impression.h"
#include "ui/output/impression.h"

#include <QCheckBox>
#include <QFile>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using namespace sondavel;

namespace {

QImage Coupe() {
    QImage globe;
    const GeometrieGlobe g = DessinerGlobe(globe, 500, 500, 20, RayonTerreDefaut);
    MarquerZoneOmbre(globe, g);
    return ComposerImageCoupe(globe, nullptr);
}

// A copy's place on the sheet, in millimetres.
struct CopieMm {
    double x, y, largeur;
};

} // namespace

Q_DECLARE_METATYPE(CopieMm)

class TstExports : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void csv();
    void png();
    void pdf_data();
    void pdf();
    void pdfMiseEnPageTropPetite();
    void echecs_data();
    void echecs();
    void raisonsDesErreurs_data();
    void raisonsDesErreurs();
    void peripheriquePlein();
    void disquePleinEnCours_data();
    void disquePleinEnCours();

private:
    // The messages of each test function, from init() to cleanup().
    std::optional<outils::CaptureDialogues> dialogues_;
    QTemporaryDir dossier_;
};

void TstExports::init() {
    dialogues_.emplace();
}

void TstExports::cleanup() {
    dialogues_.reset();
}

// One line per degree 0..180 after the header, ";" between the columns, whole seconds, an empty
// cell where no ray arrived; UTF-8 with its byte order mark, CR LF line ends.
void TstExports::csv() {
    std::vector<int> temps(NbDegres, -1);
    temps[0] = 0; // the read-out says "Pas de rai calculé" for 0 as for -1
    temps[1] = 12;
    temps[30] = 370;
    temps[98] = 807;
    temps[180] = 1210;
    const std::string texte = TexteTempsCsv(temps);
    const QByteArray octets(texte.data(), qsizetype(texte.size()));
    QVERIFY(octets.startsWith("\xEF\xBB\xBF"));
    const QString contenu = QString::fromUtf8(octets.mid(3));
    QVERIFY(contenu.endsWith(QStringLiteral("\r\n")));
    const QStringList lignes = contenu.chopped(2).split(QStringLiteral("\r\n"));
    QCOMPARE(lignes.size(), 1 + 181);
    QCOMPARE(lignes[0], QStringLiteral("Distance épicentrale (°);Temps d'arrivée (s)"));
    QCOMPARE(lignes[1], QStringLiteral("0;"));
    QCOMPARE(lignes[2], QStringLiteral("1;12"));
    QCOMPARE(lignes[3], QStringLiteral("2;"));
    QCOMPARE(lignes[31], QStringLiteral("30;370"));
    QCOMPARE(lignes[99], QStringLiteral("98;807"));
    QCOMPARE(lignes[181], QStringLiteral("180;1210"));
    for (int d = 0; d <= 180; ++d) {
        const QStringList cellules = lignes[d + 1].split(QLatin1Char(';'));
        QCOMPARE(cellules.size(), 2);
        QCOMPARE(cellules[0], QString::number(d));
        QVERIFY(!lignes[d + 1].contains(QLatin1Char(',')) && !lignes[d + 1].contains(QLatin1Char('.')));
    }
    // A short table (no trace yet) gives empty cells, not garbage.
    const std::string vide = TexteTempsCsv({});
    QVERIFY(QString::fromUtf8(vide.data() + 3, qsizetype(vide.size() - 3))
                .contains(QStringLiteral("\r\n180;\r\n")));
}

// The PNG holds the picture pixel for pixel, and replaces an older file.
void TstExports::png() {
    const QImage image = Coupe();
    const QString chemin = dossier_.filePath(QStringLiteral("coupe.png"));
    QFile ancien(chemin);
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien contenu");
    ancien.close();
    QVERIFY(ExporterPng(nullptr, image, chemin));
    QVERIFY(dialogues_->messages.isEmpty());
    const QImage relue(chemin);
    QCOMPARE(relue.size(), QSize(500, 520));
    QCOMPARE(relue.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
}

void TstExports::pdf_data() {
    QTest::addColumn<bool>("imprimante");
    QTest::addColumn<bool>("paysage");
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<bool>("gris");
    QTest::addColumn<QList<CopieMm>>("copies");
    // No printer: the layout window's defaults. 190 mm wide, 190 x 1.04 = 198 mm high, centred
    // down the page: (297 - 20 - 198) / 2 = 39 mm more at the top.
    QTest::newRow("sans imprimante") << false << false << 1 << false << QList<CopieMm>{{10, 49, 190}};
    QTest::newRow("imprimante, réglages de départ")
        << true << false << 1 << false << QList<CopieMm>{{10, 49, 190}};
    // Landscape, two columns: (297 - 20 - 5) / 2 = 136 mm wide, 141 mm high, (210 - 20 - 141) / 2
    // = 24 mm more at the top; the second copy 136 + 5 mm further right. In grey.
    QTest::newRow("paysage, 2 colonnes, gris")
        << true << true << 2 << true << QList<CopieMm>{{10, 34, 136}, {151, 34, 136}};
}

// The PDF is the page that printing would give, on A4, the picture where the layout puts it
// (margins from the sheet's edge); the layout window keeps its own settings.
void TstExports::pdf() {
    QFETCH(bool, imprimante);
    QFETCH(bool, paysage);
    QFETCH(int, colonnes);
    QFETCH(bool, gris);
    QFETCH(QList<CopieMm>, copies);
    LECTURE_PDF_REQUISE();
    if (!outils::ProgrammePresent(QStringLiteral("pdftoppm")))
        QFAIL("pdftoppm manque (paquet poppler-utils, installé par scripts/install-deps)");

    outils::ImprimantesFictives imprimantes(
        imprimante ? QStringList{QStringLiteral("Imprimante A")} : QStringList{}, 0);
    TFGestimprim fenetre(nullptr);
    QCOMPARE(fenetre.SansImprimante, !imprimante);
    if (imprimante) {
        // Set as the user does when printing this picture: the window shown for it.
        fenetre.MiseEnPage.Proportion = 520.0 / 500.0;
        fenetre.orientation->setItemIndex(paysage ? 1 : 0);
        fenetre.nbcol->setValue(colonnes);
        fenetre.imprimgris->setChecked(gris);
        fenetre.Nombrecopies->setValue(3); // one page all the same
    }
    const ReglagesImpression avant = fenetre.Reglages();
    const double proportionAvant = fenetre.MiseEnPage.Proportion;

    const QImage image = Coupe();
    const QString chemin =
        dossier_.filePath(QStringLiteral("page %1.pdf").arg(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(ExporterPdf(nullptr, image, fenetre.Choix(), chemin));
    QVERIFY2(dialogues_->messages.isEmpty(), qPrintable(dialogues_->messages.join(QLatin1Char('\n'))));
    QCOMPARE(outils::NombrePagesPdf(chemin), 1);

    // The user's window is as it was.
    const ReglagesImpression apres = fenetre.Reglages();
    QCOMPARE(apres.MargeHautMm, avant.MargeHautMm);
    QCOMPARE(apres.MargeGaucheMm, avant.MargeGaucheMm);
    QCOMPARE(apres.LargeurImageMm, avant.LargeurImageMm);
    QCOMPARE(apres.NombreCopies, avant.NombreCopies);
    QCOMPARE(fenetre.MiseEnPage.Proportion, proportionAvant);

    constexpr int Dpi = 60;
    constexpr double PxParMm = Dpi / 25.4;
    QString erreur;
    const QList<QImage> pages = outils::PagesPdf(chemin, Dpi, &erreur);
    QVERIFY2(pages.size() == 1, qPrintable(erreur));
    const QImage& page = pages.first();
    outils::EcrireImage(page, QStringLiteral("export_pdf_%1.png")
                                  .arg(QString::fromUtf8(QTest::currentDataTag()))
                                  .replace(QLatin1Char(' '), QLatin1Char('_')));
    const QSizeF a4 = paysage ? QSizeF(297, 210) : QSizeF(210, 297);
    QVERIFY(std::abs(page.width() - a4.width() * PxParMm) <= 1);
    QVERIFY(std::abs(page.height() - a4.height() * PxParMm) <= 1);

    const double partGlobe = 500.0 / 520.0;
    auto fond = gris ? outils::FondGris : outils::FondBleu;
    QImage reste = page;
    for (const CopieMm& c : copies) {
        // The copy is round(width x 1.04) mm high, the globe 500/520 of it.
        const QRectF attendu(c.x * PxParMm, c.y * PxParMm, c.largeur * PxParMm,
                             std::nearbyint(c.largeur * 1.04) * partGlobe * PxParMm);
        const QRect trouve = outils::Enveloppe(page, attendu.toAlignedRect().adjusted(-4, -4, 4, 1),
                                               fond); // (the title starts just below)
        QVERIFY2(outils::Concorde(trouve, attendu, 1.5), qPrintable(outils::Places(attendu, trouve)));
        QVERIFY(qGray(page.pixel(attendu.center().toPoint())) < 40); // the black Earth
        outils::EffacerCopie(reste, attendu, partGlobe);
    }
    // Nothing else on the page.
    QCOMPARE(outils::PixelsEncres(reste), 0);
    if (gris)
        QCOMPARE(outils::PixelsEnCouleur(page), 0);
}

// Settings that leave no room for the picture give no PDF, and say why.
void TstExports::pdfMiseEnPageTropPetite() {
    outils::ImprimantesFictives imprimantes({QStringLiteral("Imprimante A")}, 0);
    TFGestimprim fenetre(nullptr);
    fenetre.MiseEnPage.MargeGaucheMm = 100;
    fenetre.MiseEnPage.MargeDroiteMm = 105; // 5 mm left: not more than the smallest copy
    const QString chemin = dossier_.filePath(QStringLiteral("petite.pdf"));
    QVERIFY(!ExporterPdf(nullptr, Coupe(), fenetre.Choix(), chemin));
    QCOMPARE(dialogues_->messages,
             QStringList{QStringLiteral(
                 "La mise en page choisie pour l'impression laisse l'image trop petite : le document PDF "
                 "n'a pas été créé.\rAjustez les marges ou le nombre de lignes et de colonnes dans « "
                 "Imprimer ».")});
    QVERIFY(!QFile::exists(chemin));
}

void TstExports::echecs_data() {
    QTest::addColumn<int>("genre"); // 0 PNG, 1 PDF, 2 text
    QTest::addColumn<QString>("debut");
    QTest::newRow("PNG") << 0 << QStringLiteral("L'image n'a pas pu être enregistrée");
    QTest::newRow("PDF") << 1 << QStringLiteral("Le document PDF n'a pas pu être enregistré");
    QTest::newRow("CSV") << 2 << QStringLiteral("Les temps d'arrivée n'ont pas pu être enregistrés");
}

// A file that cannot be written (its folder is missing, or the name is a folder) is reported in
// French, naming the file; nothing is left behind and an old file stays as it was.
void TstExports::echecs() {
    QFETCH(int, genre);
    QFETCH(QString, debut);
    outils::ImprimantesFictives imprimantes({}, -1);
    TFGestimprim fenetre(nullptr);
    auto exporter = [&](const QString& chemin) {
        switch (genre) {
        case 0:
            return ExporterPng(nullptr, Coupe(), chemin);
        case 1:
            return ExporterPdf(nullptr, Coupe(), fenetre.Choix(), chemin);
        default:
            return EcrireFichierAtomique(nullptr, chemin, QByteArray("1;2\r\n"), debut);
        }
    };
    const QString absent = dossier_.filePath(QStringLiteral("absent/sortie.bin"));
    QVERIFY(!exporter(absent));
    QCOMPARE(dialogues_->messages.size(), 1);
    QVERIFY2(dialogues_->messages[0].startsWith(debut + QStringLiteral(" dans « sortie.bin » :\r")),
             qPrintable(dialogues_->messages[0]));
    QVERIFY(dialogues_->messages[0].size() > debut.size() + 25); // with its cause
    QVERIFY(!QFile::exists(absent));

    dialogues_->messages.clear();
    const QString unDossier = dossier_.filePath(QStringLiteral("un dossier"));
    QVERIFY(QDir().mkpath(unDossier));
    QVERIFY(!exporter(unDossier));
    QCOMPARE(dialogues_->messages,
             QStringList{debut + QStringLiteral(" dans « un dossier » :\rc'est un dossier")});
    QVERIFY(QFileInfo(unDossier).isDir());
}

void TstExports::raisonsDesErreurs_data() {
    QTest::addColumn<int>("erreur"); // QFileDevice::FileError
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("raison");
    // The words the system gives for an error (Qt's text of a file error): strerror's, or on
    // Windows the message of its system error code.
#ifdef Q_OS_WIN
    const QString plusDePlace = qt_error_string(112); // ERROR_DISK_FULL
    const QString droits = qt_error_string(5);        // ERROR_ACCESS_DENIED
#else
    const QString plusDePlace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString droits = QString::fromLocal8Bit(std::strerror(EACCES));
#endif
    QTest::newRow("plus de place, en mots du système")
        << int(QFileDevice::ResourceError) << plusDePlace << QStringLiteral("disque plein");
    QTest::newRow("plus de place, mots inconnus")
        << int(QFileDevice::ResourceError) << QStringLiteral("Erreur inconnue")
        << QStringLiteral("disque plein");
    QTest::newRow("droits") << int(QFileDevice::OpenError) << droits
                            << QStringLiteral("accès refusé (droits insuffisants)");
    QTest::newRow("autre raison, laissée telle quelle")
        << int(QFileDevice::WriteError) << QStringLiteral("Quelque chose") << QStringLiteral("Quelque chose");
}

// The system's reason of a file error said in French; a file that ran out of room is a full disk.
void TstExports::raisonsDesErreurs() {
    QFETCH(int, erreur);
    QFETCH(QString, texte);
    QFETCH(QString, raison);
    QCOMPARE(RaisonErreurFichier(QFileDevice::FileError(erreur), texte), raison);
}

// A real write onto a device that is always full.
void TstExports::peripheriquePlein() {
#ifndef Q_OS_LINUX
    QSKIP("/dev/full is a Linux device");
#else
    QFile plein(QStringLiteral("/dev/full"));
    QVERIFY(plein.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(plein.write(QByteArray(4096, 'x')), qint64(-1));
    QCOMPARE(RaisonErreurFichier(plein), QStringLiteral("disque plein"));
#endif
}

void TstExports::disquePleinEnCours_data() {
    QTest::addColumn<int>("genre"); // 0 PNG, 1 PDF, 2 text
    QTest::addColumn<QString>("debut");
    QTest::newRow("PNG") << 0 << QStringLiteral("L'image n'a pas pu être enregistrée");
    QTest::newRow("PDF") << 1 << QStringLiteral("Le document PDF n'a pas pu être enregistré");
    QTest::newRow("texte") << 2 << QStringLiteral("Les temps d'arrivée n'ont pas pu être enregistrés");
}

// A disk that fills in the middle of an export (room for its first bytes only): the failure says
// "disque plein", the old file stays as it was and nothing is left beside it.
void TstExports::disquePleinEnCours() {
#ifndef Q_OS_LINUX
    QSKIP("a small disk is made with a Linux tmpfs");
#else
    QFETCH(int, genre);
    QFETCH(QString, debut);
    const QString point = dossier_.filePath(QStringLiteral("petit disque"));
    QVERIFY(QDir().mkpath(point));
    const QByteArray p = QFile::encodeName(point);
    if (::mount("tmpfs", p.constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP(qPrintable(
            QStringLiteral("pas de tmpfs ici (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)))));
    struct Demonter {
        QByteArray p;
        ~Demonter() { ::umount2(p.constData(), MNT_DETACH); }
    } demonter{p};

    const QString chemin = point + QStringLiteral("/sortie.bin");
    QFile ancien(chemin);
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    QVERIFY(ancien.write("l'ancien fichier") > 0);
    ancien.close();
    // Fill the disk, then free two pages of it: room for the start of an export.
    QFile remplissage(point + QStringLiteral("/remplissage"));
    QVERIFY(remplissage.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray bloc(4096, 'x');
    while (remplissage.write(bloc) == bloc.size()) {
    }
    QVERIFY(remplissage.resize(remplissage.size() - 8192));
    remplissage.close();

    // Noise: a picture whose PNG takes far more than the room left.
    QImage bruit(400, 400, QImage::Format_ARGB32);
    QRandomGenerator alea(29);
    for (int y = 0; y < bruit.height(); ++y)
        for (int x = 0; x < bruit.width(); ++x)
            bruit.setPixel(x, y, 0xFF000000u | (alea.generate() & 0xFFFFFFu));
    outils::ImprimantesFictives imprimantes({}, -1);
    TFGestimprim fenetre(nullptr);
    bool ok = true;
    switch (genre) {
    case 0:
        ok = ExporterPng(nullptr, bruit, chemin);
        break;
    case 1:
        ok = ExporterPdf(nullptr, bruit, fenetre.Choix(), chemin);
        break;
    default:
        ok = EcrireFichierAtomique(nullptr, chemin, QByteArray(64 * 1024, ';'), debut);
    }
    QVERIFY(!ok);
    QCOMPARE(dialogues_->messages,
             QStringList{debut + QStringLiteral(" dans « sortie.bin » :\rdisque plein")});
    QVERIFY(ancien.open(QIODevice::ReadOnly));
    QCOMPARE(ancien.readAll(), QByteArray("l'ancien fichier"));
    ancien.close();
    QCOMPARE(QDir(point).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("remplissage"), QStringLiteral("sortie.bin")}));
#endif
}

QTEST_MAIN(TstExports)
#include "tst_exports.moc"
