#include "updater/ui/NuvradoProgramm.h"

#include "common/KvHelp.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/KvQtTexts.h"
#include "common/ui/MessageVarnikUi.h"
#include "updater/ui/UNuvrado.h"

#include <QCoreApplication>

TNuvradoProgramm::TNuvradoProgramm(QStringList params, QString programFolder)
    : m_params(std::move(params)), m_programFolder(std::move(programFolder))
{
}

TNuvradoProgramm::~TNuvradoProgramm() = default;

void TNuvradoProgramm::Starten()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kolvanti Nuvrado"));
    InitTypeDefQV(m_programFolder);
    InitNuvradoTools(m_params);
    SetApplicationHelpFile(QStringLiteral("KOLVANTI_HELP_D.HLP"));
    InstallMessageDialogs();
    LoadMessageDialogTexts();
    InstallHelpWindow();
    InstallKvQtTexts();
    m_wizard = std::make_unique<TFormNuvrado>(m_params);
    m_wizard->show();
    QObject::connect(m_wizard.get(), &QDialog::finished, QCoreApplication::instance(), &QCoreApplication::quit);
}
