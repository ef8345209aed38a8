#include "ui/main/demarrage.h"

#include "ui/common/icone.h"
#include "ui/common/police.h"
#include "ui/common/traduction_qt.h"

namespace sondavel {

void PreparerApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("SONDAVEL"));
    QApplication::setWindowIcon(IconeSondavel());
    QApplication::setFont(PoliceInterface());
    // The desktop's menu entry and icon (installed as fr.sondavel.Sondavel.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.sondavel.Sondavel"));
    InstallerTraductionQt(application);
    // The menu bars stay in their windows, whose layouts count them (a desktop's global menu would
    // take them out); and Qt then does not look for one on the session bus, which costs start-up time.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

} // namespace sondavel
