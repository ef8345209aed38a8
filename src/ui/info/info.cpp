#include "ui/info/info.h"

#include "ui/common/fenetre_ecran.h"
#include "ui/common/image_widget.h"
#include "ui/common/kit_fenetre.h"
#include "ui/info/fichier_info.h"
#include "ui/info/figure_moho.h"
#include "ui/info/textes_info.h"

#include <QAction>
#include <QFont>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sondavel {

namespace {

constexpr int LargeurClient = 506;
constexpr int HauteurClient = 481;
constexpr int LargeurFigure = 498;
constexpr int HauteurFigure = 205;

QPlainTextEdit* NouveauMemo(QWidget* parent, const QString& nom, const QString& texte) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(nom);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setPlainText(texte);
    return memo;
}

QWidget* NouvellePage(QTabWidget* carnet, const QString& nom, const QString& titre) {
    auto* page = new QWidget(carnet);
    page->setObjectName(nom);
    carnet->addTab(page, titre);
    return page;
}

// Replaces the text of `memo` by the lines of the file `nom` when it can be read.
void RemplacerParFichier(QPlainTextEdit* memo, const QString& nom) {
    if (const auto lignes = LireFichierInfo(nom))
        memo->setPlainText(lignes->join(u'\n'));
}

} // namespace

TFormInfo::TFormInfo(QWidget* parent) : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormInfo"));
    setWindowTitle(QStringLiteral("Informations"));
    // The texts are broken into lines by hand to fit the memos: the font is given in pixels, as
    // the window's size is.
    setFont(PoliceFenetre(12));

    Fermer = Commande(this, menuBar(), "Fermer", QStringLiteral("Fermer"), &TFormInfo::FermerClick);

    Notebook1 = new QTabWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    setCentralWidget(Notebook1);

    Modemploi = NouvellePage(Notebook1, QStringLiteral("Modemploi"),
                             QStringLiteral("Zone d'ombre et structure du globe"));
    MemoGene = NouveauMemo(Modemploi, QStringLiteral("MemoGene"), TexteInfoGene());
    auto* dispo = new QVBoxLayout(Modemploi);
    dispo->setContentsMargins(5, 5, 5, 5);
    dispo->addWidget(MemoGene);

    Rais = NouvellePage(Notebook1, QStringLiteral("Rais"), QStringLiteral("Les rais sismiques"));
    MemoRais = NouveauMemo(Rais, QStringLiteral("MemoRais"), TexteInfoRais());
    dispo = new QVBoxLayout(Rais);
    dispo->setContentsMargins(5, 5, 5, 5);
    dispo->addWidget(MemoRais);

    // The Moho page: the text takes the height above the figure (248 px at the window's size), the
    // figure runs along the bottom edge, shown 1:1 from its top-left corner.
    PMoho = NouvellePage(Notebook1, QStringLiteral("PMoho"), QStringLiteral("Recherche du Moho"));
    MemoMoho = NouveauMemo(PMoho, QStringLiteral("MemoMoho"), TexteInfoMoho());
    figure = new ImageWidget(PMoho);
    figure->setObjectName(QStringLiteral("figure"));
    figure->Bitmap() = DessinerFigureMoho();
    figure->setFixedSize(LargeurFigure, HauteurFigure);
    dispo = new QVBoxLayout(PMoho);
    dispo->setContentsMargins(0, 0, 0, 0);
    dispo->setSpacing(0);
    dispo->addWidget(MemoMoho, 1);
    dispo->addWidget(figure, 0, Qt::AlignLeft | Qt::AlignBottom);

    PCourbe = NouvellePage(Notebook1, QStringLiteral("PCourbe"), QStringLiteral("La courbe"));
    MemoCourbe = NouveauMemo(PCourbe, QStringLiteral("MemoCourbe"), TexteInfoCourbe());
    MemoCourbe->setWordWrapMode(QTextOption::WordWrap);
    dispo = new QVBoxLayout(PCourbe);
    dispo->setContentsMargins(5, 5, 5, 5);
    dispo->addWidget(MemoCourbe);

    Notebook1->setCurrentIndex(PageModemploi);
    // Wide enough for every tab's title to show (the fourth would otherwise hide behind scroll
    // arrows).
    const int largeurOnglets = Notebook1->tabBar()->sizeHint().width() + 4;
    resize(std::max(LargeurClient, largeurOnglets), HauteurClient + menuBar()->sizeHint().height());

    FormCreate();
}

void TFormInfo::FormCreate() {
    // The texts are read once, at start-up; a file that cannot be used leaves the built-in text.
    RemplacerParFichier(MemoGene, QStringLiteral("infogene.txt"));
    RemplacerParFichier(MemoRais, QStringLiteral("inforais.txt"));
    RemplacerParFichier(MemoMoho, QStringLiteral("infomoho.txt"));
}

void TFormInfo::setVisible(bool visible) {
    if (visible && !isVisible())
        GarderDansEcran(*this);
    QMainWindow::setVisible(visible);
}

void TFormInfo::ChoisirPage(int index) {
    Notebook1->setCurrentIndex(index);
}

void TFormInfo::FermerClick() {
    close();
}

} // namespace sondavel
