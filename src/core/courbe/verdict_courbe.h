#pragma once

#include "core/modele/analyse_modele.h"

namespace sondavel {

// Where seismographs see the real Earth's shadow zone, as the globe's magenta marks show it.
inline constexpr int OmbreObserveeDebut = 103;
inline constexpr int OmbreObserveeFin = 142;
// For S waves: no direct S wave is recorded from there to the antipode (the outer core is liquid).
inline constexpr int OmbreObserveeSDebut = 103;
inline constexpr int OmbreObserveeSFin = 180;

// The real Earth in the program's own terms: iasp91 sampled as "Modèles de référence" samples it
// and analysed with the same tracer and settings as the pupil's models, so that a model equal to it
// matches it exactly. Computed once (about as long as one analysis), then kept.
const AnalyseModele& AnalyseIasp91();
// The same for S waves: iasp91's S velocities (its outer core liquid), traced as S waves.
const AnalyseModele& AnalyseIasp91S();
// The real Earth for the waves given.
const AnalyseModele& AnalyseReelle(TypeOnde onde);

// The model's first arrivals against the real Earth's, over the degrees where both have one
// (degree 0, where both are 0, is left out). A difference is model minus real: positive when the
// model's waves arrive late. Times are whole multiples of the 5 s step, so are the differences.
struct EcartsTemps {
    int nb = 0;             // degrees compared
    double moyen = 0;       // mean difference, s
    double moyenAbsolu = 0; // mean of the sizes of the differences, s
    int plusGrand = 0;      // the difference of largest size, s (the nearest degree among equals)
    int degrePlusGrand = -1;
    FamilleOnde famillePlusGrand = FamilleOnde::Aucune; // the model's wave at that degree
};

EcartsTemps ComparerTemps(const AnalyseModele& modele, const AnalyseModele& reelle);

enum class EtatVerdict {
    PasDeTrace,       // no trace completed yet
    AnalyseEnCours,   // a trace is done, its model is being analysed
    TropPeuDArrivees, // the model's waves reach fewer than ArriveesMin degrees
    SansZoneOmbre,
    AvecZoneOmbre,
};

// Below this many degrees reached, nothing is said about a shadow zone.
inline constexpr int ArriveesMin = 5;

struct VerdictCourbe {
    EtatVerdict etat = EtatVerdict::PasDeTrace;
    int nbArrivees = 0;         // degrees reached by the model
    ChuteCelerite chute;        // the model's largest decrease of velocity
    double directeMax = -1;     // farthest direct wave of the model, degrees
    double traversanteMin = -1; // nearest crossing wave beyond it
    ZoneOmbre modele;
    ZoneOmbre reelle;
    EcartsTemps temps;
    // The waves compared (the real Earth's analysis says which). For S waves: the first sample of
    // the model's liquid layer (-1 without one), the rays stopped there, and the real Earth's.
    TypeOnde onde = TypeOnde::P;
    int indiceLiquide = -1;
    int raisArretes = 0;
    int indiceLiquideReel = -1;
    double directeMaxReelle = -1;
    int degreMax = -1; // the farthest degree the model's waves reach
    // S waves that went below the model's largest decrease of velocity and came back to the
    // surface (in the Earth that would be S waves through the core).
    bool TraversantesArrivent() const { return traversanteMin >= 0; }
    // The model's waves arrive as the real Earth's at every degree (same zone, same times).
    bool CommeLaTerre() const {
        return etat == EtatVerdict::AvecZoneOmbre && modele == reelle && temps.nb > 0 && temps.plusGrand == 0;
    }
};

// The verdict on the model analysed (`modele`: null while the analysis runs or before any trace)
// against the real Earth's analysis. `traceFait`: a trace has been completed.
VerdictCourbe CalculerVerdict(const AnalyseModele* modele, const AnalyseModele& reelle, bool traceFait);

} // namespace sondavel
