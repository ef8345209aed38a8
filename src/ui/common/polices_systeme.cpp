#include "ui/common/polices_systeme.h"

#ifdef SONDAVEL_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

namespace sondavel {

LecturePolicesSysteme::LecturePolicesSysteme() {
#ifdef SONDAVEL_FONTCONFIG
    try {
        fil_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself when it first needs a font.
    }
#endif
    // Elsewhere (Windows) the system's fonts are listed by Qt itself, quickly.
}

LecturePolicesSysteme::~LecturePolicesSysteme() {
    Attendre();
}

void LecturePolicesSysteme::Attendre() {
    if (fil_.joinable())
        fil_.join();
}

} // namespace sondavel
