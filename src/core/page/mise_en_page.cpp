#include "core/page/mise_en_page.h"

#include "core/modele/arrondi.h"

#include <cmath>

namespace sondavel {

ResultatMiseEnPage CalculerMiseEnPage(const EtatMiseEnPage& depart) {
    ResultatMiseEnPage r;
    r.etat = depart;
    EtatMiseEnPage& e = r.etat;
    const double p = e.Proportion;

    // Nothing to lay out: no row or column, or a picture without width or height.
    if (e.NbColonnes < 1 || e.NbLignes < 1 || !std::isfinite(p) || !(p > 0)) {
        r.avertissement = true;
        return r;
    }

    // Width of a cell; the copy must be more than 5 mm wide and, at that width, high.
    // The comparisons are made on doubles so that an extreme proportion cannot overflow.
    const int largeurCellule =
        (e.LargeurPageMm - e.MargeGaucheMm - e.MargeDroiteMm - (e.NbColonnes - 1) * e.EspaceMm) /
        e.NbColonnes;
    if (largeurCellule <= TailleMinimaleMm || !(ArrondiPairReel(largeurCellule * p) > TailleMinimaleMm)) {
        r.avertissement = true;
        return r;
    }
    e.LargeurImageMm = largeurCellule;

    const int hauteurCellule =
        (e.HauteurPageMm - e.MargeHautMm - e.MargeBasMm - (e.NbLignes - 1) * e.EspaceMm) / e.NbLignes;

    if (ArrondiPairReel(e.LargeurImageMm * p) > hauteurCellule) {
        // The height limits the copy; centre the block across the page.
        e.HauteurImageMm = hauteurCellule;
        e.LargeurImageMm = ArrondiPair(hauteurCellule / p);
        const int reste = e.LargeurPageMm - e.MargeGaucheMm - e.MargeDroiteMm -
                          e.LargeurImageMm * e.NbColonnes - (e.NbColonnes - 1) * e.EspaceMm;
        if (reste >= 2) {
            e.MargeGaucheMm += reste / 2;
            e.MargeDroiteMm += reste / 2;
            r.margesGaucheDroiteChangees = true;
        }
    } else {
        // The width limits the copy; centre the block down the page.
        e.HauteurImageMm = ArrondiPair(e.LargeurImageMm * p);
        const int reste = e.HauteurPageMm - e.MargeHautMm - e.MargeBasMm - e.HauteurImageMm * e.NbLignes -
                          (e.NbLignes - 1) * e.EspaceMm;
        if (reste >= 2) {
            e.MargeHautMm += reste / 2;
            e.MargeBasMm += reste / 2;
            r.margesHautBasChangees = true;
        }
    }

    // Too small after fitting. A very tall picture can come out too narrow when its height
    // limits it: that is refused as well, rather than printing copies a few tenths of a
    // millimetre wide.
    if (e.HauteurImageMm < TailleMinimaleMm || e.LargeurImageMm < TailleMinimaleMm) {
        r.avertissement = true;
        return r;
    }

    e.LargeurUtileMm = e.LargeurPageMm - e.MargeDroiteMm - e.MargeGaucheMm;
    e.HauteurUtileMm = e.HauteurPageMm - e.MargeBasMm - e.MargeHautMm;

    r.cadre.haut = ArrondiPair(e.MargeHautMm * EchelleApercu) + 2;
    r.cadre.hauteur = ArrondiPair(e.HauteurUtileMm * EchelleApercu);
    r.cadre.gauche = ArrondiPair(e.MargeGaucheMm * EchelleApercu) + 2;
    r.cadre.largeur = ArrondiPair(e.LargeurUtileMm * EchelleApercu);

    r.tailleImage = std::to_string(e.LargeurImageMm) + " x " + std::to_string(e.HauteurImageMm);
    return r;
}

PlanImpression CalculerImpression(const ReglagesImpression& g, double largeurImprimablePx) {
    PlanImpression plan;
    plan.copies = g.NombreCopies > 0 ? g.NombreCopies : 1;
    if (g.LargeurPageMm <= 0 || !std::isfinite(largeurImprimablePx) || largeurImprimablePx <= 0)
        return plan;

    const double k = largeurImprimablePx / g.LargeurPageMm;
    plan.k = k;
    plan.largeurCopie = ArrondiPair(g.LargeurImageMm * k);
    plan.hauteurCopie = ArrondiPair(g.HauteurImageMm * k);
    plan.pasColonne = ArrondiPair((g.EspaceMm + g.LargeurImageMm) * k);
    plan.pasLigne = ArrondiPair((g.EspaceMm + g.HauteurImageMm) * k);
    plan.decalageGauche = ArrondiPair(g.MargeGaucheMm * k);
    plan.decalageHaut = ArrondiPair(g.MargeHautMm * k);

    for (int i = 0; i < g.NbLignes; ++i)
        for (int j = 0; j < g.NbColonnes; ++j)
            plan.rectangles.push_back({plan.decalageGauche + j * plan.pasColonne,
                                       plan.decalageHaut + i * plan.pasLigne, plan.largeurCopie,
                                       plan.hauteurCopie});
    return plan;
}

ReglagesImpression ReglagesPour(const EtatMiseEnPage& e, int nombreCopies) {
    ReglagesImpression g;
    g.LargeurPageMm = e.LargeurPageMm;
    g.LargeurImageMm = e.LargeurImageMm;
    g.HauteurImageMm = e.HauteurImageMm;
    g.EspaceMm = e.EspaceMm;
    g.MargeHautMm = e.MargeHautMm;
    g.MargeGaucheMm = e.MargeGaucheMm;
    g.NbLignes = e.NbLignes;
    g.NbColonnes = e.NbColonnes;
    g.NombreCopies = nombreCopies;
    return g;
}

void ConvertirPixelsEnGris(std::uint32_t* pixels, std::size_t nombre) {
    for (std::size_t i = 0; i < nombre; ++i)
        pixels[i] = GrisDe(pixels[i]);
}

} // namespace sondavel
