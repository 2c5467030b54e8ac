/*
 * Runs one update from start to end and blocks the caller meanwhile. DoUpdate gets the control
 * file into memory through HttpGet, checks its signature, parses it, drops entries by date and by
 * the caller's choice, and streams the rest one by one through HttpFetch into part files that are
 * hashed and then renamed. HttpFetch makes Qt's asynchronous reply a blocking call with a local
 * event loop, in which the limits on size, time and redirects are enforced. Once the file loop has
 * begun, a failure or a cancel also discards the files already finished. The outcome stays in
 * members that the next run resets.
 */
#include "updater/NuvradoEngine.h"

#include "updater/NuvradoFolder.h"
#include "updater/NuvradoInstall.h"
#include "common/NuvradoTools.h"
#include "updater/NuvradoSettings.h"
#include "common/RegistryAdvanced.h"
#include "platform/KvSha256.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString T(int nr)
{
    return TranslatedText(nr);
}

// Why `sink` took no more data: the system's cause where it gave one.
QString WriteFailureText(const QIODevice& sink, int err)
{
    // `err` is meaningful only if the caller set errno to 0 before writing: a sink such as QBuffer
    // can fail without a system call, and then its own text is used.
    return T(1615) + QLatin1Char(' ') + (err != 0 ? ErrnoText(err) : sink.errorString());
}

// The program's words for a failed request (Qt's own for the rarer ones).
QString ReplyErrorText(const QNetworkReply& reply, int httpStatus)
{
    // These two errors arise before any HTTP answer exists, so they are told apart by Qt's error
    // and not by the status.
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return T(1618);
    case QNetworkReply::HostNotFoundError:
        return T(1619);
    default:
        break;
    }
    // The status is 0 when no answer came, which falls through to Qt's text; 404 gives the
    // program's text followed by " 404.".
    if (httpStatus >= 400)
        return T(1620) + QLatin1Char(' ') + QString::number(httpStatus) + QLatin1Char('.');
    return reply.errorString();
}

QNetworkProxy MakeProxy(const TProxySettings& s)
{
    // An explicit NoProxy, since the default proxy type would bring in a proxy set for the whole
    // application.
    if (s.Host.trimmed().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QString host = s.Host.trimmed();
    if (host.contains(QLatin1String("://")))
        host = QUrl(host).authority();
    quint16 port = 8080;
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    // Only a number from 1 to 65535 after the last colon counts as a port: "proxy:3128" gives host
    // "proxy" and port 3128, while plain "proxy" keeps 8080.
    if (colon > 0) {
        bool ok = false;
        const uint p = host.mid(colon + 1).toUInt(&ok);
        if (ok && p > 0 && p < 65536) {
            port = quint16(p);
            host.truncate(colon);
        }
    }
    return QNetworkProxy(QNetworkProxy::HttpProxy, host, port, s.User, s.Password);
}

} // namespace

bool UsableUpdateKey(const QString& publicKeyBase64)
{
    // Strict decoding yields an empty array for malformed base64, so the one size test refuses bad
    // text and wrong lengths alike.
    return QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors).size()
        == 32;
}

QString UpdateServerUrl()
{
    QString url = ReadNuvradoSetting(NuvradoSetting::ServerUrl);
    if (url.isEmpty())
        url = QStringLiteral("https://update.varnik-soft.de");
    // ControlFileUrl appends a path that begins with "/", so a slash left here would be doubled.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString ControlFileUrl(const QString& server, bool translateMaster, bool extraFix)
{
    const QString file = translateMaster ? QStringLiteral("/KOLVANTI3TRANSLATE.inf") : QStringLiteral("/KOLVANTI3.inf");
    const QString path = QStringLiteral("/Update/Kolvanti3A") + file;
    return extraFix ? QStringLiteral("http://") + path : server + path;
}

bool HttpFetch(const QString& url, const TProxySettings& proxy, QIODevice& sink, const THttpLimits& limits,
               QString& error, const std::function<void(qint64, qint64)>& onProgress, THttpFailure* failureKind)
{
    THttpFailure kind = THttpFailure::None;
    // Each return goes through here, so the caller's failureKind is always set: None on success,
    // else the kind noted last.
    const auto result = [&](bool ok) {
        if (failureKind)
            *failureKind = ok ? THttpFailure::None : kind;
        return ok;
    };
    // Relative addresses and schemes such as "file" are refused before a request is made.
    const QUrl u(url);
    if (!u.isValid() || u.host().isEmpty()
        || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https"))) {
        error = T(1621) + QLatin1Char(' ') + url;
        kind = THttpFailure::Network;
        return result(false);
    }
    QNetworkAccessManager nam;
    nam.setProxy(MakeProxy(proxy));
    QNetworkRequest req(u);
    req.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("TWebUpdate"));
    // With this policy Qt holds each redirect until redirectAllowed is emitted; the handler of
    // `redirected` below decides.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    req.setTransferTimeout(limits.InactivityMs);
    std::unique_ptr<QNetworkReply> reply(nam.get(req));
    // Qt stops reading from the network while this much waits unread, so a slow sink slows the
    // transfer instead of filling memory.
    reply->setReadBufferSize(64 * 1024);
    QString failure;
    qint64 received = 0;
    QEventLoop loop;
    // Only the first reason is kept, because abort() itself raises further signals. It also ends
    // the reply, whose `finished` signal leaves the event loop.
    const auto stop = [&](THttpFailure what, const QString& why) {
        if (failure.isEmpty()) {
            failure = why;
            kind = what;
        }
        reply->abort();
    };
    const QString tooLarge = T(1605) + QLatin1Char(' ') + QString::number(limits.MaxBytes);
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& to) {
        const QUrl target = u.resolved(to);
        if (target.scheme() != u.scheme() || target.host().compare(u.host(), Qt::CaseInsensitive) != 0
            || target.port(u.scheme() == QLatin1String("https") ? 443 : 80)
                   != u.port(u.scheme() == QLatin1String("https") ? 443 : 80))
            stop(THttpFailure::Redirect, T(1604) + QLatin1Char(' ') + target.toString(QUrl::RemoveQuery));
        else
            emit reply->redirectAllowed();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&]() {
        // Refuses by the announced length before the body is loaded. A server may leave the length
        // out, so the received bytes are counted as well.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.MaxBytes)
            stop(THttpFailure::TooLarge, tooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&]() {
        const QByteArray chunk = reply->readAll();
        // Counted before writing, so the sink is never handed more than MaxBytes in all.
        received += chunk.size();
        if (received > limits.MaxBytes) {
            stop(THttpFailure::TooLarge, tooLarge);
            return;
        }
        errno = 0;
        if (sink.write(chunk) != chunk.size())
            stop(THttpFailure::Write, WriteFailureText(sink, errno));
    });
    if (onProgress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, onProgress);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout starts again whenever data moves; a server that sends a few bytes at a
    // time is stopped only by this timer.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&]() {
        stop(THttpFailure::Deadline, T(1606) + QLatin1Char(' ') + QString::number(limits.DeadlineMs / 1000.0));
    });
    deadline.start(limits.DeadlineMs);
    QTimer poll;
    if (limits.Cancelled) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
            if (limits.Cancelled())
                stop(THttpFailure::Cancelled, T(1558));
        });
        // The callback is asked every 50 ms, on this thread, from within the event loop.
        poll.start(50);
    }
    // A reply that is already finished will not emit `finished` again, and the loop would wait
    // without end.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    poll.stop();
    // Data can still be buffered when the reply finishes. It passes the same size and write
    // checks; after a stop it is left alone.
    if (failure.isEmpty() && reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        if (received > limits.MaxBytes) {
            failure = tooLarge;
            kind = THttpFailure::TooLarge;
        } else if (errno = 0; sink.write(rest) != rest.size()) {
            failure = WriteFailureText(sink, errno);
            kind = THttpFailure::Write;
        }
    }
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the reply's own error: abort() sets that to "operation cancelled", which would
    // hide the real reason.
    if (!failure.isEmpty()) {
        error = failure;
        return result(false);
    }
    // The body of an error answer has gone into the sink by now, so a caller must drop the sink's
    // content when the result is false.
    if (reply->error() != QNetworkReply::NoError || (httpStatus != 0 && httpStatus >= 400)) {
        error = ReplyErrorText(*reply, httpStatus);
        kind = THttpFailure::Network;
        return result(false);
    }
    return result(true);
}

bool HttpGet(const QString& url, const TProxySettings& proxy, QByteArray& body, QString& error,
             const std::function<void(qint64, qint64)>& onProgress, const THttpLimits& limits, THttpFailure* failure)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!HttpFetch(url, proxy, buffer, limits, error, onProgress, failure))
        return false;
    // Set on success only; after a failure the caller's `body` keeps its old value.
    body = buffer.data();
    return true;
}

void TWebUpdateEngine::Status(const QString& text, int errorCode, int status)
{
    // Stored before the callback runs, so a handler can already read ErrorCode().
    if (status == 2)
        errorCode_ = errorCode;
    if (OnStatus)
        OnStatus(text, errorCode, status);
}

// True covers both "nothing newer" (status 4) and "complete" (status 5). A cancelled run returns
// false without a status 2 report, so the caller has to ask WasCancelled().
bool TWebUpdateEngine::DoUpdate()
{
    failed_.clear();
    errorCode_ = 0;
    cancelled_ = false;
    totalSize_ = 0;
    newestDate_.clear();
    // Remembers a cancel for the rest of the run. HttpFetch asks the callback itself, not this
    // flag, so the callback must go on returning true for the cancel to be noticed here after a
    // fetch.
    const auto cancelled = [this]() {
        if (Cancelled && Cancelled())
            cancelled_ = true;
        return cancelled_;
    };
    if (cancelled())
        return false;
    // Without the maker's key nothing can be trusted: nothing is fetched.
    if (!UsableUpdateKey(PublicKey)) {
        Status(QString(), NuvradoFehler::Schluessel, 2);
        return false;
    }
    QByteArray control;
    QString error;
    Status(QStringLiteral("Connecting"), 0, 1);
    // The defaults apply: 1 MiB and 60 seconds for the control file.
    THttpLimits controlLimits;
    controlLimits.Cancelled = Cancelled;
    THttpFailure failure = THttpFailure::None;
    if (!HttpGet(Url, Proxy, control, error, {}, controlLimits, &failure)) {
        // A cancelled fetch also returns false, and must not be reported as a server failure.
        if (cancelled())
            return false;
        const int code = failure == THttpFailure::Redirect ? NuvradoFehler::Weiterleitung
            : failure == THttpFailure::TooLarge             ? NuvradoFehler::Zugross
                                                            : NuvradoFehler::Server;
        // The query and the user info could hold credentials, so they are kept out of the shown
        // text.
        Status(QUrl(Url).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo) + QStringLiteral(": ") + error, code, 2);
        return false;
    }
    // The signature over the bytes as they came, before anything in the
    // file is believed.
    if (!VerifyControlFileSignature(control, ControlFileSignature(control), PublicKey)) {
        Status(QString(), NuvradoFehler::Signatur, 2);
        return false;
    }
    const TUpdateControlFile cf = TUpdateControlFile::Parse(control);

    // Newer files only, unless no last date is known.
    const QDateTime last = UpdateStampOfText(LastDate);
    std::vector<TUpdateFileEntry> files;
    QDateTime newest;
    for (const TUpdateFileEntry& e : cf.Files) {
        // `newest` is taken over all entries, also those skipped below. With a last stamp of
        // 10:00, a file of 10:00 that day is skipped and one of 10:01 is kept. An entry without a
        // valid stamp is always kept but does not move `newest`.
        const QDateTime stamp = UpdateStamp(e.Date, e.Time);
        if (stamp.isValid() && (!newest.isValid() || stamp > newest))
            newest = stamp;
        if (last.isValid() && stamp.isValid() && stamp <= last)
            continue;
        files.push_back(e);
    }
    if (newest.isValid())
        newestDate_ = UpdateStampText(newest);
    if (files.empty()) {
        Status(QStringLiteral("No newer files"), 0, 4);
        return true;
    }

    QStringList descrs;
    // An empty text marks an unwanted entry after the callback, so an entry that has no descr gets
    // a blank to stay in the list.
    for (const TUpdateFileEntry& e : files)
        descrs << (e.Descr.isEmpty() ? QStringLiteral(" ") : e.Descr);
    if (OnFileList)
        OnFileList(descrs);
    // A cancelled choice downloads and installs nothing.
    if (cancelled())
        return false;
    std::vector<TUpdateFileEntry> wanted;
    for (size_t i = 0; i < files.size(); ++i) {
        // Entries are matched by position, so the handler must empty texts and not remove or
        // reorder them. A position beyond the list's end reads as empty and counts as unwanted.
        if (!descrs.value(qsizetype(i)).isEmpty())
            wanted.push_back(files[i]);
    }
    // Summed after the choice; an unknown size adds 0, so the total can be lower than what is
    // loaded.
    for (const TUpdateFileEntry& e : wanted)
        totalSize_ += qMax<qint64>(0, e.NewSize);

    // The download folder, reached from the program folder without
    // following a link, stays open for the whole run: a folder that becomes
    // a link meanwhile is not written through.
    QString dlPath = DownloadFolder;
    // QFileInfo gives an empty file name for a path that ends in "/".
    while (dlPath.endsWith(QLatin1Char('/')))
        dlPath.chop(1);
    const QString dlName = QFileInfo(dlPath).fileName();
    const TFolderFd parent = TFolderFd::OpenRoot(QFileInfo(dlPath).absolutePath(), error);
    TFolderFd download = parent.Valid() ? parent.Sub(dlName, true, error) : TFolderFd();
    if (!download.Valid()) {
        failed_ << dlName;
        Status(error, NuvradoFehler::Schreiben, 2);
        return false;
    }
    const auto discard = [&]() {
        // If the name still denotes a real directory, the whole tree goes. Otherwise something
        // else has taken its place: that is left alone, and the opened folder is emptied through
        // its own descriptor.
        struct stat st {};
        if (parent.Stat(dlName, st) && S_ISDIR(st.st_mode))
            parent.RemoveTree(dlName);
        else
            for (const QString& entry : download.Entries())
                download.RemoveTree(entry);
    };
    for (const TUpdateFileEntry& e : wanted) {
        if (cancelled()) {
            discard();
            return false;
        }
        const QString rel = e.RelativeTarget();
        const QString shown = e.FileName();
        // Returns false so that callers can write `return fail(...)`. The folder is cleared before
        // the report, so a handler finds no partial download.
        auto fail = [&](int code, const QString& why) {
            failed_ << rel;
            discard();
            Status(shown + QStringLiteral(": ") + why, code, 2);
            return false;
        };
        // Checked before a folder or file is created from it. The name is empty when the URL ends
        // in "/".
        if (!IsSafeRelativePath(rel) || e.FileName().isEmpty())
            return fail(NuvradoFehler::Unzulaessig, T(1610));
        if (e.Compressed)
            return fail(NuvradoFehler::Unzulaessig, T(1611));
        // Lower case because the digest is compared as text further down. An entry without a full
        // checksum is refused before anything is loaded.
        const QByteArray expected = e.NewChecksum.toLatin1().toLower();
        if (expected.size() != 64)
            return fail(NuvradoFehler::Unzulaessig, T(1612));
        // A relative "url" is taken from the control file's own folder; an absolute one replaces
        // it.
        QUrl fileUrl = QUrl(Url).resolved(QUrl(e.Url));
        const qint64 size = e.NewSize;
        if (size > MaxFileSize)
            return fail(NuvradoFehler::Unzulaessig, T(1605) + QLatin1Char(' ') + QString::number(MaxFileSize));
        THttpLimits limits;
        // A stated size is a hard limit for the body; without one MaxFileSize applies.
        limits.MaxBytes = size > 0 ? size : MaxFileSize;
        // In milliseconds, at 16 bytes each: 16,000,000 bytes give 60,000 + 1,000,000, about 17.7
        // minutes. The cap of 7,200,000 is reached from 114,240,000 bytes on and keeps the value
        // within an int.
        limits.DeadlineMs = FileDeadlineMs > 0
            ? FileDeadlineMs
            : int(qMin<qint64>(60000 + limits.MaxBytes / 16, qint64(2) * 3600 * 1000));
        limits.Cancelled = Cancelled;
        if (OnFileProgress)
            OnFileProgress(shown, size, 0);
        // Streamed into a part file beside the target, renamed when verified.
        const int slash = rel.lastIndexOf(QLatin1Char('/'));
        // "bin/a.so" opens subfolder "bin" for the name "a.so"; without a slash the download
        // folder itself is used.
        const TFolderFd folder = download.Sub(slash < 0 ? QString() : rel.left(slash), true, error);
        if (!folder.Valid())
            return fail(NuvradoFehler::Schreiben, error);
        const QString name = rel.mid(slash + 1);
        // A leftover part file would make O_EXCL fail, so it is removed first. O_EXCL then
        // guarantees a new file and not an existing one or a link; it stays private (0600) until
        // it is verified.
        const QString partName = name + QStringLiteral(".part");
        ::unlinkat(folder.Fd(), FsName(partName).constData(), 0);
        const int fd = ::openat(folder.Fd(), FsName(partName).constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return fail(NuvradoFehler::Schreiben, folder.Path() + partName + QStringLiteral(": ") + ErrnoText(errno));
        QFile part;
        // `part` owns the descriptor only once open() succeeds, hence the close by hand here.
        // After that each return closes it through the destructor.
        if (!part.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(NuvradoFehler::Schreiben, folder.Path() + partName);
        }
        THttpFailure fetchFailure = THttpFailure::None;
        const bool fetched = HttpFetch(
            fileUrl.toString(), Proxy, part, limits, error,
            [&](qint64 got, qint64 total) {
                if (OnFileProgress)
                    OnFileProgress(shown, size > 0 ? size : qMax<qint64>(total, 0), got);
            },
            &fetchFailure);
        // QFile buffers its writes, so a full disk may show only at this flush. The fsync brings
        // the data to disk before the rename gives it the final name.
        errno = 0;
        bool written = part.flush();
        int writeErr = errno;
        if (written && ::fsync(fd) != 0) {
            written = false;
            writeErr = errno;
        }
        const qint64 got = part.size();
        // Asked before the fetch result, since a cancel makes `fetched` false too.
        if (cancelled()) {
            part.close();
            discard();
            return false;
        }
        // The cause from the flush is preferred; if it gave none, the text HttpFetch took at the
        // failed write is shown.
        if (!fetched && fetchFailure == THttpFailure::Write)
            return fail(NuvradoFehler::Schreiben, folder.Path() + name + QStringLiteral(": ")
                            + (writeErr != 0 ? ErrnoText(writeErr) : error));
        if (!fetched)
            return fail(fetchFailure == THttpFailure::Redirect ? NuvradoFehler::Weiterleitung
                            : fetchFailure == THttpFailure::TooLarge ? NuvradoFehler::Zugross
                                                                     : NuvradoFehler::Laden,
                        error);
        if (!written)
            return fail(NuvradoFehler::Schreiben, folder.Path() + name + QStringLiteral(": ")
                            + (writeErr != 0 ? ErrnoText(writeErr) : part.errorString()));
        // Hashes what was stored, read back through the same descriptor, not the bytes as they
        // arrived.
        const std::optional<QByteArray> hash = part.seek(0) ? kvsha256::Hex(part) : std::nullopt;
        if (!hash)
            return fail(NuvradoFehler::Schreiben, T(1614) + QLatin1Char(' ') + folder.Path() + partName);
        if (*hash != expected)
            return fail(NuvradoFehler::Pruefsumme, T(1613));
        // A new file's mode: the control file's, else by its kind.
        part.seek(0);
        const QByteArray head = part.read(4);
        // Set through the descriptor and before the rename, so the file already has its final mode
        // when it appears under its name.
        if (::fchmod(fd, DeliveredFileMode(head, e.Mode)) != 0)
            return fail(NuvradoFehler::Schreiben, folder.Path() + partName + QStringLiteral(": ") + ErrnoText(errno));
        part.close();
        // Replaces an existing file of that name in one step; of two entries with the same target
        // the later one remains.
        if (::renameat(folder.Fd(), FsName(partName).constData(), folder.Fd(), FsName(name).constData()) != 0)
            return fail(NuvradoFehler::Schreiben, folder.Path() + name + QStringLiteral(": ") + ErrnoText(errno));
        folder.Sync();
        // Without a stated size the received size stands for both values, so the display still
        // ends at 100 percent.
        if (OnFileProgress)
            OnFileProgress(shown, size > 0 ? size : got, got);
        if (OnFileDownloaded)
            OnFileDownloaded(rel);
    }
    // Also reached when the choice left no entry at all: the loop does nothing and the run counts
    // as complete.
    Status(QStringLiteral("Update complete"), 0, 5);
    return true;
}
