#include "info/ui/InfoProgramm.h"

#include "common/ui/InfoForms.h"
#include "common/ui/KvApplication.h"

#include <QCoreApplication>
#include <QGuiApplication>

TInfoProgramm::TInfoProgramm(QStringList params, QString programFolder)
    : m_params(std::move(params)), m_programFolder(std::move(programFolder))
{
}

TInfoProgramm::~TInfoProgramm() = default;

void TInfoProgramm::Starten()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Info Kolvanti 3.x"));
    // Message boxes (the update question among them) take their captions
    // and buttons from "Translate.ini", in the language of the texts.
    StartCompanionProgram(QStringLiteral("Info Kolvanti 3.x"), m_programFolder, m_params);
    m_form = std::make_unique<TFormInfo>(true);
    m_form->show();
    QObject::connect(m_form.get(), &QDialog::finished, QCoreApplication::instance(), &QCoreApplication::quit);
}
