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
    Publish("count=1\n" + Section(1, "/files/good.DB", "Data", Sha("good")));
    engine.PublicKey.clear();
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_TRUE(downloaded.isEmpty());
    EXPECT_EQ(http.Requests().filter(QStringLiteral("/files/")).size(), 0);
    EXPECT_TRUE(statuses.last().startsWith(QLatin1String("2 ")));
    EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Signatur);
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
