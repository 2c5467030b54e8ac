// A project pair reached through symbolic links is written where the links
// point, whatever the chain; a loop of links is refused before anything is
// written. A file that does not begin as a project's text file is told
// apart from a damaged project.

#include "model/UProjektdateiPaar.h"
#include "platform/KvAtomicFile.h"
#include "platform/KvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Lesen(const QString& Pfad)
{
    QFile f(Pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray Kopf = "[Projekt]\r\nVersion=3.0\r\nHighTrassen=-1\r\n";
const QByteArray Rest = "\r\n[ProjektData]\r\nNr=\r\n";

} // namespace

TEST(ProjektdateiVerweise, AChainOfLinksIsWrittenAtItsEndAndALoopIsRefused)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("a/b"));
    const QString ziel = dir.filePath(QStringLiteral("a/b/echt.kvt"));
    // p.kvt -> a/mitte.kvt -> b/echt.kvt (relative to each link's folder);
    // the companion p.kvb is no link and is written where it stands
    ASSERT_TRUE(QFile::link(QStringLiteral("b/echt.kvt"), dir.filePath(QStringLiteral("a/mitte.kvt"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("a/mitte.kvt"), dir.filePath(QStringLiteral("p.kvt"))));
    const QString p = dir.filePath(QStringLiteral("p.kvt"));
    EXPECT_EQ(KvVerweisZiel(p), ziel);
    EXPECT_EQ(ProjektdateiPaar::SperrDatei(p), ProjektdateiPaar::SperrDatei(ziel));

    ProjektdateiPaar::Schreiben(p, Kopf, Rest, "begleit");
    EXPECT_TRUE(QFileInfo(p).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a/mitte.kvt"))).isSymLink());
    EXPECT_TRUE(Lesen(ziel).startsWith(Kopf));
    EXPECT_EQ(Lesen(dir.filePath(QStringLiteral("p.kvb"))), QByteArray("begleit"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a/b/echt.kvb"))));
    // no temporary file is left beside the link or the target
    EXPECT_TRUE(KvAtomicFile::Leftovers(p).isEmpty());
    EXPECT_TRUE(KvAtomicFile::Leftovers(ziel).isEmpty());

    // a link to a file not there yet: the file is made where it points
    ASSERT_TRUE(QFile::link(QStringLiteral("a/neu.kvt"), dir.filePath(QStringLiteral("n.kvt"))));
    ProjektdateiPaar::Schreiben(dir.filePath(QStringLiteral("n.kvt")), Kopf, Rest, "b");
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("n.kvt"))).isSymLink());
    EXPECT_TRUE(Lesen(dir.filePath(QStringLiteral("a/neu.kvt"))).startsWith(Kopf));

    // x.kvt -> y.kvt -> x.kvt
    ASSERT_TRUE(QFile::link(QStringLiteral("y.kvt"), dir.filePath(QStringLiteral("x.kvt"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("x.kvt"), dir.filePath(QStringLiteral("y.kvt"))));
    EXPECT_THROW(ProjektdateiPaar::Schreiben(dir.filePath(QStringLiteral("x.kvt")), Kopf, Rest, "b"), EInOutError);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("x.kvt"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.kvb"))));
}

TEST(ProjektdateiVerweise, OnlyAFileThatBeginsWithTheProjectSectionIsAProjectText)
{
    const struct {
        QByteArray text;
        bool projekt;
    } faelle[] = {
        {Kopf + Rest, true},
        {"[projekt]\r\nVersion=3.0\r\n", true},              // sections are found without case
        {"\xEF\xBB\xBF\r\n  \r\n [Projekt] \r\nx=1\r\n", true}, // a byte-order mark and blank lines before it
        {"[Projekt]", true},                                // cut after its first line: a damaged project
        {"", false},
        {"\r\n\r\n", false},
        {"Einkaufsliste\r\n[Projekt]\r\n", false},
        {"[ProjektData]\r\n[Projekt]\r\n", false},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ProjektdateiPaar::IstProjektText(f.text), f.projekt) << f.text.toStdString();
}
