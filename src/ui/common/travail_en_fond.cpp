#include "ui/common/travail_en_fond.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace sondavel {

namespace {
// Work shorter than this shows no box (most exports of a lesson's models).
constexpr int DelaiBoiteMs = 300;
// After « Annuler », how long a work that may be left behind is waited for before the box closes.
constexpr int DelaiAbandonMs = 200;

// What the window and the work's thread share.
struct Suivi {
    Avancement avancement;
    std::mutex mutex;
    std::condition_variable fini;
    bool termine = false;

    void Terminer() {
        const std::lock_guard<std::mutex> verrou(mutex);
        termine = true;
        fini.notify_all();
    }
    bool Termine() {
        const std::lock_guard<std::mutex> verrou(mutex);
        return termine;
    }
};

// Waits for the work while the window goes on answering: a moment unseen, then the progress box.
// Returns when the work has ended, or, when `abandonnable`, a moment after « Annuler » even if the
// work has not.
void Attendre(QWidget* parent, const QString& texte, Suivi& suivi, bool abandonnable) {
    // First a moment with the window's painting going on but no click taken: a short work ends
    // there, unseen.
    QElapsedTimer horloge;
    horloge.start();
    while (horloge.elapsed() < DelaiBoiteMs) {
        {
            std::unique_lock<std::mutex> verrou(suivi.mutex);
            if (suivi.fini.wait_for(verrou, std::chrono::milliseconds(15), [&] { return suivi.termine; }))
                return;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (suivi.Termine())
        return;
    // Then the progress box, in front of every window of the program until the work ends.
    QProgressDialog boite(texte, QStringLiteral("Annuler"), 0, 1000, parent);
    boite.setObjectName(QStringLiteral("TravailEnFond"));
    boite.setWindowTitle(QStringLiteral("Sondavel"));
    boite.setWindowModality(Qt::ApplicationModal);
    boite.setMinimumDuration(0);
    boite.setAutoClose(false);
    boite.setAutoReset(false);
    QEventLoop boucle;
    QTimer veille;
    QObject::connect(&boite, &QProgressDialog::canceled, &boite, [&] {
        suivi.avancement.arret = true;
        boite.setLabelText(QStringLiteral("Arrêt en cours…"));
        // A work blocked in the system (a file that never answers) is not waited for.
        if (abandonnable)
            QTimer::singleShot(DelaiAbandonMs, &boucle, &QEventLoop::quit);
    });
    bool occupe = false;
    QObject::connect(&veille, &QTimer::timeout, &boucle, [&] {
        if (suivi.Termine()) {
            boucle.quit();
            return;
        }
        // A modal progress box handles the pending events inside setValue: the timer must not
        // come back in there (on a busy machine each pass would go one level deeper).
        if (occupe)
            return;
        occupe = true;
        boite.setValue(suivi.avancement.pourMille.load());
        occupe = false;
    });
    // The window that had the keyboard gets it back when the box goes (its shortcuts, Échap
    // among them, only reach an active window).
    QPointer<QWidget> actif = QApplication::activeWindow();
    boite.show();
    veille.start(30);
    boucle.exec();
    boite.hide();
    if (actif)
        actif->activateWindow();
}

} // namespace

bool TravaillerEnFond(QWidget* parent, const QString& texte,
                      const std::function<void(Avancement&)>& travail) {
    Suivi suivi;
    std::thread fil([&] {
        travail(suivi.avancement);
        suivi.Terminer();
    });
    Attendre(parent, texte, suivi, false);
    fil.join();
    return !suivi.avancement.arret;
}

bool TravaillerEnFondAbandonnable(QWidget* parent, const QString& texte,
                                  std::function<void(Avancement&)> travail) {
    auto suivi = std::make_shared<Suivi>();
    // The thread holds the work and what they share: it may outlive this call.
    std::thread([suivi, travail = std::move(travail)] {
        travail(suivi->avancement);
        suivi->Terminer();
    }).detach();
    Attendre(parent, texte, *suivi, true);
    return suivi->Termine() && !suivi->avancement.arret;
}

} // namespace sondavel
