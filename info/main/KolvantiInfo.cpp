// The information program: the information dialog with its update button and
// its further pages, as a program of its own. Several copies may run.

#include "common/ui/HelpWindow.h"
#include "common/ui/InfoForms.h"
#include "common/ui/KvApplication.h"
#include "common/KvHelp.h"
#include "common/ui/MessageVarnikUi.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/KvQtTexts.h"

int main(int argc, char** argv)
{
    TKvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Info Kolvanti 3.x"));
    app.setApplicationDisplayName(QStringLiteral("Info Kolvanti 3.x"));
    InitTypeDefQV();
    InitNuvradoTools();
    SetApplicationHelpFile(QStringLiteral("KOLVANTI_HELP_D.HLP"));
    // The dialog texts of this program stay those of the platform: it has
    // no language table of its own to load them from.
    InstallMessageDialogs();
    InstallHelpWindow();
    InstallKvQtTexts();

    TFormInfo form(true);
    form.show();
    QObject::connect(&form, &QDialog::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
