// Long work off the window's thread: the window keeps answering, a short work shows nothing, a
// long one shows a progress box whose « Annuler » stops it.
#include "ui/common/travail_en_fond.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <future>
#include <memory>
#include <thread>

using namespace sondavel;

namespace {

QProgressDialog* BoiteVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("TravailEnFond") && w->isVisible())
            return qobject_cast<QProgressDialog*>(w);
    return nullptr;
}

} // namespace

class TstTravailEnFond : public QObject {
    Q_OBJECT

private slots:
    void courtSansBoite() {
        QWidget fenetre;
        fenetre.show();
        bool boiteVue = false;
        QTimer guet;
        connect(&guet, &QTimer::timeout, this, [&] { boiteVue = boiteVue || BoiteVisible(); });
        guet.start(1);
        int resultat = 0;
        QVERIFY(TravaillerEnFond(&fenetre, QStringLiteral("Court…"), [&](Avancement&) { resultat = 42; }));
        QCOMPARE(resultat, 42);
        QVERIFY(!boiteVue);
    }

    // A work that would never end by itself: the window's timers go on while it runs, the box
    // comes, and its « Annuler » ends the work.
    void longAnnule() {
        QWidget fenetre;
        fenetre.show();
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        int tics = 0;
        int ticsAvantBoite = -1;
        QTimer guet;
        connect(&guet, &QTimer::timeout, this, [&] {
            ++tics;
            if (QProgressDialog* boite = BoiteVisible()) {
                if (ticsAvantBoite < 0)
                    ticsAvantBoite = tics;
                if (auto* bouton = boite->findChild<QPushButton*>())
                    QTest::mouseClick(bouton, Qt::LeftButton);
            }
        });
        guet.start(5);
        bool arretVu = false;
        const bool fini = TravaillerEnFond(&fenetre, QStringLiteral("Long…"), [&](Avancement& a) {
            while (!a.arret) {
                a.pourMille = 500;
                std::this_thread::yield();
            }
            arretVu = true;
        });
        QVERIFY(!fini);
        QVERIFY(arretVu);
        // The window's own events ran while the work did, before the box showed.
        QVERIFY(ticsAvantBoite > 1);
        QVERIFY(!BoiteVisible());
        // The window has the keyboard back (its shortcuts reach only an active window).
        QTRY_COMPARE(QApplication::activeWindow(), &fenetre);
    }

    // A work blocked out of its own reach (a file that never answers): « Annuler » gives the window
    // back all the same, and the work ends later on its own.
    void bloqueAbandonne() {
        QWidget fenetre;
        fenetre.show();
        QTimer guet;
        connect(&guet, &QTimer::timeout, this, [&] {
            if (QProgressDialog* boite = BoiteVisible())
                if (auto* bouton = boite->findChild<QPushButton*>())
                    QTest::mouseClick(bouton, Qt::LeftButton);
        });
        guet.start(5);
        auto liberation = std::make_shared<std::promise<void>>();
        auto termine = std::make_shared<std::atomic<bool>>(false);
        const bool fini =
            TravaillerEnFondAbandonnable(&fenetre, QStringLiteral("Bloqué…"),
                                         [attente = liberation->get_future().share(), termine](Avancement&) {
                                             attente.wait(); // deaf to « Annuler »
                                             *termine = true;
                                         });
        QVERIFY(!fini);
        QVERIFY(!*termine);
        QVERIFY(!BoiteVisible());
        liberation->set_value();
        QTRY_VERIFY(*termine);
    }
};

QTEST_MAIN(TstTravailEnFond)
#include "tst_travail_en_fond.moc"
