#include "core/page/temps_csv.h"

#include "core/modele/arrondi.h"
#include "core/modele/ray_tracer.h"

namespace sondavel {

namespace {

void Cellule(std::string& texte, const std::vector<int>& temps, int degre) {
    if (degre < static_cast<int>(temps.size()) && temps[static_cast<std::size_t>(degre)] > 0)
        texte += std::to_string(temps[static_cast<std::size_t>(degre)]);
}

// A time to the tenth of a second, with a decimal comma; nothing for a negative time.
void CelluleDixiemes(std::string& texte, const std::vector<double>& temps, int degre) {
    if (degre >= static_cast<int>(temps.size()))
        return;
    const double t = temps[static_cast<std::size_t>(degre)];
    if (!(t >= 0) || !(t < 1e9))
        return;
    const long long dixiemes = ArrondiPair64(t * 10);
    texte += std::to_string(dixiemes / 10);
    texte += ',';
    texte += std::to_string(dixiemes % 10);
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
        texte += ';';
        Cellule(texte, traces, degre);
        for (const std::vector<double>* colonne : {&calcule, &reelle}) {
            texte += ';';
            CelluleDixiemes(texte, *colonne, degre);
        }
        texte += "\r\n";
    }
    return texte;
}

} // namespace sondavel
