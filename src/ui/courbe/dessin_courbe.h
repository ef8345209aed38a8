#pragma once

#include "core/courbe/repere_courbe.h"
#include "core/modele/analyse_modele.h"
#include "render/couleurs_ondes.h"
#include "render/raster.h"
#include "ui/output/export_planche.h"

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QString>

class QPainter;

#include <vector>

namespace sondavel {

// The plot picture.
inline constexpr int LargeurCourbe = 600;
inline constexpr int HauteurCourbe = 480;

// The plot's size and where its legend goes: the usual plot (legend inside the frame, bottom
// right), or the compact one of a narrow window on a projector's screen (narrower, its legend
// under the axis).
struct FormatCourbe {
    int largeur = LargeurCourbe;
    int hauteur = HauteurCourbe;
    bool compact = false;
};
FormatCourbe FormatCompact();

// The waves' and shadow zones' colours are shared with the other windows (render/couleurs_ondes.h).
inline constexpr Couleur CouleurTraces = 0xFF505050; // the drawn fan's arrivals, grey dots

// What the plot shows: the drawn fan's arrival table (one entry per degree, -1 where no drawn ray
// arrived), the model's analysis (null while it runs or before any trace) and the real Earth's.
struct DonneesCourbe {
    std::vector<int> tempsTraces;
    bool traceFait = false;
    const AnalyseModele* modele = nullptr;
    const AnalyseModele* reelle = nullptr;
    TypeOnde onde = TypeOnde::P; // S: the band shows where no direct S wave is observed
};

// The pens and brushes the plot draws with: the model's curve, by family of waves; the real
// Earth's curve, dashed; the model's shadow zone, hatched.
QPen PlumeFamille(FamilleOnde famille);
QPen PlumeReelle();
QBrush BrosseZoneModele();

// The plot's curves and zones in the legend of a sheet, each with the pen or the brush the plot
// draws it with; the observed band as the waves `onde` make it. Each text follows `prefixe` (as
// "Courbe : ") or, without one, begins with a capital.
std::vector<EntreeLegende> LegendeCourbe(TypeOnde onde, const QString& prefixe = QString());

// The frame of the plot: the time axis covers every time shown.
RepereCourbe CadreCourbe(const DonneesCourbe& donnees, const FormatCourbe& format = {});

// The strip under the plot where the rays landing per degree are shown as bars.
struct BandeRais {
    int haut = 0;
    int bas = 0; // the bars stand on this row
};
BandeRais BandeSous(const RepereCourbe& repere);

// Draws the plot into the picture (made as large as `format`): the observed shadow zone
// shaded and labelled, the model's shadow zone hatched, the graduated axes, the model's
// first-arrival curve coloured by family of waves, the drawn fan's arrivals as dots, the real
// Earth's curve dashed, the rays landing per degree under the plot, and the legend. At a device
// pixel ratio above 1 the picture has that many more pixels each way (and says so): the same plot,
// sharp on a screen that shows it at that ratio.
void DessinerCourbe(QImage& image, const RepereCourbe& repere, const DonneesCourbe& donnees,
                    qreal ratio = 1.0, const FormatCourbe& format = {});
// The same drawing through a painter, over a white area as large as `format` at its origin: with a
// scale transform, the plot drawn again at print resolution.
void DessinerCourbe(QPainter& p, const RepereCourbe& repere, const DonneesCourbe& donnees,
                    const FormatCourbe& format = {});

} // namespace sondavel
