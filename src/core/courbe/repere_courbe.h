#pragma once

namespace sondavel {

// The plot's frame: epicentral distance 0..180 degrees across, time 0..TempsMax() seconds upward,
// in the rectangle of pixels whose top-left corner is (gauche, haut).
class RepereCourbe {
public:
    RepereCourbe() = default;
    // tempsPlusGrand: the largest time to show; the axis ends at the next whole graduation.
    RepereCourbe(int gauche, int haut, int largeur, int hauteur, double tempsPlusGrand);

    int Gauche() const { return gauche_; }
    int Haut() const { return haut_; }
    int Droite() const { return gauche_ + largeur_; }
    int Bas() const { return haut_ + hauteur_; }
    double TempsMax() const { return tempsMax_; }
    double PasTemps() const { return pasTemps_; }

    // Pixel of a distance and of a time (not rounded).
    double X(double degres) const;
    double Y(double secondes) const;

    // The whole degree under pixel column x, or -1 when x lies more than half a degree outside
    // the frame.
    int DegreSous(double x) const;
    // The time at pixel row y.
    double TempsSous(double y) const;

    // The graduation of the time axis for a largest time t: the smallest step among 1, 2, 2.5 and 5
    // times a power of ten that covers t (at least 100 s) in at most 8 steps.
    static double PasGraduation(double t);

private:
    int gauche_ = 0;
    int haut_ = 0;
    int largeur_ = 180;
    int hauteur_ = 100;
    double tempsMax_ = 100;
    double pasTemps_ = 100;
};

} // namespace sondavel
