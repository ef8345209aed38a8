#pragma once

#include "core/modele/velocity_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace sondavel {

// One line of a layered Earth model: depth (km), P and S velocities (km/s), density (g/cm3).
struct PointModele {
    double profondeur = 0;
    double vp = 0;
    double vs = 0;
    double densite = 0;
};

// A discontinuity named in a model file ("mantle", "outer-core", "inner-core"…) and its depth.
struct DiscontinuiteNommee {
    std::string nom;
    double profondeur = 0;
};

// A model as read from its file: points by increasing depth, from the surface (depth 0) down.
// Two points at the same depth are the two sides of a discontinuity, the upper one first.
struct ModeleTerre {
    std::vector<PointModele> points;
    std::vector<DiscontinuiteNommee> discontinuites;
};

// What reading a model file gives: the model, or a French sentence saying what is wrong (with
// the line number) when the file is refused.
struct LectureModele {
    bool ok = false;
    std::string erreur;
    ModeleTerre modele;
};

// ".tvel" files: two header lines, then one line per point: depth, Vp, Vs, density.
LectureModele LireTvel(std::string_view texte);

// ".nd" files ("named discontinuities"): lines of depth, Vp, Vs, density (and optionally Qp, Qs);
// a line holding only a name ("mantle", "outer-core", "inner-core", or "moho", "cmb", "icb")
// names the discontinuity at the depth of the points around it.
LectureModele LireNd(std::string_view texte);

// P velocity at a depth: linear between the model's points; at a discontinuity, the deeper side.
// The depth must lie within the model (0 to its last point).
double CeleritePA(const ModeleTerre& modele, double profondeur);
// The same for the S velocity (0 in a liquid layer).
double CeleriteSA(const ModeleTerre& modele, double profondeur);

// The program's profile from a model: sample i takes the P velocity at depth
// i * rayonTerre / 250 km (25.48 km apart). The depths are the model's own, not stretched: the
// program's Earth is 6370 km in radius and the models' 6371 km, so the last sample takes the
// model's velocity at 6370 km and the model's last kilometre is left out. A model that stops
// above the deepest sample is refused.
struct EchantillonnageModele {
    bool ok = false;
    std::string erreur;
    VelocityProfile profil{};
};
// With onde = TypeOnde::S the samples take the S velocities, sampled in the same way.
EchantillonnageModele EchantillonnerModele(const ModeleTerre& modele, int rayonTerre = RayonTerreDefaut,
                                           TypeOnde onde = TypeOnde::P);

// The reference Earth models built into the program.
enum class ModeleReference { Iasp91, Ak135, Prem };
inline constexpr ModeleReference ModelesReference[] = {ModeleReference::Iasp91, ModeleReference::Ak135,
                                                       ModeleReference::Prem};

// The name the user sees: "iasp91", "ak135", "PREM".
std::string_view NomModeleReference(ModeleReference modele);
// The model's file as built in (the text of iasp91.tvel, ak135.tvel or prem.nd).
std::string_view TexteModeleReference(ModeleReference modele);
// Reads the built-in file with the parser of its format.
LectureModele LireModeleReference(ModeleReference modele);

// The usual model of S waves: iasp91's S velocities, sampled as "Modèles de référence" samples
// them (its outer core, liquid, has a velocity of 0).
VelocityProfile ModeleUsuelS(int rayonTerre = RayonTerreDefaut);

} // namespace sondavel
