#include "core/page/temps_csv.h"

#include "core/modele/ray_tracer.h"

namespace sondavel {

std::string TexteTempsCsv(const std::vector<int>& temps) {
    std::string texte = "\xEF\xBB\xBF";
    texte += EnteteTempsCsv;
    texte += "\r\n";
    for (int degre = 0; degre < NbDegres; ++degre) {
        texte += std::to_string(degre);
        texte += ';';
        if (degre < static_cast<int>(temps.size()) && temps[degre] > 0)
            texte += std::to_string(temps[degre]);
        texte += "\r\n";
    }
    return texte;
}

} // namespace sondavel
