// Printing the cross-section through a real CUPS scheduler and Qt's CUPS print support, into a
// queue that writes PDF: two rows and two columns in grey, two copies. Run by impression_cups.sh,
// which starts a scheduler of its own and tells this program its queue and output file.
// With SONDAVEL_SORTIE_TESTS set, the printed pages are written there as cups_page_N.png.

#include "outils_sortie.h"

#include "commun/capture_dialogues.h"
#include "core/modele/velocity_model.h"
#include "render/globe.h"
#include "ui/output/gestion_impression.h"
#include "ui/output/impression.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace sondavel;

namespace {

// Runs lpstat to its end, blocking for at most 20 s, and returns its trimmed standard output; the
// exit code and error stream are not looked at. An empty result means that nothing was listed, so
// a failed wait returns a text instead, which keeps it from passing for an empty queue.
QString Lpstat(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("lpstat"), arguments);
    if (!p.waitForFinished(20000))
        return QStringLiteral("<lpstat ne répond pas>");
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

} // namespace

// Qt Test runs the two slots in the order declared here, against the same scheduler. Each skips
// itself when the environment does not name a scheduler and a queue.
class TstImpressionCups : public QObject {
    Q_OBJECT

private slots:
    void imprimerSurUneFileCups();
    void fileRetiree();
};

void TstImpressionCups::imprimerSurUneFileCups() {
    const QString serveur = qEnvironmentVariable("CUPS_SERVER");
    const QString file = qEnvironmentVariable("SONDAVEL_CUPS_FILE");
    const QString sortie = qEnvironmentVariable("SONDAVEL_CUPS_PDF");
    const QString journalPages = qEnvironmentVariable("SONDAVEL_CUPS_JOURNAL_PAGES");
    // The page journal is left out of this condition: without it only the check of its total is
    // dropped.
    if (serveur.isEmpty() || file.isEmpty() || sortie.isEmpty())
        QSKIP(
            "pas de planificateur CUPS de test : ce programme se lance par tests/output/impression_cups.sh");

    outils::CaptureDialogues dialogues;

    // The window lists the scheduler's printers, its default one selected.
    TFGestimprim f(nullptr);
    QVERIFY(!f.SansImprimante);
    QVERIFY2(f.imprimante->findText(file) >= 0, qPrintable(QPrinterInfo::availablePrinterNames().join(u',')));
    // Nothing has been selected by the test at this point, so the queue under test must be the
    // scheduler's default one.
    QCOMPARE(f.NomImprimanteChoisie(), file);

    QImage globe;
    // DessinerGlobe runs first, as an argument, so the picture is already drawn when
    // MarquerZoneOmbre adds its marks using the returned geometry.
    MarquerZoneOmbre(globe, DessinerGlobe(globe, 500, 500, 20, RayonTerreDefaut));
    QImage coupe = ComposerImageCoupe(globe, nullptr);
    // The title strip makes the picture 520 high for 500 wide, a proportion of 1.04. It is set
    // before verifierClick(), like the other settings, so that the check covers them all.
    f.MiseEnPage.Proportion = static_cast<double>(coupe.height()) / coupe.width();
    f.nblig->setValue(2);
    f.nbcol->setValue(2);
    f.imprimgris->setChecked(true);
    f.Nombrecopies->setValue(2);
    f.verifierClick();
    QVERIFY(f.verifier->isHidden());

    // No QPrinter is passed here, so the job goes to the printer named in the window's choice.
    QVERIFY(ImprimerImage(coupe, f.Choix()));
    QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.join(u'\n')));

    // The job goes through the scheduler's filters into the file.
    QDeadlineTimer delai(120000);
    bool fini = false;
    while (!delai.hasExpired()) {
        // All three signs are needed: no job still pending, a file that is not empty, and a job
        // listed as completed. The file alone could be seen while it is still being written, and
        // an empty pending list says nothing about the output.
        if (Lpstat({QStringLiteral("-o"), file}).isEmpty() && QFile(sortie).size() > 0 &&
            !Lpstat({QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), file})
                 .isEmpty()) {
            fini = true;
            break;
        }
        // Waits between polls with the event loop still running.
        QTest::qWait(200);
    }
    QVERIFY2(fini, qPrintable(QStringLiteral("travail non terminé : ") +
                              Lpstat({QStringLiteral("-l"), QStringLiteral("-o"), file}) +
                              QStringLiteral(" / ") + Lpstat({QStringLiteral("-p"), file})));

    // The copy count reached the job: the scheduler made two pages of the one page printed.
    QCOMPARE(outils::NombrePagesPdf(sortie), 2);
    if (!journalPages.isEmpty()) {
        QFile journal(journalPages);
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QString lignes = QString::fromUtf8(journal.readAll());
        // The spaces around the number keep a total such as 20 or 12 from matching.
        QVERIFY2(lignes.contains(QStringLiteral(" total 2 ")), qPrintable(lignes));
    }

    // Where the layout puts the copies, on this printer's printable area.
    QPrinter reference(QPrinter::HighResolution);
    // This printer prints nothing; it only supplies measurements. Its queue, paper and orientation
    // must match those of the job, since the printable area depends on them.
    reference.setPrinterName(file);
    reference.setPageSize(QPageSize(QPageSize::A4));
    reference.setPageOrientation(QPageLayout::Portrait);
    const QRect zone = reference.pageRect(QPrinter::DevicePixel).toRect();
    // The layout's rectangles start from the printable area, but the rendered pages show the whole
    // sheet, so this margin has to be added.
    const QPointF decalage = zone.topLeft() - reference.paperRect(QPrinter::DevicePixel).toRect().topLeft();
    const PlanImpression plan = CalculerImpression(f.Reglages(), zone.width());
    // The four rectangles are the 2 x 2 grid on a single page; the two copies are counted apart
    // and do not add rectangles.
    QCOMPARE(plan.rectangles.size(), std::size_t(4));
    QCOMPARE(plan.copies, 2);

    constexpr int Dpi = 60;
    QString erreur;
    const QList<QImage> pages = outils::PagesPdf(sortie, Dpi, &erreur);
    QVERIFY2(pages.size() == 2, qPrintable(erreur));
    for (int n = 0; n < pages.size(); ++n) {
        const QImage& page = pages[n];
        outils::EcrireImage(page, QStringLiteral("cups_page_%1.png").arg(n + 1));
        // At 60 dpi an A4 page is about 496.1 by 701.6 pixels, hence the tolerance of one pixel
        // for rounding.
        QVERIFY(std::abs(page.width() - 210 / 25.4 * Dpi) <= 1);
        QVERIFY(std::abs(page.height() - 297 / 25.4 * Dpi) <= 1);
        for (const RectanglePixels& r : plan.rectangles) {
            const QRectF attendu =
                outils::RectangleAttendu(QRect(r.gauche, r.haut, r.largeur, r.hauteur), decalage,
                                         reference.resolution(), Dpi, 500.0 / 520.0);
            // The search goes 4 pixels beyond the expected globe, so a shifted or oversized copy
            // is measured as such rather than cut to the expected size. The share 500/520 leaves
            // out the title strip.
            const QRect trouve =
                outils::Enveloppe(page, attendu.toAlignedRect().adjusted(-4, -4, 4, 4), outils::FondGris);
            QVERIFY2(
                outils::Concorde(trouve, attendu, 1.5),
                qPrintable(QStringLiteral("page %1 : copie ").arg(n + 1) + outils::Places(attendu, trouve)));
            QVERIFY(qGray(page.pixel(attendu.center().toPoint())) < 40); // the black Earth
        }
        QCOMPARE(outils::PixelsEnCouleur(page), 0);
    }
}

// A queue chosen in the window and removed from the system before OK: nothing is printed (on it
// nor on the default queue), and the message names it.
void TstImpressionCups::fileRetiree() {
    const QString file = qEnvironmentVariable("SONDAVEL_CUPS_FILE");
    if (qEnvironmentVariable("CUPS_SERVER").isEmpty() || file.isEmpty())
        QSKIP(
            "pas de planificateur CUPS de test : ce programme se lance par tests/output/impression_cups.sh");
    const QString retiree = QStringLiteral("SondavelRetiree");
    // True only if lpadmin ended normally within 20 s with exit code 0.
    const auto lpadmin = [](const QStringList& arguments) {
        QProcess p;
        p.start(QStringLiteral("lpadmin"), arguments);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // The queue is created before the window so that its list can include it. If lpadmin refuses
    // the raw model, the second call tries a PPD file; either way the output goes to /dev/null.
    QVERIFY(lpadmin({QStringLiteral("-p"), retiree, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("file:///dev/null"), QStringLiteral("-m"), QStringLiteral("raw")}) ||
            lpadmin({QStringLiteral("-p"), retiree, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("file:///dev/null"), QStringLiteral("-P"),
                     QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd")}));

    outils::CaptureDialogues dialogues;
    TFGestimprim f(nullptr);
    const int index = f.imprimante->findText(retiree);
    QVERIFY2(index >= 0, qPrintable(QPrinterInfo::availablePrinterNames().join(u',')));
    f.imprimante->setCurrentIndex(index);
    f.verifierClick();
    // Lists the jobs of every queue, finished ones included, so a job diverted to the default
    // queue would also change it.
    const QString travauxAvant = Lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});

    // The removal comes after the choice, so the window still holds the name of a queue that is
    // gone.
    QVERIFY(lpadmin({QStringLiteral("-x"), retiree}));
    QImage globe;
    DessinerGlobe(globe, 500, 500, 20, RayonTerreDefaut);
    QVERIFY(!ImprimerImage(globe, f.Choix()));
    QCOMPARE(dialogues.messages,
             QStringList{QStringLiteral("L'imprimante « SondavelRetiree » ne peut pas être utilisée : "
                                        "elle n'est plus disponible. Rien n'a été imprimé.")});
    // Leaves time for a job submitted by mistake to appear before the lists are compared.
    QTest::qWait(500);
    QCOMPARE(Lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}), travauxAvant);
}

QTEST_MAIN(TstImpressionCups)
#include "tst_impression_cups.moc"
