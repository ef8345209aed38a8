/*
 * Paints the travel-time plot in a frame of distance against time. CadreCourbe first fits the
 * frame to the data, then DessinerCourbe works from back to front, from the observed band to the
 * curves and the legend. The picture version sizes the image, sets its pixel ratio and hands over
 * to the painter version, so both give the same plot. LegendeCourbe takes its pens and brushes
 * from the functions the plot uses, which keeps a sheet's legend in step with it. Frame and
 * drawing must be given the same FormatCourbe.
 */
#include "ui/courbe/dessin_courbe.h"

#include "core/courbe/verdict_courbe.h"
#include "core/modele/arrondi.h"
#include "ui/common/format_qt.h"
#include "ui/common/police.h"
#include "ui/courbe/texte_verdict.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

constexpr int Gauche = 62;
constexpr int Haut = 34;
constexpr int MargeDroite = 34; // the frame is 504 pixels wide: 2.8 pixels per degree
constexpr int MargeDroiteCompacte = 14;
constexpr int LargeurCompacte = 370;
constexpr int Hauteur = 320;
constexpr int EcartBande = 6;
constexpr int HauteurBande = 40;
constexpr int DegresPresDuFoyer = 10;

constexpr Couleur CouleurGrille = 0xFFE4E4E4;
constexpr double RayonPoint = 2.2;

QColor Qc(Couleur c) {
    return QColor::fromRgba(c);
}

int Px(double v) {
    return ArrondiPair(v);
}

// Null, unfinished, or with a time table of another size: all count as absent. The loops over
// NbDegres index tempsPremier without further checks and rely on this.
bool Complete(const AnalyseModele* a) {
    return a && a->complete && a->tempsPremier.size() == NbDegres;
}

// A first-arrival curve: consecutive degrees reached are joined, in the colour of the family when
// `parFamille` (a change of family breaks the line), else with `plume`.
void Courbe(QPainter& p, const RepereCourbe& r, const AnalyseModele& a, bool parFamille, const QPen& plume) {
    // One pass per family, each with its own path and pen. With a single pen the first pass
    // already takes every degree reached, so the loop stops after it.
    for (FamilleOnde famille : {FamilleOnde::Directe, FamilleOnde::Traversante}) {
        QPainterPath chemin;
        bool enCours = false;
        for (int d = 0; d < NbDegres; ++d) {
            const double t = a.tempsPremier[d];
            const bool pris = t >= 0 && (!parFamille || a.famillePremier[d] == famille);
            if (!pris) {
                // Ends the current stretch: the next degree taken starts with moveTo, so no line
                // crosses a shadow zone. With times at 97, 98, 143 and 144 only, the path has two
                // separate pieces.
                enCours = false;
                continue;
            }
            const QPointF point(r.X(d), r.Y(t));
            if (enCours)
                chemin.lineTo(point);
            else
                chemin.moveTo(point);
            enCours = true;
        }
        p.strokePath(chemin, parFamille ? PlumeFamille(famille) : plume);
        if (!parFamille)
            break;
    }
    // A degree reached alone still shows.
    for (int d = 0; d < NbDegres; ++d) {
        const double t = a.tempsPremier[d];
        // A stretch of one degree holds just a moveTo, which strokes nothing, hence the dot. The
        // table's ends are tested first so that d - 1 and d + 1 stay inside it.
        const bool seul = t >= 0 &&
                          (d == 0 || a.tempsPremier[d - 1] < 0 ||
                           (parFamille && a.famillePremier[d - 1] != a.famillePremier[d])) &&
                          (d == NbDegres - 1 || a.tempsPremier[d + 1] < 0 ||
                           (parFamille && a.famillePremier[d + 1] != a.famillePremier[d]));
        if (!seul)
            continue;
        const QPen crayon = parFamille ? PlumeFamille(a.famillePremier[d]) : plume;
        p.setPen(Qt::NoPen);
        p.setBrush(crayon.color());
        p.drawEllipse(QPointF(r.X(d), r.Y(t)), crayon.widthF(), crayon.widthF());
    }
}

} // namespace

QPen PlumeReelle() {
    // Qt counts dashes in pen widths: at 1.3 the pattern gives strokes of 5.2 pixels and gaps of
    // 3.9. The flat cap keeps them so; a round one would lengthen each stroke into the gaps.
    QPen plume(Qc(CouleurReelle), 1.3, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    plume.setDashPattern({4, 3});
    return plume;
}

QPen PlumeFamille(FamilleOnde f) {
    return QPen(Qc(f == FamilleOnde::Traversante ? CouleurTraversante : CouleurDirecte), 2.2, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin);
}

// Only the diagonal strokes are painted, so the observed band stays visible through the hatching
// where the two zones overlap.
QBrush BrosseZoneModele() {
    return QBrush(Qc(CouleurZoneModele), Qt::BDiagPattern);
}

std::vector<EntreeLegende> LegendeCourbe(TypeOnde onde, const QString& prefixe) {
    const auto texte = [&prefixe](const QString& t) {
        return prefixe.isEmpty() ? t.left(1).toUpper() + t.mid(1) : prefixe + t;
    };
    const auto trait = [&](const QPen& plume, const QString& t) {
        return EntreeLegende{plume.color(), texte(t), true, plume.dashPattern()};
    };
    const QBrush zone = BrosseZoneModele();
    return {trait(PlumeFamille(FamilleOnde::Directe), QStringLiteral("ondes directes du modèle")),
            trait(PlumeFamille(FamilleOnde::Traversante),
                  QStringLiteral("ondes passées sous la chute de célérité")),
            trait(PlumeReelle(), QStringLiteral("modèle de référence iasp91 (même calcul)")),
            {zone.color(), texte(QStringLiteral("zone d'ombre du modèle")), false, {}, zone.style()},
            {Qc(CouleurBandeOmbre),
             texte(onde == TypeOnde::S ? QStringLiteral("pas d'onde S directe observée")
                                       : QStringLiteral("zone d'ombre observée")),
             false}};
}

namespace {

// The order must match the samples DessinerCourbe draws by row number: 0 and 1 the family lines, 2
// the dot, 3 the dashes, 4 the hatching. A new text needs LignesLegende raised and a sample drawn.
const QString& TexteLegende(int i) {
    static const QString textes[] = {QStringLiteral("Modèle : ondes directes"),
                                     QStringLiteral("Modèle : ondes passées sous la chute de célérité"),
                                     QStringLiteral("Rais tracés sur le globe"),
                                     QStringLiteral("Modèle de référence iasp91 (même calcul)"),
                                     QStringLiteral("Zone d'ombre du modèle")};
    return textes[i];
}
constexpr int LignesLegende = 5;

int LigneLegende(const QFontMetrics& fm) {
    return fm.height() + 4;
}

// The top of the compact plot's legend: under the distance axis's title.
int HautLegendeDessous(const RepereCourbe& r, const QFontMetrics& fm) {
    // The axis title starts one text height + 10 under the band and is one height + 4 tall; 6 more
    // pixels separate it from the legend. With text 15 pixels high, that makes 50.
    return BandeSous(r).bas + 10 + 2 * fm.height() + 4 + 6;
}

} // namespace

FormatCourbe FormatCompact() {
    const QFontMetrics fm(PoliceInterface());
    FormatCourbe f;
    f.largeur = LargeurCompacte;
    f.compact = true;
    // Just this frame's bottom edge is read, by way of BandeSous, to find where the legend starts.
    const RepereCourbe r(Gauche, Haut, f.largeur - Gauche - MargeDroiteCompacte, Hauteur, 100);
    f.hauteur = HautLegendeDessous(r, fm) + LignesLegende * LigneLegende(fm) + 6 + 4;
    return f;
}

RepereCourbe CadreCourbe(const DonneesCourbe& donnees, const FormatCourbe& format) {
    // Starting from 0 makes the -1 of an unreached degree drop out, and gives 0 when there is
    // nothing to show. With a model reaching 1200.4, iasp91 1187 and a dot at 1215, the frame is
    // made for 1215.
    double plusGrand = 0;
    for (const AnalyseModele* a : {donnees.modele, donnees.reelle})
        if (Complete(a))
            for (double t : a->tempsPremier)
                plusGrand = std::max(plusGrand, t);
    if (donnees.traceFait)
        for (int t : donnees.tempsTraces)
            plusGrand = std::max(plusGrand, static_cast<double>(t));
    return RepereCourbe(Gauche, Haut,
                        format.largeur - Gauche - (format.compact ? MargeDroiteCompacte : MargeDroite),
                        Hauteur, plusGrand);
}

BandeRais BandeSous(const RepereCourbe& r) {
    return {r.Bas() + EcartBande, r.Bas() + EcartBande + HauteurBande};
}

void DessinerCourbe(QImage& image, const RepereCourbe& r, const DonneesCourbe& donnees, qreal ratio,
                    const FormatCourbe& format) {
    if (!(ratio > 1.0))
        ratio = 1.0;
    image.setDevicePixelRatio(1.0);
    PreparerImage(image, static_cast<int>(std::ceil(format.largeur * ratio)),
                  static_cast<int>(std::ceil(format.hauteur * ratio)), 0xFFFFFFFF);
    // Set before the painter opens: from then on the painter counts in plot pixels, and the
    // drawing code uses the same coordinates whatever the ratio.
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    DessinerCourbe(p, r, donnees, format);
}

// Pen, brush, font and antialiasing are left as the last steps set them, and clipping ends
// switched off, so a caller that needs its own state saves it around the call.
void DessinerCourbe(QPainter& p, const RepereCourbe& r, const DonneesCourbe& donnees,
                    const FormatCourbe& format) {
    p.fillRect(QRect(0, 0, format.largeur, format.hauteur), Qt::white);
    const QFont police = PoliceInterface();
    QFont gras = police;
    gras.setBold(true);
    p.setFont(police);
    const QFontMetrics fm(police, p.device());
    const BandeRais bande = BandeSous(r);
    const AnalyseModele* modele = Complete(donnees.modele) ? donnees.modele : nullptr;
    const AnalyseModele* reelle = Complete(donnees.reelle) ? donnees.reelle : nullptr;

    // The observed shadow zone, behind everything.
    const bool ondesS = donnees.onde == TypeOnde::S;
    const int xb1 = Px(r.X(ondesS ? OmbreObserveeSDebut : OmbreObserveeDebut));
    const int xb2 = Px(r.X(ondesS ? OmbreObserveeSFin : OmbreObserveeFin));
    p.fillRect(QRect(xb1, r.Haut(), xb2 - xb1, r.Bas() - r.Haut()), Qc(CouleurBandeOmbre));
    // Grid, axes, graduations.
    p.setPen(Qc(CouleurGrille));
    for (int d = 30; d <= 180; d += 30)
        p.drawLine(Px(r.X(d)), r.Haut(), Px(r.X(d)), r.Bas() - 1);
    // Repeated additions can land a hair past TempsMax; the 1e-9 keeps that last line. The step
    // has to be above 0, or the loop would not end.
    for (double t = r.PasTemps(); t <= r.TempsMax() + 1e-9; t += r.PasTemps())
        p.drawLine(r.Gauche() + 1, Px(r.Y(t)), r.Droite(), Px(r.Y(t)));
    // The model's shadow zone, hatched over the band.
    if (modele && modele->zone.existe) {
        // Half a degree more at each end covers the full width of the first and last degrees: a
        // zone from 100 to 140 is hatched from 99.5 to 140.5.
        const int x1 = Px(r.X(modele->zone.debut - 0.5));
        const int x2 = Px(r.X(modele->zone.fin + 0.5));
        p.fillRect(QRect(x1, r.Haut(), x2 - x1, r.Bas() - r.Haut()), BrosseZoneModele());
    }
    p.setPen(Qt::black);
    p.drawLine(r.Gauche(), r.Haut(), r.Gauche(), r.Bas());
    p.drawLine(r.Gauche(), r.Bas(), r.Droite(), r.Bas());
    p.drawLine(r.Gauche(), bande.bas, r.Droite(), bande.bas);
    for (int d = 0; d <= 180; d += 10) {
        const int x = Px(r.X(d));
        const bool majeure = d % 30 == 0;
        p.drawLine(x, r.Bas(), x, r.Bas() + (majeure ? 4 : 2));
        p.drawLine(x, bande.bas, x, bande.bas + (majeure ? 6 : 3));
        if (majeure)
            p.drawText(QRect(x - 30, bande.bas + 8, 60, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(d));
    }
    for (double t = 0; t <= r.TempsMax() + 1e-9; t += r.PasTemps()) {
        const int y = Px(r.Y(t));
        p.drawLine(r.Gauche() - 6, y, r.Gauche(), y);
        p.drawText(QRect(0, y - fm.height() / 2, r.Gauche() - 9, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, TexteNombre(t, 1));
    }
    p.drawText(QRect(0, bande.haut, r.Gauche() - 6, bande.bas - bande.haut),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("rais par\ndegré"));
    p.setFont(gras);
    p.drawText(QRect(r.Gauche(), bande.bas + 10 + fm.height(), r.Droite() - r.Gauche(), fm.height() + 4),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Distance épicentrale (°)"));
    p.drawText(QRect(8, 8, 300, fm.height() + 4), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Temps d'arrivée (s)"));

    // The band's label, over the grid, under the curves.
    p.setPen(Qc(CouleurTexteOmbre));
    // Half-way up: the curves pass above it, the legend below.
    const QRect etiquette(xb1, (r.Haut() + r.Bas()) / 2 - 3 * fm.height() / 2, xb2 - xb1, 3 * fm.height());
    const QString texteBande = ondesS ? QStringLiteral("Pas d'onde S\ndirecte observée\n(%1°–%2°)")
                                            .arg(OmbreObserveeSDebut)
                                            .arg(OmbreObserveeSFin)
                                      : QStringLiteral("Zone d'ombre\nobservée\n(%1°–%2°)")
                                            .arg(OmbreObserveeDebut)
                                            .arg(OmbreObserveeFin);
    // On the compact plot the band is narrower than its label, which spills over both its edges.
    const int alignement = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip;
    // Measured with the bold font still set and with the flags of the drawing below; otherwise the
    // patch would not match the text.
    const QRect occupe = p.boundingRect(etiquette, alignement, texteBande);
    p.fillRect(occupe.adjusted(-2, -1, 2, 1), Qc(CouleurBandeOmbre)); // the grid does not cross it
    p.drawText(etiquette, alignement, texteBande);
    p.setFont(police);

    // Rays of the model's evenly spread fan landing at each degree, direct ones below: many where
    // the waves crowd together (strong), few where they spread out (weak). The bars grow as the
    // square root of the count, so that a single ray still shows beside a crowd; the crowd of
    // nearly horizontal rays landing next to the focus is cut at the height of the largest one
    // farther away.
    if (modele) {
        // At least 1, so that a model with no rays farther out does not cause a division by zero.
        int plusGrand = 1;
        for (int d = DegresPresDuFoyer; d < NbDegres; ++d)
            plusGrand = std::max(plusGrand, modele->raisDirects[d] + modele->raisTraversants[d]);
        const int h = bande.bas - bande.haut;
        // In a band 40 high with a largest count of 100, 1 ray gives 4 pixels, 25 give 20, and 400
        // next to the focus would give 80 and are cut to 40. A count above 0 keeps at least one
        // pixel.
        const auto hauteur = [&](int nb) {
            return nb <= 0 ? 0 : std::clamp(Px(h * std::sqrt(static_cast<double>(nb) / plusGrand)), 1, h);
        };
        for (int d = 0; d < NbDegres; ++d) {
            // Bars run half a degree either side, cut at 0 and 180, so the two end ones are
            // narrower. Neighbours round the same edge, which leaves no gap between them.
            const int x1 = Px(r.X(std::max(d - 0.5, 0.0)));
            const int x2 = std::max(x1 + 1, Px(r.X(std::min(d + 0.5, 180.0))));
            const int hd = hauteur(modele->raisDirects[d]);
            // The square root is taken of the total, not of each part. On the scale above, 25
            // direct and 75 crossing rays give 20 pixels and 40 - 20 = 20: the full height tells
            // the count, but the colours do not show the shares.
            const int ht = hauteur(modele->raisDirects[d] + modele->raisTraversants[d]);
            p.fillRect(QRect(x1, bande.bas - hd, x2 - x1, hd), Qc(CouleurDirecte));
            p.fillRect(QRect(x1, bande.bas - ht, x2 - x1, ht - hd), Qc(CouleurTraversante));
        }
    }

    p.setRenderHint(QPainter::Antialiasing, true);
    // The 4 extra pixels above and on the right let dots at the frame's edge show whole, while
    // nothing spills under the distance axis into the bars.
    p.setClipRect(QRect(r.Gauche(), r.Haut() - 4, r.Droite() - r.Gauche() + 5, r.Bas() - r.Haut() + 4));
    if (modele)
        Courbe(p, r, *modele, true, QPen());
    if (donnees.traceFait) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qc(CouleurTraces));
        for (int d = 0; d < NbDegres && d < static_cast<int>(donnees.tempsTraces.size()); ++d)
            if (donnees.tempsTraces[d] >= 0)
                p.drawEllipse(QPointF(r.X(d), r.Y(donnees.tempsTraces[d])), RayonPoint, RayonPoint);
    }
    // Drawn after the model's curve and the dots, so that the thinner dashes stay visible when the
    // two curves coincide.
    if (reelle)
        Courbe(p, r, *reelle, false, PlumeReelle());

    // Legend, bottom right inside the frame: far from the focus, waves take long to arrive. Under
    // the distance axis on the compact plot, which has no room for it inside.
    p.setClipping(false);
    int largeurTexte = 0;
    for (int i = 0; i < LignesLegende; ++i)
        largeurTexte = std::max(largeurTexte, fm.horizontalAdvance(TexteLegende(i)));
    const int ligne = LigneLegende(fm);
    const int lw = format.compact ? r.Droite() - 8 : 36 + largeurTexte + 8;
    const int lh = LignesLegende * ligne + 6;
    const int lx = format.compact ? 8 : r.Droite() - 8 - lw;
    const int ly = format.compact ? HautLegendeDessous(r, fm) : r.Bas() - 8 - lh;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.setBrush(Qt::white);
    p.drawRect(lx, ly, lw, lh);
    // Middle of row i, shared by the sample and its text: for a box at 200 and rows of 19, row 0
    // is centred on 213 and row 1 on 232.
    const auto y = [&](int i) { return ly + 4 + i * ligne + ligne / 2; };
    p.fillRect(QRect(lx + 8, y(4) - ligne / 2 + 2, 20, ligne - 4), BrosseZoneModele());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(PlumeFamille(FamilleOnde::Directe));
    p.drawLine(QPointF(lx + 8, y(0)), QPointF(lx + 28, y(0)));
    p.setPen(PlumeFamille(FamilleOnde::Traversante));
    p.drawLine(QPointF(lx + 8, y(1)), QPointF(lx + 28, y(1)));
    p.setPen(Qt::NoPen);
    p.setBrush(Qc(CouleurTraces));
    p.drawEllipse(QPointF(lx + 18, y(2)), RayonPoint, RayonPoint);
    p.setPen(PlumeReelle());
    p.drawLine(QPointF(lx + 8, y(3)), QPointF(lx + 28, y(3)));
    p.setPen(Qt::black);
    for (int i = 0; i < LignesLegende; ++i)
        p.drawText(QRect(lx + 36, y(i) - fm.height() / 2, lw - 36, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, TexteLegende(i));
}

} // namespace sondavel
