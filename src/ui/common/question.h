#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace sondavel {

// A question in a modal box (question icon) with its buttons, the first one the default and the
// last one the answer of Échap or of closing the box. Returns the index of the button chosen.
int PoserQuestion(QWidget* parent, const QString& texte, const QStringList& boutons);

// Tests answer the questions with their own function (nullptr restores the boxes).
using FonctionQuestion =
    std::function<int(QWidget* parent, const QString& texte, const QStringList& boutons)>;
void RemplacerQuestion(FonctionQuestion fonction);

} // namespace sondavel
