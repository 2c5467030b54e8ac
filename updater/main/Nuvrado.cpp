// The update program: runs the update wizard when its first parameter is
// exactly "Starten", and ends at once otherwise.

#include "common/ui/KvApplication.h"
#include "common/ui/HelpWindow.h"
#include "common/KvHelp.h"
#include "common/ui/MessageVarnikUi.h"
#include "updater/NuvradoStart.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "updater/ui/UNuvrado.h"
#include "common/ui/KvQtTexts.h"

#include <QStringList>

int main(int argc, char** argv)
{
    QStringList params;
    for (int i = 1; i < argc; ++i)
        params << QString::fromLocal8Bit(argv[i]);
    // Before any window or application object exists.
    if (!ShouldRunUpdate(params))
        return 0;

    TKvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kolvanti Nuvrado"));
    app.setApplicationDisplayName(QStringLiteral("Kolvanti Nuvrado"));
    InitTypeDefQV();
    InitNuvradoTools(params);
    SetApplicationHelpFile(QStringLiteral("KOLVANTI_HELP_D.HLP"));
    InstallMessageDialogs();
    LoadMessageDialogTexts();
    InstallHelpWindow();
    InstallKvQtTexts();

    TFormNuvrado wizard(params);
    wizard.show();
    QObject::connect(&wizard, &QDialog::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
