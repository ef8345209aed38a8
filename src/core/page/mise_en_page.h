#pragma once

// Page layout arithmetic of the print window, and the print rectangles and grey levels of the
// print routine. No Qt here: the window reads its controls into these structs and shows the result.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sondavel {

// Scale of the page preview: pixels per millimetre.
inline constexpr double EchelleApercu = 0.6;

// Smallest size of a copy, in millimetres: a copy must be more than this wide and high before the
// sizes are fitted, and at least this high (and wide) after.
inline constexpr int TailleMinimaleMm = 5;

// The lengths of the layout, in whole millimetres, as the window keeps them in its fields.
struct EtatMiseEnPage {
    int LargeurPageMm = 210;
    int HauteurPageMm = 297;
    int MargeGaucheMm = 10;
    int MargeDroiteMm = 10;
    int MargeHautMm = 10;
    int MargeBasMm = 10;
    int EspaceMm = 5;
    int NbLignes = 1;
    int NbColonnes = 1;
    double Proportion = 1.0; // picture height / width
    int LargeurImageMm = 0;
    int HauteurImageMm = 0;
    int LargeurUtileMm = 190;
    int HauteurUtileMm = 277;
    // The sheet's sides, whatever the orientation (A4: 297 x 210, A3: 420 x 297).
    int GrandCoteMm = 297;
    int PetitCoteMm = 210;
};

// A layout that was never set up: every length zero.
inline constexpr EtatMiseEnPage MiseEnPageVide{0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0, 0, 0, 0};

// A rectangle in pixels: left, top, width, height.
struct RectanglePixels {
    int gauche = 0;
    int haut = 0;
    int largeur = 0;
    int hauteur = 0;
    bool operator==(const RectanglePixels&) const = default;
};

// What a verification gives the window.
struct ResultatMiseEnPage {
    // The fields after the verification (also after a refusal: margins widened before the
    // refusal keep their new values).
    EtatMiseEnPage etat;
    // The copies are too small: show the red warning; nothing below is to be shown.
    bool avertissement = false;
    // The margins the verification widened, to be written back into their boxes.
    bool margesGaucheDroiteChangees = false;
    bool margesHautBasChangees = false;
    // Where the area inside the margins goes in the page preview (2-pixel border included).
    RectanglePixels cadre;
    // The size of one copy as the window shows it, "190 x 198".
    std::string tailleImage;
};

// The verification: fits rows x columns of copies of the picture, keeping its proportions, inside
// the margins; the copies fill their cell in the limiting direction and the block is centred in
// the other one by widening its two margins (an odd spare millimetre stays right or bottom).
// Refused (avertissement) when the copies would be too small; also when the layout cannot be
// computed at all (no rows or columns, a picture with no width or height).
ResultatMiseEnPage CalculerMiseEnPage(const EtatMiseEnPage& etat);

// The settings that the print routine reads from the layout window.
struct ReglagesImpression {
    int LargeurPageMm = 210;
    int LargeurImageMm = 0;
    int HauteurImageMm = 0;
    int EspaceMm = 5;
    int MargeHautMm = 10;
    int MargeGaucheMm = 10;
    int NbLignes = 1;
    int NbColonnes = 1;
    int NombreCopies = 1;
};

// Where the copies go on the page, in device pixels from the top-left corner of the printable area.
struct PlanImpression {
    double k = 0; // device pixels per millimetre
    int largeurCopie = 0;
    int hauteurCopie = 0;
    int pasColonne = 0;
    int pasLigne = 0;
    int decalageGauche = 0;
    int decalageHaut = 0;
    int copies = 1; // the printer's copy count: at least 1
    // Row after row, left to right within a row.
    std::vector<RectanglePixels> rectangles;
};

// `largeurImprimablePx` is the printable width in device pixels for the chosen orientation.
// A page width of 0 or less (a window that was never set up) gives no rectangle.
PlanImpression CalculerImpression(const ReglagesImpression& reglages, double largeurImprimablePx);

// What the print routine reads from a layout, with the number of copies.
ReglagesImpression ReglagesPour(const EtatMiseEnPage& etat, int nombreCopies);

// The grey of a pixel 0xAARRGGBB: opaque, R = G = B = (61 R + 174 G + 21 B) div 256.
// A grey pixel keeps its level, so converting twice changes nothing more.
constexpr std::uint32_t GrisDe(std::uint32_t argb) {
    const std::uint32_t r = (argb >> 16) & 0xFF;
    const std::uint32_t v = (argb >> 8) & 0xFF;
    const std::uint32_t b = argb & 0xFF;
    const std::uint32_t i = (61 * r + 174 * v + 21 * b) / 256;
    return 0xFF000000u | (i << 16) | (i << 8) | i;
}

// Converts pixels 0xAARRGGBB in place.
void ConvertirPixelsEnGris(std::uint32_t* pixels, std::size_t nombre);

} // namespace sondavel
