// A trace held in front of the class: pause and resume, the clock on the globe, slow motion, the
// wavefronts' legend and colours that pupils with red-green colour blindness tell apart.
#include "core/modele/fronts_onde.h"
#include "core/modele/ralenti.h"
#include "core/saisie/lecture_globe.h"
#include "render/globe.h"
#include "ui/common/dialogues.h"
#include "ui/main/form_sondavel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

using namespace sondavel;

namespace {

void Ecrire(const QImage& image, const QString& nom) {
    const QString sortie = qEnvironmentVariable("SONDAVEL_SORTIE_TESTS");
    if (!sortie.isEmpty() && QDir().mkpath(sortie))
        image.save(QDir(sortie).filePath(nom));
}

// Counts the key presses and releases of Espace that reach a control.
struct EspionEspace : QObject {
    int vus = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space)
            ++vus;
        return false;
    }
};

// --- Colour-blindness simulation (Machado, Oliveira and Fernandes 2009, severity 1, on linear RGB),
// and the CIE 1976 colour difference of what is seen.
using Matrice = std::array<std::array<double, 3>, 3>;
constexpr Matrice Deuteranopie{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrice Protanopie{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

double Lineaire(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
int Gamma(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::nearbyint(s * 255));
}

std::array<double, 3> VuLineaire(QRgb c, const Matrice& m) {
    const std::array<double, 3> l{Lineaire(qRed(c)), Lineaire(qGreen(c)), Lineaire(qBlue(c))};
    std::array<double, 3> r{};
    for (int i = 0; i < 3; ++i)
        r[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0, 1.0);
    return r;
}

QRgb Simuler(QRgb c, const Matrice& m) {
    const auto v = VuLineaire(c, m);
    return qRgb(Gamma(v[0]), Gamma(v[1]), Gamma(v[2]));
}

std::array<double, 3> Lab(QRgb c) {
    const double r = Lineaire(qRed(c)), g = Lineaire(qGreen(c)), b = Lineaire(qBlue(c));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(QRgb a, QRgb b) {
    const auto la = Lab(a), lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

QImage SimulerImage(const QImage& image, const Matrice& m) {
    QImage r = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            r.setPixel(x, y, Simuler(r.pixel(x, y), m));
    return r;
}

} // namespace

class TstLeconTrace : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;
    QStringList messages;

private slots:
    void init() {
        messages.clear();
        RemplacerMessageErreur([this](QWidget*, const QString& t) { messages << t; });
        f = std::make_unique<TMainForm>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }
    void cleanup() {
        f.reset();
        RemplacerMessageErreur(nullptr);
    }

    void commandesEtReglages();
    void pauseSansEffetSurLeResultat_data();
    void pauseSansEffetSurLeResultat();
    void espaceNeTouchePasLeBoutonPendantLeTrace();
    void arretEtFermetureEnPause_data();
    void arretEtFermetureEnPause();
    void ralentiDureeDUnTrace_data();
    void ralentiDureeDUnTrace();
    void ralentiSuitLHorlogeEtRepond();
    void frontsLegendeEtDaltonisme();
};

// The new command sits at the end of "Tracer", in French with its key and tooltip, and is there only
// while a trace runs; the speed box goes down to "ralenti", which keeps the pace of speed 1.
void TstLeconTrace::commandesEtReglages() {
    QCOMPARE(f->Tracer->actions().last(), f->PauseTrace);
    QCOMPARE(f->PauseTrace->text(), QStringLiteral("Pause\tEspace"));
    QVERIFY(f->PauseTrace->toolTip().contains(QStringLiteral("Espace")));
    QVERIFY(!f->PauseTrace->isEnabled());
    QVERIFY(f->HorlogeTrace->isHidden());
    QVERIFY(!f->VitTrace->toolTip().isEmpty());

    for (int vitesse : {5, 1, 0, 1000}) {
        f->VitTrace->setValue(vitesse);
        QCOMPARE(f->Cadence, CalculerCadence(std::max(vitesse, 1), f->NbTraces));
    }
    f->VitTrace->setValue(0);
    QCOMPARE(f->VitTrace->text(), QStringLiteral("ralenti"));
    // Typed in the box, 0 is slow motion too; 1 is speed 1.
    f->VitTrace->setValue(7);
    f->VitTrace->setFocus();
    f->VitTrace->selectAll();
    QTest::keyClicks(f->VitTrace, QStringLiteral("0"));
    QTest::keyClick(f->VitTrace, Qt::Key_Return);
    QCOMPARE(f->VitTrace->value(), 0);
    QCOMPARE(f->VitTrace->text(), QStringLiteral("ralenti"));

    // After a trace the clock gives its whole length.
    f->VitTrace->setValue(1000);
    f->Modusu->trigger();
    QVERIFY(f->HorlogeTrace->isVisible());
    QCOMPARE(f->HorlogeTrace->text(),
             QStringLiteral("t = %1 s").arg(f->DernierBilan.balayages * f->PasTemps));
    QVERIFY(f->DernierBilan.balayages * f->PasTemps > 1000);
    QVERIFY(!f->PauseTrace->isEnabled());
}

void TstLeconTrace::pauseSansEffetSurLeResultat_data() {
    QTest::addColumn<bool>("usuel");
    QTest::addColumn<bool>("clavier");
    QTest::newRow("modèle usuel, Espace") << true << true;
    QTest::newRow("modèle usuel, menu") << true << false;
    QTest::newRow("modèle entré, Espace") << false << true;
}

// Paused in the middle of the trace, nothing moves (picture, clock), the events go on; resumed,
// the trace ends with the picture and arrival times of an uninterrupted one.
void TstLeconTrace::pauseSansEffetSurLeResultat() {
    QFETCH(bool, usuel);
    QFETCH(bool, clavier);
    QAction* tracer = usuel ? f->Modusu : f->Rais;
    f->VitTrace->setValue(1);
    tracer->trigger();
    QVERIFY(messages.isEmpty());
    const std::vector<int> temps = f->TempsArrivee;
    const QImage image = f->globe->Bitmap();
    const int balayages = f->DernierBilan.balayages;

    const auto basculer = [&] {
        if (clavier)
            QTest::keyClick(f->VitTrace, Qt::Key_Space);
        else
            f->PauseTrace->trigger();
    };
    f->VitTrace->setFocus();
    enum { Avant, EnPause, Repris } etape = Avant;
    int toursEnPause = 0;
    QImage figee;
    QString horlogeFigee;
    bool immobile = true;
    QTimer minuteur;
    connect(&minuteur, &QTimer::timeout, f.get(), [&] {
        if (f->PretATracer)
            return;
        if (etape == Avant && f->HorlogeTrace->text().section(QLatin1Char(' '), 2, 2).toInt() >= 300) {
            basculer();
            etape = EnPause;
        } else if (etape == EnPause) {
            QVERIFY(f->TraceEnPause());
            if (toursEnPause == 0) {
                figee = f->globe->Bitmap();
                horlogeFigee = f->HorlogeTrace->text();
                Ecrire(f->grab().toImage(), QStringLiteral("lecon_trace_en_pause.png"));
            } else {
                immobile = immobile && f->globe->Bitmap() == figee && f->HorlogeTrace->text() == horlogeFigee;
            }
            if (++toursEnPause == 20) {
                basculer();
                etape = Repris;
            }
        }
    });
    minuteur.start(5);
    tracer->trigger();
    minuteur.stop();

    QCOMPARE(etape, Repris);
    QVERIFY(immobile);
    QVERIFY2(horlogeFigee.endsWith(QStringLiteral(" s (pause)")), qPrintable(horlogeFigee));
    QCOMPARE(f->PauseTrace->text(), QStringLiteral("Pause\tEspace"));
    QVERIFY(!f->TraceEnPause());
    QVERIFY(f->PretATracer);
    QVERIFY(messages.isEmpty());
    QVERIFY(!f->DernierBilan.interrompu);
    QCOMPARE(f->DernierBilan.balayages, balayages);
    QVERIFY(f->TempsArrivee == temps);
    QCOMPARE(f->globe->Bitmap(), image);
    QCOMPARE(f->HorlogeTrace->text(), QStringLiteral("t = %1 s").arg(balayages * f->PasTemps));
}

// A focused push button is not pressed by the Espace that pauses a trace; outside a trace Espace
// presses it as usual and pauses nothing.
void TstLeconTrace::espaceNeTouchePasLeBoutonPendantLeTrace() {
    auto* bouton = new QPushButton(QStringLiteral("Essai"), f->Client);
    bouton->setGeometry(700, 400, 80, 25);
    bouton->show();
    QSignalSpy clics(bouton, &QPushButton::clicked);
    EspionEspace espion;
    bouton->installEventFilter(&espion);
    bouton->setFocus();
    f->VitTrace->setValue(1);
    int pauses = 0;
    bool fait = false;
    QTimer::singleShot(20, f.get(), [&] {
        QTest::keyClick(bouton, Qt::Key_Space);
        pauses += f->TraceEnPause();
        QTest::keyClick(bouton, Qt::Key_Space);
        fait = !f->TraceEnPause();
    });
    f->Modusu->trigger();
    QVERIFY(fait);
    QCOMPARE(pauses, 1);
    QCOMPARE(espion.vus, 0);
    QCOMPARE(clics.count(), 0);

    QTest::keyClick(bouton, Qt::Key_Space);
    QCOMPARE(clics.count(), 1);
    QVERIFY(espion.vus > 0);
    QVERIFY(!f->TraceEnPause());
}

void TstLeconTrace::arretEtFermetureEnPause_data() {
    QTest::addColumn<bool>("fermer");
    QTest::addColumn<bool>("ralenti");
    QTest::newRow("Échap") << false << false;
    QTest::newRow("Échap au ralenti") << false << true;
    QTest::newRow("fermeture de la fenêtre") << true << false;
}

// Échap and closing the window end a paused trace at once, as they end a running one.
void TstLeconTrace::arretEtFermetureEnPause() {
    QFETCH(bool, fermer);
    QFETCH(bool, ralenti);
    f->VitTrace->setValue(ralenti ? 0 : 1);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    bool enPause = false;
    QTimer::singleShot(20, f.get(), [&] {
        f->PauseTrace->trigger();
        QTimer::singleShot(200, f.get(), [&] {
            enPause = f->TraceEnPause() && !f->PretATracer;
            if (fermer)
                f->close();
            else
                QTest::keyClick(f.get(), Qt::Key_Escape);
        });
    });
    f->Modusu->trigger();
    QVERIFY(enPause);
    QVERIFY(f->DernierBilan.interrompu);
    QVERIFY(f->PretATracer);
    QVERIFY(!f->TraceEnPause());
    QVERIFY(!f->PauseTrace->isEnabled());
    if (fermer) {
        QVERIFY(!f->isVisible());
        QVERIFY(messages.isEmpty());
    } else {
        QVERIFY(messages.isEmpty());
        QVERIFY(f->LModeleAffiche->text().contains(QStringLiteral("Tracé arrêté : ")));
    }
}

void TstLeconTrace::ralentiDureeDUnTrace_data() {
    QTest::addColumn<int>("modele");
    QTest::addColumn<int>("nbTraces");
    QTest::newRow("modèle usuel, 201 rais") << 0 << 201;
    QTest::newRow("modèle usuel, 41 rais") << 0 << 41;
    QTest::newRow("modèle usuel, 2001 rais") << 0 << 2001;
    QTest::newRow("modèle de départ, 201 rais") << 1 << 201;
}

// Planned length of a slow-motion trace, from the repaints the real trace makes: between 20 s and a
// minute, whatever the number of rays.
void TstLeconTrace::ralentiDureeDUnTrace() {
    QFETCH(int, modele);
    QFETCH(int, nbTraces);
    ParametresTrace p;
    p.nbTraces = nbTraces;
    p.echelle = f->CadreDuGlobe.EchelleTrace(f->RayonTerre);
    p.xCentre = f->CadreDuGlobe.XCentre();
    p.yCentre = f->CadreDuGlobe.YCentre();
    p.balayagesMax = BalayagesMaxPour(f->Profils[modele], f->RayonTerre, p.pasTemps);
    TraceurRais traceur(f->Profils, modele, p);
    traceur.Demarrer();
    const int cadence = CalculerCadence(1, nbTraces);
    double ms = 0;
    const BilanTrace bilan = traceur.Balayer(
        cadence, [](int, int, int, int) {},
        [&] {
            ms += DelaiRalentiMs(cadence, nbTraces, p.pasTemps);
            return true;
        });
    QVERIFY(!bilan.borneAtteinte);
    QVERIFY2(ms >= 20000 && ms <= 60000, qPrintable(QString::number(ms)));
    // The clock of the trace and the wall clock agree to one sweep.
    QVERIFY(std::abs(ms / 1000 - bilan.balayages * p.pasTemps / SecondesTrajetParSecondeRalenti) <
            p.pasTemps / SecondesTrajetParSecondeRalenti + 1e-9);
}

// In slow motion the trace never runs ahead of its planned pace, and the window answers all the
// while (a timer of 0 ms passes many times between two repaints).
void TstLeconTrace::ralentiSuitLHorlogeEtRepond() {
    f->VitTrace->setValue(0);
    QElapsedTimer chrono;
    int passages = 0;
    int secondes = -1;
    qint64 ecoule = 0;
    QTimer sonde;
    connect(&sonde, &QTimer::timeout, f.get(), [&] {
        ++passages;
        if (!f->PretATracer && chrono.elapsed() > 1500 && secondes < 0) {
            ecoule = chrono.elapsed();
            secondes = f->HorlogeTrace->text().section(QLatin1Char(' '), 2, 2).toInt();
            Ecrire(f->grab().toImage(), QStringLiteral("lecon_trace_ralenti.png"));
            f->ArretTraceClick();
        }
    });
    sonde.start(0);
    chrono.start();
    f->Modusu->trigger();
    sonde.stop();
    QVERIFY(f->DernierBilan.interrompu);
    QVERIFY(secondes > 0);
    QVERIFY2(secondes <= SecondesTrajetParSecondeRalenti * double(ecoule) / 1000 + f->PasTemps,
             qPrintable(QStringLiteral("%1 s en %2 ms").arg(secondes).arg(ecoule)));
    QVERIFY(passages > 100);
}

// The fronts' legend is shown with them; fronts, rays, S rays and the shadow-zone marks stay apart
// for deuteranopes and protanopes, on the very pixels of the globe.
void TstLeconTrace::frontsLegendeEtDaltonisme() {
    QVERIFY(f->LegendeFronts->isHidden());
    f->AfFronts->trigger();
    QVERIFY(f->LegendeFronts->isVisible());
    QCOMPARE(f->LegendeFronts->text(),
             QStringLiteral("Un front d'onde\ntoutes les %1 s").arg(int(IntervalleFronts)));
    QVERIFY(f->LegendeFronts->geometry().bottom() < f->globe->height());
    f->VitTrace->setValue(1000);
    f->Modusu->trigger();
    Ecrire(f->grab().toImage(), QStringLiteral("lecon_trace_fronts.png"));

    const QImage vu = f->globe->ImageAffichee().convertToFormat(QImage::Format_RGB32);
    const QImage fronts = f->CoucheFronts->bitmap;
    const QImage rais = f->globe->Bitmap();
    QRgb front = 0, rai = 0;
    for (int y = 0; y < vu.height(); ++y)
        for (int x = 0; x < vu.width(); ++x) {
            if (qAlpha(fronts.pixel(x, y)) == 255 && !front)
                front = vu.pixel(x, y);
            else if (qAlpha(fronts.pixel(x, y)) == 0 && rais.pixel(x, y) == CouleurRais && !rai)
                rai = vu.pixel(x, y);
        }
    QVERIFY(front && rai);
    QCOMPARE(rai, QRgb(CouleurRais));
    QRgb ombre = 0;
    for (int y = 0; y < vu.height() && !ombre; ++y)
        for (int x = 0; x < vu.width() && !ombre; ++x)
            if (vu.pixel(x, y) == CouleurZoneOmbre)
                ombre = vu.pixel(x, y);
    QVERIFY(ombre);

    const struct {
        const char* nom;
        const Matrice& m;
    } vues[] = {{"deutéranopie", Deuteranopie}, {"protanopie", Protanopie}};
    for (const auto& v : vues) {
        const QImage simule = SimulerImage(vu, v.m);
        Ecrire(simule, QStringLiteral("lecon_trace_fronts_%1.png").arg(QString::fromUtf8(v.nom)));
        double ecartMin = 1e9;
        for (QRgb autre : {rai, ombre, QRgb(CouleurRaisS), QRgb(CouleurTerre)}) {
            const double e = DeltaE(Simuler(front, v.m), Simuler(autre, v.m));
            qInfo("%s : front %08x, autre %08x, écart %.0f", v.nom, front, autre, e);
            ecartMin = std::min(ecartMin, e);
        }
        // Colours 40 apart in CIE 1976 are plainly different ones; red and green under
        // deuteranopia are 28 apart, green and amber 7.
        QVERIFY2(ecartMin >= 40, qPrintable(QString::number(ecartMin)));
    }
    f->AfFronts->trigger();
    QVERIFY(f->LegendeFronts->isHidden());
}

QTEST_MAIN(TstLeconTrace)
#include "tst_lecon_trace.moc"
