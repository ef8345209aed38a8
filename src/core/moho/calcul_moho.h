#pragma once

#include <string>
#include <vector>

namespace sondavel {

// A decimal field of the Moho window: what it keeps of a value written into it.
struct ChampReel {
    double minimum;
    double maximum;
    int decimales;
    // Clamped into the range, then rounded to the shown decimals.
    double Ecrire(double v) const;
};

// The fields of the Moho window that the computation reads or writes.
inline constexpr ChampReel ChampDistSismo{1.0, 1000.0, 1};
inline constexpr ChampReel ChampDeltat{0.0, 100.0, 3};
inline constexpr ChampReel ChampCelerCroute{2.0, 8.0, 2};
inline constexpr ChampReel ChampCelerManteau{7.5, 9.0, 2};
inline constexpr ChampReel ChampTemps{0.0, 100.0, 3}; // TOD and TOR
inline constexpr int ProfFoyerMin = 0;
inline constexpr int ProfFoyerMax = 20;

// Which pair of inputs the user gives.
enum class ModeMoho {
    Decalage,     // the delay and the crust velocity (box `Deca`)
    TempsArrivee, // the two arrival times (box `TA`)
};

// Values of the window's fields when OK is pressed.
struct EntreesMoho {
    int profFoyer = 0;         // h, km
    double distSismo = 20;     // D, km
    double deltat = 6;         // delay, s
    double celerCroute = 6.3;  // Vc, km/s
    double celerManteau = 8.2; // Vm, km/s
    double tod = 0;            // direct arrival, s
    double tor = 0;            // reflected arrival, s
    ModeMoho mode = ModeMoho::Decalage;
};

enum class IssueMoho {
    Calcule,            // depth and times computed: show them and animate
    ArretSilencieux,    // zero delay or distance: nothing happens
    RefusOrdre,         // reflected arrival not after the direct one
    RefusTropRapide,    // implied crust velocity above its field's range
    RefusTropLent,      // implied crust velocity below its field's range
    RefusTempsDirectNul // direct arrival at 0 s: no velocity can be derived
};

struct ResultatMoho {
    IssueMoho issue = IssueMoho::ArretSilencieux;
    // The fields as they stand after the computation (written back into the window).
    EntreesMoho champs;
    // State of the window read by the animation.
    double Distance = 0;
    double Decalage = 0;
    double ProfFoyerKm = 0;
    double VCroute = 0;
    double VManteau = 0;
    double ProfMoho = 0;      // km
    double AngleReflechi = 0; // radians below the horizontal
    // The two arrival times as computed, s. The fields TOD and TOR stop at 100 s; the arrival
    // boxes tell these. In arrival-times mode they are the times the user typed.
    double TempsDirect = 0;
    double TempsReflechi = 0;
};

// What OK computes from the fields. On a refusal, `champs` still holds what was written before it
// (in arrival-times mode the delay is set before the velocity is checked).
ResultatMoho CalculerMoho(const EntreesMoho& entrees);

// The French text of a refusal, with '\r' where the line breaks; empty for the other outcomes.
std::string MessageMoho(IssueMoho issue);

// The computation told in sentences, for the printed section: the depth of the Moho, where the
// focus and the seismograph are, the delay or the arrival times given, the velocities and the
// arrival times computed (the real ones, past the top of their fields).
std::vector<std::string> TexteResultatsMoho(const ResultatMoho& resultat, const std::string& separateur);

// Texts of the results: depth "27,1 km", and the two arrival boxes.
std::string TexteProfMoho(double profMoho, const std::string& separateur);
std::string TexteArriveeDirecte(double tod, const std::string& separateur);
std::string TexteArriveeReflechie(double tor, const std::string& separateur);

} // namespace sondavel
