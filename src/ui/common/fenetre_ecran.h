#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace sondavel {

// The margins of a window's frame (its title bar and borders): Qt's once the window has been shown
// with its frame; before that, those of the window it belongs to (shown with the same
// decorations), else those of a usual title bar and borders.
QMargins BordsFenetre(const QWidget& fenetre);

// The available area (the screen without its task bar or panels) of the screen where the frame
// `cadre` of `fenetre` opens: the screen under the frame's centre, else the one of the window it
// belongs to, else the primary screen. Empty when there is no screen.
QRect BureauPour(const QWidget& fenetre, const QRect& cadre);

// Where `fenetre`, opening where it stands with a client area of `taille`, goes so that it shows
// whole inside the screen's available area (PlacerDansEcran): its frame's top-left corner (what
// move() takes) and its client area's size, smaller than `taille` when the screen is.
struct PlaceFenetre {
    QPoint position;
    QSize taille;
};
PlaceFenetre PlaceDansEcran(const QWidget& fenetre, const QSize& taille);

// Moves the window inside the screen, and shrinks it when it is larger than the screen's area
// (not below its minimum size). For a window that lays its content out at any size.
void GarderDansEcran(QWidget& fenetre);

} // namespace sondavel
