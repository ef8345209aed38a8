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

std::string TexteTempsCsvCompare(const std::vector<int>& temps, const std::string& modele,
                                 const std::vector<int>& reelle) {
    std::string texte = "\xEF\xBB\xBF";
    texte += "Modèle : ";
    // One line: a name cannot break the table.
    for (char c : modele)
        texte += (c == '\r' || c == '\n') ? ' ' : c;
    texte += "\r\n";
    texte += EnteteTempsCsv;
    texte += ';';
    texte += EnteteReelleCsv;
    texte += "\r\n";
    for (int degre = 0; degre < NbDegres; ++degre) {
        texte += std::to_string(degre);
        texte += ';';
        Cellule(texte, temps, degre);
        texte += ';';
        Cellule(texte, reelle, degre);
        texte += "\r\n";
    }
    return texte;
}

} // namespace sondavel
