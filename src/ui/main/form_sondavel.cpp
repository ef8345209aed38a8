// The main window: creation of its controls and menu, and its start-up.
#include "ui/main/form_sondavel.h"

#include "ui/common/champs_nombre.h"
#include "ui/courbe/analyse_en_fond.h"

#include "core/modele/constantes.h"
#include "ui/common/arret.h"
#include "ui/common/icone.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include <future>
#include <system_error>

namespace sondavel {

namespace {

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

QFrame* Panneau(QWidget* parent, const QRect& geometrie, QFrame::Shadow ombre = QFrame::Raised) {
    auto* p = new QFrame(parent);
    FondHabituel(p);
    p->setFrameStyle(QFrame::Panel | ombre);
    p->setLineWidth(1);
    p->setAutoFillBackground(true);
    p->setGeometry(geometrie);
    return p;
}

// A panel showing a caption centred in it, with a lowered inner bevel.
QLabel* PanneauTitre(QWidget* parent, const QString& texte, const QRect& geometrie) {
    auto* l = new QLabel(texte, parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setGeometry(geometrie);
    return l;
}

QLabel* Etiquette(QWidget* parent, const QString& texte, const QRect& geometrie) {
    auto* l = new QLabel(texte, parent);
    l->setGeometry(geometrie);
    return l;
}

template <class T> T* Nommer(T* objet, const char* nom) {
    objet->setObjectName(QString::fromLatin1(nom));
    return objet;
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
    resize(867, 645);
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
    CreerChoixOnde();
    CreerFrontsOnde();
    CreerExports();
    AppliquerVisibiliteImprimer(false);
    VitTraceChange();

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
    setCentralWidget(Client);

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

    graphe = Nommer(new ImageWidget(Client), "graphe");
    graphe->setGeometry(552, 208, 80, 96);
    graphe->hide();
    graphe->installEventFilter(this);
    connect(graphe, &ImageWidget::sourisEnfoncee, this, &TMainForm::GrapheMouseDown);
    connect(graphe, &ImageWidget::sourisDeplacee, this, &TMainForm::grapheMouseMove);
    connect(graphe, &ImageWidget::sourisSortie, this, &TMainForm::grapheMouseLeave);

    PanelChoix = Nommer(Panneau(Client, QRect(88, 560, 210, 50)), "PanelChoix");
    LNbTraces = Nommer(Etiquette(PanelChoix, QStringLiteral("Nombre de tracés : 201"), QRect(15, 5, 122, 16)),
                       "LNbTraces");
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

    InfoCercle = Nommer(Panneau(Client, QRect(344, 560, 210, 50)), "InfoCercle");
    InfoCercle->hide();
    Nommer(PanneauTitre(InfoCercle, QStringLiteral("Cercle"), QRect(1, 1, 63, 48)), "Panel1");
    LProf = Nommer(Etiquette(InfoCercle, QStringLiteral("Profondeur :"), QRect(72, 5, 134, 16)), "LProf");
    LDiam = Nommer(Etiquette(InfoCercle, QStringLiteral("Diamètre :"), QRect(72, 26, 134, 16)), "LDiam");

    PanelTraceMod = Nommer(Panneau(Client, QRect(615, 48, 249, 232)), "PanelTraceMod");
    PanelTraceMod->hide();
    auto* panel2 = Nommer(
        PanneauTitre(PanelTraceMod, QStringLiteral("Entrée d'un modèle"), QRect(1, 1, 247, 34)), "Panel2");
    QFont gras = panel2->font();
    gras.setBold(true);
    gras.setPixelSize(13);
    panel2->setFont(gras);
    auto* panel3 = Nommer(new QFrame(PanelTraceMod), "Panel3");
    panel3->setGeometry(1, 35, 247, 61);
    auto* panel4 = Nommer(PanneauTitre(panel3, QString(), QRect(0, 0, 71, 61)), "Panel4");
    auto* label2 =
        Nommer(Etiquette(panel4, QStringLiteral("Position\nde la souris"), QRect(3, 13, 65, 34)), "Label2");
    label2->setAlignment(Qt::AlignCenter);
    LCelerS = Nommer(Etiquette(panel3, QStringLiteral("Célérité : "), QRect(80, 5, 165, 16)), "LCelerS");
    LProfS = Nommer(Etiquette(panel3, QStringLiteral("Profondeur :"), QRect(80, 29, 165, 16)), "LProfS");
    auto* label1 = Nommer(Etiquette(PanelTraceMod,
                                    QStringLiteral("Cliquer sur le graphique avec la souris\n"
                                                   "pour indiquer les points repères du modèle\n"
                                                   "d'évolution de la célérité des ondes P\n"
                                                   "avec la profondeur.\n"
                                                   "Travailler de gauche à droite.\n"
                                                   "Pour tout annuler, cliquer à gauche de l'axe."),
                                    QRect(9, 104, 232, 91)),
                          "Label1");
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

    Panel13 = Nommer(Panneau(Client, QRect(616, 552, 104, 64)), "Panel13");
    Nommer(PanneauTitre(Panel13, QStringLiteral("Vitesse du tracé"), QRect(1, 1, 102, 27)), "Panel14");
    VitTrace = Nommer(new BoiteEntiere(Panel13), "VitTrace");
    VitTrace->setGeometry(16, 32, 70, 23);
    VitTrace->setRange(1, 1000);
    VitTrace->setValue(5);
    connect(VitTrace, &QSpinBox::valueChanged, this, &TMainForm::VitTraceChange);

    TextXY = Nommer(new QLabel(QStringLiteral("P = ; C ="), Client), "TextXY");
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
    auto action = [&](QWidget* ou, const QString& texte, const char* nom, void (TMainForm::*slot)(),
                      bool cochable = false) {
        auto* a = Nommer(new QAction(texte, this), nom);
        a->setCheckable(cochable);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        ou->addAction(a);
        return a;
    };

    Quitter = action(barre, QStringLiteral("Quitter"), "Quitter", &TMainForm::QuitterClick);
    Afficher = Nommer(barre->addMenu(QStringLiteral("Afficher")), "Afficher");
    legraphe = action(Afficher, QStringLiteral("le graphe célérité-profondeur"), "legraphe",
                      &TMainForm::legrapheClick, true);
    AfCercle = action(Afficher, QStringLiteral("le cercle"), "AfCercle", &TMainForm::AfCercleClick, true);
    AfCourbe = action(Afficher, QStringLiteral("la courbe des temps d'arrivée"), "AfCourbe",
                      &TMainForm::AfCourbeClick);
    Tracer = Nommer(barre->addMenu(QStringLiteral("Tracer")), "Tracer");
    Rais = action(Tracer, QStringLiteral("les rais sismiques"), "Rais", &TMainForm::RaisClick);
    Cercle = action(Tracer, QStringLiteral("un cercle"), "Cercle", &TMainForm::CercleClick, true);
    MNvCercle = action(Tracer, QStringLiteral("un nouveau cercle"), "MNvCercle", &TMainForm::MNvCercleClick);
    MEffacerCercles = action(Tracer, QStringLiteral("Effacer les cercles"), "MEffacerCercles",
                             &TMainForm::MEffacerCerclesClick);
    Tracer->addSeparator();
    ArretTrace =
        action(Tracer, QStringLiteral("Arrêter le tracé"), "ArretTrace", &TMainForm::ArretTraceClick);
    ArretTrace->setShortcut(QKeySequence(Qt::Key_Escape));
    ArretTrace->setShortcutContext(Qt::WindowShortcut);
    ArretTrace->setEnabled(false);
    MenuMod = Nommer(barre->addMenu(QStringLiteral("Modèle")), "MenuMod");
    ChoisirMod = Nommer(MenuMod->addMenu(QStringLiteral("Choisir")), "ChoisirMod");
    Modusu = action(ChoisirMod, QStringLiteral("Modèle usuel"), "Modusu", &TMainForm::ModusuClick);
    ModUti = action(ChoisirMod, QStringLiteral("Modèle entré"), "ModUti", &TMainForm::ModUtiClick);
    DefMod = action(MenuMod, QStringLiteral("Définir un modèle"), "DefMod", &TMainForm::DefModClick, true);
    MenuItem1 = action(MenuMod, QStringLiteral("Afficher"), "MenuItem1", &TMainForm::legrapheClick);
    ChargerMod = action(MenuMod, QStringLiteral("Charger"), "ChargerMod", &TMainForm::ChargerModClick);
    SauveMod = action(MenuMod, QStringLiteral("Sauvegarder"), "SauveMod", &TMainForm::SauveModClick);
    Copier = action(barre, QStringLiteral("Copier"), "Copier", &TMainForm::CopierClick);
    Imprimer = action(barre, QStringLiteral("Imprimer"), "Imprimer", &TMainForm::ImprimerClick);
    Detail = action(barre, QStringLiteral("Détail (Moho)"), "Detail", &TMainForm::DetailClick);
    Informations =
        action(barre, QStringLiteral("Informations"), "Informations", &TMainForm::InformationsClick);
    Aproposde = action(barre, QStringLiteral("A propos de"), "Aproposde", &TMainForm::AproposdeClick);
}

void TMainForm::Basculer(QAction* action, QObject* source) {
    if (source != action)
        action->setChecked(!action->isChecked());
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Ends a trace or an animation that is running inside a handler further down the stack, and
    // the program with it.
    fermeture_ = true;
    DemanderFinDuProgramme();
    if (Analyseur)
        Analyseur->Arreter();
    event->accept();
    QCoreApplication::quit();
}

bool TMainForm::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::KeyPress) {
        QWidget* fenetre = objet->isWidgetType() ? static_cast<QWidget*>(objet)->window() : nullptr;
        if (fenetre == this) {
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
