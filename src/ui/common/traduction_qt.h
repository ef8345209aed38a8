#pragma once

#include <QCoreApplication>

namespace sondavel {

// Installs Qt's own French translations (standard buttons and dialogs) on the application,
// whatever the user's locale. False when they cannot be found (package qt6-translations-l10n).
bool InstallerTraductionQt(QCoreApplication& application);

} // namespace sondavel
