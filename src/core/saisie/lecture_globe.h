#pragma once

#include <string>
#include <vector>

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

// Beside the globe's read-out at whole degree `degre`: what the model itself does there, from its
// analysis (`tempsPremier`, its first arrival in seconds per degree, negative where none): "Le
// modèle y fait arriver une onde à 640 s." or "Aucune onde du modèle n'arrive ici (zone d'ombre du
// modèle)."; where the model sends a wave but none of the `nbTraces` drawn rays arrived
// (`tempsTraces`, -1 where none), how far apart the drawn rays land; where a drawn ray arrived in
// the model's shadow zone (its shells are not the model as drawn), why. Empty outside 0..180.
std::string LectureDuModele(const std::vector<double>& tempsPremier, const std::vector<int>& tempsTraces,
                            int degre, int nbTraces);

} // namespace sondavel
