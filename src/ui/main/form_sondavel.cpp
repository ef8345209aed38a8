// The main window: creation of its controls and menu, and its start-up.
#include "ui/main/form_sondavel.h"

#include "ui/common/champs_nombre.h"

#include "core/modele/constantes.h"
#include "ui/common/arret.h"
#include "ui/common/icone.h"
#include "ui/common/kit_fenetre.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolTip>

#include <future>
#include <system_error>

namespace sondavel {

namespace {

// The window's controls all lie inside this area of its client (its panels end 616 pixels down and
// 864 across).
constexpr QSize TailleClientMin(867, 620);

// The window's background is blue; panels and labels keep the usual face. Every role a child
// paints with is set explicitly, or it would take the blue of the window.
void FondHabituel(QWidget* w) {
    const QPalette app = QApplication::palette();
    QPalette p = w->palette();
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::WindowText,
                      QPalette::Text, QPalette::ButtonText})
        p.setColor(role, app.color(role));
    w->setPalette(p);
}

// A panel of the usual face on the window's blue.
QFrame* PanneauHabituel(QWidget* parent, const char* nom, const QRect& place) {
    auto* p = Panneau(parent, nom, place);
    FondHabituel(p);
    p->setAutoFillBackground(true);
    return p;
}

// A panel showing a caption centred in it, with a lowered inner bevel.
QLabel* PanneauTitre(QWidget* parent, const char* nom, const QString& texte, const QRect& place) {
    auto* l = PanneauTexte(parent, nom, place, texte, QFrame::Sunken);
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    AnnulerFinDuProgramme();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Sondavel"));
    setWindowIcon(IconeSondavel());
    setAcceptDrops(true);

    // FormCreate
    Cadence = 100;
    NbCercles = 0;
    Cercles.assign(1, 0);
    TempsDisponibles = false;
    IndiceNoyau = 119;
    CeleriteDefaut = 6.72;
    NbTraces = 201;
    Marge = 20;
    MargeHaut = 20;
    MargeBas = 20;
    MargeDroite = 0;
    RayonTerre = 6370;
    InitModeleUsuel();
    RayonCercle = 0;
    PasTemps = 5;
    CeleriteMax = 14.0;
    DemiOuverture = Pi / 2;
    AngleFoyer = Pi / 4;

    // The globe is drawn on another thread while the controls are built: at start-up both take
    // several milliseconds, mostly first touches of memory and the loading of the fonts.
    const auto dessinerFond = [marge = Marge, rayon = RayonTerre] {
        return DessinerFondGlobe(TailleGlobe, TailleGlobe, marge, rayon);
    };
    std::future<FondGlobe> fond;
    try {
        fond = std::async(std::launch::async, dessinerFond);
    } catch (const std::system_error&) {
        // No thread to be had: drawn below, on this one.
    }
    CreerControles();
    CreerMenu();
    resize(TailleOrdinaire);
    move(241, 117);
    fondGlobe_ = fond.valid() ? fond.get() : dessinerFond();

    graphe->setGeometry(globe->x(), globe->y(), globe->width() / 2 + MargeDroite,
                        globe->height() / 2 + MargeBas);
    DessinerGlobe();

    CoucheCercle = globe->AjouterCouche();
    CoucheCercle->visible = true;

    PretATracer = true;
    ModeleActif = 1;
    DessinerGraphe();

    CreerFenetresSecondaires();
    CreerModelesReference();
    CreerFichiersSeance();
    CreerChoixOnde();
    CreerFrontsOnde();
    CreerExports();
    CreerLeconTrace();
    CreerTaille();
    CreerClavier();
    CreerModeleAffiche();
    AppliquerVisibiliteImprimer(false);
    VitTraceChange();

    // The keyboard goes where the pupil works: the globe at start (no box that takes text, which
    // would eat Ctrl+Z, Ctrl+C and Ctrl+E), the graph, the globe or the ray count once clicked.
    globe->setFocusPolicy(Qt::StrongFocus);
    graphe->setFocusPolicy(Qt::ClickFocus);
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    // Qt's scroll bars take their keys the other way round (→ would take rays away): a count that
    // grows to the right grows with → and ↑, Page Up and the wheel turned up.
    ScrollBar1->setInvertedControls(false);
    globe->setFocus();

    // Ctrl+I is looked at before the focused control sees it, and left to it.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void TMainForm::CreerControles() {
    Client = Nommer(new QWidget(this), "Client");
    Client->setAutoFillBackground(true);
    QPalette fond = Client->palette();
    fond.setColor(QPalette::Window, QColor(0, 0, 255));
    Client->setPalette(fond);
    Client->setMouseTracking(true);
    Client->installEventFilter(this);
    // On a screen smaller than the window (a projector with « Afficher › Taille » at 150 %), the
    // window scrolls rather than hiding the ray count and the speed box out of reach.
    Client->setMinimumSize(TailleClientMin);
    auto* defilement = Nommer(new QScrollArea(this), "DefilementClient");
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setWidget(Client);
    setCentralWidget(defilement);

    LTitre = Nommer(new QLabel(QStringLiteral("Coupe du globe \nterrestre"), Client), "LTitre");
    LTitre->setGeometry(592, 497, 136, 51);
    LTitre->setAlignment(Qt::AlignCenter);
    QFont titre = LTitre->font();
    titre.setBold(true);
    titre.setPixelSize(16);
    LTitre->setFont(titre);
    LTitre->setMargin(3);
    FondHabituel(LTitre);
    LTitre->setAutoFillBackground(true);
    LTitre->setBackgroundRole(QPalette::Button);

    globe = Nommer(new ImageWidget(Client), "globe");
    globe->setGeometry(88, 48, TailleGlobe, TailleGlobe);
    globe->setImageOpaque(true);
    connect(globe, &ImageWidget::sourisDeplacee, this, &TMainForm::globeMouseMove);
    connect(globe, &ImageWidget::sourisSortie, this, &TMainForm::globeMouseLeave);
    connect(globe, &ImageWidget::sourisEnfoncee, this, &TMainForm::globeMouseDown);

    graphe = Nommer(new ImageWidget(Client), "graphe");
    graphe->setGeometry(552, 208, 80, 96);
    graphe->hide();
    graphe->installEventFilter(this);
    connect(graphe, &ImageWidget::sourisEnfoncee, this, &TMainForm::GrapheMouseDown);
    connect(graphe, &ImageWidget::sourisDeplacee, this, &TMainForm::grapheMouseMove);
    connect(graphe, &ImageWidget::sourisSortie, this, &TMainForm::grapheMouseLeave);

    PanelChoix = PanneauHabituel(Client, "PanelChoix", QRect(88, 560, 210, 50));
    LNbTraces =
        Etiquette(PanelChoix, "LNbTraces", QRect(15, 5, 122, 16), QStringLiteral("Nombre de tracés : 201"));
    ScrollBar1 = Nommer(new QScrollBar(Qt::Horizontal, PanelChoix), "ScrollBar1");
    ScrollBar1->setGeometry(8, 20, 121, 17);
    ScrollBar1->setRange(20, 1000);
    ScrollBar1->setValue(100);
    ScrollBar1->setSingleStep(2);
    ScrollBar1->setPageStep(2);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TMainForm::ScrollBar1Change);
    BRetracer = Nommer(new QPushButton(QStringLiteral("OK"), PanelChoix), "BRetracer");
    BRetracer->setGeometry(143, 11, 48, 25);
    BRetracer->hide();
    connect(BRetracer, &QPushButton::clicked, this, &TMainForm::BRetracerClick);

    InfoCercle = PanneauHabituel(Client, "InfoCercle", QRect(344, 560, 210, 50));
    InfoCercle->hide();
    PanneauTitre(InfoCercle, "Panel1", QStringLiteral("Cercle"), QRect(1, 1, 63, 48));
    LProf = Etiquette(InfoCercle, "LProf", QRect(72, 5, 134, 16), QStringLiteral("Profondeur :"));
    LDiam = Etiquette(InfoCercle, "LDiam", QRect(72, 26, 134, 16), QStringLiteral("Diamètre :"));

    PanelTraceMod = PanneauHabituel(Client, "PanelTraceMod", QRect(615, 48, 249, 232));
    PanelTraceMod->hide();
    auto* panel2 =
        PanneauTitre(PanelTraceMod, "Panel2", QStringLiteral("Entrée d'un modèle"), QRect(1, 1, 247, 34));
    QFont gras = panel2->font();
    gras.setBold(true);
    gras.setPixelSize(13);
    panel2->setFont(gras);
    auto* panel3 = Nommer(new QFrame(PanelTraceMod), "Panel3");
    panel3->setGeometry(1, 35, 247, 61);
    auto* panel4 = PanneauTitre(panel3, "Panel4", QString(), QRect(0, 0, 71, 61));
    auto* label2 =
        Etiquette(panel4, "Label2", QRect(3, 13, 65, 34), QStringLiteral("Position\nde la souris"));
    label2->setAlignment(Qt::AlignCenter);
    LCelerS = Etiquette(panel3, "LCelerS", QRect(80, 5, 165, 16), QStringLiteral("Célérité : "));
    LProfS = Etiquette(panel3, "LProfS", QRect(80, 29, 165, 16), QStringLiteral("Profondeur :"));
    auto* label1 = Etiquette(PanelTraceMod, "Label1", QRect(9, 104, 232, 91),
                             QStringLiteral("Cliquer sur le graphique avec la souris\n"
                                            "pour indiquer les points repères du modèle\n"
                                            "d'évolution de la célérité des ondes P\n"
                                            "avec la profondeur.\n"
                                            "Travailler de gauche à droite.\n"
                                            "Pour tout annuler, cliquer à gauche de l'axe."));
    label1->setAlignment(Qt::AlignCenter);
    BOKMod = Nommer(new QPushButton(QStringLiteral("OK"), PanelTraceMod), "BOKMod");
    BOKMod->setGeometry(113, 200, 35, 25);
    connect(BOKMod, &QPushButton::clicked, this, &TMainForm::BOKModClick);

    LTemps = Nommer(new QLineEdit(QStringLiteral("Temps :"), Client), "LTemps");
    FondHabituel(LTemps);
    LTemps->setGeometry(392, 8, 208, 23);
    LTemps->setReadOnly(true);
    LTemps->setFocusPolicy(Qt::NoFocus);
    LTemps->hide();

    Panel13 = PanneauHabituel(Client, "Panel13", QRect(616, 552, 104, 64));
    PanneauTitre(Panel13, "Panel14", QStringLiteral("Vitesse du tracé"), QRect(1, 1, 102, 27));
    VitTrace = Nommer(new BoiteEntiere(Panel13), "VitTrace");
    VitTrace->setGeometry(16, 32, 70, 23);
    VitTrace->setRange(1, 1000);
    VitTrace->setValue(5);
    connect(VitTrace, &QSpinBox::valueChanged, this, &TMainForm::VitTraceChange);

    TextXY = TexteBrut(Nommer(new QLabel(QStringLiteral("P = ; C ="), Client), "TextXY"));
    TextXY->move(576, 287);
    TextXY->setFrameStyle(QFrame::Box | QFrame::Plain);
    TextXY->setAutoFillBackground(true);
    QPalette ciel = TextXY->palette();
    ciel.setColor(QPalette::Window, QColor(166, 202, 240));
    ciel.setColor(QPalette::WindowText, Qt::black);
    TextXY->setPalette(ciel);
    TextXY->setAttribute(Qt::WA_TransparentForMouseEvents);
    TextXY->adjustSize();
    TextXY->hide();
}

void TMainForm::CreerMenu() {
    QMenuBar* barre = menuBar();
    barre->setObjectName(QStringLiteral("MainMenu1"));
    Quitter = Commande(this, barre, "Quitter", QStringLiteral("&Quitter"), &TMainForm::QuitterClick,
                       QKeySequence(Qt::CTRL | Qt::Key_Q));
    Afficher = Nommer(barre->addMenu(QStringLiteral("A&fficher")), "Afficher");
    legraphe = Cochable(Commande(this, Afficher, "legraphe", QStringLiteral("le &graphe célérité-profondeur"),
                                 &TMainForm::legrapheClick));
    AfCercle = Cochable(
        Commande(this, Afficher, "AfCercle", QStringLiteral("le &cercle"), &TMainForm::AfCercleClick));
    AfCourbe = Commande(this, Afficher, "AfCourbe", QStringLiteral("la courbe des &temps d'arrivée"),
                        &TMainForm::AfCourbeClick);
    AfSismogrammes = Commande(this, Afficher, "AfSismogrammes", QStringLiteral("les &sismogrammes"),
                              &TMainForm::AfSismogrammesClick, QKeySequence(Qt::CTRL | Qt::Key_G));
    Tracer = Nommer(barre->addMenu(QStringLiteral("&Tracer")), "Tracer");
    Rais = Commande(this, Tracer, "Rais", QStringLiteral("les &rais sismiques"), &TMainForm::RaisClick);
    Cercle =
        Cochable(Commande(this, Tracer, "Cercle", QStringLiteral("un &cercle"), &TMainForm::CercleClick));
    MNvCercle =
        Commande(this, Tracer, "MNvCercle", QStringLiteral("un &nouveau cercle"), &TMainForm::MNvCercleClick);
    MEffacerCercles = Commande(this, Tracer, "MEffacerCercles", QStringLiteral("&Effacer les cercles"),
                               &TMainForm::MEffacerCerclesClick);
    Tracer->addSeparator();
    ArretTrace = Commande(this, Tracer, "ArretTrace", QStringLiteral("&Arrêter le tracé"),
                          &TMainForm::ArretTraceClick, QKeySequence(Qt::Key_Escape));
    ArretTrace->setShortcutContext(Qt::WindowShortcut);
    ArretTrace->setEnabled(false);
    MenuMod = Nommer(barre->addMenu(QStringLiteral("&Modèle")), "MenuMod");
    ChoisirMod = Nommer(MenuMod->addMenu(QStringLiteral("&Choisir")), "ChoisirMod");
    Modusu = Commande(this, ChoisirMod, "Modusu", QStringLiteral("Modèle &usuel"), &TMainForm::ModusuClick);
    ModUti = Commande(this, ChoisirMod, "ModUti", QStringLiteral("Modèle &entré"), &TMainForm::ModUtiClick);
    DefMod = Cochable(
        Commande(this, MenuMod, "DefMod", QStringLiteral("&Définir un modèle"), &TMainForm::DefModClick));
    AnnulerPoint = Commande(this, MenuMod, "AnnulerPoint", QStringLiteral("A&nnuler le dernier point"),
                            &TMainForm::AnnulerPointClick, QKeySequence(Qt::CTRL | Qt::Key_Z));
    AnnulerPoint->setEnabled(false);
    PartirModele = Commande(this, MenuMod, "PartirModele", QStringLiteral("&Partir du modèle affiché"),
                            &TMainForm::PartirModeleClick);
    MenuItem1 = Commande(this, MenuMod, "MenuItem1", QStringLiteral("&Afficher"), &TMainForm::legrapheClick);
    ChargerMod = Commande(this, MenuMod, "ChargerMod", QStringLiteral("C&harger"),
                          &TMainForm::ChargerModClick, QKeySequence(Qt::CTRL | Qt::Key_O));
    SauveMod = Commande(this, MenuMod, "SauveMod", QStringLiteral("&Sauvegarder"), &TMainForm::SauveModClick,
                        QKeySequence(Qt::CTRL | Qt::Key_S));
    Copier = Commande(this, barre, "Copier", QStringLiteral("Co&pier"), &TMainForm::CopierClick,
                      QKeySequence(Qt::CTRL | Qt::Key_C));
    Imprimer = Commande(this, barre, "Imprimer", QStringLiteral("Imprimer"), &TMainForm::ImprimerClick);
    Detail = Commande(this, barre, "Detail", QStringLiteral("&Détail (Moho)"), &TMainForm::DetailClick);
    Informations = Commande(this, barre, "Informations", QStringLiteral("I&nformations"),
                            &TMainForm::InformationsClick, QKeySequence(Qt::Key_F1));
    Aproposde =
        Commande(this, barre, "Aproposde", QStringLiteral("&A propos de"), &TMainForm::AproposdeClick);
}

void TMainForm::Basculer(QAction* action, QObject* source) {
    if (source != action)
        action->setChecked(!action->isChecked());
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The pupil's entered model, changed since it was saved, is not lost without a word.
    if (!fermeture_ && !FinDuProgrammeDemandee() && !EnregistrerAvantDeQuitter()) {
        event->ignore();
        return;
    }
    // Ends a trace or an animation that is running inside a handler further down the stack, and
    // the program with it.
    fermeture_ = true;
    DemanderFinDuProgramme();
    seance.ArreterAnalyse();
    event->accept();
    QCoreApplication::quit();
}

bool TMainForm::eventFilter(QObject* objet, QEvent* evenement) {
    // Qt's menu bar shows no tooltip for the commands it holds itself (Quitter, Copier…): their
    // sentence shows as for the menus' commands.
    if (evenement->type() == QEvent::ToolTip && objet == menuBar()) {
        const auto* aide = static_cast<QHelpEvent*>(evenement);
        const QAction* action = menuBar()->actionAt(aide->pos());
        if (action && !action->menu() && !action->toolTip().isEmpty()) {
            QToolTip::showText(aide->globalPos(), action->toolTip(), menuBar());
            return true;
        }
    }
    // The speed box, focused after a change of speed, would take the window's shortcuts for its
    // text (undo, copy): they are the window's commands.
    if (evenement->type() == QEvent::ShortcutOverride && objet->isWidgetType() &&
        (objet == VitTrace || VitTrace->isAncestorOf(static_cast<QWidget*>(objet)))) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        const QKeySequence sequence(touche->keyCombination());
        for (const QAction* action : findChildren<QAction*>())
            if (action->shortcut() == sequence) {
                evenement->ignore();
                return true;
            }
    }
    if (evenement->type() == QEvent::KeyPress || evenement->type() == QEvent::KeyRelease) {
        QWidget* fenetre = objet->isWidgetType() ? static_cast<QWidget*>(objet)->window() : nullptr;
        if (fenetre == this && EspacePendantTrace(evenement))
            return true;
        if (fenetre == this && evenement->type() == QEvent::KeyPress) {
            auto* touche = static_cast<QKeyEvent*>(evenement);
            // A key press goes up from the focused control to its parents: act on it once.
            const auto cle = std::make_tuple(static_cast<const QEvent*>(touche), touche->timestamp(),
                                             touche->key(), touche->modifiers().toInt());
            if (cle != derniereTouche_) {
                derniereTouche_ = cle;
                if (!touche->isAutoRepeat())
                    FormKeyDown(touche->key(), touche->modifiers());
            }
        }
    } else if (objet == Client && evenement->type() == QEvent::MouseMove) {
        FormMouseMove();
    } else if (objet == graphe && evenement->type() == QEvent::Show && grapheEnRetard_) {
        DessinerImageGraphe();
    }
    return QMainWindow::eventFilter(objet, evenement);
}

} // namespace sondavel
