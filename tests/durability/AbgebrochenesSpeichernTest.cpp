// A save stopped at each of its file-system calls in turn (the process ends
// there, as on a kill or a power cut) leaves a folder that loads as the old
// or as the new project, never as a mix; the next save cleans up. And a
// companion that belongs to another text file is never taken silently.

#include "tests/durability/Umgebung.h"

#include "model/UProjektdateiPaar.h"
#include "platform/KvAtomicFile.h"
#include "platform/KvExceptions.h"

#include <QCryptographicHash>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Ends the child process at its `Punkt`-th file-system call.
[[noreturn]] void SpeichernBisAufruf(TProjekt& p, const QString& Datei, int Punkt)
{
    // Counts the hooked calls from 1, so `Punkt` 1 ends the process before the first of them. The
    // exit status tells the parent what happened: 0 stopped at the point, 1 the save completed
    // first, 2 the save raised an exception.
    int n = 0;
    KvFileCalls::SetHook([&](const char*) {
        // `_exit` runs no destructors and no exit handlers, so no clean-up code of the save can
        // tidy the folder on the way out, just as after a real kill.
        if (++n == Punkt)
            ::_exit(0);
        // 0 lets the call go ahead; a hook that returns an errno value instead makes it fail.
        return 0;
    });
    try {
        p.SaveToFile(Datei);
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(1); // the save ran to its end before the point
}

} // namespace

// Adds to the real route services a folder for each test and a load that reduces a project to its
// comparable labels and lengths.
class AbgebrochenesSpeichern : public EchteTrassen {
protected:
    QTemporaryDir dir;
    QString Pfad(const QString& n) const { return dir.filePath(n); }

    // Returns one "label/length" entry for each loaded route and hands the reported messages to
    // `fehler`. A refused load shows up as messages together with an empty list, so callers check
    // both.
    QStringList Laden(const QString& Datei, QString* fehler = nullptr)
    {
        // `Fehler` gathers messages through the service hook for the whole test, so those of an
        // earlier load must go first.
        Fehler.clear();
        auto p = TProjekt::Laden(nullptr, Datei);
        if (fehler)
            *fehler = Fehler.join(QLatin1Char('\n'));
        return Kennung(*p);
    }
};

// Forks one child for each kill point, lets it die there during a save, then loads what is left in
// the folder from the parent. Runs once over an existing project and once into an empty folder.
TEST_F(AbgebrochenesSpeichern, EveryKillPointLeavesTheOldOrTheNewProjectNeverAMix)
{
    int alt = 0, neu = 0, gemischt = 0, abgelehnt = 0, punkte = 0;
    for (bool ersteSpeicherung : {false, true}) {
        const int punkteVorher = punkte;
        // The number of calls in a save is not known beforehand, so the loop has no upper limit.
        // If a save makes 12 calls, points 1 to 12 stop it, and at 13 the child exits with 1 and
        // ends the loop.
        for (int punkt = 1;; ++punkt) {
            SCOPED_TRACE(testing::Message() << "kill before call " << punkt << (ersteSpeicherung ? " (first save)" : ""));
            // A new folder for every point keeps the remains of one stopped save out of the next
            // run.
            QTemporaryDir d;
            const QString datei = d.filePath(QStringLiteral("p.kvt"));
            // Label and length both differ between the two projects. The label is read from the
            // text file and the length from the companion, so a mix would give "alt/900" or
            // "neu/600" and match neither expected list.
            auto vorher = Projekt(QStringLiteral("alt"), 600);
            if (!ersteSpeicherung)
                vorher->SaveToFile(datei);
            auto nachher = Projekt(QStringLiteral("neu"), 900);
            // The child has its own copy of memory, so the hook it sets never acts on the parent's
            // later saves and loads.
            const pid_t kind = ::fork();
            ASSERT_GE(kind, 0);
            // This call does not return, so the child cannot run on into the parent's part of the
            // test.
            if (kind == 0)
                SpeichernBisAufruf(*nachher, datei, punkt);
            int status = 0;
            ASSERT_EQ(::waitpid(kind, &status, 0), kind);
            // A child that died by a signal has no exit status to read, so this must hold before
            // the status is used.
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 2) << "the save failed instead of being stopped";
            if (WEXITSTATUS(status) == 1)
                break; // the save completed before this point: all points tried
            ++punkte;
            // With no earlier project, a missing text file is the old state. There is nothing to
            // load then, and the follow-up save is skipped too.
            if (ersteSpeicherung && !QFileInfo::exists(datei)) {
                ++alt; // nothing was there and nothing is there
                continue;
            }
            QString fehler;
            const QStringList k = Laden(datei, &fehler);
            // Messages are looked at first: a refused load counts as refused whatever its routes
            // look like.
            if (!fehler.isEmpty())
                ++abgelehnt;
            else if (k == Erwartet(QStringLiteral("alt"), 600))
                ++alt;
            else if (k == Erwartet(QStringLiteral("neu"), 900))
                ++neu;
            else
                ++gemischt;
            EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
            EXPECT_TRUE(k == Erwartet(QStringLiteral("alt"), 600) || k == Erwartet(QStringLiteral("neu"), 900))
                << k.join(QLatin1Char(' ')).toStdString();

            // The next save completes the folder and leaves no temporary file.
            auto danach = Projekt(QStringLiteral("danach"), 700);
            // Runs in the parent, without a hook, over whatever the killed child left behind. The
            // listing includes hidden files, so a temporary file with a leading dot would be found
            // as well.
            danach->SaveToFile(datei);
            EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      (QStringList{QStringLiteral("p.kvb"), QStringLiteral("p.kvt")}));
            EXPECT_EQ(Laden(datei), Erwartet(QStringLiteral("danach"), 700));
        }
        std::printf("[ kill points ] %s: %d\n", ersteSpeicherung ? "first save" : "save over a project",
                    punkte - punkteVorher);
    }
    std::printf("[ kill points ] %d: old %d, new %d, mixed %d, refused %d\n", punkte, alt, neu, gemischt, abgelehnt);
    // These lower limits keep the test from passing on nothing: many points must have been tried,
    // and both outcomes must have occurred.
    EXPECT_GT(punkte, 10);
    EXPECT_GT(alt, 0);
    EXPECT_GT(neu, 0);
    EXPECT_EQ(gemischt, 0);
    EXPECT_EQ(abgelehnt, 0);
}

TEST_F(AbgebrochenesSpeichern, AnOldTextFileWithANewCompanionIsNotLoadedAsOne)
{
    const QString datei = Pfad(QStringLiteral("p.kvt"));
    Projekt(QStringLiteral("alt"), 600)->SaveToFile(datei);
    // Kept so that it can be put back after the second save. It then names the checksum of the 600
    // companion while the 900 companion lies beside it.
    const QByteArray altKvt = DateiLesen(datei);
    Projekt(QStringLiteral("neu"), 900)->SaveToFile(datei);
    // the state a save stopped between its two renames left before: the old
    // text file beside the new companion, the old companion gone
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(altKvt);
    f.close();
    QString fehler;
    const QStringList k = Laden(datei, &fehler);
    EXPECT_TRUE(fehler.contains(QStringLiteral("gehört nicht zu"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("p.kvb"))) << fehler.toStdString();
    EXPECT_TRUE(k.isEmpty()) << k.join(QLatin1Char(' ')).toStdString();
}

TEST_F(AbgebrochenesSpeichern, TheCompanionOfAnotherProjectWithTheSameStructureIsRefused)
{
    // Both projects have three routes of the same kinds, so the swapped companion fits the text
    // file in structure and only the checksum can tell them apart.
    Projekt(QStringLiteral("a"), 600)->SaveToFile(Pfad(QStringLiteral("a.kvt")));
    Projekt(QStringLiteral("b"), 900)->SaveToFile(Pfad(QStringLiteral("b.kvt")));
    ASSERT_TRUE(QFile::remove(Pfad(QStringLiteral("a.kvb"))));
    ASSERT_TRUE(QFile::copy(Pfad(QStringLiteral("b.kvb")), Pfad(QStringLiteral("a.kvb"))));
    QString fehler;
    EXPECT_TRUE(Laden(Pfad(QStringLiteral("a.kvt")), &fehler).isEmpty());
    EXPECT_TRUE(fehler.contains(QStringLiteral("\"a.kvb\" gehört nicht zu \"a.kvt\""))) << fehler.toStdString();
}

TEST_F(AbgebrochenesSpeichern, ATextFileWithoutTheChecksumTakesItsCompanionAsBefore)
{
    const QString datei = Pfad(QStringLiteral("p.kvt"));
    Projekt(QStringLiteral("alt"), 600)->SaveToFile(datei);
    QByteArray text = DateiLesen(datei);
    // written before either checksum existed
    for (const char* key : {"BegleitdateiSHA256=", "TextdateiSHA256="}) {
        // Removes the whole line, from the key to the end of its line break; the 2 covers "\r\n".
        // No empty line stays behind.
        const qsizetype i = text.indexOf(key);
        ASSERT_GT(i, 0);
        text.remove(i, text.indexOf("\r\n", i) + 2 - i);
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    EXPECT_EQ(Laden(datei), Erwartet(QStringLiteral("alt"), 600));
}

TEST_F(AbgebrochenesSpeichern, TheChecksumIsOneKeyOfSectionProjektAndEveryOtherByteStays)
{
    const QString datei = Pfad(QStringLiteral("p.kvt"));
    Projekt(QStringLiteral("alt"), 600)->SaveToFile(datei);
    // Splitting at "\n" leaves the "\r" at the end of each line, so the comparisons below also
    // check the line breaks.
    const QList<QByteArray> zeilen = DateiLesen(datei).split('\n');
    ASSERT_GE(zeilen.size(), 7);
    EXPECT_EQ(zeilen[0], "[Projekt]\r");
    EXPECT_EQ(zeilen[1], "Version=3.0\r");
    EXPECT_EQ(zeilen[2], "HighTrassen=2\r");
    EXPECT_EQ(zeilen[3], "DurchbiegSchiene=0,005\r");
    EXPECT_TRUE(zeilen[4].startsWith("DurchbiegKonsole=0,00666666666666667"));
    EXPECT_EQ(zeilen[5], "BegleitdateiSHA256=" + ProjektdateiPaar::Pruefsumme(DateiLesen(Pfad(QStringLiteral("p.kvb")))).toLatin1() + "\r");
    // the text file's own checksum over every other byte
    QByteArray ohne = DateiLesen(datei);
    // The line as split still holds its "\r"; the 1 adds the "\n" that the split took away. A
    // checksum cannot cover its own value, so its line is left out before hashing.
    ohne.remove(ohne.indexOf("TextdateiSHA256="), zeilen[6].size() + 1);
    EXPECT_EQ(zeilen[6], "TextdateiSHA256=" + QCryptographicHash::hash(ohne, QCryptographicHash::Sha256).toHex() + "\r");
    EXPECT_EQ(zeilen[7], "\r");
    EXPECT_EQ(zeilen[8], "[0]\r");
}

TEST_F(AbgebrochenesSpeichern, ASaveIntoAReadOnlyFolderNamesTheProjectNotATemporaryFile)
{
    KleinesDateisystem fs(64 * 1024);
    TMPFS_ODER_UEBERSPRINGEN(fs);
    const QString datei = fs.Pfad(QStringLiteral("Projekt 1.kvt"));
    Projekt(QStringLiteral("alt"), 600)->SaveToFile(datei);
    // Remounted only after the first save, so a complete project already exists and the second
    // save meets a folder it cannot write to.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(fs.Ordner()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
              0);
    try {
        Projekt(QStringLiteral("neu"), 900)->SaveToFile(datei);
        ADD_FAILURE() << "saved into a read-only folder";
    } catch (const EInOutError& e) {
        const QString m = QString::fromStdString(e.what());
        EXPECT_TRUE(m.contains(QStringLiteral("\"Projekt 1.kvt\""))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral(".Projekt 1.kvt."))) << m.toStdString();
    }
}
