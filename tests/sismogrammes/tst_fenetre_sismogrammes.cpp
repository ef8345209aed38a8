// The record section window, refreshed by the real main window's traces: the seismograms' pixels
// (pulses starting at their arrival's column, nothing in the model's shadow zone, S waves), the stations
// and the picks kept by the lesson and shown on the travel-time curve, and the exports. With
// SONDAVEL_SORTIE_TESTS set, also writes the window's picture for a few models there.
#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "commun/pages_pdf.h"
#include "commun/pixels.h"
#include "commun/plateforme.h"
#include "core/courbe/verdict_courbe.h"
#include "core/page/temps_csv.h"
#include "core/sismogrammes/sismogrammes.h"
#include "render/couleurs_ondes.h"
#include "ui/common/format_qt.h"
#include "ui/common/image_widget.h"
#include "ui/courbe/courbe.h"
#include "ui/main/form_sondavel.h"
#include "ui/sismogrammes/dessin_section.h"
#include "ui/sismogrammes/sismogrammes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace sondavel;

#define ATTENDRE_ANALYSE() QTRY_VERIFY_WITH_TIMEOUT(!f->AnalyseEnCours(), 60000)

namespace {

// Pixels drawn in a family's colour (not the antialiased edges, not the pale bands behind).
bool Rouge(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 100 && qBlue(c) < 100;
}
bool Bleu(QRgb c) {
    return qBlue(c) > 140 && qRed(c) < 80 && qGreen(c) < 150;
}
bool Vert(QRgb c) {
    return qGreen(c) > 100 && qRed(c) < 80 && qBlue(c) < 80;
}
bool Encre(QRgb c) {
    return Rouge(c) || Bleu(c);
}

} // namespace

class TestFenetreSismogrammes : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;

    TFSismogrammes* Fenetre() const { return f->FSismogrammes.get(); }
    const QImage& Section() const {
        return Fenetre()->findChild<ImageWidget*>(QStringLiteral("section"))->Bitmap();
    }
    TFSismogrammes* Montrer() {
        f->AfSismogrammes->trigger();
        TFSismogrammes* s = Fenetre();
        if (!QTest::qWaitForWindowExposed(s))
            return nullptr;
        // The pointer goes to the window on top at its place: keep the main window out of the way.
        f->move(s->geometry().bottomRight() + QPoint(50, 50));
        return s;
    }
    // Where a station's seismogram is on the section from `debut` to `fin` seconds: `demi` units of
    // the section's scale each side of its distance (Ecretage: as far as a clipped pulse goes; less
    // than a half: clear of the neighbours' ordinary pulses).
    QRect Bande(int degre, double debut, double fin, double demi = Ecretage) const {
        const RepereSection& r = Fenetre()->Repere();
        const double unite = UniteSection(r);
        return QRect(QPoint(static_cast<int>(r.X(debut)), static_cast<int>(r.Y(degre) - demi * unite)),
                     QPoint(static_cast<int>(r.X(fin)), static_cast<int>(r.Y(degre) + demi * unite)));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init() {
        f = std::make_unique<TMainForm>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }
    void cleanup() { f.reset(); }

    void suitLesTraces();
    void impulsionsALeurColonne_data();
    void impulsionsALeurColonne();
    void amplification_data();
    void amplification();
    void ondesS();
    void stationsEtPointes();
    void exports();
    void stationsSurLeGlobe();
    void aCoteDuGlobe();
};

// Before any trace the window says so; a trace shows « calcul en cours » until the model is
// analysed, then the 36 seismograms of the default stations; the usual model's shadow zone is
// blank where iasp91 has its waves, while the stations beyond it record the waves through the core.
void TestFenetreSismogrammes::suitLesTraces() {
    QCOMPARE(QString(f->AfSismogrammes->text()).remove(QLatin1Char('&')), QStringLiteral("les sismogrammes"));
    QCOMPARE(f->AfSismogrammes->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    QVERIFY(!f->AfSismogrammes->toolTip().isEmpty());
    TFSismogrammes* s = Fenetre();
    QVERIFY(!s->isVisible());
    QVERIFY(!s->Donnees().modele && !s->Donnees().enCours);
    QCOMPARE(s->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Aucun tracé pour l'instant"));

    f->Modusu->trigger();
    QCOMPARE(s->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : modèle usuel, 201 rais"));
    if (f->AnalyseEnCours())
        QVERIFY(s->Donnees().enCours && !s->Donnees().modele);
    ATTENDRE_ANALYSE();
    QVERIFY(!s->Donnees().enCours);
    QCOMPARE(s->Donnees().modele, f->DerniereAnalyse.get());
    QCOMPARE(s->windowTitle(), QStringLiteral("Sismogrammes"));
    QVERIFY(Montrer());

    const AnalyseModele& a = *f->DerniereAnalyse;
    const AnalyseModele& iasp91 = AnalyseReelle(TypeOnde::P);
    const RepereSection& r = s->Repere();
    const QImage& image = Section();
    QCOMPARE(s->Donnees().stations, StationsParDefaut());
    QCOMPARE(r.TempsMax(), 1400.0);
    // Every station's seismogram is drawn: a dark line across most of the frame, in a row next to its
    // distance (the hatching of the shadow zone darkens one pixel in eight).
    const auto trait = [&](double degre) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int y = static_cast<int>(r.Y(degre)) + dy;
            const QRect ligne(r.Gauche() + 1, y, r.Droite() - r.Gauche() - 1, 1);
            if (outils::Compter(image, ligne, [](QRgb c) { return qGray(c) < 170; }) > 0.6 * ligne.width())
                return true;
        }
        return false;
    };
    // None half-way between two stations.
    int traces = 0;
    for (int d : StationsParDefaut()) {
        traces += trait(d) ? 1 : 0;
        QVERIFY2(!trait(d - 2.5), qPrintable(QString::number(d - 2.5)));
    }
    QCOMPARE(traces, 36);

    QVERIFY(a.zone.existe);
    int dansLaZone = 0;
    for (int d : StationsParDefaut()) {
        if (d < a.zone.debut || d > a.zone.fin)
            continue;
        ++dansLaZone;
        // Nothing moves the ground there: no pulse in colour over the whole seismogram, in particular
        // where iasp91's waves come (from 114 degrees on).
        QCOMPARE(outils::Compter(image, Bande(d, 0, r.TempsMax(), 0.45), Encre), 0);
        const double t = iasp91.tempsPremier[std::size_t(d)];
        if (t >= 0)
            QCOMPARE(outils::Compter(image, Bande(d, t - DureeOndelette, t + DureeOndelette), Encre), 0);
    }
    QCOMPARE(dansLaZone, 7); // 105 to 135: the usual model read as drawn leaves 102 to 137 degrees dark
    // Beyond it, the waves through the core; before it, the direct ones.
    QVERIFY(outils::Compter(image, Bande(150, 1100, 1300), Bleu) > 0);
    QCOMPARE(outils::Compter(image, Bande(150, 0, 1000), Rouge), 0);
    QVERIFY(outils::Compter(image, Bande(60, 500, 700), Rouge) > 0);
    // The observed shadow zone at the side, the model's hatched across.
    QCOMPARE(image.pixel(r.Droite() + 14, static_cast<int>(r.Y(120))), CouleurBandeOmbre);
    QCOMPARE(image.pixel(r.Droite() + 14, static_cast<int>(r.Y(90))), 0xFFFFFFFFu);
    outils::EcrireImage(s->ImageFenetre(), QStringLiteral("sismogrammes_modele_usuel.png"));

    // A model with no decrease of velocity (uniform): no shadow zone, a pulse at every station.
    f->ModUti->trigger();
    ATTENDRE_ANALYSE();
    for (int d : StationsParDefaut())
        QVERIFY2(outils::Compter(image, Bande(d, 0, s->Repere().TempsMax()), Rouge) > 0,
                 qPrintable(QString::number(d)));
    const RepereSection& u = s->Repere();
    const QRect cadre(QPoint(u.Gauche(), u.Haut() - DebordementSection(u)),
                      QPoint(u.Droite(), u.Bas() + DebordementSection(u)));
    QCOMPARE(outils::Compter(image, cadre, Bleu), 0); // the legend's blue line aside
    outils::EcrireImage(s->ImageFenetre(), QStringLiteral("sismogrammes_modele_uniforme.png"));
}

// A pulse starts in the pixel column of its arrival time, with nothing of it before, on the section
// and on the close-up, on a screen at 100 % and at 200 % (drawn at the screen's own pixels): the
// first motion a pupil points is the arrival.
void TestFenetreSismogrammes::impulsionsALeurColonne_data() {
    QTest::addColumn<int>("degre");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 2.0}) {
        const QByteArray suffixe = ratio > 1 ? " à 200 %" : "";
        QTest::newRow("45°" + suffixe) << 45 << ratio;
        QTest::newRow("60°" + suffixe) << 60 << ratio;
        QTest::newRow("150°" + suffixe) << 150 << ratio;
    }
}

void TestFenetreSismogrammes::impulsionsALeurColonne() {
    QFETCH(int, degre);
    QFETCH(qreal, ratio);
    f->Modusu->trigger();
    ATTENDRE_ANALYSE();
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    s->ChoisirStation(degre);
    QCOMPARE(s->StationChoisie(), degre);
    const std::vector<Impulsion> impulsions = ImpulsionsStation(*f->DerniereAnalyse, degre);
    QVERIFY(!impulsions.empty());
    const Impulsion& premiere = impulsions.front();
    const auto couleur = premiere.famille == FamilleOnde::Directe ? Rouge : Bleu;
    // Pixels of the pulse's colour from `avant` seconds before its arrival to `apres` after, `haut`
    // to `bas` (logical pixels), in a picture drawn at the ratio.
    const auto zone = [&](const auto& repere, double avant, double apres, double haut, double bas) {
        return QRect(QPoint(int(repere.X(premiere.temps - avant) * ratio), int(haut * ratio)),
                     QPoint(int(repere.X(premiere.temps + apres) * ratio), int(bas * ratio)));
    };

    // On the section: near the station's baseline (clear of its neighbours' pulses, clipped ones
    // too), from 4 s before, the leftmost pixel of the pulse's colour is at its arrival's column.
    const RepereSection& r = s->Repere();
    QImage section;
    DessinerSection(section, r, s->Donnees(), s->TailleSection(), ratio);
    QCOMPARE(section.size(), s->TailleSection() * ratio);
    const double unite = UniteSection(r);
    const double haut = r.Y(degre) - 0.45 * unite, bas = r.Y(degre) + 0.45 * unite;
    QRect encre = outils::Enveloppe(section, zone(r, 4, 3, haut, bas), couleur);
    QVERIFY(!encre.isNull());
    QVERIFY2(std::abs(encre.left() - r.X(premiere.temps) * ratio) <= 1.5 * ratio,
             qPrintable(QStringLiteral("%1 / %2").arg(encre.left()).arg(r.X(premiere.temps) * ratio)));

    // On the close-up, larger: the same, under the times written over the pulses.
    const RepereGrosPlan& g = s->RepereDuGrosPlan();
    QVERIFY(premiere.temps > g.Debut() && premiere.temps < g.Fin());
    QImage gros;
    DessinerGrosPlan(gros, g, s->Donnees(), s->TailleSection().width(), ratio);
    const double hautGros = LigneGrosPlan - Ecretage * UniteGrosPlan - 1;
    const double basGros = LigneGrosPlan + Ecretage * UniteGrosPlan;
    encre = outils::Enveloppe(gros, zone(g, 4, 3, hautGros, basGros), couleur);
    QVERIFY(!encre.isNull());
    QVERIFY2(std::abs(encre.left() - g.X(premiere.temps) * ratio) <= 1.5 * ratio,
             qPrintable(QStringLiteral("%1 / %2").arg(encre.left()).arg(g.X(premiere.temps) * ratio)));
    // The pulse is in its family's colour from its first motion on, where its wavelet crosses zero
    // too: no grey on the trace there (iasp91's dashed line aside).
    const auto gris = [](QRgb c) {
        return qGray(c) < 200 && std::abs(qRed(c) - qGreen(c)) < 12 && std::abs(qGreen(c) - qBlue(c)) < 12;
    };
    const double reel = AnalyseReelle(TypeOnde::P).tempsPremier[std::size_t(degre)];
    for (int x = int(g.X(premiere.temps + 0.5) * ratio); x <= int(g.X(premiere.temps + 4) * ratio); ++x)
        if (std::abs(x - g.X(reel) * ratio) > 3 * ratio)
            QVERIFY2(outils::Compter(gros,
                                     QRect(x, int(hautGros * ratio), 1, int((basGros - hautGros) * ratio)),
                                     gris) == 0,
                     qPrintable(QString::number(x)));
}

// The Hauteurs menu: every pulse as much taller, up to the clipping; the model's shadow zone stays
// empty however tall.
void TestFenetreSismogrammes::amplification_data() {
    QTest::addColumn<int>("gain");
    for (int gain : AmplificationsSection)
        QTest::newRow(QByteArray::number(gain)) << gain;
}

void TestFenetreSismogrammes::amplification() {
    QFETCH(int, gain);
    f->Modusu->trigger();
    ATTENDRE_ANALYSE();
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    QCOMPARE(s->Amplification(), AmplificationSectionDefaut);
    s->findChild<QAction*>(QStringLiteral("Amplification%1").arg(gain))->trigger();
    QCOMPARE(s->Amplification(), gain);
    QCOMPARE(s->findChild<QAction*>(QStringLiteral("PlusHaut"))->isEnabled(), gain < 8);
    QCOMPARE(s->findChild<QAction*>(QStringLiteral("MoinsHaut"))->isEnabled(), gain > 1);

    const AnalyseModele& analyse = *f->DerniereAnalyse;
    const Impulsion p90 = ImpulsionsStation(analyse, 90).front();
    QCOMPARE(p90.famille, FamilleOnde::Directe);
    const RepereSection& r = s->Repere();
    const double unite = UniteSection(r);
    const double attendue = std::min(gain * p90.amplitude / EchelleSection(analyse), Ecretage) * unite;
    const QRect encre = outils::Enveloppe(Section(), Bande(90, p90.temps - 2, p90.temps + 2), Rouge);
    QVERIFY(!encre.isNull());
    const double hauteur = r.Y(90) - encre.top();
    QVERIFY2(std::abs(hauteur - attendue) <= 1.5,
             qPrintable(QStringLiteral("%1 / %2").arg(hauteur).arg(attendue)));

    // The stations inside the zone whose neighbours are in it too: a clipped pulse of a station just
    // outside swings back as far as half a spacing past the next station's baseline.
    for (int d = analyse.zone.debut + 5; d <= analyse.zone.fin - 5; ++d)
        if (d % 5 == 0)
            QCOMPARE(outils::Compter(Section(), Bande(d, 0, r.TempsMax(), 0.4), Rouge) +
                         outils::Compter(Section(), Bande(d, 0, r.TempsMax(), 0.4), Bleu),
                     0);
}

// S waves: the S section, its title, iasp91's S waves, and nothing beyond the liquid core's
// shadow; the side band says where no direct S wave is observed.
void TestFenetreSismogrammes::ondesS() {
    f->OndesS->trigger();
    f->Modusu->trigger();
    ATTENDRE_ANALYSE();
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), QStringLiteral("Sismogrammes — ondes S"));
    QCOMPARE(s->Donnees().onde, TypeOnde::S);
    QCOMPARE(s->Donnees().reelle, &AnalyseReelle(TypeOnde::S));
    QVERIFY(s->Donnees().titre.contains(QStringLiteral("ondes S")));
    const RepereSection& r = s->Repere();
    const QImage& image = Section();
    QVERIFY(outils::Compter(image, Bande(60, 0, r.TempsMax()), Rouge) > 0);
    for (int d = 110; d <= 180; d += 5)
        QCOMPARE(outils::Compter(image, Bande(d, 0, r.TempsMax()), Encre), 0);
    QCOMPARE(image.pixel(r.Droite() + 14, static_cast<int>(r.Y(170))), CouleurBandeOmbre);
    // No S wave passes the liquid core: blue is nowhere, not even in the legend.
    QCOMPARE(outils::Compter(image, image.rect(), Bleu), 0);
    outils::EcrireImage(s->ImageFenetre(), QStringLiteral("sismogrammes_ondes_s.png"));
}

// Stations added in the field and removed by the menu or a right click; picks made with Ctrl+click
// or « Pointer les arrivées », kept by the lesson, shown on the section and on the travel-time curve
// and written in its CSV; a new trace clears them.
void TestFenetreSismogrammes::stationsEtPointes() {
    f->Modusu->trigger();
    ATTENDRE_ANALYSE();
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    Seance& lecon = f->seance.Etat();
    auto* section = s->findChild<ImageWidget*>(QStringLiteral("section"));
    const RepereSection& r = s->Repere();
    const auto point = [&](double temps, int degre) {
        return QPoint(static_cast<int>(r.X(temps)), static_cast<int>(r.Y(degre)));
    };

    // A click chooses a station: its waves in words under the close-up.
    QTest::mouseClick(section, Qt::LeftButton, {}, point(300, 60));
    QCOMPARE(s->StationChoisie(), 60);
    const double t60 = ImpulsionsStation(*f->DerniereAnalyse, 60).front().temps;
    auto* impulsions = s->findChild<QLabel*>(QStringLiteral("LImpulsions"));
    QVERIFY2(
        impulsions->text().startsWith(
            QStringLiteral("À 60°, début de chaque onde (son premier mouvement) : onde directe à %1\u00A0s")
                .arg(TexteNombre(t60, 1))),
        qPrintable(impulsions->text()));
    QVERIFY(lecon.pointes.empty());
    // The pointer's time is read under the section.
    QTest::mouseMove(section, point(612, 60));
    QVERIFY(s->findChild<QLabel*>(QStringLiteral("LLecture"))
                ->text()
                .startsWith(QStringLiteral("Station à 60° ; temps : 61")));

    // Ctrl+click: a pick of the wave named in the box.
    QTest::mouseClick(section, Qt::LeftButton, Qt::ControlModifier, point(t60, 60));
    QCOMPARE(lecon.pointes.size(), std::size_t(1));
    QCOMPARE(lecon.pointes[0].degre, 60);
    QCOMPARE(lecon.pointes[0].famille, FamilleOnde::Directe);
    QVERIFY(std::abs(lecon.pointes[0].temps - t60) <= 1 / r.PixelsParSeconde());
    QVERIFY(impulsions->text().contains(QStringLiteral("Vos pointés : onde directe à")));
    QVERIFY(outils::Compter(Section(), Bande(60, t60 - 10, t60 + 10), Vert) > 0);
    // A name of the pupil's own, picked on the close-up with « Pointer les arrivées » checked.
    s->findChild<QComboBox*>(QStringLiteral("OndePointee"))->setEditText(QStringLiteral("PP"));
    s->findChild<QAction*>(QStringLiteral("Pointer"))->setChecked(true);
    auto* grosPlan = s->findChild<ImageWidget*>(QStringLiteral("grosPlan"));
    const RepereGrosPlan& g = s->RepereDuGrosPlan();
    QTest::mouseClick(grosPlan, Qt::LeftButton, {}, QPoint(static_cast<int>(g.X(t60 + 20)), LigneGrosPlan));
    QCOMPARE(lecon.pointes.size(), std::size_t(2));
    QCOMPARE(lecon.pointes[1].etiquette, std::string("PP"));
    QVERIFY(std::abs(lecon.pointes[1].temps - (t60 + 20)) <= 1 / g.PixelsParSeconde());

    // The travel-time curve reads them from the lesson, and shows them.
    f->AfCourbe->trigger();
    TFCourbe* c = f->FCourbe.get();
    QVERIFY(QTest::qWaitForWindowExposed(c));
    QCOMPARE(c->Pointes(), lecon.pointes);
    const QImage& plot = c->findChild<ImageWidget*>(QStringLiteral("courbe"))->Bitmap();
    const RepereCourbe& rc = c->Repere();
    QVERIFY(outils::Compter(plot, QRect(int(rc.X(60)) - 5, int(rc.Y(t60)) - 5, 11, 11), Vert) > 0);
    // And its CSV lists them after the table.
    {
        outils::CaptureDialogues dialogues;
        QTemporaryDir dossier;
        dialogues.fichier = dossier.filePath(QStringLiteral("courbe.csv"));
        c->findChild<QAction*>(QStringLiteral("ExporterCsv"))->trigger();
        QVERIFY(dialogues.messages.isEmpty());
        QFile fichier(dialogues.fichier);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QStringList lignes = QString::fromUtf8(fichier.readAll().mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lignes[1], QString::fromStdString(EnteteComparaisonCsv(TypeOnde::P)));
        QCOMPARE(lignes[2 + 181], QString());
        QCOMPARE(lignes[2 + 182], QString::fromUtf8(TitrePointesCsv));
        QCOMPARE(lignes[2 + 183], QString::fromUtf8(EntetePointesCsv));
        QVERIFY(lignes[2 + 184].startsWith(QStringLiteral("60;")) &&
                lignes[2 + 184].endsWith(QStringLiteral(";onde directe")));
        QVERIFY(lignes[2 + 185].endsWith(QStringLiteral(";PP")));
    }

    // A station typed in the field; the station shown removed by the menu, with its picks.
    auto* champ = s->findChild<QSpinBox*>(QStringLiteral("NouvelleStation"));
    champ->setValue(62);
    s->findChild<QPushButton*>(QStringLiteral("BAjouter"))->click();
    QVERIFY(std::binary_search(lecon.stations.begin(), lecon.stations.end(), 62));
    QCOMPARE(s->Donnees().stations, lecon.stations);
    QCOMPARE(s->StationChoisie(), 62);
    s->ChoisirStation(60);
    s->findChild<QAction*>(QStringLiteral("RetirerStation"))->trigger();
    QVERIFY(!std::binary_search(lecon.stations.begin(), lecon.stations.end(), 60));
    QVERIFY(lecon.pointes.empty());
    QVERIFY(c->Pointes().empty());
    QCOMPARE(s->StationChoisie(), -1);
    // A right click on a seismogram offers to remove its station.
    QTest::mouseClick(section, Qt::RightButton, {}, point(300, 90));
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Retirer la station à 90°"));
    menu->actions().first()->trigger();
    menu->close();
    QVERIFY(!std::binary_search(lecon.stations.begin(), lecon.stations.end(), 90));
    s->findChild<QAction*>(QStringLiteral("StationsDefaut"))->trigger();
    QCOMPARE(lecon.stations, StationsParDefaut());

    // A new trace: the picks, read off the trace before, are gone; the stations stay.
    s->findChild<QAction*>(QStringLiteral("Pointer"))->setChecked(false);
    QTest::mouseClick(section, Qt::LeftButton, Qt::ControlModifier, point(t60, 60));
    QCOMPARE(lecon.pointes.size(), std::size_t(1));
    lecon.AjouterStation(33);
    f->RefIasp91->trigger();
    QVERIFY(lecon.pointes.empty());
    QVERIFY(c->Pointes().empty());
    QVERIFY(std::binary_search(lecon.stations.begin(), lecon.stations.end(), 33));
    ATTENDRE_ANALYSE();
}

// PNG at 300 dpi, a PDF page with its caption, the pulses' CSV; before any trace, a message.
void TestFenetreSismogrammes::exports() {
    outils::CaptureDialogues dialogues;
    QTemporaryDir dossier;
    TFSismogrammes* s = Fenetre();
    dialogues.fichier = dossier.filePath(QStringLiteral("rien.csv"));
    s->findChild<QAction*>(QStringLiteral("ExporterCsv"))->trigger();
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages[0].startsWith(QStringLiteral("Il n'y a pas encore de sismogrammes")));
    QVERIFY(!QFile::exists(dialogues.fichier));
    dialogues.messages.clear();

    f->Modusu->trigger();
    // Before its analysis is done, an export waits for it: a sheet never shows « calcul en cours ».
    dialogues.fichier = dossier.filePath(QStringLiteral("section.png"));
    s->findChild<QAction*>(QStringLiteral("ExporterPng"))->trigger();
    QVERIFY(dialogues.messages.isEmpty());
    const QImage png(dialogues.fichier);
    QVERIFY(!png.isNull());
    QCOMPARE(png.dotsPerMeterX(), 11811); // 300 dpi
    // Drawn again k times larger, not enlarged.
    QCOMPARE(png.width() % s->TailleSection().width(), 0);
    QVERIFY(png.width() / s->TailleSection().width() >= 2);
    QVERIFY(outils::Compter(png, png.rect(), Rouge) > 0 && outils::Compter(png, png.rect(), Bleu) > 0);

    dialogues.fichier = dossier.filePath(QStringLiteral("section.csv"));
    s->findChild<QAction*>(QStringLiteral("ExporterCsv"))->trigger();
    QVERIFY(dialogues.messages.isEmpty());
    QFile fichier(dialogues.fichier);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray attendu = QByteArray::fromStdString(
        TexteSismogrammesCsv(*f->DerniereAnalyse, StationsParDefaut(), "modèle usuel, 201 rais"));
    QCOMPARE(fichier.readAll(), attendu);

    dialogues.fichier = dossier.filePath(QStringLiteral("section.pdf"));
    s->findChild<QAction*>(QStringLiteral("ExporterPdf"))->trigger();
    QVERIFY(dialogues.messages.isEmpty());
    QFile pdf(dialogues.fichier);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    LECTURE_PDF_REQUISE();
    QCOMPARE(outils::NombrePagesPdf(dialogues.fichier), 1);
    const QList<QImage> pages = outils::PagesPdf(dialogues.fichier, 50);
    QCOMPARE(pages.size(), 1);
    QVERIFY(outils::Compter(pages.first(), pages.first().rect(), Rouge) > 0);
    outils::EcrireImage(pages.first(), QStringLiteral("feuille_sismogrammes.png"));
    const QString texte = outils::TextePdf(dialogues.fichier);
    QVERIFY2(texte.contains(QStringLiteral("Ondes directes du modèle")) &&
                 texte.contains(QStringLiteral("Ondes passées sous la chute de célérité")) &&
                 texte.contains(QStringLiteral("hauteurs données par le seul étalement des rais")),
             qPrintable(texte));
}

// While the window shows, the stations are marked round the globe and a click on the outline places
// one; hidden, the marks go and a click places nothing.
void TestFenetreSismogrammes::stationsSurLeGlobe() {
    f->Modusu->trigger();
    ATTENDRE_ANALYSE();
    TFSismogrammes* s = Montrer();
    QVERIFY(s);
    const Seance& lecon = f->seance.Etat();
    const auto place = [&](double degre, double ecart) {
        const PointGlobe p = f->CadreDuGlobe.PointDuContour(degre, f->AngleFoyer, ecart);
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    };
    const auto jaune = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 170 && qBlue(c) < 80; };
    const auto marque = [&](int degre, auto couleur) {
        const QImage globe = f->globe->ImageAffichee();
        const QPoint c = place(degre, 6);
        return outils::Compter(globe, QRect(c - QPoint(3, 3), QSize(7, 7)), couleur) > 0;
    };
    QVERIFY(marque(60, jaune));
    QVERIFY(!marque(62, jaune));
    QTest::mouseClick(f->globe, Qt::LeftButton, {}, place(62, 8));
    QVERIFY(std::binary_search(lecon.stations.begin(), lecon.stations.end(), 62));
    QCOMPARE(s->StationChoisie(), 62);
    QVERIFY(marque(62, Vert));
    QVERIFY(marque(60, jaune));

    s->close();
    QVERIFY(!marque(60, jaune));
    QTest::mouseClick(f->globe, Qt::LeftButton, {}, place(73, 8));
    QVERIFY(!std::binary_search(lecon.stations.begin(), lecon.stations.end(), 73));
}

// The window opens inside the screen and, on a projector's 1280 x 800 screen (the main window
// maximized), beside the globe whose stations it marks (run on that screen by
// tst_fenetre_sismogrammes_1280x800).
void TestFenetreSismogrammes::aCoteDuGlobe() {
    f->showMaximized();
    QTRY_VERIFY(f->isMaximized() || f->screen()->availableGeometry().width() < 1280);
    f->AfSismogrammes->trigger();
    TFSismogrammes* s = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(s));
    const QRect ecran = s->screen()->availableGeometry();
    QVERIFY(ecran.contains(s->frameGeometry()));
    if (ecran.width() >= 1280) {
        const QRect globe(f->globe->mapToGlobal(QPoint(0, 0)), f->globe->size());
        QVERIFY(!s->frameGeometry().intersects(globe));
        QVERIFY(s->width() >= s->minimumSizeHint().width());
    }
}

QTEST_MAIN(TestFenetreSismogrammes)
#include "tst_fenetre_sismogrammes.moc"
