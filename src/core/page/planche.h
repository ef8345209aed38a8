#pragma once

#include <vector>

namespace sondavel {

// A rectangle on the sheet, in millimetres from its top-left corner.
struct RectMm {
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;
};

// The smallest whole factor k such that a picture `pixels` wide, drawn k times larger and printed
// `millimetres` wide, has at least `ppi` pixels per inch (at least 1).
int FacteurAgrandissement(int pixels, double millimetres, int ppi);

// Pixels per inch of a picture `pixels` wide printed `millimetres` wide.
double PixelsParPouce(int pixels, double millimetres);

// Where the pictures of an exported sheet go: side by side in equal columns inside the margins,
// each as large as its column and the height left for it allow, keeping its proportion
// (height / width), centred in its column and set against the top margin; under the tallest
// picture, after `ecart`, the text (caption and legend) across the whole width, `hauteurTexte`
// high.
struct DispositionPlanche {
    std::vector<RectMm> images;
    RectMm texte;
};
DispositionPlanche DisposerPlanche(double largeurPage, double hauteurPage, double marge, double ecart,
                                   double hauteurTexte, const std::vector<double>& proportions);

} // namespace sondavel
