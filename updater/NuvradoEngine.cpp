#include "updater/NuvradoEngine.h"

#include "updater/NuvradoInstall.h"
#include "common/RegistryAdvanced.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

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
    TRegistryAdvanced reg(KvReg::Nuvrado);
    QString url = reg.ReadStrDef(NuvradoSetting::ServerUrl, QStringLiteral("https://update.varnik-soft.de")).trimmed();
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

bool HttpGet(const QString& url, const TProxySettings& proxy, QByteArray& body, QString& error,
             const std::function<void(qint64, qint64)>& onProgress)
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
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(60000);
    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (onProgress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, onProgress);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool ok = reply->error() == QNetworkReply::NoError && (httpStatus == 0 || httpStatus < 400);
    if (ok)
        body = reply->readAll();
    else
        error = reply->errorString();
    delete reply;
    return ok;
}

void TWebUpdateEngine::Status(const QString& text, int errorCode, int status)
{
    if (OnStatus)
        OnStatus(text, errorCode, status);
}

bool TWebUpdateEngine::DoUpdate()
{
    failed_.clear();
    totalSize_ = 0;
    newestDate_.clear();
    QByteArray control;
    QString error;
    Status(QStringLiteral("Connecting"), 0, 1);
    if (!HttpGet(Url, Proxy, control, error)) {
        Status(QStringLiteral("Control file not found: ") + error, 1, 2);
        return false;
    }
    const TUpdateControlFile cf = TUpdateControlFile::Parse(control);
    if (!VerifyControlFileSignature(control, cf.Signature, PublicKey)) {
        Status(QStringLiteral("Control file signature invalid"), 2, 2);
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

    bool allOk = true;
    QDir().mkpath(DownloadFolder);
    for (const TUpdateFileEntry& e : wanted) {
        const QString rel = e.RelativeTarget();
        const QString shown = e.FileName();
        auto fail = [&](const QString& why) {
            failed_ << rel;
            allOk = false;
            Status(shown + QStringLiteral(": ") + why, 3, 2);
        };
        if (!IsSafeRelativePath(rel) || e.FileName().isEmpty()) {
            fail(QStringLiteral("target outside the program folder refused"));
            continue;
        }
        if (e.Compressed) {
            fail(QStringLiteral("compressed files are not supported"));
            continue;
        }
        const QByteArray expected = e.NewChecksum.toLatin1().toLower();
        if (expected.size() != 64) {
            fail(QStringLiteral("no SHA-256 checksum in the control file"));
            continue;
        }
        QUrl fileUrl = QUrl(Url).resolved(QUrl(e.Url));
        QByteArray body;
        const qint64 size = e.NewSize;
        if (OnFileProgress)
            OnFileProgress(shown, size, 0);
        if (!HttpGet(fileUrl.toString(), Proxy, body, error, [&](qint64 got, qint64 total) {
                if (OnFileProgress)
                    OnFileProgress(shown, size > 0 ? size : qMax<qint64>(total, 0), got);
            })) {
            fail(error);
            continue;
        }
        if (QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() != expected) {
            fail(QStringLiteral("checksum mismatch"));
            continue;
        }
        const QString target = DownloadFolder + rel;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(body) != body.size()) {
            out.remove();
            fail(QStringLiteral("cannot write ") + target);
            continue;
        }
        out.close();
        if (OnFileProgress)
            OnFileProgress(shown, size > 0 ? size : body.size(), body.size());
        if (OnFileDownloaded)
            OnFileDownloaded(rel);
    }
    // Each failed file was reported on its own.
    if (allOk)
        Status(QStringLiteral("Update complete"), 0, 5);
    return allOk;
}
