#pragma once

#include <QApplication>

namespace sondavel {

// What the program sets up before its first window: its name, icon, menu entry and font, and
// Qt's own dialogs and buttons in French whatever the user's locale.
void PreparerApplication(QApplication& application);

} // namespace sondavel
