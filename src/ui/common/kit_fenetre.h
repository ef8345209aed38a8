#pragma once

// The small helpers every window builds its controls with: a name for each control (the name the
// tests find it by), panels, labels, number boxes, buttons, menu commands and the window font.

#include "ui/common/champs_nombre.h"

#include <QAction>
#include <QFont>
#include <QFrame>
#include <QKeySequence>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

namespace sondavel {

// Gives the object its name and returns it.
template <class T> T* Nommer(T* objet, const char* nom) {
    objet->setObjectName(QString::fromLatin1(nom));
    return objet;
}

// The font of a window whose controls sit at fixed places: "Arial" given in pixels, so that the
// texts fit their places whatever the desktop's font settings.
QFont PoliceFenetre(int pixels, bool gras = false);

// Shows the label's text as it is, never as HTML: a label may show a name read from a file or typed
// by a pupil (« <b>GRAS</b> », « <img src=/dev/zero> »). Returns the label.
QLabel* TexteBrut(QLabel* etiquette);

// A panel with a one-pixel bevel, raised or sunken. `nom` may be null.
QFrame* Panneau(QWidget* parent, const char* nom, const QRect& place, QFrame::Shadow relief = QFrame::Raised);

// A panel that shows a caption.
QLabel* PanneauTexte(QWidget* parent, const char* nom, const QRect& place, const QString& texte,
                     QFrame::Shadow relief = QFrame::Raised, Qt::Alignment alignement = Qt::AlignCenter);

// A label in the given box. `nom` may be null.
QLabel* Etiquette(QWidget* parent, const char* nom, const QRect& place, const QString& texte,
                  Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter);

// A label at (x, y), as large as its text. `nom` may be null.
QLabel* EtiquetteA(QWidget* parent, const char* nom, int x, int y, const QString& texte,
                   Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter);

BoiteEntiere* ChampEntier(QWidget* parent, const char* nom, const QRect& place, int minimum, int maximum,
                          int valeur);
BoiteReelle* ChampReel(QWidget* parent, const char* nom, const QRect& place, double minimum, double maximum,
                       int decimales, double pas, double valeur);

// A push button that is never the default through the keyboard focus alone.
QPushButton* Bouton(QWidget* parent, const char* nom, const QRect& place, const QString& texte);

// A menu command of `fenetre`: named, with its text, connected to `slot` when one is given, added to
// `ou` (a menu or a menu bar) when one is given; a shortcut when one is given.
template <class Fenetre>
QAction* Commande(Fenetre* fenetre, QWidget* ou, const char* nom, const QString& texte,
                  void (Fenetre::*slot)(), const QKeySequence& raccourci = QKeySequence()) {
    auto* action = Nommer(new QAction(texte, fenetre), nom);
    if (!raccourci.isEmpty())
        action->setShortcut(raccourci);
    if (slot)
        QObject::connect(action, &QAction::triggered, fenetre, slot);
    if (ou)
        ou->addAction(action);
    return action;
}

// Makes the action checkable and returns it.
inline QAction* Cochable(QAction* action) {
    action->setCheckable(true);
    return action;
}

} // namespace sondavel
