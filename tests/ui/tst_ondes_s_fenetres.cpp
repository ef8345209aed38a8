// S waves in the real windows: the wave choice, the globe's S rays through iasp91 stopping at the
// core, the title, the S file saved and loaded, and the curve window's S verdict.
#include "../output/outils_sortie.h"
#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "core/modele/fichier_modele.h"
#include "render/globe.h"
#include "ui/courbe/courbe.h"
#include "ui/main/form_sondavel.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

using namespace sondavel;

namespace {

int Compter(const QImage& image, QRgb couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == couleur;
    return n;
}

// The farthest pixel of a colour from the globe's centre, in pixels, and the nearest.
std::pair<double, double> Rayons(const TMainForm& f, QRgb couleur) {
    const QImage& g = f.globe->Bitmap();
    double loin = 0, pres = 1e9;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.pixel(x, y) == couleur) {
                const double r = std::hypot(x - f.CadreDuGlobe.XCentre(), y - f.CadreDuGlobe.YCentre());
                loin = std::max(loin, r);
                pres = std::min(pres, r);
            }
    return {pres, loin};
}

} // namespace

class TstOndesSFenetres : public QObject {
    Q_OBJECT
    std::unique_ptr<TMainForm> f;
    std::unique_ptr<outils::CaptureDialogues> dialogues;

private slots:
    void init();
    void cleanup();
    void iasp91EnOndesS();
    void fichierS();
};

void TstOndesSFenetres::init() {
    dialogues = std::make_unique<outils::CaptureDialogues>();
    f = std::make_unique<TMainForm>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
}

void TstOndesSFenetres::cleanup() {
    f.reset();
    dialogues.reset();
}

void TstOndesSFenetres::iasp91EnOndesS() {
    QVERIFY(f->OndesP->isChecked());
    f->OndesS->trigger();
    QVERIFY(f->OndesS->isChecked() && !f->OndesP->isChecked());
    QCOMPARE(f->Onde, TypeOnde::S);
    f->RefIasp91->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    QVERIFY(dialogues->messages.isEmpty());
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel — modèle iasp91 (ondes S)"));
    const QImage& g = f->globe->Bitmap();
    QCOMPARE(Compter(g, CouleurRais), 0);
    QVERIFY(Compter(g, CouleurRaisS) > 1000);
    // No S ray goes into the outer core: none is drawn deeper than its top (2892 km, half a sample
    // above its first sample), give or take the width of a line.
    const double rToit = (RayonTerreDefaut - 113.5 * 25.48) * f->CadreDuGlobe.EchelleTrace(f->RayonTerre);
    QVERIFY2(Rayons(*f, CouleurRaisS).first > rToit - 2, qPrintable(QString::number(rToit)));
    QVERIFY(f->DernierBilan.arretees > 0);
    // Nothing arrives on the far side.
    for (int d = 103; d < NbDegres; ++d)
        QCOMPARE(f->TempsArrivee[d], -1);
    outils::EcrireImage(f->ImageCoupe(), QStringLiteral("globe_iasp91_ondes_S.png"));
    // The globe's mark runs on to the antipode: magenta just outside the surface at 160 degrees
    // from the focus, on both sides, as at 120 degrees (the P mark stops at 142 degrees).
    const auto marque = [&](int degres) {
        const double a = (45.0 + degres) * Pi / 180;
        const double r = f->CadreDuGlobe.RayonPix() + 9.5;
        return g.pixel(int(std::lround(f->CadreDuGlobe.XCentre() + std::cos(a) * r)),
                       int(std::lround(f->CadreDuGlobe.YCentre() - std::sin(a) * r))) == CouleurZoneOmbre;
    };
    for (int d : {120, 160, -160, -120})
        QVERIFY2(marque(d), qPrintable(QString::number(d)));

    f->AfCourbe->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!f->AnalyseEnCours(), 60000);
    TFCourbe* c = f->FCourbe.get();
    QCOMPARE(c->windowTitle(), QStringLiteral("Courbe des temps d'arrivée — ondes S"));
    QCOMPARE(c->Verdict().onde, TypeOnde::S);
    QVERIFY(c->Verdict().CommeLaTerre());
    const QString verdict = c->findChild<QLabel*>(QStringLiteral("LVerdict"))->text();
    QVERIFY(verdict.contains(QStringLiteral("noyau externe")));
    QVERIFY(verdict.contains(QStringLiteral("SKS")));
    QVERIFY(verdict.contains(QStringLiteral("Zone d'ombre des ondes S")));
    QVERIFY(!verdict.contains(QStringLiteral("Zone d'ombre observée")));
    QVERIFY(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text().contains(QStringLiteral("ondes S")));
    outils::EcrireImage(c->ImageFenetre(), QStringLiteral("courbe_iasp91_ondes_S.png"));
    // Its times: the model's S waves and the real Earth's, computed the same way, are the same.
    QTemporaryDir dossier;
    dialogues->fichier = dossier.filePath(QStringLiteral("temps.csv"));
    c->findChild<QAction*>(QStringLiteral("ExporterCsv"))->trigger();
    QVERIFY(dialogues->messages.isEmpty());
    QFile csv(dialogues->fichier);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromUtf8(csv.readAll().mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lignes[0], QStringLiteral("Modèle : iasp91, ondes S, 201 rais"));
    QVERIFY(lignes[1].endsWith(QStringLiteral(";Modèle de référence iasp91 en ondes S, même calcul (s)")));
    for (int d = 0; d <= 180; ++d) {
        const QStringList cellules = lignes[d + 2].split(QLatin1Char(';'));
        QCOMPARE(cellules.size(), 4);
        QCOMPARE(cellules[2], cellules[3]);
        QCOMPARE(cellules[3].isEmpty(), d >= AnalyseIasp91S().zone.debut);
    }

    // A model whose outer core is solid: the verdict says that nothing stops its S waves.
    f->ModeleActif = 1;
    for (double& v : f->Profils[1])
        if (v == 0.0)
            v = 3.5;
    f->Rais->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer && !f->AnalyseEnCours(), 60000);
    QVERIFY(!c->Verdict().CommeLaTerre());
    QVERIFY(
        c->findChild<QLabel*>(QStringLiteral("LVerdict"))
            ->text()
            .contains(QStringLiteral("Ce modèle, lui, n'a pas de couche liquide qui arrête les ondes S.")));
    outils::EcrireImage(c->ImageFenetre(), QStringLiteral("courbe_noyau_solide_ondes_S.png"));

    // Back to P waves: the P models as they were.
    f->OndesP->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    QCOMPARE(f->Onde, TypeOnde::P);
    for (double v : f->Profils[1])
        QCOMPARE(v, CeleriteDefautKmS);
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel"));
    QVERIFY(Compter(f->globe->Bitmap(), CouleurRais) > 1000);
    QVERIFY(marque(120) && !marque(160) && !marque(-160));
}

// Saved in S, the file carries the mark and loads back as S even while P waves are chosen.
void TstOndesSFenetres::fichierS() {
    QTemporaryDir dossier;
    dialogues->fichier = dossier.filePath(QStringLiteral("s.sdv"));
    f->OndesS->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    f->ModeleActif = 0;
    f->SauveMod->trigger();
    QFile lu(dialogues->fichier);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    const QByteArray octets = lu.readAll();
    QCOMPARE(octets.size(), qsizetype(TailleFichierModeleS));
    QVERIFY(octets.startsWith(QByteArray(reinterpret_cast<const char*>(MarqueFichierS), 8)));
    const VelocityProfile usuelS = f->Profils[0];

    f->OndesP->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    f->ChargerMod->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    QVERIFY(dialogues->messages.isEmpty());
    QCOMPARE(f->Onde, TypeOnde::S);
    QVERIFY(f->OndesS->isChecked());
    QCOMPARE(f->Profils[1], usuelS);
    QCOMPARE(f->windowTitle(), QStringLiteral("Sondavel — s.sdv (ondes S)"));
    QVERIFY(f->DernierBilan.arretees > 0);

    // An S model with a liquid surface is refused in French.
    f->Profils[1][0] = 0.0;
    f->Rais->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(dialogues->messages.size(), 1, 10000);
    QVERIFY(dialogues->messages[0].contains(QStringLiteral("nulle en surface")));
}

QTEST_MAIN(TstOndesSFenetres)
#include "tst_ondes_s_fenetres.moc"
