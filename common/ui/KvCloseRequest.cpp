/*
 * Lets one process ask others to close over local sockets that are found by listing a shared
 * folder. The listener puts its socket in that folder and answers line by line from its event
 * loop. The requester uses blocking waits instead, taking one socket after the other: connect,
 * title, comparison, close request, answer. Both sides end every message with a newline, which
 * marks it as complete.
 */
#include "common/ui/KvCloseRequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

QString CloseRequestFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString folder = base + QStringLiteral("/kolvanti-close/");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

TCloseRequestListener::TCloseRequestListener(TitleFn title, CloseFn close, QObject* parent)
    : QObject(parent), title_(std::move(title)), close_(std::move(close)), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The process id and the object's address in hex keep two listeners apart, even within one
    // process. A leftover file of the same name would make listen fail, so it is removed first.
    const QString path = CloseRequestFolder() + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
        + QString::number(quintptr(this), 16);
    QLocalServer::removeServer(path);
    server_->listen(path);
    connect(server_, &QLocalServer::newConnection, this, &TCloseRequestListener::OnConnection);
}

TCloseRequestListener::~TCloseRequestListener()
{
    server_->close();
}

bool TCloseRequestListener::IsListening() const
{
    return server_->isListening();
}

QString TCloseRequestListener::ServerPath() const
{
    return server_->fullServerName();
}

void TCloseRequestListener::OnConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // The close handler may run an event loop in which the peer disconnects and the socket is
        // deleted. The guard then turns null, hence the checks before each further use.
        QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard]() {
            while (guard && guard->canReadLine()) {
                const QByteArray line = guard->readLine().trimmed();
                if (line == "TITLE") {
                    // A line break inside the title would end the answer early, so it becomes a
                    // blank.
                    guard->write((title_ ? title_() : QString()).toUtf8().replace('\n', ' ') + '\n');
                } else if (line == "CLOSE") {
                    const bool closed = close_ ? close_() : false;
                    if (guard)
                        guard->write(closed ? "DONE\n" : "KEPT\n");
                }
                if (guard)
                    guard->flush();
            }
        });
    }
}

namespace {

// Buffered data is looked at before the connection state, so an answer sent just before a
// disconnect still counts. The timeout applies to each wait, not to the whole line; -1 waits
// without limit.
bool ReadLine(QLocalSocket& s, QByteArray& line, int timeoutMs)
{
    while (!s.canReadLine()) {
        if (s.state() != QLocalSocket::ConnectedState)
            return false;
        if (!s.waitForReadyRead(timeoutMs))
            return false;
    }
    line = s.readLine().trimmed();
    return true;
}

} // namespace

TCloseRequestResult SendCloseRequests(const std::function<QStringList()>& captions, int timeoutMs)
{
    TCloseRequestResult result;
    const QDir folder(CloseRequestFolder());
    // Unix sockets are neither regular files nor folders; QDir lists them only with the System
    // filter.
    for (const QString& name : folder.entryList(QDir::System | QDir::Files | QDir::Hidden)) {
        const QString path = folder.filePath(name);
        QLocalSocket s;
        s.connectToServer(path);
        if (!s.waitForConnected(timeoutMs)) {
            // A refused connection means that the file is there but nobody listens on it. Other
            // errors, a timeout among them, leave the file alone.
            if (s.error() == QLocalSocket::ConnectionRefusedError)
                QLocalServer::removeServer(path);
            continue;
        }
        s.write("TITLE\n");
        s.flush();
        QByteArray title;
        if (!ReadLine(s, title, timeoutMs))
            continue;
        const QString t = QString::fromUtf8(title);
        bool matches = false;
        // An empty caption is contained in every title and would match any program, so it is
        // passed over.
        for (const QString& caption : captions ? captions() : QStringList())
            matches = matches || (!caption.isEmpty() && t.contains(caption, Qt::CaseSensitive));
        if (!matches)
            continue;
        // One request per program: its user is asked the save question once.
        s.write("CLOSE\n");
        s.flush();
        QByteArray answer;
        // The main program may be asking its user; wait as long as it stays
        // connected.
        if (!ReadLine(s, answer, -1))
            continue;
        // A program that disconnects without an answer has been left out above and appears in
        // neither count.
        if (answer == "DONE")
            ++result.Closed;
        else
            ++result.Refused;
    }
    return result;
}
