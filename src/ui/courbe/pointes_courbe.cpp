/*
 * Adds two kinds of picked arrivals over a plot already drawn, through the same frame so that they
 * fall on the curves' scale. Both functions clip their marks to the plot, then lift the clip for a
 * caption at the top right. Each saves and restores the painter, so the two can follow one
 * another; the caller keeps their captions apart through `ligne`.
 */
#include "ui/courbe/pointes_courbe.h"

#include "render/couleurs_ondes.h"
#include "ui/common/police.h"

#include <QPainter>

namespace sondavel {

namespace {

void Croix(QPainter& p, QPointF c, double r) {
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

} // namespace

void DessinerPointesCourbe(QPainter& p, const RepereCourbe& r, const std::vector<Pointe>& pointes,
                           int largeur) {
    if (pointes.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor vert = QColor::fromRgba(CouleurPointe);
    const QPen halo(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap);
    const QPen trait(vert, 2.0, Qt::SolidLine, Qt::RoundCap);
    // The same rectangle as the curves' clip in DessinerCourbe, so a mark near the edge never
    // covers the axis labels.
    p.setClipRect(QRect(r.Gauche(), r.Haut() - 4, r.Droite() - r.Gauche() + 5, r.Bas() - r.Haut() + 4));
    for (const Pointe& pointe : pointes) {
        const QPointF c(r.X(pointe.degre), r.Y(pointe.temps));
        // The wide white stroke goes first and leaves a rim of 1.25 pixels on each side of the
        // green one.
        p.setPen(halo);
        Croix(p, c, 4);
        p.setPen(trait);
        Croix(p, c, 4);
    }
    p.setClipping(false);
    const QFont police = PoliceInterface();
    p.setFont(police);
    const QFontMetrics fm(police, p.device());
    const QString texte = QStringLiteral("vos pointés (sismogrammes)");
    const int l = fm.horizontalAdvance(texte);
    // The caption ends 8 pixels from the plot's edge: at 600 wide with a text of 160, it starts at
    // 432 and its cross is centred on 422.
    const int x = largeur - 8 - l;
    const int y = 8 + fm.height() / 2 + 1;
    p.setPen(trait);
    Croix(p, QPointF(x - 10, y), 4);
    p.setPen(vert.darker(120));
    p.drawText(QRect(x, 8, l + 4, fm.height() + 2), Qt::AlignLeft | Qt::AlignVCenter, texte);
    p.restore();
}

void DessinerPointesReellesCourbe(QPainter& p, const RepereCourbe& r,
                                  const std::vector<PointeReelle>& pointes, int largeur, int ligne) {
    if (pointes.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor couleur = QColor::fromRgba(CouleurEnregistrement);
    const QFont police = PoliceInterface();
    QFont petite = police;
    // Needs a font sized in points: Qt returns -1 here for one sized in pixels.
    petite.setPointSizeF(police.pointSizeF() * 0.85);
    const QFontMetrics fmp(petite, p.device());
    const auto losange = [&](QPointF c, double a) {
        const QPointF points[] = {c + QPointF(0, -a), c + QPointF(a, 0), c + QPointF(0, a),
                                  c + QPointF(-a, 0)};
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(couleur);
        p.drawPolygon(points, 4);
    };
    p.setClipRect(QRect(r.Gauche(), r.Haut() - 4, r.Droite() - r.Gauche() + 5, r.Bas() - r.Haut() + 4));
    p.setFont(petite);
    for (const PointeReelle& pointe : pointes) {
        const QPointF c(r.X(pointe.distance), r.Y(pointe.temps));
        losange(c, 4.5);
        // « TLY P »: the station's code (between the network's and the channel's) and the phase.
        const QString nom = QString::fromStdString(pointe.station);
        // FR.TLY.00.BHZ gives TLY; a name without a dot is written whole.
        const QStringList parties = nom.split(QLatin1Char('.'));
        QString texte = parties.size() >= 2 ? parties[1] : nom;
        if (!pointe.phase.empty())
            texte += QLatin1Char(' ') + QString::fromStdString(pointe.phase);
        p.setPen(couleur);
        // Starts clear of the diamond's half width of 4.5, and lowers the baseline so that the
        // text is level with its centre. The clip still holds, so a long label is cut at the right
        // edge.
        p.drawText(c + QPointF(7, fmp.ascent() / 2.0 - 1), texte);
    }
    p.setClipping(false);
    p.setFont(police);
    const QFontMetrics fm(police, p.device());
    const QString texte = QStringLiteral("arrivées lues sur les enregistrements");
    const int l = fm.horizontalAdvance(texte);
    const int x = largeur - 8 - l;
    // With text 15 pixels high, row 1 starts at 27, under the picks' caption, which takes 8 to 25.
    const int haut = 8 + ligne * (fm.height() + 4);
    losange(QPointF(x - 10, haut + fm.height() / 2 + 1), 4.5);
    p.setPen(couleur);
    p.drawText(QRect(x, haut, l + 4, fm.height() + 2), Qt::AlignLeft | Qt::AlignVCenter, texte);
    p.restore();
}

} // namespace sondavel
