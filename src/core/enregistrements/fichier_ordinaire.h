#pragma once

#include <string>

namespace sondavel {

// Why the file at `chemin` (UTF-8) is not one a reader may open, in French without the file's name
// (« c'est un dossier », « ce n'est pas un fichier ordinaire »…); empty for an ordinary file. Looked
// at without opening it: a named pipe with no writer would block whoever opens it for good, a
// device would never end. Symbolic links are followed.
std::string RefusFichierOrdinaire(const std::string& chemin);

// A path whose name was not written in UTF-8 (an old USB stick, a name in Latin-1) comes to the
// program with its undecodable bytes replaced by U+FFFD, and cannot be opened under that name: when
// such a path is not found, the refusal says so rather than that the file does not exist.
bool NomIllisible(const std::string& chemin);
inline constexpr const char* TexteNomIllisible =
    "le nom du fichier (ou d'un de ses dossiers) contient des caractères d'un autre codage que l'UTF-8, "
    "que Sondavel ne peut pas ouvrir : renommez-le";

} // namespace sondavel
