/*
 * Builds the controls of windows laid out at fixed places, without Qt layouts. Each builder
 * creates its widget under the given parent, sets it up and returns a plain pointer; a parent that
 * is given owns the widget and deletes it. Labels pass through TexteBrut, and places are relative
 * to the parent.
 */
#include "ui/common/kit_fenetre.h"

#include <QLabel>
#include <QPushButton>

namespace sondavel {

QFont PoliceFenetre(int pixels, bool gras) {
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(pixels);
    police.setBold(gras);
    return police;
}

QFrame* Panneau(QWidget* parent, const char* nom, const QRect& place, QFrame::Shadow relief) {
    auto* panneau = new QFrame(parent);
    if (nom)
        Nommer(panneau, nom);
    panneau->setFrameStyle(QFrame::Panel | relief);
    panneau->setLineWidth(1);
    panneau->setGeometry(place);
    return panneau;
}

QLabel* TexteBrut(QLabel* etiquette) {
    // A QLabel starts in Qt::AutoText, which guesses from the text whether it is HTML.
    etiquette->setTextFormat(Qt::PlainText);
    return etiquette;
}

QLabel* PanneauTexte(QWidget* parent, const char* nom, const QRect& place, const QString& texte,
                     QFrame::Shadow relief, Qt::Alignment alignement) {
    auto* panneau = TexteBrut(new QLabel(texte, parent));
    if (nom)
        Nommer(panneau, nom);
    panneau->setFrameStyle(QFrame::Panel | relief);
    panneau->setAlignment(alignement);
    panneau->setGeometry(place);
    return panneau;
}

QLabel* Etiquette(QWidget* parent, const char* nom, const QRect& place, const QString& texte,
                  Qt::Alignment alignement) {
    auto* etiquette = TexteBrut(new QLabel(texte, parent));
    if (nom)
        Nommer(etiquette, nom);
    etiquette->setAlignment(alignement);
    etiquette->setGeometry(place);
    return etiquette;
}

QLabel* EtiquetteA(QWidget* parent, const char* nom, int x, int y, const QString& texte,
                   Qt::Alignment alignement) {
    auto* etiquette = TexteBrut(new QLabel(texte, parent));
    if (nom)
        Nommer(etiquette, nom);
    etiquette->setAlignment(alignement);
    etiquette->move(x, y);
    // The size is taken once, from the present text and font: call adjustSize() again after
    // changing either.
    etiquette->adjustSize();
    return etiquette;
}

BoiteEntiere* ChampEntier(QWidget* parent, const char* nom, const QRect& place, int minimum, int maximum,
                          int valeur) {
    auto* boite = Nommer(new BoiteEntiere(parent), nom);
    // As in Qt's spin boxes, a value is clamped to the range in force, so the range goes first:
    // under the default maximum of 99, 500 would become 99.
    boite->setRange(minimum, maximum);
    boite->setValue(valeur);
    boite->setGeometry(place);
    return boite;
}

BoiteReelle* ChampReel(QWidget* parent, const char* nom, const QRect& place, double minimum, double maximum,
                       int decimales, double pas, double valeur) {
    auto* boite = Nommer(new BoiteReelle(parent), nom);
    // Decimals come first because Qt rounds the bounds and the value to them: with the default
    // two, a minimum of 0.001 would become 0.
    boite->setDecimals(decimales);
    boite->setRange(minimum, maximum);
    boite->setSingleStep(pas);
    boite->setValue(valeur);
    boite->setGeometry(place);
    return boite;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QRect& place, const QString& texte) {
    auto* bouton = Nommer(new QPushButton(texte, parent), nom);
    bouton->setGeometry(place);
    // In a QDialog buttons are auto-default from the start, and Enter could press one.
    bouton->setAutoDefault(false);
    return bouton;
}

} // namespace sondavel
