#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace sondavel {

// What a long piece of work tells the window that waits for it, and what it is told.
struct Avancement {
    std::atomic<bool> arret{false}; // « Annuler » was pressed: stop as soon as possible
    std::atomic<int> pourMille{0};  // how far it has gone, 0..1000
};

// Runs `travail` on a thread of its own while the window goes on answering: the pupil's clicks
// wait until it ends, and when it lasts more than a moment a progress box saying `texte` shows,
// with « Annuler ». The work must look at `arret` often and return when it is set. Returns false
// when it was cancelled (it has then returned). `travail` must not touch any window.
bool TravaillerEnFond(QWidget* parent, const QString& texte, const std::function<void(Avancement&)>& travail);

} // namespace sondavel
