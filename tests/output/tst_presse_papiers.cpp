// The cross-section picture on the X clipboard, read back by another program (xclip) while this one
// keeps serving it. Run by presse_papiers.sh, which starts an X server of its own.

#include "outils_sortie.h"

#include "core/modele/velocity_model.h"
#include "render/globe.h"
#include "render/graphe.h"
#include "ui/output/impression.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QtTest>

using namespace sondavel;

namespace {

// Runs xclip with these arguments while the event loop goes on (this program owns the clipboard
// and must answer it). Returns its standard output; `ok` is false on failure or after 20 s.
QByteArray Xclip(const QStringList& arguments, bool* ok) {
    QProcess p;
    QEventLoop boucle;
    QObject::connect(&p, &QProcess::finished, &boucle, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &boucle, &QEventLoop::quit);
    QTimer::singleShot(20000, &boucle, &QEventLoop::quit);
    p.start(QStringLiteral("xclip"), arguments);
    boucle.exec();
    *ok = p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    return p.readAllStandardOutput();
}

} // namespace

class TstPressePapiers : public QObject {
    Q_OBJECT

private slots:
    void copierImageCoupe();
};

void TstPressePapiers::copierImageCoupe() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("il faut un serveur X (plateforme xcb) : ce programme se lance par "
              "tests/output/presse_papiers.sh");

    QImage globe;
    MarquerZoneOmbre(globe, DessinerGlobe(globe, 500, 500, 20, RayonTerreDefaut));
    {
        QPainter p(&globe); // a circle, as the circle layer would show it
        p.setPen(QColor(255, 0, 0));
        p.drawEllipse(QPoint(250, 250), 150, 150);
    }
    Profils profils{};
    InitModeleUsuel(profils);
    QImage graphe;
    DessinerGraphe(graphe, 240, 200, ReglagesGraphe{}, profils[0]);
    const QImage coupe = ComposerImageCoupe(globe, &graphe);

    CopierImage(coupe);
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), coupe.size());

    bool ok = false;
    const QString cibles =
        QString::fromUtf8(Xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                 QStringLiteral("-t"), QStringLiteral("TARGETS"), QStringLiteral("-o")},
                                &ok));
    QVERIFY2(ok, "xclip n'a pas pu lire les formats du presse-papiers");
    QVERIFY2(cibles.split(QLatin1Char('\n')).contains(QStringLiteral("image/png")), qPrintable(cibles));

    const QByteArray png = Xclip({QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                  QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-o")},
                                 &ok);
    QVERIFY2(ok, "xclip n'a pas pu lire l'image du presse-papiers");
    const QImage lue = QImage::fromData(png, "PNG");
    QVERIFY2(!lue.isNull(), qPrintable(QStringLiteral("%1 octets illisibles").arg(png.size())));
    outils::EcrireImage(lue, QStringLiteral("presse_papiers.png"));
    QCOMPARE(lue.size(), QSize(500, 520));

    const QImage a = lue.convertToFormat(QImage::Format_ARGB32);
    const QImage b = coupe.convertToFormat(QImage::Format_ARGB32);
    int differents = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++differents;
    QCOMPARE(differents, 0);
}

QTEST_MAIN(TstPressePapiers)
#include "tst_presse_papiers.moc"
