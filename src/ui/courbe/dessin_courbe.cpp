#include "ui/courbe/dessin_courbe.h"

#include "model/arrondi.h"
#include "ui/common/format_qt.h"
#include "ui/common/police.h"
#include "ui/courbe/iasp91.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sondavel {

namespace {

constexpr int Gauche = 62;
constexpr int Haut = 34;
constexpr int Largeur = 504; // 2.8 pixels per degree
constexpr int Hauteur = 340;

constexpr Couleur CouleurGrille = 0xFFE4E4E4;
constexpr double RayonPoint = 2.6;

QColor Qc(Couleur c) {
    return QColor::fromRgba(c);
}

int Px(double v) {
    return ArrondiPair(v);
}

} // namespace

RepereCourbe CadreCourbe(const std::vector<int>& tempsModele, bool disponibles) {
    double plusGrand = 0;
    for (double t : TempsIasp91)
        plusGrand = std::max(plusGrand, t);
    if (disponibles)
        for (int t : tempsModele)
            plusGrand = std::max(plusGrand, static_cast<double>(t));
    return RepereCourbe(Gauche, Haut, Largeur, Hauteur, plusGrand);
}

void DessinerCourbe(QImage& image, const RepereCourbe& r, const std::vector<int>& tempsModele,
                    bool disponibles) {
    PreparerImage(image, LargeurCourbe, HauteurCourbe, 0xFFFFFFFF);
    QPainter p(&image);
    const QFont police = PoliceInterface();
    QFont gras = police;
    gras.setBold(true);
    p.setFont(police);
    const QFontMetrics fm(police, &image);

    // The observed shadow zone, behind everything.
    const int xb1 = Px(r.X(OmbreObserveeDebut));
    const int xb2 = Px(r.X(OmbreObserveeFin));
    p.fillRect(QRect(xb1, r.Haut(), xb2 - xb1, r.Bas() - r.Haut()), Qc(CouleurBandeOmbre));
    // Grid, axes, graduations.
    p.setPen(Qc(CouleurGrille));
    for (int d = 30; d <= 180; d += 30)
        p.drawLine(Px(r.X(d)), r.Haut(), Px(r.X(d)), r.Bas() - 1);
    for (double t = r.PasTemps(); t <= r.TempsMax() + 1e-9; t += r.PasTemps())
        p.drawLine(r.Gauche() + 1, Px(r.Y(t)), r.Droite(), Px(r.Y(t)));
    p.setPen(Qt::black);
    p.drawLine(r.Gauche(), r.Haut(), r.Gauche(), r.Bas());
    p.drawLine(r.Gauche(), r.Bas(), r.Droite(), r.Bas());
    for (int d = 0; d <= 180; d += 10) {
        const int x = Px(r.X(d));
        const bool majeure = d % 30 == 0;
        p.drawLine(x, r.Bas(), x, r.Bas() + (majeure ? 6 : 3));
        if (majeure)
            p.drawText(QRect(x - 30, r.Bas() + 8, 60, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(d));
    }
    for (double t = 0; t <= r.TempsMax() + 1e-9; t += r.PasTemps()) {
        const int y = Px(r.Y(t));
        p.drawLine(r.Gauche() - 6, y, r.Gauche(), y);
        p.drawText(QRect(0, y - fm.height() / 2, r.Gauche() - 9, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, TexteNombre(t, 1));
    }
    p.setFont(gras);
    p.drawText(QRect(r.Gauche(), r.Bas() + 10 + fm.height(), r.Droite() - r.Gauche(), fm.height() + 4),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Distance épicentrale (°)"));
    p.drawText(QRect(8, 8, 300, fm.height() + 4), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Temps d'arrivée (s)"));
    p.setFont(police);

    // The band's label, over the grid, under the curves.
    p.setFont(gras);
    p.setPen(Qc(CouleurTexteOmbre));
    const QRect etiquette(xb1, r.Bas() - 3 * fm.height() - 8, xb2 - xb1, 3 * fm.height());
    const QString texteBande =
        QStringLiteral("Zone d'ombre\nobservée\n(%1°–%2°)").arg(OmbreObserveeDebut).arg(OmbreObserveeFin);
    const QRect occupe = p.boundingRect(etiquette, Qt::AlignHCenter | Qt::AlignBottom, texteBande);
    p.fillRect(occupe.adjusted(-2, -1, 2, 1), Qc(CouleurBandeOmbre)); // the grid does not cross it
    p.drawText(etiquette, Qt::AlignHCenter | Qt::AlignBottom, texteBande);
    p.setFont(police);

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(QRect(r.Gauche(), r.Haut() - 4, r.Droite() - r.Gauche() + 5, r.Bas() - r.Haut() + 4));

    // The real Earth: joined where consecutive degrees both have an arrival.
    QPainterPath reelle;
    bool enCours = false;
    for (int d = 0; d < NbDegres; ++d) {
        const double t = TempsIasp91[d];
        if (t < 0) {
            enCours = false;
            continue;
        }
        const QPointF point(r.X(d), r.Y(t));
        if (enCours)
            reelle.lineTo(point);
        else
            reelle.moveTo(point);
        enCours = true;
    }
    p.setPen(QPen(Qc(CouleurReelle), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(reelle);

    // The model: one dot per degree reached.
    if (disponibles) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qc(CouleurModele));
        for (int d = 0; d < NbDegres && d < static_cast<int>(tempsModele.size()); ++d)
            if (tempsModele[d] >= 0)
                p.drawEllipse(QPointF(r.X(d), r.Y(tempsModele[d])), RayonPoint, RayonPoint);
    }

    // Legend, top left inside the frame, where the times are short.
    p.setClipping(false);
    const QString texteModele = QStringLiteral("Modèle tracé");
    const QString texteReelle = QStringLiteral("Terre réelle (iasp91)");
    const int lx = r.Gauche() + 12;
    const int ly = r.Haut() + 10;
    const int lw = 36 + std::max(fm.horizontalAdvance(texteModele), fm.horizontalAdvance(texteReelle)) + 10;
    const int lh = 2 * (fm.height() + 6) + 6;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.setBrush(Qt::white);
    p.drawRect(lx, ly, lw, lh);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int y1 = ly + 6 + fm.height() / 2;
    const int y2 = y1 + fm.height() + 6;
    p.setPen(Qt::NoPen);
    p.setBrush(Qc(CouleurModele));
    p.drawEllipse(QPointF(lx + 18, y1), RayonPoint, RayonPoint);
    p.setPen(QPen(Qc(CouleurReelle), 2.0));
    p.drawLine(QPointF(lx + 8, y2), QPointF(lx + 28, y2));
    p.setPen(Qt::black);
    p.drawText(QRect(lx + 36, y1 - fm.height() / 2, lw - 36, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               texteModele);
    p.drawText(QRect(lx + 36, y2 - fm.height() / 2, lw - 36, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               texteReelle);
}

} // namespace sondavel
