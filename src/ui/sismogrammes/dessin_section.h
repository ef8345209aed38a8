#pragma once

#include "core/modele/analyse_modele.h"
#include "core/sismogrammes/pointes.h"
#include "core/sismogrammes/repere_section.h"
#include "render/raster.h"
#include "ui/sismogrammes/dessin_enregistrements.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

class QFontMetrics;
class QPainter;

namespace sondavel {

// What the record section shows: the model's analysis (null before any trace, or while it is
// computed: `enCours`), the real Earth's of the same waves, the stations and the pupil's picks,
// the station shown close up (-1: none) and the title written over the section.
struct DonneesSection {
    const AnalyseModele* modele = nullptr;
    bool enCours = false;
    const AnalyseModele* reelle = nullptr;
    TypeOnde onde = TypeOnde::P;
    std::vector<int> stations;
    std::vector<Pointe> pointes;
    int choisie = -1;
    QString titre;
    int amplification = 1; // heights times this, all alike (AmplificationsSection)
    // The real records shown (vertical components unless all are asked for), the one chosen (-1:
    // none; then `choisie` is -1 too) and the arrivals read on them.
    std::vector<TraceReelleSection> reels;
    int reelChoisi = -1;
    // The records' filter (a preset's name), empty when they are shown as recorded.
    QString filtre;
    std::vector<PointeReelle> pointesReelles;
    // The stretch of the chosen record's close-up the pupil zoomed to (fin <= debut: its own).
    double zoomDebut = 0;
    double zoomFin = 0;
};

// The frame of a section drawn in a picture of `taille` pixels: time across to the model's last
// arrival and iasp91's (at least 100 s), distance down, with room around for the axes, the
// observed shadow zone at the right and the legend under the time axis.
RepereSection CadreSection(const DonneesSection& donnees, QSize taille);

// Which families of the model's waves reach at least one station (none before any trace; in S
// none passes the liquid core): the legends list only those.
struct FamillesSection {
    bool directes = false;
    bool traversantes = false;
};
FamillesSection FamillesEnregistrees(const DonneesSection& donnees);

// Pixels between the baseline of a seismogram and the top of a pulse as tall as the section's
// scale: the spacing of two stations 5 degrees apart.
double UniteSection(const RepereSection& repere);
// What the section's heights are, in words: « hauteurs × 2 », or « hauteurs de l'étalement seul ».
QString TexteAmplification(int amplification);
// Pixels above 0 degrees and below 180 that the frame keeps for a clipped pulse.
int DebordementSection(const RepereSection& repere);

// Draws the record section, `taille` pixels (at a device pixel ratio above 1, that many more
// pixels each way, and the picture says so): each station's seismogram as a wiggle around its
// distance, grey, the part of each pulse in the colour of its family (red direct, blue below the
// model's decrease of velocity), clipped at Ecretage; iasp91's first arrivals dashed over the
// stations; the model's shadow zone hatched across, the observed one at the right; the picks as
// green marks; the axes (seconds under, minutes over), the title and the legend. Before any trace,
// or while the analysis is computed, a sentence says so.
void DessinerSection(QImage& image, const RepereSection& repere, const DonneesSection& donnees, QSize taille,
                     qreal ratio = 1.0);
// The same through a painter, over a white area of `taille` at its origin (a scale transform draws
// it again at print resolution).
void DessinerSection(QPainter& p, const RepereSection& repere, const DonneesSection& donnees, QSize taille);

// The close-up of one station under the section, across the section's columns: the stretch of
// time around its pulses and iasp91's first arrival there (CadreGrosPlan), its seismogram on a scale
// of its own (its largest pulse one unit high, the ratio to the section's written beside it), each
// pulse's time written over it in its family's colour, iasp91's first arrival dashed, the picks at
// that station and a time axis.
inline constexpr int HauteurGrosPlan = 178;
// The close-up's baseline row and its unit: the pulses' times are written over the highest one.
inline constexpr int LigneGrosPlan = 88;
inline constexpr double UniteGrosPlan = 40.0;
RepereGrosPlan CadreGrosPlan(const DonneesSection& donnees, const RepereSection& section);
// The amplitude one unit high on the close-up of station `degre`.
double EchelleGrosPlan(const AnalyseModele& modele, int degre);
void DessinerGrosPlan(QImage& image, const RepereGrosPlan& repere, const DonneesSection& donnees, int largeur,
                      qreal ratio = 1.0);
void DessinerGrosPlan(QPainter& p, const RepereGrosPlan& repere, const DonneesSection& donnees, int largeur);

// « 612 s (10 min 12 s) »: a time in whole seconds and in minutes and seconds.
QString TexteTempsMinutes(double secondes);

// Pieces the real records' drawing shares with the model's: a pick's mark (a green stroke and
// triangle, its name beside it) and the seconds under a close-up.
void DessinerMarquePointe(QPainter& p, const QString& nom, double x, double y, double demiHauteur,
                          const QFontMetrics& fm);
void AxeSecondesGrosPlan(QPainter& p, const RepereGrosPlan& r, const QFontMetrics& fm, int bas);

} // namespace sondavel
