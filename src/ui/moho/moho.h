#pragma once

#include "core/moho/geometrie_moho.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace sondavel {

class ImageWidget;
struct ResultatMoho;

// The Moho window: a vertical section of the crust with a focus and a seismograph, the depth of
// the Moho computed from the delay between the direct and the reflected P waves, and the waves
// animated through the section.
class TFMoho : public QMainWindow {
    Q_OBJECT

public:
    explicit TFMoho(QWidget* parent);

    // The print command: the main window shows or hides it.
    QAction* ActionImprimer() const { return Imprimer; }
    // Lays out and prints the window's picture (the print layout window and the printer). Without
    // one, "Imprimer" does nothing.
    void setImprimeur(std::function<void(const QImage&)> imprimer);
    // The information window (or the function that gives it, building it if need be) and the
    // function that turns it to a page: "Information" centres it on the screen, turns it to its
    // Moho page (PageInfoMoho) and shows it.
    static constexpr int PageInfoMoho = 2;
    void setFormInfo(QWidget* formInfo, std::function<void(int page)> choisirPage);
    void setFormInfo(std::function<QWidget*()> formInfo, std::function<void(int page)> choisirPage);
    // Writes the window's picture to a file the user chooses: as PNG, or as a PDF page (pdf true).
    // Without one, "Exporter" does nothing.
    void setExporteur(std::function<void(const QImage&, bool pdf)> exporter);
    // The program's "Économiser l'encre" command, shared with the main window: added to this
    // window's "Exporter" menu; checked, the PDF and the large PNG are drawn on white, the crust
    // and the mantle in pale tints, the rays darker.
    void setEconomiserEncre(QAction* action);

    // The picture that "Copier" and "Imprimer" take: the client area with the scale bars, without
    // its leftmost 8 pixels, 970 x 426.
    QImage ImageFenetre() const;
    // The same area drawn again k times larger for print: the section from what the last animation
    // drew (as shapes), the controls and texts through a scaled painter; saving ink when
    // "Économiser l'encre" is checked.
    QImage ImageImpression(int k) const;
    // The section alone for the PDF sheet, drawn k times larger on white: the crust, the rays, the
    // scale bars and the names around it, none of the controls (the values go under the picture).
    QImage ImageCoupeImpression(int k) const;

    // Ray steps of the last animation (every ray of every sweep counts).
    long PasDerniereAnimation() const { return pasDerniereAnimation_; }
    // Ray steps between two repaints of the section, from "Vitesse du tracé".
    int CadenceActuelle() const { return Cadence; }
    bool AnimationEnCours() const { return enCours_; }

    // Shown, it opens where it was left (at first, where it is created), moved as much as it takes
    // to show whole on the screen; on a screen smaller than the window, it takes the screen's size
    // and its client area scrolls.
    void setVisible(bool visible) override;

public slots:
    void OKClick();
    void TAClick();
    void TAChange();
    void DecaClick();
    void VitTraceChange();
    void StopClick();
    void FermerClick();
    void CopierClick();
    void MInfoClick();
    void ExporterPngClick();
    void ExporterPdfClick();
    void ExporterPngGrandeClick();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    void OuvrirDansEcran();
    void CreerControles();
    void CreerMenu();
    void AjouterAides();
    void DessinerFond();
    void TracerOndes();
    void PeindreEchelles(QPainter& peintre) const;
    void DessinerCoupeImpression(QPainter& peintre) const;
    // The area of the client that ImageCoupeImpression draws.
    QRect ZoneCoupe() const;
    bool EncreEconomisee() const;
    // Processes pending events during the animation; false when it must end at once.
    bool TraiterEvenements();

    // Parameters
    QFrame* Panel1 = nullptr;
    QLabel* Panel4 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* ProfFoyer = nullptr;
    QFrame* Panel5 = nullptr;
    QDoubleSpinBox* DistSismo = nullptr;
    QFrame* Panel6 = nullptr;
    QCheckBox* Deca = nullptr;
    QDoubleSpinBox* deltat = nullptr;
    QPushButton* OK = nullptr;
    QFrame* Panel8 = nullptr;
    QFrame* Panel10 = nullptr;
    QCheckBox* TA = nullptr;
    QDoubleSpinBox* TOD = nullptr;
    QDoubleSpinBox* TOR = nullptr;
    // Results
    QFrame* Panel7 = nullptr;
    QLabel* Panel9 = nullptr;
    QLabel* Panel2 = nullptr;
    QLabel* LProfMoho = nullptr;
    QLineEdit* PArrivee = nullptr;
    QLineEdit* PArriveeR = nullptr;
    // Speed and stop
    QPushButton* Stop = nullptr;
    QFrame* Panel13 = nullptr;
    QSpinBox* VitTrace = nullptr;
    // Around the section
    QLabel* Label4 = nullptr;
    QLabel* LFoyer = nullptr;
    QFrame* PCroute = nullptr;
    QDoubleSpinBox* CelerCroute = nullptr;
    QDoubleSpinBox* CelerManteau = nullptr;
    ImageWidget* coupe = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* LEch = nullptr;
    QLabel* LEchV = nullptr;
    // Menu
    QMenuBar* MainMenu1 = nullptr;
    QAction* Fermer = nullptr;
    QAction* Copier = nullptr;
    QAction* Imprimer = nullptr;
    QAction* MInfo = nullptr;
    QMenu* Exporter = nullptr;
    QAction* ExporterPng = nullptr;
    QAction* ExporterPdf = nullptr;
    QAction* ExporterPngGrande = nullptr;
    QPointer<QAction> economiserEncre_; // the main window's, when it gave it
    // Échap: stops the animation as "Arrêt" does (enabled while one runs).
    QAction* ArretAnimation = nullptr;

    QWidget* client_ = nullptr;
    QScrollArea* defilement_ = nullptr; // around the client area on a screen too small for it

    // State read by the animation, written by OK.
    double Distance = 0;
    double Decalage = 0;
    double ProfFoyerKm = 0;
    double VCroute = 0;
    double VManteau = 0;
    double ProfMoho = 0;
    double AngleReflechi = 0;
    std::shared_ptr<const ResultatMoho> calcul_; // the last computation of OK

    CadreCoupe cadre_;
    int YSurface = 20;
    int YMoho = 180;
    int NbRais = 20;
    int LongEchelle = 0;
    int XEchH = 0;
    int YEchH = 0;
    int XEchV = 0;
    int YEchV = 0;
    bool echellesPlacees_ = false;

    // What the last animation drew on the section, to draw it again for print.
    struct DessinCoupe {
        bool marques = false; // focus, seismograph and rays drawn
        int xSismo = 0;
        int yFoyer = 0;
        int xTexte = 0; // left of "Sismographe"
        std::vector<SegmentCoupe> segments;
        std::shared_ptr<const ResultatMoho> resultat; // what the section shows
    };
    DessinCoupe dessinCoupe_;

    bool Actif = true;
    bool Arret = false;
    int Cadence = 1;
    bool enCours_ = false;
    long pasDerniereAnimation_ = 0;

    std::function<void(const QImage&)> imprimeur_;
    std::function<void(const QImage&, bool)> exporteur_;
    std::function<QWidget*()> formInfo_;
    std::function<void(int)> choisirPageInfo_;

    friend class ClientMoho;
};

} // namespace sondavel
