#pragma once

#include <thread>

namespace sondavel {

// The system's font configuration (fontconfig's files and caches) is read the first time a font
// is asked for, which takes about ten milliseconds. Made before the QApplication, this object
// reads it on a thread of its own while Qt starts; Attendre() must be called before the first
// use of a font (the destructor waits too).
class LecturePolicesSysteme {
public:
    LecturePolicesSysteme();
    ~LecturePolicesSysteme();
    LecturePolicesSysteme(const LecturePolicesSysteme&) = delete;
    LecturePolicesSysteme& operator=(const LecturePolicesSysteme&) = delete;

    void Attendre();

private:
    std::thread fil_;
};

} // namespace sondavel
