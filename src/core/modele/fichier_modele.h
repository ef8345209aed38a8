#pragma once

#include "core/modele/velocity_model.h"

#include <cstddef>
#include <vector>

namespace sondavel {

// A model file (".sdv") holds one velocity profile: 251 IEEE doubles, little-endian, sample 0
// first, no header: 2008 bytes.
inline constexpr std::size_t TailleFichierModele = NbEchantillons * 8;

// The 2008 bytes of a profile, each sample bit for bit.
std::vector<unsigned char> EncoderModele(const VelocityProfile& profil);

// Reads a profile from the bytes of a file of any length. Starting from 0.0, each sample takes the
// next 8 bytes; once the data runs out (or only a partial value is left) every further sample
// repeats the last value read, so an empty file gives 251 zeros. Bytes after 2008 are ignored.
VelocityProfile DecoderModele(const unsigned char* octets, std::size_t taille);

} // namespace sondavel
