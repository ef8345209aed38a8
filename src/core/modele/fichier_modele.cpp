/*
 * Converts velocity profiles to and from the bytes of model files, working in memory only. The
 * overload that takes a wave type builds on the plain encoder and puts the S mark in front.
 * LireFichierModele looks for that mark to choose the wave type, then hands the samples to
 * DecoderModele.
 */
#include "core/modele/fichier_modele.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace sondavel {

std::vector<unsigned char> EncoderModele(const VelocityProfile& profil) {
    std::vector<unsigned char> octets(TailleFichierModele);
    for (int i = 0; i < NbEchantillons; ++i) {
        const auto bits = std::bit_cast<std::uint64_t>(profil[i]);
        // Shifting fixes the byte order whatever the machine's own: 1.0 (0x3FF0000000000000) ends
        // with F0, then 3F.
        for (int b = 0; b < 8; ++b)
            octets[8 * i + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    return octets;
}

VelocityProfile DecoderModele(const unsigned char* octets, std::size_t taille) {
    VelocityProfile profil{};
    double tampon = 0.0;
    for (int i = 0; i < NbEchantillons; ++i) {
        const std::size_t debut = 8 * static_cast<std::size_t>(i);
        // With 20 bytes, samples 0 and 1 are read; sample 2 would need 24, so it and the rest
        // repeat sample 1.
        if (octets && debut + 8 <= taille) {
            std::uint64_t bits = 0;
            for (int b = 0; b < 8; ++b)
                bits |= std::uint64_t(octets[debut + b]) << (8 * b);
            tampon = std::bit_cast<double>(bits);
        }
        profil[i] = tampon;
    }
    return profil;
}

std::vector<unsigned char> EncoderModele(const VelocityProfile& profil, TypeOnde onde) {
    std::vector<unsigned char> octets = EncoderModele(profil);
    if (onde == TypeOnde::S)
        octets.insert(octets.begin(), std::begin(MarqueFichierS), std::end(MarqueFichierS));
    return octets;
}

LectureFichierModele LireFichierModele(const unsigned char* octets, std::size_t taille) {
    LectureFichierModele lecture;
    const std::size_t marque = sizeof(MarqueFichierS);
    // The size is tested before memcmp, which would otherwise read past a buffer shorter than the
    // mark; such a buffer is decoded as P.
    if (octets && taille >= marque && std::memcmp(octets, MarqueFichierS, marque) == 0) {
        lecture.onde = TypeOnde::S;
        if (taille < TailleFichierModeleS) {
            lecture.erreur = "ce fichier de modèle d'ondes S est incomplet (" + std::to_string(taille) +
                             " octets au lieu de " + std::to_string(TailleFichierModeleS) + ").";
            return lecture;
        }
        lecture.profil = DecoderModele(octets + marque, TailleFichierModele);
    } else {
        lecture.profil = DecoderModele(octets, taille);
    }
    lecture.ok = true;
    return lecture;
}

} // namespace sondavel
