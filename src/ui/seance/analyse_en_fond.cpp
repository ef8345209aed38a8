/*
 * Analyses models one at a time on a worker thread. Lancer leaves a single request in demande_,
 * replacing any that waits, and wakes Travailler, which posts the result back to this object's
 * thread. There generation_ decides whether it still counts. Only demande_ and fin_ are shared
 * under mutex_; enCours_, generation_ and resultat_ stay on the object's thread.
 */
#include "ui/seance/analyse_en_fond.h"

#include "core/courbe/verdict_courbe.h"

#include <QMetaObject>

namespace sondavel {

AnalyseEnFond::AnalyseEnFond(QObject* parent) : QObject(parent) {}

AnalyseEnFond::~AnalyseEnFond() {
    Arreter();
    {
        const std::lock_guard<std::mutex> verrou(mutex_);
        fin_ = true;
    }
    reveil_.notify_one();
    if (fil_.joinable())
        fil_.join();
}

void AnalyseEnFond::Arreter() {
    ++generation_;
    enCours_ = false;
    if (arret_)
        arret_->store(true);
    const std::lock_guard<std::mutex> verrou(mutex_);
    demande_.reset();
}

void AnalyseEnFond::Lancer(const ModeleSpherique& modele, const ParametresTrace& parametres) {
    Arreter();
    // Each request has its own flag: clearing the old one could revive an analysis already told to
    // stop.
    arret_ = std::make_shared<std::atomic<bool>>(false);
    enCours_ = true;
    {
        const std::lock_guard<std::mutex> verrou(mutex_);
        demande_ = Demande{modele, parametres, generation_, arret_};
    }
    reveil_.notify_one();
    if (!fil_.joinable())
        fil_ = std::thread(&AnalyseEnFond::Travailler, this);
}

void AnalyseEnFond::Travailler() {
    for (;;) {
        Demande d;
        {
            std::unique_lock<std::mutex> verrou(mutex_);
            reveil_.wait(verrou, [this] { return fin_ || demande_.has_value(); });
            if (fin_)
                return;
            d = std::move(*demande_);
            demande_.reset();
        }
        AnalyseReelle(d.modele.Onde()); // made once, before the window asks for it
        auto resultat =
            std::make_shared<const AnalyseModele>(AnalyserModele(d.modele, d.parametres, d.arret.get()));
        if (!resultat->complete)
            continue;
        QMetaObject::invokeMethod(
            this,
            [this, generation = d.generation, resultat] {
                // The stop flag cannot recall a result already queued. One posted for generation 3
                // is dropped here once generation_ is 4.
                if (generation != generation_)
                    return; // a newer request, or stopped
                enCours_ = false;
                resultat_ = resultat;
                emit terminee();
            },
            Qt::QueuedConnection);
    }
}

} // namespace sondavel
