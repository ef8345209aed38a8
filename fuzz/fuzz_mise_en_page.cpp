// The page layout arithmetic of the print window and the print rectangles, over every setting the
// window lets through (rows and columns 1..10, gap 0..200, margins 0..100, A4/A3 either way) and any
// picture proportion. An accepted layout must fit its copies inside the page.
#include "lecteur.h"

#include "core/page/mise_en_page.h"

#include <cmath>
#include <cstdlib>

using namespace sondavel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sondavel_fuzz::Lecteur lecteur(data, size);
    EtatMiseEnPage e;
    const int format = lecteur.Entre(0, 3);
    e.LargeurPageMm = (format & 1) ? 297 : 210;
    e.HauteurPageMm = (format & 1) ? 420 : 297;
    if (format & 2)
        std::swap(e.LargeurPageMm, e.HauteurPageMm);
    e.NbLignes = lecteur.Entre(1, 10);
    e.NbColonnes = lecteur.Entre(1, 10);
    e.EspaceMm = lecteur.Entre(0, 200);
    e.MargeGaucheMm = lecteur.Entre(0, 100);
    e.MargeDroiteMm = lecteur.Entre(0, 100);
    e.MargeHautMm = lecteur.Entre(0, 100);
    e.MargeBasMm = lecteur.Entre(0, 100);
    e.Proportion =
        (lecteur.Lire<std::uint8_t>() & 1) ? lecteur.Lire<double>() : lecteur.Entre(1, 10000) / 100.0;

    const ResultatMiseEnPage r = CalculerMiseEnPage(e);
    if (r.avertissement)
        return 0;
    const EtatMiseEnPage& f = r.etat;
    if (f.LargeurImageMm < TailleMinimaleMm || f.HauteurImageMm < TailleMinimaleMm)
        std::abort();
    // The copies and the gaps between them fit inside the margins, and the margins only grew.
    if (f.MargeGaucheMm + f.MargeDroiteMm + f.NbColonnes * f.LargeurImageMm +
            (f.NbColonnes - 1) * f.EspaceMm >
        f.LargeurPageMm)
        std::abort();
    if (f.MargeHautMm + f.MargeBasMm + f.NbLignes * f.HauteurImageMm + (f.NbLignes - 1) * f.EspaceMm >
        f.HauteurPageMm)
        std::abort();
    if (f.MargeGaucheMm < e.MargeGaucheMm || f.MargeHautMm < e.MargeHautMm)
        std::abort();
    if (r.cadre.largeur < 0 || r.cadre.hauteur < 0)
        std::abort();

    ReglagesImpression g;
    g.LargeurPageMm = f.LargeurPageMm;
    g.LargeurImageMm = f.LargeurImageMm;
    g.HauteurImageMm = f.HauteurImageMm;
    g.EspaceMm = f.EspaceMm;
    g.MargeHautMm = f.MargeHautMm;
    g.MargeGaucheMm = f.MargeGaucheMm;
    g.NbLignes = f.NbLignes;
    g.NbColonnes = f.NbColonnes;
    g.NombreCopies = lecteur.Entre(-5, 99);
    // A4 printable widths from 72 to 2400 dpi.
    const double largeurPx = lecteur.Entre(500, 24000);
    const PlanImpression plan = CalculerImpression(g, largeurPx);
    if (plan.copies < 1)
        std::abort();
    if (static_cast<int>(plan.rectangles.size()) != f.NbLignes * f.NbColonnes)
        std::abort();
    for (const RectanglePixels& rect : plan.rectangles) {
        if (rect.gauche < 0 || rect.haut < 0 || rect.largeur <= 0 || rect.hauteur <= 0)
            std::abort();
        // Inside the printable width, give or take the rounding of each step.
        if (rect.gauche + rect.largeur > largeurPx + 2 * f.NbColonnes + 2)
            std::abort();
    }
    return 0;
}
