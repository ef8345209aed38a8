/*
 * Runs one model analysis at a time on a worker thread and delivers its result on the object's own
 * thread. Lancer stops and joins the previous run first, and a generation number captured at
 * launch lets a late result be recognised and dropped.
 */
#include "ui/courbe/analyse_en_fond.h"

#include "core/courbe/verdict_courbe.h"

#include <QMetaObject>

namespace sondavel {

AnalyseEnFond::AnalyseEnFond(QObject* parent) : QObject(parent) {}

AnalyseEnFond::~AnalyseEnFond() {
    Arreter();
}

void AnalyseEnFond::Arreter() {
    // A finished result may still be queued: launched with generation 1, it finds 2 here and is
    // dropped.
    ++generation_;
    enCours_ = false;
    if (arret_)
        arret_->store(true);
    if (fil_.joinable())
        fil_.join();
}

void AnalyseEnFond::Lancer(const VelocityProfile& profil, const ParametresTrace& parametres) {
    Arreter();
    // A new flag for each run, since the previous one stays set once stopped.
    arret_ = std::make_shared<std::atomic<bool>>(false);
    enCours_ = true;
    const unsigned generation = generation_;
    fil_ = std::thread([this, profil, parametres, generation, arret = arret_] {
        AnalyseReelle(parametres.onde); // made once, before the window asks for it
        auto resultat =
            std::make_shared<const AnalyseModele>(AnalyserModele(profil, parametres, arret.get()));
        if (!resultat->complete)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, resultat] {
                if (generation != generation_)
                    return; // a newer request, or stopped
                if (fil_.joinable())
                    fil_.join(); // the thread has ended, or is about to
                enCours_ = false;
                resultat_ = resultat;
                emit terminee();
            },
            Qt::QueuedConnection);
    });
}

} // namespace sondavel
