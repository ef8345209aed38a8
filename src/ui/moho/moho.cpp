// The Moho window: its controls, its creation, the mode pair, the speed and stop controls and
// the close command.

#include "ui/moho/moho.h"

#include "render/raster.h"
#include "ui/common/champs_nombre.h"
#include "ui/common/fenetre_ecran.h"
#include "ui/common/icone.h"
#include "ui/common/image_widget.h"
#include "ui/common/kit_fenetre.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>

#include <utility>

namespace sondavel {

// The client area: it paints the scale bars, which lie outside the section, between the controls.
class ClientMoho : public QWidget {
public:
    // The window is both the Qt parent, which owns this widget, and the object asked to paint, so
    // the raw pointer needs no separate ownership.
    explicit ClientMoho(TFMoho* fenetre) : QWidget(fenetre), fenetre_(fenetre) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter peintre(this);
        // PeindreEchelles is private to TFMoho and reachable here through its friend declaration.
        // Child widgets are painted after this event, so a control that overlaps a bar covers it.
        fenetre_->PeindreEchelles(peintre);
    }

private:
    TFMoho* fenetre_;
};

namespace {

const QColor Argent(0xC0, 0xC0, 0xC0);
const QColor Blanc(0xFF, 0xFF, 0xFF);

// Text of a single line label: its height is that of a label of the window's font.
constexpr int HauteurEtiquette = 16;

// A one-line label as wide as its text.
QLabel* EtiquetteLigne(QWidget* parent, const char* nom, int x, int y, const QString& texte) {
    auto* l = EtiquetteA(parent, nom, x, y, texte);
    // The width is fitted once, to the text given here; a caller that later sets a longer text or
    // another font has to resize the label again.
    l->resize(l->sizeHint().width(), HauteurEtiquette);
    return l;
}

// The grey of a disabled field's text, dark enough to read on silver.
const QColor TexteGrise(0x6D, 0x6D, 0x6D);

// Starts from the widget's own palette so that its other roles stay as they are. Base is set for
// every colour group, which lets the silver show on a disabled field, while the text colour
// changes for the disabled group only.
void Fond(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, couleur);
    p.setColor(QPalette::Disabled, QPalette::Text, TexteGrise);
    w->setPalette(p);
}

// A field the user may edit (white) or that the program fills (silver, disabled).
void Saisissable(QWidget* w, bool oui) {
    w->setEnabled(oui);
    Fond(w, oui ? Blanc : Argent);
}

} // namespace

// Qt::Window keeps this a separate window although it has a parent. The order matters: the font is
// set before CreerControles derives the bold one from it, CreerMenu gives tooltips to controls
// that must already exist, and FormCreate sizes the picture from coupe.
TFMoho::TFMoho(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("FMoho"));
    setWindowTitle(QStringLiteral("Sondavel et Moho"));
    setWindowIcon(IconeSondavel());
    setFont(PoliceFenetre(11));

    CreerControles();
    CreerMenu();
    move(261, 193);
    FormCreate();
}

void TFMoho::CreerControles() {
    client_ = new ClientMoho(this);
    client_->setObjectName(QStringLiteral("ZoneClient"));
    client_->setAutoFillBackground(true);
    // The controls are placed at absolute coordinates, so this area never changes size; on a small
    // screen it is scrolled instead. The picture sizes are derived from it too: 980 x 430 gives
    // 970 x 426 in ImageFenetre.
    client_->setFixedSize(980, 430);
    setCentralWidget(client_);
    QWidget* c = client_;

    QFont gras = font();
    gras.setBold(true);

    // Parameters
    Panel1 = Panneau(c, "Panel1", QRect(104, 16, 328, 160), QFrame::Sunken);
    Panel4 = PanneauTexte(Panel1, "Panel4", QRect(2, 2, 324, 26), QStringLiteral("Paramètres"));
    Panel4->setFont(gras);
    Panel3 = Panneau(Panel1, "Panel3", QRect(2, 28, 70, 55));
    Label1 = Etiquette(Panel3, "Label1", QRect(0, 0, 70, 55), QStringLiteral("profondeur\ndu foyer\n(km)"),
                       Qt::AlignCenter);
    ProfFoyer = ChampEntier(Panel1, "ProfFoyer", QRect(2, 84, 70, 23), 0, 20, 0);
    Panel5 = Panneau(Panel1, "Panel5", QRect(72, 28, 80, 55));
    Etiquette(Panel5, "Label2", QRect(0, 0, 80, 55), QStringLiteral("distance du\nsismographe\n(km)"),
              Qt::AlignCenter);
    DistSismo = ChampReel(Panel1, "DistSismo", QRect(80, 84, 74, 23), 1, 1000, 1, 1, 20);
    Panel6 = Panneau(Panel1, "Panel6", QRect(152, 28, 174, 55));
    Etiquette(Panel6, "Label3", QRect(0, 0, 174, 55),
              QStringLiteral("décalage de temps (s) entre\nl'arrivée des ondes directes (P)\n"
                             "et des ondes réfléchies (PmP)"),
              Qt::AlignCenter);
    Deca = new QCheckBox(Panel1);
    Nommer(Deca, "Deca");
    Deca->setGeometry(160, 84, 20, 19);
    // Delay mode is the starting mode. The Saisissable calls at the end of this method must agree
    // with this tick, since setChecked does not run DecaClick.
    Deca->setChecked(true);
    deltat = ChampReel(Panel1, "deltat", QRect(184, 84, 90, 23), 0, 100, 3, 1, 6);
    OK = new QPushButton(QStringLiteral("OK"), Panel1);
    Nommer(OK, "OK");
    OK->setGeometry(280, 84, 40, 25);

    Panel8 = Panneau(Panel1, "Panel8", QRect(2, 112, 324, 46));
    Panel10 = Panneau(Panel8, "Panel10", QRect(2, 2, 116, 42));
    TA = new QCheckBox(Panel10);
    Nommer(TA, "TA");
    TA->setGeometry(4, 8, 20, 19);
    Etiquette(Panel10, "Label6", QRect(18, 2, 96, 38), QStringLiteral("Temps d'arrivée\ndes ondes P (s)"),
              Qt::AlignCenter);
    PanneauTexte(Panel8, "Panel11", QRect(118, 5, 96, 15), QStringLiteral("ondes directes"));
    PanneauTexte(Panel8, "Panel12", QRect(214, 5, 108, 15), QStringLiteral("ondes réfléchies"));
    TOD = ChampReel(Panel8, "TOD", QRect(119, 20, 98, 23), 0, 100, 3, 1, 0);
    TOR = ChampReel(Panel8, "TOR", QRect(220, 20, 102, 23), 0, 100, 3, 1, 0);

    // Results
    Panel7 = Panneau(c, "Panel7", QRect(448, 16, 384, 80));
    Panel9 = PanneauTexte(Panel7, "Panel9", QRect(2, 2, 380, 26), QStringLiteral("Résultats du calcul"));
    Panel9->setFont(gras);
    Panel2 = PanneauTexte(Panel7, "Panel2", QRect(0, 28, 384, 50),
                          QStringLiteral("  Profondeur de la discontinuité de Mohorovicic (Moho) :"),
                          QFrame::Raised, Qt::AlignLeft | Qt::AlignVCenter);
    LProfMoho = EtiquetteLigne(Panel2, "LProfMoho", 320, 16, QStringLiteral("... km"));

    // Both arrival boxes share the same left edge and width, and only their height in the window
    // differs. They are read-only rather than disabled, and they start hidden.
    const auto boiteArrivee = [c](const char* nom, int y, const QString& texte) {
        auto* e = new QLineEdit(texte, c);
        Nommer(e, nom);
        e->setReadOnly(true);
        e->setGeometry(504, y, 288, 23);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0x00, 0x00));
        p.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0x00));
        e->setPalette(p);
        e->hide();
        return e;
    };
    PArrivee = boiteArrivee("PArrivee", 112, QStringLiteral("Arrivée des ondes P directes"));
    PArriveeR = boiteArrivee("PArriveeR", 144, QStringLiteral("Arrivée des ondes P réfléchies"));

    // Speed and stop
    Stop = new QPushButton(QStringLiteral("Arrêt"), c);
    Nommer(Stop, "Stop");
    Stop->setGeometry(856, 120, 51, 25);
    Stop->hide();
    Panel13 = Panneau(c, "Panel13", QRect(848, 16, 122, 80));
    PanneauTexte(Panel13, "Panel14", QRect(1, 1, 120, 27), QStringLiteral("Vitesse du tracé"));
    auto* vitesse = ChampEntier(Panel13, "VitTrace", QRect(16, 40, 70, 23), 1, 100, 1);
    vitesse->setValeurSiIllisible(1); // an unreadable speed is the slowest
    // Typing that leaves no readable number need not change the box's value, so the text is
    // followed as well as valueChanged. The slot reads VitTrace, which is set just below, so
    // nothing may alter the box between these two lines.
    connect(vitesse, &BoiteEntiere::texteModifie, this, &TFMoho::VitTraceChange);
    VitTrace = vitesse;

    // Around the section
    Label4 = Etiquette(c, "Label4", QRect(20, 152, 60, 46), QStringLiteral("célérité des\nondes P\n(km/s)"),
                       Qt::AlignCenter);
    // A label does not fill its background by default; without this the white set below would not
    // show. ImageImpression also tests this property to decide whether to draw a child's
    // background.
    Label4->setAutoFillBackground(true);
    {
        QPalette p = Label4->palette();
        p.setColor(QPalette::Window, Blanc);
        Label4->setPalette(p);
    }
    LFoyer = EtiquetteLigne(c, "LFoyer", 64, 200, QStringLiteral("Foyer"));
    PCroute = Panneau(c, "PCroute", QRect(30, 264, 50, 40));
    PCroute->setFrameStyle(QFrame::NoFrame);
    Etiquette(PCroute, "LCroute", QRect(0, 0, 50, 16), QStringLiteral("Croûte"), Qt::AlignCenter);
    CelerCroute = ChampReel(PCroute, "CelerCroute", QRect(0, 16, 50, 23), 2, 8, 2, 0.1, 6.3);
    EtiquetteLigne(c, "Label5", 32, 376, QStringLiteral("Manteau"));
    CelerManteau = ChampReel(c, "CelerManteau", QRect(30, 392, 50, 23), 7.5, 9, 2, 0.1, 8.2);
    // This geometry has to be set before FormCreate, which makes the bitmap 808 x 200 from the
    // widget's size.
    coupe = new ImageWidget(c);
    Nommer(coupe, "coupe");
    coupe->setGeometry(96, 192, 808, 200);
    Label7 = EtiquetteLigne(
        c, "Label7", 104, 400,
        QStringLiteral("Coupe verticale d'une petite portion de la surface du globe terrestre"));
    {
        QFont titre = gras;
        titre.setPixelSize(16);
        Label7->setFont(titre);
        // EtiquetteLigne sized the label for the ordinary font and a height of 16, so both
        // dimensions are measured again once the larger bold font is in place.
        Label7->resize(Label7->sizeHint().width(), Label7->sizeHint().height());
    }
    LEch = EtiquetteLigne(c, "LEch", 728, 406, QStringLiteral("Echelle : 1 km"));
    // Hidden labels are also left out of the print pictures, which test isHidden on each one.
    LEch->hide();
    LEchV = EtiquetteLigne(c, "LEchV", 928, 232, QStringLiteral("1 km"));
    LEchV->hide();

    // Delay mode at creation: the program fills the two arrival times.
    Saisissable(deltat, true);
    Saisissable(CelerCroute, true);
    Saisissable(TOD, false);
    Saisissable(TOR, false);
    Saisissable(DistSismo, true);
    Saisissable(ProfFoyer, true);
    Saisissable(CelerManteau, true);
    Saisissable(VitTrace, true);

    connect(OK, &QPushButton::clicked, this, &TFMoho::OKClick);
    // The mode switch hangs on clicked, which only a user's action emits, and not setChecked.
    // TAClick and DecaClick can therefore set both boxes without calling each other.
    connect(TA, &QCheckBox::clicked, this, &TFMoho::TAClick);
    connect(TA, &QCheckBox::toggled, this, &TFMoho::TAChange);
    connect(Deca, &QCheckBox::clicked, this, &TFMoho::DecaClick);
    // An edit may reach the slot through both this signal and texteModifie; it recomputes the pace
    // from the box each time, so the second call gives the same result.
    connect(VitTrace, &QSpinBox::valueChanged, this, &TFMoho::VitTraceChange);
    connect(Stop, &QPushButton::clicked, this, &TFMoho::StopClick);
}

void TFMoho::CreerMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // OuvrirDansEcran adds this height to the client's to get the window's natural height: 430 +
    // 20 = 450.
    MainMenu1->setFixedHeight(20);
    Fermer = Commande(this, MainMenu1, "Fermer", QStringLiteral("&Fermer"), &TFMoho::FermerClick);
    Copier = Commande(this, MainMenu1, "Copier", QStringLiteral("&Copier"), &TFMoho::CopierClick,
                      QKeySequence(Qt::CTRL | Qt::Key_C));
    // "Imprimer" carries tag 1: the copy handler prints instead of copying.
    Imprimer = Commande(this, MainMenu1, "Imprimer", QStringLiteral("&Imprimer"), &TFMoho::CopierClick);
    MInfo = Commande(this, MainMenu1, "MInfo", QStringLiteral("I&nformation"), &TFMoho::MInfoClick);
    // CopierClick reads this number from the action that sent the signal: 0 copies, 1 prints.
    for (QAction* a : {Fermer, Copier, MInfo})
        a->setData(0);
    Imprimer->setData(1);
    Imprimer->setVisible(false);

    // Échap stops the animation, as it stops a trace in the main window.
    ArretAnimation =
        Commande(this, this, "ArretAnimation", QString(), &TFMoho::StopClick, QKeySequence(Qt::Key_Escape));
    ArretAnimation->setShortcutContext(Qt::WindowShortcut);
    // While the action is disabled its shortcut does not fire, so Escape has no effect through it
    // outside an animation.
    ArretAnimation->setEnabled(false);

    // "Exporter", after "Imprimer": the picture of "Copier" as a PNG file; a PDF page and a large
    // PNG drawn again at print resolution.
    Exporter = new QMenu(QStringLiteral("Exporter"), MainMenu1);
    Exporter->setObjectName(QStringLiteral("Exporter"));
    // The menu goes in front of MInfo, so that action must have been created already.
    MainMenu1->insertMenu(MInfo, Exporter);
    ExporterPng =
        Commande(this, Exporter, "ExporterPng", QStringLiteral("l'image (PNG)…"), &TFMoho::ExporterPngClick);
    ExporterPdf =
        Commande(this, Exporter, "ExporterPdf", QStringLiteral("l'image (PDF)…"), &TFMoho::ExporterPdfClick);
    ExporterPngGrande =
        Commande(this, Exporter, "ExporterPngGrande", QStringLiteral("Image PNG grande (300 ppp)…"),
                 &TFMoho::ExporterPngGrandeClick);
    // Comes last because the table reads the pointers of every control and action it names, and
    // calls Exporter directly.
    AjouterAides();
}

// A short sentence on every control and command, shown when the pointer rests on it.
void TFMoho::AjouterAides() {
    const std::pair<QObject*, const char*> aides[] = {
        {Fermer, "Ferme la fenêtre du Moho."},
        {Copier, "Copie l'image de la coupe de la croûte dans le presse-papiers."},
        {Imprimer, "Imprime l'image de la coupe de la croûte."},
        {MInfo, "Ouvre les explications sur le calcul de la profondeur du Moho."},
        {ExporterPng, "Enregistre l'image de la coupe de la croûte dans un fichier PNG."},
        {ExporterPdf, "Enregistre la coupe de la croûte redessinée à plus de 300 points par pouce sur une "
                      "page A4, avec une légende."},
        {ExporterPngGrande, "Enregistre la coupe de la croûte redessinée à 300 points par pouce."},
        {Exporter->menuAction(), "Enregistre l'image de la coupe de la croûte dans un fichier."},
        {ProfFoyer, "La profondeur du foyer du séisme, en km."},
        {DistSismo, "La distance entre l'épicentre et le sismographe, en km."},
        {Deca, "Cochée : le programme calcule les temps d'arrivée à partir du décalage donné."},
        {deltat, "Le décalage, en secondes, entre l'arrivée des ondes directes et celle des ondes "
                 "réfléchies sur le Moho."},
        {OK, "Lance le tracé des ondes et le calcul de la profondeur du Moho."},
        {TA, "Cochée : vous donnez vous-même les temps d'arrivée des ondes directes et réfléchies."},
        {TOD, "Le temps d'arrivée des ondes P directes au sismographe, en secondes."},
        {TOR, "Le temps d'arrivée des ondes P réfléchies sur le Moho, en secondes."},
        {Stop, "Arrête le tracé des ondes en cours (Échap)."},
        {VitTrace, "Règle la vitesse du tracé des ondes : plus le nombre est grand, plus il va vite."},
        {CelerCroute, "La célérité des ondes P dans la croûte, en km/s."},
        {CelerManteau, "La célérité des ondes P dans le manteau, en km/s."},
        {coupe, "La coupe verticale de la croûte, où les ondes sont tracées du foyer au sismographe."},
    };
    // Actions and widgets each have their own setToolTip and share only QObject as a base, so the
    // cast finds which one to call. A null entry fails both casts and is skipped.
    for (const auto& [objet, aide] : aides) {
        if (auto* action = qobject_cast<QAction*>(objet))
            action->setToolTip(QString::fromUtf8(aide));
        else if (auto* controle = qobject_cast<QWidget*>(objet))
            controle->setToolTip(QString::fromUtf8(aide));
    }
    // A QMenu does not show its actions' tooltips unless told to.
    Exporter->setToolTipsVisible(true);
}

void TFMoho::FormCreate() {
    coupe->Bitmap() = NouvelleImage(coupe->width(), coupe->height(), CouleurCoupe::Manteau);
    YSurface = 20;
    // With a picture 200 pixels high this gives 180: the sky takes rows 0 to 20, the crust 20 to
    // 180, and the mantle the last 20, as the print drawing lays them out.
    YMoho = coupe->Bitmap().height() - YSurface;
    DessinerFond();
    NbRais = 20;
    Actif = true;
    Cadence = 1;
}

void TFMoho::setVisible(bool visible) {
    // Only a passage from hidden to shown places the window; showing it again while it is visible
    // leaves it where the user put it. Placing comes before the base call so that it appears at
    // its final position.
    if (visible && !isVisible())
        OuvrirDansEcran();
    QMainWindow::setVisible(visible);
}

void TFMoho::OuvrirDansEcran() {
    // Measured from the client area and the menu, not from the window, whose current size may be
    // one reduced by an earlier opening.
    const QSize naturelle(client_->width(), client_->height() + MainMenu1->height());
    PlaceFenetre place = PlaceDansEcran(*this, naturelle);
    const bool defiler = place.taille != naturelle;
    // Scrolled one way, room for the scroll bar: the other way need not scroll then.
    if (defiler) {
        const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // Room is asked for both bars, whichever way the window scrolls. With bars 16 pixels wide,
        // 980 x 450 becomes 996 x 466.
        place = PlaceDansEcran(*this, naturelle + QSize(barre, barre));
    }
    if (defiler && !defilement_) {
        // setCentralWidget deletes the central widget it replaces, so the client area is taken out
        // first and then handed to the scroll area.
        takeCentralWidget();
        defilement_ = new QScrollArea(this);
        defilement_->setObjectName(QStringLiteral("Defilement"));
        defilement_->setFrameShape(QFrame::NoFrame);
        defilement_->setWidget(client_);
        setCentralWidget(defilement_);
    } else if (!defiler && defilement_) {
        // The client area must leave the scroll area before that is replaced, or it would be
        // deleted along with it.
        defilement_->takeWidget();
        setCentralWidget(client_); // the scroll area goes
        defilement_ = nullptr;
        // Changing a widget's parent hides it, so it has to be shown again.
        client_->show();
    }
    // Scrolled, the window may grow back to its whole size and no further.
    setMaximumSize(defiler ? place.taille.expandedTo(naturelle) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    resize(place.taille);
    move(place.position);
}

// With DecaClick, makes the two boxes behave like radio buttons. The click has already toggled TA,
// so it is ticked again: clicking the active mode leaves it active, and one mode is on at any
// time. The crust speed is locked along with the delay, and both arrival times open for typing.
void TFMoho::TAClick() {
    if (!Actif)
        return;
    Actif = false;
    Deca->setChecked(false);
    TA->setChecked(true);
    Saisissable(deltat, false);
    Saisissable(CelerCroute, false);
    Saisissable(TOD, true);
    Saisissable(TOR, true);
    Actif = true;
}

void TFMoho::TAChange() {}

void TFMoho::DecaClick() {
    if (!Actif)
        return;
    // Actif is lowered while the boxes and fields change, so that a mode slot entered in the
    // meantime returns at once; it must be raised again on leaving.
    Actif = false;
    Deca->setChecked(true);
    TA->setChecked(false);
    Saisissable(deltat, true);
    Saisissable(CelerCroute, true);
    Saisissable(TOD, false);
    Saisissable(TOR, false);
    Actif = true;
}

void TFMoho::VitTraceChange() {
    // While the box holds no readable number (emptied, "-"), the pace is the slowest.
    const std::optional<double> lue = LireNombreSaisi(VitTrace->cleanText());
    // Only the presence of a readable number is tested; the number itself comes from value(),
    // which the spin box keeps within its range. A box reading 25 gives 25, an emptied one gives
    // 1.
    const int valeur = lue ? VitTrace->value() : 1;
    Cadence = valeur >= 1 ? valeur : 1;
}

// Serves the button and the Escape action alike. It only raises a flag, which the running
// animation has to read in order to end.
void TFMoho::StopClick() {
    Arret = true;
}

void TFMoho::FermerClick() {
    // Closing hides the window, so hideEvent raises Arret and a running animation is asked to
    // stop.
    close();
}

void TFMoho::hideEvent(QHideEvent* event) {
    // Hidden by the program or by closing it (a minimised window gets a spontaneous event and
    // goes on drawing).
    if (!event->spontaneous())
        Arret = true;
    QMainWindow::hideEvent(event);
}

} // namespace sondavel
