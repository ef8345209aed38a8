#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

namespace sondavel {

// A window built the first time it is needed, by the function given to Fabrique(): the program
// starts without building the windows a lesson may never open. `->`, `*` and get() build it;
// SiCreee() only tells whether it exists (null before, and after it was destroyed).
template <class T> class FenetreDifferee {
public:
    void Fabrique(std::function<T*()> creer) { creer_ = std::move(creer); }
    // Puts an existing window in place of the one the function would build.
    void Remplacer(T* fenetre) { fenetre_ = fenetre; }

    T* get() {
        if (!fenetre_ && creer_)
            fenetre_ = creer_();
        return fenetre_.data();
    }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }
    T* SiCreee() const { return fenetre_.data(); }

private:
    std::function<T*()> creer_;
    QPointer<T> fenetre_;
};

} // namespace sondavel
