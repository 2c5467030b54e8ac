#pragma once
// Asking running main programs to close, the way the update program needs
// it before it replaces their files.
//
// Every main program creates one TCloseRequestListener. It listens on a
// local socket of its own in the user's runtime folder (CloseRequestFolder).
// The update program visits every socket there, asks for the window title
// ("TITLE") and, when the title holds one of its captions, asks the program
// once to close ("CLOSE"). The listener runs the close handler
// synchronously, save question included, and answers only afterwards:
// "DONE" when the window closed, "KEPT" when it stayed open (its user
// cancelled the save question), so the requester knows which it was.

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
    using CloseFn = std::function<bool()>;
    // Starts listening at once; `title` gives the main window's title,
    // `close` closes the main window (a direct call) and says whether it
    // closed.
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

// What the close requests found: main programs that closed and main
// programs that stayed open.
struct TCloseRequestResult {
    int Closed = 0;
    int Refused = 0;
};

// Visits every listener; when its title contains (case-sensitive) one of the
// captions that `captions()` returns (called anew per listener), sends one
// close request, however many captions match, and waits for its answer. A
// listener that does not answer within `timeoutMs` for its title is
// skipped; a stale socket is removed.
TCloseRequestResult SendCloseRequests(const std::function<QStringList()>& captions, int timeoutMs = 3000);
