// Writes on a nearly full disk: for every free size around the file's size
// the write either succeeds with the complete new file, or raises an error
// that says the disk is full and leaves the previous file as it was. Never a
// reported success with a short or empty file, never a temporary file left.

#include "tests/durability/Umgebung.h"

#include "common/TranslateIni.h"
#include "platform/KvAtomicFile.h"
#include "platform/KvExceptions.h"
#include "platform/KvIniFile.h"
#include "platform/KvRegistry.h"

#include <functional>

namespace {

// Tally of one sweep over the free sizes. Callers require both counts to be above 0, otherwise the
// sweep missed the point where writing starts to fit.
struct Ergebnis {
    int Erfolge = 0;
    int Fehler = 0;
};

// Runs `Schreiben` once for every free size from 0 to beyond `Groesse`; the
// folder holds the previous files `Vorher` (name -> bytes) each time.
// `Pruefen(erfolgreich, meldung)` checks the outcome.
Ergebnis FuerJedeFreieGroesse(KleinesDateisystem& fs, qint64 Groesse, const std::function<void()>& Vorher,
                              const std::function<void()>& Schreiben,
                              const std::function<void(bool, const QString&)>& Pruefen)
{
    Ergebnis e;
    // The three pages beyond `Groesse` give the last runs room to succeed. For 8192 the sizes are
    // 0, 512 and so on up to 20480, which makes 41 runs.
    for (qint64 frei = 0; frei <= Groesse + 3 * 4096; frei += 512) {
        SCOPED_TRACE(testing::Message() << "free bytes: " << frei);
        // The order matters: emptying also removes the filler of the last run, the previous files
        // are then written with room to spare, and only after that is the rest filled up.
        fs.Leeren();
        Vorher();
        fs.FreiLassen(frei);
        QString meldung;
        bool ok = true;
        try {
            Schreiben();
        } catch (const EKolvanti& ex) {
            // Only the program's own exceptions count as a failed write. Any other type leaves the
            // sweep and fails the test.
            ok = false;
            meldung = QString::fromStdString(ex.what());
        }
        ok ? ++e.Erfolge : ++e.Fehler;
        // Checked while the disk is still full, on exactly the files the write left behind.
        Pruefen(ok, meldung);
        for (const QString& n : fs.Dateien())
            EXPECT_FALSE(n.startsWith(QLatin1Char('.'))) << "temporary file left: " << n.toStdString();
        // Stops at the first free size that fails, so the report is not flooded with the same
        // fault from the sizes after it. A failed assertion inside one of the callbacks ends the
        // sweep here too.
        if (::testing::Test::HasFailure())
            break;
    }
    return e;
}

} // namespace

// Adds nothing to the route services; it gives the tests of this file their own suite name.
class VollerDatentraeger : public EchteTrassen {};

// Sweeps the free space while a project of six routes replaces one of three, and compares both
// files byte for byte with reference copies.
TEST_F(VollerDatentraeger, SavingAProjectSucceedsCompletelyOrKeepsThePreviousPair)
{
    KleinesDateisystem fs(256 * 1024);
    TMPFS_ODER_UEBERSPRINGEN(fs);
    // The expected bytes, written where there is room.
    QTemporaryDir platz;
    auto alt = Projekt(QStringLiteral("alt"), 600);
    auto neu = Projekt(QStringLiteral("neu"), 900, 6);
    // Both reference saves use the same path, so the old bytes must be read before the second save
    // replaces them.
    alt->SaveToFile(platz.filePath(QStringLiteral("p.kvt")));
    const QByteArray altKvt = DateiLesen(platz.filePath(QStringLiteral("p.kvt")));
    const QByteArray altKvb = DateiLesen(platz.filePath(QStringLiteral("p.kvb")));
    neu->SaveToFile(platz.filePath(QStringLiteral("p.kvt")));
    const QByteArray neuKvt = DateiLesen(platz.filePath(QStringLiteral("p.kvt")));
    const QByteArray neuKvb = DateiLesen(platz.filePath(QStringLiteral("p.kvb")));
    // The new text must need more than one page. Otherwise no free size could let a part of it
    // through, and a short file would never be put to the test.
    ASSERT_GT(neuKvt.size(), 4096);

    const QString kvt = fs.Pfad(QStringLiteral("p.kvt"));
    const QString kvb = fs.Pfad(QStringLiteral("p.kvb"));
    // The limit is the sum of both new files, since they must fit beside the old pair until that
    // is replaced.
    const Ergebnis e = FuerJedeFreieGroesse(
        fs, neuKvt.size() + neuKvb.size(), [&] { alt->SaveToFile(kvt); }, [&] { neu->SaveToFile(kvt); },
        [&](bool ok, const QString& meldung) {
            if (ok) {
                EXPECT_EQ(DateiLesen(kvt), neuKvt);
                EXPECT_EQ(DateiLesen(kvb), neuKvb);
            } else {
                // Both files must be the old ones: an old text beside a new companion would be a
                // pair that no longer loads.
                EXPECT_EQ(DateiLesen(kvt), altKvt);
                EXPECT_EQ(DateiLesen(kvb), altKvb);
                EXPECT_TRUE(meldung.contains(QStringLiteral("Datenträger ist voll"))) << meldung.toStdString();
                EXPECT_TRUE(meldung.contains(QStringLiteral("\"p.kvt\""))) << meldung.toStdString();
            }
        });
    EXPECT_GT(e.Fehler, 0);
    EXPECT_GT(e.Erfolge, 0);
}

// Adds one large value to existing settings at every free size, then reads the small ones back.
TEST_F(VollerDatentraeger, WritingASettingSucceedsOrRaisesAndKeepsEveryOtherSetting)
{
    KleinesDateisystem fs(64 * 1024);
    TMPFS_ODER_UEBERSPRINGEN(fs);
    // The variable applies to the whole process, so its value is kept and put back after the
    // sweep.
    const QByteArray vorher = qgetenv("KOLVANTI_SETTINGS_DIR");
    qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(fs.Ordner()));
    const QString datei = fs.Pfad(QStringLiteral("settings.json"));
    // More than one page of 4096 bytes, so the settings file with this value cannot fit into a
    // single free page.
    const QString gross(6000, QLatin1Char('g'));
    QByteArray alt;
    const Ergebnis e = FuerJedeFreieGroesse(
        fs, 8192,
        [&] {
            KvRegistry r;
            ASSERT_TRUE(r.OpenKey(QStringLiteral("Software\\Varnik-Soft GmbH"), true));
            r.WriteString(QStringLiteral("GUID"), QStringLiteral("{1234}"));
            r.WriteInteger(QStringLiteral("Counter"), 41);
            // Taken anew in each run, after the small settings are written, as the state a failed
            // write must leave untouched.
            alt = DateiLesen(datei);
        },
        [&] {
            KvRegistry r;
            ASSERT_TRUE(r.OpenKey(QStringLiteral("Software\\Varnik-Soft GmbH"), true));
            r.WriteString(QStringLiteral("Gross"), gross);
        },
        [&](bool ok, const QString& meldung) {
            KvRegistry r;
            // Opened without creating, so a key lost in the failed write would show here.
            ASSERT_TRUE(r.OpenKey(QStringLiteral("Software\\Varnik-Soft GmbH"), false));
            EXPECT_EQ(r.ReadString(QStringLiteral("GUID")), QStringLiteral("{1234}"));
            EXPECT_EQ(r.ReadInteger(QStringLiteral("Counter")), 41);
            if (ok) {
                EXPECT_EQ(r.ReadString(QStringLiteral("Gross")), gross);
            } else {
                EXPECT_EQ(DateiLesen(datei), alt);
                EXPECT_TRUE(meldung.contains(QStringLiteral("Datenträger ist voll"))) << meldung.toStdString();
                // A full disk must not be reported as a locked file, which would send the user
                // looking for the wrong cause.
                EXPECT_FALSE(meldung.contains(QStringLiteral("gesperrt"))) << meldung.toStdString();
            }
        });
    qputenv("KOLVANTI_SETTINGS_DIR", vorher);
    EXPECT_GT(e.Fehler, 0);
    EXPECT_GT(e.Erfolge, 0);
}

TEST_F(VollerDatentraeger, WritingTranslateIniSucceedsOrRaisesAndKeepsThePreviousFile)
{
    KleinesDateisystem fs(64 * 1024);
    TMPFS_ODER_UEBERSPRINGEN(fs);
    const QString datei = fs.Pfad(QStringLiteral("Translate.ini"));
    // Makes a function that gives the text for a number: for "neu" and 7 it is "neu7" followed by
    // 20 dots. `wort` is captured by value because the returned function outlives the parameter.
    const auto text = [](const QString& wort) {
        return [wort](int nr) { return wort + QString::number(nr) + QString(20, QLatin1Char('.')); };
    };
    QTemporaryDir platz;
    // "alt" and "neu" have the same length, so each entry does too, and a leftover old file could
    // not be told from the new one by its size. Hence the comparison of all bytes with this
    // reference.
    WriteTranslateIniFile(platz.filePath(QStringLiteral("t.ini")), text(QStringLiteral("neu")));
    const QByteArray neu = DateiLesen(platz.filePath(QStringLiteral("t.ini")));
    QByteArray alt;
    const Ergebnis e = FuerJedeFreieGroesse(
        fs, neu.size(),
        [&] {
            WriteTranslateIniFile(datei, text(QStringLiteral("alt")));
            alt = DateiLesen(datei);
        },
        [&] { WriteTranslateIniFile(datei, text(QStringLiteral("neu"))); },
        [&](bool ok, const QString& meldung) {
            if (ok) {
                EXPECT_EQ(DateiLesen(datei), neu);
            } else {
                EXPECT_EQ(DateiLesen(datei), alt);
                EXPECT_TRUE(meldung.contains(QStringLiteral("Datenträger ist voll"))) << meldung.toStdString();
            }
        });
    EXPECT_GT(e.Fehler, 0);
    EXPECT_GT(e.Erfolge, 0);
}

// An error on opening must raise, because an empty result could later be written back over the
// real contents.
TEST_F(VollerDatentraeger, AnUnreadableFileIsNeverTakenForAnEmptyOne)
{
    QTemporaryDir d;
    const QString datei = d.filePath(QStringLiteral("a.ini"));
    {
        KvIniFile ini(datei);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        ini.UpdateFile();
    }
    // Only "open" fails, with EIO; the other calls go through.
    KvFileCalls::SetHook([](const char* call) { return std::strcmp(call, "open") == 0 ? EIO : 0; });
    EXPECT_THROW(KvIniFile ini(datei), EInOutError);
    // The hook would otherwise stay set, and the next cases would fail for its sake and not for
    // their own.
    KvFileCalls::SetHook({});
    // a folder in place of the file is not an empty file either
    ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("b.ini")));
    // Here the error comes from the file system itself, without a hook.
    EXPECT_THROW(KvIniFile ini(d.filePath(QStringLiteral("b.ini"))), EInOutError);
    // a missing file is an empty one
    KvIniFile leer(d.filePath(QStringLiteral("c.ini")));
    // Being absent is the one state in this test that counts as empty, so a first start needs no
    // existing file.
    EXPECT_TRUE(leer.ReadSections().isEmpty());
}

// A write has to read the existing settings first. If that read fails, it must raise, or a file
// with only the new value would replace them.
TEST_F(VollerDatentraeger, SettingsThatCannotBeReadAreNotReplaced)
{
    QTemporaryDir d;
    const QByteArray vorher = qgetenv("KOLVANTI_SETTINGS_DIR");
    qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(d.path()));
    {
        KvRegistry r;
        ASSERT_TRUE(r.OpenKey(QStringLiteral("A"), true));
        r.WriteString(QStringLiteral("GUID"), QStringLiteral("{1}"));
    }
    const QByteArray alt = DateiLesen(d.filePath(QStringLiteral("settings.json")));
    KvFileCalls::SetHook([](const char* call) { return std::strcmp(call, "read") == 0 ? EIO : 0; });
    KvRegistry r;
    // The result is left open on purpose; what counts is that the write below raises.
    r.OpenKey(QStringLiteral("A"), true);
    EXPECT_THROW(r.WriteString(QStringLiteral("B"), QStringLiteral("x")), ERegistryException);
    KvFileCalls::SetHook({});
    EXPECT_EQ(DateiLesen(d.filePath(QStringLiteral("settings.json"))), alt);
    qputenv("KOLVANTI_SETTINGS_DIR", vorher);
}

// An oversized file is treated as no settings: opening without creating fails, and the next write
// puts the file aside and starts a new one.
TEST_F(VollerDatentraeger, ASettingsFileFarAboveAnyRealSizeIsTakenAsDamaged)
{
    QTemporaryDir d;
    const QByteArray vorher = qgetenv("KOLVANTI_SETTINGS_DIR");
    qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(d.path()));
    const QString datei = d.filePath(QStringLiteral("settings.json"));
    {
        // valid JSON of 8 MB: a key with a huge value
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The JSON is well formed and does contain the key "A", so only its size, 8388608 bytes of
        // "x" and a little more, can be the reason that the key is not found.
        f.write(R"({"format":"Kolvanti settings 1","keys":{"A":{"Gross":{"type":"string","data":")");
        f.write(QByteArray(8 << 20, 'x'));
        f.write(R"("},"Klein":{"type":"integer","data":5}}}})");
    }
    KvRegistry r;
    ASSERT_FALSE(r.OpenKey(QStringLiteral("A"), false)); // read as no settings at all
    ASSERT_TRUE(r.OpenKey(QStringLiteral("A"), true));
    r.WriteInteger(QStringLiteral("Neu"), 1);
    EXPECT_TRUE(QFileInfo::exists(datei + QStringLiteral(".damaged")));
    // A size below 4096 shows that the huge value was not carried over into the new file.
    EXPECT_LT(QFileInfo(datei).size(), 4096);
    qputenv("KOLVANTI_SETTINGS_DIR", vorher);
}
