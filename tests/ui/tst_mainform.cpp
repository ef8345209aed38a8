#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "commun/imprimantes_fictives.h"
#include "commun/pixels.h"
#include "core/modele/constantes.h"
#include "ui/info/app.h"
#include "ui/info/info.h"
#include "ui/main/form_sondavel.h"
#include "ui/moho/moho.h"
#include "ui/output/gestion_impression.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace sondavel;

namespace {

// A point of the globe picture just outside the outline, `degres` from the focus on the
// counter-clockwise side.
QPoint SurLeContour(const TMainForm& f, int degres, int ecart = 5) {
    const double phi = f.AngleFoyer - degres * Pi / 180;
    const double r = f.CadreDuGlobe.RayonPix() + ecart;
    return {static_cast<int>(std::nearbyint(f.CadreDuGlobe.XCentre() + r * std::sin(phi))),
            static_cast<int>(std::nearbyint(f.CadreDuGlobe.YCentre() - r * std::cos(phi)))};
}

// Largest alpha around (x, y): an anti-aliased line one pixel wide may straddle two pixels.
int AlphaAutour(const QImage& image, int x, int y) {
    int a = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            a = std::max(a, qAlpha(image.pixel(x + dx, y + dy)));
    return a;
}

QString Lecture(const TMainForm& f, int degres) {
    const int t = f.TempsArrivee[degres];
    return t > 0 ? QStringLiteral("Angle : %1° ; Temps : %2 s ").arg(degres).arg(t)
                 : QStringLiteral("Angle : %1° ; Pas de rai calculé").arg(degres);
}

QByteArray Octets(const VelocityProfile& p) {
    return QByteArray(reinterpret_cast<const char*>(p.data()), int(sizeof(double) * p.size()));
}

} // namespace

namespace {

// Pixels of the rays' red on the globe picture.
int RaisDessines(const QImage& globe) {
    return outils::CompterCouleur(globe, CouleurRais);
}

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;

private slots:
    void init();
    void cleanup();
    void demarrage();
    void nombreDeRaisEtCadence_data();
    void nombreDeRaisEtCadence();
    void traceModeleUsuelEtLecture();
    void traceUniformeAuDemarrage();
    void gardePendantLeTrace();
    void fermeturePendantLeTrace();
    void arretDuTrace();
    void saisieDeModele();
    void lecturesDuGraphe();
    void legrapheEtMenuItem1();
    void fichiers_data();
    void fichiers();
    void fichiersRefuses_data();
    void fichiersRefuses();
    void modeleInutilisableRefuse();
    void cercles();
    void afficherCercle();
    void imprimerEtCtrlI_data();
    void imprimerEtCtrlI();
    void copier();
    void autresFenetres();
};

void TestMainForm::init() {
    f = std::make_unique<TMainForm>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
}

void TestMainForm::cleanup() {
    f.reset();
}

void TestMainForm::demarrage() {
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel"));
    QCOMPARE(f->LNbTraces->text(), QStringLiteral("Nombre de tracés : 201"));
    QVERIFY(f->BRetracer->isHidden());
    QVERIFY(!f->Imprimer->isVisible());
    QCOMPARE(f->Cadence, 100);
    QCOMPARE(f->NbTraces, 201);
    QCOMPARE(f->ModeleActif, 1);
    QVERIFY(f->PretATracer);
    QVERIFY(!f->TempsDisponibles);
    for (double v : f->Profils[1])
        QCOMPARE(v, 6.72);
    QCOMPARE(f->Profils[0][118], 13.47);
    QVERIFY(f->graphe->isHidden());
    QCOMPARE(f->graphe->geometry(), QRect(88, 48, 250, 270));
    QCOMPARE(f->globe->geometry(), QRect(88, 48, 500, 500));
    QVERIFY(f->TextXY->isHidden());
    QVERIFY(f->LTemps->isHidden());
    QVERIFY(f->PanelTraceMod->isHidden());
    QVERIFY(f->InfoCercle->isHidden());
    QCOMPARE(f->CadreDuGlobe.RayonPix(), 230);
    QCOMPARE(f->CadreDuGlobe.XCentre(), 250);
    QCOMPARE(f->CadreDuGraphe.OrigineX(), 20);
    QCOMPARE(f->CadreDuGraphe.OrigineY(), 250);
    for (QAction* a : {f->legraphe, f->AfCercle, f->Cercle, f->DefMod})
        QVERIFY(!a->isChecked());
    // The globe is drawn, with no rays; the graph, drawn when it is first shown, holds the flat
    // start-up profile.
    QCOMPARE(f->globe->Bitmap().pixel(0, 0), 0xFF0000FFu);
    QCOMPARE(f->globe->Bitmap().pixel(250, 250), 0xFF000000u);
    QCOMPARE(RaisDessines(f->globe->Bitmap()), 0);
    f->legraphe->trigger();
    QVERIFY(f->graphe->isVisible());
    QCOMPARE(f->graphe->Bitmap().pixel(100, 250 - 110), 0xFF0000FFu); // 6.72 km/s -> y = 140
    QCOMPARE(f->Client->palette().color(QPalette::Window), QColor(0, 0, 255));
}

void TestMainForm::nombreDeRaisEtCadence_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("vitesse");
    QTest::addColumn<int>("rais");
    QTest::addColumn<int>("cadence");
    QTest::newRow("minimum") << 20 << 1 << 41 << 4;
    QTest::newRow("maximum") << 1000 << 1 << 2001 << 200;
    QTest::newRow("45 rais") << 22 << 1 << 45 << 4;
    QTest::newRow("55 rais") << 27 << 1 << 55 << 6;
    QTest::newRow("vitesse 1000") << 99 << 1000 << 199 << 20000;
}

void TestMainForm::nombreDeRaisEtCadence() {
    QFETCH(int, position);
    QFETCH(int, vitesse);
    QFETCH(int, rais);
    QFETCH(int, cadence);
    f->ScrollBar1->setValue(position);
    QCOMPARE(f->NbTraces, rais);
    QCOMPARE(f->LNbTraces->text(), QStringLiteral("Nombre de tracés : %1").arg(rais));
    QVERIFY(f->BRetracer->isVisible());
    // Moving the scroll bar does not recompute the pace; the OK button does.
    QCOMPARE(f->Cadence, 100);
    f->VitTrace->blockSignals(true);
    f->VitTrace->setValue(vitesse);
    f->VitTrace->blockSignals(false);
    // Tracing from the menu keeps the old pace...
    f->NbTraces = rais;
    QCOMPARE(f->Cadence, 100);
    // ...the OK button recomputes it, traces and hides itself.
    if (rais <= 201) {
        QTest::mouseClick(f->BRetracer, Qt::LeftButton);
        QCOMPARE(f->Cadence, cadence);
        QVERIFY(f->BRetracer->isHidden());
        QVERIFY(f->TempsDisponibles);
    } else {
        f->VitTraceChange();
        QCOMPARE(f->Cadence, cadence);
    }
}

void TestMainForm::traceModeleUsuelEtLecture() {
    f->Modusu->trigger();
    QCOMPARE(f->ModeleActif, 0);
    QVERIFY(f->PretATracer);
    QVERIFY(f->ScrollBar1->isEnabled());
    QVERIFY(f->TempsDisponibles);
    QVERIFY(RaisDessines(f->globe->Bitmap()) > 5000);
    QCOMPARE(f->globe->Bitmap().pixel(413, 87), 0xFFFF0000u); // every ray leaves the focus pixel
    outils::EcrireImage(f->globe->Bitmap(), QStringLiteral("globe_modele_usuel.png"));
    // The shadow zone of the usual model.
    for (int d = 100; d <= 130; ++d)
        QCOMPARE(f->TempsArrivee[d], -1);
    // A finite fan leaves single empty degrees; find a reached one on each side of the zone.
    int atteint = 60;
    while (f->TempsArrivee[atteint] <= 0)
        ++atteint;
    QVERIFY(atteint < 70);
    QVERIFY(f->TempsArrivee[150] > 0 || f->TempsArrivee[151] > 0);

    // Pointing at the outline reads the table; inside the Earth nothing shows.
    QPoint p = SurLeContour(*f, atteint);
    QTest::mouseMove(f->globe, p);
    QVERIFY(f->LTemps->isVisible());
    QCOMPARE(f->LTemps->text(),
             QStringLiteral("Angle : %1° ; Temps : %2 s ").arg(atteint).arg(f->TempsArrivee[atteint]));
    QCOMPARE(f->LTemps->pos(), f->globe->pos() + p + QPoint(10, 0));
    QTest::mouseMove(f->globe, SurLeContour(*f, 120));
    QCOMPARE(f->LTemps->text(), QStringLiteral("Angle : 120° ; Pas de rai calculé"));
    for (int d : {0, 30, 90, 135, 180}) {
        QTest::mouseMove(f->globe, SurLeContour(*f, d));
        QCOMPARE(f->LTemps->text(), Lecture(*f, d));
    }
    QTest::mouseMove(f->globe, QPoint(250, 250));
    QVERIFY(f->LTemps->isHidden());
    QTest::mouseMove(f->globe, SurLeContour(*f, 170, 25)); // too far outside
    QVERIFY(f->LTemps->isHidden());
}

void TestMainForm::traceUniformeAuDemarrage() {
    f->Rais->trigger();
    QVERIFY(f->TempsDisponibles);
    QCOMPARE(f->ModeleActif, 1);
    outils::EcrireImage(f->globe->Bitmap(), QStringLiteral("globe_modele_uniforme.png"));
    // Straight chords 1.8 degrees apart: no shadow zone, never two empty degrees in a row.
    for (int d = 3; d < 180; ++d)
        QVERIFY2(f->TempsArrivee[d] > 0 || f->TempsArrivee[d + 1] > 0, qPrintable(QString::number(d)));
}

void TestMainForm::gardePendantLeTrace() {
    f->VitTrace->setValue(1); // a repaint every 20 rays: many chances to act during the trace
    bool vu = false;
    int retracesIgnores = 0;
    QTimer::singleShot(0, f.get(), [&] {
        vu = !f->PretATracer;
        QVERIFY(!f->ScrollBar1->isEnabled());
        const QImage avant = f->globe->Bitmap();
        f->RaisClick();      // ignored: a trace is running
        f->BRetracerClick(); // ignored too
        retracesIgnores = f->globe->Bitmap() == avant ? 2 : 0;
        f->Modusu->trigger(); // stops the running trace, then traces the usual model
    });
    f->RaisClick();
    QVERIFY(vu);
    QCOMPARE(retracesIgnores, 2);
    QVERIFY(f->DernierBilan.interrompu);
    QTRY_COMPARE(f->ModeleActif, 0);
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer && !f->DernierBilan.interrompu, 60000);
    QVERIFY(f->PretATracer);
    QVERIFY(f->ScrollBar1->isEnabled());
    QVERIFY(f->TempsDisponibles);
}

void TestMainForm::fermeturePendantLeTrace() {
    f->VitTrace->setValue(1);
    // Well inside the trace: about 2500 repaints at this pace.
    QTimer::singleShot(50, f.get(), [&] { f->Quitter->trigger(); });
    f->ModusuClick();
    QVERIFY(f->DernierBilan.interrompu);
    QVERIFY(!f->TempsDisponibles);
    QVERIFY(f->PretATracer);
    QVERIFY(!f->isVisible());
}

// Échap stops a trace: what is drawn stays, the read-out gives the rays that arrived, and the
// pupil is told. The menu command is there only while a trace runs.
void TestMainForm::arretDuTrace() {
    outils::CaptureDialogues seams;
    QVERIFY(!f->ArretTrace->isEnabled());
    QCOMPARE(f->ArretTrace->shortcut(), QKeySequence(Qt::Key_Escape));
    f->VitTrace->setValue(1);
    f->ScrollBar1->setValue(1000); // 2001 rays: thousands of repaints
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    const auto compterRouges = [&] { return RaisDessines(f->globe->Bitmap()); };
    bool actifPendant = false;
    bool presse = false;
    int passages = 0;
    QTimer minuteur;
    connect(&minuteur, &QTimer::timeout, f.get(), [&] {
        // Well into the trace (the picture looked at now and then: counting takes time).
        if (presse || f->PretATracer || ++passages % 16 != 0 || compterRouges() < 1500)
            return;
        presse = true;
        actifPendant = f->ArretTrace->isEnabled();
        QTest::keyClick(f.get(), Qt::Key_Escape);
    });
    minuteur.start(0);
    f->ModusuClick();
    minuteur.stop();
    QVERIFY(actifPendant);
    QVERIFY(f->DernierBilan.interrompu);
    QVERIFY(f->PretATracer);
    QVERIFY(!f->ArretTrace->isEnabled());
    QVERIFY(f->TempsDisponibles);
    // No box to click away: the frame beside the globe says it.
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(u'\n')));
    QVERIFY2(f->LModeleAffiche->text().contains(QStringLiteral("\nTracé arrêté : ")),
             qPrintable(f->LModeleAffiche->text()));
    // The rays drawn so far stay; few of them reached the surface.
    QVERIFY(compterRouges() >= 1500);
    QVERIFY(f->DernierBilan.arrives < f->NbTraces / 2);
    // The next trace runs to its end.
    f->ScrollBar1->setValue(100);
    f->VitTrace->setValue(1000);
    f->BRetracerClick();
    QVERIFY(!f->DernierBilan.interrompu);
    QVERIFY(seams.messages.isEmpty());
    QVERIFY(!f->LModeleAffiche->text().contains(QStringLiteral("Tracé arrêté")));
}

void TestMainForm::saisieDeModele() {
    f->DefMod->trigger();
    QVERIFY(f->DefMod->isChecked());
    QVERIFY(f->graphe->isVisible());
    QVERIFY(f->legraphe->isChecked());
    QVERIFY(f->PanelTraceMod->isVisible());
    QCOMPARE(f->PanelTraceMod->pos(), QPoint(88 + 250 + 5, 48 + (270 - 232) / 2));
    // Choosing it again restarts the entry and keeps it checked.
    f->DefMod->trigger();
    QVERIFY(f->DefMod->isChecked());

    const double v1 = (250 - 86) / (230.0 / 14);
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(112, 86));
    const VelocityProfile& p = f->Profils[1];
    QCOMPARE(f->DernierIndice, 100);
    QVERIFY(std::fabs(p[100] - v1) < 1e-12);
    QVERIFY(std::fabs(p[50] - (6.72 + 50 * (v1 - 6.72) / 100)) < 1e-12);
    QCOMPARE(p[250], p[100]);
    // Any button adds a point.
    QTest::mouseClick(f->graphe, Qt::RightButton, {}, QPoint(158, 60));
    QCOMPARE(f->DernierIndice, 150);
    QVERIFY(std::fabs(p[150] - (250 - 60) / (230.0 / 14)) < 1e-12);
    // On the depth axis: 0.01 km/s.
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(200, 250));
    QCOMPARE(p[250], 0.01);
    // The curve follows: blue where the new profile lies.
    QCOMPARE(f->graphe->Bitmap().pixel(112, 250 - int(std::nearbyint(v1 * 230 / 14))), 0xFF0000FFu);
    // Left of the axis: everything back to 6.72.
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(10, 100));
    for (double v : p)
        QCOMPARE(v, 6.72);
    QCOMPARE(f->DernierIndice, 0);

    // A two-layer model, then OK traces it and ends the entry; the graph stays.
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(129, 30));
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(129, 150));
    QTest::mouseClick(f->BOKMod, Qt::LeftButton);
    QVERIFY(!f->DefMod->isChecked());
    QVERIFY(f->PanelTraceMod->isHidden());
    QVERIFY(f->graphe->isVisible());
    QVERIFY(f->TempsDisponibles);
    // Idle again: clicks on the graph change nothing.
    const VelocityProfile avant = p;
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(150, 100));
    QVERIFY(std::memcmp(avant.data(), p.data(), sizeof avant) == 0);
}

void TestMainForm::lecturesDuGraphe() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    f->legraphe->trigger();
    QVERIFY(f->graphe->isVisible());
    // Idle: the floating read-out, 20 px under the pointer.
    QTest::mouseMove(f->graphe, QPoint(63, 110));
    QVERIFY(f->TextXY->isVisible());
    QCOMPARE(f->TextXY->text(), QStringLiteral("Célérité : 8,52Km/s ; Profondeur : 1191 Km"));
    QCOMPARE(f->TextXY->pos(), QPoint(88 + 63, 48 + 110 + 20));
    QTest::mouseMove(f->graphe, QPoint(248, 110)); // 6315 km: still shown
    QVERIFY(f->TextXY->isVisible());
    QTest::mouseMove(f->graphe, QPoint(249, 110)); // 6342 km, the last column: hidden
    QVERIFY(f->TextXY->isHidden());
    QTest::mouseMove(f->graphe, QPoint(63, 5)); // 14.9 km/s
    QVERIFY(f->TextXY->isVisible());
    QTest::mouseMove(f->graphe, QPoint(63, 3)); // 15.03 km/s
    QVERIFY(f->TextXY->isHidden());
    QTest::mouseMove(f->graphe, QPoint(63, 110));
    f->grapheMouseLeave();
    QVERIFY(f->TextXY->isHidden());

    // Entering: the panel's labels, no floating box.
    f->DefMod->trigger();
    QTest::mouseMove(f->graphe, QPoint(62, 111));
    QTest::mouseMove(f->graphe, QPoint(63, 110));
    QVERIFY(f->TextXY->isHidden());
    QCOMPARE(f->LCelerS->text(), QStringLiteral("Célérité : 8,52Km/s"));
    QCOMPARE(f->LProfS->text(), QStringLiteral("Profondeur : 1191 Km"));
    QTest::mouseMove(f->graphe, QPoint(249, 110)); // shown while entering
    QCOMPARE(f->LProfS->text(), QStringLiteral("Profondeur : 6342 Km"));
    QTest::mouseMove(f->graphe, QPoint(63, 252)); // below the axis: labels stay
    QCOMPARE(f->LCelerS->text(), QStringLiteral("Célérité : 8,52Km/s"));
    QLocale::setDefault(QLocale::c());
}

void TestMainForm::legrapheEtMenuItem1() {
    f->legraphe->trigger();
    QVERIFY(f->legraphe->isChecked());
    QVERIFY(f->graphe->isVisible());
    f->MenuItem1->trigger();
    QVERIFY(!f->legraphe->isChecked());
    QVERIFY(f->graphe->isHidden());
    f->MenuItem1->trigger();
    QVERIFY(f->legraphe->isChecked());
    QVERIFY(f->graphe->isVisible());
    // Hiding the graph does not end an entry.
    f->DefMod->trigger();
    f->legraphe->trigger();
    QVERIFY(f->graphe->isHidden());
    QVERIFY(f->DefMod->isChecked());
}

void TestMainForm::fichiers_data() {
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("dernierLu");
    QTest::addColumn<int>("modeleApresTrace");
    QTest::newRow("complet") << 2008 << 250 << 1;
    QTest::newRow("1000 octets") << 1000 << 124 << 1;
    QTest::newRow("2009 octets") << 2009 << 250 << 1;
    QTest::newRow("vide: repli sur le modele usuel") << 0 << -1 << 0;
}

void TestMainForm::fichiers() {
    QFETCH(int, taille);
    QFETCH(int, dernierLu);
    QFETCH(int, modeleApresTrace);
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    // Save the usual model, bit for bit.
    f->ModeleActif = 0;
    seams.fichier = dossier.filePath(QStringLiteral("usuel")); // no extension: .sdv is added
    f->SauveMod->trigger();
    QVERIFY(seams.messages.isEmpty());
    QFile fichier(dossier.filePath(QStringLiteral("usuel.sdv")));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QByteArray octets = fichier.readAll();
    fichier.close();
    QCOMPARE(octets, Octets(f->Profils[0]));
    // Cut or lengthen it, then load it into the entered model and trace.
    octets.resize(taille, '\xFF');
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(octets);
    fichier.close();
    f->ModeleActif = 0;
    seams.fichier = fichier.fileName();
    f->ChargerMod->trigger();
    QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messages.join(QLatin1Char('\n'))));
    for (int i = 0; i <= 250; ++i) {
        const double attendu = dernierLu < 0 ? 0.0 : f->Profils[0][std::min(i, dernierLu)];
        QCOMPARE(f->Profils[1][i], attendu);
    }
    QCOMPARE(f->ModeleActif, modeleApresTrace);
    QVERIFY(f->TempsDisponibles);
}

void TestMainForm::fichiersRefuses_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("charger");
    QTest::newRow("fichier absent") << QStringLiteral("absent.sdv") << true;
    QTest::newRow("un dossier") << QStringLiteral("dossier.sdv") << true;
    QTest::newRow("enregistrer dans un dossier absent") << QStringLiteral("nulle/part/m.sdv") << false;
    QTest::newRow("enregistrer sur un dossier") << QStringLiteral("dossier.sdv") << false;
}

void TestMainForm::fichiersRefuses() {
    QFETCH(QString, nom);
    QFETCH(bool, charger);
    outils::CaptureDialogues seams;
    QTemporaryDir dossier;
    QDir(dossier.path()).mkdir(QStringLiteral("dossier.sdv"));
    seams.fichier = dossier.filePath(nom);
    f->ModeleActif = 0;
    const VelocityProfile avant = f->Profils[1];
    if (charger)
        f->ChargerMod->trigger();
    else
        f->SauveMod->trigger();
    QCOMPARE(seams.messages.size(), 1);
    QVERIFY2(seams.messages[0].contains(QFileInfo(nom).fileName()), qPrintable(seams.messages[0]));
    // Nothing else changed.
    QCOMPARE(f->ModeleActif, 0);
    QVERIFY(std::memcmp(avant.data(), f->Profils[1].data(), sizeof avant) == 0);
    QVERIFY(!f->TempsDisponibles);
    QVERIFY(QFileInfo(dossier.filePath(QStringLiteral("dossier.sdv"))).isDir());
    // Cancelling does nothing either.
    seams.fichier.clear();
    f->ChargerMod->trigger();
    f->SauveMod->trigger();
    QCOMPARE(seams.messages.size(), 1);
}

void TestMainForm::modeleInutilisableRefuse() {
    outils::CaptureDialogues seams;
    const auto compterRouges = [&] { return RaisDessines(f->globe->Bitmap()); };
    for (double mauvais :
         {0.0, -6.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        f->Modusu->trigger(); // rays of another model on the globe, times in the read-out
        QVERIFY(compterRouges() > 1000);
        seams.messages.clear();
        f->Profils[1].fill(6.72);
        f->Profils[1][100] = mauvais;
        f->ModUti->trigger();
        QCOMPARE(seams.messages.size(), 1);
        QVERIFY(seams.messages[0].contains(QStringLiteral("2548")));
        QVERIFY(f->PretATracer);
        QVERIFY(f->ScrollBar1->isEnabled());
        // The graph shows the refused model: the globe and the read-out show no ray of another.
        QCOMPARE(compterRouges(), 0);
        QCOMPARE(f->TempsArrivee, std::vector<int>(NbDegres, -1));
        f->globeMouseMove(Qt::NoButton, {}, 413, 413);
        QVERIFY2(f->LTemps->text().contains(QStringLiteral("Pas de rai calculé")),
                 qPrintable(f->LTemps->text()));
    }
    // The program still traces the usual model.
    f->Modusu->trigger();
    QVERIFY(f->TempsDisponibles);
}

void TestMainForm::cercles() {
    const QImage& couche = f->CoucheCercle->bitmap;
    // A drag without the drawing mode draws nothing.
    QTest::mousePress(f->globe, Qt::LeftButton, {}, QPoint(365, 250));
    QTest::mouseMove(f->globe, QPoint(366, 250));
    QTest::mouseRelease(f->globe, Qt::LeftButton, {}, QPoint(366, 250));
    QCOMPARE(f->Cercles[0], 0);
    f->Cercle->trigger();
    QVERIFY(f->Cercle->isChecked());
    QVERIFY(f->AfCercle->isChecked());
    QVERIFY(f->InfoCercle->isVisible());
    // 115 px from the centre.
    f->globeMouseMove(Qt::LeftButton, {}, 365, 250);
    QCOMPARE(f->Cercles[0], 115);
    QCOMPARE(f->RayonCercle, 3175);
    QCOMPARE(f->LProf->text(), QStringLiteral("Profondeur : 3195 Km"));
    QCOMPARE(f->LDiam->text(), QStringLiteral("Diamètre : 6350 Km"));
    QVERIFY(AlphaAutour(couche, 365, 250) > 100);
    QCOMPARE(AlphaAutour(couche, 300, 250), 0);
    // Moving without a button does not draw.
    f->globeMouseMove({}, {}, 300, 250);
    QCOMPARE(f->Cercles[0], 115);
    // Freeze it twice, then draw another: all three on the layer.
    f->MNvCercle->trigger();
    f->MNvCercle->trigger();
    QCOMPARE(f->NbCercles, 2);
    QCOMPARE(f->Cercles, (std::vector<int>{115, 115, 115}));
    f->globeMouseMove(Qt::LeftButton, {}, 490, 250);
    QCOMPARE(f->LProf->text(), QStringLiteral("Profondeur : -280 Km"));
    QVERIFY(AlphaAutour(couche, 365, 250) > 100);
    QVERIFY(AlphaAutour(couche, 490, 250) > 100);
    // Erase: the layer is cleared, the current radius survives and can be frozen again.
    f->MEffacerCercles->trigger();
    QCOMPARE(f->NbCercles, 0);
    QCOMPARE(f->Cercles.size(), std::size_t(1));
    QCOMPARE(f->Cercles[0], 240);
    QCOMPARE(AlphaAutour(couche, 490, 250), 0);
    QCOMPARE(f->LProf->text(), QStringLiteral("Profondeur : -280 Km"));
    f->MNvCercle->trigger();
    QCOMPARE(f->NbCercles, 1);
    // On the centre: radius 0, no crash.
    f->globeMouseMove(Qt::LeftButton, {}, 250, 250);
    QCOMPARE(f->RayonCercle, 0);
}

void TestMainForm::afficherCercle() {
    // No circle yet: showing the circles also starts the drawing mode.
    f->AfCercle->trigger();
    QVERIFY(f->AfCercle->isChecked());
    QVERIFY(f->Cercle->isChecked());
    QVERIFY(f->InfoCercle->isVisible());
    QVERIFY(f->CoucheCercle->visible);
    f->AfCercle->trigger();
    QVERIFY(!f->Cercle->isChecked());
    QVERIFY(f->InfoCercle->isHidden());
    QVERIFY(!f->CoucheCercle->visible);
    // Unchecking the drawing mode keeps the layer and panel shown.
    f->Cercle->trigger();
    f->Cercle->trigger();
    QVERIFY(!f->Cercle->isChecked());
    QVERIFY(f->InfoCercle->isVisible());
    QVERIFY(f->CoucheCercle->visible);
    QVERIFY(f->AfCercle->isChecked());
}

void TestMainForm::imprimerEtCtrlI_data() {
    QTest::addColumn<bool>("imprimante");
    QTest::newRow("sans imprimante") << false;
    QTest::newRow("avec une imprimante") << true;
}

void TestMainForm::imprimerEtCtrlI() {
    QFETCH(bool, imprimante);
    // Until the end of the test: the layout window reads the list when it is first needed.
    const outils::ImprimantesFictives imprimantes(
        imprimante ? QStringList{QStringLiteral("Salle 12")} : QStringList{}, imprimante ? 0 : -1);
    f = std::make_unique<TMainForm>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QAction* imprimerMoho = f->FMoho->ActionImprimer();
    QVERIFY(!f->Imprimer->isVisible());
    QVERIFY(!imprimerMoho->isVisible());
    // Ctrl+I from a control of the window: shown (only with a printer), then hidden again.
    f->VitTrace->setFocus();
    QTest::keyClick(f->VitTrace, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(f->Imprimer->isVisible(), imprimante);
    QCOMPARE(imprimerMoho->isVisible(), imprimante);
    // Other modifiers may be held too; a plain I does nothing.
    QTest::keyClick(f->VitTrace, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!f->Imprimer->isVisible());
    QVERIFY(!imprimerMoho->isVisible());
    QTest::keyClick(f->VitTrace, Qt::Key_I);
    QVERIFY(!f->Imprimer->isVisible());

    if (!imprimante) {
        outils::CaptureDialogues seams;
        f->ImprimerClick();
        QCOMPARE(seams.messages, QStringList{QStringLiteral("Pas d'imprimante disponible")});
        QVERIFY(!f->Imprimer->isVisible());
    }
}

void TestMainForm::copier() {
    QGuiApplication::clipboard()->clear();
    f->Copier->trigger();
    QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(500, 520));
    QCOMPARE(image.pixel(0, 0), 0xFF0000FFu);
    QCOMPARE(image.pixel(250, 250), 0xFF000000u);
    QCOMPARE(image.pixel(5, 515), 0xFFFFFFFFu); // title strip
    // With the graph shown, its picture covers the globe's top-left corner.
    f->legraphe->trigger();
    f->Copier->trigger();
    image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.pixel(0, 0), 0xFFFFFFCCu);
    QCOMPARE(image.pixel(100, 140), 0xFF0000FFu); // the flat 6.72 km/s curve
}

void TestMainForm::autresFenetres() {
    f->Detail->trigger();
    QVERIFY(f->FMoho->isVisible());
    f->FMoho->close();
    QVERIFY(f->FMoho->isHidden());
    f->Detail->trigger();
    QVERIFY(f->FMoho->isVisible());
    auto* info = new TFormInfo(f.get());
    auto* aPropos = new TAPropos(f.get());
    f->setFenetresInfo(info, aPropos);
    f->Informations->trigger();
    QVERIFY(info->isVisible());
    QCOMPARE(info->findChild<QTabWidget*>(QStringLiteral("Notebook1"))->currentIndex(), 0);
    // Beside the globe when the screen has room there; else against the screen's right edge.
    const QRect bureau = info->screen()->availableGeometry();
    const int aCote = f->x() + 88 + 500 + 15;
    if (aCote + info->frameGeometry().width() <= bureau.right() + 1) {
        QCOMPARE(info->x(), aCote);
    } else {
        QVERIFY(bureau.contains(info->frameGeometry()));
        QCOMPARE(info->frameGeometry().right(), bureau.right());
    }
    f->Aproposde->trigger();
    QVERIFY(aPropos->isVisible());
    info->close();
    QVERIFY(info->isHidden());
    f->Informations->trigger();
    QVERIFY(info->isVisible());

    // As in the program: the event loop runs, a trace starts, and "Quitter" in the middle of it
    // ends the loop with status 0, the other windows still shown. (A loop still running after
    // 20 s would end with 3.)
    f->VitTrace->setValue(1);
    QTimer::singleShot(0, f.get(), [&] { f->Modusu->trigger(); });
    QTimer::singleShot(100, f.get(), [&] { f->Quitter->trigger(); });
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
    garde.start(20000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(f->DernierBilan.interrompu);
    QVERIFY(!f->isVisible());
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
