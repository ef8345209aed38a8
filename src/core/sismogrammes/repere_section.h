#pragma once

#include "core/modele/analyse_modele.h"

#include <vector>

namespace sondavel {

// The record section's frame: time 0..TempsMax() seconds across, from the earthquake; epicentral
// distance 0..180 degrees downward (0 at the top, as the globe's outline runs from the focus), in
// the rectangle of pixels whose top-left corner is (gauche, haut).
class RepereSection {
public:
    RepereSection() = default;
    // tempsPlusGrand: the last time to show; the axis ends at the next whole graduation.
    RepereSection(int gauche, int haut, int largeur, int hauteur, double tempsPlusGrand);

    int Gauche() const { return gauche_; }
    int Haut() const { return haut_; }
    int Droite() const { return gauche_ + largeur_; }
    int Bas() const { return haut_ + hauteur_; }
    double TempsMax() const { return tempsMax_; }
    double PasTemps() const { return pasTemps_; } // between two graduations of the time axis

    // Pixel of a time and of a distance (not rounded).
    double X(double secondes) const;
    double Y(double degres) const;
    // Pixels per second, and per degree.
    double PixelsParSeconde() const { return largeur_ / tempsMax_; }
    double PixelsParDegre() const { return hauteur_ / 180.0; }

    // The time at pixel column x; the whole degree nearest pixel row y, or -1 when y lies more than
    // half a degree outside the frame.
    double TempsSous(double x) const;
    int DegreSous(double y) const;

private:
    int gauche_ = 0;
    int haut_ = 0;
    int largeur_ = 100;
    int hauteur_ = 180;
    double tempsMax_ = 100;
    double pasTemps_ = 100;
};

// The close-up of one station: a stretch of time, debut..fin seconds, across the pixels from
// `gauche`, with graduations every PasTemps() seconds.
class RepereGrosPlan {
public:
    RepereGrosPlan() = default;
    RepereGrosPlan(int gauche, int largeur, double debut, double fin);

    int Gauche() const { return gauche_; }
    int Droite() const { return gauche_ + largeur_; }
    double Debut() const { return debut_; }
    double Fin() const { return fin_; }
    double PasTemps() const { return pasTemps_; }
    double X(double secondes) const;
    double TempsSous(double x) const;
    double PixelsParSeconde() const { return largeur_ / (fin_ - debut_); }

private:
    int gauche_ = 0;
    int largeur_ = 100;
    double debut_ = 0;
    double fin_ = 100;
    double pasTemps_ = 20;
};

// The stretch a station's close-up shows, around the times of its pulses (and iasp91's first
// arrival there, for comparing): from MargeGrosPlan seconds before the first to as much after the
// last, at least DureeGrosPlan seconds in all, never before the earthquake; the first DureeGrosPlan
// seconds without any time.
inline constexpr double MargeGrosPlan = 40;
inline constexpr double DureeGrosPlan = 150;
RepereGrosPlan CadreGrosPlan(const std::vector<double>& temps, int gauche, int largeur);

// The last time a section of the model shows: its last arrival at any whole degree, and the
// whole pulse it starts (DureeOndelette); 0 without an arrival.
double FinSection(const AnalyseModele& analyse);

} // namespace sondavel
