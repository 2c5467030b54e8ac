#pragma once
// The application object of the system's programs.
//
// Every exception that reaches an event handler ends here: its text is shown
// in an error box and the program goes on; none crosses Qt's event loop.
// It also carries the one rule for how long hints stay visible.

#include <QApplication>
#include <QStringList>

#include <functional>

class TKvApplication : public QApplication {
    Q_OBJECT
public:
    TKvApplication(int& argc, char** argv);
    ~TKvApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // How an exception text is shown; the default is a modal error box.
    // Tests replace it to see what would be shown.
    using TExceptionDisplay = std::function<void(const QString& text)>;
    void SetExceptionDisplay(TExceptionDisplay display);

    // Shows an exception text the way the event-loop boundary does.
    void ShowException(const QString& text);
    // Within a catch block: shows the exception being handled the way the
    // event-loop boundary does. For code that Qt calls inside its own
    // functions (a slot of a signal), where an exception must not unwind
    // through Qt's frames: their clean-up would be skipped.
    void ShowCurrentException();

    static TKvApplication* Instance();

private:
    TExceptionDisplay m_display;
    int m_showing = 0;
};

// The start-up of a companion program (the update and the information
// program), before its window: application name, program folder (empty: the
// folder of the running executable), the shared tools with `params`, the
// German help file, message boxes with captions and buttons from
// "Translate.ini", the help window and Qt's own texts in the program's
// language.
void StartCompanionProgram(const QString& applicationName, const QString& programFolder, const QStringList& params);

// Runs `fn` inside a slot of a signal: an exception it throws is shown the
// way the event-loop boundary shows it instead of unwinding through Qt's
// frames, whose clean-up it would skip.
template <class Fn>
void KvSlotShowingErrors(Fn&& fn)
{
    try {
        fn();
    } catch (...) {
        TKvApplication* app = TKvApplication::Instance();
        if (!app)
            throw;
        app->ShowCurrentException();
    }
}

// Milliseconds a hint stays visible unless a widget sets its own duration
// (the main program sets 100000 at start, the information dialog 10000).
void SetHintHidePause(int msec);
int HintHidePause();
