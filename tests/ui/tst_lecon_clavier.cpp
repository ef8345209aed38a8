// The lesson at the keyboard: the shortcuts and tooltips of the windows, the model entry that
// undoes its points, the label that names the model of the rays on screen, and the curve window
// beside the globe.
#include "../output/outils_sortie.h"
#include "commun/capture_dialogues.h"
#include "commun/images_sortie.h"
#include "core/saisie/saisie_modele.h"
#include "ui/common/image_widget.h"
#include "ui/courbe/courbe.h"
#include "ui/courbe/dessin_courbe.h"
#include "ui/main/form_sondavel.h"
#include "ui/moho/moho.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolTip>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace sondavel;

namespace {

// True when the action is shown in a menu or the menu bar of this window (not of a window that
// it owns).
bool DansLaFenetre(QAction* a, QWidget* fenetre) {
    for (QObject* o : a->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o); w && (w->window() == fenetre || qobject_cast<QMenu*>(w)))
            if (!qobject_cast<QMenu*>(w) || w->parentWidget() == nullptr ||
                w->parentWidget()->window() == fenetre)
                return true;
    return false;
}

// Every command of a window that the user sees in its menus or menu bar, and the menus' titles.
QList<QAction*> Commandes(QWidget* fenetre) {
    QList<QAction*> commandes;
    for (QAction* a : fenetre->findChildren<QAction*>())
        if (!a->isSeparator() && !a->text().isEmpty() && DansLaFenetre(a, fenetre))
            commandes << a;
    return commandes;
}

// The controls of a window: what the user clicks, drags or types into (Qt's own parts left out).
QList<QWidget*> Controles(QWidget* fenetre) {
    QList<QWidget*> controles;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (w->window() != fenetre || w->objectName().startsWith(QLatin1String("qt_")) ||
            w->objectName().isEmpty())
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<ImageWidget*>(w))
            controles << w;
    }
    return controles;
}

QChar Mnemonique(const QString& texte) {
    for (qsizetype i = 0; i + 1 < texte.size(); ++i) {
        if (texte[i] == QLatin1Char('&'))
            return texte[i + 1] == QLatin1Char('&') ? QChar() : texte[i + 1].toLower();
    }
    return QChar();
}

bool MemesOctets(const VelocityProfile& a, const VelocityProfile& b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

} // namespace

class TstLeconClavier : public QObject {
    Q_OBJECT

    // Message boxes written down, file dialogs cancelled and counted.
    std::unique_ptr<outils::CaptureDialogues> seams;
    int dialoguesOuverts = 0;
    std::unique_ptr<TMainForm> f;

    void Tracer(QAction* commande) {
        commande->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    }

private slots:
    void init();
    void cleanup();
    void raccourcis_data();
    void raccourcis();
    void raccourcisDepuisLeFocus_data();
    void raccourcisDepuisLeFocus();
    void nombreDeRaisAuClavier_data();
    void nombreDeRaisAuClavier();
    void raccourcisEtMnemoniquesDistincts();
    void aides();
    void annulerLesPoints_data();
    void annulerLesPoints();
    void partirDuModeleAffiche();
    void annulerApresChangementDOnde();
    void modeleAffiche();
    void courbeACoteDuGlobe();
    void courbeNette();
};

void TstLeconClavier::init() {
    seams = std::make_unique<outils::CaptureDialogues>();
    dialoguesOuverts = 0;
    seams->pendantDialogue = [this] { ++dialoguesOuverts; };
    f = std::make_unique<TMainForm>();
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
}

void TstLeconClavier::cleanup() {
    f.reset();
    seams.reset();
}

void TstLeconClavier::raccourcis_data() {
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("commande");
    QTest::newRow("Charger") << "Ctrl+O"
                             << "ChargerMod";
    QTest::newRow("Sauvegarder") << "Ctrl+S"
                                 << "SauveMod";
    QTest::newRow("Copier") << "Ctrl+C"
                            << "Copier";
    QTest::newRow("Exporter en PNG") << "Ctrl+E"
                                     << "ExporterPng";
    QTest::newRow("Informations") << "F1"
                                  << "Informations";
    QTest::newRow("Annuler le dernier point") << "Ctrl+Z"
                                              << "AnnulerPoint";
    QTest::newRow("Quitter") << "Ctrl+Q"
                             << "Quitter";
}

// Each shortcut, pressed on the main window, runs its command once.
void TstLeconClavier::raccourcis() {
    QFETCH(QString, touches);
    QFETCH(QString, commande);
    auto* action = f->findChild<QAction*>(commande);
    QVERIFY(action);
    if (action == f->AnnulerPoint) {
        f->DefMod->trigger();
        QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(112, 86));
    }
    QVERIFY(action->isEnabled());
    QSignalSpy declenchee(action, &QAction::triggered);
    QTest::keySequence(f.get(), QKeySequence(touches));
    QCOMPARE(declenchee.count(), 1);
    if (action == f->ChargerMod || action == f->SauveMod || action == f->ExporterPng)
        QCOMPARE(dialoguesOuverts, 1);
}

void TstLeconClavier::raccourcisDepuisLeFocus_data() {
    QTest::addColumn<QString>("lieu");
    QTest::newRow("démarrage") << "";
    QTest::newRow("clic sur le graphe") << "graphe";
    QTest::newRow("clic sur le globe") << "globe";
    QTest::newRow("clic sur le nombre de rais") << "rais";
    QTest::newRow("vitesse changée au clavier") << "vitesse";
}

// The keys pressed where the keyboard is, as the pupil presses them: after start-up, after a click
// on the graph, the globe or the ray count, after typing a speed, every announced shortcut reaches
// its command.
void TstLeconClavier::raccourcisDepuisLeFocus() {
    QFETCH(QString, lieu);
    // A point entered (without a click, which would move the keyboard) so that Ctrl+Z has work.
    f->DefMod->trigger();
    f->GrapheMouseDown(Qt::LeftButton, {}, 112, 86);
    if (lieu == QStringLiteral("graphe")) {
        QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(200, 60));
    } else if (lieu == QStringLiteral("globe")) {
        QTest::mouseClick(f->globe, Qt::LeftButton, {}, QPoint(250, 250));
    } else if (lieu == QStringLiteral("rais")) {
        QTest::mouseClick(f->ScrollBar1, Qt::LeftButton, {}, QPoint(f->ScrollBar1->width() - 4, 8));
    } else if (lieu == QStringLiteral("vitesse")) {
        QLineEdit* texte = f->VitTrace->findChild<QLineEdit*>();
        QTest::mouseClick(texte, Qt::LeftButton);
        QTest::keyClick(texte, Qt::Key_End);
        QTest::keyClick(texte, Qt::Key_0);
        QCOMPARE(f->VitTrace->value(), 50);
    }
    QWidget* clavier = QApplication::focusWidget();
    QVERIFY(clavier);
    QVERIFY2(!qobject_cast<QLineEdit*>(clavier) || lieu == QStringLiteral("vitesse"),
             qPrintable(clavier->objectName()));
    const std::pair<const char*, QAction*> touches[] = {
        {"Ctrl+Z", f->AnnulerPoint}, {"Ctrl+C", f->Copier},   {"Ctrl+E", f->ExporterPng},
        {"Ctrl+O", f->ChargerMod},   {"Ctrl+S", f->SauveMod}, {"F1", f->Informations},
    };
    for (const auto& [sequence, action] : touches) {
        QSignalSpy declenchee(action, &QAction::triggered);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QString::fromLatin1(sequence)));
        QVERIFY2(declenchee.count() == 1, sequence);
    }
}

void TstLeconClavier::nombreDeRaisAuClavier_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("rais");
    QTest::newRow("flèche droite") << int(Qt::Key_Right) << 205;
    QTest::newRow("flèche gauche") << int(Qt::Key_Left) << 197;
    QTest::newRow("flèche haut") << int(Qt::Key_Up) << 205;
    QTest::newRow("page haut") << int(Qt::Key_PageUp) << 205;
    QTest::newRow("page bas") << int(Qt::Key_PageDown) << 197;
    QTest::newRow("début") << int(Qt::Key_Home) << 41;
    QTest::newRow("fin") << int(Qt::Key_End) << 2001;
}

// The ray count, reached by Tab from the globe, answers the keys of a slider.
void TstLeconClavier::nombreDeRaisAuClavier() {
    QFETCH(int, touche);
    QFETCH(int, rais);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->globe));
    QWidget* suivant = f->globe;
    while (suivant != f->ScrollBar1 && (suivant = suivant->nextInFocusChain()) != f->globe)
        ;
    QCOMPARE(suivant, static_cast<QWidget*>(f->ScrollBar1));
    f->ScrollBar1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
    QCOMPARE(f->NbTraces, rais);
    QVERIFY(f->LNbTraces->text().endsWith(QString::number(rais)));
}

// No two commands of the main window share a shortcut, none takes Ctrl+I (it shows "Imprimer"
// and goes on to the focused control), and within a menu no two entries share a mnemonic.
void TstLeconClavier::raccourcisEtMnemoniquesDistincts() {
    QHash<QKeySequence, QString> vus;
    for (QAction* a : f->findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts()) {
            QVERIFY2(
                !vus.contains(k),
                qPrintable(QStringLiteral("%1 : %2 et %3").arg(k.toString(), vus.value(k), a->objectName())));
            vus.insert(k, a->objectName());
        }
    QVERIFY(!vus.contains(QKeySequence(Qt::CTRL | Qt::Key_I)));
    QVERIFY(vus.contains(QKeySequence(Qt::Key_Escape)));

    QList<QWidget*> menus{f->menuBar()};
    for (QMenu* m : f->findChildren<QMenu*>())
        menus << m;
    for (QWidget* menu : menus) {
        QHash<QChar, QString> lettres;
        for (QAction* a : menu->actions()) {
            const QChar m = Mnemonique(a->text());
            if (m.isNull())
                continue;
            QVERIFY2(!lettres.contains(m), qPrintable(a->text() + QStringLiteral(" / ") + lettres.value(m)));
            lettres.insert(m, a->text());
        }
    }
    // Ctrl+I still shows "Imprimer" (when a printer is installed) and hides it again.
    const bool visible = f->Imprimer->isVisible();
    QTest::keyClick(f.get(), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(f.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(f->Imprimer->isVisible(), visible);
}

// Every command and control of the main, Moho and curve windows says in a sentence what it does
// (not the command's own text, which Qt gives when there is no tooltip).
void TstLeconClavier::aides() {
    for (QWidget* fenetre : {static_cast<QWidget*>(f.get()), static_cast<QWidget*>(&*f->FMoho),
                             static_cast<QWidget*>(&*f->FCourbe)}) {
        for (QAction* a : Commandes(fenetre)) {
            const QString aide = a->toolTip();
            QVERIFY2(aide != QString(a->text()).remove(QLatin1Char('&')) && aide.endsWith(QLatin1Char('.')),
                     qPrintable(fenetre->objectName() + QStringLiteral(" : ") + a->objectName() +
                                QLatin1Char('/') + a->text()));
        }
        for (QWidget* c : Controles(fenetre))
            QVERIFY2(c->toolTip().endsWith(QLatin1Char('.')),
                     qPrintable(fenetre->objectName() + QStringLiteral(" : ") + c->objectName()));
    }
    // The commands that sit on the main window's menu bar itself show their sentence too.
    for (QAction* a : {f->Quitter, f->Copier, f->Detail, f->Informations}) {
        const QRect zone = f->menuBar()->actionGeometry(a);
        QHelpEvent survol(QEvent::ToolTip, zone.center(), f->menuBar()->mapToGlobal(zone.center()));
        QApplication::sendEvent(f->menuBar(), &survol);
        QTRY_COMPARE(QToolTip::text(), a->toolTip());
        QToolTip::hideText();
    }
}

void TstLeconClavier::annulerLesPoints_data() {
    QTest::addColumn<QString>("suite"); // x:y pixels of the graph, U for Ctrl+Z
    QTest::addColumn<int>("points");    // marks shown at the end
    QTest::newRow("trois points, un annulé") << "60:120 112:86 158:60 U" << 2;
    QTest::newRow("tout annulé") << "60:120 112:86 U U U" << 0;
    QTest::newRow("annuler puis reprendre") << "60:120 U 129:30 158:150 U 200:40" << 2;
    QTest::newRow("remise à zéro annulée") << "112:86 10:100 U 200:250" << 2;
    QTest::newRow("de droite à gauche") << "200:60 129:150 U 60:30" << 1;
}

// Clicks on the graph and Ctrl+Z: the entered model is, byte for byte, what the plain entry gives
// with the clicks that were not undone; each point kept is marked on the graph.
void TstLeconClavier::annulerLesPoints() {
    QFETCH(QString, suite);
    QFETCH(int, points);
    f->DefMod->trigger();
    QVERIFY(!f->AnnulerPoint->isEnabled());
    const VelocityProfile depart = f->Profils[1];
    std::vector<QPoint> gardes;
    for (const QString& pas : suite.split(QLatin1Char(' '))) {
        if (pas == QLatin1String("U")) {
            QTest::keyClick(f.get(), Qt::Key_Z, Qt::ControlModifier);
            if (!gardes.empty())
                gardes.pop_back();
        } else {
            const QStringList xy = pas.split(QLatin1Char(':'));
            const QPoint p(xy[0].toInt(), xy[1].toInt());
            QTest::mouseClick(f->graphe, Qt::LeftButton, {}, p);
            gardes.push_back(p);
        }
        VelocityProfile attendu = depart;
        int dernier = 0;
        for (const QPoint& p : gardes)
            SaisirPoint(attendu, dernier, f->CadreDuGraphe.IndiceSous(p.x()),
                        f->CadreDuGraphe.CeleriteSous(p.y()), f->CeleriteDefaut);
        QVERIFY2(MemesOctets(f->Profils[1], attendu), qPrintable(pas));
        QCOMPARE(f->DernierIndice, dernier);
        QCOMPARE(f->AnnulerPoint->isEnabled(), !gardes.empty());
    }

    QCOMPARE(int(f->HistoriqueEntree.Points().size()), points);
    // The marks: orange discs on the graph as shown, none in the picture that is copied.
    const QImage affichee = f->graphe->ImageAffichee();
    for (const PointSaisi& p : f->HistoriqueEntree.Points()) {
        const int x = f->CadreDuGraphe.OrigineX() + p.indice * f->CadreDuGraphe.LargeurTrace() / 250;
        const int y = int(f->CadreDuGraphe.Y(p.celerite));
        QCOMPARE(affichee.pixel(x, y), qRgb(255, 140, 0));
        QVERIFY(f->graphe->Bitmap().pixel(x, y) != qRgb(255, 140, 0));
    }
    outils::EcrireImage(
        affichee, QStringLiteral("saisie_points_%1.png").arg(QString::fromUtf8(QTest::currentDataTag())));

    // OK ends the entry: no mark, no undo.
    f->BOKModClick();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    QVERIFY(!f->AnnulerPoint->isEnabled());
    QCOMPARE(f->graphe->ImageAffichee(), f->graphe->Bitmap().convertToFormat(QImage::Format_ARGB32));
}

// The pupil takes the real Earth and takes its core away: iasp91, "Partir du modèle affiché",
// one click at the top of the core with a mantle's velocity. Ctrl+Z gives iasp91 back.
void TstLeconClavier::partirDuModeleAffiche() {
    Tracer(f->RefIasp91);
    const VelocityProfile iasp91 = f->Profils[1];
    QCOMPARE(f->NomModeleActif(), QStringLiteral("iasp91"));
    f->PartirModele->trigger();
    QVERIFY(f->DefMod->isChecked());
    QVERIFY(f->graphe->isVisible());
    QVERIFY(MemesOctets(f->Profils[1], iasp91));
    QCOMPARE(f->NomModeleActif(), QStringLiteral("iasp91"));

    // The core's top (2891 km) and 13.7 km/s.
    const QPoint noyau(int(f->CadreDuGraphe.X(2891)), int(f->CadreDuGraphe.Y(13.7)));
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, noyau);
    const int k = f->CadreDuGraphe.IndiceSous(noyau.x());
    for (int i = 0; i < NbEchantillons; ++i)
        QCOMPARE(f->Profils[1][std::size_t(i)],
                 i < k ? iasp91[std::size_t(i)] : f->CadreDuGraphe.CeleriteSous(noyau.y()));
    QCOMPARE(f->NomModeleActif(), QStringLiteral("modèle entré"));
    outils::EcrireImage(f->graphe->ImageAffichee(), QStringLiteral("saisie_iasp91_sans_noyau.png"));

    QTest::keySequence(f.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(MemesOctets(f->Profils[1], iasp91));
    QCOMPARE(f->NomModeleActif(), QStringLiteral("iasp91"));
}

// Each wave keeps its own entry: points clicked in P are not undone into the S model, and come
// back with P waves, their undo with them.
void TstLeconClavier::annulerApresChangementDOnde() {
    f->DefMod->trigger();
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(112, 86));
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(200, 60));
    const VelocityProfile entreeP = f->Profils[1];
    const int dernierP = f->DernierIndice;
    QCOMPARE(int(f->HistoriqueEntree.Niveaux()), 2);

    f->OndesS->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    QCOMPARE(f->Onde, TypeOnde::S);
    const VelocityProfile entreeS = f->Profils[1];
    QTest::keyClick(f.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(MemesOctets(f->Profils[1], entreeS));
    for (double v : f->Profils[1])
        QCOMPARE(v, CeleriteDefautSKmS);

    f->OndesP->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f->PretATracer, 60000);
    QVERIFY(MemesOctets(f->Profils[1], entreeP));
    QCOMPARE(f->DernierIndice, dernierP);
    QCOMPARE(int(f->HistoriqueEntree.Niveaux()), 2);
}

// The label beside the globe says whose rays are drawn and how many, and what "Tracer" traces.
void TstLeconClavier::modeleAffiche() {
    QLabel* l = f->findChild<QLabel*>(QStringLiteral("LModeleAffiche"));
    QVERIFY(l);
    QVERIFY(l->isVisible());
    // Right of the globe, above the caption, clear of every other control.
    QVERIFY(l->x() >= f->globe->geometry().right());
    QVERIFY(l->geometry().bottom() < f->LTitre->y());
    QVERIFY(f->Client->rect().contains(l->geometry()));
    for (QWidget* autre : {static_cast<QWidget*>(f->LTitre), static_cast<QWidget*>(f->globe),
                           static_cast<QWidget*>(f->PanelChoix), static_cast<QWidget*>(f->Panel13)})
        QVERIFY(!l->geometry().intersects(autre->geometry()));

    QVERIFY2(l->text().startsWith(QStringLiteral("Aucun rai tracé.\n« Tracer » utilise le modèle de départ, "
                                                 "uniforme : 6.72 km/s à toute profondeur, 201 rais.")),
             qPrintable(l->text()));
    outils::EcrireImage(f->grab().toImage(), QStringLiteral("modele_affiche_depart.png"));

    Tracer(f->Rais);
    QCOMPARE(l->text(), QStringLiteral("Rais du globe : modèle entré, 201 rais"));
    Tracer(f->Modusu);
    QCOMPARE(l->text(), QStringLiteral("Rais du globe : modèle usuel, 201 rais"));
    f->ScrollBar1->setValue(150);
    QCOMPARE(l->text(), QStringLiteral("Rais du globe : modèle usuel, 201 rais\n"
                                       "« Tracer » utilisera : modèle usuel, 301 rais."));
    Tracer(f->RefAk135);
    QCOMPARE(l->text(), QStringLiteral("Rais du globe : ak135, 301 rais"));
    outils::EcrireImage(f->grab().toImage(), QStringLiteral("modele_affiche_ak135.png"));
    Tracer(f->OndesS);
    QVERIFY2(l->text().startsWith(QStringLiteral("Rais du globe : ")) &&
                 l->text().contains(QStringLiteral(" (ondes S), 301 rais")),
             qPrintable(l->text()));
    // A click on the graph changes the model: the rays stay those of the last trace.
    Tracer(f->OndesP);
    const QString avant = l->text();
    f->DefMod->trigger();
    QTest::mouseClick(f->graphe, Qt::LeftButton, {}, QPoint(112, 86));
    QCOMPARE(l->text(), avant + QStringLiteral("\n« Tracer » utilisera : modèle entré, 301 rais."));
}

// The curve window opens beside the globe, not over it, whenever the screen is as wide as a
// projector's (1280 pixels; run again on 1280 x 800 and 1920 x 1080 screens): wide beside the main
// window when there is room, else narrow (the verdict under the plot), the main window moved to
// the screen's left edge if need be. Both stay on the screen, the plot in view, the verdict
// reachable by scrolling.
void TstLeconClavier::courbeACoteDuGlobe() {
    Tracer(f->Modusu);
    QTRY_VERIFY_WITH_TIMEOUT(!f->AnalyseEnCours(), 60000);
    f->AfCourbe->trigger();
    auto* c = static_cast<TFCourbe*>(&*f->FCourbe);
    QVERIFY(QTest::qWaitForWindowExposed(c));
    const QRect ecran = f->screen()->availableGeometry();
    const QRect globe(f->globe->mapToGlobal(QPoint(0, 0)), f->globe->size());
    const QRect cadre = c->frameGeometry();
    const QRect principale = f->frameGeometry();
    QVERIFY2(ecran.contains(cadre), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(cadre.x())
                                                   .arg(cadre.y())
                                                   .arg(cadre.width())
                                                   .arg(cadre.height())));
    if (ecran.width() >= principale.width())
        QVERIFY(ecran.contains(principale));
    if (ecran.width() >= 1280) {
        // Nor the panels the pupil works with beside it: the model's frame and the speed box.
        QVERIFY(!cadre.intersects(globe));
        for (const QWidget* panneau :
             {static_cast<QWidget*>(f->LModeleAffiche), static_cast<QWidget*>(f->Panel13)})
            QVERIFY2(!cadre.intersects(QRect(panneau->mapToGlobal(QPoint(0, 0)), panneau->size())),
                     panneau->objectName().toUtf8());
    }
    if (ecran.right() - principale.right() >= c->TailleNaturelle(FormeCourbe::Large).width() + 4) {
        QCOMPARE(c->Forme(), FormeCourbe::Large);
        QVERIFY(!cadre.intersects(principale));
    }
    auto* feuille = c->findChild<QWidget*>(QStringLiteral("Feuille"));
    auto* verdict = c->findChild<QLabel*>(QStringLiteral("LVerdict"));
    auto* defilement = c->findChild<QAbstractScrollArea*>(QStringLiteral("Defilement"));
    QVERIFY(feuille->geometry().contains(verdict->geometry().translated(feuille->pos())));
    auto* plot = c->findChild<QWidget*>(QStringLiteral("courbe"));
    QVERIFY(defilement->viewport()->height() >= plot->height() + 16);
    if (c->Forme() != FormeCourbe::Large) {
        // All of the verdict's text is on the sheet, under the plot; the sheet scrolls to it.
        QCOMPARE(verdict->height(), verdict->heightForWidth(verdict->width()));
        QVERIFY(verdict->y() >= plot->geometry().bottom());
        QCOMPARE(defilement->verticalScrollBar()->maximum(),
                 std::max(0, feuille->height() - defilement->viewport()->height()));
        // Copies are of the wide layout all the same.
        QCOMPARE(c->ImageFenetre().size(), QSize(LargeurCourbe + 340 + 24, HauteurCourbe + 16));
        QVERIFY(verdict->y() >= plot->geometry().bottom());
        QCOMPARE(plot->size(),
                 QSize(c->Forme() == FormeCourbe::Compacte ? FormatCompact().largeur : LargeurCourbe,
                       c->Forme() == FormeCourbe::Compacte ? FormatCompact().hauteur : HauteurCourbe));
    }
    QImage vue(ecran.size(), QImage::Format_RGB32);
    vue.fill(Qt::darkGray);
    {
        QPainter p(&vue);
        p.drawImage(f->geometry().topLeft() - ecran.topLeft(), f->grab().toImage());
        p.drawImage(c->geometry().topLeft() - ecran.topLeft(), c->grab().toImage());
    }
    outils::EcrireImage(vue, QStringLiteral("ecran_%1x%2.png").arg(ecran.width()).arg(ecran.height()));
}

// The plot is drawn at the screen's pixel ratio (run again at QT_SCALE_FACTOR=2); the picture
// that is copied stays the plot pixel for pixel.
void TstLeconClavier::courbeNette() {
    Tracer(f->Modusu);
    QTRY_VERIFY_WITH_TIMEOUT(!f->AnalyseEnCours(), 60000);
    f->AfCourbe->trigger();
    auto* c = static_cast<TFCourbe*>(&*f->FCourbe);
    QVERIFY(QTest::qWaitForWindowExposed(c));
    auto* plot = c->findChild<ImageWidget*>(QStringLiteral("courbe"));
    const qreal ratio = c->devicePixelRatioF();
    QCOMPARE(plot->Bitmap().devicePixelRatio(), ratio);
    QCOMPARE(plot->Bitmap().size(), QSize(int(plot->width() * ratio), int(plot->height() * ratio)));
    const QImage copie = c->ImageFenetre();
    QCOMPARE(copie.devicePixelRatio(), 1.0);
    QCOMPARE(plot->Bitmap().devicePixelRatio(), ratio);
    if (ratio >= 2) {
        // Finer than a doubled picture: some 2 x 2 block of the screen holds two colours.
        const QImage ecran = plot->grab().toImage();
        bool fin = false;
        for (int y = 0; y + 1 < ecran.height() && !fin; y += 2)
            for (int x = 0; x + 1 < ecran.width() && !fin; x += 2)
                fin = ecran.pixel(x, y) != ecran.pixel(x + 1, y + 1) ||
                      ecran.pixel(x, y) != ecran.pixel(x + 1, y);
        QVERIFY(fin);
        outils::EcrireImage(ecran, QStringLiteral("courbe_ratio_2.png"));
    }
}

QTEST_MAIN(TstLeconClavier)
#include "tst_lecon_clavier.moc"
