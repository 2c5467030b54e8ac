/*
 * Starts the companion program module before the wizard is built and shown, and ties the wizard's
 * end to the application's.
 */
#include "updater/ui/NuvradoProgramm.h"

#include "common/ui/KvApplication.h"
#include "updater/ui/UNuvrado.h"

#include <QCoreApplication>

TNuvradoProgramm::TNuvradoProgramm(QStringList params, QString programFolder)
    : m_params(std::move(params)), m_programFolder(std::move(programFolder))
{
}

// Defined here because the header only declares TFormNuvrado, and unique_ptr needs the complete
// type to delete it.
TNuvradoProgramm::~TNuvradoProgramm() = default;

void TNuvradoProgramm::Starten()
{
    StartCompanionProgram(QStringLiteral("Kolvanti Nuvrado"), m_programFolder, m_params);
    m_wizard = std::make_unique<TFormNuvrado>(m_params);
    m_wizard->show();
    // Needs the application object, so that must exist before Starten is called.
    QObject::connect(m_wizard.get(), &QDialog::finished, QCoreApplication::instance(), &QCoreApplication::quit);
}
