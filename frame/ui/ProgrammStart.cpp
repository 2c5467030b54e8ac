/*
 * Brings the program up in a fixed order and takes it down again. Starten sets the basics, claims
 * the single-instance lock, installs the form-independent services, creates the forms and then
 * connects the services that need them. The destructor cuts those connections, destroys the forms
 * and afterwards removes the sources the forms use.
 */
#include "frame/ui/ProgrammStart.h"

#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/KvApplication.h"
#include "common/ui/KvHtmlHintUi.h"
#include "common/ui/KvQtTexts.h"
#include "base/Sprachauswahl.h"
#include "common/ui/MessageVarnikUi.h"
#include "catalogue/UKatalogDaten.h"
#include "base/LoadProgress.h"
#include "base/UTools.h"
#include "catalogue/UDBModul.h"
#include "fixings/UStrukturHtml.h"
#include "platform/KvDatabase.h"
#include "frame/UTrasseDienste.h"
#include "frame/doppelterStart.h"
#include "frame/ui/ErgebnisAnbindung.h"
#include "frame/ui/ProgrammDienste.h"
#include "frame/ui/StuecklisteAnbindung.h"
#include "frame/ui/DruckDienste.h"
#include "frame/ui/SeitenDienste.h"
#include "frame/ui/StartForms.h"
#include "frame/ui/UInputZahl.h"
#include "base/ui/QtUebersetzung.h"
#include "base/ui/ULogo.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UProgressLoad.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <exception>
#include <utility>

namespace {

// Uses QMessageBox directly because the lock check runs before InstallMessageDialogs.
void ShowPlainMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kolvanti"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

TKolvantiProgramm::TKolvantiProgramm(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

TKolvantiProgramm::~TKolvantiProgramm()
{
    // The forms go first of all the services that reach them.
    ProgrammDiensteEntfernen();
    // Must run before m_forms.reset(), since it still detaches hooks from the anchor page and the
    // result view.
    ErgebnisLoesen();
    m_forms.reset();
    SetKvTextSource(nullptr);
    StrukturHtml::SetTextQuelle(nullptr);
    SetTablePasswordHandler(nullptr);
    // Deleting a null pointer does nothing, so a logo that is already gone needs no check.
    delete FormLogo.data();
    SetLoadProgressSink(nullptr);
    TRegistryAdvanced::KeepUnwritableSettings({});
}

// Returns 0 once the main window is shown, and 1 if the lock is taken or the start fails.
int TKolvantiProgramm::Starten()
{
    InitTypeDefQV(m_programFolder);
    // settings that cannot be stored are kept for this run and told once
    TMainForm::EinstellungenImSpeicherHalten();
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
    SetKvTextSource([](int nr) { return GetText(nr); });
    StrukturHtml::SetTextQuelle(&GetText);
    // the catalogue tables' password goes to the catalogue's connections
    SetTablePasswordHandler([](const QString& Password) { KvDatabase::SetPassword(TDatMod::GetDatabaseName(), Password); });
    InstallKvQtTexts();
    InstallHtmlHint();
    InstallLoadProgressWindow();
    InstallZahlEingabe();
    StuecklisteAnbinden();

    try {
        ShowLogo();
        m_forms = std::make_unique<TStartForms>();
        m_forms->CreateAll();
        if (FormLG)
            QtUebersetzungFolgen(*FormLG);
        ProgrammDiensteEinrichten();
        SeitenDiensteEinrichten();
        // Has to follow ProgrammDiensteEinrichten, which would otherwise overwrite the
        // ErgebnisLeeren set here.
        ErgebnisAnbinden();
        DruckDiensteEinrichten();
        HideLogo();
        MainForm->show();
    } catch (const EStartAbbruch&) {
        // An aborted start ends without a message at this point; only the return value reports it.
        m_forms.reset();
        return 1;
    } catch (const std::exception& e) {
        // The forms already created are destroyed before the message appears.
        m_forms.reset();
        if (auto* app = qobject_cast<TKvApplication*>(QCoreApplication::instance()))
            app->ShowException(QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
