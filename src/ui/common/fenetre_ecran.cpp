/*
 * Computes where a window must sit, and how large it may be, to show whole on a screen.
 * BordsFenetre supplies the frame's margins, BureauPour the usable area, and PlaceDansEcran hands
 * both to PlacerDansEcran. GarderDansEcran then applies the answer to a live window.
 */
#include "ui/common/fenetre_ecran.h"

#include "core/bureau/ecran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace sondavel {

namespace {

QMargins BordsPropres(const QWidget& fenetre) {
    const QRect cadre = fenetre.frameGeometry();
    const QRect client = fenetre.geometry();
    return QMargins(client.left() - cadre.left(), client.top() - cadre.top(), cadre.right() - client.right(),
                    cadre.bottom() - client.bottom());
}

} // namespace

QMargins BordsFenetre(const QWidget& fenetre) {
    QMargins bords = BordsPropres(fenetre);
    if (bords.isNull() && fenetre.parentWidget())
        bords = BordsPropres(*fenetre.parentWidget()->window());
    // Nothing shown yet: a usual title bar and borders (those of Windows 10 and 11 are about these).
    return bords.isNull() ? QMargins(8, 31, 8, 8) : bords;
}

QRect BureauPour(const QWidget& fenetre, const QRect& cadre) {
    QScreen* ecran = QGuiApplication::screenAt(cadre.center());
    if (!ecran && fenetre.parentWidget())
        ecran = fenetre.parentWidget()->window()->screen();
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect();
}

PlaceFenetre PlaceDansEcran(const QWidget& fenetre, const QSize& taille) {
    const QMargins bords = BordsFenetre(fenetre);
    // pos() is the frame's corner while `taille` is the client area, so the borders are added here
    // and taken off again below: 800x600 with margins 8, 31, 8, 8 is placed as 816x639.
    const QRect cadre(fenetre.pos(), taille.grownBy(bords));
    const QRect bureau = BureauPour(fenetre, cadre);
    // With no screen to fit into, the request comes back unchanged.
    if (bureau.isEmpty())
        return {fenetre.pos(), taille};
    const RectEcran place =
        PlacerDansEcran(RectEcran{cadre.x(), cadre.y(), cadre.width(), cadre.height()},
                        RectEcran{bureau.x(), bureau.y(), bureau.width(), bureau.height()});
    return {QPoint(place.x, place.y), QSize(place.largeur, place.hauteur).shrunkBy(bords)};
}

void GarderDansEcran(QWidget& fenetre) {
    const PlaceFenetre place = PlaceDansEcran(fenetre, fenetre.size());
    // The minimum size wins over the screen, so such a window may still overrun the area.
    if (place.taille != fenetre.size())
        fenetre.resize(place.taille.expandedTo(fenetre.minimumSize()));
    fenetre.move(place.position);
}

} // namespace sondavel
