#pragma once

#include <string>

namespace sondavel {

// Why the file at `chemin` (UTF-8) is not one a reader may open, in French without the file's name
// (« c'est un dossier », « ce n'est pas un fichier ordinaire »…); empty for an ordinary file. Looked
// at without opening it: a named pipe with no writer would block whoever opens it for good, a
// device would never end. Symbolic links are followed.
std::string RefusFichierOrdinaire(const std::string& chemin);

} // namespace sondavel
