// A trace the teacher can hold in front of the class: pause and resume (Espace, or the "Tracer"
// menu), a clock of the waves' travel time on the globe, slow motion below speed 1, and the legend
// of the wavefronts.
#include "ui/main/form_sondavel.h"

#include "core/modele/fronts_onde.h"
#include "core/modele/ralenti.h"
#include "core/saisie/lecture_globe.h"
#include "ui/common/arret.h"
#include "ui/common/format_qt.h"
#include "ui/common/kit_fenetre.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

namespace sondavel {

namespace {

const QString TextePause = QStringLiteral("Pause\tEspace");
const QString TexteReprendre = QStringLiteral("Reprendre le tracé\tEspace");
const QString BullePause = QStringLiteral("Arrête les rais là où ils sont, pour commenter le tracé "
                                          "(Espace pendant le tracé).");
const QString BulleReprendre = QStringLiteral("Reprend le tracé là où il s'est arrêté (Espace).");

// A caption laid over the globe's picture, large enough to be read on a projected screen. It
// paints its own black box rather than being an opaque widget: the globe under an opaque child
// would be repainted through a clip with a hole in it, which makes each of the many repaints of a
// trace cost twice as much.
class Incrustation : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
        QLabel::paintEvent(e);
    }
};

QLabel* NouvelleIncrustation(QWidget* globe, const char* nom, const QColor& couleurTexte) {
    auto* l = TexteBrut(Nommer(new Incrustation(globe), nom));
    l->setFont(PoliceFenetre(16, true));
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, couleurTexte);
    l->setPalette(p);
    l->setMargin(3);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}

} // namespace

void TMainForm::CreerLeconTrace() {
    PauseTrace = Commande(this, Tracer, "PauseTrace", TextePause, &TMainForm::PauseTraceClick);
    PauseTrace->setToolTip(BullePause);
    PauseTrace->setEnabled(false);
    Tracer->setToolTipsVisible(true);

    // Below speed 1: slow motion, at the pace of speed 1 but waiting between repaints.
    VitTrace->setMinimum(0);
    VitTrace->setSpecialValueText(QStringLiteral("ralenti"));
    VitTrace->setToolTip(QStringLiteral("Vitesse du tracé, de 1 à 1000 ; à 0, « ralenti » : %1 s de trajet "
                                        "des ondes par seconde, pour commenter le tracé")
                             .arg(TexteNombre(SecondesTrajetParSecondeRalenti, 0)));

    HorlogeTrace = NouvelleIncrustation(globe, "HorlogeTrace", Qt::white);
    HorlogeTrace->move(6, 6);
    HorlogeTrace->setToolTip(QStringLiteral("Temps de trajet des ondes depuis le foyer"));

    LegendeFronts = NouvelleIncrustation(globe, "LegendeFronts", QColor::fromRgb(CouleurFrontsOnde));
    LegendeFronts->setText(
        QStringLiteral("Un front d'onde\ntoutes les %1 s").arg(TexteNombre(IntervalleFronts, 0)));
    LegendeFronts->adjustSize();
    LegendeFronts->move(6, globe->height() - 6 - LegendeFronts->height());
    LegendeFronts->setVisible(AfFronts->isChecked());
    connect(AfFronts, &QAction::toggled, LegendeFronts, &QWidget::setVisible);
}

void TMainForm::CommencerLeconTrace() {
    pause_ = false;
    PauseTrace->setText(TextePause);
    PauseTrace->setToolTip(BullePause);
    PauseTrace->setEnabled(true);
    echeanceRalentiMs_ = 0;
    horlogeRalenti_.start();
    secondesHorloge_ = -1;
    secondesCourantes_ = 0;
    horlogeAfficheeMs_ = 0;
    MontrerHorloge(0);
}

void TMainForm::FinirLeconTrace() {
    pause_ = false;
    PauseTrace->setText(TextePause);
    PauseTrace->setToolTip(BullePause);
    PauseTrace->setEnabled(false);
}

void TMainForm::PauseTraceClick() {
    if (PretATracer)
        return;
    pause_ = !pause_;
    PauseTrace->setText(pause_ ? TexteReprendre : TextePause);
    PauseTrace->setToolTip(pause_ ? BulleReprendre : BullePause);
    secondesHorloge_ = -1;
    MontrerHorloge(secondesCourantes_);
}

void TMainForm::MontrerHorloge(int secondes) {
    if (secondes == secondesHorloge_)
        return;
    secondesHorloge_ = secondes;
    HorlogeTrace->setText(pause_ ? QStringLiteral("t = %1 s (pause)").arg(secondes)
                                 : QStringLiteral("t = %1 s").arg(secondes));
    HorlogeTrace->adjustSize();
    HorlogeTrace->show();
}

// During a trace: a fast one would spend more time laying out the clock's text than tracing, so
// the clock is written again at most 25 times a second (every time in slow motion or paused).
void TMainForm::AvancerHorloge(int secondes) {
    secondesCourantes_ = secondes;
    const qint64 maintenant = horlogeRalenti_.elapsed();
    if (!ralenti_ && !pause_ && maintenant - horlogeAfficheeMs_ < 40)
        return;
    horlogeAfficheeMs_ = maintenant;
    MontrerHorloge(secondes);
}

bool TMainForm::TraceDoitContinuer() const {
    return !fermeture_ && !FinDuProgrammeDemandee() && !arretDemande_;
}

void TMainForm::RythmeLecon(int nbTraces) {
    // A timer wakes the waits below now and then, so that an end of the program asked from outside
    // an event is seen too; everything else that ends a wait (Espace, the menu, Échap, closing the
    // window) comes as an event.
    QTimer veille;
    veille.start(100);
    while (TraceDoitContinuer()) {
        if (pause_) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The slow motion starts again from the moment of the resumption.
            echeanceRalentiMs_ = 0;
            continue;
        }
        if (!ralenti_)
            return;
        const double maintenant = static_cast<double>(horlogeRalenti_.nsecsElapsed()) / 1e6;
        if (echeanceRalentiMs_ <= 0)
            echeanceRalentiMs_ = maintenant;
        // The next repaint is due one delay after the last one was due; a late repaint does not
        // hurry the next ones.
        const double echeance =
            std::max(echeanceRalentiMs_ + DelaiRalentiMs(Cadence, nbTraces, PasTemps), maintenant - 100.0);
        QTimer reveil;
        reveil.setSingleShot(true);
        while (TraceDoitContinuer() && !pause_ && ralenti_) {
            const double reste = echeance - static_cast<double>(horlogeRalenti_.nsecsElapsed()) / 1e6;
            if (reste <= 0)
                break;
            if (!reveil.isActive())
                reveil.start(static_cast<int>(std::ceil(reste)));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        echeanceRalentiMs_ = echeance;
        if (!pause_)
            return;
    }
}

bool TMainForm::EspacePendantTrace(QEvent* evenement) {
    if (PretATracer || (evenement->type() != QEvent::KeyPress && evenement->type() != QEvent::KeyRelease))
        return false;
    auto* touche = static_cast<QKeyEvent*>(evenement);
    if (touche->key() != Qt::Key_Space || (touche->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (evenement->type() == QEvent::KeyPress && !touche->isAutoRepeat())
        PauseTraceClick();
    return true;
}

} // namespace sondavel
