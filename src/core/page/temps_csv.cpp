#include "core/page/temps_csv.h"

#include "core/modele/ray_tracer.h"

namespace sondavel {

namespace {

void Cellule(std::string& texte, const std::vector<int>& temps, int degre) {
    if (degre < static_cast<int>(temps.size()) && temps[static_cast<std::size_t>(degre)] > 0)
        texte += std::to_string(temps[static_cast<std::size_t>(degre)]);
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
    return std::string("Distance épicentrale (°);Rais tracés (s);Modèle, toutes ses ondes (s);Terre réelle "
                       "iasp91") +
           (onde == TypeOnde::S ? " en ondes S" : "") + ", même calcul (s)";
}

std::string TexteTempsCsvCompare(const std::vector<int>& traces, const std::string& modele,
                                 const std::vector<int>& calcule, const std::vector<int>& reelle,
                                 TypeOnde onde) {
    std::string texte = "\xEF\xBB\xBF";
    texte += "Modèle : ";
    // One line: a name cannot break the table.
    for (char c : modele)
        texte += (c == '\r' || c == '\n') ? ' ' : c;
    texte += "\r\n";
    texte += EnteteComparaisonCsv(onde);
    texte += "\r\n";
    for (int degre = 0; degre < NbDegres; ++degre) {
        texte += std::to_string(degre);
        for (const std::vector<int>* colonne : {&traces, &calcule, &reelle}) {
            texte += ';';
            Cellule(texte, *colonne, degre);
        }
        texte += "\r\n";
    }
    return texte;
}

} // namespace sondavel
