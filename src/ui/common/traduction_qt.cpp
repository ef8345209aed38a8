#include "ui/common/traduction_qt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sondavel {

bool InstallerTraductionQt(QCoreApplication& application) {
    auto* traduction = new QTranslator(&application);
    if (!traduction->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduction;
        return false;
    }
    return QCoreApplication::installTranslator(traduction);
}

} // namespace sondavel
