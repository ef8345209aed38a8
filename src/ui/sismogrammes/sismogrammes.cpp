// The record section window: its controls, the section and the close-up, the pointer's time, the
// stations and the picks, and its copy, print and close commands.
#include "ui/sismogrammes/sismogrammes.h"

#include "core/courbe/verdict_courbe.h"
#include "core/modele/arrondi.h"
#include "core/modele/modeles_reference.h"
#include "core/sismogrammes/sismogrammes.h"
#include "render/couleurs_ondes.h"
#include "render/raster.h"
#include "ui/common/dialogues.h"
#include "ui/common/format_qt.h"
#include "ui/common/icone.h"
#include "ui/common/image_widget.h"
#include "ui/common/kit_fenetre.h"
#include "ui/output/impression.h"
#include "ui/seance/seance_qt.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

// Left and right margin, in pixels, shared by the bar and the two lines of text so that they
// align.
constexpr int Bord = 8;
// Keeps a number and its unit on the same line when a label wraps.
const QString Nbsp = QStringLiteral("\u00A0");

// The words of the two families, as the curve window gives them. In a model of the Earth itself
// (a reference model) the decrease is the top of the core.
QString NomImpulsion(FamilleOnde famille, bool terre) {
    // The direct wave has the same name in every model; `terre` changes only the words for the
    // other family.
    if (famille == FamilleOnde::Directe)
        return QStringLiteral("onde directe");
    return terre ? QStringLiteral("onde passée par le noyau")
                 : QStringLiteral("onde passée sous la chute de célérité");
}

// The same, for several pulses of one family.
QString NomImpulsions(FamilleOnde famille, bool terre) {
    if (famille == FamilleOnde::Directe)
        return QStringLiteral("ondes directes");
    return terre ? QStringLiteral("ondes passées par le noyau")
                 : QStringLiteral("ondes passées sous la chute de célérité");
}

// Compares the whole name: a model whose name differs by one character from those of iasp91, ak135
// and PREM gets the general wording.
bool ModeleDeLaTerre(const std::string& nom) {
    for (ModeleReference r : {ModeleReference::Iasp91, ModeleReference::Ak135, ModeleReference::Prem})
        if (NomModeleReference(r) == nom)
            return true;
    return false;
}

// One decimal and a non-breaking space, as in « 274,2 s ».
QString Secondes(double t) {
    return TexteNombre(t, 1) + Nbsp + QStringLiteral("s");
}

} // namespace

// The order matters. CreerMenu sets tooltips on widgets made by CreerControles, and
// ChoisirAmplification needs the actions made by CreerMenu. Qt::Window makes this a window of its
// own although it has a parent.
TFSismogrammes::TFSismogrammes(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("FSismogrammes"));
    setWindowTitle(QStringLiteral("Sismogrammes"));
    setWindowIcon(IconeSondavel());
    CreerControles();
    CreerMenu();
    setAcceptDrops(true);
    // For the wheel, which eventFilter turns into a zoom; the section's filter, for its resizing,
    // is installed in CreerControles.
    grosPlan->installEventFilter(this);
    resize(1000, 880);
    donnees_.amplification = 0; // so that the default is applied
    // This first call goes through MettreAJour, which sets the commands and texts for a window
    // with no trace yet. The window is hidden, so the drawing is only marked as late.
    ChoisirAmplification(AmplificationSectionDefaut);
}

// The children are destroyed by the base class, after this class's own members. A signal that one
// of them sends while it dies would reach an object already half destroyed, so their connections
// to this window are cut first.
TFSismogrammes::~TFSismogrammes() {
    for (QObject* enfant : findChildren<QObject*>())
        enfant->disconnect(this);
}

// Stacks the bar, the section, the close-up and two lines of text from top to bottom. The section
// alone has a stretch factor, so it takes the height gained when the window grows.
void TFSismogrammes::CreerControles() {
    auto* client = Nommer(new QWidget(this), "Client");
    client->setAutoFillBackground(true);
    // White with black text whatever the system's theme, to match the paper of the drawings.
    QPalette blanc = client->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    blanc.setColor(QPalette::WindowText, Qt::black);
    client->setPalette(blanc);
    setCentralWidget(client);
    auto* pile = new QVBoxLayout(client);
    pile->setContentsMargins(0, 0, 0, 4);
    pile->setSpacing(2);

    auto* barre = Nommer(new QWidget(client), "Barre");
    auto* ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(Bord, 4, Bord, 2);
    LTrace = TexteBrut(Nommer(new QLabel(barre), "LTrace"));
    QFont gras = LTrace->font();
    gras.setBold(true);
    LTrace->setFont(gras);
    // Cut rather than widening the window: the section's own title says the same.
    LTrace->setMinimumWidth(40);
    ligne->addWidget(LTrace, 1);
    ligne->addWidget(new QLabel(QStringLiteral("Ajouter une station à"), barre));
    NouvelleStation = Nommer(new BoiteEntiere(barre), "NouvelleStation");
    NouvelleStation->setRange(StationMin, StationMax);
    NouvelleStation->setValue(62);
    NouvelleStation->setSuffix(QStringLiteral("°"));
    ligne->addWidget(NouvelleStation);
    BAjouter = Nommer(new QPushButton(QStringLiteral("Ajouter"), barre), "BAjouter");
    BAjouter->setAutoDefault(false);
    connect(BAjouter, &QPushButton::clicked, this, &TFSismogrammes::AjouterStationClick);
    // editingFinished comes on Enter but also when the box loses the focus. The test keeps the
    // first case only; without it, leaving the field would add a station.
    connect(NouvelleStation, &QSpinBox::editingFinished, this, [this] {
        if (NouvelleStation->hasFocus())
            AjouterStationClick();
    });
    ligne->addWidget(BAjouter);
    ligne->addSpacing(16);
    ligne->addWidget(new QLabel(QStringLiteral("Onde pointée :"), barre));
    OndePointee = Nommer(new QComboBox(barre), "OndePointee");
    // The teacher's or pupil's own wave name can be typed here. NoInsert keeps such a name out of
    // the list, which holds just the two families.
    OndePointee->setEditable(true);
    OndePointee->setInsertPolicy(QComboBox::NoInsert);
    OndePointee->addItems(
        {NomImpulsion(FamilleOnde::Directe, false), NomImpulsion(FamilleOnde::Traversante, false)});
    OndePointee->setMinimumContentsLength(14); // its list shows the names whole
    ligne->addWidget(OndePointee);
    pile->addWidget(barre);

    section = Nommer(new ImageWidget(client), "section");
    section->setMinimumSize(480, 260); // the window fits a small screen at 150 %
    section->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    section->installEventFilter(this);
    // The pointer's line has a layer of its own, so following the mouse does not mean drawing
    // every trace again. The close-up has one too.
    CurseurSection = section->AjouterCouche();
    connect(section, &ImageWidget::sourisDeplacee, this, &TFSismogrammes::sectionMouseMove);
    connect(section, &ImageWidget::sourisEnfoncee, this, &TFSismogrammes::sectionMouseDown);
    connect(section, &ImageWidget::sourisSortie, this, &TFSismogrammes::EffacerCurseur);
    pile->addWidget(section, 1);

    grosPlan = Nommer(new ImageWidget(client), "grosPlan");
    grosPlan->setFixedHeight(HauteurGrosPlan);
    grosPlan->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    CurseurGrosPlan = grosPlan->AjouterCouche();
    connect(grosPlan, &ImageWidget::sourisDeplacee, this, &TFSismogrammes::grosPlanMouseMove);
    connect(grosPlan, &ImageWidget::sourisEnfoncee, this, &TFSismogrammes::grosPlanMouseDown);
    connect(grosPlan, &ImageWidget::sourisSortie, this, &TFSismogrammes::EffacerCurseur);
    pile->addWidget(grosPlan);

    LImpulsions = TexteBrut(Nommer(new QLabel(client), "LImpulsions"));
    LImpulsions->setWordWrap(true);
    LImpulsions->setContentsMargins(Bord, 0, Bord, 0);
    pile->addWidget(LImpulsions);
    LLecture = TexteBrut(Nommer(new QLabel(client), "LLecture"));
    LLecture->setContentsMargins(Bord, 0, Bord, 0);
    pile->addWidget(LLecture);
}

// Menus appear in the bar in the order they are added here. The tooltips come last, once each
// action exists.
void TFSismogrammes::CreerMenu() {
    QMenuBar* barre = menuBar();
    barre->setObjectName(QStringLiteral("MainMenu1"));
    Fermer = Commande(this, barre, "Fermer", QStringLiteral("&Fermer"), &TFSismogrammes::FermerClick);
    Copier = Commande(this, barre, "Copier", QStringLiteral("&Copier"), &TFSismogrammes::CopierClick,
                      QKeySequence(Qt::CTRL | Qt::Key_C));
    Imprimer = Commande(this, barre, "Imprimer", QStringLiteral("&Imprimer"), &TFSismogrammes::ImprimerClick);
    Imprimer->setVisible(false);
    Exporter = Nommer(barre->addMenu(QStringLiteral("&Exporter")), "Exporter");
    ExporterPng = Commande(this, Exporter, "ExporterPng", QStringLiteral("Image PNG (300 ppp)…"),
                           &TFSismogrammes::ExporterPngClick);
    ExporterPdf = Commande(this, Exporter, "ExporterPdf", QStringLiteral("Document PDF…"),
                           &TFSismogrammes::ExporterPdfClick);
    ExporterCsv = Commande(this, Exporter, "ExporterCsv", QStringLiteral("les temps des ondes (CSV)…"),
                           &TFSismogrammes::ExporterCsvClick);
    Stations = Nommer(barre->addMenu(QStringLiteral("&Stations")), "Stations");
    auto* ajouter = Commande(this, Stations, "AjouterStation", QStringLiteral("&Ajouter la station indiquée"),
                             &TFSismogrammes::AjouterStationClick);
    RetirerStation = Commande(this, Stations, "RetirerStation", QStringLiteral("&Retirer la station choisie"),
                              &TFSismogrammes::RetirerStationClick);
    StationsDefaut = Commande(this, Stations, "StationsDefaut", QStringLiteral("Stations par &défaut"),
                              &TFSismogrammes::StationsDefautClick);
    Pointes = Nommer(barre->addMenu(QStringLiteral("&Pointés")), "Pointes");
    // No slot is attached: sectionMouseDown and grosPlanMouseDown read its checked state at the
    // time of the click.
    PointerArrivees = Cochable(
        Commande<TFSismogrammes>(this, Pointes, "Pointer", QStringLiteral("&Pointer les arrivées"), nullptr));
    RetirerPointe = Commande(this, Pointes, "RetirerPointe", QStringLiteral("&Retirer le dernier pointé"),
                             &TFSismogrammes::RetirerPointeClick);
    EffacerPointes = Commande(this, Pointes, "EffacerPointes", QStringLiteral("&Effacer les pointés"),
                              &TFSismogrammes::EffacerPointesClick);
    CreerMenuEnregistrements(barre);
    Hauteurs = Nommer(barre->addMenu(QStringLiteral("&Hauteurs")), "Hauteurs");
    // The group is exclusive, so checking one height unchecks the former one.
    auto* groupe = new QActionGroup(this);
    // amplifications_ is filled in the order of AmplificationsSection. ChoisirAmplification uses
    // one index for both, so nothing else may be inserted in that list.
    for (const int a : AmplificationsSection) {
        QAction* action = Cochable(Hauteurs->addAction(a == 1 ? QStringLiteral("× 1 : l'étalement seul")
                                                              : QStringLiteral("× %1").arg(a)));
        action->setObjectName(QStringLiteral("Amplification%1").arg(a));
        action->setActionGroup(groupe);
        action->setToolTip(
            a == 1 ? QStringLiteral("Hauteurs données par le seul étalement des rais, la plus forte onde "
                                    "haute d'un écart entre deux stations.")
                   : QStringLiteral("Toutes les hauteurs %1 fois plus grandes : les ondes faibles se voient, "
                                    "les fortes sont écrêtées.")
                         .arg(a));
        // triggered comes from the user and not from setChecked, so ChoisirAmplification can check
        // this action without being called again.
        connect(action, &QAction::triggered, this, [this, a] { ChoisirAmplification(a); });
        amplifications_.append(action);
    }
    Hauteurs->addSeparator();
    PlusHaut = Commande<TFSismogrammes>(this, Hauteurs, "PlusHaut", QStringLiteral("&Plus haut"), nullptr,
                                        QKeySequence(QKeySequence::ZoomIn));
    MoinsHaut = Commande<TFSismogrammes>(this, Hauteurs, "MoinsHaut", QStringLiteral("&Moins haut"), nullptr,
                                         QKeySequence(QKeySequence::ZoomOut));
    // The doubled or halved value is looked up in AmplificationsSection; one that is not in the
    // table changes nothing.
    connect(PlusHaut, &QAction::triggered, this, [this] { ChoisirAmplification(Amplification() * 2); });
    connect(MoinsHaut, &QAction::triggered, this, [this] { ChoisirAmplification(Amplification() / 2); });
    Hauteurs->menuAction()->setToolTip(QStringLiteral(
        "Les mêmes hauteurs pour tous les sismogrammes, plus ou moins grandes : une onde deux fois plus "
        "haute qu'une autre l'est sur toute la coupe."));
    Aide = Commande(this, barre, "Aide", QStringLiteral("&Aide"), &TFSismogrammes::AideClick);

    Fermer->setToolTip(QStringLiteral("Ferme la fenêtre des sismogrammes (elle suit toujours les tracés)."));
    Copier->setToolTip(QStringLiteral("Copie les sismogrammes dans le presse-papiers."));
    Imprimer->setToolTip(QStringLiteral("Imprime les sismogrammes."));
    Exporter->menuAction()->setToolTip(
        QStringLiteral("Enregistre les sismogrammes ou les temps des ondes dans un fichier."));
    ExporterPng->setToolTip(QStringLiteral("Enregistre les sismogrammes redessinés à 300 points par pouce."));
    ExporterPdf->setToolTip(QStringLiteral("Enregistre les sismogrammes sur une page A4, avec une légende."));
    ExporterCsv->setToolTip(QStringLiteral(
        "Enregistre, station par station, le temps de chaque onde du modèle, rangé selon sa famille."));
    ajouter->setToolTip(QStringLiteral("Ajoute une station à la distance indiquée en haut de la fenêtre."));
    RetirerStation->setToolTip(QStringLiteral("Retire la station montrée en grand, et ses pointés."));
    StationsDefaut->setToolTip(QStringLiteral("Remet une station tous les 5° de 5° à 180°."));
    PointerArrivees->setToolTip(
        QStringLiteral("Un clic sur un sismogramme y pointe une arrivée (sans cette commande : Ctrl+clic)."));
    RetirerPointe->setToolTip(QStringLiteral("Retire la dernière arrivée pointée."));
    EffacerPointes->setToolTip(QStringLiteral("Retire toutes les arrivées pointées."));
    Aide->setToolTip(QStringLiteral("Ce que montrent les sismogrammes, et ce qu'ils ne montrent pas."));
    // A QMenu does not show its actions' tooltips unless told to.
    for (QMenu* menu : {Exporter, Stations, Pointes, Hauteurs})
        menu->setToolTipsVisible(true);
    section->setToolTip(QStringLiteral(
        "Un sismogramme par station : clic, le voir en grand ; Ctrl+clic, pointer une arrivée ; clic droit, "
        "retirer la station."));
    grosPlan->setToolTip(QStringLiteral("Le sismogramme choisi en grand : Ctrl+clic y pointe une arrivée."));
    NouvelleStation->setToolTip(
        QStringLiteral("La distance à l'épicentre de la station à ajouter (1° à 180°)."));
    OndePointee->setToolTip(QStringLiteral("L'onde que vous pensez reconnaître à l'arrivée que vous pointez "
                                           "; vous pouvez aussi écrire un autre nom."));
}

// The session is kept by address, so it has to outlive its use by this window. Five signals lead
// to the same slot, which reads the whole state again; the direct call at the end catches up with
// what happened before the connection.
void TFSismogrammes::Suivre(SeanceQt& seance) {
    seance_ = &seance;
    for (auto signal : {&SeanceQt::traceTermine, &SeanceQt::analysePrete, &SeanceQt::stationsChangees,
                        &SeanceQt::pointesChangees, &SeanceQt::enregistrementsChanges})
        connect(&seance, signal, this, &TFSismogrammes::LireSeance);
    LireSeance();
}

// Copies what the window needs from the session into donnees_, then lets MettreAJour derive the
// rest. The drawing and the mouse work on this copy.
void TFSismogrammes::LireSeance() {
    const Seance& s = seance_->Etat();
    // A trace counts only when its travel times are available; otherwise the window behaves as if
    // nothing had been traced.
    const bool trace = s.dernier.present && s.tempsDisponibles;
    analyse_ = trace ? s.dernier.analyse : nullptr;
    // The trace is there but its analysis is not: shown as in progress until analysePrete brings
    // this method back.
    donnees_.enCours = trace && !analyse_;
    donnees_.onde = s.dernier.onde;
    donnees_.stations = s.stations;
    donnees_.pointes = s.pointes;
    LireEnregistrements();
    donnees_.titre = trace ? QStringLiteral("Sismogrammes — %1").arg(QString::fromStdString(s.LegendeTrace()))
                           : QStringLiteral("Sismogrammes");
    setWindowTitle(s.dernier.onde == TypeOnde::S ? QStringLiteral("Sismogrammes — ondes S")
                                                 : QStringLiteral("Sismogrammes"));
    LTrace->setText(trace ? QStringLiteral("Dernier tracé : %1").arg(QString::fromStdString(s.LegendeTrace()))
                          : QStringLiteral("Aucun tracé pour l'instant"));
    // The binary search needs the session's stations in ascending order. The chosen one may have
    // been removed from elsewhere, and would then be drawn and named although it is gone.
    const bool perdue = choisie_ >= 0 && !std::binary_search(s.stations.begin(), s.stations.end(), choisie_);
    if (perdue)
        choisie_ = -1;
    MettreAJour();
    // Told after MettreAJour, so that a listener finds the window already without its chosen
    // station.
    if (perdue)
        emit stationChoisie(-1);
}

// Takes only a value of AmplificationsSection. The menu is brought up to date even when the height
// does not change, and the drawing only when it does.
void TFSismogrammes::ChoisirAmplification(int amplification) {
    const auto* fin = std::end(AmplificationsSection);
    const auto* trouvee = std::find(std::begin(AmplificationsSection), fin, amplification);
    if (trouvee == fin)
        return; // beyond the first or the last: the heights stay
    const auto i = static_cast<qsizetype>(trouvee - std::begin(AmplificationsSection));
    amplifications_[i]->setChecked(true);
    // At either end of the table the matching command is greyed, so « Plus haut » and « Moins haut
    // » cannot step outside it.
    PlusHaut->setEnabled(i + 1 < amplifications_.size());
    MoinsHaut->setEnabled(i > 0);
    if (donnees_.amplification == amplification)
        return;
    donnees_.amplification = amplification;
    MettreAJour();
}

// The single path from a change of state to the screen: it derives the frames, the commands'
// states and the texts from donnees_, choisie_ and analyse_. Whoever changes one of these must
// call it afterwards.
void TFSismogrammes::MettreAJour() {
    // A plain address, while analyse_ holds the object: it must be set again each time analyse_
    // changes, or the drawing would use the former analysis.
    donnees_.modele = analyse_.get();
    donnees_.reelle = &AnalyseReelle(donnees_.onde);
    donnees_.choisie = choisie_;
    // The section's frame comes first because CadreGrosPlan takes it as an argument.
    repere_ = CadreSection(donnees_, TailleSection());
    EchellesEnregistrements();
    grosPlan_ = CadreGrosPlan(donnees_, repere_);
    RetirerStation->setEnabled(choisie_ >= 0);
    RetirerEnregistrement->setEnabled(donnees_.reelChoisi >= 0);
    RetirerEnregistrements->setEnabled(!donnees_.reels.empty());
    ExporterEnregistrementsCsv->setEnabled(!donnees_.reels.empty());
    const bool pointes = !donnees_.pointes.empty();
    RetirerPointe->setEnabled(pointes);
    EffacerPointes->setEnabled(pointes);
    LireImpulsions();
    // The pointer's line was placed with the former frames and would now show another time.
    EffacerCurseur();
    // A hidden window draws when it is shown: traces stay quick.
    dessinEnRetard_ = true;
    if (isVisible())
        Redessiner();
}

// In logical units, not screen pixels; the drawing functions receive the pixel ratio separately.
QSize TFSismogrammes::TailleSection() const {
    return section->size();
}

// The section goes first: it computes repere_ anew, and the close-up's frame depends on it.
void TFSismogrammes::Redessiner() {
    DessinerSection(devicePixelRatioF());
    DessinerGrosPlan(devicePixelRatioF());
    dessinEnRetard_ = false;
}

void TFSismogrammes::DessinerSection(qreal ratio) {
    repere_ = CadreSection(donnees_, TailleSection());
    // The qualified name is needed: inside the class, DessinerSection alone would find the method
    // and not the free function that draws.
    sondavel::DessinerSection(section->Bitmap(), repere_, donnees_, TailleSection(), ratio);
    section->Repeindre();
}

void TFSismogrammes::DessinerGrosPlan(qreal ratio) {
    grosPlan_ = CadreGrosPlan(donnees_, repere_);
    sondavel::DessinerGrosPlan(grosPlan->Bitmap(), grosPlan_, donnees_, grosPlan->width(), ratio);
    grosPlan->Repeindre();
}

// Fills the line under the close-up, by priority: the chosen record, then the chosen station, then
// an invitation to click, or nothing when there is no analysis.
void TFSismogrammes::LireImpulsions() {
    if (donnees_.reelChoisi >= 0) {
        LImpulsions->setText(TexteEnregistrementChoisi());
        return;
    }
    if (!analyse_ || choisie_ < 0) {
        LImpulsions->setText(analyse_ ? QStringLiteral("Cliquez un sismogramme pour lire ses ondes.")
                                      : QString());
        return;
    }
    const bool terre = seance_ && ModeleDeLaTerre(seance_->Etat().dernier.nom);
    // Each family once, its pulses' times in order: « ondes directes à 274,2 s, 276,3 s et 278,9 s ».
    std::vector<std::pair<FamilleOnde, QStringList>> familles;
    // A vector rather than a map keeps the families in the order in which their first pulse is
    // met.
    for (const Impulsion& i : ImpulsionsStation(*analyse_, choisie_)) {
        auto f = std::find_if(familles.begin(), familles.end(),
                              [&](const auto& x) { return x.first == i.famille; });
        if (f == familles.end())
            f = familles.insert(familles.end(), {i.famille, {}});
        f->second << Secondes(i.temps);
    }
    QStringList ondes;
    for (const auto& [famille, temps] : familles) {
        // A lone time takes the singular wording. From two on, all but the last are joined by
        // commas and the last follows « et », so two times give « x et y » with no comma.
        if (temps.size() == 1) {
            ondes << QStringLiteral("%1 à %2").arg(NomImpulsion(famille, terre), temps.front());
            continue;
        }
        ondes << QStringLiteral("%1 à %2 et %3")
                     .arg(NomImpulsions(famille, terre),
                          temps.mid(0, temps.size() - 1).join(QStringLiteral(", ")), temps.back());
    }
    // The times are those of the pulses' starts: their first motion, what a pupil points.
    QString texte =
        ondes.isEmpty()
            ? QStringLiteral("À %1° : ").arg(choisie_)
            : QStringLiteral("À %1°, début de chaque onde (son premier mouvement) : ").arg(choisie_);
    if (ondes.isEmpty()) {
        // Both edges belong to the shadow zone. Outside it, a station without any wave gets the
        // shorter sentence, which claims no zone.
        const ZoneOmbre& z = analyse_->zone;
        texte += z.existe && choisie_ >= z.debut && choisie_ <= z.fin
                     ? QStringLiteral("aucune onde du modèle n'arrive (zone d'ombre du modèle).")
                     : QStringLiteral("aucune onde du modèle n'arrive.");
    } else {
        texte += ondes.join(QStringLiteral(" ; ")) + QLatin1Char('.');
    }
    QStringList pointes;
    // The picks are listed whether or not a wave of the model arrives, so those made on a flat
    // trace are shown too.
    for (const Pointe& p : donnees_.pointes)
        if (p.degre == choisie_)
            pointes << QStringLiteral("%1 à %2").arg(QString::fromStdString(NomPointe(p)), Secondes(p.temps));
    if (!pointes.isEmpty())
        texte += QStringLiteral(" Vos pointés : %1.").arg(pointes.join(QStringLiteral(" ; ")));
    LImpulsions->setText(texte);
}

// A distance that is not among the stations becomes -1, no choice. The same choice again stops
// here, so stationChoisie is sent only for a real change.
void TFSismogrammes::ChoisirStation(int degre) {
    if (!std::binary_search(donnees_.stations.begin(), donnees_.stations.end(), degre))
        degre = -1;
    if (degre == choisie_)
        return;
    choisie_ = degre;
    if (degre >= 0) {
        // The box follows the choice; setValue does not send editingFinished, so no station is
        // added by it.
        NouvelleStation->setValue(degre);
        // The close-up shows either a station or a record: choosing a station lets go of the
        // record.
        donnees_.reelChoisi = -1;
    }
    MettreAJour();
    emit stationChoisie(degre);
}

// Turns the height of the pointer into degrees and returns the nearest station at most 2.5° away,
// or -1. With stations every 5° there is no gap between them: at 61.8°, 60° is 1.8° away and wins
// over 65°. At exactly 62.5° both are 2.5° away, and « <= » gives the later one, 65°.
int TFSismogrammes::StationSous(int y) const {
    const double degres = (y - repere_.Haut()) / repere_.PixelsParDegre();
    int plusProche = -1;
    double ecart = 2.5;
    for (int d : donnees_.stations)
        if (std::abs(d - degres) <= ecart) {
            ecart = std::abs(d - degres);
            plusProche = d;
        }
    return plusProche;
}

// Builds a pick from the name in the box. A name that belongs to a family sets the family; any
// other is kept as a label in the user's words. The time is not allowed below zero.
Pointe TFSismogrammes::PointeA(int degre, double temps) const {
    Pointe p;
    p.degre = degre;
    p.temps = std::max(0.0, temps);
    const QString nom = OndePointee->currentText().trimmed();
    if (nom == NomImpulsion(FamilleOnde::Directe, false))
        p.famille = FamilleOnde::Directe;
    else if (nom == NomImpulsion(FamilleOnde::Traversante, false) ||
             nom == NomImpulsion(FamilleOnde::Traversante, true))
        p.famille = FamilleOnde::Traversante;
    else
        p.etiquette = nom.toStdString();
    return p;
}

// Only the session receives the pick. The copy in donnees_ is left alone here and is refreshed by
// LireSeance.
void TFSismogrammes::Pointer(int degre, double temps) {
    if (seance_ && analyse_)
        seance_->Etat().AjouterPointe(PointeA(degre, temps));
}

void TFSismogrammes::sectionMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
    // Traces swing above the first distance and below the last one, so the pointer is still
    // followed that far outside the frame.
    const int debordement = DebordementSection(repere_);
    if ((!analyse_ && donnees_.reels.empty()) || x < repere_.Gauche() || x > repere_.Droite() ||
        y < repere_.Haut() - debordement || y > repere_.Bas() + debordement) {
        EffacerCurseur();
        return;
    }
    // With records but no model there is a time to read but no station, hence -1.
    MontrerCurseur(repere_.TempsSous(x), analyse_ ? StationSous(y) : -1);
}

void TFSismogrammes::sectionMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, int x, int y) {
    if (x < repere_.Gauche() || x > repere_.Droite())
        return;
    // A record nearer the pointer than any station of the model: the record.
    const int reel = EnregistrementSous(donnees_, repere_, y);
    const int stationProche = analyse_ ? StationSous(y) : -1;
    // The record must be strictly nearer: at 6 pixels against 9 it wins, at 6 against 6 the
    // station does. With no station in reach the record wins whatever its distance.
    if (reel >= 0 && (stationProche < 0 || std::abs(repere_.Y(donnees_.reels[std::size_t(reel)].distance) -
                                                    y) < std::abs(repere_.Y(stationProche) - y))) {
        if (bouton == Qt::RightButton) {
            // Chosen before the menu opens, because RetirerEnregistrementClick is given no index
            // and the choice tells it which record is meant.
            ChoisirEnregistrement(reel);
            auto* menu = new QMenu(this);
            // popup returns at once, so the menu has to outlive this function; it deletes itself
            // when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addAction(
                QStringLiteral("Retirer l'enregistrement %1").arg(donnees_.reels[std::size_t(reel)].nom),
                this, &TFSismogrammes::RetirerEnregistrementClick);
            menu->popup(section->mapToGlobal(QPoint(x, y)));
            return;
        }
        if (bouton != Qt::LeftButton)
            return;
        ChoisirEnregistrement(reel);
        if ((touches & Qt::ControlModifier) || PointerArrivees->isChecked())
            PointerEnregistrement(reel, repere_.TempsSous(x));
        // Ends here even for a plain click, so that a click taken by a record does not also choose
        // a station.
        return;
    }
    if (!analyse_)
        return;
    const int station = StationSous(y);
    if (station < 0)
        return;
    if (bouton == Qt::RightButton) {
        ChoisirStation(station);
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The station is captured by value: the menu removes the one it names, even if the choice
        // changes while it is open. seance_ is set here, since an analysis can only come from it.
        menu->addAction(QStringLiteral("Retirer la station à %1°").arg(station), this,
                        [this, station] { seance_->Etat().RetirerStation(station); });
        menu->popup(section->mapToGlobal(QPoint(x, y)));
        return;
    }
    if (bouton != Qt::LeftButton)
        return;
    // Chosen first, so that the close-up shows the station on which the pick is placed.
    ChoisirStation(station);
    if ((touches & Qt::ControlModifier) || PointerArrivees->isChecked())
        Pointer(station, repere_.TempsSous(x));
}

// Uses the close-up's own time scale, not the section's. For a record no station is passed on, and
// the text below then gives the time alone.
void TFSismogrammes::grosPlanMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int) {
    if (donnees_.reelChoisi >= 0 && x >= grosPlan_.Gauche() && x <= grosPlan_.Droite()) {
        MontrerCurseur(grosPlan_.TempsSous(x), -1);
        return;
    }
    if (!analyse_ || choisie_ < 0 || x < grosPlan_.Gauche() || x > grosPlan_.Droite()) {
        EffacerCurseur();
        return;
    }
    MontrerCurseur(grosPlan_.TempsSous(x), choisie_);
}

void TFSismogrammes::grosPlanMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, int x, int) {
    // A chosen record keeps every click on the close-up, even those that pick nothing, so that
    // none of them falls through to a station.
    if (donnees_.reelChoisi >= 0) {
        if (bouton == Qt::LeftButton && x >= grosPlan_.Gauche() && x <= grosPlan_.Droite() &&
            ((touches & Qt::ControlModifier) || PointerArrivees->isChecked()))
            PointerEnregistrement(donnees_.reelChoisi, grosPlan_.TempsSous(x));
        return;
    }
    if (!analyse_ || choisie_ < 0 || bouton != Qt::LeftButton || x < grosPlan_.Gauche() ||
        x > grosPlan_.Droite())
        return;
    if ((touches & Qt::ControlModifier) || PointerArrivees->isChecked())
        Pointer(choisie_, grosPlan_.TempsSous(x));
}

// The pointer's time: a line across the section and the close-up, its time over the section.
void TFSismogrammes::MontrerCurseur(double temps, int station) {
    const qreal ratio = devicePixelRatioF();
    // The layer is sized in screen pixels but painted in logical units: 480 × 260 at a ratio of
    // 1.5 makes an image of 720 × 390. The ratio must be set before the painter is opened, as the
    // painter takes it from the image.
    const auto couche = [&](CoucheBitmap* c, QSize taille, double x, int haut, int bas, bool etiquette) {
        QImage& image = c->Dessiner(taille * ratio);
        // Fully transparent, so that the traces show through everywhere except under the line and
        // its label.
        image.fill(0x00FFFFFF);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0, Qt::DashLine));
        p.drawLine(QPointF(x, haut), QPointF(x, bas));
        if (etiquette) {
            const QString texte = TexteTempsMinutes(temps);
            const QFontMetrics fm(p.font());
            const int l = fm.horizontalAdvance(texte) + 8;
            // Centred on the line, then pushed back inside the image: at x = 10 a label 60 wide
            // would start at -20 and starts at 0. std::clamp needs the label to be narrower than
            // the image, which the section's minimum width of 480 leaves ample room for.
            const int gauche = std::clamp(static_cast<int>(x) - l / 2, 0, taille.width() - l);
            // The top is set from the font's height, so the label's lower edge stays 18 pixels
            // above the line whatever the font.
            const QRect boite(gauche, haut - fm.height() - 20, l, fm.height() + 2);
            p.fillRect(boite, Qt::white);
            p.setPen(Qt::black);
            p.drawRect(boite);
            p.drawText(boite, Qt::AlignCenter, texte);
        }
    };
    couche(CurseurSection, TailleSection(), repere_.X(temps), repere_.Haut() - DebordementSection(repere_),
           repere_.Bas() + DebordementSection(repere_), true);
    // Erased first because the line is drawn again only if the time falls in the close-up's
    // window; a line left from the previous move would show a wrong time.
    CurseurGrosPlan->Effacer();
    if ((choisie_ >= 0 || donnees_.reelChoisi >= 0) && temps >= grosPlan_.Debut() && temps <= grosPlan_.Fin())
        couche(CurseurGrosPlan, grosPlan->size(), grosPlan_.X(temps), 4, HauteurGrosPlan - 30, false);
    section->Repeindre();
    grosPlan->Repeindre();
    QString texte = QStringLiteral("Temps : %1").arg(TexteTempsMinutes(temps));
    // The time follows the station's name in the same sentence, hence the lower case.
    if (station >= 0)
        texte = QStringLiteral("Station à %1° ; %2").arg(station).arg(texte.toLower());
    texte += station >= 0 ? QStringLiteral(". Clic : la voir en grand ; Ctrl+clic : pointer une arrivée.")
                          : QStringLiteral(".");
    LLecture->setText(texte);
}

// Takes the line off both images and puts back the standing invitation, or no text when there is
// no analysis. MettreAJour calls it too, so it must work before any trace.
void TFSismogrammes::EffacerCurseur() {
    CurseurSection->Effacer();
    CurseurGrosPlan->Effacer();
    section->Repeindre();
    grosPlan->Repeindre();
    LLecture->setText(analyse_ ? QStringLiteral("Pointez les sismogrammes avec la souris pour lire le temps.")
                               : QString());
}

bool TFSismogrammes::eventFilter(QObject* objet, QEvent* evenement) {
    // A larger window, a larger section, drawn again at once.
    if (objet == section && evenement->type() == QEvent::Resize && isVisible()) {
        // The frame, then the records' scales, then the drawing: each step uses the one before. A
        // hidden window skips this, and showEvent finds the difference in size.
        repere_ = CadreSection(donnees_, TailleSection());
        EchellesEnregistrements();
        Redessiner();
    }
    // The wheel zooms the chosen record's close-up around the pointer.
    if (objet == grosPlan && evenement->type() == QEvent::Wheel && donnees_.reelChoisi >= 0) {
        const auto* roue = static_cast<QWheelEvent*>(evenement);
        // One notch up passes 1/1.5 and one notch down 1.5, so a notch each way brings the scale
        // back. The time under the pointer is passed as the centre.
        ZoomGrosPlan(roue->angleDelta().y() > 0 ? 1 / 1.5 : 1.5, grosPlan_.TempsSous(roue->position().x()));
        // The wheel stops here; otherwise the event would go on to the widget as well.
        return true;
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void TFSismogrammes::showEvent(QShowEvent* event) {
    // Drawn at the screen's pixel ratio, here where it is known (and again on a screen of another).
    if (dessinEnRetard_ || section->Bitmap().devicePixelRatio() != devicePixelRatioF() ||
        section->Bitmap().size() != TailleSection() * devicePixelRatioF())
        Redessiner();
    QMainWindow::showEvent(event);
    // Sent once the window has its drawing; hideEvent sends the opposite, so a listener can keep a
    // command in step with the window.
    emit affichee(true);
}

void TFSismogrammes::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    emit affichee(false);
}

void TFSismogrammes::AjouterStationClick() {
    if (!seance_)
        return;
    // Takes in digits typed but not yet validated: value() could otherwise still give the former
    // number.
    NouvelleStation->interpretText();
    const int degre = NouvelleStation->value();
    // Refused: if the station is already there, it is chosen instead, so the command still brings
    // it up in the close-up; for any other refusal nothing moves.
    if (!seance_->Etat().AjouterStation(degre)) {
        if (std::binary_search(donnees_.stations.begin(), donnees_.stations.end(), degre))
            ChoisirStation(degre);
        return;
    }
    // ChoisirStation looks in donnees_.stations, so it finds the new station only once LireSeance
    // has copied the changed list.
    ChoisirStation(degre);
}

// choisie_ is not cleared here: LireSeance sees that the station is gone, clears the choice and
// tells the listeners.
void TFSismogrammes::RetirerStationClick() {
    if (seance_ && choisie_ >= 0)
        seance_->Etat().RetirerStation(choisie_);
}

void TFSismogrammes::StationsDefautClick() {
    if (seance_)
        seance_->Etat().RetablirStations();
}

void TFSismogrammes::RetirerPointeClick() {
    // The test for an empty list comes first because size() is unsigned: 0 - 1 would be a huge
    // index.
    if (seance_ && !seance_->Etat().pointes.empty())
        seance_->Etat().RetirerPointe(seance_->Etat().pointes.size() - 1);
}

void TFSismogrammes::EffacerPointesClick() {
    if (seance_)
        seance_->Etat().EffacerPointes();
}

void TFSismogrammes::AideClick() {
    // The single argument, a non-breaking space, replaces both %1 marks of the text, between a
    // number and its unit.
    MessageInformation(
        this,
        QStringLiteral(
            "Chaque trace est le sismogramme calculé d'une station placée à cette distance de l'épicentre. "
            "Chaque onde du modèle qui arrive à la station y fait une impulsion : une courte ondelette de "
            "10%1s qui commence à son temps d'arrivée. Avant, le sol ne bouge pas ; le premier mouvement "
            "de l'impulsion est l'arrivée de l'onde, c'est lui que l'on pointe. Rouge pour les ondes "
            "directes, bleu pour les ondes passées sous la chute de célérité (dans la Terre : par le "
            "noyau) ; des ondes d'une même famille arrivées au plus 2%1s après la première d'entre elles "
            "font une seule impulsion. La hauteur d'une impulsion ne vient que de l'étalement des rais : "
            "là où ils se resserrent, l'onde est forte ; les plus fortes sont écrêtées. Le menu Hauteurs "
            "les agrandit toutes ensemble, pour voir les ondes faibles. Un sismogramme plat : aucune onde "
            "du modèle n'arrive à cette station.\n\n"
            "Ce n'est pas ce qu'écrirait un vrai sismographe. Le programme ne modélise ni l'atténuation "
            "des ondes, ni ce qu'elles perdent en traversant une limite ou en s'y réfléchissant, ni la "
            "surface libre, ni la diffraction autour du noyau, ni les réflexions partielles (comme PcP), "
            "ni les conversions entre ondes P et S. Un vrai sismogramme montre en plus la réponse de "
            "l'instrument, le bruit du sol, la durée de la rupture du séisme (jusqu'à plusieurs minutes "
            "pour les plus grands), les ondes de surface et d'autres ondes que le modèle ne trace pas ; "
            "dans la zone d'ombre observée arrivent des ondes faibles.")
            .arg(Nbsp));
}

// Drawn afresh from donnees_ and not taken from the widgets, so the pointer's line is not in the
// image.
QImage TFSismogrammes::ImageFenetre() {
    // Pixel for pixel, whatever the screen's ratio.
    const QSize taille = TailleSection();
    // The close-up's height counts only when a station or a record is chosen; otherwise the image
    // would end with an empty band.
    const int hauteur = taille.height() + (choisie_ >= 0 || donnees_.reelChoisi >= 0 ? HauteurGrosPlan : 0);
    QImage image = NouvelleImage(taille.width(), hauteur, 0xFFFFFFFF);
    QPainter p(&image);
    sondavel::DessinerSection(p, repere_, donnees_, taille);
    if (choisie_ >= 0 || donnees_.reelChoisi >= 0) {
        // Moves the origin to the section's lower edge, because the close-up draws from its own
        // zero.
        p.translate(0, taille.height());
        sondavel::DessinerGrosPlan(p, grosPlan_, donnees_, taille.width());
    }
    return image;
}

// The same composition, k times larger. The painter is scaled, so lines and letters are drawn at
// the finer size and not stretched: a section of 1000 × 600 with k = 3 gives 3000 × 1800.
QImage TFSismogrammes::ImageImpression(int k) {
    const QSize taille = TailleSection();
    const int hauteur = taille.height() + (choisie_ >= 0 || donnees_.reelChoisi >= 0 ? HauteurGrosPlan : 0);
    QImage image = NouvelleImage(taille.width() * k, hauteur * k, 0xFFFFFFFF);
    QPainter p(&image);
    p.scale(k, k);
    sondavel::DessinerSection(p, repere_, donnees_, taille);
    if (choisie_ >= 0 || donnees_.reelChoisi >= 0) {
        p.translate(0, taille.height());
        sondavel::DessinerGrosPlan(p, grosPlan_, donnees_, taille.width());
    }
    // The painter has to let go of the image before the image's properties change.
    p.end();
    // The density grows with the number of pixels, so the size on paper is the same whatever k.
    image.setDotsPerMeterX(PointsParMetreImages * k);
    image.setDotsPerMeterY(PointsParMetreImages * k);
    return image;
}

// Given from outside, so this window does not depend on a printer; an empty function takes
// printing away again.
void TFSismogrammes::setImprimeur(std::function<void(const QImage&)> imprimer) {
    imprimeur_ = std::move(imprimer);
}

void TFSismogrammes::FermerClick() {
    close();
}

void TFSismogrammes::CopierClick() {
    CopierImage(ImageFenetre());
}

void TFSismogrammes::ImprimerClick() {
    // Calling an empty std::function would throw, so without a printing function the command does
    // nothing.
    if (imprimeur_)
        imprimeur_(ImageFenetre());
}

} // namespace sondavel
