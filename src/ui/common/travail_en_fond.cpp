#include "ui/common/travail_en_fond.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace sondavel {

namespace {
// Work shorter than this shows no box (most exports of a lesson's models).
constexpr int DelaiBoiteMs = 300;
} // namespace

bool TravaillerEnFond(QWidget* parent, const QString& texte,
                      const std::function<void(Avancement&)>& travail) {
    Avancement avancement;
    std::mutex mutex;
    std::condition_variable fini;
    bool termine = false;
    std::thread fil([&] {
        travail(avancement);
        const std::lock_guard<std::mutex> verrou(mutex);
        termine = true;
        fini.notify_all();
    });
    const auto estTermine = [&] {
        const std::lock_guard<std::mutex> verrou(mutex);
        return termine;
    };

    // First a moment with the window's painting going on but no click taken: a short work ends
    // there, unseen.
    QElapsedTimer horloge;
    horloge.start();
    while (horloge.elapsed() < DelaiBoiteMs) {
        {
            std::unique_lock<std::mutex> verrou(mutex);
            if (fini.wait_for(verrou, std::chrono::milliseconds(15), [&] { return termine; }))
                break;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!estTermine()) {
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
            avancement.arret = true;
            boite.setLabelText(QStringLiteral("Arrêt en cours…"));
        });
        bool occupe = false;
        QObject::connect(&veille, &QTimer::timeout, &boucle, [&] {
            if (estTermine()) {
                boucle.quit();
                return;
            }
            // A modal progress box handles the pending events inside setValue: the timer must not
            // come back in there (on a busy machine each pass would go one level deeper).
            if (occupe)
                return;
            occupe = true;
            boite.setValue(avancement.pourMille.load());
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
    fil.join();
    return !avancement.arret;
}

} // namespace sondavel
