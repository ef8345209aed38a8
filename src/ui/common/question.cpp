/*
 * Asks a question and waits for the answer, through the replacement function when one is
 * installed, otherwise through a modal message box. The replacement is one static value for the
 * whole program, so it stays in force until the next RemplacerQuestion.
 */
#include "ui/common/question.h"

#include <QMessageBox>
#include <QPushButton>

namespace sondavel {

namespace {
FonctionQuestion& Remplacement() {
    static FonctionQuestion f;
    return f;
}
} // namespace

void RemplacerQuestion(FonctionQuestion fonction) {
    Remplacement() = std::move(fonction);
}

int PoserQuestion(QWidget* parent, const QString& texte, const QStringList& boutons) {
    if (Remplacement())
        return Remplacement()(parent, texte, boutons);
    QMessageBox boite(QMessageBox::Question, QStringLiteral("Sondavel"), texte, QMessageBox::NoButton,
                      parent);
    boite.setTextFormat(Qt::PlainText); // a question may name a file
    std::vector<QPushButton*> poussoirs;
    for (qsizetype i = 0; i < boutons.size(); ++i)
        poussoirs.push_back(boite.addButton(boutons[i], i + 1 == boutons.size() ? QMessageBox::RejectRole
                                                                                : QMessageBox::AcceptRole));
    if (!poussoirs.empty()) {
        boite.setDefaultButton(poussoirs.front());
        boite.setEscapeButton(poussoirs.back());
    }
    boite.exec();
    for (std::size_t i = 0; i < poussoirs.size(); ++i)
        if (boite.clickedButton() == poussoirs[i])
            return int(i);
    // Reached for instance with an empty list: QMessageBox then supplies its own OK button, which
    // matches nothing in poussoirs, and the result is -1.
    return int(boutons.size()) - 1;
}

} // namespace sondavel
