/*
 * Keeps one process-wide flag, initially false; once raised, it stays set until cancelled.
 */
#include "ui/common/arret.h"

namespace sondavel {

namespace {
bool fin = false;
}

bool FinDuProgrammeDemandee() {
    return fin;
}
void DemanderFinDuProgramme() {
    fin = true;
}
void AnnulerFinDuProgramme() {
    fin = false;
}

} // namespace sondavel
