// « Afficher › Taille »: the size kept in the settings is the windows' size from the start, the
// pictures are drawn for it, the window stays usable on a small screen, and changing it offers a
// restart that loses nothing.
#include "commun/capture_dialogues.h"
#include "ui/common/image_widget.h"
#include "ui/common/taille_fenetres.h"
#include "ui/courbe/courbe.h"
#include "ui/courbe/dessin_courbe.h"
#include "ui/main/form_sondavel.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace sondavel;

class TstTailleFenetres : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;

private slots:
    void init();
    void cleanup();
    void aLaTailleDesLeDebut();
    void petitEcran();
    void choisirTaille_data();
    void choisirTaille();
};

void TstTailleFenetres::init() {
    EnregistrerTaille(TailleEnCours());
    f = std::make_unique<TMainForm>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
}

void TstTailleFenetres::cleanup() {
    f.reset();
    RemplacerRedemarrage(nullptr);
}

// Started with 150 % in the settings: every window is shown half as large again, the menu says so,
// and the curve is drawn with as many more pixels (sharp, not an enlarged picture).
void TstTailleFenetres::aLaTailleDesLeDebut() {
    QCOMPARE(TailleEnCours(), 150);
    QCOMPARE(f->devicePixelRatioF(), 1.5);
    // The program started again reads the size from the settings, not from what it set for itself.
    QVERIFY(!EnvironnementDuRedemarrage().contains(QStringLiteral("QT_SCALE_FACTOR")));
    QVERIFY(f->findChild<QAction*>(QStringLiteral("Taille150"))->isChecked());
    QVERIFY(!f->findChild<QAction*>(QStringLiteral("Taille100"))->isChecked());

    f->Modusu->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer && !f->AnalyseEnCours(), 60000);
    f->AfCourbe->trigger();
    auto* c = static_cast<TFCourbe*>(&*f->FCourbe);
    QVERIFY(QTest::qWaitForWindowExposed(c));
    QCOMPARE(c->devicePixelRatioF(), 1.5);
    const auto* plot = c->findChild<ImageWidget*>(QStringLiteral("courbe"));
    QCOMPARE(plot->Bitmap().size(), plot->size() * 3 / 2);
}

// On a 1280 x 800 projector at 150 %, the window (867 x 620 at 100 %) is larger than the screen:
// it stays inside the screen and scrolls to the speed box and the ray count.
void TstTailleFenetres::petitEcran() {
    const QRect ecran = f->screen()->availableGeometry();
    if (ecran.size() * 3 / 2 != QSize(1280, 800))
        QSKIP("on the projector's screen only (tst_taille_fenetres_1280x800)");
    // The menu tells the sizes at which the window is larger than this screen.
    emit f->Taille->aboutToShow();
    QVERIFY(
        !f->findChild<QAction*>(QStringLiteral("Taille100"))->text().contains(QStringLiteral("défilera")));
    // At 125 %, 645 pixels of window become 806, a few more than the screen has.
    for (const char* taille : {"Taille125", "Taille150"})
        QVERIFY(f->findChild<QAction*>(QLatin1String(taille))->text().contains(QStringLiteral("défilera")));
    f->showMaximized();
    f->resize(ecran.size() - (f->frameGeometry().size() - f->size()));
    QTRY_VERIFY(ecran.contains(f->frameGeometry()) || f->frameGeometry().size() == ecran.size());
    auto* defilement = f->findChild<QScrollArea*>(QStringLiteral("DefilementClient"));
    QTRY_VERIFY(defilement->verticalScrollBar()->isVisible() &&
                defilement->horizontalScrollBar()->isVisible());
    // Scrolled to its end, the window shows its last controls.
    defilement->horizontalScrollBar()->setValue(defilement->horizontalScrollBar()->maximum());
    defilement->verticalScrollBar()->setValue(defilement->verticalScrollBar()->maximum());
    for (QWidget* controle : {static_cast<QWidget*>(f->VitTrace), static_cast<QWidget*>(f->ScrollBar1)}) {
        const QRect vu(controle->mapTo(defilement->viewport(), QPoint(0, 0)), controle->size());
        QVERIFY2(vu.bottom() < defilement->viewport()->height(), controle->objectName().toUtf8());
        QVERIFY2(vu.right() < defilement->viewport()->width(), controle->objectName().toUtf8());
    }
}

void TstTailleFenetres::choisirTaille_data() {
    QTest::addColumn<int>("taille");
    QTest::addColumn<bool>("modeleModifie");
    QTest::addColumn<QList<int>>("choix");
    QTest::addColumn<bool>("redemarrageReussi");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("redemarrages");
    QTest::addColumn<bool>("ferme");
    QTest::newRow("la taille actuelle : rien à faire")
        << 150 << false << QList<int>{} << true << 0 << 0 << false;
    QTest::newRow("plus tard") << 200 << false << QList<int>{1} << true << 1 << 0 << false;
    QTest::newRow("maintenant") << 100 << false << QList<int>{0} << true << 1 << 1 << true;
    QTest::newRow("maintenant, modèle non enregistré : Annuler")
        << 125 << true << QList<int>{0, 2} << true << 2 << 0 << false;
    QTest::newRow("maintenant, modèle non enregistré : sans enregistrer")
        << 125 << true << QList<int>{0, 1} << true << 2 << 1 << true;
    QTest::newRow("le programme ne redémarre pas")
        << 200 << false << QList<int>{0} << false << 1 << 1 << false;
}

// The size chosen is kept for the next start whatever is answered; a restart comes after the
// quit prompt, and a window stays open when the restart fails (with a message).
void TstTailleFenetres::choisirTaille() {
    QFETCH(int, taille);
    QFETCH(bool, modeleModifie);
    QFETCH(QList<int>, choix);
    QFETCH(bool, redemarrageReussi);
    QFETCH(int, questions);
    QFETCH(int, redemarrages);
    QFETCH(bool, ferme);
    outils::CaptureDialogues seams;
    seams.choix = choix;
    int lances = 0;
    RemplacerRedemarrage([&] {
        ++lances;
        return redemarrageReussi;
    });
    if (modeleModifie) {
        f->DefMod->trigger();
        QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(150, 70));
    }
    f->findChild<QAction*>(QStringLiteral("Taille%1").arg(taille))->trigger();
    QCOMPARE(TailleEnregistree(), taille);
    QVERIFY(f->findChild<QAction*>(QStringLiteral("Taille%1").arg(taille))->isChecked());
    QCOMPARE(seams.questions.size(), questions);
    QCOMPARE(lances, redemarrages);
    QCOMPARE(!f->isVisible(), ferme);
    QCOMPARE(seams.messages.size() - seams.questions.size(), redemarrageReussi ? 0 : 1);
}

int main(int argc, char** argv) {
    // The test's own settings, never the user's.
    QTemporaryDir reglages;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, reglages.path());
    // Set before the program starts, as a teacher would have left it.
    EnregistrerTaille(150);
    AppliquerTailleEnregistree();
    QApplication application(argc, argv);
    TstTailleFenetres test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_taille_fenetres.moc"
