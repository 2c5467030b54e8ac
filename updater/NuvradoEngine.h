#pragma once
// The update engine: reads the control file from the update server, checks
// its signature, offers the file list, downloads the wanted files into the
// download folder and checks each against its SHA-256 checksum.
//
// It runs synchronously on the calling thread (a local event loop waits for
// each reply) and reports through the callbacks below, as the wizard
// expects of it. Status codes: 2 failure, 3 progress, 4 nothing newer,
// 5 complete. A failure carries one of the error codes below and ends the
// run: an update is downloaded whole or not at all.

#include "updater/NuvradoControlFile.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

// Proxy settings: host (with an optional ":port"), user and password. An
// empty host means a direct connection.
struct TProxySettings {
    QString Host;
    QString User;
    QString Password;
};

// Settings of section "Nuvrado" that the engine and the request read.
namespace NuvradoSetting {
// Base address of the update server, scheme included, without trailing "/".
inline const QString ServerUrl = QStringLiteral("ServerUrl");
// The maker's Ed25519 public key (base64) that signs the control file.
inline const QString UpdateKey = QStringLiteral("UpdateKey");
} // namespace NuvradoSetting

// The configured server address ("https://update.varnik-soft.de" unless the
// setting says otherwise), without a trailing "/".
QString UpdateServerUrl();
// The control file's URL: server + "/Update/Kolvanti3A" + "/KOLVANTI3.inf"
// (translation-master mode "/KOLVANTI3TRANSLATE.inf"). With `extraFix` the
// host is left out: "http:///Update/Kolvanti3A/...".
QString ControlFileUrl(const QString& server, bool translateMaster, bool extraFix);

// Limits of one download. The body is streamed and never held whole
// beyond what the sink keeps.
struct THttpLimits {
    qint64 MaxBytes = qint64(1) << 20;  // a larger body fails
    int DeadlineMs = 60000;              // for the whole reply, however slow
    int InactivityMs = 60000;            // without any byte
    std::function<bool()> Cancelled;     // polled while waiting; true stops
};

// What ended a failed fetch.
enum class THttpFailure {
    None,
    Network,   // no connection, an HTTP error status, an invalid URL
    Redirect,  // a redirect to another scheme, host or port, refused
    TooLarge,  // the body is larger than the limit
    Deadline,  // the whole reply took longer than allowed
    Write,     // the sink refused the data
    Cancelled, // limits.Cancelled said so
};

// Fetches a URL with GET into `sink`; true on success, false with the error
// text (in the program's language where it is the program's own) otherwise,
// and what it was in `failure` when given. The wait serves user input, so a
// Cancel button works. Redirects are followed only within the same scheme,
// host and port. `onProgress(received, total)` is called while it loads.
bool HttpFetch(const QString& url, const TProxySettings& proxy, QIODevice& sink, const THttpLimits& limits,
               QString& error, const std::function<void(qint64, qint64)>& onProgress = {},
               THttpFailure* failure = nullptr);
// The same into memory, for small replies (control file, requests).
bool HttpGet(const QString& url, const TProxySettings& proxy, QByteArray& body, QString& error,
             const std::function<void(qint64, qint64)>& onProgress = {}, const THttpLimits& limits = {},
             THttpFailure* failure = nullptr);

// The error code of a failure (status 2).
namespace NuvradoFehler {
constexpr int Server = 1;      // the server cannot be reached or has no control file
constexpr int Signatur = 2;    // the control file's signature is refused
constexpr int Laden = 3;       // a file cannot be downloaded
constexpr int Pruefsumme = 4;  // a file does not match its checksum
constexpr int Schreiben = 5;   // the download cannot be stored (disk full, a link, no rights)
constexpr int Unzulaessig = 6; // an entry the update refuses (path, size, compression, no checksum)
constexpr int Weiterleitung = 7; // the server redirects to another server
constexpr int Zugross = 8;     // a reply is larger than allowed (control file, a file beyond its size)
constexpr int Schluessel = 9;  // no usable maker's key is set: nothing can be trusted
} // namespace NuvradoFehler

// Whether `publicKeyBase64` is an Ed25519 public key (32 bytes, base64).
bool UsableUpdateKey(const QString& publicKeyBase64);

class TWebUpdateEngine {
public:
    using StatusEvent = std::function<void(const QString& text, int errorCode, int status)>;
    // The descr texts of the files to download; an entry emptied by the
    // handler is not downloaded.
    using FileListEvent = std::function<void(QStringList& descrs)>;
    using FileProgressEvent = std::function<void(const QString& fileName, qint64 size, qint64 pos)>;
    using FileDownloadedEvent = std::function<void(const QString& fileName)>;

    QString Url;             // the control file
    // Where the files land (with trailing "/"): a folder directly below the
    // program folder, reached without following a link (TFolderFd).
    QString DownloadFolder;
    QString PublicKey;       // base64 Ed25519 key; empty: nothing is trusted
    TProxySettings Proxy;
    // "LastDate": files dated at or before it count as old. Empty: all new.
    // "dd.mm.yyyy hh:nn", optionally with ":ss" and ".zzz".
    QString LastDate;
    // No file is larger than its "newsize" and never than this.
    qint64 MaxFileSize = qint64(512) << 20;
    // Overall time for one file; 0: one minute plus the time the file needs
    // at 16 KiB/s, at most two hours.
    int FileDeadlineMs = 0;
    // Polled while waiting and between the steps (also right after the file
    // list event, so that a cancelled choice downloads nothing); true stops
    // the update (see WasCancelled).
    std::function<bool()> Cancelled;

    StatusEvent OnStatus;
    FileListEvent OnFileList;
    FileProgressEvent OnFileProgress;
    FileDownloadedEvent OnFileDownloaded;

    // Runs the update; false after a failure (reported through OnStatus).
    bool DoUpdate();

    // The newest date and time of the files of the last run
    // (UpdateStampText), for "LastDate".
    QString NewestDate() const { return newestDate_; }
    // Sum of the sizes of the files of the last download list.
    qint64 TotalSize() const { return totalSize_; }
    // The file that failed its check or download in the last run.
    QStringList FailedFiles() const { return failed_; }
    // The error code of the last run's failure (NuvradoFehler), 0 without one.
    int ErrorCode() const { return errorCode_; }
    // Whether the last run was stopped by Cancelled; nothing of it stays in
    // the download folder then.
    bool WasCancelled() const { return cancelled_; }

private:
    void Status(const QString& text, int errorCode, int status);
    QString newestDate_;
    qint64 totalSize_ = 0;
    QStringList failed_;
    int errorCode_ = 0;
    bool cancelled_ = false;
};
