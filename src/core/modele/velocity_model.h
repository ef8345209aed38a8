#pragma once

#include <array>

namespace sondavel {

// Number of velocity samples from the surface (0) to the centre of the Earth (250).
inline constexpr int NbEchantillons = 251;

// P-wave velocities in km/s; sample i stands for the depth i * RayonTerre / 250 km.
using VelocityProfile = std::array<double, NbEchantillons>;

// The usual model (index 0) and the entered model (index 1).
using Profils = std::array<VelocityProfile, 2>;

inline constexpr int RayonTerreDefaut = 6370;     // km
inline constexpr int IndiceNoyauDefaut = 119;     // first sample of the core
inline constexpr double CeleriteDefautKmS = 6.72; // entered model at start-up

// Fills profils[0] with the usual model and every sample of profils[1] with celeriteDefaut.
void InitModeleUsuel(Profils& profils, int indiceNoyau = IndiceNoyauDefaut,
                     double celeriteDefaut = CeleriteDefautKmS);

// Sample index of a point at distance r km from the centre: Round(|R - r| * 250 / R), kept in 0..250.
int IndiceProfondeur(double r, int rayonTerre = RayonTerreDefaut);

// The entered model is unusable when its last sample is exactly 0: the trace then falls back
// to the usual model. Returns the index of the profile to trace with.
int ModeleApresRepli(const Profils& profils, int modeleActif);

// A velocity the tracer can step with: finite and strictly positive.
bool CeleriteUtilisable(double v);

// True when every sample of the profile is a usable velocity.
bool ProfilUtilisable(const VelocityProfile& profil);

} // namespace sondavel
