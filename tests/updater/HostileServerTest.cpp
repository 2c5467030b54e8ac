// Downloads from a hostile server on 127.0.0.1: an endless body, a body of
// one byte every second, a redirect to another host. Each ends in bounded
// time and memory with a failure, and nothing of it stays in the download
// folder.

#include "tests/updater/HostileHttp.h"
#include "updater/NuvradoEngine.h"
#include "common/NuvradoTools.h"
#include "tests/updater/SigningKeys.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The outcome of one fetch as the tests judge it: `ms` is the wall time, and `inhalt` holds
// whatever reached the sink, also after a failure.
struct Abruf {
    bool ok = false;
    QString fehler;
    QByteArray inhalt;
    qint64 ms = 0;
};

// Fetches `url` into a memory buffer. Nothing is asserted here: a failed fetch comes back as data,
// so each test can check the result, the error text and the time together.
Abruf Holen(const QString& url, const THttpLimits& limits)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    Abruf a;
    QElapsedTimer t;
    t.start();
    a.ok = HttpFetch(url, {}, sink, limits, a.fehler);
    a.ms = t.elapsed();
    a.inhalt = sink.data();
    return a;
}

} // namespace

TEST(HostileServer, AnEndlessBodyStopsAtTheSizeLimit)
{
    THostileHttp http(THostileHttp::Art::Endlos);
    THttpLimits limits;
    // 4 << 20 is 4194304 bytes. The server announces no length, so the limit can only take effect
    // by counting the bytes as they arrive.
    limits.MaxBytes = 4 << 20;
    const Abruf a = Holen(http.Base() + QStringLiteral("/datei"), limits);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.fehler.startsWith(TranslatedText(1605))) << a.fehler.toStdString();
    EXPECT_LE(a.inhalt.size(), limits.MaxBytes);
    // `Gesendet` counts what the server handed to its socket, part of which may still sit in
    // buffers. The bound of 64 MiB, sixteen times the limit, leaves room for that and still shows
    // that the transfer stopped.
    EXPECT_LT(http.Gesendet(), qint64(64) << 20);
}

TEST(HostileServer, ASlowDripEndsAtTheOverallDeadlineNotAtTheIdleTimeout)
{
    THostileHttp http(THostileHttp::Art::Tropfen);
    THttpLimits limits;
    limits.DeadlineMs = 2500; // the server sends one byte a second: never idle
    // The idle limit of 60 s lies far above the 10 s allowed below, so a fetch ended by it would
    // fail the test.
    limits.InactivityMs = 60000;
    const Abruf a = Holen(http.Base() + QStringLiteral("/datei"), limits);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.fehler.startsWith(TranslatedText(1606))) << a.fehler.toStdString();
    // The announced four bytes would take about 4 s, so the deadline of 2.5 s cuts the body in the
    // middle. The lower bound rules out a fetch that gave up early for another reason.
    EXPECT_GE(a.ms, 2000);
    EXPECT_LT(a.ms, 10000);
}

TEST(HostileServer, ARedirectToAnotherHostIsRefusedOneOnTheSameHostFollowed)
{
    {
        THostileHttp http(THostileHttp::Art::Umleitung);
        const Abruf a = Holen(http.Base() + QStringLiteral("/datei"), {});
        EXPECT_FALSE(a.ok);
        EXPECT_TRUE(a.fehler.startsWith(TranslatedText(1604))) << a.fehler.toStdString();
        EXPECT_TRUE(a.fehler.contains(QStringLiteral("127.0.0.2"))) << a.fehler.toStdString();
    }
    {
        THostileHttp http(THostileHttp::Art::UmleitungGleicherHost);
        const Abruf a = Holen(http.Base() + QStringLiteral("/datei"), {});
        EXPECT_TRUE(a.ok) << a.fehler.toStdString();
        // The first reply sends the client to /ziel, and the second carries the body. The exact
        // match shows that the sink holds the final body alone.
        EXPECT_EQ(a.inhalt, "good");
    }
}

TEST(HostileServer, CancelStopsTheWaitAtOnce)
{
    THostileHttp http(THostileHttp::Art::Tropfen);
    THttpLimits limits;
    QElapsedTimer seit;
    seit.start();
    // Turns true after 300 ms, before the server's first body byte at about 1 s. The bound of 3 s
    // below is shorter than the 4 s the whole body would need.
    limits.Cancelled = [&]() { return seit.elapsed() > 300; };
    const Abruf a = Holen(http.Base() + QStringLiteral("/datei"), limits);
    EXPECT_FALSE(a.ok);
    EXPECT_LT(a.ms, 3000);
}

// Through the engine: the size limit comes from the control file's
// "newsize", and a cancelled or refused download leaves nothing behind.
TEST(HostileServer, TheEngineLimitsEachFileToItsSizeAndKeepsNoPartOfIt)
{
    THostileHttp http(THostileHttp::Art::Endlos);
    TSigningKeys keys;
    // the control file comes from a second, well-behaved server
    QTcpServer control;
    control.listen(QHostAddress::LocalHost, 0);
    // Builds a signed control file with one file section. Its "newsize" of 1000 is the limit under
    // test; the checksum is that of "good", which neither file server here sends.
    const auto steuerdatei = [&](const QString& base) {
        return keys.Signed("[update]\ndate=01.12.2026\n[files]\ncount=1\n[file1]\nurl=" + base.toLatin1()
                           + "/gross.DB\ntargetdir=Data\nnewchecksum="
                           + QCryptographicHash::hash("good", QCryptographicHash::Sha256).toHex()
                           + "\nnewsize=1000\ndescr=File,0,0,x\ndate=02.12.2026\ntime=12:00\n");
    };
    QByteArray text = steuerdatei(http.Base());
    QObject::connect(&control, &QTcpServer::newConnection, &control, [&]() {
        while (QTcpSocket* s = control.nextPendingConnection()) {
            // `text` is held by reference, so assigning it later changes what this server
            // delivers. Every request gets the control file, whatever its path.
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, &text]() {
                s->readAll();
                s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(text.size())
                         + "\r\nConnection: close\r\n\r\n" + text);
                s->disconnectFromHost();
            });
        }
    });
    QTemporaryDir dir;
    TWebUpdateEngine engine;
    engine.Url = QStringLiteral("http://127.0.0.1:%1/Update/Kolvanti3A/KOLVANTI3.inf").arg(control.serverPort());
    engine.DownloadFolder = dir.path() + QStringLiteral("/Update/");
    engine.PublicKey = keys.Public();
    QStringList statuses;
    engine.OnStatus = [&](const QString& t, int, int s) { statuses << QStringLiteral("%1 %2").arg(s).arg(t); };
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_EQ(engine.FailedFiles(), QStringList{QStringLiteral("Data/gross.DB")});
    EXPECT_TRUE(statuses.filter(TranslatedText(1605)).size() == 1) << statuses.join('\n').toStdString();
    // This also holds when the Data folder does not exist at all.
    EXPECT_TRUE(QDir(engine.DownloadFolder + QStringLiteral("Data")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // Cancel while the file comes: no status box, nothing left
    THostileHttp tropfen(THostileHttp::Art::Tropfen);
    // The engine and the control server stay the same; the new control file merely points to the
    // dripping server.
    text = steuerdatei(tropfen.Base());
    statuses.clear();
    QElapsedTimer seit;
    seit.start();
    engine.Cancelled = [&]() { return seit.elapsed() > 200; };
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_LT(seit.elapsed(), 5000);
    // A status is stored as its code, a space and its text, so "^2 " picks the failures. A cancel
    // must not be reported as one.
    EXPECT_TRUE(statuses.filter(QRegularExpression(QStringLiteral("^2 "))).isEmpty()) << statuses.join('\n').toStdString();
    EXPECT_TRUE(engine.WasCancelled());
    EXPECT_FALSE(QFileInfo::exists(engine.DownloadFolder));
}
