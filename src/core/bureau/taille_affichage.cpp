/*
 * Checks a display size read as text, turns it into a scale factor and tests whether a window fits
 * at it. Numbers go through from_chars and to_chars, which ignore the locale.
 */
#include "core/bureau/taille_affichage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sondavel {

int TailleValide(const std::string& texte) {
    int pourcent = 0;
    const char* fin = texte.data() + texte.size();
    const auto [lu, erreur] = std::from_chars(texte.data(), fin, pourcent);
    // The whole text must be the number: "150%" stops before the end and " 125" fails at its
    // leading space, so both give 100.
    if (erreur != std::errc() || lu != fin)
        return 100;
    return std::find(TaillesAffichage.begin(), TaillesAffichage.end(), pourcent) != TaillesAffichage.end()
               ? pourcent
               : 100;
}

std::string FacteurEchelle(int pourcent, double facteurBureau) {
    // Written as a negation so that NaN, which fails every comparison, also falls back to 1.
    if (!(facteurBureau > 0) || !std::isfinite(facteurBureau))
        facteurBureau = 1;
    // A desktop factor of 1.25 at 150 % gives 1.875.
    const double facteur = facteurBureau * pourcent / 100.0;
    char texte[32];
    const auto [fin, erreur] = std::to_chars(texte, texte + sizeof texte, facteur);
    return erreur == std::errc() ? std::string(texte, fin) : std::string("1");
}

bool TientALaTaille(int largeur, int hauteur, int pourcent, int ecranLargeur, int ecranHauteur) {
    // A window of n pixels at 100 % takes n * pourcent / 100 of the screen's.
    return static_cast<long long>(largeur) * pourcent <= static_cast<long long>(ecranLargeur) * 100 &&
           static_cast<long long>(hauteur) * pourcent <= static_cast<long long>(ecranHauteur) * 100;
}

} // namespace sondavel
