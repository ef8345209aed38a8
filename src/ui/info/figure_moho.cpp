/*
 * Paints the cross-section that explains the Moho depth formula into one picture of fixed size.
 * GeometrieFigure sets the surface, the Moho, the focus and the seismograph by hand and derives
 * the mirror point and the reflection point from them, so the drawn rays obey the law of
 * reflection. DessinerFigureMoho takes that geometry and paints from back to front. The painting
 * helpers share its QPainter and, except for Pointe, leave the pen, brush or font changed, so a
 * drawing step sets its own before it starts.
 */
#include "ui/info/figure_moho.h"

#include "render/raster.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace sondavel {

namespace {

const QColor Noir(0, 0, 0);
const QColor Vert(0, 140, 40);
const QColor RougeFonce(150, 0, 0);
const QColor Sol(120, 80, 40);
const QColor Gris(90, 90, 90);
const QColor Foyer(220, 60, 0);

// The size is in pixels, not points, so the labels keep their proportion to the fixed pixel
// coordinates whatever the screen resolution.
QFont Police(int pixels, bool italique = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setItalic(italique);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Scales v to length 1: (3, 4) gives (0.6, 0.8). A null vector gives (1, 0), which avoids a
// division by zero and lets an arrow between two equal points still be drawn, pointing right.
QPointF Unitaire(QPointF v) {
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF(1, 0);
}

// A filled arrowhead whose tip is at `bout`, pointing along `direction`.
void Pointe(QPainter& p, QPointF bout, QPointF direction, const QColor& couleur, double longueur = 7,
            double demiLargeur = 3) {
    const QPointF d = Unitaire(direction);
    // n is d turned by a quarter turn, so the base of the head is square to its axis. With the
    // default size, a tip at (0, 0) and direction (1, 0), the base corners are (-7, 3) and (-7,
    // -3).
    const QPointF n(-d.y(), d.x());
    const QPolygonF triangle{bout, bout - d * longueur + n * demiLargeur,
                             bout - d * longueur - n * demiLargeur};
    // Saved and restored because callers go on drawing with their own pen after adding a head.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawPolygon(triangle);
    p.restore();
}

// A measure: a thin line between two points with a head at each end.
void DoubleFleche(QPainter& p, QPointF a, QPointF b, const QColor& couleur) {
    const QPointF d = Unitaire(b - a);
    p.setPen(QPen(couleur, 1));
    // The shaft stops 5 pixels short of each end, inside the 6-pixel heads; drawn to the very
    // ends, it would blunt the tips.
    p.drawLine(a + d * 5, b - d * 5);
    Pointe(p, a, -d, couleur, 6, 2.5);
    Pointe(p, b, d, couleur, 6, 2.5);
}

// A ray segment with a head at its middle, in the direction of travel.
void SegmentFleche(QPainter& p, QPointF a, QPointF b, const QColor& couleur) {
    p.setPen(QPen(couleur, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    const QPointF d = Unitaire(b - a);
    // The head is 9 pixels long and its tip lies 4 past the middle, so it reaches 5 behind it and
    // looks centred.
    Pointe(p, (a + b) / 2 + d * 4, d, couleur, 9, 3.5);
}

void Texte(QPainter& p, QPointF pos, const QString& texte, const QFont& police, const QColor& couleur) {
    p.setFont(police);
    p.setPen(couleur);
    p.drawText(pos, texte); // pos: left end of the baseline
}

// Text centred horizontally on x, baseline at y.
void TexteCentre(QPainter& p, double x, double y, const QString& texte, const QFont& police,
                 const QColor& couleur) {
    const double largeur = QFontMetricsF(police).horizontalAdvance(texte);
    Texte(p, QPointF(x - largeur / 2, y), texte, police, couleur);
}

void Sismographe(QPainter& p, QPointF pied) {
    // A small recorder standing on the surface, with a trace on its drum.
    const QRectF boite(pied.x() - 10, pied.y() - 14, 20, 12);
    p.setPen(QPen(Noir, 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(boite);
    p.drawLine(QPointF(pied.x() - 4, pied.y() - 2), QPointF(pied.x() - 6, pied.y()));
    p.drawLine(QPointF(pied.x() + 4, pied.y() - 2), QPointF(pied.x() + 6, pied.y()));
    QPainterPath trace;
    const double y = boite.center().y();
    trace.moveTo(boite.left() + 3, y);
    const double pas[] = {1, -3, 4, -4, 3, -2, 1, 0};
    double x = boite.left() + 4;
    // Eight steps of 1.6 pixels take the trace from 4 to 15.2 pixels inside the 20-pixel box, and
    // its swings of at most 4 stay within the half height of 6.
    for (double dy : pas) {
        trace.lineTo(x, y + dy);
        x += 1.6;
    }
    trace.lineTo(boite.right() - 3, y);
    // Without this the path would be filled with the light grey of the box, since a painter closes
    // an open path to fill it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(RougeFonce, 1));
    p.drawPath(trace);
}

} // namespace

GeometrieFigureMoho GeometrieFigure() {
    GeometrieFigureMoho g;
    g.ySurface = 40.5;
    g.yMoho = 130.5;
    g.xMohoFin = 214;
    g.foyer = QPointF(84.5, 72.5);
    g.sismographe = QPointF(196.5, g.ySurface);
    // Same x as the focus and as far below the Moho as the focus is above it: 2 * 130.5 - 72.5 =
    // 188.5. The focus and yMoho must be set before this.
    g.symetrique = QPointF(g.foyer.x(), 2 * g.yMoho - g.foyer.y());
    // The reflected path meets the Moho where the straight line from F' to the seismograph crosses it.
    const double t = (g.symetrique.y() - g.yMoho) / (g.symetrique.y() - g.sismographe.y());
    // Here t = (188.5 - 130.5) / (188.5 - 40.5), about 0.392, so x is 84.5 + 0.392 * 112, about
    // 128.4. Moving the focus or the seismograph moves this point with them.
    g.reflexion = QPointF(g.symetrique.x() + t * (g.sismographe.x() - g.symetrique.x()), g.yMoho);
    g.xFormule = 226;
    return g;
}

QImage DessinerFigureMoho() {
    const GeometrieFigureMoho g = GeometrieFigure();
    QImage image = NouvelleImage(LargeurFigureMoho, HauteurFigureMoho, 0xFFFFFFFF);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QFont etiquette = Police(12, true);
    const QFont lettre = Police(13, true);
    const QFont legende = Police(12);
    const QFont formule = Police(13);

    const QPointF epicentre(g.foyer.x(), g.ySurface);

    // Ground surface.
    p.setPen(QPen(Sol, 2));
    p.drawLine(QPointF(4, g.ySurface), QPointF(LargeurFigureMoho - 4, g.ySurface));
    const QString surface = QStringLiteral("surface du globe");
    Texte(
        p,
        QPointF(LargeurFigureMoho - 6 - QFontMetricsF(etiquette).horizontalAdvance(surface), g.ySurface - 6),
        surface, etiquette, Sol);

    // Distance D, above the surface between the epicentre and the seismograph.
    const double yD = 20.5;
    p.setPen(QPen(Gris, 1, Qt::DotLine));
    p.drawLine(QPointF(epicentre.x(), yD - 4), epicentre);
    // Ends 14 pixels above the surface, at the top of the recorder's box, while the line over the
    // epicentre goes down to the ground.
    p.drawLine(QPointF(g.sismographe.x(), yD - 4), QPointF(g.sismographe.x(), g.ySurface - 14));
    DoubleFleche(p, QPointF(epicentre.x(), yD), QPointF(g.sismographe.x(), yD), Noir);
    TexteCentre(p, (epicentre.x() + g.sismographe.x()) / 2, yD - 6,
                QStringLiteral("D : distance du sismographe"), etiquette, Noir);

    // Moho.
    p.setPen(QPen(RougeFonce, 2.5));
    p.drawLine(QPointF(4, g.yMoho), QPointF(g.xMohoFin, g.yMoho));
    Texte(p, QPointF(g.xMohoFin - 34, g.yMoho + 15), QStringLiteral("Moho"), Police(13, false), RougeFonce);

    // Depths: h and P - h beside the focus's vertical, P further left.
    const double xh = 30.5;
    // The half pixel centres the one-pixel shafts on a pixel column; at a whole number
    // antialiasing would spread them over two paler columns.
    const double xP = 10.5;
    p.setPen(QPen(Gris, 1, Qt::DashLine));
    p.drawLine(QPointF(xh - 4, g.foyer.y()), QPointF(g.foyer.x() - 6, g.foyer.y()));
    // The 1.5 pixels keep the head off the thick surface line. This measure and the next share the
    // focus's level, so h and P-h visibly add up to P.
    DoubleFleche(p, QPointF(xh, g.ySurface + 1.5), QPointF(xh, g.foyer.y()), Noir);
    DoubleFleche(p, QPointF(xh, g.foyer.y()), QPointF(xh, g.yMoho - 1.5), Noir);
    DoubleFleche(p, QPointF(xP, g.ySurface + 1.5), QPointF(xP, g.yMoho - 1.5), Noir);
    Texte(p, QPointF(xh + 5, (g.ySurface + g.foyer.y()) / 2 + 5), QStringLiteral("h"), lettre, Noir);
    Texte(p, QPointF(xh + 5, (g.foyer.y() + g.yMoho) / 2 + 5), QStringLiteral("P-h"), lettre, Noir);
    Texte(p, QPointF(xP + 5, (g.ySurface + g.yMoho) / 2 + 5), QStringLiteral("P"), lettre, Noir);

    // Construction: F' mirrors the focus in the Moho, and the reflected path from F is as long as
    // the straight line from F' to the seismograph.
    p.setPen(QPen(Gris, 1, Qt::DotLine));
    p.drawLine(g.foyer, g.symetrique);
    p.drawLine(g.symetrique, g.reflexion);
    p.setPen(Qt::NoPen);
    p.setBrush(Gris);
    p.drawEllipse(g.symetrique, 3, 3);
    Texte(p, QPointF(g.symetrique.x() + 7, g.symetrique.y() + 4), QStringLiteral("F'"), lettre, Noir);

    // Direct path.
    p.setPen(QPen(Vert, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(g.foyer, g.sismographe);
    const QPointF milieu = (g.foyer + g.sismographe) / 2;
    Texte(p, QPointF(milieu.x() - 3, milieu.y() - 7), QStringLiteral("t"), lettre, Vert);

    // Reflected path.
    SegmentFleche(p, g.foyer, g.reflexion, Noir);
    SegmentFleche(p, g.reflexion, g.sismographe, Noir);

    // Focus and seismograph over the paths.
    p.setPen(QPen(Noir, 1));
    // Painted after the rays so that the disc hides where they start.
    p.setBrush(Foyer);
    p.drawEllipse(g.foyer, 4, 4);
    const QString foyer = QStringLiteral("foyer");
    Texte(p, QPointF(g.foyer.x() - 7 - QFontMetricsF(etiquette).horizontalAdvance(foyer), g.foyer.y() - 6),
          foyer, etiquette, Noir);
    Sismographe(p, g.sismographe);

    // Formula, in a box, and legend.
    const double x = g.xFormule;
    // The drawing itself satisfies this: h = 32, D = 112, a direct path of 116.5 and a reflected
    // one of 185.6 give (32 + √(185.6² − 112²)) / 2 = 90, the drawn depth of the Moho.
    const QString texteFormule = QStringLiteral("P = (h + √((V·dt + √(h² + D²))² − D²)) / 2");
    const QFontMetricsF mesure(formule);
    // Sized from the font's metrics, with 6 pixels of margin at the sides and 5 above and below,
    // so the box fits even if another font replaces Arial.
    const QRectF cadre(x - 6, 52, mesure.horizontalAdvance(texteFormule) + 12, mesure.height() + 10);
    p.setPen(QPen(QColor(200, 180, 120), 1));
    p.setBrush(QColor(255, 248, 220));
    p.drawRoundedRect(cadre, 4, 4);
    Texte(p, QPointF(x, cadre.top() + 5 + mesure.ascent()), texteFormule, formule, Noir);

    struct Entree {
        const char16_t* symbole;
        const char16_t* sens;
    };
    const Entree entrees[] = {
        {u"P", u"Profondeur du Moho"},  {u"V", u"célérité des ondes"},
        {u"h", u"profondeur du foyer"}, {u"dt", u"décalage des temps d'arrivée"},
        {u"t", u"trajet direct"},       {u"F'", u"symétrique du foyer par rapport au Moho"},
    };
    const QFont symbole = Police(12, true);
    // The legend hangs from the bottom of the box and moves down with a taller font; its six
    // lines, 16 pixels apart, span 80 pixels between the first and last baselines.
    double y = cadre.bottom() + 20;
    for (const Entree& e : entrees) {
        const QString s = QString::fromUtf16(e.symbole);
        Texte(p, QPointF(x, y), s, symbole, Noir);
        Texte(p, QPointF(x + QFontMetricsF(symbole).horizontalAdvance(s), y),
              QStringLiteral(" : ") + QString::fromUtf16(e.sens), legende, Noir);
        y += 16;
    }
    return image;
}

} // namespace sondavel
