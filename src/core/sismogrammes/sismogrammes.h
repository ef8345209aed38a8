#pragma once

#include "core/modele/analyse_modele.h"

#include <vector>

namespace sondavel {

// Seismograms of a model: at a station on the surface, every wave of the model that arrives there
// (every branch of its travel-time curve, from the model's analysis) is drawn as one short pulse
// of a fixed shape that starts at the wave's arrival time, its height given by geometric spreading
// alone. Not modelled: attenuation, what a wave loses crossing or reflecting off an interface, the
// free surface, waves diffracted around the core or reflected off it, conversions between P and S,
// the seismometer's response, the duration of the rupture, noise, surface waves.

// The pulse's shape: the ground still until the wave arrives, then a damped oscillation that starts
// at once (period PeriodeOndelette, its swings falling by e every AmortissementOndelette seconds),
// brought smoothly to rest over its last seconds and still from DureeOndelette on. Its first swing,
// upward, peaks at 1 about a second after the start: the first motion a pupil points is the
// arrival itself. t in seconds after the arrival.
inline constexpr double DureeOndelette = 10.0;        // s
inline constexpr double PeriodeOndelette = 5.0;       // s
inline constexpr double AmortissementOndelette = 3.0; // s
double Ondelette(double t);
// How far the wavelet swings around t whatever the phase of its oscillation (its decay and its
// taper): at least |Ondelette(t)|, 0 where the ground is still.
double EnveloppeOndelette(double t);

// One pulse of a station's seismogram. The model is held in 251 shells of constant velocity: one
// wave of a smooth Earth arrives there as many close branches (a small fold of the travel-time
// curve at every step of velocity). The arrivals of one family that come within EcartImpulsion of
// the first arrival of their group make one pulse starting at that first arrival, their energies
// added (the rays they carry are those the smooth wave would carry, not one ray counted many
// times). A later arrival starts a pulse of its own, even if each arrival is close to the one before:
// waves that arrive seconds apart (the core's three waves near 150 degrees) stay apart.
inline constexpr double EcartImpulsion = 2.0; // s
struct Impulsion {
    double temps = 0;     // s after the earthquake: the first arrival of the group, where the pulse starts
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
// the sum of its pulses (amplitude / echelle times the wavelet started at the pulse's time), clipped
// to +-Ecretage. All zero without a scale.
std::vector<double> Sismogramme(const std::vector<Impulsion>& impulsions, double echelle, double debut,
                                double pas, int n);

// The seismogram drawn one column at a time, n columns `pas` seconds wide, the k-th centred on
// debut + k pas: in each, the lowest and the highest of the seismogram inside it (taken every
// FinesseColonnes seconds at most), the earlier one first. A line from one to the other in every
// column shows each swing at its full height and a pulse's start in the column where it lies, however
// wide the columns (a section 800 pixels wide gives each one almost 2 s, longer than a pulse's first
// swing). `impulsion`: the pulse that moves the ground most in the column, by the envelope of its
// wavelet times its height (so that a pulse keeps its colour where its wavelet crosses zero), -1 when
// none reaches `seuil`. All zero without a scale.
inline constexpr double FinesseColonnes = 0.05; // s
struct ColonneSismogramme {
    double premier = 0;
    double second = 0;
    int impulsion = -1; // index in `impulsions`
};
std::vector<ColonneSismogramme> SismogrammeEnColonnes(const std::vector<Impulsion>& impulsions,
                                                      double echelle, double debut, double pas, int n,
                                                      double seuil);

// The stations of a section unless the pupil places others: one every 5 degrees from 5 to 180.
std::vector<int> StationsParDefaut();

} // namespace sondavel
