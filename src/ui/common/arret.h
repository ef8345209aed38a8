#pragma once

namespace sondavel {

// Set once when the program is ending (the main window is closing). The long operations that run
// inside their handler (the ray trace, the Moho animation) check it every time they process events
// and end at once, so that the program can quit cleanly from the middle of one of them.
bool FinDuProgrammeDemandee();
void DemanderFinDuProgramme();
// For tests that build several main windows in one process.
void AnnulerFinDuProgramme();

} // namespace sondavel
