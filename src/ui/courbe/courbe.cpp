// The travel-time curve window: its controls, the plot and verdict, the pointer read-out, and its
// copy, print and close commands.
#include "ui/courbe/courbe.h"

#include "core/modele/arrondi.h"
#include "render/raster.h"
#include "ui/common/icone.h"
#include "ui/common/image_widget.h"
#include "ui/common/kit_fenetre.h"
#include "ui/courbe/dessin_courbe.h"
#include "ui/courbe/pointes_courbe.h"
#include "ui/courbe/texte_verdict.h"
#include "ui/output/impression.h"
#include "ui/seance/seance_qt.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace sondavel {

namespace {

constexpr int Bord = 8;
constexpr int LargeurVerdict = 340;
// The two columns with a margin before, between and after them: 8 + LargeurCourbe + 8 + 340 + 8,
// that is LargeurCourbe + 364.
constexpr int LargeurFeuille = Bord + LargeurCourbe + Bord + LargeurVerdict + Bord;
constexpr int HauteurFeuille = Bord + HauteurCourbe + Bord;
constexpr int HauteurLecture = 20;
constexpr int HauteurTrace = 20;

} // namespace

// The order matters: CreerMenu sets a tooltip on the plot that CreerControles makes, and
// Actualiser writes into the labels and lays the sheet out. The first refresh has no trace and no
// analysis, so the window starts with its neutral text.
TFCourbe::TFCourbe(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("FCourbe"));
    setWindowTitle(QStringLiteral("Courbe des temps d'arrivée"));
    setWindowIcon(IconeSondavel());
    CreerControles();
    CreerMenu();
    move(241, 150);
    Actualiser({}, false, QString(), nullptr);
}

void TFCourbe::CreerControles() {
    auto* client = Nommer(new QWidget(this), "Client");
    setCentralWidget(client);
    auto* pile = new QVBoxLayout(client);
    pile->setContentsMargins(0, 0, 0, 4);
    pile->setSpacing(0);

    // The sheet (plot and verdict, what is copied) scrolls in the narrow layout.
    Defilement = Nommer(new QScrollArea(client), "Defilement");
    Defilement->setFrameShape(QFrame::NoFrame);
    Defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheet keeps the size DisposerFeuille gives it; a resizable one would be stretched to the
    // viewport.
    Defilement->setWidgetResizable(false);
    pile->addWidget(Defilement, 1);

    // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
    Feuille = Nommer(new QWidget, "Feuille");
    Feuille->setAutoFillBackground(true);
    // White and black are forced, so that the sheet and its copies look the same under a dark
    // desktop theme.
    QPalette blanc = Feuille->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    blanc.setColor(QPalette::WindowText, Qt::black);
    Feuille->setPalette(blanc);
    Defilement->viewport()->setPalette(blanc);
    Defilement->viewport()->setBackgroundRole(QPalette::Window);

    courbe = Nommer(new ImageWidget(Feuille), "courbe");
    // The pointer's line has a layer of its own, so moving the mouse does not redraw the curve.
    CoucheCurseur = courbe->AjouterCouche();
    connect(courbe, &ImageWidget::sourisDeplacee, this, &TFCourbe::courbeMouseMove);
    connect(courbe, &ImageWidget::sourisSortie, this, &TFCourbe::courbeMouseLeave);

    QFont texte = font();
    texte.setPixelSize(12);
    LTrace = TexteBrut(Nommer(new QLabel(Feuille), "LTrace"));
    QFont gras = texte;
    gras.setBold(true);
    LTrace->setFont(gras);
    LVerdict = Nommer(new QLabel(Feuille), "LVerdict");
    LVerdict->setFont(texte);
    LVerdict->setWordWrap(true);
    LVerdict->setTextFormat(Qt::RichText);
    LVerdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Defilement->setWidget(Feuille);

    LLecture = TexteBrut(Nommer(new QLabel(client), "LLecture"));
    LLecture->setFixedHeight(HauteurLecture);
    LLecture->setFont(texte);
    LLecture->setContentsMargins(Bord, 0, Bord, 0);
    pile->addWidget(LLecture);
    // Last, because it places every widget made above. The form is already Large, so no plot is
    // drawn yet.
    setForme(FormeCourbe::Large, 0);
}

// Wide: the verdict beside the plot. Narrow and compact: the verdict under the plot, as tall as its
// text needs.
void TFCourbe::DisposerFeuille(FormeCourbe forme) {
    // format_ and repere_ change together: the drawing and the pointer read-out both convert
    // through them, and a frame computed for another format would give wrong degrees.
    format_ = forme == FormeCourbe::Compacte ? FormatCompact() : FormatCourbe{};
    courbe->setGeometry(Bord, Bord, format_.largeur, format_.hauteur);
    repere_ = CadreCourbe(Donnees(), format_);
    if (forme != FormeCourbe::Large) {
        const int yv = Bord + format_.hauteur + Bord;
        LTrace->setGeometry(Bord, yv, format_.largeur, HauteurTrace);
        // The height depends on the text in the label at this moment, which is why MettreAJour
        // calls this method again after changing the verdict.
        const int hv = LVerdict->heightForWidth(format_.largeur);
        LVerdict->setGeometry(Bord, yv + HauteurTrace + 2, format_.largeur, hv);
        Feuille->resize(Bord + format_.largeur + Bord, yv + HauteurTrace + 2 + hv + Bord);
    } else {
        const int xv = Bord + LargeurCourbe + Bord;
        LTrace->setGeometry(xv, Bord, LargeurVerdict, HauteurTrace);
        // The verdict starts 20 + 2 = 22 pixels below the top of the plot and is 22 shorter than
        // it, so both end on the same row.
        LVerdict->setGeometry(xv, Bord + HauteurTrace + 2, LargeurVerdict, HauteurCourbe - HauteurTrace - 2);
        Feuille->resize(LargeurFeuille, HauteurFeuille);
    }
}

// Only the sheet is laid out again: the window's own forme_, size and scroll bars are left alone,
// and the form to return to is kept here. The narrow form uses the same plot format as the wide
// one, so its bitmap stays valid; only the compact one needs a new drawing.
TFCourbe::DispositionLarge::DispositionLarge(TFCourbe& f) : f_(f), forme_(f.forme_) {
    if (forme_ == FormeCourbe::Large)
        return;
    f_.DisposerFeuille(FormeCourbe::Large);
    if (forme_ == FormeCourbe::Compacte)
        f_.dessinEnRetard_ = true; // the plot on the screen is the compact one
}

// Puts the screen's layout back when the picture has been taken. A hidden window keeps
// dessinEnRetard_ set and draws its compact plot in showEvent.
TFCourbe::DispositionLarge::~DispositionLarge() {
    if (forme_ == FormeCourbe::Large)
        return;
    f_.DisposerFeuille(forme_);
    if (forme_ == FormeCourbe::Compacte) {
        f_.dessinEnRetard_ = true;
        if (f_.isVisible())
            f_.DessinerPlot(f_.devicePixelRatioF());
    }
}

// The client area: wide, exactly the sheet; narrow or compact, as wide as the plot and a scroll
// bar, from the plot's height to the whole sheet's.
QSize TFCourbe::TailleClient(FormeCourbe forme, int* hauteurMin) const {
    // The read-out line and the 4 pixels of bottom margin that CreerControles gives the layout: 20
    // + 4 = 24.
    const int lecture = HauteurLecture + 4;
    if (forme == FormeCourbe::Large) {
        if (hauteurMin)
            *hauteurMin = HauteurFeuille + lecture;
        return {LargeurFeuille, HauteurFeuille + lecture};
    }
    const FormatCourbe format = forme == FormeCourbe::Compacte ? FormatCompact() : FormatCourbe{};
    // Room for the scroll bar is counted even when it does not show, so that its appearance never
    // covers the right of the plot.
    const int barre = Defilement->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Defilement);
    // The least height shows the plot and the read-out without the verdict: for a plot 300 pixels
    // high, 8 + 300 + 8 + 24 = 340.
    if (hauteurMin)
        *hauteurMin = Bord + format.hauteur + Bord + lecture;
    const int yv = Bord + format.hauteur + Bord;
    return {Bord + format.largeur + Bord + barre,
            yv + HauteurTrace + 2 + LVerdict->heightForWidth(format.largeur) + Bord + lecture};
}

QSize TFCourbe::TailleNaturelle(FormeCourbe forme) const {
    const QSize client = TailleClient(forme, nullptr);
    // TailleClient measures the central widget only; QMainWindow puts the menu bar above it.
    return {client.width(), client.height() + menuBar()->sizeHint().height()};
}

void TFCourbe::setForme(FormeCourbe forme, int hauteur) {
    // Compared before forme_ is overwritten. Wide and narrow share one plot format, so only
    // entering or leaving the compact form calls for a new drawing.
    const bool autrePlot = (forme == FormeCourbe::Compacte) != (forme_ == FormeCourbe::Compacte);
    forme_ = forme;
    DisposerFeuille(forme);
    QWidget* client = centralWidget();
    int hauteurMin = 0;
    const QSize naturelle = TailleClient(forme, &hauteurMin);
    const bool etroite = forme != FormeCourbe::Large;
    Defilement->setVerticalScrollBarPolicy(etroite ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (etroite) {
        const int menu = menuBar()->sizeHint().height();
        // The whole plot shows without scrolling, unless the screen is shorter than it (windows
        // shown larger than their size): the plot then scrolls too, and the read-out under it stays
        // on the screen.
        if (hauteur > menu)
            hauteurMin = std::min(hauteurMin, hauteur - menu);
        client->setMinimumSize(naturelle.width(), hauteurMin);
        // The width is fixed, but the user may still drag the window taller.
        client->setMaximumSize(naturelle.width(), QWIDGETSIZE_MAX);
        layout()->activate(); // the window's own limits follow its client's now, not later
        // With a minimum of 340 and a menu of 25, a height of 600 gives a client of 575; a height
        // of 300 has lowered the minimum to 275, and the window is 300 high. A height of 0 falls
        // back on the minimum, 340 + 25 = 365.
        resize(naturelle.width(), std::max(hauteurMin, hauteur - menu) + menu);
    } else {
        // Also replaces the separate minimum and maximum that a narrow form may have left on the
        // client.
        client->setFixedSize(naturelle);
        layout()->activate();
        adjustSize();
    }
    if (autrePlot) {
        dessinEnRetard_ = true;
        if (isVisible())
            DessinerPlot(devicePixelRatioF());
    }
}

void TFCourbe::CreerMenu() {
    QMenuBar* barre = menuBar();
    barre->setObjectName(QStringLiteral("MainMenu1"));
    Fermer = Commande(this, barre, "Fermer", QStringLiteral("&Fermer"), &TFCourbe::FermerClick);
    Copier = Commande(this, barre, "Copier", QStringLiteral("&Copier"), &TFCourbe::CopierClick,
                      QKeySequence(Qt::CTRL | Qt::Key_C));
    Imprimer = Commande(this, barre, "Imprimer", QStringLiteral("&Imprimer"), &TFCourbe::ImprimerClick);
    // Hidden until the main window shows it through ActionImprimer.
    Imprimer->setVisible(false);
    Fermer->setToolTip(QStringLiteral("Ferme la fenêtre de la courbe (elle suit toujours les tracés)."));
    Copier->setToolTip(QStringLiteral("Copie la courbe et le verdict dans le presse-papiers."));
    Imprimer->setToolTip(QStringLiteral("Imprime la courbe et le verdict."));
    courbe->setToolTip(QStringLiteral("Le temps d'arrivée des ondes selon la distance à l'épicentre : "
                                      "pointer le graphique donne la distance et les temps."));
    CreerExports();
}

void TFCourbe::Actualiser(const std::vector<int>& tempsArrivee, bool disponibles, const QString& description,
                          std::shared_ptr<const AnalyseModele> analyse) {
    // All four values change before the single refresh, so the texts, the verdict and the plot are
    // computed from the same trace.
    temps_ = tempsArrivee;
    disponibles_ = disponibles;
    description_ = description;
    analyse_ = std::move(analyse);
    MettreAJour();
}

// To be called once per session object, as a second call would connect every signal again. The
// session is not owned: only its address is kept, for the slots to read its state.
void TFCourbe::Suivre(SeanceQt& seance) {
    seance_ = &seance;
    connect(&seance, &SeanceQt::traceTermine, this, &TFCourbe::LireDernierTrace);
    // Only the analysis is new here: the arrival times and the description set when the trace
    // ended are kept.
    connect(&seance, &SeanceQt::analysePrete, this,
            [this] { ActualiserAnalyse(seance_->Etat().dernier.analyse); });
    connect(&seance, &SeanceQt::pointesChangees, this, &TFCourbe::LirePointes);
    connect(&seance, &SeanceQt::enregistrementsChanges, this, &TFCourbe::LirePointes);
    // Copied without drawing, because LireDernierTrace refreshes the whole window just after.
    pointes_ = seance.Etat().pointes;
    pointesReelles_ = seance.Etat().releves.Pointes();
    LireDernierTrace();
}

// The picks appear on the plot but do not enter the verdict, so the texts and the layout need no
// refresh. Needs seance_, which Suivre sets before connecting this slot.
void TFCourbe::LirePointes() {
    pointes_ = seance_->Etat().pointes;
    pointesReelles_ = seance_->Etat().releves.Pointes();
    dessinEnRetard_ = true;
    if (isVisible())
        DessinerPlot(devicePixelRatioF());
}

void TFCourbe::LireDernierTrace() {
    const Seance& s = seance_->Etat();
    // Before Actualiser, because setOnde refreshes nothing itself: the verdict and the reference
    // curve are computed for the new waves in the refresh that follows.
    setOnde(s.dernier.onde);
    Actualiser(s.tempsArrivee, s.dernier.present && s.tempsDisponibles,
               QString::fromStdString(s.LegendeTrace()), s.dernier.analyse);
}

void TFCourbe::ActualiserAnalyse(std::shared_ptr<const AnalyseModele> analyse) {
    analyse_ = std::move(analyse);
    MettreAJour();
}

// Lends pointers to the analyses without sharing ownership. The result is to be used at once,
// since replacing analyse_ may destroy the model it points to; callers build a new one each time.
DonneesCourbe TFCourbe::Donnees() const {
    DonneesCourbe d;
    d.tempsTraces = temps_;
    d.traceFait = disponibles_;
    d.modele = analyse_.get();
    d.reelle = &AnalyseReelle(onde_);
    d.onde = onde_;
    return d;
}

void TFCourbe::setOnde(TypeOnde onde) {
    if (onde == onde_)
        return;
    onde_ = onde;
    setWindowTitle(onde == TypeOnde::S ? QStringLiteral("Courbe des temps d'arrivée — ondes S")
                                       : QStringLiteral("Courbe des temps d'arrivée"));
}

// Recomputes everything derived from the trace, the waves and the analysis. The labels are filled
// before the layout, which measures them, and the drawing comes last because it needs the final
// frame and format.
void TFCourbe::MettreAJour() {
    verdict_ = CalculerVerdict(analyse_.get(), AnalyseReelle(onde_), disponibles_);
    repere_ = CadreCourbe(Donnees(), format_);
    LTrace->setText(disponibles_ && !description_.isEmpty()
                        ? QStringLiteral("Dernier tracé : %1").arg(description_)
                        : QStringLiteral("Votre modèle et le modèle de référence iasp91"));
    LVerdict->setText(HtmlVerdict(TexteVerdict(verdict_)));
    DisposerFeuille(forme_); // under the plot, the verdict takes the height of its new text
    // The read-out and the pointer's line still belong to the previous trace.
    courbeMouseLeave();
    // A hidden window draws its plot when it is shown (or copied): traces stay quick.
    dessinEnRetard_ = true;
    if (isVisible())
        DessinerPlot(devicePixelRatioF());
}

void TFCourbe::DessinerPlot(qreal ratio) {
    DessinerCourbe(courbe->Bitmap(), repere_, Donnees(), ratio, format_);
    if (!pointes_.empty() || !pointesReelles_.empty()) {
        // The painter lives in this block only, so it has finished with the bitmap before
        // Repeindre shows it.
        QPainter p(&courbe->Bitmap());
        DessinerPointesCourbe(p, repere_, pointes_, format_.largeur);
        DessinerPointesReellesCourbe(p, repere_, pointesReelles_, format_.largeur, pointes_.empty() ? 0 : 1);
    }
    // Cleared whatever the ratio: a hidden window copied at 1.0 is no longer late, which is why
    // showEvent compares the bitmap's ratio with the screen's as well.
    dessinEnRetard_ = false;
    courbe->Repeindre();
}

void TFCourbe::showEvent(QShowEvent* event) {
    // Drawn at the screen's pixel ratio, here where it is known (and again on a screen of another).
    if (dessinEnRetard_ || courbe->Bitmap().devicePixelRatio() != devicePixelRatioF())
        DessinerPlot(devicePixelRatioF());
    QMainWindow::showEvent(event);
}

void TFCourbe::courbeMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
    // Outside the plot's rows the column is not even looked up; -1 stands for no degree and is
    // treated as the pointer leaving.
    const int d = (y >= repere_.Haut() && y <= repere_.Bas()) ? repere_.DegreSous(x) : -1;
    if (d < 0) {
        courbeMouseLeave();
        return;
    }
    LLecture->setText(TexteLecture(d, analyse_.get(), AnalyseReelle(onde_), disponibles_));
    QImage& c = CoucheCurseur->Dessiner(QSize(format_.largeur, format_.hauteur));
    // Fully transparent: erases the line drawn at the previous position while letting the plot
    // show through.
    c.fill(0x00FFFFFF);
    const int xc = ArrondiPair(repere_.X(d));
    // Dashes start every 4 rows and span 2, the last one cut at the bottom of the plot: from 10 to
    // 15, they cover 10 to 12 and 14 to 15.
    for (int yc = repere_.Haut(); yc < repere_.Bas(); yc += 4)
        FillRectS(c, xc, yc, xc + 1, std::min(yc + 2, repere_.Bas()), 0xFF606060);
    courbe->Repeindre();
}

void TFCourbe::courbeMouseLeave() {
    LLecture->setText(
        QStringLiteral("Pointez le graphique avec la souris pour lire la distance et les temps d'arrivée."));
    CoucheCurseur->Effacer();
    courbe->Repeindre();
}

QImage TFCourbe::ImageFenetre() {
    // Must come first: it may mark the plot late, which the test below reads. It is destroyed
    // after the image is complete, and the screen's layout then returns.
    const DispositionLarge large(*this);
    // The picture taken out is the plot pixel for pixel, whatever the screen's ratio.
    const bool ecranFin = courbe->Bitmap().devicePixelRatio() != 1.0;
    if (dessinEnRetard_ || ecranFin)
        DessinerPlot(1.0);
    QImage image = NouvelleImage(Feuille->width(), Feuille->height(), 0xFFFFFFFF);
    Feuille->render(&image, QPoint(0, 0), QRegion(Feuille->rect()),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The bitmap on the screen is the one just drawn at 1.0; on a screen of ratio 2 it would look
    // coarse if left so.
    if (ecranFin)
        DessinerPlot(devicePixelRatioF());
    return image;
}

void TFCourbe::setImprimeur(std::function<void(const QImage&)> imprimer) {
    imprimeur_ = std::move(imprimer);
}

void TFCourbe::FermerClick() {
    // The constructor does not ask for deletion on close, so closing hides the window: its slots
    // go on updating the data, and the plot waits for showEvent.
    close();
}

void TFCourbe::CopierClick() {
    CopierImage(ImageFenetre());
}

void TFCourbe::ImprimerClick() {
    if (imprimeur_)
        imprimeur_(ImageFenetre());
}

} // namespace sondavel
