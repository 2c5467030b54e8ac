// The main program: module start-up in dependency order, the single-instance
// check, the start forms behind the splash, the event loop, and the forms
// freed in the reverse order of their creation.

#include "common/ui/KvApplication.h"
#include "base/LoadProgress.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "catalogue/UKatalogDaten.h"
#include "base/UTools.h"
#include "frame/UTrasseDienste.h"
#include "frame/doppelterStart.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/MessageVarnikUi.h"
#include "frame/ui/StartForms.h"
#include "frame/ui/UInputZahl.h"
#include "base/ui/ULogo.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UProgressLoad.h"

#include <QMessageBox>

#include <exception>

namespace {

void ShowPlainMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kolvanti"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

int main(int argc, char** argv)
{
    TKvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kolvanti"));

    InitTypeDefQV();
    if (!AcquireRunOne(RunOneLockFolder())) {
        ShowPlainMessage(TranslatedText(224));
        return 1;
    }
    InitNuvradoTools();
    InitDefaultRecords();
    TrasseDiensteEinrichten();
    InitTempDir();
    InstallMessageDialogs();
    InstallHelpWindow();
    InstallLoadProgressWindow();
    InstallZahlEingabe();

    int rc = 0;
    try {
        ShowLogo();
        TStartForms forms;
        forms.CreateAll();
        HideLogo();
        MainForm->show();
        rc = app.exec();
    } catch (const EStartAbbruch&) {
        rc = 1;
    } catch (const std::exception& e) {
        app.ShowException(QString::fromUtf8(e.what()));
        rc = 1;
    }
    delete FormLogo.data();
    SetLoadProgressSink(nullptr);
    return rc;
}
