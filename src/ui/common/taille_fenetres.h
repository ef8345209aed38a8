#pragma once

#include <QProcessEnvironment>

#include <functional>

namespace sondavel {

// The size every window is shown at (« Afficher › Taille »), kept in the program's settings and
// applied at start through the window system's scale factor, so that text, globe and pictures grow
// together and stay sharp (the pictures are drawn at the screen's pixel ratio).

// The size kept in the settings (100 when none is, or when it is not one of the sizes offered).
int TailleEnregistree();
// Keeps `pourcent` in the settings for the next start.
void EnregistrerTaille(int pourcent);

// Before the application object exists: asks the window system to show the windows at the size
// kept in the settings, on top of the scale factor the desktop may already ask for. Returns it.
int AppliquerTailleEnregistree();
// The size the windows are shown at since start: 100 unless AppliquerTailleEnregistree said
// otherwise.
int TailleEnCours();

// Starts the program again (its own executable, with no argument, in the environment the program
// was started in: the size it set for itself is not passed on); false when it could not.
bool Redemarrer();
QProcessEnvironment EnvironnementDuRedemarrage();
// Tests see the restart with their own function (nullptr restores the real one).
void RemplacerRedemarrage(std::function<bool()> fonction);

} // namespace sondavel
