#include "core/page/temps_csv.h"

#include "core/modele/arrondi.h"
#include "core/modele/ray_tracer.h"
#include "core/sismogrammes/sismogrammes.h"

#include <cmath>

namespace sondavel {

namespace {

void Cellule(std::string& texte, const std::vector<int>& temps, int degre) {
    if (degre < static_cast<int>(temps.size()) && temps[static_cast<std::size_t>(degre)] > 0)
        texte += std::to_string(temps[static_cast<std::size_t>(degre)]);
}

// A number of 0 or more to `decimales` (1 or 2) places, with a decimal comma; nothing for a
// negative or unbounded one.
void Decimal(std::string& texte, double t, int decimales) {
    if (!(t >= 0) || !(t < 1e9))
        return;
    const long long facteur = decimales == 1 ? 10 : 100;
    const long long n = ArrondiPair64(t * static_cast<double>(facteur));
    std::string fraction = std::to_string(n % facteur);
    fraction.insert(0, static_cast<std::size_t>(decimales) - fraction.size(), '0');
    texte += std::to_string(n / facteur);
    texte += ',';
    texte += fraction;
}

// A time to the tenth of a second, with a decimal comma; nothing for a negative time.
void CelluleDixiemes(std::string& texte, const std::vector<double>& temps, int degre) {
    if (degre >= static_cast<int>(temps.size()))
        return;
    Decimal(texte, temps[static_cast<std::size_t>(degre)], 1);
}

// A text cell: quoted (its quotes doubled) when it holds a separator, a quote or a line end, so
// that a name cannot break the table.
void CelluleTexte(std::string& texte, const std::string& valeur) {
    if (valeur.find_first_of(";\"\r\n") == std::string::npos) {
        texte += valeur;
        return;
    }
    texte += '"';
    for (char c : valeur) {
        if (c == '"')
            texte += '"';
        texte += c;
    }
    texte += '"';
}

// The first line of a file: the model's name on one line.
void LigneModele(std::string& texte, const std::string& modele) {
    texte += "Modèle : ";
    for (char c : modele)
        texte += (c == '\r' || c == '\n') ? ' ' : c;
    texte += "\r\n";
}

} // namespace

std::string TexteTempsCsv(const std::vector<int>& temps) {
    std::string texte = "\xEF\xBB\xBF";
    texte += EnteteTempsCsv;
    texte += "\r\n";
    for (int degre = 0; degre < NbDegres; ++degre) {
        texte += std::to_string(degre);
        texte += ';';
        Cellule(texte, temps, degre);
        texte += "\r\n";
    }
    return texte;
}

std::string EnteteComparaisonCsv(TypeOnde onde) {
    return std::string("Distance épicentrale (°);Rais tracés (s);Modèle, tous ses rais (s);Modèle de "
                       "référence iasp91") +
           (onde == TypeOnde::S ? " en ondes S" : "") + ", même calcul (s)";
}

std::string TexteTempsCsvCompare(const std::vector<int>& traces, const std::string& modele,
                                 const std::vector<double>& calcule, const std::vector<double>& reelle,
                                 TypeOnde onde, const std::vector<Pointe>& pointes) {
    std::string texte = "\xEF\xBB\xBF";
    LigneModele(texte, modele);
    texte += EnteteComparaisonCsv(onde);
    texte += "\r\n";
    for (int degre = 0; degre < NbDegres; ++degre) {
        texte += std::to_string(degre);
        texte += ';';
        Cellule(texte, traces, degre);
        for (const std::vector<double>* colonne : {&calcule, &reelle}) {
            texte += ';';
            CelluleDixiemes(texte, *colonne, degre);
        }
        texte += "\r\n";
    }
    if (pointes.empty())
        return texte;
    texte += "\r\n";
    texte += TitrePointesCsv;
    texte += "\r\n";
    texte += EntetePointesCsv;
    texte += "\r\n";
    for (const Pointe& p : pointes) {
        texte += std::to_string(p.degre);
        texte += ';';
        Decimal(texte, p.temps, 1);
        texte += ';';
        CelluleTexte(texte, NomPointe(p));
        texte += "\r\n";
    }
    return texte;
}

std::string TexteSismogrammesCsv(const AnalyseModele& analyse, const std::vector<int>& stations,
                                 const std::string& modele) {
    std::string texte = "\xEF\xBB\xBF";
    LigneModele(texte, modele);
    texte += EnteteSismogrammesCsv;
    texte += "\r\n";
    const double echelle = EchelleSection(analyse);
    for (int degre : stations) {
        const std::vector<Impulsion> impulsions = ImpulsionsStation(analyse, degre);
        if (impulsions.empty())
            texte += std::to_string(degre) + ";;;\r\n";
        for (const Impulsion& i : impulsions) {
            texte += std::to_string(degre);
            texte += ';';
            if (i.famille == FamilleOnde::Directe)
                Decimal(texte, i.temps, 1);
            texte += ';';
            if (i.famille == FamilleOnde::Traversante)
                Decimal(texte, i.temps, 1);
            texte += ';';
            if (echelle > 0 && std::isfinite(i.amplitude))
                Decimal(texte, i.amplitude / echelle, 2);
            texte += "\r\n";
        }
    }
    return texte;
}

} // namespace sondavel
