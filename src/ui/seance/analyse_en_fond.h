#pragma once

#include "core/modele/analyse_modele.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace sondavel {

// Analyses a model on a thread of its own, so that the windows never wait for it: the real
// Earth's analysis is made first (once), then the model's. A new request stops the one under way;
// `terminee` is emitted, on the thread of this object, when the last one requested is done. The
// thread is started at the first request and kept for the next ones (a trace asks for one each
// time it ends: starting a thread each time would cost a fast trace more than its last repaint).
class AnalyseEnFond : public QObject {
    Q_OBJECT

public:
    explicit AnalyseEnFond(QObject* parent = nullptr);
    ~AnalyseEnFond() override;

    // Analyses `modele` (its waves and radius are its own; of `parametres`, the fan's half-angle).
    void Lancer(const ModeleSpherique& modele, const ParametresTrace& parametres);
    // Stops the analysis under way (its result never comes).
    void Arreter();
    bool EnCours() const { return enCours_; }
    // The last analysis completed, null before the first one.
    std::shared_ptr<const AnalyseModele> Resultat() const { return resultat_; }

signals:
    void terminee();

private:
    struct Demande {
        ModeleSpherique modele;
        ParametresTrace parametres;
        unsigned generation = 0;
        std::shared_ptr<std::atomic<bool>> arret;
    };
    void Travailler();

    std::thread fil_;
    std::mutex mutex_;
    std::condition_variable reveil_;
    std::optional<Demande> demande_; // guarded by mutex_
    bool fin_ = false;               // guarded by mutex_
    std::shared_ptr<std::atomic<bool>> arret_;
    unsigned generation_ = 0;
    bool enCours_ = false;
    std::shared_ptr<const AnalyseModele> resultat_;
};

} // namespace sondavel
