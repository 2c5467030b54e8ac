#include "updater/NuvradoEngine.h"

#include "updater/NuvradoFolder.h"
#include "updater/NuvradoInstall.h"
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

QDateTime StampOf(const QString& date, const QString& time)
{
    QDateTime dt = QDateTime::fromString(date + QLatin1Char(' ') + (time.isEmpty() ? QStringLiteral("00:00") : time),
                                         QStringLiteral("dd.MM.yyyy HH:mm"));
    return dt;
}

QNetworkProxy MakeProxy(const TProxySettings& s)
{
    if (s.Host.trimmed().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QString host = s.Host.trimmed();
    if (host.contains(QLatin1String("://")))
        host = QUrl(host).authority();
    quint16 port = 8080;
    const int colon = host.lastIndexOf(QLatin1Char(':'));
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

QString UpdateServerUrl()
{
    QString url = ReadNuvradoSetting(NuvradoSetting::ServerUrl);
    if (url.isEmpty())
        url = QStringLiteral("https://update.varnik-soft.de");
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
               QString& error, const std::function<void(qint64, qint64)>& onProgress)
{
    const QUrl u(url);
    if (!u.isValid() || u.host().isEmpty()
        || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https"))) {
        error = QStringLiteral("Invalid URL: ") + url;
        return false;
    }
    QNetworkAccessManager nam;
    nam.setProxy(MakeProxy(proxy));
    QNetworkRequest req(u);
    req.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("TWebUpdate"));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    req.setTransferTimeout(limits.InactivityMs);
    std::unique_ptr<QNetworkReply> reply(nam.get(req));
    reply->setReadBufferSize(64 * 1024);
    QString failure;
    qint64 received = 0;
    QEventLoop loop;
    const auto stop = [&](const QString& why) {
        if (failure.isEmpty())
            failure = why;
        reply->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& to) {
        const QUrl target = u.resolved(to);
        if (target.scheme() != u.scheme() || target.host().compare(u.host(), Qt::CaseInsensitive) != 0
            || target.port(u.scheme() == QLatin1String("https") ? 443 : 80)
                   != u.port(u.scheme() == QLatin1String("https") ? 443 : 80))
            stop(QStringLiteral("Weiterleitung zu einem anderen Server abgelehnt: ") + target.toString(QUrl::RemoveQuery));
        else
            emit reply->redirectAllowed();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&]() {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.MaxBytes)
            stop(QStringLiteral("Die Antwort ist größer als erlaubt (%1 Bytes)").arg(limits.MaxBytes));
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&]() {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (received > limits.MaxBytes) {
            stop(QStringLiteral("Die Antwort ist größer als erlaubt (%1 Bytes)").arg(limits.MaxBytes));
            return;
        }
        if (sink.write(chunk) != chunk.size())
            stop(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + sink.errorString());
    });
    if (onProgress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, onProgress);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&]() {
        stop(QStringLiteral("Die Übertragung dauerte länger als %1 s").arg(limits.DeadlineMs / 1000.0));
    });
    deadline.start(limits.DeadlineMs);
    QTimer poll;
    if (limits.Cancelled) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
            if (limits.Cancelled())
                stop(QStringLiteral("Abgebrochen"));
        });
        poll.start(50);
    }
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    poll.stop();
    if (failure.isEmpty() && reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        if (received > limits.MaxBytes)
            failure = QStringLiteral("Die Antwort ist größer als erlaubt (%1 Bytes)").arg(limits.MaxBytes);
        else if (sink.write(rest) != rest.size())
            failure = QStringLiteral("Die Datei kann nicht geschrieben werden: ") + sink.errorString();
    }
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!failure.isEmpty()) {
        error = failure;
        return false;
    }
    if (reply->error() != QNetworkReply::NoError || (httpStatus != 0 && httpStatus >= 400)) {
        error = reply->errorString();
        return false;
    }
    return true;
}

bool HttpGet(const QString& url, const TProxySettings& proxy, QByteArray& body, QString& error,
             const std::function<void(qint64, qint64)>& onProgress, const THttpLimits& limits)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!HttpFetch(url, proxy, buffer, limits, error, onProgress))
        return false;
    body = buffer.data();
    return true;
}

void TWebUpdateEngine::Status(const QString& text, int errorCode, int status)
{
    if (status == 2)
        errorCode_ = errorCode;
    if (OnStatus)
        OnStatus(text, errorCode, status);
}

bool TWebUpdateEngine::DoUpdate()
{
    failed_.clear();
    errorCode_ = 0;
    cancelled_ = false;
    totalSize_ = 0;
    newestDate_.clear();
    QByteArray control;
    QString error;
    Status(QStringLiteral("Connecting"), 0, 1);
    THttpLimits controlLimits;
    controlLimits.Cancelled = Cancelled;
    if (!HttpGet(Url, Proxy, control, error, {}, controlLimits)) {
        if (Cancelled && Cancelled()) {
            cancelled_ = true;
            return false;
        }
        Status(QStringLiteral("Control file not found: ") + error, NuvradoFehler::Server, 2);
        return false;
    }
    const TUpdateControlFile cf = TUpdateControlFile::Parse(control);
    if (!VerifyControlFileSignature(control, cf.Signature, PublicKey)) {
        Status(QStringLiteral("Control file signature invalid"), NuvradoFehler::Signatur, 2);
        return false;
    }

    // Newer files only, unless no last date is known.
    const QDateTime last = LastDate.isEmpty() ? QDateTime() : QDateTime::fromString(LastDate, QStringLiteral("dd.MM.yyyy HH:mm"));
    std::vector<TUpdateFileEntry> files;
    QDateTime newest;
    for (const TUpdateFileEntry& e : cf.Files) {
        const QDateTime stamp = StampOf(e.Date, e.Time);
        if (stamp.isValid() && (!newest.isValid() || stamp > newest))
            newest = stamp;
        if (last.isValid() && stamp.isValid() && stamp <= last)
            continue;
        files.push_back(e);
    }
    if (newest.isValid())
        newestDate_ = newest.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    if (files.empty()) {
        Status(QStringLiteral("No newer files"), 0, 4);
        return true;
    }

    QStringList descrs;
    for (const TUpdateFileEntry& e : files)
        descrs << (e.Descr.isEmpty() ? QStringLiteral(" ") : e.Descr);
    if (OnFileList)
        OnFileList(descrs);
    std::vector<TUpdateFileEntry> wanted;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!descrs.value(qsizetype(i)).isEmpty())
            wanted.push_back(files[i]);
    }
    for (const TUpdateFileEntry& e : wanted)
        totalSize_ += qMax<qint64>(0, e.NewSize);

    // The download folder, reached from the program folder without
    // following a link, stays open for the whole run: a folder that becomes
    // a link meanwhile is not written through.
    QString dlPath = DownloadFolder;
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
        struct stat st {};
        if (parent.Stat(dlName, st) && S_ISDIR(st.st_mode))
            parent.RemoveTree(dlName);
        else
            for (const QString& entry : download.Entries())
                download.RemoveTree(entry);
    };
    for (const TUpdateFileEntry& e : wanted) {
        if (Cancelled && Cancelled()) {
            cancelled_ = true;
            discard();
            return false;
        }
        const QString rel = e.RelativeTarget();
        const QString shown = e.FileName();
        auto fail = [&](int code, const QString& why) {
            failed_ << rel;
            discard();
            Status(shown + QStringLiteral(": ") + why, code, 2);
            return false;
        };
        if (!IsSafeRelativePath(rel) || e.FileName().isEmpty())
            return fail(NuvradoFehler::Unzulaessig, QStringLiteral("target outside the program folder refused"));
        if (e.Compressed)
            return fail(NuvradoFehler::Unzulaessig, QStringLiteral("compressed files are not supported"));
        const QByteArray expected = e.NewChecksum.toLatin1().toLower();
        if (expected.size() != 64)
            return fail(NuvradoFehler::Unzulaessig, QStringLiteral("no SHA-256 checksum in the control file"));
        QUrl fileUrl = QUrl(Url).resolved(QUrl(e.Url));
        const qint64 size = e.NewSize;
        if (size > MaxFileSize)
            return fail(NuvradoFehler::Unzulaessig, QStringLiteral("larger than %1 bytes").arg(MaxFileSize));
        THttpLimits limits;
        limits.MaxBytes = size > 0 ? size : MaxFileSize;
        limits.DeadlineMs = FileDeadlineMs > 0
            ? FileDeadlineMs
            : int(qMin<qint64>(60000 + limits.MaxBytes / 16, qint64(2) * 3600 * 1000));
        limits.Cancelled = Cancelled;
        if (OnFileProgress)
            OnFileProgress(shown, size, 0);
        // Streamed into a part file beside the target, renamed when verified.
        const int slash = rel.lastIndexOf(QLatin1Char('/'));
        const TFolderFd folder = download.Sub(slash < 0 ? QString() : rel.left(slash), true, error);
        if (!folder.Valid())
            return fail(NuvradoFehler::Schreiben, error);
        const QString name = rel.mid(slash + 1);
        const QString partName = name + QStringLiteral(".part");
        ::unlinkat(folder.Fd(), FsName(partName).constData(), 0);
        const int fd = ::openat(folder.Fd(), FsName(partName).constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return fail(NuvradoFehler::Schreiben, folder.Path() + partName + QStringLiteral(": ") + ErrnoText(errno));
        QFile part;
        if (!part.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(NuvradoFehler::Schreiben, folder.Path() + partName);
        }
        const bool fetched = HttpFetch(fileUrl.toString(), Proxy, part, limits, error, [&](qint64 got, qint64 total) {
            if (OnFileProgress)
                OnFileProgress(shown, size > 0 ? size : qMax<qint64>(total, 0), got);
        });
        const bool written = part.flush() && ::fsync(fd) == 0;
        const int writeErr = errno;
        const qint64 got = part.size();
        if (Cancelled && Cancelled()) {
            part.close();
            cancelled_ = true;
            discard();
            return false;
        }
        if (!fetched && error.startsWith(QStringLiteral("Die Datei kann nicht geschrieben werden")))
            return fail(NuvradoFehler::Schreiben, error);
        if (!fetched)
            return fail(NuvradoFehler::Laden, error);
        if (!written)
            return fail(NuvradoFehler::Schreiben, folder.Path() + name + QStringLiteral(": ") + ErrnoText(writeErr));
        const std::optional<QByteArray> hash = part.seek(0) ? kvsha256::Hex(part) : std::nullopt;
        if (!hash)
            return fail(NuvradoFehler::Schreiben, QStringLiteral("cannot read ") + folder.Path() + partName);
        if (*hash != expected)
            return fail(NuvradoFehler::Pruefsumme, QStringLiteral("checksum mismatch"));
        // A new file's mode: the control file's, else by its kind.
        part.seek(0);
        const QByteArray head = part.read(4);
        if (::fchmod(fd, DeliveredFileMode(head, e.Mode)) != 0)
            return fail(NuvradoFehler::Schreiben, folder.Path() + partName + QStringLiteral(": ") + ErrnoText(errno));
        part.close();
        if (::renameat(folder.Fd(), FsName(partName).constData(), folder.Fd(), FsName(name).constData()) != 0)
            return fail(NuvradoFehler::Schreiben, folder.Path() + name + QStringLiteral(": ") + ErrnoText(errno));
        folder.Sync();
        if (OnFileProgress)
            OnFileProgress(shown, size > 0 ? size : got, got);
        if (OnFileDownloaded)
            OnFileDownloaded(rel);
    }
    Status(QStringLiteral("Update complete"), 0, 5);
    return true;
}
