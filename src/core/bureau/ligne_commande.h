#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sondavel {

// What the command line asks of the program ("sondavel [OPTION]… [FICHIER]").
struct LigneCommande {
    enum class Demande {
        Ouvrir,  // open the window (and the file, when one is named)
        Aide,    // "-h", "--help": print the usage and end
        Version, // "--version": print the version and end
    };
    Demande demande = Demande::Ouvrir;
    // The names given, in their order: a model (.sdv) or a lesson (.sdvs). The program opens the
    // first one only.
    std::vector<std::string> fichiers;
    // The options the program does not know (ignored).
    std::vector<std::string> optionsInconnues;
};

// Reads the arguments that follow the program's name. "-h" or "--help" asks for the usage,
// "--version" for the version: the first of them that comes wins. "--" ends the options: every
// word after it is a file, even one that starts with "-". Before it, any other word that starts
// with "-" (but "-" alone) is an option the program does not know; an empty word is nothing.
LigneCommande LireLigneCommande(const std::vector<std::string>& arguments);

// The usage printed by "--help", in French, lines ended by "\n".
std::string TexteUsage();
// The version printed by "--version": "Sondavel <version>\n".
std::string TexteVersion(std::string_view version);

} // namespace sondavel
