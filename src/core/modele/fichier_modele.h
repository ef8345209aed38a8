#pragma once

#include "core/modele/velocity_model.h"

#include <cstddef>
#include <string>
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

// A file of S velocities starts with these 8 bytes, then holds its profile as a P file does
// (2016 bytes in all). Read as a little-endian double, the mark is not a number: a version of the
// program that knows only P files takes it for a surface velocity that no ray can use and refuses
// to trace the model, instead of tracing S velocities as P ones.
inline constexpr unsigned char MarqueFichierS[8] = {'S', 'D', 'V', 'S', 0x01, 0x00, 0xF8, 0x7F};
inline constexpr std::size_t TailleFichierModeleS = sizeof(MarqueFichierS) + TailleFichierModele;

// The bytes of a model file: a P profile exactly as EncoderModele writes it, an S profile after
// the mark.
std::vector<unsigned char> EncoderModele(const VelocityProfile& profil, TypeOnde onde);

// A model file as read: a P file as DecoderModele reads it (any length), or an S file (the mark,
// then the whole profile: a shorter one is refused with a French reason).
struct LectureFichierModele {
    bool ok = false;
    std::string erreur;
    TypeOnde onde = TypeOnde::P;
    VelocityProfile profil{};
};
LectureFichierModele LireFichierModele(const unsigned char* octets, std::size_t taille);

} // namespace sondavel
