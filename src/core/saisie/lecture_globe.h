#pragma once

#include <string>

namespace sondavel {

// Rays per repaint during a trace: vitTrace x Round(nbTraces / 10); 10 when that cannot be computed.
int CalculerCadence(long long vitTrace, int nbTraces);

// What the user is told after a trace in which `perdus` of the `total` rays had to be given up
// (a velocity the trace cannot use, or a ray kept under the surface by the model): those rays
// have no arrival time. Empty when none was given up.
std::string MessageRaisPerdus(int perdus, int total);

// What the frame beside the globe says after a trace was stopped ("Arrêter le tracé", Échap) when
// `arrives` of the `total` rays had come back to the surface: "Tracé arrêté : 12 rais sur 201
// étaient revenus en surface ; les autres ont été abandonnés."
std::string NoteTraceArrete(int arrives, int total);

} // namespace sondavel
