/*
 * Lays out copies of a picture on a page in a modal window and hands the chosen settings to the
 * caller as values. The controls feed one shared state, MiseEnPage, which CalculerMiseEnPage
 * passes to the layout function of the core and takes back with its margins adjusted. Most edits
 * bring back the "Vérifier" button, and an accepted calculation hides it and frees OK. MiseAJour
 * is raised while the program itself writes the margin boxes, so that MargeChange ignores those
 * writes. The caller sets Proportion before showing the window, since showing it runs the
 * calculation, then reads Choix or Reglages.
 */
#include "ui/output/gestion_impression.h"

#include "ui/common/champs_nombre.h"
#include "ui/common/dialogues.h"
#include "ui/common/fenetre_ecran.h"
#include "ui/common/kit_fenetre.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>

namespace sondavel {

// ---------------------------------------------------------------------------------------------
// Radio group

GroupeRadio::GroupeRadio(const QString& titre, const QStringList& items, int colonnes, QWidget* parent)
    : QGroupBox(titre, parent), groupe_(new QButtonGroup(this)) {
    groupe_->setExclusive(true);
    const int nbColonnes = colonnes < 1 ? 1 : colonnes;
    // Rounds up, so that a last incomplete column still has its place: 5 items in 2 columns give
    // (5 + 1) / 2 = 3 rows. An empty list gives 0 rows, but the loop that divides by it then does
    // not run.
    const int lignes = (static_cast<int>(items.size()) + nbColonnes - 1) / nbColonnes;
    for (int i = 0; i < items.size(); ++i) {
        auto* bouton = new QRadioButton(items.at(i), this);
        bouton->setObjectName(items.at(i));
        groupe_->addButton(bouton, i);
        // Fills column by column, not row by row: with 5 items on 3 rows, item 3 goes to column 1,
        // row 0. The id given to the button stays its place in the list.
        const int colonne = i / lignes;
        const int ligne = i % lignes;
        bouton->move(8 + colonne * 60, 16 + ligne * 20);
        bouton->adjustSize();
    }
    // A change of selection toggles two buttons, the one left and the one chosen. Only the checked
    // one is passed on, which gives a single signal per change.
    connect(groupe_, &QButtonGroup::idToggled, this, [this](int, bool coche) {
        if (coche)
            emit itemIndexChange();
    });
}

// Gives -1 as long as no button is checked, as after construction.
int GroupeRadio::ItemIndex() const {
    return groupe_->checkedId();
}

// An index without a button is ignored, and the item already selected emits nothing, since its
// state does not change. Otherwise the handlers connected to itemIndexChange run before this
// returns.
void GroupeRadio::setItemIndex(int index) {
    if (auto* bouton = groupe_->button(index))
        bouton->setChecked(true);
}

// Null when no button has this index.
QRadioButton* GroupeRadio::Bouton(int index) const {
    return qobject_cast<QRadioButton*>(groupe_->button(index));
}

// ---------------------------------------------------------------------------------------------
// Printers

namespace {
// The one place where the replacement list is kept, created on first use. An empty function means
// that the system's list applies.
FonctionImprimantes& ListeRemplacee() {
    static FonctionImprimantes f;
    return f;
}
} // namespace

// Acts on later calls of ImprimantesOffertes. A window already built keeps its names until its
// FormCreate runs again, so the replacement is set before the window is constructed.
void RemplacerListeImprimantes(FonctionImprimantes fonction) {
    ListeRemplacee() = std::move(fonction);
}

ListeImprimantes ImprimantesOffertes() {
    return ListeRemplacee() ? ListeRemplacee()() : ImprimantesDuSysteme();
}

ListeImprimantes ImprimantesDuSysteme() {
    ListeImprimantes liste;
    liste.noms = QPrinterInfo::availablePrinterNames();
    // indexOf gives -1 when the default printer is not among the names, which is the "no current
    // printer" value of ListeImprimantes.
    liste.courante = static_cast<int>(liste.noms.indexOf(QPrinterInfo::defaultPrinterName()));
    return liste;
}

// ---------------------------------------------------------------------------------------------
// Window

TFGestimprim::TFGestimprim(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FGestimprim"));
    setWindowTitle(QStringLiteral("Choix de l'impression"));
    setFixedSize(589, 328);
    move(529, 251);
    // The controls sit at fixed places: the font is given in pixels, as they are (Arial 8 pt at 96 dpi).
    setFont(PoliceFenetre(11));
    // The order matters: FormCreate fills controls that CreerControles has made, and Connecter
    // comes last so that the values set during the setup do not start the layout handlers on a
    // half-built window.
    CreerControles();
    FormCreate();
    Connecter();
}

void TFGestimprim::CreerControles() {
    orientation = new GroupeRadio(QStringLiteral(" orientation de la page "),
                                  {QStringLiteral("portrait"), QStringLiteral("paysage")}, 1, this);
    orientation->setObjectName(QStringLiteral("orientation"));
    orientation->setGeometry(8, 8, 129, 65);
    orientation->setItemIndex(0);

    formatpage = new GroupeRadio(QStringLiteral(" Format de la page "),
                                 {QStringLiteral("A4"), QStringLiteral("A3")}, 2, this);
    formatpage->setObjectName(QStringLiteral("formatpage"));
    formatpage->setGeometry(8, 80, 129, 41);
    formatpage->setItemIndex(0);
    // Hidden, the group stays on A4 for the user. A program that calls setItemIndex on it still
    // reaches formatpageClick.
    formatpage->hide();

    imprimante = new QComboBox(this);
    imprimante->setObjectName(QStringLiteral("imprimante"));
    imprimante->setEditable(true);
    // Typing in the box never adds a name: the list is the printers' list, index for index.
    imprimante->setInsertPolicy(QComboBox::NoInsert);
    // This text remains in the box when there is no printer, because FormCreate then returns
    // before filling the list.
    imprimante->setEditText(QStringLiteral("imprimante"));
    connect(imprimante->lineEdit(), &QLineEdit::editingFinished, this, &TFGestimprim::imprimanteSaisie);
    imprimante->setGeometry(160, 8, 200, 23);

    imprimgris = new QCheckBox(QStringLiteral("imprimer en niveaux de gris"), this);
    imprimgris->setObjectName(QStringLiteral("imprimgris"));
    imprimgris->setGeometry(8, 144, 166, 19);

    Panel2 = Panneau(this, "Panel2", QRect(8, 168, 153, 121), QFrame::Sunken);
    EtiquetteA(Panel2, "Label11", 16, 14, QStringLiteral("nombre de\nlignes"), Qt::AlignCenter);
    nblig = ChampEntier(Panel2, "nblig", QRect(80, 18, 49, 23), 1, 10, 1);
    EtiquetteA(Panel2, "Label12", 16, 46, QStringLiteral("nombre de\ncolonnes"), Qt::AlignCenter);
    nbcol = ChampEntier(Panel2, "nbcol", QRect(80, 50, 49, 23), 1, 10, 1);
    EtiquetteA(Panel2, "Label13", 10, 92, QStringLiteral("espaces"));
    EtiquetteA(Panel2, "Label14", 119, 92, QStringLiteral("mm"));
    espaces = ChampEntier(Panel2, "espaces", QRect(62, 88, 51, 23), 0, 200, 5);

    GroupBox1 = new QGroupBox(QStringLiteral(" Alignement "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(176, 40, 200, 201);
    // The places of the group's controls count from the inside of its frame, below the title.
    auto* alignement = new QWidget(GroupBox1);
    alignement->setGeometry(GroupBox1->contentsRect());
    centrevert =
        Bouton(alignement, "centrevert", QRect(14, 8, 137, 25), QStringLiteral("Centrer verticalement"));
    CentreHrz =
        Bouton(alignement, "CentreHrz", QRect(14, 40, 137, 25), QStringLiteral("Centrer horizontalement"));
    RAZ = Bouton(alignement, "RAZ", QRect(154, 32, 35, 25), QStringLiteral("RAZ"));

    struct Marge {
        const char* nom;
        const char* texte;
        int haut;
        QSpinBox** boite;
    };
    // The table holds the addresses of the four member pointers, so the loop both creates each box
    // and stores it in its member. The third value is the top of the row, in pixels.
    const Marge marges[] = {
        {"margehaut", "marge du haut", 80, &margehaut},
        {"margebas", "marge du bas", 104, &margebas},
        {"margegauche", "marge gauche", 128, &margegauche},
        {"margedroite", "marge droite", 152, &margedroite},
    };
    for (const Marge& m : marges) {
        *m.boite = ChampEntier(alignement, m.nom, QRect(86, m.haut, 65, 23), 0, 100, 10);
        EtiquetteA(alignement, nullptr, 8, m.haut + 4, QString::fromUtf8(m.texte));
        EtiquetteA(alignement, nullptr, 155, m.haut + 4, QStringLiteral("mm"));
    }

    Panel4 = Panneau(this, "Panel4", QRect(168, 248, 192, 58), QFrame::Raised);
    Label15 = EtiquetteA(Panel4, "Label15", 8, 16, QStringLiteral("taille de l'image (mm) :"));
    taillim = EtiquetteA(Panel4, "taillim", 136, 16, QString());
    // Created empty, the label gets a fixed width here, as its text comes only with an accepted
    // layout.
    taillim->resize(52, taillim->height());

    // Lies over Panel4, at the same corner and slightly taller. The filled background hides the
    // size text beneath while the warning shows.
    Avertis = Panneau(this, "Avertis", QRect(168, 248, 192, 65), QFrame::Raised);
    Avertis->setAutoFillBackground(true);
    Label16 = new QLabel(QStringLiteral("Image trop petite.\nAjustez les valeurs"), Avertis);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setAlignment(Qt::AlignCenter);
    Label16->setFont(PoliceFenetre(16, true));
    QPalette rouge = Label16->palette();
    rouge.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    Label16->setPalette(rouge);
    Label16->setGeometry(2, 2, 188, 61);
    Avertis->hide();

    Panel3 = Panneau(this, "Panel3", QRect(384, 232, 168, 41), QFrame::Raised);
    EtiquetteA(Panel3, "Label10", 8, 14, QStringLiteral("nombre de copies"));
    Nombrecopies = ChampEntier(Panel3, "Nombrecopies", QRect(112, 10, 49, 23), 1, 100, 1);

    OK = Bouton(this, "OK", QRect(392, 280, 75, 25), QStringLiteral("OK"));
    OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    verifier = Bouton(this, "verifier", QRect(392, 280, 75, 25), QStringLiteral("Vérifier"));
    // Both buttons have the same rectangle, so "Vérifier" must be on top to receive the clicks
    // while it is visible.
    verifier->raise();
    BitBtn2 = Bouton(this, "BitBtn2", QRect(469, 280, 75, 25), QStringLiteral("Annuler"));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    Panel1 = Panneau(this, "Panel1", QRect(392, 16, 130, 182), QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    QPalette blanc = Panel1->palette();
    blanc.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    Panel1->setPalette(blanc);
    cadre = new QLabel(QStringLiteral("document(s)"), Panel1);
    cadre->setObjectName(QStringLiteral("cadre"));
    cadre->setFrameShape(QFrame::Panel);
    cadre->setFrameShadow(QFrame::Raised);
    cadre->setAlignment(Qt::AlignCenter);
    cadre->setAutoFillBackground(true);
    QPalette fondCadre = cadre->palette();
    fondCadre.setColor(QPalette::Window, palette().color(QPalette::Button));
    cadre->setPalette(fondCadre);
    cadre->setGeometry(8, 8, 114, 166);

    // Needed here as well as in FormCreate, which returns without touching the buttons when there
    // is no printer.
    MontrerVerifier(true);
}

void TFGestimprim::Connecter() {
    connect(orientation, &GroupeRadio::itemIndexChange, this, &TFGestimprim::orientationClick);
    connect(formatpage, &GroupeRadio::itemIndexChange, this, &TFGestimprim::formatpageClick);
    connect(nblig, &QSpinBox::valueChanged, this, &TFGestimprim::nbligChange);
    connect(nbcol, &QSpinBox::valueChanged, this, &TFGestimprim::nbcolChange);
    // The spacing shares the handler of the margins, which reads all five boxes again whichever
    // one changed. The number of copies, the grey levels and the printer have no connection here:
    // they do not alter the layout and need no new check.
    for (QSpinBox* boite : {margegauche, margedroite, margehaut, margebas, espaces})
        connect(boite, &QSpinBox::valueChanged, this, &TFGestimprim::MargeChange);
    connect(centrevert, &QPushButton::clicked, this, &TFGestimprim::centrevertClick);
    connect(CentreHrz, &QPushButton::clicked, this, &TFGestimprim::CentreHrzClick);
    connect(RAZ, &QPushButton::clicked, this, &TFGestimprim::RAZClick);
    connect(verifier, &QPushButton::clicked, this, &TFGestimprim::verifierClick);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFGestimprim::MontrerVerifier(bool visible) {
    verifier->setVisible(visible);
    OK->setEnabled(!visible);
    // The default button follows the visible one, so that Enter first checks the layout and then
    // accepts it.
    verifier->setDefault(visible);
    OK->setDefault(!visible);
}

void TFGestimprim::setVisible(bool visible) {
    // Only when going from hidden to shown: a second call on a visible window leaves it where the
    // user put it. The move comes before the base call, so the window appears directly in its
    // final place.
    if (visible && !isVisible())
        GarderDansEcran(*this);
    QDialog::setVisible(visible);
}

void TFGestimprim::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. They must not start the check again over settings being edited.
    if (!event->spontaneous())
        FormActivate();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TFGestimprim::FormCreate() {
    SansImprimante = false;
    const ListeImprimantes liste = ImprimantesOffertes();
    if (liste.noms.isEmpty()) {
        // The return leaves the layout as it was initialised. The caller learns of it through
        // sansImprimante in Choix.
        SansImprimante = true;
        return;
    }
    imprimante->clear();
    imprimante->addItems(liste.noms);
    // Without a current printer of the system, the first one: the box names the printer the job
    // will go to.
    imprimante->setCurrentIndex(liste.courante >= 0 && liste.courante < liste.noms.size() ? liste.courante
                                                                                          : 0);

    // A4 portrait, margins of 10 mm, one copy of a square picture; the copies' size stays.
    EtatMiseEnPage depart;
    depart.LargeurImageMm = MiseEnPage.LargeurImageMm;
    depart.HauteurImageMm = MiseEnPage.HauteurImageMm;
    // This also resets Proportion to that of a square picture, so a caller must write its own
    // after the window is built, not count on an earlier value.
    MiseEnPage = depart;
    MiseAJour = false;
    MontrerVerifier(true);
}

// Runs at each opening, because Proportion may have changed since the last one. "Vérifier" is
// shown first and the calculation hides it again if the layout fits, so OK can be ready at once.
void TFGestimprim::FormActivate() {
    MontrerVerifier(true);
    CalculerMiseEnPage();
}

void TFGestimprim::verifierClick() {
    CalculerMiseEnPage();
}

void TFGestimprim::MargeChange() {
    // While the program writes the boxes, reading them back would mix new and old margins, and
    // would replace a true margin of 130 mm by the 100 its box can show.
    if (MiseAJour)
        return;
    MiseEnPage.MargeGaucheMm = margegauche->value();
    MiseEnPage.MargeDroiteMm = margedroite->value();
    MiseEnPage.MargeHautMm = margehaut->value();
    MiseEnPage.MargeBasMm = margebas->value();
    MiseEnPage.EspaceMm = espaces->value();
    MontrerVerifier(true);
}

// Serves both rows and columns. "Vérifier" must come back before RAZClick, whose calculation hides
// it if the new grid fits. The margins restart at 10 mm because those widened to centre the
// previous grid would otherwise count as the starting margins.
void TFGestimprim::nbligChange() {
    MiseEnPage.NbLignes = nblig->value();
    MiseEnPage.NbColonnes = nbcol->value();
    MontrerVerifier(true);
    RAZClick();
}

void TFGestimprim::nbcolChange() {
    nbligChange();
}

// Derives the page's width and height from its two sides: A4, 210 and 297 mm, gives 210 x 297 in
// portrait and 297 x 210 in landscape. To be called after any change of the sides or of the
// orientation.
void TFGestimprim::PagesSelonOrientation() {
    if (orientation->ItemIndex() == 1) {
        MiseEnPage.LargeurPageMm = MiseEnPage.GrandCoteMm;
        MiseEnPage.HauteurPageMm = MiseEnPage.PetitCoteMm;
    } else {
        MiseEnPage.LargeurPageMm = MiseEnPage.PetitCoteMm;
        MiseEnPage.HauteurPageMm = MiseEnPage.GrandCoteMm;
    }
}

// Turns the page and the white preview panel together, then starts again from margins of 10 mm.
// The panel is resized before the calculation, which places the frame inside it.
void TFGestimprim::orientationClick() {
    PagesSelonOrientation();
    if (orientation->ItemIndex() == 1)
        Panel1->setGeometry(384, 40, 182, 130);
    else
        Panel1->setGeometry(384, 16, 130, 182);
    MontrerVerifier(true);
    RAZClick();
}

// Stores the sides first, since PagesSelonOrientation reads them: A3 in landscape becomes 420 x
// 297 mm. The margins are kept.
void TFGestimprim::formatpageClick() {
    if (formatpage->ItemIndex() == 1) {
        MiseEnPage.PetitCoteMm = 297;
        MiseEnPage.GrandCoteMm = 420;
    } else {
        MiseEnPage.PetitCoteMm = 210;
        MiseEnPage.GrandCoteMm = 297;
    }
    PagesSelonOrientation();
    CalculerMiseEnPage();
    MontrerVerifier(true);
}

void TFGestimprim::RAZClick() {
    // With MargeChange silenced, the fields have to be written directly, next to the boxes. The
    // flag is lowered before CalculerMiseEnPage, which raises and lowers it for itself. The
    // spacing between copies is not reset.
    MiseAJour = true;
    MiseEnPage.MargeGaucheMm = MiseEnPage.MargeDroiteMm = MiseEnPage.MargeHautMm = MiseEnPage.MargeBasMm = 10;
    for (QSpinBox* boite : {margegauche, margedroite, margehaut, margebas})
        boite->setValue(10);
    MiseAJour = false;
    CalculerMiseEnPage();
}

void TFGestimprim::centrevertClick() {
    // Shares the total of the two margins equally, in whole millimetres: 15 and 20 give 35 / 2 =
    // 17 each, so an odd total loses 1 mm. Nothing is recalculated here; a box whose value changes
    // calls MargeChange, which asks for a new check.
    const int a = (margehaut->value() + margebas->value()) / 2;
    margehaut->setValue(a);
    margebas->setValue(a);
    MiseEnPage.MargeHautMm = a;
    MiseEnPage.MargeBasMm = a;
}

void TFGestimprim::CentreHrzClick() {
    // Same halving as centrevertClick, for the left and right margins.
    const int a = (margegauche->value() + margedroite->value()) / 2;
    margegauche->setValue(a);
    margedroite->setValue(a);
    MiseEnPage.MargeGaucheMm = a;
    MiseEnPage.MargeDroiteMm = a;
}

void TFGestimprim::CalculerMiseEnPage() {
    MiseAJour = true;
    // The qualified name is required: inside the class, the plain one would find this method and
    // not the core's function, which takes the state and returns a new one.
    const ResultatMiseEnPage r = sondavel::CalculerMiseEnPage(MiseEnPage);
    // Also after a refusal: the margins widened before it keep their new values.
    MiseEnPage = r.etat;
    // The boxes keep within their range (100 at most); the fields keep the true margins.
    if (r.margesGaucheDroiteChangees) {
        margegauche->setValue(MiseEnPage.MargeGaucheMm);
        margedroite->setValue(MiseEnPage.MargeDroiteMm);
    }
    if (r.margesHautBasChangees) {
        margehaut->setValue(MiseEnPage.MargeHautMm);
        margebas->setValue(MiseEnPage.MargeBasMm);
    }
    MiseAJour = false;

    if (r.avertissement) {
        Avertis->show();
        Avertis->raise();
        // On a refusal the preview and the size text stay those of the last accepted layout.
        return;
    }
    // The frame is a child of Panel1, so these positions count from the panel's corner.
    cadre->setGeometry(r.cadre.gauche, r.cadre.haut, r.cadre.largeur, r.cadre.hauteur);
    taillim->setText(QString::fromStdString(r.tailleImage));
    Avertis->hide();
    MontrerVerifier(false);
}

// ---------------------------------------------------------------------------------------------
// What the print routine reads

ReglagesImpression TFGestimprim::Reglages() const {
    return ReglagesPour(MiseEnPage, Nombrecopies->value());
}

// A copy of the settings at the time of the call: later changes in the window do not reach it. The
// margins are those left by the last calculation, possibly widened, not necessarily those typed.
ChoixImpression TFGestimprim::Choix() const {
    ChoixImpression c;
    c.page = MiseEnPage;
    c.paysage = Paysage();
    c.enGris = EnNiveauxDeGris();
    c.nombreCopies = Nombrecopies->value();
    c.imprimante = NomImprimanteChoisie();
    c.sansImprimante = SansImprimante;
    return c;
}

void TFGestimprim::imprimanteSaisie() {
    const QString tape = imprimante->currentText().trimmed();
    const int choisie = imprimante->currentIndex();
    const QString nomChoisi = choisie >= 0 ? imprimante->itemText(choisie) : QString();
    // Nothing to do when the text already names the chosen printer, or when the list is empty and
    // no name could match.
    if (tape == nomChoisi || imprimante->count() == 0)
        return;
    if (tape.isEmpty()) { // emptied: the chosen printer stays, and shows again
        imprimante->setEditText(nomChoisi);
        return;
    }
    const int trouvee = imprimante->findText(tape, Qt::MatchFixedString); // any case
    if (trouvee >= 0) {
        imprimante->setCurrentIndex(trouvee);
        // Shows the list's own spelling: "laser" typed for a printer named "Laser" is displayed as
        // "Laser".
        imprimante->setEditText(imprimante->itemText(trouvee));
        return;
    }
    // The text is restored before the message opens. If the message takes the focus and
    // editingFinished comes again, the text then matches the chosen printer and the method returns
    // without a second message.
    imprimante->setEditText(nomChoisi);
    MessageErreur(
        this,
        QStringLiteral("Aucune imprimante ne s'appelle « %1 » : choisissez-en une dans la liste.").arg(tape));
}

// Reads the selected item and not the text of the box, so a name half typed or refused does not
// reach the print job.
QString TFGestimprim::NomImprimanteChoisie() const {
    const int index = imprimante->currentIndex();
    return index >= 0 ? imprimante->itemText(index) : QString();
}

bool TFGestimprim::EnNiveauxDeGris() const {
    return imprimgris->isChecked();
}

// CreerControles selects item 0 and the group is exclusive, so the index is 0 or 1 and this agrees
// with the test in PagesSelonOrientation.
bool TFGestimprim::Paysage() const {
    return orientation->ItemIndex() != 0;
}

} // namespace sondavel
