#include "ui/info/app.h"

#include "ui/common/kit_fenetre.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace sondavel {

TAPropos::TAPropos(QWidget* parent) : QDialog(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("APropos"));
    setWindowTitle(QStringLiteral("A Propos du logiciel Sondavel"));
    setFont(PoliceFenetre(11));
    setFixedSize(444, 300);

    Label1 = Etiquette(this, "Label1", QRect(120, 16, 147, 26), QStringLiteral("Logiciel Sondavel"));
    // Bold, 19 px from the top of the tallest letter to the bottom of the lowest (17-px Arial).
    Label1->setFont(PoliceFenetre(17, true));
    Label4 = Etiquette(
        this, "Label4", QRect(8, 47, 422, 16),
        QStringLiteral("Utilisation des données sismiques pour modéliser la structure du globe terrestre."));
    // What the program runs on: Qt 6 supports Windows 10 and 11, and Linux.
    Etiquette(this, "Label2", QRect(52, 72, 340, 16),
              QStringLiteral("(version 3.0 (Août 2010) pour Windows 10 et 11, et Linux avec Qt 6)"));
    Etiquette(this, "Label3", QRect(128, 104, 155, 16), QStringLiteral("Auteur : l'équipe Sondavel"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(152, 160, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TAPropos::Button1Click);
}

void TAPropos::setVisible(bool visible) {
    if (visible && !dejaMontre_) {
        // Centred on the screen the first time only: afterwards it comes back where it was left.
        dejaMontre_ = true;
        QScreen* ecran = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (ecran) {
            const QRect bureau = ecran->availableGeometry();
            move(bureau.x() + (bureau.width() - width()) / 2, bureau.y() + (bureau.height() - height()) / 2);
        }
    }
    QDialog::setVisible(visible);
}

void TAPropos::Button1Click() {
    hide();
}

} // namespace sondavel
