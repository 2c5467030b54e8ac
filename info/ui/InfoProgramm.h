#pragma once
// The information program's start, shared by main() and the tests that drive
// the running program: the module start-up and the information dialog, shown.

#include <QString>
#include <QStringList>

#include <memory>

class TFormInfo;

class TInfoProgramm {
public:
    // `params`: the command-line parameters without the program itself.
    // `programFolder` empty: the folder of the running executable.
    explicit TInfoProgramm(QStringList params, QString programFolder = QString());
    ~TInfoProgramm();
    TInfoProgramm(const TInfoProgramm&) = delete;
    TInfoProgramm& operator=(const TInfoProgramm&) = delete;

    // Everything before the event loop; the dialog is shown. Its end
    // (finished) ends the application's event loop.
    void Starten();
    TFormInfo* Form() const { return m_form.get(); }

private:
    QStringList m_params;
    QString m_programFolder;
    std::unique_ptr<TFormInfo> m_form;
};
