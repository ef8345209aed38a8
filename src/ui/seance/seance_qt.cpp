/*
 * Turns the session's change bits into Qt signals and keeps the background analysis in step with
 * the last trace. Changements starts or stops the analyser before it emits anything, so windows
 * reading the state from a slot find it up to date. When the analyser finishes, AnalyseTerminee
 * hands the result to the session with the number of the trace it was made for.
 */
#include "ui/seance/seance_qt.h"

#include "ui/seance/analyse_en_fond.h"

namespace sondavel {

SeanceQt::SeanceQt(QObject* parent) : QObject(parent), analyseur_(new AnalyseEnFond(this)) {
    connect(analyseur_, &AnalyseEnFond::terminee, this, &SeanceQt::AnalyseTerminee);
    seance_.setObservateur([this](unsigned changements) { Changements(changements); });
}

SeanceQt::~SeanceQt() {
    // The observer captures this, so it is removed before the members go.
    seance_.setObservateur(nullptr);
}

void SeanceQt::Changements(unsigned changements) {
    if (changements & ChangeTrace) {
        // Every trace's model is analysed (every wave of the model, whatever the number of rays
        // drawn); a refused trace stops the analysis of the one before.
        const TraceSeance& t = seance_.dernier;
        if (t.present && !t.analyse) {
            // Kept because the last trace may have changed by the time the result arrives.
            numeroAnalyse_ = t.numero;
            analyseur_->Lancer(seance_.ModeleAnalyse(), seance_.ParametresAnalyse());
        } else if (!t.present) {
            analyseur_->Arreter();
        }
    }
    if (changements & ChangeOnde)
        emit ondeChangee();
    if (changements & ChangeModele)
        emit modeleChange();
    if (changements & ChangeSaisie)
        emit saisieChangee();
    if (changements & ChangeReglages)
        emit reglagesChanges();
    if (changements & ChangeEnCours)
        emit enCoursChange();
    if (changements & ChangeTrace)
        emit traceTermine();
    if (changements & ChangeAnalyse)
        emit analysePrete();
    if (changements & ChangeStations)
        emit stationsChangees();
    if (changements & ChangePointes)
        emit pointesChangees();
    if (changements & ChangeEnregistrements)
        emit enregistrementsChanges();
}

void SeanceQt::AnalyseTerminee() {
    seance_.MettreAnalyse(numeroAnalyse_, analyseur_->Resultat());
}

bool SeanceQt::AnalyseEnCours() const {
    return analyseur_->EnCours();
}

void SeanceQt::ArreterAnalyse() {
    analyseur_->Arreter();
}

std::shared_ptr<const AnalyseModele> SeanceQt::AnalyseDuTrace() const {
    const TraceSeance& t = seance_.dernier;
    if (t.analyse || !t.present || !seance_.tempsDisponibles)
        return t.analyse;
    // Computed on the calling thread and not stored: a second call before the background result
    // arrives computes it again.
    return std::make_shared<const AnalyseModele>(
        AnalyserModele(seance_.ModeleAnalyse(), seance_.ParametresAnalyse()));
}

} // namespace sondavel
