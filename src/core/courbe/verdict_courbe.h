#pragma once

#include "core/modele/analyse_modele.h"

namespace sondavel {

// Where seismographs see the real Earth's shadow zone, as the globe's magenta marks show it.
inline constexpr int OmbreObserveeDebut = 103;
inline constexpr int OmbreObserveeFin = 142;
// For S waves: no direct S wave is recorded from there to the antipode (the outer core is liquid).
inline constexpr int OmbreObserveeSDebut = 103;
inline constexpr int OmbreObserveeSFin = 180;

// The reference Earth: the model iasp91 on its own layers, as published, analysed by the same ray
// theory as the pupil's models. A reference model loaded and left unchanged is analysed in the
// same way (ModeleAAnalyser), so that iasp91 loaded matches it exactly. Computed once, then kept.
const AnalyseModele& AnalyseIasp91();
// The same for S waves: iasp91's S velocities (its outer core liquid), traced as S waves.
const AnalyseModele& AnalyseIasp91S();
// iasp91 for the waves given.
const AnalyseModele& AnalyseReelle(TypeOnde onde);

// Up to this distance the differences of times between two models come mostly from their crust,
// which samples 25 km apart describe in one or two values.
inline constexpr int DistanceCroute = 15;

// The model's first arrivals against iasp91's, over the degrees where both have one (degree 0,
// where both are 0, is left out). A difference is model minus iasp91: positive when the model's
// waves arrive late. The largest difference is looked for beyond DistanceCroute, and separately
// up to it.
struct EcartsTemps {
    int nb = 0;              // degrees compared
    double moyen = 0;        // mean difference, s
    double moyenAbsolu = 0;  // mean of the sizes of the differences, s
    double plusGrand = 0;    // the difference of largest size beyond DistanceCroute, s (the nearest
    int degrePlusGrand = -1; // degree among equals; -1 when no degree is compared there)
    FamilleOnde famillePlusGrand = FamilleOnde::Aucune; // the model's wave at that degree
    double plusGrandProche = 0;                         // the same up to DistanceCroute
    int degrePlusGrandProche = -1;
    // Every compared degree has the same time to the bit.
    bool identiques = false;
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
    ChuteCelerite chuteReelle;  // iasp91's (the top of its core)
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
    // The model's waves arrive as iasp91's at every degree (same zone, same times).
    bool CommeLaTerre() const {
        return etat == EtatVerdict::AvecZoneOmbre && modele == reelle && temps.nb > 0 && temps.identiques;
    }
};

// The verdict on the model analysed (`modele`: null while the analysis runs or before any trace)
// against iasp91's analysis. `traceFait`: a trace has been completed.
VerdictCourbe CalculerVerdict(const AnalyseModele* modele, const AnalyseModele& reelle, bool traceFait);

} // namespace sondavel
