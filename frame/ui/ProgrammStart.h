#pragma once
// The program's start and end, shared by main() and the tests that drive the
// running program: module start-up in dependency order, the single-instance
// check, the start forms behind the splash and the first show of the main
// window; at the end the forms freed in the reverse order of their creation.

#include <QString>

#include <memory>

class TStartForms;

class TKolvantiProgramm {
public:
    // `programFolder` empty: the folder of the running executable.
    explicit TKolvantiProgramm(QString programFolder = QString());
    ~TKolvantiProgramm();
    TKolvantiProgramm(const TKolvantiProgramm&) = delete;
    TKolvantiProgramm& operator=(const TKolvantiProgramm&) = delete;

    // Everything before the event loop. Returns 0 when the main window is
    // shown, otherwise the exit code the program ends with (a second
    // instance, a start the user cancelled, an error already shown).
    int Starten();

private:
    QString m_programFolder;
    std::unique_ptr<TStartForms> m_forms;
};
