#include "ui/common/traduction_qt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sondavel {

bool InstallerTraductionQt(QCoreApplication& application) {
    auto* traduction = new QTranslator(&application);
    // Beside the program first (the Windows installation carries them), then Qt's own folder.
    const QLocale francais(QLocale::French, QLocale::France);
    for (const QString& dossier : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (traduction->load(francais, QStringLiteral("qtbase"), QStringLiteral("_"), dossier))
            return QCoreApplication::installTranslator(traduction);
    }
    delete traduction;
    return false;
}

} // namespace sondavel
