#pragma once

#include "core/seance/seance.h"

#include <QObject>

#include <memory>

namespace sondavel {

class AnalyseEnFond;

// The lesson as the windows share it: owns the lesson's state and the background analysis of every
// trace's model, and tells the windows what changed by signals that carry nothing; each window then
// reads what it needs from Etat(). Used on the thread of the windows only (the analysis works on a
// copy of the model).
class SeanceQt : public QObject {
    Q_OBJECT

public:
    explicit SeanceQt(QObject* parent = nullptr);
    ~SeanceQt() override;

    Seance& Etat() { return seance_; }
    const Seance& Etat() const { return seance_; }

    // The last trace's model is being analysed.
    bool AnalyseEnCours() const;
    // Stops the analysis under way (the program is closing).
    void ArreterAnalyse();
    // A window's wish for the analysis before the background one is done: the same one, made now
    // (null when there is no last trace). A fraction of a second for the models of a lesson.
    std::shared_ptr<const AnalyseModele> AnalyseDuTrace() const;

signals:
    void modeleChange();     // a profile, the active model, a loaded name
    void ondeChangee();      // P or S
    void saisieChangee();    // the entry's points and way back
    void enCoursChange();    // a trace started, or ended without leaving a last trace
    void traceTermine();     // the last trace is another one (ended, stopped or refused)
    void analysePrete();     // the last trace's analysis is there
    void reglagesChanges();  // the number of rays
    void stationsChangees(); // the stations of the record section
    void pointesChangees();  // the arrivals picked on the seismograms

    // The real records, or the arrivals picked on them.
    void enregistrementsChanges();

private:
    void Changements(unsigned changements);
    void AnalyseTerminee();

    Seance seance_;
    AnalyseEnFond* analyseur_ = nullptr;
    unsigned numeroAnalyse_ = 0; // the trace whose model the analyser works on
};

} // namespace sondavel
