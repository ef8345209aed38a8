// The program's screen and language as the desktop gives them: run once at scale 1 under the C
// locale and once at scale 2 (QT_SCALE_FACTOR=2) under fr_FR.UTF-8 (see CMakeLists.txt).
#include "ui/common/format_qt.h"
#include "ui/common/image_widget.h"
#include "ui/common/traduction_qt.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sondavel;

class TstEcranLangue : public QObject {
    Q_OBJECT

private slots:
    // Numbers follow the user's locale (read from LC_ALL even where the system has not generated
    // it); Qt's buttons are French in every locale.
    void nombresEtBoutons() {
        const QString locale = qEnvironmentVariable("LC_ALL");
        const bool francais = locale.startsWith(QStringLiteral("fr"));
        QCOMPARE(SeparateurDecimal(), francais ? QStringLiteral(",") : QStringLiteral("."));
        QCOMPARE(TexteNombre(27.1147, 1), francais ? QStringLiteral("27,1") : QStringLiteral("27.1"));
        QCOMPARE(TexteNombre(8.5, 2), francais ? QStringLiteral("8,5") : QStringLiteral("8.5"));

        QVERIFY(InstallerTraductionQt(*QCoreApplication::instance()));
        QDialogButtonBox boutons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(boutons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
        QCOMPARE(boutons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Enregistrer"));
    }

    // At any device pixel ratio the picture is shown pixel for pixel enlarged, with no smoothing
    // (each picture pixel covers ratio x ratio device pixels of its own colour), and the pointer
    // anywhere over a shown picture pixel reads that pixel.
    void imageNetteEtPointeur() {
        const int ratio = qEnvironmentVariableIntValue("QT_SCALE_FACTOR") > 0
                              ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR")
                              : 1;
        ImageWidget w;
        w.resize(40, 30);
        QImage& image = w.Bitmap();
        image = QImage(40, 30, QImage::Format_ARGB32);
        // Neighbours always differ: a blend would show colours that are not in the picture.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                image.setPixel(x, y, ((x + y) % 2) ? qRgb(255, 255, 255) : qRgb(x * 6, y * 8, 0));
        CoucheBitmap* couche = w.AjouterCouche();
        couche->bitmap = QImage(40, 30, QImage::Format_ARGB32);
        couche->bitmap.fill(Qt::transparent);
        couche->bitmap.setPixel(7, 5, qRgb(0, 0, 255));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.devicePixelRatio(), qreal(ratio));

        // Drawn as a picture with alpha, as an opaque one, then with the layer cleared.
        for (int etape = 0; etape < 3; ++etape) {
            w.setImageOpaque(etape > 0);
            if (etape == 2)
                couche->Effacer();
            const QImage ecran = w.grab().toImage();
            QCOMPARE(ecran.size(), QSize(40 * ratio, 30 * ratio));
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    const QRgb attendu =
                        (x == 7 && y == 5 && etape < 2) ? qRgb(0, 0, 255) : image.pixel(x, y);
                    for (int j = 0; j < ratio; ++j)
                        for (int i = 0; i < ratio; ++i)
                            if (ecran.pixel(x * ratio + i, y * ratio + j) != attendu)
                                QFAIL(qPrintable(
                                    QStringLiteral(
                                        "étape %7, pixel %1,%2 de l'image : écran %3,%4 = %5, attendu %6")
                                        .arg(x)
                                        .arg(y)
                                        .arg(x * ratio + i)
                                        .arg(y * ratio + j)
                                        .arg(ecran.pixel(x * ratio + i, y * ratio + j), 8, 16)
                                        .arg(attendu, 8, 16)
                                        .arg(etape)));
                }
        }

        // Pointer positions in logical pixels: at ratio 2 a device pixel is half a logical one.
        QSignalSpy deplacements(&w, &ImageWidget::sourisDeplacee);
        QSignalSpy clics(&w, &ImageWidget::sourisEnfoncee);
        for (int j = 0; j < ratio; ++j)
            for (int i = 0; i < ratio; ++i) {
                const QPointF p(7 + (i + 0.5) / ratio, 5 + (j + 0.5) / ratio);
                QMouseEvent mouvement(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                                      Qt::NoModifier);
                QCoreApplication::sendEvent(&w, &mouvement);
                QMouseEvent clic(QEvent::MouseButtonPress, p, w.mapToGlobal(p), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(&w, &clic);
            }
        QCOMPARE(deplacements.size(), ratio * ratio);
        QCOMPARE(clics.size(), ratio * ratio);
        for (const auto& a : deplacements)
            QCOMPARE((QPoint(a.at(2).toInt(), a.at(3).toInt())), QPoint(7, 5));
        for (const auto& a : clics)
            QCOMPARE((QPoint(a.at(2).toInt(), a.at(3).toInt())), QPoint(7, 5));
    }
};

QTEST_MAIN(TstEcranLangue)
#include "tst_ecran_langue.moc"
