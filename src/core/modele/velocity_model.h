#pragma once

#include <array>
#include <cstdint>

namespace sondavel {

// Number of velocity samples from the surface (0) to the centre of the Earth (250).
inline constexpr int NbEchantillons = 251;

// P-wave velocities in km/s; sample i stands for the depth i * RayonTerre / 250 km.
using VelocityProfile = std::array<double, NbEchantillons>;

// The waves a profile describes. A P profile holds P-wave velocities, an S profile S-wave ones,
// where a velocity of exactly 0 is a liquid layer (S waves do not travel through a liquid).
enum class TypeOnde : std::uint8_t { P = 0, S = 1 };

// The usual model (index 0) and the entered model (index 1).
using Profils = std::array<VelocityProfile, 2>;

inline constexpr int RayonTerreDefaut = 6370;     // km
inline constexpr int IndiceNoyauDefaut = 119;     // first sample of the core
inline constexpr double CeleriteDefautKmS = 6.72; // entered model at start-up
// The entered S model before the pupil draws one: the P default divided by the square root of 3,
// the ratio of the two velocities in most rocks.
inline constexpr double CeleriteDefautSKmS = 3.88;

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

// The first sample a trace of `onde` waves cannot use, -1 when all are usable. For S waves a
// velocity of exactly 0 below the surface is a liquid layer, where the rays stop: it is usable;
// at the surface (where the rays start) it is not.
int PremierEchantillonInutilisable(const VelocityProfile& profil, TypeOnde onde);

// The first sample of a liquid layer of an S profile (a velocity of exactly 0 below the surface),
// -1 when the profile has none.
int PremierEchantillonLiquide(const VelocityProfile& profil);

} // namespace sondavel
