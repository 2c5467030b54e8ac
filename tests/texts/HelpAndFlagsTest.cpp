/*
 * Checks how a help file name and a context number lead to a page on disk, that the German and
 * English pages of the source tree match and link to existing files, and that the ten language
 * flags differ. The lookup runs on empty files in a temporary folder, where only their existence
 * counts, while two tests read the real data folder. The viewer and the application help file are
 * global settings, so the test that replaces them restores the one and clears the other.
 */
#include "common/KvHelp.h"
#include "base/LanguageFlags.h"
#include "common/TYPEDEFQV.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

namespace {

// Creates an empty file with its parent folders, which QFile would not create by itself. A failed
// ASSERT_TRUE leaves only this function: the test is marked as failed, but its caller goes on.
void Touch(const QString& file)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(Help, HelpFileNamesTheLanguageOfThePages)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    for (const char* f : {"Help/KOLVANTI_HELP_D/index.html", "Help/KOLVANTI_HELP_D/137.html",
                          "Help/KOLVANTI_HELP_GB/index.html", "Help/KOLVANTI_HELP_GB/137.html",
                          "Help/KOLVANTI_HELP_GB/144.html"})
        Touch(root + QLatin1String(f));

    // The .hlp files are never created, as only their names matter: KOLVANTI_HELP_D.hlp selects
    // the folder Help/KOLVANTI_HELP_D. Page 144 exists in English only, so the German request ends
    // at the German index, while the Italian one, having no folder at all, moves to the English
    // folder and finds 144.html there.
    const struct {
        const char* helpFile;
        int context;
        const char* page;
    } cases[] = {
        {"KOLVANTI_HELP_D.hlp", 137, "Help/KOLVANTI_HELP_D/137.html"},
        {"KOLVANTI_HELP_GB.hlp", 137, "Help/KOLVANTI_HELP_GB/137.html"},
        {"KOLVANTI_HELP_D.hlp", 144, "Help/KOLVANTI_HELP_D/index.html"},  // no own page: contents
        {"KOLVANTI_HELP_D.hlp", 0, "Help/KOLVANTI_HELP_D/index.html"},
        {"KOLVANTI_HELP_I.hlp", 144, "Help/KOLVANTI_HELP_GB/144.html"},  // no Italian pages: English
        {"", 137, "Help/KOLVANTI_HELP_GB/137.html"},                     // no language applied yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpPageFile(root, root + QLatin1String(c.helpFile), c.context), root + QLatin1String(c.page))
            << c.helpFile << " " << c.context;

    // With no page folder below the root there is nothing to fall back to, and the result is an
    // empty string.
    EXPECT_TRUE(HelpPageFile(dir.path() + QStringLiteral("/nothing/"), QStringLiteral("KOLVANTI_HELP_D.hlp"), 1).isEmpty());
}

TEST(Help, TheShippedPagesCoverTheLanguageForm)
{
    const QString root = QStringLiteral(KV_SOURCE_DIR "/data/");
    EXPECT_EQ(HelpPageFile(root, QStringLiteral("KOLVANTI_HELP_D.hlp"), 137), root + "Help/KOLVANTI_HELP_D/137.html");
    EXPECT_EQ(HelpPageFile(root, QStringLiteral("KOLVANTI_HELP_GB.hlp"), 137), root + "Help/KOLVANTI_HELP_GB/137.html");
}

TEST(Help, ShowHelpContextHandsThePageToTheViewer)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    Touch(root + QStringLiteral("Help/KOLVANTI_HELP_GB/index.html"));
    InitTypeDefQV(dir.path());
    QString shown;
    // The viewer holds a reference to the local `shown`, so the old viewer must be back before the
    // test returns.
    const THelpViewer old = SetHelpViewer([&](const QString& page) { shown = page; });
    SetApplicationHelpFile(root + QStringLiteral("KOLVANTI_HELP_GB.hlp"));
    // There is no 137.html in the folder, so the viewer receives the index page.
    EXPECT_TRUE(ShowHelpContext(137));
    EXPECT_EQ(shown, root + QStringLiteral("Help/KOLVANTI_HELP_GB/index.html"));

    QDir(root + QStringLiteral("Help")).removeRecursively();
    shown.clear();
    // Without a page the call returns false and does not run the viewer, so `shown` stays as
    // cleared above.
    EXPECT_FALSE(ShowHelpContext(137));
    EXPECT_TRUE(shown.isEmpty());
    SetApplicationHelpFile(QString());
    SetHelpViewer(old);
}

TEST(LanguageFlags, TenDistinctPictures)
{
    std::set<qint64> keys;
    for (int i = 0; i < 10; ++i) {
        const QImage flag = LanguageFlag(i, 24, 16);
        EXPECT_EQ(flag.size(), QSize(24, 16));
        keys.insert(flag.cacheKey());
        std::set<QRgb> colours;  // a pattern, not a blank picture
        // Rows 1 to 14 and columns 1 to 22 leave out the outermost pixels, so a border around a
        // single colour would not count as a pattern.
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 23; ++x)
                colours.insert(flag.pixel(x, y));
        EXPECT_GE(colours.size(), 2u) << "flag " << i;
    }
    std::set<QByteArray> contents;
    for (int i = 0; i < 10; ++i) {
        const QImage flag = LanguageFlag(i, 24, 16);
        // The byte array copies the pixels and outlives `flag`. Two flags with equal pixels would
        // fall into one entry and leave fewer than ten.
        contents.insert(QByteArray(reinterpret_cast<const char*>(flag.constBits()), flag.sizeInBytes()));
    }
    EXPECT_EQ(contents.size(), 10u);
}

TEST(Help, ShippedPagesExistInBothLanguagesAndTheirLinksResolve)
{
    const QDir help(QStringLiteral(KV_SOURCE_DIR "/data/Help"));
    const QStringList german = QDir(help.filePath(QStringLiteral("KOLVANTI_HELP_D"))).entryList({"*.html"}, QDir::Files);
    const QStringList english = QDir(help.filePath(QStringLiteral("KOLVANTI_HELP_GB"))).entryList({"*.html"}, QDir::Files);
    // entryList sorts by name by default, so equal lists mean the same pages in both folders.
    EXPECT_EQ(german, english);
    EXPECT_TRUE(german.contains(QStringLiteral("index.html")));
    static const QRegularExpression link(QStringLiteral(R"re(href="([^"]+)")re"));
    for (const QString& folder : {QStringLiteral("KOLVANTI_HELP_D"), QStringLiteral("KOLVANTI_HELP_GB")}) {
        const QDir dir(help.filePath(folder));
        for (const QString& page : dir.entryList({"*.html"}, QDir::Files)) {
            QFile f(dir.filePath(page));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.toStdString();
            auto it = link.globalMatch(html);
            while (it.hasNext()) {
                const QString target = it.next().captured(1);
                if (target.contains(QLatin1Char(':')))
                    continue;  // external
                // The target is looked up whole, relative to the folder of the page, so a link has
                // to be a plain relative file path.
                EXPECT_TRUE(dir.exists(target)) << folder.toStdString() << "/" << page.toStdString() << " -> "
                                                << target.toStdString();
            }
        }
    }
}
