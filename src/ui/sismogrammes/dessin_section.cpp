/*
 * Draws the record section, one wiggle per station placed by time and distance, and the enlarged
 * view of a single station, either into a QImage or through a painter the caller supplies.
 * CadreSection and CadreGrosPlan come first: each returns the frame that converts seconds and
 * degrees to pixels, and the drawing call expects a frame built from the same data and size. A
 * station's pulses from ImpulsionsStation are reduced by Echantillonner to two values per device
 * column, which DessinerTrace strokes in colour. Nothing that changes is kept between calls. When
 * a real record is chosen, the close-up is handed over to the functions of dessin_enregistrements.
 */
#include "ui/sismogrammes/dessin_section.h"

#include "core/courbe/verdict_courbe.h"
#include "core/modele/arrondi.h"
#include "core/modele/constantes.h"
#include "core/sismogrammes/sismogrammes.h"
#include "render/couleurs_ondes.h"
#include "ui/common/format_qt.h"
#include "ui/common/police.h"
#include "ui/sismogrammes/dessin_enregistrements.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {

// Room for the degree labels, which span from 50 to 6 pixels left of the frame, and for the
// rotated axis title centred on x = 12.
constexpr int MargeGauche = 62;
constexpr int MargeHaut = 50;
// Holds the observed shadow zone and its text: a gap of 8, the band of 12, a gap of 4 and 92
// pixels of text make 116 of the 118.
constexpr int MargeDroite = 118;
constexpr int MargeBas = 82; // the time axis, its title and two lines of legend
constexpr int LargeurBandeObservee = 12;

constexpr Couleur CouleurTrait = 0xFF505050; // a seismogram where no pulse is
constexpr Couleur CouleurGrille = 0xFFE8E8E8;
constexpr Couleur CouleurChoisie = 0xFFFFF4C0; // behind the station shown close up
// Below this part of the section's scale a pulse does not colour its seismogram: the trace is grey
// where no wave moves the ground.
constexpr double SeuilCouleur = 0.02;

// Keeps a number and its unit together when a text is laid out, where a plain space could be a
// line break.
const QString Nbsp = QStringLiteral("\u00A0");

// The constants are 0xAARRGGBB; fromRgba keeps the alpha byte, which QColor's constructor from a
// QRgb would ignore.
QColor Qc(Couleur c) {
    return QColor::fromRgba(c);
}

// Ticks, grid lines and labels share this rounding, so that a label stays centred on its own tick.
int Px(double v) {
    return ArrondiPair(v);
}

// Accepts null. The size tests are what let the rest of the code index tempsPremier by a whole
// degree without checking it again, so an analysis goes through here before its arrays are read.
bool Complete(const AnalyseModele* a) {
    return a && a->complete && a->tempsPremier.size() == NbDegres && a->arrivees.size() == NbDegres;
}

// Qt counts a dash pattern in pen widths: 4 and 3 at a width of 1.3 give dashes of 5.2 pixels and
// gaps of 3.9. The flat cap matters, as a round or square one would eat into the gaps.
QPen PlumeReelle() {
    QPen plume(Qc(CouleurReelle), 1.3, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    plume.setDashPattern({4, 3});
    return plume;
}

// Any family other than Traversante takes the direct colour, FamilleOnde::Aucune included.
Couleur CouleurFamille(FamilleOnde f) {
    return f == FamilleOnde::Traversante ? CouleurTraversante : CouleurDirecte;
}

// A seismogram drawn one device column at a time from `debut`, `pas` seconds a column: two values a
// column (its extremes, the earlier first), and at each the pulse that moves the trace most there
// (-1: none worth a colour).
struct Trace {
    std::vector<double> valeurs;
    // Indexes the pulse vector that was given to Echantillonner, so DessinerTrace must receive
    // that same vector, unchanged.
    std::vector<int> dominante;
};

// The pulse index is pushed twice so that both vectors have the same length and entry k of each
// describes the same point: entries 6 and 7 are the two values of column 3.
Trace Echantillonner(const std::vector<Impulsion>& impulsions, double echelle, double debut, double pas,
                     int n) {
    Trace t;
    for (const ColonneSismogramme& c :
         SismogrammeEnColonnes(impulsions, echelle, debut, pas, n, SeuilCouleur)) {
        t.valeurs.push_back(c.premier);
        t.valeurs.push_back(c.second);
        t.dominante.push_back(c.impulsion);
        t.dominante.push_back(c.impulsion);
    }
    return t;
}

// One seismogram around its baseline `y0`, `unite` pixels per unit of the section's scale, between
// columns `x0` and `x0 + n * pasX`, each column a stroke between its two values: grey where no pulse
// is, each pulse's stretch in its colour. A flat stretch is one segment.
void DessinerTrace(QPainter& p, const std::vector<Impulsion>& impulsions, const Trace& t, double x0,
                   double pasX, double y0, double unite, double epaisseur) {
    const std::size_t n = t.valeurs.size();
    if (n == 0)
        return;
    // Integer division puts both values of a column at the same x, which makes the vertical
    // stroke. The value is subtracted because y grows downwards in the picture.
    const auto point = [&](std::size_t k) {
        return QPointF(x0 + static_cast<double>(k / 2) * pasX, y0 - t.valeurs[k] * unite);
    };
    const auto couleur = [&](std::size_t k) {
        // The sign must be tested before the index is used: -1 means grey and would otherwise read
        // outside the pulses.
        const int i = t.dominante[k];
        return i < 0 ? CouleurTrait : CouleurFamille(impulsions[static_cast<std::size_t>(i)].famille);
    };
    std::size_t debut = 0;
    // Cuts the trace into runs of one colour. With grey, grey, red, red the first run has debut 0
    // and fin 1 but is drawn as far as point 2; the second starts again at 2. The last run has no
    // next point and stops at n - 1.
    while (debut < n) {
        const Couleur c = couleur(debut);
        std::size_t fin = debut;
        while (fin + 1 < n && couleur(fin + 1) == c)
            ++fin;
        // The run joins the next one's first point, so that the line has no gap.
        const std::size_t dernier = std::min(fin + 1, n - 1);
        QPainterPath chemin(point(debut));
        // The k < dernier test comes first, so that valeurs[k + 1] is never read past the end.
        // Equality is exact: a stretch of identical values keeps only its two ends, and a slow
        // slope keeps all its points.
        for (std::size_t k = debut + 1; k <= dernier; ++k) {
            // Inside a flat stretch the points between its ends are left out.
            const bool plat =
                k < dernier && t.valeurs[k] == t.valeurs[k - 1] && t.valeurs[k] == t.valeurs[k + 1];
            if (!plat)
                chemin.lineTo(point(k));
        }
        // Grey runs stay one pixel wide whatever the thickness asked for, so that the coloured
        // pulses stand out from the baseline.
        p.strokePath(chemin, QPen(Qc(c), c == CouleurTrait ? 1.0 : epaisseur, Qt::SolidLine, Qt::RoundCap,
                                  Qt::RoundJoin));
        debut = fin + 1;
    }
}

// Samples one per device pixel across the frame, as the painter draws them.
struct Echantillonnage {
    // Time in seconds at the first column.
    double debut = 0;
    double pas = 1;
    // Spacing of the columns in the painter's own units, below 1 on a dense screen or in a scaled
    // print.
    double pasX = 1;
    int n = 0;
};
// The scale of the painter's transform is read at this moment, so any scaling must be set before
// the call. For a frame 400 wide at ratio 2 and 4 pixels per second, pasX is 0.5, pas is 0.125 s
// and n is 801: the extra column lands exactly on the right edge, 800 * 0.5 = 400.
Echantillonnage EchantillonsDe(int gauche, int droite, double debut, double pixelsParSeconde,
                               const QPainter& p) {
    // Both factors are held at 1 or more, so a reduced or rotated painter still gets at least one
    // sample per unit of the frame.
    const qreal ratio = std::max<qreal>(1.0, p.device() ? p.device()->devicePixelRatioF() : 1.0) *
                        std::max<qreal>(1.0, std::abs(p.worldTransform().m11()));
    Echantillonnage e;
    e.pasX = 1.0 / ratio;
    e.n = static_cast<int>(std::ceil((droite - gauche) * ratio)) + 1;
    e.debut = debut;
    e.pas = e.pasX / pixelsParSeconde;
    return e;
}

void Hachures(QPainter& p, const QRectF& zone) {
    // A pattern brush paints only its lines, so whatever was drawn beneath still shows between
    // them.
    p.fillRect(zone, QBrush(Qc(CouleurZoneModele), Qt::BDiagPattern));
}

// The pick mark: a green triangle pointing down at its time, over a vertical stroke through the
// seismogram, and the pupil's own name beside it when there is one.
void DessinerPointe(QPainter& p, const Pointe& pointe, double x, double y, double demiHauteur,
                    const QFontMetrics& fm) {
    // The pen and brush are left changed on return. Code that draws after a mark sets its own pen,
    // and would have to reset the brush too before drawing a closed shape that should stay hollow.
    p.setPen(QPen(Qc(CouleurPointe), 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, y - demiHauteur), QPointF(x, y + demiHauteur));
    p.setPen(Qt::NoPen);
    p.setBrush(Qc(CouleurPointe));
    const double h = 5;
    const QPointF triangle[] = {
        {x - h, y - demiHauteur - h - 1}, {x + h, y - demiHauteur - h - 1}, {x, y - demiHauteur + 1}};
    p.drawPolygon(triangle, 3);
    // A pick that carries a wave family shows no text; only one with FamilleOnde::Aucune and a
    // name that is not empty is labelled.
    if (pointe.famille == FamilleOnde::Aucune && !pointe.etiquette.empty()) {
        p.setPen(Qc(CouleurPointe));
        p.drawText(QPointF(x + h + 2, y - demiHauteur - 1 + fm.ascent() / 2.0 - 2),
                   QString::fromStdString(pointe.etiquette));
    }
}

// Minutes along the top of the frame: ticks at a round number of minutes, at least 40 pixels apart.
void AxeMinutes(QPainter& p, const RepereSection& r, const QFontMetrics& fm, int haut) {
    const double pixelsParMinute = 60 * r.PixelsParSeconde();
    // Takes the first step whose labels are far enough apart. At 0.5 pixel per second a minute is
    // 30 pixels: 1 fails, 2 gives 60 and is kept, so every second minute is labelled and the
    // others get a short tick.
    int pas = 1;
    for (int candidat : {1, 2, 5, 10, 15, 20, 30, 60})
        if (candidat * pixelsParMinute >= 40) {
            pas = candidat;
            break;
        }
    // The small tolerance keeps the last minute when the frame ends exactly on it, despite
    // floating-point error.
    for (int m = 0; m * 60 <= r.TempsMax() + 1e-9; ++m) {
        const int x = Px(r.X(m * 60.0));
        const bool etiquette = m % pas == 0;
        p.drawLine(x, haut, x, haut - (etiquette ? 5 : 2));
        if (etiquette)
            p.drawText(QRect(x - 40, haut - 6 - fm.height(), 80, fm.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, QString::number(m) + Nbsp + QStringLiteral("min"));
    }
}

// Seconds under a frame (the section's or a close-up's), at the travel-time curve's graduations,
// from `debut` to `fin`.
template <class Repere>
void AxeSecondes(QPainter& p, const Repere& r, double debut, double fin, const QFontMetrics& fm, int bas) {
    // The step must be positive or the loops below would not end. Starting at 130 with a step of
    // 50, 130 / 50 = 2.6 is rounded up to 3 and the first tick is at 150. Subtracting 1e-9 keeps a
    // start that is itself a graduation from being pushed to the next one by rounding error.
    const double pas = r.PasTemps();
    for (double t = std::ceil(debut / pas - 1e-9) * pas; t <= fin + 1e-9; t += pas) {
        const int x = Px(r.X(t));
        p.drawLine(x, bas, x, bas + 5);
        p.drawText(QRect(x - 40, bas + 6, 80, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   TexteNombre(t, 0));
    }
    // Five fine ticks to each numbered step: a step of 50 s is marked every 10 s. They also fall
    // on the numbered ticks, where the longer line hides them.
    const double pasFin = pas / 5;
    for (double t = std::ceil(debut / pasFin - 1e-9) * pasFin; t <= fin + 1e-9; t += pasFin)
        p.drawLine(Px(r.X(t)), bas, Px(r.X(t)), bas + 2);
}

// The order is tied to the indexes tested in Legende, both in its filter and in its switch. An
// added text needs its case there and a higher loop bound.
const QString& TexteLegende(int i) {
    static const QString textes[] = {QStringLiteral("onde directe"),
                                     QStringLiteral("onde passée sous la chute de célérité"),
                                     QStringLiteral("iasp91, première arrivée (même calcul)"),
                                     QStringLiteral("zone d'ombre du modèle"),
                                     QStringLiteral("pointé"),
                                     QStringLiteral("enregistrement réel")};
    return textes[i];
}

// The legend under the time axis's title, on a second line when the section is too narrow for one.
// A family of waves that no station records is left out (in S, none passes the liquid core), and the
// model's shadow zone when it has none.
void Legende(QPainter& p, const RepereSection& r, const QFontMetrics& fm, int y, int largeur, bool directes,
             bool traversantes, bool zone, bool enregistrements) {
    int x = r.Gauche();
    for (int i = 0; i < 6; ++i) {
        if ((i == 0 && !directes) || (i == 1 && !traversantes) || (i == 3 && !zone) ||
            (i == 5 && !enregistrements))
            continue;
        // An entry is its symbol and gap, 26 pixels, then its text. With a width of 700, an entry
        // at x = 500 with 180 pixels of text would end at 706, past 692, and moves down a line.
        // The first test stops an entry that is too wide even alone from leaving an empty line
        // behind it.
        if (x > r.Gauche() && x + 26 + fm.horizontalAdvance(TexteLegende(i)) > largeur - 8) {
            x = r.Gauche();
            y += fm.height() + 2;
        }
        const int milieu = y + fm.height() / 2;
        // Set again for each entry, because the hatched one switches it off to keep its edges
        // sharp.
        p.setRenderHint(QPainter::Antialiasing, true);
        switch (i) {
        case 0:
        case 1:
            p.setPen(QPen(Qc(i == 0 ? CouleurDirecte : CouleurTraversante), 2.0));
            p.drawLine(QPointF(x, milieu), QPointF(x + 20, milieu));
            break;
        case 2:
            p.setPen(PlumeReelle());
            p.drawLine(QPointF(x, milieu), QPointF(x + 20, milieu));
            break;
        case 3:
            p.setRenderHint(QPainter::Antialiasing, false);
            Hachures(p, QRectF(x, milieu - 6, 20, 12));
            break;
        case 5:
            p.setPen(QPen(Qc(CouleurEnregistrement), 1.0));
            p.drawPolyline(QPolygonF({QPointF(x, milieu), QPointF(x + 5, milieu - 4),
                                      QPointF(x + 8, milieu + 5), QPointF(x + 12, milieu - 2),
                                      QPointF(x + 15, milieu + 2), QPointF(x + 20, milieu)}));
            break;
        // Entry 4, the pick, drawn as its stroke without the triangle.
        default:
            p.setPen(QPen(Qc(CouleurPointe), 2.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x + 10, milieu - 6), QPointF(x + 10, milieu + 6));
            break;
        }
        p.setPen(Qt::black);
        p.drawText(QRect(x + 26, y, 400, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, TexteLegende(i));
        x += 26 + fm.horizontalAdvance(TexteLegende(i)) + 18;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

// Allocates in device pixels, then records the ratio so that a painter opened afterwards works in
// logical ones: 800 by 600 at 1.5 becomes 1200 by 900. The negated test also sends a NaN ratio to
// 1.
void Preparer(QImage& image, int largeur, int hauteur, qreal ratio) {
    if (!(ratio > 1.0))
        ratio = 1.0;
    image.setDevicePixelRatio(1.0);
    PreparerImage(image, static_cast<int>(std::ceil(largeur * ratio)),
                  static_cast<int>(std::ceil(hauteur * ratio)), 0xFFFFFFFF);
    image.setDevicePixelRatio(ratio);
}

} // namespace

RepereSection CadreSection(const DonneesSection& donnees, QSize taille) {
    // With neither analysis complete this stays 0 and a frame is built all the same, since
    // DessinerSection can draw real records without a model.
    double fin = Complete(donnees.modele) ? FinSection(*donnees.modele) : 0;
    if (Complete(donnees.reelle))
        for (double t : donnees.reelle->tempsPremier)
            fin = std::max(fin, t + DureeOndelette);
    // Records show as far as the model's waves and iasp91's, not their whole hour: the close-up shows
    // the rest.
    // The frame leaves room above 0 degrees and below 180 for a clipped pulse of the stations there:
    // Ecretage units of 5 degrees, the 180 degrees being 36 of them.
    const double place = taille.height() - MargeHaut - MargeBas;
    // Solves hauteur + 2 * Ecretage * hauteur / 36 = place, one margin above and one below. The
    // unit is itself a share of the height sought, which is why the margin cannot simply be
    // subtracted first.
    const double hauteur = place / (1 + 2 * Ecretage / 36);
    const int marge = static_cast<int>(std::ceil(hauteur * Ecretage / 36));
    return RepereSection(MargeGauche, MargeHaut + marge, taille.width() - MargeGauche - MargeDroite,
                         static_cast<int>(std::floor(hauteur)), fin);
}

int DebordementSection(const RepereSection& repere) {
    // Rounded up so that a pulse at full clipping height is not cut by the clip rectangle. The
    // grid, the axes and that rectangle all use this value and must keep doing so to stay aligned.
    return static_cast<int>(std::ceil(Ecretage * UniteSection(repere)));
}

// Looks at the pulses of the listed stations only, not at the whole model: a family that exists
// but reaches none of them stays false.
FamillesSection FamillesEnregistrees(const DonneesSection& donnees) {
    FamillesSection f;
    if (Complete(donnees.modele))
        for (const int d : donnees.stations)
            for (const Impulsion& i : ImpulsionsStation(*donnees.modele, d)) {
                f.directes = f.directes || i.famille == FamilleOnde::Directe;
                f.traversantes = f.traversantes || i.famille == FamilleOnde::Traversante;
            }
    return f;
}

double UniteSection(const RepereSection& repere) {
    // At 2.4 pixels per degree a unit is 12 pixels. The highlight behind the chosen station and
    // the pick marks are sized from it as well.
    return 5 * repere.PixelsParDegre();
}

QString TexteAmplification(int amplification) {
    // The first arg fills both %1 with the no-break space, the second puts the factor in %2. A
    // factor of 1 or less gives the plain wording.
    return amplification > 1 ? QStringLiteral("hauteurs%1×%1%2").arg(Nbsp).arg(amplification)
                             : QStringLiteral("hauteurs de l'étalement seul");
}

QString TexteTempsMinutes(double secondes) {
    // Rounding comes before the split into minutes, so 119.6 s reads 120 s (2 min 0 s) and cannot
    // read 1 min 60 s. Negative times are shown as 0.
    const int s = std::max(0, ArrondiPair(secondes));
    return QStringLiteral("%1%2s (%3%2min%2%4%2s)").arg(s).arg(Nbsp).arg(s / 60).arg(s % 60);
}

void DessinerSection(QImage& image, const RepereSection& repere, const DonneesSection& donnees, QSize taille,
                     qreal ratio) {
    // Must precede the painter, which takes its size and ratio from the image when it opens.
    Preparer(image, taille.width(), taille.height(), ratio);
    QPainter p(&image);
    DessinerSection(p, repere, donnees, taille);
}

// The order of drawing is the stacking order: backgrounds, grid and shadow zones, then axes and
// legend, and last, inside a clip rectangle, the wiggles, real records, iasp91's curve and the
// picks.
void DessinerSection(QPainter& p, const RepereSection& r, const DonneesSection& donnees, QSize taille) {
    p.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
    const QFont police = PoliceInterface();
    QFont gras = police;
    gras.setBold(true);
    p.setFont(gras);
    // Measured on the regular font for the painter's own device, so that the layout also holds at
    // a printer's resolution. The bold texts are placed with these same metrics.
    const QFontMetrics fm(police, p.device());
    p.setPen(Qt::black);
    const AnalyseModele* modele = Complete(donnees.modele) ? donnees.modele : nullptr;
    // The heights, at the right of the title, which gives way.
    const QString hauteurs = modele ? TexteAmplification(donnees.amplification) : QString();
    const int placeHauteurs = hauteurs.isEmpty() ? 0 : fm.horizontalAdvance(hauteurs) + 16;
    p.drawText(QRect(8, 4, taille.width() - 16 - placeHauteurs, fm.height() + 2),
               Qt::AlignLeft | Qt::AlignTop, donnees.titre);
    p.setFont(police);
    p.drawText(QRect(8, 4, taille.width() - 16, fm.height() + 2), Qt::AlignRight | Qt::AlignTop, hauteurs);
    // Without a model, real records alone are enough to draw the section; the sentence appears
    // only when there is nothing at all to show.
    if (!modele && donnees.reels.empty()) {
        p.setPen(QColor(0x50, 0x50, 0x50));
        p.drawText(QRect(0, 0, taille.width(), taille.height()), Qt::AlignCenter | Qt::TextWordWrap,
                   donnees.enCours ? QStringLiteral("Calcul en cours…")
                                   : QStringLiteral("Aucun tracé pour l'instant : tracez les rais sismiques "
                                                    "(menu Modèle › Choisir) pour voir leurs sismogrammes."));
        return;
    }
    const AnalyseModele* reelle = Complete(donnees.reelle) ? donnees.reelle : nullptr;
    const double unite = UniteSection(r);

    // Behind everything: the station shown close up, the grid, the model's shadow zone hatched.
    if (donnees.choisie >= 0) {
        // One unit high, that is 5 degrees, centred on the station: with a unit of 12 pixels it
        // runs from y - 6 to y + 6.
        const double y = r.Y(donnees.choisie);
        p.fillRect(QRectF(r.Gauche(), y - unite / 2, r.Droite() - r.Gauche(), unite), Qc(CouleurChoisie));
    }
    p.setPen(Qc(CouleurGrille));
    // Starts one step in, since time 0 is the axis itself; the lines of distance likewise leave
    // out 0 and 180.
    for (double t = r.PasTemps(); t <= r.TempsMax() + 1e-9; t += r.PasTemps())
        p.drawLine(Px(r.X(t)), r.Haut() - DebordementSection(r), Px(r.X(t)), r.Bas() + DebordementSection(r));
    for (int d = 30; d < 180; d += 30)
        p.drawLine(r.Gauche(), Px(r.Y(d)), r.Droite(), Px(r.Y(d)));
    // The zone's limits are widened by half a degree on both sides, so that its end stations lie
    // inside the hatching: limits of 104 and 141 are hatched from 103.5 to 141.5.
    if (modele && modele->zone.existe)
        Hachures(p, QRectF(r.Gauche(), r.Y(modele->zone.debut - 0.5), r.Droite() - r.Gauche(),
                           r.Y(modele->zone.fin + 0.5) - r.Y(modele->zone.debut - 0.5)));

    // The observed shadow zone, at the right (in S, where no direct S wave is recorded).
    const bool ondesS = donnees.onde == TypeOnde::S;
    const int debutObserve = ondesS ? OmbreObserveeSDebut : OmbreObserveeDebut;
    const int finObserve = ondesS ? OmbreObserveeSFin : OmbreObserveeFin;
    const int xb = r.Droite() + 8;
    const QRectF bande(xb, r.Y(debutObserve), LargeurBandeObservee, r.Y(finObserve) - r.Y(debutObserve));
    p.fillRect(bande, Qc(CouleurBandeOmbre));
    p.setPen(Qc(CouleurTexteOmbre));
    p.drawRect(bande);
    const QString texteBande = ondesS ? QStringLiteral("Pas d'onde S\ndirecte\nobservée\n(%1°–%2°)")
                                            .arg(OmbreObserveeSDebut)
                                            .arg(OmbreObserveeSFin)
                                      : QStringLiteral("Zone d'ombre\nobservée\n(%1°–%2°)")
                                            .arg(OmbreObserveeDebut)
                                            .arg(OmbreObserveeFin);
    // The text box is at least five lines high and is not clipped, so that a band shorter than its
    // caption does not cut it.
    p.drawText(QRectF(xb + LargeurBandeObservee + 4, bande.top(), MargeDroite - LargeurBandeObservee - 14,
                      std::max(bande.height(), 5.0 * fm.height())),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texteBande);

    // Axes: distance down the left, seconds under, minutes over, round the room of the clipped pulses.
    p.setPen(Qt::black);
    const int haut = r.Haut() - DebordementSection(r);
    const int bas = r.Bas() + DebordementSection(r);
    p.drawLine(r.Gauche(), haut, r.Gauche(), bas);
    p.drawLine(r.Gauche(), bas, r.Droite(), bas);
    p.drawLine(r.Gauche(), haut, r.Droite(), haut);
    for (int d = 0; d <= 180; d += 5) {
        const int y = Px(r.Y(d));
        const bool etiquette = d % 10 == 0;
        p.drawLine(r.Gauche() - (etiquette ? 5 : 2), y, r.Gauche(), y);
        if (etiquette) {
            p.setFont(d == donnees.choisie ? gras : police);
            p.drawText(QRect(r.Gauche() - 50, y - fm.height() / 2, 44, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(d) + QStringLiteral("°"));
        }
    }
    // The loop above labels multiples of 10 only; a chosen station such as 35 would otherwise have
    // no number.
    if (donnees.choisie >= 0 && donnees.choisie % 10 != 0) {
        p.setFont(gras);
        const int y = Px(r.Y(donnees.choisie));
        p.drawText(QRect(r.Gauche() - 50, y - fm.height() / 2, 44, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(donnees.choisie) + QStringLiteral("°"));
    }
    p.setFont(police);
    // The rotation turns the painter about a point at mid-height, so the text box is centred on
    // the origin. The restore is essential: everything after it would be turned too, and
    // EchantillonsDe reads the transform.
    p.save();
    p.translate(12, (r.Haut() + r.Bas()) / 2.0);
    p.rotate(-90);
    p.drawText(QRect(-150, -fm.height() / 2, 300, fm.height()), Qt::AlignCenter,
               QStringLiteral("Distance épicentrale de la station"));
    p.restore();
    AxeMinutes(p, r, fm, haut);
    AxeSecondes(p, r, 0.0, r.TempsMax(), fm, bas);
    p.setFont(gras);
    p.drawText(QRect(r.Gauche(), bas + 6 + fm.height(), r.Droite() - r.Gauche(), fm.height() + 2),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Temps après le séisme (s)"));
    p.setFont(police);
    // Passed on so that the legend names only what the stations show.
    const FamillesSection familles = FamillesEnregistrees(donnees);
    Legende(p, r, fm, bas + 10 + 2 * fm.height(), taille.width(), familles.directes, familles.traversantes,
            modele && modele->zone.existe, !donnees.reels.empty());

    // The seismograms and, over them, iasp91's first arrivals and the picks.
    p.setClipRect(QRect(r.Gauche() + 1, r.Haut() - DebordementSection(r), r.Droite() - r.Gauche(),
                        r.Bas() - r.Haut() + 2 * DebordementSection(r)));
    p.setRenderHint(QPainter::Antialiasing, true);
    if (modele) {
        // Dividing the scale multiplies the heights: at amplification 4 a pulse a quarter of the
        // section's scale reaches one full unit. The max guards against a division by 0.
        const double echelle = EchelleSection(*modele) / std::max(donnees.amplification, 1);
        // Worked out once, because the stations share the same time axis and columns.
        const Echantillonnage e =
            EchantillonsDe(r.Gauche(), r.Droite(), r.TempsSous(r.Gauche()), r.PixelsParSeconde(), p);
        for (int d : donnees.stations) {
            const std::vector<Impulsion> impulsions = ImpulsionsStation(*modele, d);
            const Trace t = Echantillonner(impulsions, echelle, e.debut, e.pas, e.n);
            DessinerTrace(p, impulsions, t, r.Gauche(), e.pasX, r.Y(d), unite, 1.4);
        }
    }
    // The real records over the model's seismograms.
    DessinerEnregistrementsSection(p, r, donnees, modele);
    if (reelle) {
        QPainterPath chemin;
        // False whenever the next point must begin a new piece. A negative time means no arrival
        // at that degree: with times at 10, 11 and 13 to 20 but none at 12, the curve breaks
        // between 11 and 13 and is not drawn across the gap.
        bool enCours = false;
        for (int d = 0; d < NbDegres; ++d) {
            const double t = reelle->tempsPremier[static_cast<std::size_t>(d)];
            if (t < 0) {
                enCours = false;
                continue;
            }
            const QPointF point(r.X(t), r.Y(d));
            if (enCours)
                chemin.lineTo(point);
            else
                chemin.moveTo(point);
            enCours = true;
        }
        p.strokePath(chemin, PlumeReelle());
    }
    for (const Pointe& pointe : donnees.pointes)
        DessinerPointe(p, pointe, r.X(pointe.temps), r.Y(pointe.degre), unite * 0.8, fm);
    for (const PointeReelle& pointe : donnees.pointesReelles)
        DessinerMarquePointe(p, QString::fromStdString(pointe.phase), r.X(pointe.temps), r.Y(pointe.distance),
                             unite * 0.8, fm);
    // Lifts the clip so that the caller can go on drawing outside the frame with the same painter.
    p.setClipping(false);
}

void DessinerMarquePointe(QPainter& p, const QString& nom, double x, double y, double demiHauteur,
                          const QFontMetrics& fm) {
    // FamilleOnde::Aucune is what makes DessinerPointe write the name. The two zeros are not used,
    // since the position comes from x and y.
    DessinerPointe(p, Pointe{0, 0, FamilleOnde::Aucune, nom.toStdString()}, x, y, demiHauteur, fm);
}

// Gives other source files access to the template, which is local to this one.
void AxeSecondesGrosPlan(QPainter& p, const RepereGrosPlan& r, const QFontMetrics& fm, int bas) {
    AxeSecondes(p, r, r.Debut(), r.Fin(), fm, bas);
}

RepereGrosPlan CadreGrosPlan(const DonneesSection& donnees, const RepereSection& section) {
    // A chosen real record goes first, and its frame follows the zoom; only otherwise do the
    // model's pulses decide the stretch of time.
    if (donnees.reelChoisi >= 0)
        return CadreGrosPlanReel(donnees, section, donnees.zoomDebut, donnees.zoomFin);
    std::vector<double> temps;
    if (Complete(donnees.modele) && donnees.choisie >= 0) {
        for (const Impulsion& i : ImpulsionsStation(*donnees.modele, donnees.choisie))
            temps.push_back(i.temps);
        if (Complete(donnees.reelle))
            temps.push_back(donnees.reelle->tempsPremier[static_cast<std::size_t>(donnees.choisie)]);
    }
    // Reuses the section's left edge and width, so that the close-up's frame sits directly under
    // it. The list may be empty, or hold a negative time where iasp91 has no arrival; it is passed
    // on as it is.
    return CadreGrosPlan(temps, section.Gauche(), section.Droite() - section.Gauche());
}

// Infinite and NaN amplitudes are skipped, as one of them would spoil the scale. When no positive
// amplitude remains, the section's scale is returned rather than 0, because DessinerGrosPlan
// divides by the result.
double EchelleGrosPlan(const AnalyseModele& modele, int degre) {
    double echelle = 0;
    for (const Impulsion& i : ImpulsionsStation(modele, degre))
        if (std::isfinite(i.amplitude))
            echelle = std::max(echelle, i.amplitude);
    return echelle > 0 ? echelle : EchelleSection(modele);
}

void DessinerGrosPlan(QImage& image, const RepereGrosPlan& repere, const DonneesSection& donnees, int largeur,
                      qreal ratio) {
    Preparer(image, largeur, HauteurGrosPlan, ratio);
    QPainter p(&image);
    DessinerGrosPlan(p, repere, donnees, largeur);
}

void DessinerGrosPlan(QPainter& p, const RepereGrosPlan& r, const DonneesSection& donnees, int largeur) {
    // A real record has its own drawing, which takes over the whole area, background included.
    if (donnees.reelChoisi >= 0) {
        DessinerGrosPlanReel(p, r, donnees, largeur);
        return;
    }
    p.fillRect(QRect(0, 0, largeur, HauteurGrosPlan), Qt::white);
    const QFont police = PoliceInterface();
    QFont gras = police;
    gras.setBold(true);
    p.setFont(police);
    const QFontMetrics fm(police, p.device());
    const AnalyseModele* modele = Complete(donnees.modele) ? donnees.modele : nullptr;
    // Without a model the strip stays blank, the section above already carrying the message; with
    // one but no station chosen, the hint is shown.
    if (!modele || donnees.choisie < 0) {
        p.setPen(QColor(0x50, 0x50, 0x50));
        if (modele)
            p.drawText(QRect(0, 0, largeur, HauteurGrosPlan), Qt::AlignCenter,
                       QStringLiteral("Cliquez un sismogramme pour le voir en grand ici."));
        return;
    }
    const int d = donnees.choisie;
    const int y0 = LigneGrosPlan;
    // The axis lies below the deepest clipped trough, with 6 pixels to spare.
    const int bas = y0 + Px(Ecretage * UniteGrosPlan) + 6;
    // Its own scale: its largest pulse one unit high, so that a weak wave shows its shape.
    const double echelle = EchelleGrosPlan(*modele, d);
    // Against the section as drawn (its amplification included).
    const double gain = EchelleSection(*modele) / std::max(donnees.amplification, 1) / echelle;
    p.setPen(Qt::black);
    p.setFont(gras);
    p.drawText(QRect(0, y0 - fm.height(), r.Gauche() - 8, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(d) + QStringLiteral("°"));
    p.setFont(police);
    if (std::abs(gain - 1) > 0.05)
        p.drawText(QRect(0, y0, r.Gauche() - 8, 2 * fm.height()), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("hauteur\n×") + Nbsp + TexteNombre(gain, gain < 10 ? 1 : 0));
    p.drawLine(r.Gauche(), bas, r.Droite(), bas);
    AxeSecondes(p, r, r.Debut(), r.Fin(), fm, bas);
    // The unit, clear of the last graduation's number.
    p.drawText(QRect(r.Droite() + 26, bas + 6, std::max(0, largeur - r.Droite() - 26), fm.height()),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("s"));

    // Limits the columns but keeps the full height, because the pulses' times are written at the
    // very top.
    p.setClipRect(QRect(r.Gauche(), 0, r.Droite() - r.Gauche() + 1, HauteurGrosPlan));
    p.setRenderHint(QPainter::Antialiasing, true);
    // iasp91's first arrival at that distance, for comparing.
    const AnalyseModele* reelle = Complete(donnees.reelle) ? donnees.reelle : nullptr;
    // A negative time means that iasp91 has no arrival at this distance, and then neither line nor
    // name is drawn.
    if (reelle && reelle->tempsPremier[static_cast<std::size_t>(d)] >= 0) {
        const double x = r.X(reelle->tempsPremier[static_cast<std::size_t>(d)]);
        p.setPen(PlumeReelle());
        p.drawLine(QPointF(x, y0 - Ecretage * UniteGrosPlan), QPointF(x, bas));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + 3, bas - 4), QStringLiteral("iasp91"));
    }
    const std::vector<Impulsion> impulsions = ImpulsionsStation(*modele, d);
    const Echantillonnage e = EchantillonsDe(r.Gauche(), r.Droite(), r.Debut(), r.PixelsParSeconde(), p);
    const Trace t = Echantillonner(impulsions, echelle, e.debut, e.pas, e.n);
    DessinerTrace(p, impulsions, t, r.Gauche(), e.pasX, y0, UniteGrosPlan, 1.8);
    // Each pulse's time over its start, its first motion, on the first line where it meets no other
    // time.
    std::vector<double> finsDeLigne;
    for (const Impulsion& i : impulsions) {
        const QString texte = TexteNombre(i.temps, 1) + Nbsp + QStringLiteral("s");
        const double debut = r.X(i.temps) - 4;
        std::size_t ligne = 0;
        while (ligne < finsDeLigne.size() && finsDeLigne[ligne] + 6 > debut)
            ++ligne;
        if (ligne == finsDeLigne.size())
            finsDeLigne.push_back(0);
        finsDeLigne[ligne] = debut + fm.horizontalAdvance(texte);
        p.setPen(Qc(CouleurFamille(i.famille)));
        p.drawText(QPointF(debut, 2 + fm.ascent() + static_cast<double>(ligne) * fm.height()), texte);
    }
    // Only the picks made at this very degree are shown; the half-height of 48 pixels lets their
    // stroke pass beyond a pulse one unit high.
    for (const Pointe& pointe : donnees.pointes)
        if (pointe.degre == d)
            DessinerPointe(p, pointe, r.X(pointe.temps), y0, UniteGrosPlan * 1.2, fm);
}

} // namespace sondavel
