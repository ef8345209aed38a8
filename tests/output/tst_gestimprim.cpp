// The print layout window driven as a user drives it: verification, the warning, the margins,
// the centring buttons, the orientation, and its results. With SONDAVEL_SORTIE_TESTS set, also
// writes gestimprim.png and gestimprim_avertissement.png there.

#include "outils_sortie.h"

#include "commun/capture_dialogues.h"
#include "commun/plateforme.h"
#include "ui/output/gestion_impression.h"
#include "ui/output/impression.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using namespace sondavel;

namespace {

const QStringList NomsFictifs = {QStringLiteral("Imprimante A"), QStringLiteral("Imprimante B")};

// The window as the program has it: a printer exists, the caller wrote the picture's proportion
// (500 x 520 cross-section) and shows it.
std::unique_ptr<TFGestimprim> FenetreMontree(double proportion = 1.04) {
    outils::ImprimantesFictives imprimantes(NomsFictifs, 1);
    auto f = std::make_unique<TFGestimprim>(nullptr);
    f->MiseEnPage.Proportion = proportion;
    f->show();
    return f;
}

QPoint Centre(const QWidget* w) {
    return w->geometry().center();
}

// The user can reach OK: "Vérifier" is not over it and it is enabled.
bool OKAccessible(const TFGestimprim& f) {
    return f.verifier->isHidden() && f.OK->isEnabled() && f.childAt(Centre(f.OK)) == f.OK;
}

bool VerifierCouvreOK(const TFGestimprim& f) {
    return !f.verifier->isHidden() && f.verifier->geometry() == f.OK->geometry() &&
           f.childAt(Centre(f.OK)) == f.verifier && !f.OK->isEnabled();
}

} // namespace

class TstGestimprim : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void creation();
    void sansSystemeDImpression();
    void sansImprimante();
    void activationVerifie();
    void margesAuDelaDesBoites();
    void margeAttendVerification();
    void avertissement();
    void raz();
    void centrage();
    void orientation();
    void lignesEtColonnes();
    void resultats();
    void apercu();
    void imprimanteNommee();
    void dansLEcran();

private:
    // The messages of each test function, from init() to cleanup().
    std::optional<outils::CaptureDialogues> dialogues_;
};

void TstGestimprim::init() {
    dialogues_.emplace();
}

void TstGestimprim::cleanup() {
    dialogues_.reset();
}

// The box always names the printer the job will go to: the first one when the system has no
// current printer; a name typed in it chooses that printer, or is refused with a message.
void TstGestimprim::imprimanteNommee() {
    outils::ImprimantesFictives imprimantes(NomsFictifs, -1);
    TFGestimprim f(nullptr);
    f.show();
    QCOMPARE(f.imprimante->currentIndex(), 0);
    QCOMPARE(f.imprimante->currentText(), NomsFictifs[0]);
    QCOMPARE(f.NomImprimanteChoisie(), NomsFictifs[0]);

    const auto taper = [&](const QString& texte) {
        f.imprimante->setFocus();
        f.imprimante->lineEdit()->selectAll();
        QTest::keyClick(f.imprimante->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(f.imprimante->lineEdit(), texte);
        QTest::keyClick(f.imprimante->lineEdit(), Qt::Key_Return);
    };
    taper(QStringLiteral("imprimante b"));
    QCOMPARE(f.NomImprimanteChoisie(), NomsFictifs[1]);
    QCOMPARE(f.imprimante->currentText(), NomsFictifs[1]);
    QVERIFY(dialogues_->messages.isEmpty());
    taper(QString());
    QCOMPARE(f.imprimante->currentText(), NomsFictifs[1]);
    QVERIFY(dialogues_->messages.isEmpty());
    taper(QStringLiteral("Imprimante Z"));
    QCOMPARE(f.NomImprimanteChoisie(), NomsFictifs[1]);
    QCOMPARE(f.imprimante->currentText(), NomsFictifs[1]);
    QCOMPARE(dialogues_->messages,
             QStringList{QStringLiteral("Aucune imprimante ne s'appelle « Imprimante Z » : choisissez-en "
                                        "une dans la liste.")});
}

// Where it opens (529, 251) runs past the right edge of a small screen: it opens whole on it.
void TstGestimprim::dansLEcran() {
    const auto f = FenetreMontree();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    const QRect bureau = f->screen()->availableGeometry();
    QVERIFY(bureau.width() < 529 + 589 + 20); // the test's screen
    QVERIFY(bureau.contains(f->frameGeometry()));
    QCOMPARE(f->size(), QSize(589, 328));
}

void TstGestimprim::creation() {
    outils::ImprimantesFictives imprimantes(NomsFictifs, 1);
    TFGestimprim f(nullptr);

    QCOMPARE(f.windowTitle(), QStringLiteral("Choix de l'impression"));
    QCOMPARE(f.size(), QSize(589, 328));
    QVERIFY(!f.SansImprimante);
    QCOMPARE(f.MiseEnPage.GrandCoteMm, 297);
    QCOMPARE(f.MiseEnPage.PetitCoteMm, 210);
    QCOMPARE(f.MiseEnPage.LargeurPageMm, 210);
    QCOMPARE(f.MiseEnPage.HauteurPageMm, 297);
    QCOMPARE(f.MiseEnPage.NbLignes, 1);
    QCOMPARE(f.MiseEnPage.NbColonnes, 1);
    QCOMPARE(f.MiseEnPage.Proportion, 1.0);
    QCOMPARE(f.MiseEnPage.LargeurUtileMm, 190);
    QCOMPARE(f.MiseEnPage.HauteurUtileMm, 277);
    QCOMPARE(f.MiseEnPage.MargeGaucheMm, 10);
    QCOMPARE(f.MiseEnPage.MargeBasMm, 10);
    QCOMPARE(f.MiseEnPage.EspaceMm, 5);
    QCOMPARE(f.MiseEnPage.LargeurImageMm, 0);
    QCOMPARE(f.MiseEnPage.HauteurImageMm, 0);
    QVERIFY(!f.MiseAJour);

    // The printers' list, the current one selected.
    QCOMPARE(f.imprimante->count(), 2);
    QCOMPARE(f.imprimante->itemText(0), NomsFictifs[0]);
    QCOMPARE(f.imprimante->currentIndex(), 1);
    QCOMPARE(f.NomImprimanteChoisie(), NomsFictifs[1]);

    // Controls: names, places, ranges and start values.
    struct Boite {
        const char* nom;
        QRect place;
        int min, max, valeur;
    };
    for (const Boite& b :
         {Boite{"nblig", {80, 18, 49, 23}, 1, 10, 1}, Boite{"nbcol", {80, 50, 49, 23}, 1, 10, 1},
          Boite{"espaces", {62, 88, 51, 23}, 0, 200, 5}, Boite{"margehaut", {86, 80, 65, 23}, 0, 100, 10},
          Boite{"margedroite", {86, 152, 65, 23}, 0, 100, 10},
          Boite{"Nombrecopies", {112, 10, 49, 23}, 1, 100, 1}}) {
        auto* boite = f.findChild<QSpinBox*>(QString::fromLatin1(b.nom));
        QVERIFY2(boite, b.nom);
        QCOMPARE(boite->geometry(), b.place);
        QCOMPARE(boite->minimum(), b.min);
        QCOMPARE(boite->maximum(), b.max);
        QCOMPARE(boite->value(), b.valeur);
    }
    QCOMPARE(f.findChild<QWidget*>(QStringLiteral("orientation"))->geometry(), QRect(8, 8, 129, 65));
    QCOMPARE(f.orientation->ItemIndex(), 0);
    QVERIFY(f.formatpage->isHidden());
    QCOMPARE(f.imprimgris->text(), QStringLiteral("imprimer en niveaux de gris"));
    QVERIFY(!f.imprimgris->isChecked());
    QCOMPARE(f.Panel1->geometry(), QRect(392, 16, 130, 182));
    QCOMPARE(f.cadre->geometry(), QRect(8, 8, 114, 166));
    QCOMPARE(f.cadre->text(), QStringLiteral("document(s)"));
    QCOMPARE(f.Avertis->geometry(), QRect(168, 248, 192, 65));
    QVERIFY(f.Avertis->isHidden());
    QCOMPARE(f.Label16->text(), QStringLiteral("Image trop petite.\nAjustez les valeurs"));
    QCOMPARE(f.verifier->text(), QStringLiteral("Vérifier"));
    QCOMPARE(f.BitBtn2->text(), QStringLiteral("Annuler"));
    QVERIFY(f.taillim->text().isEmpty());
    QVERIFY(VerifierCouvreOK(f));
}

// The system's own list, with a print system that does not answer: no printer, at once.
void TstGestimprim::sansSystemeDImpression() {
    const QByteArray avant = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER",
            QFile::encodeName(QDir::temp().filePath(QStringLiteral("sondavel-aucun-cups/cups.sock"))));
    TFGestimprim f(nullptr);
    avant.isNull() ? qunsetenv("CUPS_SERVER") : qputenv("CUPS_SERVER", avant);
    QVERIFY(f.SansImprimante);
    QCOMPARE(f.imprimante->count(), 0);
    QCOMPARE(f.MiseEnPage.LargeurPageMm, 0);
}

// No printer: the window is left unset, the print command says so and shows nothing.
void TstGestimprim::sansImprimante() {
    outils::ImprimantesFictives aucune({}, -1);
    TFGestimprim f(nullptr);
    QVERIFY(f.SansImprimante);
    QCOMPARE(f.MiseEnPage.LargeurPageMm, 0);
    QCOMPARE(f.MiseEnPage.NbColonnes, 0);
    QCOMPARE(f.MiseEnPage.Proportion, 0.0);
    QCOMPARE(f.MiseEnPage.MargeHautMm, 0);

    bool montree = false;
    QTimer::singleShot(0, &f, [&] {
        montree = f.isVisible();
        f.reject();
    });
    QVERIFY(!ImprimerAvecMiseEnPage(nullptr, f, QImage(500, 520, QImage::Format_ARGB32)));
    QCoreApplication::processEvents();
    QVERIFY(!montree);
    QCOMPARE(dialogues_->messages, QStringList{QStringLiteral("Pas d'imprimante disponible")});

    // Shown anyway (nothing in the program does), it refuses every layout rather than dividing by 0.
    f.show();
    QVERIFY(f.Avertis->isVisible());
    QVERIFY(VerifierCouvreOK(f));
}

// Each showing verifies the layout at once; a second verification changes nothing.
void TstGestimprim::activationVerifie() {
    auto f = FenetreMontree();
    QCOMPARE(f->taillim->text(), QStringLiteral("190 x 198"));
    QCOMPARE(f->MiseEnPage.LargeurImageMm, 190);
    QCOMPARE(f->MiseEnPage.HauteurImageMm, 198);
    QCOMPARE(f->margehaut->value(), 49);
    QCOMPARE(f->margebas->value(), 49);
    QCOMPARE(f->MiseEnPage.MargeHautMm, 49);
    QCOMPARE(f->margegauche->value(), 10);
    QCOMPARE(f->cadre->geometry(), QRect(8, 31, 114, 119));
    QVERIFY(f->Avertis->isHidden());
    QVERIFY(OKAccessible(*f));

    f->hide();
    f->MiseEnPage.Proportion = 1.04;
    f->show();
    QCOMPARE(f->taillim->text(), QStringLiteral("190 x 198"));
    QCOMPARE(f->MiseEnPage.MargeHautMm, 49);
    QCOMPARE(f->cadre->geometry(), QRect(8, 31, 114, 119));
    QVERIFY(OKAccessible(*f));
}

// A wide picture pushes the top and bottom margins past their boxes' maximum: the boxes show 100,
// the fields keep 110 (the window's own writes into the boxes do not come back into the fields).
void TstGestimprim::margesAuDelaDesBoites() {
    auto f = FenetreMontree(0.4);
    QCOMPARE(f->taillim->text(), QStringLiteral("190 x 76"));
    QCOMPARE(f->margehaut->value(), 100);
    QCOMPARE(f->margebas->value(), 100);
    QCOMPARE(f->MiseEnPage.MargeHautMm, 110);
    QCOMPARE(f->MiseEnPage.MargeBasMm, 110);
    QCOMPARE(f->MiseEnPage.HauteurUtileMm, 77);
    QCOMPARE(f->cadre->geometry(), QRect(8, 68, 114, 46));
    QCOMPARE(f->Reglages().MargeHautMm, 110);
    QVERIFY(!f->MiseAJour);

    // A change by the user reads every box back, 100 included.
    f->margegauche->setValue(11);
    QCOMPARE(f->MiseEnPage.MargeGaucheMm, 11);
    QCOMPARE(f->MiseEnPage.MargeHautMm, 100);
}

// Changing a margin or the gap waits for "Vérifier"; OK cannot be reached meanwhile, not even
// with the keyboard: Enter verifies first.
void TstGestimprim::margeAttendVerification() {
    auto f = FenetreMontree();
    QVERIFY(OKAccessible(*f));

    f->margegauche->setFocus();
    f->margegauche->selectAll();
    QTest::keyClicks(f->margegauche, QStringLiteral("30"));
    QCOMPARE(f->margegauche->value(), 30);
    QCOMPARE(f->MiseEnPage.MargeGaucheMm, 30);
    QVERIFY(VerifierCouvreOK(*f));
    QCOMPARE(f->taillim->text(), QStringLiteral("190 x 198")); // not recomputed
    QCOMPARE(f->cadre->geometry(), QRect(8, 31, 114, 119));

    f->espaces->setValue(7);
    QCOMPARE(f->MiseEnPage.EspaceMm, 7);

    QTest::keyClick(f.get(), Qt::Key_Return);
    QVERIFY(f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
    QCOMPARE(f->taillim->text(), QStringLiteral("170 x 177"));
    QVERIFY(OKAccessible(*f));

    QTest::keyClick(f.get(), Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
}

void TstGestimprim::avertissement() {
    auto f = FenetreMontree();
    f->nbcol->setValue(10);
    QCOMPARE(f->taillim->text(), QStringLiteral("14 x 15"));
    QVERIFY(OKAccessible(*f));

    // Ten columns 20 mm apart: far too small.
    f->espaces->setValue(20);
    QTest::mouseClick(f->verifier, Qt::LeftButton);
    QVERIFY(f->Avertis->isVisible());
    QVERIFY(f->Avertis->geometry().contains(f->Panel4->geometry()));
    QCOMPARE(f->childAt(f->Panel4->geometry().center()), f->Label16);
    QCOMPARE(f->Label16->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(f->Label16->font().bold());
    QCOMPARE(f->Label16->font().pixelSize(), 16);
    QCOMPARE(f->taillim->text(), QStringLiteral("14 x 15")); // the last size stays beneath
    QVERIFY(VerifierCouvreOK(*f));

    // A setting changed and verified again: the warning goes.
    f->espaces->setValue(5);
    QVERIFY(f->Avertis->isVisible());
    QTest::mouseClick(f->verifier, Qt::LeftButton);
    QVERIFY(f->Avertis->isHidden());
    QVERIFY(OKAccessible(*f));
}

void TstGestimprim::raz() {
    auto f = FenetreMontree();
    f->margehaut->setValue(30);
    f->margebas->setValue(40);
    f->margegauche->setValue(25);
    f->margedroite->setValue(20);
    QTest::mouseClick(f->verifier, Qt::LeftButton);
    QCOMPARE(f->taillim->text(), QStringLiteral("165 x 172"));

    QTest::mouseClick(f->RAZ, Qt::LeftButton);
    QCOMPARE(f->margegauche->value(), 10);
    QCOMPARE(f->margedroite->value(), 10);
    QCOMPARE(f->MiseEnPage.MargeGaucheMm, 10);
    // ... and verified at once, which centres the copy down the page again.
    QCOMPARE(f->margehaut->value(), 49);
    QCOMPARE(f->MiseEnPage.MargeBasMm, 49);
    QCOMPARE(f->taillim->text(), QStringLiteral("190 x 198"));
    QVERIFY(OKAccessible(*f));
}

// The centring buttons share the two margins of a direction and wait for "Vérifier".
void TstGestimprim::centrage() {
    auto f = FenetreMontree();
    f->margehaut->setValue(20);
    f->margebas->setValue(41);
    f->margegauche->setValue(15);
    f->margedroite->setValue(10);
    QTest::mouseClick(f->verifier, Qt::LeftButton);
    const QString taille = f->taillim->text();
    const QRect cadre = f->cadre->geometry();

    // The verification made them 42 and 63.
    QCOMPARE(f->margehaut->value(), 42);
    QCOMPARE(f->margebas->value(), 63);
    QTest::mouseClick(f->centrevert, Qt::LeftButton);
    QCOMPARE(f->margehaut->value(), 52); // (42 + 63) div 2
    QCOMPARE(f->margebas->value(), 52);
    QCOMPARE(f->MiseEnPage.MargeHautMm, 52);
    QCOMPARE(f->MiseEnPage.MargeBasMm, 52);
    QVERIFY(VerifierCouvreOK(*f));
    QCOMPARE(f->taillim->text(), taille);
    QCOMPARE(f->cadre->geometry(), cadre);

    QTest::mouseClick(f->CentreHrz, Qt::LeftButton);
    QCOMPARE(f->margegauche->value(), 12); // (15 + 10) div 2
    QCOMPARE(f->margedroite->value(), 12);
    QCOMPARE(f->MiseEnPage.MargeGaucheMm, 12);
    QCOMPARE(f->MiseEnPage.MargeDroiteMm, 12);
    QVERIFY(VerifierCouvreOK(*f));
}

// Switching to landscape turns the page and its preview, resets the margins and verifies.
void TstGestimprim::orientation() {
    auto f = FenetreMontree();
    f->margehaut->setValue(30);
    QVERIFY(VerifierCouvreOK(*f));

    QTest::mouseClick(f->orientation->Bouton(1), Qt::LeftButton);
    QCOMPARE(f->orientation->ItemIndex(), 1);
    QVERIFY(f->Paysage());
    QCOMPARE(f->MiseEnPage.LargeurPageMm, 297);
    QCOMPARE(f->MiseEnPage.HauteurPageMm, 210);
    QCOMPARE(f->Panel1->geometry(), QRect(384, 40, 182, 130));
    QCOMPARE(f->taillim->text(), QStringLiteral("183 x 190"));
    QCOMPARE(f->margegauche->value(), 57);
    QCOMPARE(f->margedroite->value(), 57);
    QCOMPARE(f->margehaut->value(), 10);
    QCOMPARE(f->MiseEnPage.MargeHautMm, 10);
    QCOMPARE(f->cadre->geometry(), QRect(36, 8, 110, 114));
    QVERIFY(OKAccessible(*f));

    QTest::mouseClick(f->orientation->Bouton(0), Qt::LeftButton);
    QCOMPARE(f->MiseEnPage.LargeurPageMm, 210);
    QCOMPARE(f->Panel1->geometry(), QRect(384, 16, 130, 182));
    QCOMPARE(f->taillim->text(), QStringLiteral("190 x 198"));
    QCOMPARE(f->margegauche->value(), 10);
    QCOMPARE(f->margehaut->value(), 49);
}

void TstGestimprim::lignesEtColonnes() {
    auto f = FenetreMontree();
    f->margegauche->setValue(40);
    f->nblig->setValue(2);
    QCOMPARE(f->MiseEnPage.NbLignes, 2);
    QCOMPARE(f->MiseEnPage.NbColonnes, 1);
    // Margins reset, then verified: two rows are limited by the height, centred across.
    QCOMPARE(f->margehaut->value(), 10);
    QCOMPARE(f->margegauche->value(), 39);
    QCOMPARE(f->taillim->text(), QStringLiteral("131 x 136"));
    f->nbcol->setValue(2);
    QCOMPARE(f->MiseEnPage.NbColonnes, 2);
    QCOMPARE(f->taillim->text(), QStringLiteral("92 x 96"));
    QCOMPARE(f->margehaut->value(), 50);
    QCOMPARE(f->margebas->value(), 50);
    QVERIFY(OKAccessible(*f));
    const ReglagesImpression g = f->Reglages();
    QCOMPARE(g.NbLignes, 2);
    QCOMPARE(g.LargeurImageMm, 92);
    QCOMPARE(g.MargeHautMm, 50);
}

// OK gives OK; Annuler gives something else and keeps the settings for the next time.
void TstGestimprim::resultats() {
    outils::ImprimantesFictives imprimantes(NomsFictifs, 0);
    TFGestimprim f(nullptr);
    f.MiseEnPage.Proportion = 1.04;

    QTimer::singleShot(0, &f, [&] { QTest::mouseClick(f.OK, Qt::LeftButton); });
    QCOMPARE(f.exec(), int(QDialog::Accepted));

    QTimer::singleShot(0, &f, [&] {
        f.margegauche->setValue(33);
        QTest::mouseClick(f.verifier->isVisible() ? f.verifier : f.OK, Qt::LeftButton); // covers OK: verifies
        f.margegauche->setValue(34);
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    });
    QCOMPARE(f.exec(), int(QDialog::Rejected));
    QCOMPARE(f.MiseEnPage.MargeGaucheMm, 34);
    QCOMPARE(f.margegauche->value(), 34);

    // Closing the window otherwise is not OK either.
    QTimer::singleShot(0, &f, [&] { f.close(); });
    QCOMPARE(f.exec(), int(QDialog::Rejected));
    // Shown again: verified with what was kept.
    QTimer::singleShot(0, &f, [&] {
        QCOMPARE(f.MiseEnPage.MargeGaucheMm, 34);
        QVERIFY(OKAccessible(f));
        f.reject();
    });
    f.exec();
}

// The preview and the size texts fit in the window; pictures for a look.
void TstGestimprim::apercu() {
    METRIQUES_LINUX_REQUISES();
    auto f = FenetreMontree();
    f->nblig->setValue(2);
    f->nbcol->setValue(2);
    QVERIFY2(f->Label15->geometry().right() < f->taillim->geometry().left(),
             qPrintable(QString::number(f->Label15->geometry().right())));
    QVERIFY(f->taillim->sizeHint().width() <= f->taillim->width());
    QVERIFY(f->Panel1->geometry().contains(f->cadre->geometry().translated(f->Panel1->pos())));
    outils::EcrireImage(f->grab().toImage(), QStringLiteral("gestimprim.png"));

    QTest::mouseClick(f->orientation->Bouton(1), Qt::LeftButton);
    outils::EcrireImage(f->grab().toImage(), QStringLiteral("gestimprim_paysage.png"));

    f->espaces->setValue(200);
    QTest::mouseClick(f->verifier, Qt::LeftButton);
    QVERIFY(f->Avertis->isVisible());
    outils::EcrireImage(f->grab().toImage(), QStringLiteral("gestimprim_avertissement.png"));
}

QTEST_MAIN(TstGestimprim)
#include "tst_gestimprim.moc"
