#pragma once

#include "core/seance/fichier_seance.h"
#include "core/sismogrammes/repere_section.h"
#include "ui/sismogrammes/dessin_section.h"

#include <QMainWindow>

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QMenuBar;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace sondavel {

class BoiteEntiere;
class ImageWidget;
class SeanceQt;
struct CoucheBitmap;

// The record section of the last model traced: at each station of the lesson, the seismogram of the
// model's waves there (one pulse per wave, starting at its arrival, its height from geometric
// spreading alone), distance down and time across, beside iasp91's first arrivals and the shadow
// zones. A click shows a seismogram close up under the section; Ctrl+click (or « Pointer les
// arrivées ») picks an arrival there, which the lesson keeps and the travel-time curve shows too.
class TFSismogrammes : public QMainWindow {
    Q_OBJECT

public:
    explicit TFSismogrammes(QWidget* parent);
    // Its controls still send signals while QWidget's destructor hides them (the station field
    // loses the focus and says its editing has finished): they no longer reach this window.
    ~TFSismogrammes() override;

    // Shows the lesson's last trace, its stations and the pupil's picks, and follows them.
    void Suivre(SeanceQt& seance);

    // The print command: the main window shows or hides it.
    QAction* ActionImprimer() const { return Imprimer; }
    void setImprimeur(std::function<void(const QImage&)> imprimer);

    // The station shown close up (-1: none); choosing one that is not a station shows none.
    int StationChoisie() const { return choisie_; }
    void ChoisirStation(int degre);

    // Reads records (SAC, miniSEED) and the files that place them (StationXML, QuakeML), asks what is
    // still missing, and gives them to the lesson; a French message says what was refused.
    void OuvrirEnregistrements(const QStringList& chemins);
    // The real records of a lesson file opened (`donnees`, the file in `dossier`): read again from
    // their files, placed with what the lesson kept, their picks back; a message says what was not.
    void RetablirEnregistrements(const DonneesSeance& donnees, const QString& dossier);
    // The real record shown close up (its index in Donnees().reels; -1: none).
    int EnregistrementChoisi() const { return donnees_.reelChoisi; }
    void ChoisirEnregistrement(int i);
    // The filter applied to the records (an index of PreReglagesFiltre()).
    void ChoisirFiltre(int i);
    int Filtre() const { return filtre_; }

    // The heights of the seismograms: the section's scale times 1, 2, 4 or 8 (AmplificationsSection).
    int Amplification() const { return donnees_.amplification; }
    void ChoisirAmplification(int amplification);

    const RepereSection& Repere() const { return repere_; }
    const RepereGrosPlan& RepereDuGrosPlan() const { return grosPlan_; }
    const DonneesSection& Donnees() const { return donnees_; }
    // The section and the close-up as shown: their pictures' size in pixels at 100 %.
    QSize TailleSection() const;

    // The picture that "Copier" and "Imprimer" take: the section and, when a station is chosen, its
    // close-up under it, pixel for pixel whatever the screen's ratio.
    QImage ImageFenetre();
    // The same drawn again k times larger, for print.
    QImage ImageImpression(int k);

signals:
    // The window was shown or hidden: the main window marks the stations on the globe while it shows.
    void affichee(bool visible);
    // Another station is shown close up (-1: none).
    void stationChoisie(int degre);

public slots:
    void FermerClick();
    void CopierClick();
    void ImprimerClick();
    void ExporterPngClick();
    void ExporterPdfClick();
    void ExporterCsvClick();
    void AjouterStationClick();
    void RetirerStationClick();
    void StationsDefautClick();
    void RetirerPointeClick();
    void EffacerPointesClick();
    void AideClick();
    void OuvrirEnregistrementsClick();
    void RetirerEnregistrementClick();
    void RetirerEnregistrementsClick();
    void ExporterEnregistrementsCsvClick();

private:
    void CreerControles();
    void CreerMenu();
    void LireSeance();
    void MettreAJour();
    void DessinerSection(qreal ratio);
    void DessinerGrosPlan(qreal ratio);
    void Redessiner();
    void LireImpulsions();
    // The station whose seismogram is at row y of the section (-1: none within half the spacing of
    // two default stations).
    int StationSous(int y) const;
    // The wave the next pick is taken for, from the box: a family, or the pupil's name.
    Pointe PointeA(int degre, double temps) const;
    void Pointer(int degre, double temps);
    void sectionMouseMove(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, int x, int y);
    void sectionMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, int x, int y);
    void grosPlanMouseMove(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches, int x, int y);
    void grosPlanMouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, int x, int y);
    void MontrerCurseur(double temps, int station);
    void EffacerCurseur();
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void CreerMenuEnregistrements(QMenuBar* barre);
    // The records of the lesson as the section draws them: those shown (vertical components unless
    // all are asked for), filtered, on the chosen amplitude scale.
    void LireEnregistrements();
    // Filters, off the window's thread with the progress box, the records that the chosen filter
    // has not filtered yet. False when « Annuler » was pressed.
    bool FiltrerEnFond();
    bool filtrage_ = false; // FiltrerEnFond is waiting for its work
    bool relire_ = false;   // the lesson changed meanwhile
    void EchellesEnregistrements();
    void PointerEnregistrement(int i, double temps);
    void ZoomGrosPlan(double facteur, double autour);
    // What the read-out under the close-up says of the chosen record.
    QString TexteEnregistrementChoisi() const;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Before an export: the analysis of the last trace, made now if needed (false: cancelled or no trace).
    // A picture of real records needs no trace (`enregistrementsSuffisent`).
    bool AttendreAnalyse(bool enregistrementsSuffisent = false);

    SeanceQt* seance_ = nullptr;
    QLabel* LTrace = nullptr;
    BoiteEntiere* NouvelleStation = nullptr;
    QPushButton* BAjouter = nullptr;
    QComboBox* OndePointee = nullptr;
    ImageWidget* section = nullptr;
    ImageWidget* grosPlan = nullptr;
    CoucheBitmap* CurseurSection = nullptr;
    CoucheBitmap* CurseurGrosPlan = nullptr;
    QLabel* LImpulsions = nullptr;
    QLabel* LLecture = nullptr;
    QAction* Fermer = nullptr;
    QAction* Copier = nullptr;
    QAction* Imprimer = nullptr;
    QMenu* Exporter = nullptr;
    QAction* ExporterPng = nullptr;
    QAction* ExporterPdf = nullptr;
    QAction* ExporterCsv = nullptr;
    QMenu* Stations = nullptr;
    QAction* RetirerStation = nullptr;
    QAction* StationsDefaut = nullptr;
    QMenu* Pointes = nullptr;
    QAction* PointerArrivees = nullptr;
    QAction* RetirerPointe = nullptr;
    QAction* EffacerPointes = nullptr;
    QMenu* Hauteurs = nullptr;
    QList<QAction*> amplifications_; // one per AmplificationsSection, checked alike
    QAction* PlusHaut = nullptr;
    QAction* MoinsHaut = nullptr;
    QAction* Aide = nullptr;
    QMenu* Enregistrements = nullptr;
    QList<QAction*> filtres_;
    QAction* AmplitudeCommune = nullptr;
    QAction* ToutesComposantes = nullptr;
    QAction* RetirerEnregistrement = nullptr;
    QAction* RetirerEnregistrements = nullptr;
    QAction* ExporterEnregistrementsCsv = nullptr;

    std::shared_ptr<const AnalyseModele> analyse_;
    DonneesSection donnees_;
    RepereSection repere_;
    RepereGrosPlan grosPlan_;
    int choisie_ = -1;
    int filtre_ = 0;
    // Index in the lesson's records of each record shown.
    std::vector<std::size_t> indicesReels_;
    // The samples of each record under the filter in use, by its raw samples: as the section shows
    // them (zero phase) and as the close-up does, where arrivals are picked (causal).
    struct EchantillonsFiltres {
        std::shared_ptr<const std::vector<float>> montres;
        std::shared_ptr<const std::vector<float>> pointage;
    };
    std::map<const void*, EchantillonsFiltres> filtres_cache_;
    // The close-up's stretch the pupil zoomed to (fin <= debut: the record's own).
    double zoomDebut_ = 0;
    double zoomFin_ = 0;
    bool dessinEnRetard_ = true;
    std::function<void(const QImage&)> imprimeur_;
};

} // namespace sondavel
