#pragma once

#include <array>
#include <string>

namespace sondavel {

// The sizes the teacher can show the windows at, in percent of their own size: larger text and a
// larger globe for a projector at the back of a classroom.
inline constexpr std::array<int, 4> TaillesAffichage{100, 125, 150, 200};

// A size read from the settings: one of TaillesAffichage, else 100 (a missing, damaged or
// hand-edited value never makes the windows unusable).
int TailleValide(const std::string& texte);

// The scale factor that shows the windows at `pourcent`, on top of the one the desktop already
// asks for (`facteurBureau`, 1 when it asks for none), written as the window system reads it:
// "1.5", never "1,5" whatever the locale.
std::string FacteurEchelle(int pourcent, double facteurBureau);

// Whether a window of `largeur` x `hauteur` pixels at 100 % shows whole at `pourcent` on a screen
// area of `ecranLargeur` x `ecranHauteur` pixels at 100 %.
bool TientALaTaille(int largeur, int hauteur, int pourcent, int ecranLargeur, int ecranHauteur);

} // namespace sondavel
