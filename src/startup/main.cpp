// Sondavel: start-up of the program.
#include "ui/common/icone.h"
#include "ui/common/police.h"
#include "ui/common/traduction_qt.h"
#include "ui/info/app.h"
#include "ui/info/info.h"
#include "ui/main/form_sondavel.h"

#include <QApplication>

using namespace sondavel;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SONDAVEL"));
    QApplication::setWindowIcon(IconeSondavel());
    QApplication::setFont(PoliceInterface());

    // The desktop's menu entry and icon (installed as fr.sondavel.Sondavel.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.sondavel.Sondavel"));

    // Qt's own dialogs and buttons speak French, whatever the user's locale.
    InstallerTraductionQt(app);

    // The main window first (it creates the print layout and Moho windows), then the information
    // and about windows. They belong to the main window: closing it ends the program.
    auto* mainForm = new TMainForm;
    mainForm->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* formInfo = new TFormInfo(mainForm);
    auto* aPropos = new TAPropos(mainForm);
    mainForm->setFenetresInfo(formInfo, aPropos);
    mainForm->showMaximized();

    const int code = app.exec();
    delete mainForm;
    return code;
}
