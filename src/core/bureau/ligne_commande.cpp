/*
 * Sorts the program's arguments in one pass into files, unknown options and a request, and builds
 * the texts that answer the help and version requests. Reading prints nothing and stops at no
 * word.
 */
#include "core/bureau/ligne_commande.h"

namespace sondavel {

LigneCommande LireLigneCommande(const std::vector<std::string>& arguments) {
    LigneCommande ligne;
    bool options = true;
    bool demandeFaite = false;
    for (const std::string& mot : arguments) {
        if (mot.empty())
            continue;
        // This test comes first so that after "--" even "-h" or a second "--" is a file. front()
        // is valid here because empty words were skipped above.
        if (!options || mot == "-" || mot.front() != '-') {
            ligne.fichiers.push_back(mot);
        } else if (mot == "--") {
            options = false;
        } else if (mot == "-h" || mot == "--help" || mot == "--version") {
            if (!demandeFaite)
                ligne.demande =
                    mot == "--version" ? LigneCommande::Demande::Version : LigneCommande::Demande::Aide;
            // "--version -h" keeps Version: later requests change nothing, though the words after
            // them are still sorted.
            demandeFaite = true;
        } else {
            ligne.optionsInconnues.push_back(mot);
        }
    }
    return ligne;
}

std::string TexteUsage() {
    return "Utilisation : sondavel [OPTION]… [FICHIER]\n"
           "Ouvre Sondavel : les rais sismiques à travers un modèle du globe terrestre.\n"
           "FICHIER, un modèle (.sdv) ou une séance (.sdvs), est ouvert et tracé au démarrage ;\n"
           "un seul fichier à la fois.\n"
           "\n"
           "Options :\n"
           "  -h, --help     affiche cette aide et termine\n"
           "  --version      affiche la version et termine\n"
           "  --             la suite est un nom de fichier, même s'il commence par « - »\n";
}

std::string TexteVersion(std::string_view version) {
    return "Sondavel " + std::string(version) + "\n";
}

} // namespace sondavel
