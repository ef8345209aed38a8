/*
 * Judges a path from its file status alone, and returns the refusal to show or an empty string.
 */
#include "core/enregistrements/fichier_ordinaire.h"

#include <filesystem>
#include <system_error>

namespace sondavel {

bool NomIllisible(const std::string& chemin) {
    // U+FFFD in UTF-8: what a name's undecodable bytes became.
    return chemin.find("\xEF\xBF\xBD") != std::string::npos;
}

std::string RefusFichierOrdinaire(const std::string& chemin) {
    namespace fs = std::filesystem;
    // Building from char8_t makes the path read as UTF-8 whatever the platform's narrow encoding.
    const fs::path p(std::u8string(chemin.begin(), chemin.end()));
    std::error_code erreur;
    const fs::file_status etat = fs::status(p, erreur);
    // Tested before the error code, which may also be set for a missing file.
    if (etat.type() == fs::file_type::not_found)
        return NomIllisible(chemin) ? TexteNomIllisible : "le fichier n'existe pas";
    if (erreur)
        return "le fichier est inaccessible";
    if (etat.type() == fs::file_type::directory)
        return "c'est un dossier";
    if (etat.type() != fs::file_type::regular)
        return "ce n'est pas un fichier ordinaire";
    return {};
}

} // namespace sondavel
