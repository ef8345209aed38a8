// The travel-time curve window: the verdict's French texts, the window refreshed by the real main
// window's traces, the plot's pixels, the pointer read-out, the commands. With
// SONDAVEL_SORTIE_TESTS set, also writes the window's picture for three models there.
#include "output/gestion_impression.h"
#include "ui/common/dialogues.h"
#include "ui/common/format_qt.h"
#include "ui/common/image_widget.h"
#include "ui/courbe/courbe.h"
#include "ui/courbe/dessin_courbe.h"
#include "ui/courbe/iasp91.h"
#include "ui/courbe/texte_verdict.h"
#include "ui/main/form_sondavel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace sondavel;

Q_DECLARE_METATYPE(sondavel::VerdictCourbe)

namespace {

const QChar Nbsp(0x00A0);

QString Nb(QString s) {
    return s.replace(QLatin1Char('~'), Nbsp);
}

// Largest blue component around (x, y): the real curve is anti-aliased, two pixels wide.
int BleuAutour(const QImage& image, int x, int y) {
    int b = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb c = image.pixel(x + dx, y + dy);
            if (qRed(c) < 0x60)
                b = std::max(b, qBlue(c));
        }
    return b;
}

void Enregistrer(const QImage& image, const QString& nom) {
    const QString dossier = qEnvironmentVariable("SONDAVEL_SORTIE_TESTS");
    if (!dossier.isEmpty() && QDir().mkpath(dossier))
        image.save(QDir(dossier).filePath(nom));
}

} // namespace

class TestCourbe : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> f;

    TFCourbe* Fenetre() const { return f->FCourbe.get(); }
    QString TexteVerdictAffiche() const {
        return Fenetre()->findChild<QLabel*>(QStringLiteral("LVerdict"))->text();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textes_data();
    void textes();
    void actualiseeApresLesTraces();
    void lectureAuPointeur();
    void commandes();
};

void TestCourbe::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestCourbe::init() {
    f = std::make_unique<TMainForm>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
}

void TestCourbe::cleanup() {
    f.reset();
}

void TestCourbe::textes_data() {
    QTest::addColumn<VerdictCourbe>("verdict");
    QTest::addColumn<QString>("zoneModele");
    QTest::addColumn<QString>("bilanZone");
    QTest::addColumn<QStringList>("temps");

    const ZoneOmbre reelle{true, 99, 113};
    VerdictCourbe usuel;
    usuel.etat = EtatVerdict::AvecZoneOmbre;
    usuel.nbArrivees = 55;
    usuel.modele = {true, 98, 133};
    usuel.reelle = reelle;
    usuel.temps = {55, 14.5, 2.38, 15.6, 2.57, 30.9, 2.6, 155};
    const QStringList tempsUsuel{
        QStringLiteral("Comparés à 55 distances où les deux ont une arrivée :"),
        Nb(QStringLiteral("en moyenne, les ondes du modèle arrivent 2,4~% plus tard que dans la Terre "
                          "réelle (14~s)~;")),
        Nb(QStringLiteral("écart moyen, en avance ou en retard : 16~s (2,6~%)~;")),
        Nb(QStringLiteral("plus grand écart : 31~s de retard à 155° (2,6~%).")),
        Nb(QStringLiteral("Temps du modèle comptés par pas de 5~s : quelques secondes d'écart ne "
                          "comptent pas."))};
    QTest::newRow("modèle usuel")
        << usuel << QStringLiteral("Zone d'ombre du modèle : de 98° à 133° (aucun rai n'y arrive).")
        << QStringLiteral(
               "Comme la Terre réelle, le modèle a une zone d'ombre : elle commence 1° avant celle du "
               "calcul et se termine 20° après.")
        << tempsUsuel;

    VerdictCourbe uniforme;
    uniforme.etat = EtatVerdict::SansZoneOmbre;
    uniforme.nbArrivees = 100;
    uniforme.reelle = reelle;
    uniforme.temps = {1, -0.04, -0.04, 0.04, 0.04, -8.0, -1.25, 60};
    QTest::newRow("sans zone d'ombre, en avance")
        << uniforme
        << QStringLiteral(
               "Le modèle n'a pas de zone d'ombre : des rais arrivent à toutes les distances (les petits "
               "vides entre les points viennent seulement du nombre limité de rais tracés).")
        << QStringLiteral("La Terre réelle, elle, en a une : ce modèle ne l'explique pas.")
        << QStringList{
               QStringLiteral("Comparés à 1 distance où les deux ont une arrivée :"),
               Nb(QStringLiteral("en moyenne, les ondes du modèle arrivent en même temps que dans la Terre "
                                 "réelle~;")),
               Nb(QStringLiteral("écart moyen, en avance ou en retard : 0~s (0~%)~;")),
               Nb(QStringLiteral("plus grand écart : 8~s d'avance à 60° (1,2~%).")),
               Nb(QStringLiteral("Temps du modèle comptés par pas de 5~s : quelques secondes d'écart ne "
                                 "comptent pas."))};

    VerdictCourbe ailleurs = usuel;
    ailleurs.modele = {true, 30, 45};
    QTest::newRow("zone d'ombre ailleurs")
        << ailleurs << QStringLiteral("Zone d'ombre du modèle : de 30° à 45° (aucun rai n'y arrive).")
        << QStringLiteral("Le modèle a une zone d'ombre, mais pas au même endroit que la Terre réelle.")
        << tempsUsuel;

    VerdictCourbe aucun;
    aucun.etat = EtatVerdict::TropPeuDArrivees;
    aucun.reelle = reelle;
    QTest::newRow("aucune arrivée")
        << aucun
        << QStringLiteral("Aucun rai n'est revenu en surface : impossible de situer une zone d'ombre.")
        << QString()
        << QStringList{
               QStringLiteral("Aucune distance où comparer les temps du modèle à ceux de la Terre réelle.")};

    VerdictCourbe rien;
    rien.reelle = reelle;
    QTest::newRow("pas de tracé")
        << rien
        << Nb(QStringLiteral("Aucun tracé pour l'instant : tracez les rais sismiques (menu «~Tracer~») pour "
                             "comparer votre modèle à la Terre réelle."))
        << QString() << QStringList{};
}

void TestCourbe::textes() {
    QFETCH(VerdictCourbe, verdict);
    QFETCH(QString, zoneModele);
    QFETCH(QString, bilanZone);
    QFETCH(QStringList, temps);
    const TextesVerdict t = TexteVerdict(verdict);
    QCOMPARE(t.zoneModele, zoneModele);
    QCOMPARE(t.bilanZone, bilanZone);
    QCOMPARE(t.temps, temps);
    QCOMPARE(t.zoneReelle,
             QStringLiteral("Terre réelle : de 99° à 113° d'après le calcul des rais (iasp91) ; "
                            "observée : de 103° à 142° environ (bande rose)."));
    QVERIFY(t.note.contains(QStringLiteral("(98°)")) && t.note.contains(QStringLiteral("(114°)")));
}

void TestCourbe::actualiseeApresLesTraces() {
    TFCourbe* c = Fenetre();
    QVERIFY(c);
    QVERIFY(!c->isVisible());
    QCOMPARE(c->Verdict().etat, EtatVerdict::PasDeTrace);
    QVERIFY(TexteVerdictAffiche().contains(QStringLiteral("Aucun tracé pour l'instant")));

    // The usual model, traced by the main window: the hidden window follows.
    f->Modusu->trigger();
    QVERIFY(f->TempsDisponibles);
    const VerdictCourbe attendu = CalculerVerdict(f->TempsArrivee, true);
    QCOMPARE(c->Verdict().etat, EtatVerdict::AvecZoneOmbre);
    QCOMPARE(c->Verdict().modele.debut, attendu.modele.debut);
    QCOMPARE(c->Verdict().modele.fin, attendu.modele.fin);
    QCOMPARE(c->Verdict().temps.nb, attendu.temps.nb);
    QCOMPARE(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : modèle usuel, 201 rais"));
    QVERIFY(TexteVerdictAffiche().contains(QStringLiteral("Zone d'ombre du modèle : de %1° à %2°")
                                               .arg(attendu.modele.debut)
                                               .arg(attendu.modele.fin)));

    // The plot, drawn when the window is shown: a red dot on every degree reached, the real curve
    // in blue, the band in pink.
    f->AfCourbe->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(c));
    const auto* courbe = c->findChild<ImageWidget*>(QStringLiteral("courbe"));
    const QImage& image = courbe->Bitmap();
    const RepereCourbe& r = c->Repere();
    QCOMPARE(r.TempsMax(), 1400.0);
    int points = 0;
    for (int d = 0; d < NbDegres; ++d) {
        const int t = f->TempsArrivee[d];
        if (t < 0)
            continue;
        QCOMPARE(image.pixel(static_cast<int>(r.X(d)), static_cast<int>(r.Y(t))), CouleurModele);
        ++points;
    }
    QVERIFY(points > 40);
    for (int d : {20, 60, 90, 150, 175}) {
        if (f->TempsArrivee[d] >= 0)
            continue; // a red dot may lie over it
        QVERIFY2(BleuAutour(image, static_cast<int>(r.X(d)), static_cast<int>(r.Y(TempsIasp91[d]))) > 0xA0,
                 qPrintable(QString::number(d)));
    }
    QCOMPARE(image.pixel(static_cast<int>(r.X(110)), static_cast<int>(r.Y(300))), CouleurBandeOmbre);
    QCOMPARE(image.pixel(static_cast<int>(r.X(80)), static_cast<int>(r.Y(300))), 0xFFFFFFFFu);
    Enregistrer(c->ImageFenetre(), QStringLiteral("courbe_modele_usuel.png"));

    // The uniform entered model: no shadow zone, the time axis stretched for its slow waves.
    f->ModUti->trigger();
    QCOMPARE(c->Verdict().etat, EtatVerdict::SansZoneOmbre);
    QCOMPARE(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : modèle entré, 201 rais"));
    QVERIFY(TexteVerdictAffiche().contains(QStringLiteral("Le modèle n'a pas de zone d'ombre")));
    QCOMPARE(c->Repere().TempsMax(), 2000.0);
    Enregistrer(c->ImageFenetre(), QStringLiteral("courbe_modele_uniforme.png"));

    // A model of our own with a core, traced with 101 rays.
    for (int i = 0; i < NbEchantillons; ++i)
        f->Profils[1][i] = i < 110 ? 8.0 + 0.02 * i : 5.0;
    f->ScrollBar1->setValue(50);
    f->BRetracer->click();
    QCOMPARE(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : modèle entré, 101 rais"));
    QCOMPARE(c->Verdict().etat, EtatVerdict::AvecZoneOmbre);
    Enregistrer(c->ImageFenetre(), QStringLiteral("courbe_modele_noyau.png"));
}

void TestCourbe::lectureAuPointeur() {
    // The window is built after the trace (and after another ray count was chosen, not traced):
    // it shows the trace that was made.
    f->Modusu->trigger();
    f->ScrollBar1->setValue(50);
    f->AfCourbe->trigger();
    TFCourbe* c = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(c));
    QCOMPARE(c->findChild<QLabel*>(QStringLiteral("LTrace"))->text(),
             QStringLiteral("Dernier tracé : modèle usuel, 201 rais"));
    QCOMPARE(c->Verdict().etat, EtatVerdict::AvecZoneOmbre);
    // The pointer goes to the window on top at its place: keep the main window out of the way.
    f->move(c->geometry().bottomRight() + QPoint(50, 50));
    auto* courbe = c->findChild<ImageWidget*>(QStringLiteral("courbe"));
    auto* lecture = c->findChild<QLabel*>(QStringLiteral("LLecture"));
    const RepereCourbe& r = c->Repere();

    int atteint = 60;
    while (f->TempsArrivee[atteint] < 0)
        ++atteint;
    QTest::mouseMove(courbe, QPoint(static_cast<int>(r.X(atteint)), 200));
    QCOMPARE(lecture->text(), Nb(QStringLiteral("Distance : %1° ; modèle : %2~s ; Terre réelle : %3~s")
                                     .arg(atteint)
                                     .arg(f->TempsArrivee[atteint])
                                     .arg(TexteNombre(TempsIasp91[atteint], 1))));
    QTest::mouseMove(courbe, QPoint(static_cast<int>(r.X(105)), 200));
    QCOMPARE(
        lecture->text(),
        QStringLiteral("Distance : 105° ; modèle : aucun rai ; Terre réelle : aucun rai (zone d'ombre)"));
    QCOMPARE(TexteLecture(60, f->TempsArrivee, true).contains(Nb(QStringLiteral("608,3~s"))), true);
    // Left of the axis, nothing is read.
    QTest::mouseMove(courbe, QPoint(r.Gauche() - 20, 200));
    QVERIFY(lecture->text().startsWith(QStringLiteral("Pointez")));
}

void TestCourbe::commandes() {
    QVERIFY(!Fenetre()->isVisible());
    f->AfCourbe->trigger();
    TFCourbe* c = Fenetre();
    QVERIFY(QTest::qWaitForWindowExposed(c));
    QCOMPARE(f->AfCourbe->text(), QStringLiteral("la courbe des temps d'arrivée"));
    QCOMPARE(c->windowTitle(), QStringLiteral("Courbe des temps d'arrivée"));
    f->Modusu->trigger();

    // Copy: the plot and the verdict beside it.
    QApplication::clipboard()->clear();
    c->findChild<QAction*>(QStringLiteral("Copier"))->trigger();
    const QImage copie = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(copie.size(), QSize(964, 456));
    QCOMPARE(copie, c->ImageFenetre().convertToFormat(QImage::Format_ARGB32));
    const QImage& plot = c->findChild<ImageWidget*>(QStringLiteral("courbe"))->Bitmap();
    const RepereCourbe& r = c->Repere();
    for (const QPoint p : {QPoint(static_cast<int>(r.X(110)), static_cast<int>(r.Y(300))),
                           QPoint(r.Gauche(), 200), QPoint(300, r.Bas())})
        QCOMPARE(copie.pixel(p + QPoint(8, 8)), plot.pixel(p));
    QCOMPARE(copie.pixel(copie.width() - 4, copie.height() - 4), 0xFFFFFFFFu);

    // Print: hidden without a printer, like the main window's; the hook gets the same picture.
    QAction* imprimer = c->findChild<QAction*>(QStringLiteral("Imprimer"));
    QCOMPARE(imprimer->isVisible(), f->Imprimer->isVisible());
    {
        // The main window's print routine: with no printer it says so and hides both commands.
        QStringList messages;
        RemplacerMessageErreur([&](QWidget*, const QString& t) { messages << t; });
        f->FGestimprim->SansImprimante = true;
        imprimer->setVisible(true);
        f->Imprimer->setVisible(true);
        imprimer->trigger();
        RemplacerMessageErreur(nullptr);
        QCOMPARE(messages, QStringList{QStringLiteral("Pas d'imprimante disponible")});
        QVERIFY(!imprimer->isVisible());
        QVERIFY(!f->Imprimer->isVisible());
    }
    QList<QImage> imprimees;
    c->setImprimeur([&](const QImage& image) { imprimees << image; });
    imprimer->trigger();
    QCOMPARE(imprimees.size(), 1);
    QCOMPARE(imprimees[0].convertToFormat(QImage::Format_ARGB32), copie);

    // Closing only hides it; it keeps following the traces.
    c->findChild<QAction*>(QStringLiteral("Fermer"))->trigger();
    QVERIFY(!c->isVisible());
    QCOMPARE(f->FCourbe.get(), c);
    f->ModUti->trigger();
    QCOMPARE(c->Verdict().etat, EtatVerdict::SansZoneOmbre);
}

QTEST_MAIN(TestCourbe)
#include "tst_courbe.moc"
