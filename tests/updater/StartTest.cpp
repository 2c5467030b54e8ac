/*
 * Checks the updater's start parameters, both as it reads them and as a caller builds them, and
 * then the exchange of the program file with its spare copy. The parameter tests compare plain
 * lists; the file test works in a temporary folder that goes with the test.
 */
#include "common/Info.h"
#include "platform/KvDeliverables.h"
#include "updater/NuvradoStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(UpdateStart, RunsOnlyWithStartenAsFirstParameter)
{
    // The match is exact: other case, a leading space or a second position gives false, and so
    // does an empty list.
    const struct {
        QStringList params;
        bool runs;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("Starten")}, true},
        {{QStringLiteral("Starten"), QStringLiteral("EXTRAFIX")}, true},
        {{QStringLiteral("starten")}, false},
        {{QStringLiteral("STARTEN")}, false},
        {{QStringLiteral(" Starten")}, false},
        {{QStringLiteral("x"), QStringLiteral("Starten")}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShouldRunUpdate(c.params), c.runs) << c.params.join(QLatin1Char('|')).toStdString();
    // Only the leading "Starten" is dropped; "b c" must stay one parameter, not be split at its
    // space.
    EXPECT_EQ(RestartParameters({QStringLiteral("Starten"), QStringLiteral("a"), QStringLiteral("b c")}),
              (QStringList{QStringLiteral("a"), QStringLiteral("b c")}));
}

TEST(UpdateStart, CallerHandsOnItsParameters)
{
    EXPECT_EQ(NuvradoStartParameters({QStringLiteral("p1")}, false),
              (QStringList{QStringLiteral("Starten"), QStringLiteral("p1")}));
    EXPECT_EQ(NuvradoStartParameters({}, true),
              (QStringList{QStringLiteral("Starten"), QStringLiteral("TRANSLATEMASTERFIX")}));
}

TEST(UpdateStart, SpareCopyIsMovedInAndMadeAgain)
{
    QTemporaryDir dir;
    const QString pf = dir.path() + QLatin1Char('/');
    const QString nuvrado = pf + DeliverableFileName(QStringLiteral("Nuvrado.exe"));
    const QString back = pf + DeliverableFileName(QStringLiteral("NuvradoBack.exe"));
    // ASSERT_TRUE leaves only this lambda, so after a failed open the test still runs on.
    auto put = [](const QString& p, const QByteArray& b) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    auto get = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    put(nuvrado, "old");
    // Different contents show which file wins: "new" in both means the spare replaced "old" and
    // was then copied back.
    put(back, "new");
    EXPECT_TRUE(PrepareNuvradoFiles(pf));
    EXPECT_EQ(get(nuvrado), "new");
    EXPECT_EQ(get(back), "new");
    // Only "Nuvrado" present: the spare copy is made from it.
    QFile::remove(back);
    EXPECT_TRUE(PrepareNuvradoFiles(pf));
    EXPECT_EQ(get(back), "new");
}
