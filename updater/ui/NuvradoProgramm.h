#pragma once
// The update program's start, shared by main() and the tests that drive the
// running program: the module start-up and the wizard, shown.

#include <QString>
#include <QStringList>

#include <memory>

class TFormNuvrado;

class TNuvradoProgramm {
public:
    // `params`: the command-line parameters without the program itself.
    // `programFolder` empty: the folder of the running executable.
    explicit TNuvradoProgramm(QStringList params, QString programFolder = QString());
    ~TNuvradoProgramm();
    TNuvradoProgramm(const TNuvradoProgramm&) = delete;
    TNuvradoProgramm& operator=(const TNuvradoProgramm&) = delete;

    // Everything before the event loop; the wizard is shown. Its end
    // (finished) ends the application's event loop.
    void Starten();
    TFormNuvrado* Wizard() const { return m_wizard.get(); }

private:
    QStringList m_params;
    QString m_programFolder;
    std::unique_ptr<TFormNuvrado> m_wizard;
};
