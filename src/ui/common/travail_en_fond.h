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

// The same for work that may stay blocked in the system, out of its own reach (opening or reading
// a file on a share that no longer answers): « Annuler » closes the box a moment later even if the
// work has not returned, and the work is left to end on its own. It must therefore own everything
// it touches (captured by value or through a shared_ptr), and its results are used only when this
// returns true (it ended, not cancelled).
bool TravaillerEnFondAbandonnable(QWidget* parent, const QString& texte,
                                  std::function<void(Avancement&)> travail);

} // namespace sondavel
