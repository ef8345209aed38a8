#pragma once

#include "core/page/mise_en_page.h"
#include "ui/output/choix_impression.h"

#include <QDialog>
#include <QGroupBox>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace sondavel {

// A titled group of radio buttons, one item selected; laid out in one or more columns.
// Selecting an item, by the user or by the program, emits itemIndexChange once.
class GroupeRadio : public QGroupBox {
    Q_OBJECT

public:
    GroupeRadio(const QString& titre, const QStringList& items, int colonnes, QWidget* parent);

    int ItemIndex() const;
    void setItemIndex(int index);
    QRadioButton* Bouton(int index) const;

signals:
    void itemIndexChange();

private:
    QButtonGroup* groupe_ = nullptr;
};

// The printers offered by the window: their names and the index of the system's current one
// (-1 when there is none).
struct ListeImprimantes {
    QStringList noms;
    int courante = -1;
};

// The system's printers, as the print support reports them.
ListeImprimantes ImprimantesDuSysteme();

// Tests give the window their own list of printers (nullptr restores the system's).
using FonctionImprimantes = std::function<ListeImprimantes()>;
void RemplacerListeImprimantes(FonctionImprimantes fonction);

// The printers offered now: the tests' list when one is given, the system's otherwise.
ListeImprimantes ImprimantesOffertes();

// The print layout window: printer, orientation, margins, rows x columns of copies of the picture,
// grey levels and number of copies, with a small preview of the page. Created once with the main
// window; its settings carry over from one print to the next. The caller writes Proportion, shows
// it modally and, on OK, prints with ImprimerImage the settings it gives (Choix).
class TFGestimprim : public QDialog {
    Q_OBJECT

public:
    explicit TFGestimprim(QWidget* parent);

    // --- State ---
    // The layout, lengths in millimetres; the caller writes its Proportion. Without a printer the
    // window is never set up and every length stays zero.
    EtatMiseEnPage MiseEnPage = MiseEnPageVide;
    bool MiseAJour = false;
    bool SansImprimante = false;

    void setProportion(double proportion) { MiseEnPage.Proportion = proportion; }

    // What the print routine reads: the lengths, the rows and columns, the number of copies.
    ReglagesImpression Reglages() const;
    // Everything a print takes from the window, as a value.
    ChoixImpression Choix() const;
    // The printer chosen in the list (empty when none is selected: the system's default).
    QString NomImprimanteChoisie() const;
    bool EnNiveauxDeGris() const;
    bool Paysage() const;

    // --- Controls ---
    GroupeRadio* orientation = nullptr;
    GroupeRadio* formatpage = nullptr;
    QComboBox* imprimante = nullptr;
    QCheckBox* imprimgris = nullptr;
    QFrame* Panel2 = nullptr;
    QSpinBox* nblig = nullptr;
    QSpinBox* nbcol = nullptr;
    QSpinBox* espaces = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* centrevert = nullptr;
    QPushButton* CentreHrz = nullptr;
    QPushButton* RAZ = nullptr;
    QSpinBox* margehaut = nullptr;
    QSpinBox* margebas = nullptr;
    QSpinBox* margegauche = nullptr;
    QSpinBox* margedroite = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* taillim = nullptr;
    QFrame* Avertis = nullptr;
    QLabel* Label16 = nullptr;
    QFrame* Panel3 = nullptr;
    QSpinBox* Nombrecopies = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* verifier = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* cadre = nullptr;

public slots:
    void FormCreate();
    void FormActivate();
    void verifierClick();
    void MargeChange();
    void nbligChange();
    void nbcolChange();
    void orientationClick();
    void formatpageClick();
    void RAZClick();
    void centrevertClick();
    void CentreHrzClick();
    // A name typed into the printer box: the printer of that name is chosen, or the typed text is
    // refused with a message and the box shows the chosen printer again.
    void imprimanteSaisie();

public:
    // The verification: sizes the copies, widens the margins to centre them, places the preview;
    // hides "Vérifier" (uncovering OK) when the layout is accepted, shows the warning otherwise.
    void CalculerMiseEnPage();

    // Shown, it opens where it was left, moved as much as it takes to show whole on the screen.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreerControles();
    void Connecter();
    // "Vérifier" lies over OK; OK is usable only when "Vérifier" is hidden (also from the keyboard).
    void MontrerVerifier(bool visible);
    void PagesSelonOrientation();
};

} // namespace sondavel
