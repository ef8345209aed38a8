#pragma once

#include <cstddef>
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
// high; under the text, after `ecart` again when `hauteurBloc` is positive, the block (the pupil's
// answer, a text) across the whole width, `hauteurBloc` high. The pictures shrink to leave room
// for both.
struct DispositionPlanche {
    std::vector<RectMm> images;
    RectMm texte;
    RectMm bloc; // no height when there is no block
};
DispositionPlanche DisposerPlanche(double largeurPage, double hauteurPage, double marge, double ecart,
                                   double hauteurTexte, double hauteurBloc,
                                   const std::vector<double>& proportions);

// How many entries of a legend go on a line `largeur` mm long, each taking `largeurEntree` mm
// (swatch, text and the room after it): as many as fit, at least 1 and at most `plafond`.
int ColonnesLegende(double largeur, double largeurEntree, int plafond);

// The lines ruled for the pupil's answer in the block `bloc`, under its heading `hautTitre` high:
// their heights on the sheet, `interligne` apart, the first one `interligne` under the heading,
// as many as the block holds.
std::vector<double> LignesReglees(const RectMm& bloc, double hautTitre, double interligne);

// The height a block needs for `n` ruled lines under a heading `hautTitre` high.
double HauteurPourLignes(int n, double hautTitre, double interligne);

// A line of a laid-out text: its top and bottom from the top of the text; `avecSuivante`: a heading
// that stays in the same column as the line after it.
struct LigneTexte {
    double haut = 0;
    double bas = 0;
    bool avecSuivante = false;
};

// A text set in columns of about equal height: the first line of each column (the first column
// begins at line 0) and the height of the tallest column. A column never ends on a heading whose
// next line would begin the following one, unless it would hold nothing else; there may be fewer
// columns than asked when the lines allow no better.
struct ColonnesTexte {
    std::vector<std::size_t> debuts;
    double hauteur = 0;
};
ColonnesTexte CouperEnColonnes(const std::vector<LigneTexte>& lignes, int colonnes);

} // namespace sondavel
