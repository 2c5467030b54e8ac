#pragma once
// Asking running main programs to close, the way the update program needs
// it before it replaces their files.
//
// Every main program creates one TCloseRequestListener. It listens on a
// local socket of its own in the user's runtime folder (CloseRequestFolder).
// The update program visits every socket there, asks for the window title
// ("TITLE") and, when the title holds one of its captions, asks the program
// to close ("CLOSE"). The listener runs the close handler synchronously,
// save question included, and answers "DONE" only afterwards, so the
// requester returns once the main program has handled the request.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;

// "<runtime folder>/kolvanti-close/" (the temp folder when the system has
// no runtime folder), created with mode 0700.
QString CloseRequestFolder();

class TCloseRequestListener : public QObject {
    Q_OBJECT
public:
    using TitleFn = std::function<QString()>;
    using CloseFn = std::function<void()>;
    // Starts listening at once; `title` gives the main window's title,
    // `close` closes the main window (a direct call).
    TCloseRequestListener(TitleFn title, CloseFn close, QObject* parent = nullptr);
    ~TCloseRequestListener() override;

    bool IsListening() const;
    QString ServerPath() const;

private:
    void OnConnection();
    TitleFn title_;
    CloseFn close_;
    QLocalServer* server_ = nullptr;
};

// Visits every listener; for each of the captions that `captions()` returns
// (called anew per listener) whose text the title contains (case-sensitive),
// sends one close request and waits for its answer. Returns the number of
// close requests answered. A listener that does not answer within
// `timeoutMs` for its title is skipped; a stale socket is removed.
int SendCloseRequests(const std::function<QStringList()>& captions, int timeoutMs = 3000);
