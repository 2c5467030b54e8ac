#include "info/ui/InfoProgramm.h"

#include "common/KvHelp.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/InfoForms.h"
#include "common/ui/KvQtTexts.h"
#include "common/ui/MessageVarnikUi.h"

#include <QCoreApplication>
#include <QGuiApplication>

TInfoProgramm::TInfoProgramm(QStringList params, QString programFolder)
    : m_params(std::move(params)), m_programFolder(std::move(programFolder))
{
}

TInfoProgramm::~TInfoProgramm() = default;

void TInfoProgramm::Starten()
{
    QCoreApplication::setApplicationName(QStringLiteral("Info Kolvanti 3.x"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Info Kolvanti 3.x"));
    InitTypeDefQV(m_programFolder);
    InitNuvradoTools(m_params);
    SetApplicationHelpFile(QStringLiteral("KOLVANTI_HELP_D.HLP"));
    // Message boxes (the update question among them) take their captions
    // and buttons from "Translate.ini", in the language of the texts.
    InstallMessageDialogs();
    LoadMessageDialogTexts();
    InstallHelpWindow();
    InstallKvQtTexts();
    m_form = std::make_unique<TFormInfo>(true);
    m_form->show();
    QObject::connect(m_form.get(), &QDialog::finished, QCoreApplication::instance(), &QCoreApplication::quit);
}
