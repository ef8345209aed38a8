#include "core/page/planche.h"

#include <algorithm>
#include <cmath>

namespace sondavel {

namespace {
constexpr double MmParPouce = 25.4;
} // namespace

double PixelsParPouce(int pixels, double millimetres) {
    return millimetres > 0 ? pixels * MmParPouce / millimetres : 0;
}

int FacteurAgrandissement(int pixels, double millimetres, int ppi) {
    if (pixels <= 0 || millimetres <= 0)
        return 1;
    // k pixels * pixels >= ppi * millimetres / 25.4
    const double k = std::ceil(ppi * millimetres / (MmParPouce * pixels) - 1e-9);
    return std::max(1, static_cast<int>(k));
}

DispositionPlanche DisposerPlanche(double largeurPage, double hauteurPage, double marge, double ecart,
                                   double hauteurTexte, double hauteurBloc,
                                   const std::vector<double>& proportions) {
    DispositionPlanche d;
    const double largeurZone = largeurPage - 2 * marge;
    const double sousTexte = hauteurBloc > 0 ? ecart + hauteurBloc : 0;
    const double hauteurImages = hauteurPage - 2 * marge - hauteurTexte - ecart - sousTexte;
    const auto n = static_cast<double>(proportions.size());
    double basImages = marge;
    if (!proportions.empty() && largeurZone > 0 && hauteurImages > 0) {
        const double colonne = (largeurZone - (n - 1) * ecart) / n;
        for (std::size_t i = 0; i < proportions.size(); ++i) {
            const double p = proportions[i] > 0 ? proportions[i] : 1;
            const double largeur = std::min(colonne, hauteurImages / p);
            RectMm r;
            r.largeur = largeur;
            r.hauteur = largeur * p;
            r.x = marge + static_cast<double>(i) * (colonne + ecart) + (colonne - largeur) / 2;
            r.y = marge;
            d.images.push_back(r);
            basImages = std::max(basImages, r.y + r.hauteur);
        }
    }
    d.texte = RectMm{marge, basImages + ecart, largeurZone, hauteurTexte};
    if (hauteurBloc > 0) {
        // Down to the bottom margin: pictures narrower than their room leave it to the block.
        const double haut = d.texte.y + hauteurTexte + ecart;
        d.bloc = RectMm{marge, haut, largeurZone, std::max(hauteurBloc, hauteurPage - marge - haut)};
    } else {
        d.bloc = RectMm{marge, d.texte.y + hauteurTexte, largeurZone, 0};
    }
    return d;
}

int ColonnesLegende(double largeur, double largeurEntree, int plafond) {
    const int n = largeurEntree > 0 ? static_cast<int>(std::floor(largeur / largeurEntree + 1e-9)) : plafond;
    return std::clamp(n, 1, std::max(plafond, 1));
}

std::vector<double> LignesReglees(const RectMm& bloc, double hautTitre, double interligne) {
    std::vector<double> lignes;
    if (!(interligne > 0))
        return lignes;
    const double bas = bloc.y + bloc.hauteur + 1e-9;
    for (double y = bloc.y + hautTitre + interligne; y <= bas; y += interligne)
        lignes.push_back(y);
    return lignes;
}

double HauteurPourLignes(int n, double hautTitre, double interligne) {
    return hautTitre + std::max(n, 0) * interligne;
}

namespace {

// The columns that a column height `h` gives, filled in order; a column ends before a heading whose
// next line it cannot take.
ColonnesTexte Remplir(const std::vector<LigneTexte>& lignes, double h) {
    ColonnesTexte c;
    const std::size_t n = lignes.size();
    std::size_t i = 0;
    while (i < n) {
        c.debuts.push_back(i);
        const double haut = lignes[i].haut;
        std::size_t j = i + 1; // a line taller than h still goes somewhere
        while (j < n && lignes[j].bas - haut <= h + 1e-9)
            ++j;
        while (j < n && j - 1 > i && lignes[j - 1].avecSuivante)
            --j;
        c.hauteur = std::max(c.hauteur, lignes[j - 1].bas - haut);
        i = j;
    }
    return c;
}

} // namespace

ColonnesTexte CouperEnColonnes(const std::vector<LigneTexte>& lignes, int colonnes) {
    if (lignes.empty())
        return {};
    // The least height that the columns allow is one of the heights from a line's top to a later
    // line's bottom: the first of them, from the smallest, that needs no more columns than asked.
    std::vector<double> hauteurs;
    for (std::size_t i = 0; i < lignes.size(); ++i)
        for (std::size_t j = i; j < lignes.size(); ++j)
            hauteurs.push_back(lignes[j].bas - lignes[i].haut);
    std::sort(hauteurs.begin(), hauteurs.end());
    for (double h : hauteurs) {
        ColonnesTexte c = Remplir(lignes, h);
        if (c.debuts.size() <= static_cast<std::size_t>(std::max(colonnes, 1)))
            return c;
    }
    return Remplir(lignes, hauteurs.back());
}

} // namespace sondavel
