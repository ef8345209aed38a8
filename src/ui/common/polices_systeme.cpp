#include "ui/common/polices_systeme.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace sondavel {

LecturePolicesSysteme::LecturePolicesSysteme() {
    try {
        fil_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself when it first needs a font.
    }
}

LecturePolicesSysteme::~LecturePolicesSysteme() {
    Attendre();
}

void LecturePolicesSysteme::Attendre() {
    if (fil_.joinable())
        fil_.join();
}

} // namespace sondavel
