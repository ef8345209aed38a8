// Real records on the record section and in its close-up.
#include "ui/sismogrammes/dessin_enregistrements.h"

#include "core/enregistrements/trace_reelle.h"
#include "core/modele/arrondi.h"
#include "core/modele/constantes.h"
#include "core/sismogrammes/pointes.h"
#include "core/sismogrammes/sismogrammes.h"
#include "render/couleurs_ondes.h"
#include "ui/common/format_qt.h"
#include "ui/common/police.h"
#include "ui/sismogrammes/dessin_section.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

QColor Qc(Couleur c) {
    return QColor::fromRgba(c);
}

Couleur CouleurFamille(FamilleOnde f) {
    return f == FamilleOnde::Traversante ? CouleurTraversante : CouleurDirecte;
}

// Device pixels per logical pixel of the painter (the screen's ratio, a print scale).
qreal Finesse(const QPainter& p) {
    // Each factor counts for at least 1: a screen ratio of 2 under a scale of 3 gives 6, while a
    // scale of 0.5 never coarsens the drawing.
    return std::max<qreal>(1.0, p.device() ? p.device()->devicePixelRatioF() : 1.0) *
           std::max<qreal>(1.0, std::abs(p.worldTransform().m11()));
}

// The record from t0 to t1 across x0..x1, around row y, `hauteur` pixels for one `echelle`, clipped
// at +-`ecretage` pixels: one stroke per device column from its smallest to its largest sample, joined
// to the next, so that a day of samples and a minute of them both draw as the ground moved.
void Trait(QPainter& p, const TraceReelleSection& t, double t0, double t1, double x0, double x1, double y,
           double hauteur, double ecretage) {
    // The negated comparisons also turn away NaN, which would pass a plain test for zero or less.
    if (!t.echantillons || t.echantillons->empty() || !(t.echelle > 0) || !(t1 > t0))
        return;
    const qreal finesse = Finesse(p);
    // From x0 = 100 to x1 = 500 at a fineness of 2 there are 800 columns; over 60 s each then
    // covers 0.075 s.
    const int n = std::max(1, static_cast<int>(std::ceil((x1 - x0) * finesse)));
    const double largeur = (t1 - t0) / n;
    const std::vector<ColonneTrace> colonnes = ColonnesTrace(*t.echantillons, t.debut, t.pas, t0, largeur, n);
    // Rows grow downwards, so a positive sample is subtracted from y. With echelle 200 and hauteur
    // 40, a sample of 100 lies 20 pixels above the line, unless ecretage is smaller.
    const auto hauteurDe = [&](float v) {
        return y - std::clamp(static_cast<double>(v) / t.echelle * hauteur, -ecretage, ecretage);
    };
    QPainterPath chemin;
    bool enCours = false;
    for (int c = 0; c < n; ++c) {
        const ColonneTrace& col = colonnes[static_cast<std::size_t>(c)];
        if (col.vide) {
            // Columns thinner than the samples: the line goes on to the next sample.
            continue;
        }
        // The middle of the device column, brought back to logical pixels: at a fineness of 2 the
        // first one is x0 + 0.25.
        const double x = x0 + (c + 0.5) / finesse;
        const double haut = hauteurDe(col.max), bas = hauteurDe(col.min);
        if (!enCours) {
            chemin.moveTo(x, haut);
            enCours = true;
        } else {
            chemin.lineTo(x, haut);
        }
        // A column whose extremes are equal needs no vertical stroke. Otherwise the path stops at
        // the smallest sample, and the next column joins on from there.
        if (bas != haut)
            chemin.lineTo(x, bas);
    }
    // One device pixel wide up to a fineness of 1.25, then 0.8 of a logical pixel, so that the
    // line does not thin away on fine devices.
    p.strokePath(chemin,
                 QPen(Qc(CouleurEnregistrement), 1.0 / finesse * std::max<qreal>(1.0, finesse * 0.8)));
}

} // namespace

void DessinerEnregistrementsSection(QPainter& p, const RepereSection& r, const DonneesSection& donnees,
                                    const AnalyseModele* modele) {
    (void)modele;
    if (donnees.reels.empty())
        return;
    const double unite = UniteSection(r);
    const double amplification = std::max(donnees.amplification, 1);
    QFont petite = PoliceInterface();
    petite.setPointSizeF(petite.pointSizeF() * 0.85);
    // Measured for the painter's device, since text widths on a printer differ from those on the
    // screen.
    const QFontMetrics fm(petite, p.device());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < donnees.reels.size(); ++i) {
        const TraceReelleSection& t = donnees.reels[i];
        const double y = r.Y(t.distance);
        // The pale band of the chosen record is filled first so that its trace, mark and name lie
        // over it.
        if (static_cast<int>(i) == donnees.reelChoisi)
            p.fillRect(QRectF(r.Gauche(), y - unite / 2, r.Droite() - r.Gauche(), unite),
                       QColor(0xE0, 0xEC, 0xFF));
        // The amplification raises the trace but not its limit: with a unit of 20 pixels and an
        // amplification of 3, one echelle is 60 pixels high and the cut stays at Ecretage times
        // 20.
        Trait(p, t, r.TempsSous(r.Gauche()), r.TempsSous(r.Droite()), r.Gauche(), r.Droite(), y,
              unite * amplification, Ecretage * unite);
        // The model's first arrival there, a short stroke of its family's colour across the record.
        if (t.tempsModele >= 0) {
            p.setPen(QPen(Qc(CouleurFamille(t.familleModele)), 2.0, Qt::SolidLine, Qt::FlatCap));
            const double x = r.X(t.tempsModele);
            p.drawLine(QPointF(x, y - 0.9 * unite), QPointF(x, y + 0.9 * unite));
        }
        // Its name at the right, over the record.
        p.setFont(petite);
        p.setPen(Qc(CouleurEnregistrement));
        const QString nom =
            t.nom + QStringLiteral(" (%1°%2)")
                        .arg(TexteNombre(t.distance, 1),
                             t.notePosition.isEmpty() ? QString() : QStringLiteral(", position à vérifier"));
        // The box is two pixels wider than the text and ends two pixels before the right edge; its
        // bottom is half a unit above the record's row.
        p.drawText(QRectF(r.Droite() - fm.horizontalAdvance(nom) - 4, y - unite * 0.5 - fm.height(),
                          fm.horizontalAdvance(nom) + 2, fm.height()),
                   Qt::AlignRight | Qt::AlignBottom, nom);
    }
    p.restore();
}

double TraceReelleSection::Fin() const {
    const std::size_t n = echantillons ? echantillons->size() : 0;
    // n samples span n - 1 steps: from 10 s, 101 samples 0.5 s apart end at 60 s. Without samples
    // the end is the start.
    return debut + pas * static_cast<double>(n > 0 ? n - 1 : 0);
}

int EnregistrementSous(const DonneesSection& donnees, const RepereSection& r, double y) {
    const double degres = (y - r.Haut()) / r.PixelsParDegre();
    int plusProche = -1;
    // The reach in degrees, which shrinks to the best distance found so far. Equal distances pass
    // the test too, so of records at 40 and 42 degrees, a row at 41 picks the later in the list.
    double ecart = 2.5;
    for (std::size_t i = 0; i < donnees.reels.size(); ++i) {
        const double e = std::abs(donnees.reels[i].distance - degres);
        if (e <= ecart) {
            ecart = e;
            plusProche = static_cast<int>(i);
        }
    }
    return plusProche;
}

namespace {

// The first arrival of the model, else iasp91's, at the record's distance (-1: none).
double TempsAttendu(const DonneesSection& donnees, const TraceReelleSection& t) {
    if (t.tempsModele >= 0)
        return t.tempsModele;
    if (donnees.reelle && !donnees.reelle->tempsPremier.empty())
        return TempsPremierA(*donnees.reelle, t.distance);
    return -1;
}

} // namespace

RepereGrosPlan CadreGrosPlanReel(const DonneesSection& donnees, const RepereSection& section, double debut,
                                 double fin) {
    const int gauche = section.Gauche();
    const int largeur = section.Droite() - section.Gauche();
    // With no valid choice the frame still has a usable time axis, starting at the origin.
    if (donnees.reelChoisi < 0 || donnees.reelChoisi >= static_cast<int>(donnees.reels.size()))
        return RepereGrosPlan(gauche, largeur, 0, DureeGrosPlan);
    // A zoom is taken as given; it is not cut to the record's ends.
    if (fin > debut)
        return RepereGrosPlan(gauche, largeur, debut, fin);
    const TraceReelleSection& t = donnees.reels[static_cast<std::size_t>(donnees.reelChoisi)];
    // One step beyond Fin(), so that the last sample's own interval is counted.
    const double finRecord =
        t.debut + t.pas * static_cast<double>(t.echantillons ? t.echantillons->size() : 0);
    const double attendu = TempsAttendu(donnees, t);
    // With an arrival expected at 480 s, the stretch runs from 420 to 720 s; a record starting at
    // 450 s shortens it to 450 to 720 s. Without an expected arrival it is the record's first 300
    // s at most.
    double a = attendu >= 0 ? attendu - 60 : t.debut;
    double b = attendu >= 0 ? attendu + 240 : std::min(finRecord, t.debut + 300);
    a = std::max({a, t.debut, 0.0});
    b = std::min(b, finRecord);
    // An arrival expected outside the record can leave less than a second, or a reversed stretch.
    // The frame then starts with the record, but not before the origin, and lasts DureeGrosPlan.
    if (!(b > a + 1))
        return RepereGrosPlan(gauche, largeur, std::max(0.0, t.debut),
                              std::max(0.0, t.debut) + DureeGrosPlan);
    return RepereGrosPlan(gauche, largeur, a, b);
}

void DessinerGrosPlanReel(QPainter& p, const RepereGrosPlan& r, const DonneesSection& donnees, int largeur) {
    // Painted before the choice is checked, so that a close-up without a record is blank rather
    // than left as it was.
    p.fillRect(QRect(0, 0, largeur, HauteurGrosPlan), Qt::white);
    if (donnees.reelChoisi < 0 || donnees.reelChoisi >= static_cast<int>(donnees.reels.size()))
        return;
    const TraceReelleSection& t = donnees.reels[static_cast<std::size_t>(donnees.reelChoisi)];
    const QFont police = PoliceInterface();
    QFont gras = police;
    gras.setBold(true);
    const QFontMetrics fm(police, p.device());
    const int y0 = LigneGrosPlan;
    // The axis lies six pixels below the deepest point a clipped trace can reach.
    const int bas = y0 + ArrondiPair(Ecretage * UniteGrosPlan) + 6;
    p.setPen(Qt::black);
    p.setFont(gras);
    p.drawText(QRect(0, y0 - 2 * fm.height(), r.Gauche() - 8, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
               TexteNombre(t.distance, 1) + QStringLiteral("°"));
    p.setFont(police);
    // The name is split at its dots: « II.TLY.BHZ » gives TLY on the first line and BHZ on the
    // second.
    p.drawText(QRect(0, y0 - fm.height(), r.Gauche() - 8, 3 * fm.height()), Qt::AlignRight | Qt::AlignTop,
               t.nom.section(QLatin1Char('.'), 1, 1) + QLatin1Char('\n') +
                   t.nom.section(QLatin1Char('.'), -1));
    p.drawLine(r.Gauche(), bas, r.Droite(), bas);
    AxeSecondesGrosPlan(p, r, fm, bas);
    p.drawText(QRect(r.Droite() + 26, bas + 6, std::max(0, largeur - r.Droite() - 26), fm.height()),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("s"));

    // Set after the axis and the labels at the left, which lie outside it. The extra pixel keeps
    // the column at r.Droite().
    p.setClipRect(QRect(r.Gauche(), 0, r.Droite() - r.Gauche() + 1, HauteurGrosPlan));
    p.setRenderHint(QPainter::Antialiasing, true);
    // The trace the pupil picks on, on its own scale: its largest swing in the stretch one unit high.
    TraceReelleSection large = t;
    // Only the samples are exchanged; they are drawn with the same start and step as the
    // section's.
    if (t.echantillonsPointage)
        large.echantillons = t.echantillonsPointage;
    // Measured over the visible stretch alone, so zooming in on a faint arrival enlarges it.
    if (large.echantillons)
        large.echelle = AmplitudeTrace(*large.echantillons, t.debut, t.pas, r.Debut(), r.Fin());
    // A stretch with no swing would give a scale that Trait refuses; with 1 it is drawn as a flat
    // line.
    if (!(large.echelle > 0))
        large.echelle = 1;
    Trait(p, large, r.Debut(), r.Fin(), r.Gauche(), r.Droite(), y0, UniteGrosPlan, Ecretage * UniteGrosPlan);

    // What is expected there: the model's first arrival (its family's colour), iasp91's (dashed).
    const auto marque = [&](double temps, const QPen& plume, const QString& texte, int ligne) {
        if (temps < r.Debut() || temps > r.Fin())
            return;
        const double x = r.X(temps);
        p.setPen(plume);
        p.drawLine(QPointF(x, y0 - Ecretage * UniteGrosPlan), QPointF(x, bas));
        p.setPen(plume.color());
        // ligne stacks the labels, the model's on row 0 and iasp91's on row 1, so that they stay
        // legible when the two times are close.
        p.drawText(QPointF(x + 3, 2 + fm.ascent() + ligne * fm.height()), texte);
    };
    if (t.tempsModele >= 0)
        marque(t.tempsModele, QPen(Qc(CouleurFamille(t.familleModele)), 1.5),
               QStringLiteral("modèle : %1 s").arg(TexteNombre(t.tempsModele, 1)), 0);
    if (donnees.reelle && !donnees.reelle->tempsPremier.empty()) {
        const double attendu = TempsPremierA(*donnees.reelle, t.distance);
        if (attendu >= 0) {
            QPen plume(Qc(CouleurReelle), 1.3, Qt::CustomDashLine);
            // Dash lengths are multiples of the pen's width: 4 and 3 at 1.3 make strokes of 5.2
            // and gaps of 3.9.
            plume.setDashPattern({4, 3});
            marque(attendu, plume, QStringLiteral("iasp91 : %1 s").arg(TexteNombre(attendu, 1)), 1);
        }
    }
    // The file's own picks (an observatory's) that lie within the record, grey; the pupils', green.
    for (const auto& [temps, etiquette] : t.pointesFichier) {
        // Both tests are needed: a pick can lie within the record but outside the zoom, or within
        // a zoom that reaches past the record.
        if (temps < r.Debut() || temps > r.Fin() ||
            PlaceDansEnregistrement(temps, t.debut, t.Fin()) != PlacePointeFichier::Dedans)
            continue;
        const double x = r.X(temps);
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1.0, Qt::DotLine));
        p.drawLine(QPointF(x, y0 - Ecretage * UniteGrosPlan), QPointF(x, bas));
        // Written just above the axis, away from the expected arrivals' labels at the top.
        p.drawText(QPointF(x + 3, bas - 4), etiquette.isEmpty() ? QStringLiteral("fichier") : etiquette);
    }
    // The list may hold picks of several records; those whose station is not this record's full
    // name are passed over.
    for (const PointeReelle& pointe : donnees.pointesReelles)
        if (QString::fromStdString(pointe.station) == t.nom)
            DessinerMarquePointe(p, QString::fromStdString(pointe.phase), r.X(pointe.temps), y0,
                                 UniteGrosPlan * 1.2, fm);

    // What to point, and on what, at the top right over a white ground.
    const QString consigne = donnees.filtre.isEmpty()
                                 ? QStringLiteral("Trace brute : pointez le premier mouvement")
                                 : QStringLiteral("Filtre causal : pointez le premier mouvement");
    // The painter's state is not saved here, so the clip is lifted by hand; otherwise it would
    // still bind what the caller draws next.
    p.setClipping(false);
    const int l = fm.horizontalAdvance(consigne) + 8;
    // A text wider than the frame is held to it: with l = 308 and a frame of 250 pixels, the box
    // starts at the left edge and is 250 wide.
    const QRect cadre(std::max(r.Gauche(), r.Droite() - l), 2, std::min(l, r.Droite() - r.Gauche()),
                      fm.height());
    p.fillRect(cadre, Qt::white);
    p.setPen(Qt::black);
    p.drawText(cadre, Qt::AlignRight | Qt::AlignVCenter, consigne);
}

} // namespace sondavel
