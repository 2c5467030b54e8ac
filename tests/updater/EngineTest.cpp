#include "tests/updater/HostileHttp.h"
#include "tests/updater/LoopbackHttp.h"
#include "updater/NuvradoEngine.h"
#include "tests/updater/SigningKeys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Sha(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Url = http.Base() + QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf");
        engine.DownloadFolder = dir.path() + QStringLiteral("/Update/");
        engine.PublicKey = keys.Public();
        engine.OnStatus = [this](const QString& t, int, int s) { statuses << QStringLiteral("%1 %2").arg(s).arg(t); };
        engine.OnFileDownloaded = [this](const QString& f) { downloaded << f; };
    }
    // Publishes a signed control file with the given file sections.
    void Publish(const QByteArray& files, bool sign = true)
    {
        QByteArray text = "[update]\ndate=01.12.2026\n[files]\n" + files;
        if (sign)
            text = keys.Signed(text);
        http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), text);
    }
    static QByteArray Section(int n, const char* url, const char* target, const QByteArray& checksum,
                              const char* descr = "File,0,0,x", const char* date = "02.12.2026")
    {
        return "[file" + QByteArray::number(n) + "]\nurl=" + url + "\ntargetdir=" + target + "\nnewchecksum="
            + checksum + "\nnewsize=4\ndescr=" + descr + "\ndate=" + date + "\ntime=12:00\n";
    }
    bool Exists(const char* rel) const { return QFile::exists(engine.DownloadFolder + QLatin1String(rel)); }

    TLoopbackHttp http;
    QTemporaryDir dir;
    TWebUpdateEngine engine;
    TSigningKeys keys;
    QStringList statuses;
    QStringList downloaded;
};

} // namespace

// A good file first, then one failing file: the run ends at the failure with
// the code that says which failure it was, and nothing of the download stays
// (an update is installed whole or not at all).
TEST_F(Engine, OneFailingFileEndsTheRunWithItsCodeAndKeepsNothing)
{
    http.Set(QStringLiteral("/files/good.DB"), "good");
    http.Set(QStringLiteral("/files/bad.DB"), "evil");
    http.Set(QStringLiteral("/files/escape"), "esc!");
    http.Set(QStringLiteral("/files/nosum"), "none");
    const struct {
        QByteArray second;
        int code;
        const char* failed;
    } cases[] = {
        {Section(2, "/files/bad.DB", "Data", Sha("good")), NuvradoFehler::Pruefsumme, "Data/bad.DB"},
        {Section(2, "/files/escape", "../..", Sha("esc!")), NuvradoFehler::Unzulaessig, "../../escape"},
        {Section(2, "/files/nosum", "", ""), NuvradoFehler::Unzulaessig, "nosum"},
        {Section(2, "/files/missing", "", Sha("gone")), NuvradoFehler::Laden, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failed);
        downloaded.clear();
        statuses.clear();
        Publish("count=2\n" + Section(1, "/files/good.DB", "Data", Sha("good")) + c.second);
        EXPECT_FALSE(engine.DoUpdate());
        EXPECT_EQ(engine.ErrorCode(), c.code);
        EXPECT_EQ(downloaded, QStringList{QStringLiteral("Data/good.DB")});
        EXPECT_EQ(engine.FailedFiles(), QStringList{QString::fromLatin1(c.failed)});
        EXPECT_EQ(statuses.filter(QRegularExpression(QStringLiteral("^2 "))).size(), 1);
        EXPECT_FALSE(QFileInfo::exists(engine.DownloadFolder)) << "the partial download was kept";
        EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/escape")));
    }
    // The escaping file was never even requested.
    EXPECT_FALSE(http.Requests().contains(QStringLiteral("/files/escape")));
}

TEST_F(Engine, UnsignedOrForeignControlFileDownloadsNothing)
{
    http.Set(QStringLiteral("/files/good.DB"), "good");
    Publish("count=1\n" + Section(1, "/files/good.DB", "Data", Sha("good")), false);
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Signatur);
    Publish("count=1\n" + Section(1, "/files/good.DB", "Data", Sha("good")));
    const TSigningKeys other;
    engine.PublicKey = other.Public();
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Signatur);
    EXPECT_TRUE(downloaded.isEmpty());
    EXPECT_EQ(http.Requests().filter(QStringLiteral("/files/")).size(), 0);
    EXPECT_TRUE(statuses.last().startsWith(QLatin1String("2 ")));
}

// Without a usable key of the maker the failure says so (not that the
// signature is wrong), and nothing is fetched at all.
TEST_F(Engine, WithoutAKeyNothingIsFetchedAndTheFailureSaysWhy)
{
    Publish("count=1\n" + Section(1, "/files/good.DB", "Data", Sha("good")));
    for (const QString& key : {QString(), QStringLiteral("kein Schlüssel"), QStringLiteral("QUJD")}) {
        SCOPED_TRACE(key.toStdString());
        engine.PublicKey = key;
        EXPECT_FALSE(engine.DoUpdate());
        EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Schluessel);
    }
    EXPECT_TRUE(http.Requests().isEmpty());
}

// An unsigned control file is refused before anything in it is read: a
// "count" of 2147483647 under [files] ends the run at once with the
// signature's failure (it used to make the reading loop for good).
TEST_F(Engine, AnUnsignedControlFileIsRefusedBeforeItIsRead)
{
    http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"),
             "[update]\nsignature=AAAA\ndate=01.12.2026\n[files]\ncount=2147483647\n");
    bool listed = false;
    engine.OnFileList = [&](QStringList&) { listed = true; };
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Signatur);
    EXPECT_FALSE(listed);
    // signed, the same count reads the one section there is
    Publish("count=2147483647\n" + Section(1, "/files/good.DB", "Data", Sha("good")));
    http.Set(QStringLiteral("/files/good.DB"), "good");
    EXPECT_TRUE(engine.DoUpdate()) << statuses.join('\n').toStdString();
    EXPECT_EQ(downloaded, QStringList{QStringLiteral("Data/good.DB")});
}

// A set signed later than the last one is newer, also within the same
// minute; "LastDate" of whole minutes (as older runs stored it) still reads.
// Each row: last date, the file's time on 02.12.2026, whether it is offered.
TEST_F(Engine, ASetSignedLaterInTheSameMinuteIsNewer)
{
    http.Set(QStringLiteral("/files/a"), "aaaa");
    const struct {
        const char* last;
        const char* time;
        bool offered;
    } rows[] = {
        {"02.12.2026 10:00:05.120", "10:00:35.480", true},  // 30 s later, same minute
        {"02.12.2026 10:00:35.480", "10:00:35.480", false}, // the installed set itself
        {"02.12.2026 10:00:35.480", "10:00:35.481", true},  // one millisecond later
        {"02.12.2026 10:00:35", "10:00:35", false},
        {"02.12.2026 10:00", "10:00", false},                // both of whole minutes
        {"02.12.2026 10:00", "10:01", true},
        {"02.12.2026 10:00", "10:00:35.480", true},          // an old LastDate of the same minute
        {"02.12.2026 10:00:35.480", "10:00", false},         // a file stamped before it
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.last) + " / " + r.time);
        QByteArray section = Section(1, "/files/a", "", Sha("aaaa"));
        section.replace("time=12:00", QByteArray("time=") + r.time);
        Publish("count=1\n" + section);
        engine.LastDate = QString::fromLatin1(r.last);
        downloaded.clear();
        statuses.clear();
        EXPECT_TRUE(engine.DoUpdate());
        EXPECT_EQ(!downloaded.isEmpty(), r.offered) << statuses.join('\n').toStdString();
    }
    EXPECT_EQ(engine.NewestDate(), QStringLiteral("02.12.2026 10:00"));
}

// A control file larger than allowed, and a redirect to another server,
// each end with a failure that names it (not an unreachable server).
TEST_F(Engine, AnOversizedControlFileAndARefusedRedirectSayWhatTheyAre)
{
    http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), QByteArray((1 << 20) + 1, ';'));
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Zugross);
    THostileHttp weiter(THostileHttp::Art::Umleitung);
    engine.Url = weiter.Base() + QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf");
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Weiterleitung);
    EXPECT_TRUE(statuses.last().contains(QStringLiteral("127.0.0.2"))) << statuses.last().toStdString();
}

TEST_F(Engine, UnreachableServerIsAFailure)
{
    engine.Url = QStringLiteral("http://127.0.0.1:1/Update/Kolvanti3A/KOLVANTI3.inf");
    EXPECT_FALSE(engine.DoUpdate());
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_TRUE(statuses.last().startsWith(QLatin1String("2 ")));
    EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Server);
}

// The download folder is opened once, without following a link: when it is
// swapped for a link during the download, nothing is written through it.
TEST_F(Engine, ADownloadFolderThatBecomesALinkIsNotWrittenThrough)
{
    QTemporaryDir outside;
    http.Set(QStringLiteral("/files/a"), "aaaa");
    http.Set(QStringLiteral("/files/b"), "bbbb");
    Publish("count=2\n" + Section(1, "/files/a", "Data", Sha("aaaa")) + Section(2, "/files/b", "Data", Sha("bbbb")));
    bool swapped = false;
    engine.OnFileProgress = [&](const QString&, qint64, qint64) {
        if (swapped)
            return;
        swapped = true;
        ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("Update"), QStringLiteral("Update.alt")));
        ASSERT_TRUE(QFile::link(outside.path(), dir.path() + QStringLiteral("/Update")));
    };
    engine.DoUpdate();
    ASSERT_TRUE(swapped);
    EXPECT_TRUE(QDir(outside.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/Update")).isSymLink());
}

TEST_F(Engine, FileListHandlerDecidesWhatIsDownloaded)
{
    http.Set(QStringLiteral("/files/a"), "aaaa");
    http.Set(QStringLiteral("/files/b"), "bbbb");
    Publish("count=2\n" + Section(1, "/files/a", "", Sha("aaaa"), "A,0,0,a")
            + Section(2, "/files/b", "", Sha("bbbb"), "B,2,0,b"));
    QStringList offered;
    engine.OnFileList = [&](QStringList& d) {
        offered = d;
        d[1].clear();
    };
    EXPECT_TRUE(engine.DoUpdate());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("A,0,0,a"), QStringLiteral("B,2,0,b")}));
    EXPECT_EQ(downloaded, QStringList{QStringLiteral("a")});
    EXPECT_EQ(engine.TotalSize(), 4);
    EXPECT_EQ(engine.NewestDate(), QStringLiteral("02.12.2026 12:00"));
}

TEST_F(Engine, NothingNewerThanTheLastDateReportsStatusFour)
{
    http.Set(QStringLiteral("/files/a"), "aaaa");
    Publish("count=1\n" + Section(1, "/files/a", "", Sha("aaaa")));
    engine.LastDate = QStringLiteral("02.12.2026 12:00");
    EXPECT_TRUE(engine.DoUpdate());
    EXPECT_TRUE(downloaded.isEmpty());
    EXPECT_TRUE(statuses.last().startsWith(QLatin1String("4 ")));
    engine.LastDate = QStringLiteral("01.12.2026 12:00");
    EXPECT_TRUE(engine.DoUpdate());
    EXPECT_EQ(downloaded, QStringList{QStringLiteral("a")});
}

TEST(ControlUrl, ServerPathAndTranslationMasterFile)
{
    EXPECT_EQ(ControlFileUrl(QStringLiteral("https://h"), false, false),
              QStringLiteral("https://h/Update/Kolvanti3A/KOLVANTI3.inf"));
    EXPECT_EQ(ControlFileUrl(QStringLiteral("https://h"), true, false),
              QStringLiteral("https://h/Update/Kolvanti3A/KOLVANTI3TRANSLATE.inf"));
    EXPECT_EQ(ControlFileUrl(QStringLiteral("https://h"), false, true),
              QStringLiteral("http:///Update/Kolvanti3A/KOLVANTI3.inf"));
}
