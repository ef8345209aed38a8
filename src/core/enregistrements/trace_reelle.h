#pragma once

#include "core/modele/analyse_modele.h"

#include <vector>

namespace sondavel {

// A real record drawn on a picture: its samples gathered by pixel column, its height scale, and the
// model's arrival times at its distance, which is not a whole degree.

// The smallest and largest sample of a column; `vide` when no sample falls in it.
struct ColonneTrace {
    float min = 0;
    float max = 0;
    bool vide = true;
};

// The samples x (the first at `debut` seconds, `pas` apart) gathered into n columns of `largeur`
// seconds each, the first starting at t0. A one-day record at 100 Hz on a 1000-pixel section is one
// pass over its samples, without copying them.
std::vector<ColonneTrace> ColonnesTrace(const std::vector<float>& x, double debut, double pas, double t0,
                                        double largeur, int n);

// The largest |sample - reference| from t0 to t1 seconds; 0 when no sample lies there.
double AmplitudeTrace(const std::vector<float>& x, double debut, double pas, double t0, double t1,
                      double reference = 0);

// The mean of the samples (0 without any), in double precision.
double MoyenneTrace(const std::vector<float>& x);

// The first arrival of the analysed model at `degres` from the focus, interpolated between the whole
// degrees around it when a wave arrives at both, else the nearer one's; -1 when none arrives there.
double TempsPremierA(const AnalyseModele& analyse, double degres);
// The family of the first arrival at the whole degree nearest `degres`.
FamilleOnde FamillePremierA(const AnalyseModele& analyse, double degres);

} // namespace sondavel
