#pragma once

#include "core/modele/analyse_modele.h"

#include <vector>

namespace sondavel {

// Seismograms of a model: at a station on the surface, every wave of the model that arrives there
// (every branch of its travel-time curve, from the model's analysis) is drawn as one short pulse
// of a fixed shape, its height given by geometric spreading alone. Not modelled: attenuation,
// what a wave loses crossing or reflecting off an interface, the free surface, waves diffracted
// around the core or reflected off it, conversions between P and S.

// The pulse's shape: a Ricker wavelet ("Mexican hat") of this period, 1 at its peak.
inline constexpr double PeriodeOndelette = 10.0; // s
double Ricker(double t, double periode = PeriodeOndelette);

// One pulse of a station's seismogram. The model is held in 251 shells of constant velocity: one
// wave of a smooth Earth arrives there as many close branches (a small fold of the travel-time
// curve at every step of velocity). The arrivals of one family that follow each other within
// EcartImpulsion make one pulse at the first one's time, their energies added (the rays they carry
// are those the smooth wave would carry, not one ray counted many times).
inline constexpr double EcartImpulsion = 5.0; // s
struct Impulsion {
    double temps = 0;     // s after the earthquake: the first arrival of the group
    double amplitude = 0; // from geometric spreading (the analysis's etalement), infinite at a caustic
    FamilleOnde famille = FamilleOnde::Aucune;
    int arrivees = 0; // arrivals of the analysis in the group
};

// The pulses at a whole degree (0..180) from the focus, earliest first; none where nothing arrives.
std::vector<Impulsion> ImpulsionsStation(const AnalyseModele& analyse, int degre);

// The scale common to all the seismograms of a section: the largest finite amplitude of a pulse at
// the whole degrees 30 to 175. Nearer the focus and the antipode the spreading grows without bound;
// there the pulses are clipped. 0 when no wave reaches those degrees.
inline constexpr int DebutEchelle = 30;
inline constexpr int FinEchelle = 175;
double EchelleSection(const AnalyseModele& analyse);

// A pulse as tall as the section's scale reaches 1; larger ones are clipped at this height, as a
// seismograph's pen is stopped.
inline constexpr double Ecretage = 1.5;

// The height the section's scale is multiplied by, the same for every seismogram: the waves that
// spreading leaves weak (a direct P wave near 100 degrees is a third of the strongest core wave) can
// be made taller, the strong ones then clipped as a seismograph's pen is. The pupil picks one.
inline constexpr int AmplificationsSection[] = {1, 2, 4, 8};
inline constexpr int AmplificationSectionDefaut = 2;

// The seismogram of a station on the section's scale: n samples from `debut`, `pas` seconds apart,
// the sum of its pulses (amplitude / echelle times the wavelet), clipped to +-Ecretage. All zero
// without a scale.
std::vector<double> Sismogramme(const std::vector<Impulsion>& impulsions, double echelle, double debut,
                                double pas, int n);

// The stations of a section unless the pupil places others: one every 5 degrees from 5 to 180.
std::vector<int> StationsParDefaut();

} // namespace sondavel
