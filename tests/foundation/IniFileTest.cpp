/*
 * Checks reading, changing and writing INI files through KvIniFile, its name folding helpers in
 * kvtext, and the float handling of TLoadSaveIni. A typical test writes exact bytes to disk, opens
 * an object on them, and compares look-ups, the line list or the bytes on disk after UpdateFile.
 * Writes stay in the object until UpdateFile is called, so tests that look at the disk call it
 * first. Names are mostly asked for in another case than the file has, which makes the folding
 * part of nearly each look-up.
 */
#include "platform/KvExceptions.h"
#include "platform/KvIniFile.h"
#include "platform/KvText.h"
#include "common/LoadSaveIni.h"
#include "tests/foundation/TestSupport.h"

#include <string>
#include <vector>

class IniFileTest : public FoundationTest {
protected:
    // The path is the same throughout a test, so a second object opened on it sees what the first
    // one wrote.
    QString Path() const { return ProgramDir() + QStringLiteral("test.ini"); }
};

TEST_F(IniFileTest, NamesMatchWithoutCaseAndTheFirstDuplicateWins)
{
    // The later [ALPHA] is a repeat of [Alpha] and its Key=third is not reached. The indented line
    // shows that blanks around a key are dropped while those around its value are kept.
    WriteFile(Path(), "; head\r\n[Alpha]\r\nKey=first\r\nkey=second\r\n[ALPHA]\r\nKey=third\r\n[Beta]\r\n x = 1 \r\n");
    const KvIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("alpha"), QStringLiteral("KEY"), QStringLiteral("d")), QStringLiteral("first"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("beta"), QStringLiteral("X"), QStringLiteral("d")), QStringLiteral(" 1 "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Beta"), QStringLiteral("y"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Gamma"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    // A repeated key is listed once, in the spelling of its first line.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("alpha")), QStringList{QStringLiteral("Key")});
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("ALPHA"), QStringLiteral("kEy")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Gamma")));
}

// The quick folding of ASCII names must fold exactly as Unicode does, and a
// name with other letters still matches across case.
TEST_F(IniFileTest, FoldingMatchesUnicodeCaseFoldingForEveryKindOfName)
{
    // U+212A is the Kelvin sign, which folds to the plain letter k. A name may therefore match an
    // ASCII name though it holds a character outside ASCII, and a quick ASCII path must not rule
    // that out.
    const QStringList names{QString(), QStringLiteral("HighTrassen"), QStringLiteral("already lower 09_-[]@`{"),
                            QStringLiteral("AZaz@[`{"), QStringLiteral("Stra\u00DFe"), QStringLiteral("\u00C4RGER"),
                            QStringLiteral("Temperatur \u00B0C"), QStringLiteral("\u212Aelvin"), QStringLiteral("\u0130stanbul")};
    for (const QString& n : names)
        EXPECT_EQ(kvtext::CaseFolded(n), n.toCaseFolded()) << n.toStdString();
    // every ASCII character alone
    for (char16_t u = 0; u < 0x80; ++u) {
        const QString one(QChar{u});
        EXPECT_EQ(kvtext::CaseFolded(one), one.toCaseFolded()) << int(u);
    }
    // names match exactly when their folded forms are equal, and then hash alike
    const QStringList alle = names + QStringList{QStringLiteral("kelvin"), QStringLiteral("KELVIN"),
                                                 QStringLiteral("hightrassen"), QStringLiteral("strasse"),
                                                 QStringLiteral("STRA\u00DFE"), QStringLiteral("\u00E4rger"),
                                                 // whole groups of four and a rest, the letters' neighbours
                                                 QStringLiteral("ZAZA@[`{Zz"), QStringLiteral("zaza@[`{zZ"),
                                                 QStringLiteral("zaza`{`{zz")};
    const auto hash = [](const QString& s) { return kvtext::FoldedHashOf(s); };
    const auto gleich = [](const QString& a, const QString& b) { return kvtext::FoldedEquals(a, b); };
    for (const QString& a : alle)
        for (const QString& b : alle) {
            const bool erwartet = a.toCaseFolded() == b.toCaseFolded();
            EXPECT_EQ(gleich(a, b), erwartet) << a.toStdString() << " / " << b.toStdString();
            // Only equal names must hash alike; two different names may share a hash, so the
            // reverse is not demanded.
            EXPECT_TRUE(!erwartet || hash(a) == hash(b)) << a.toStdString() << " / " << b.toStdString();
        }
    WriteFile(Path(), QByteArray("[\xC4nderung]\r\nGr\xD6\xDF" "e=12\r\n"));
    const KvIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("\u00E4NDERUNG"), QStringLiteral("gr\u00F6\u00DFe"), QStringLiteral("d")),
              QStringLiteral("12"));
}

// A file of megabytes is read in pieces side by side: it must read
// exactly as a small one does, sections that repeat in a later piece
// included, and write back byte for byte.
TEST_F(IniFileTest, ALargeFileReadsAsAWhole)
{
    // The key vorne stands before the first section header, so it belongs to no section and asking
    // for it under an empty section name gives the default.
    QByteArray text = "; head\r\nvorne=1\r\n";
    for (int i = 0; i < 60000; ++i) {
        text += "[S" + QByteArray::number(i) + "]\r\n";
        text += "Wert=" + QByteArray::number(i * 7) + "\r\nwert=doppelt\r\n";
        // This holds for 0, 1000 and so on up to 59000, which adds 60 sections. Their headers are
        // indented and followed by blanks, neither of which may end up in the name.
        if (i % 1000 == 0)
            text += "  [Eingerueckt" + QByteArray::number(i) + "]  \r\nE=" + QByteArray::number(i) + "\r\n";
    }
    // the same sections again at the end: the first ones count
    text += "[S0]\r\nWert=spaet\r\n[s59999]\r\nWert=spaet\r\nNeu=x\r\n";
    // 2 << 20 is 2 MiB. The check stops the test if the text is ever made smaller, since it would
    // then no longer stand for a large file.
    ASSERT_GT(text.size(), 2 << 20);
    WriteFile(Path(), text);
    const KvIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral(""), QStringLiteral("vorne"), QStringLiteral("d")), QStringLiteral("d"));
    // The numbers cover both ends, the middle and the neighbourhood of an indented section. For
    // 59999 the result must be 419993; reading the repeated section or the second key would find a
    // text that is no number and give -1.
    for (const int i : {0, 1, 999, 1000, 29999, 30000, 45123, 59999})
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("s%1").arg(i), QStringLiteral("WERT"), -1), i * 7) << i;
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Eingerueckt59000"), QStringLiteral("E"), -1), 59000);
    // Neu occurs only in the repeated [s59999]. Sections of the same name are not merged, so the
    // key stays out of reach.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("S59999"), QStringLiteral("Neu")));
    const QStringList sektionen = ini.ReadSections();
    // The two repeated sections at the end add nothing to the 60000 numbered and 60 indented ones,
    // which is also why S59999 is the last name.
    ASSERT_EQ(sektionen.size(), 60000 + 60);
    EXPECT_EQ(sektionen.first(), QStringLiteral("S0"));
    EXPECT_EQ(sektionen.last(), QStringLiteral("S59999"));
    EXPECT_EQ(ini.Bytes(), text);
}

TEST_F(IniFileTest, ARewriteKeepsEveryLineItDidNotChange)
{
    // The text holds what a rewrite could easily lose: a comment, a repeated key, a line without
    // an equals sign and a blank line between sections.
    const QByteArray original =
        "; comment\r\n[Strings]\r\nid1=eins\r\nid1=dup\r\nno equals sign\r\n\r\n[Other]\r\nA=1\r\n";
    WriteFile(Path(), original);
    {
        KvIniFile ini(Path());
        // Only the value of the first id1 changes. The key keeps the spelling it has in the file,
        // and id1=dup stays as it was.
        ini.WriteString(QStringLiteral("strings"), QStringLiteral("ID1"), QStringLiteral("one"));
        // A new key goes behind the last line of its section that is not blank, so the blank line
        // still separates it from [Other].
        ini.WriteString(QStringLiteral("Strings"), QStringLiteral("id2"), QStringLiteral("two"));
        ini.WriteString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v"));
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadFile(Path()), QByteArray("; comment\r\n[Strings]\r\nid1=one\r\nid1=dup\r\nno equals sign\r\nid2=two\r\n"
                                           "\r\n[Other]\r\nA=1\r\n[New]\r\nk=v\r\n"));
    // an unchanged file is written back byte for byte
    WriteFile(Path(), original);
    // Opening a file must not mark it as modified, and UpdateFile must then leave the same bytes.
    KvIniFile same(Path());
    EXPECT_FALSE(same.Modified());
    same.UpdateFile();
    EXPECT_EQ(ReadFile(Path()), original);
}

TEST_F(IniFileTest, LineFeedsAloneAreReadAndCrLfIsWritten)
{
    // The last line has no line end at all; it is still read, and gets a CR LF when the file is
    // written.
    WriteFile(Path(), "[S]\nA=1\nB=2");
    KvIniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("B"), 0), 2);
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("A"), 5);
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(Path()), QByteArray("[S]\r\nA=5\r\nB=2\r\n"));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotStartANewLineOrSection)
{
    KvIniFile ini(Path());
    // CR and LF are each replaced by one blank, so the CR LF after x becomes two blanks and the
    // single LF before B becomes one.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("x\r\n[Evil]\nB=1"));
    ini.UpdateFile();
    const KvIniFile back(Path());
    EXPECT_EQ(back.ReadString(QStringLiteral("S"), QStringLiteral("A"), QString()), QStringLiteral("x  [Evil] B=1"));
    EXPECT_FALSE(back.SectionExists(QStringLiteral("Evil")));
    // The two lines are the header [S] and the key A.
    EXPECT_EQ(back.Lines().size(), 2);
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    // Hexadecimal numbers are accepted with $ or 0x, so $1F is 31. Text after the digits, as in
    // 12a, makes the whole value invalid, and a number too large for an int is not clipped; both
    // give the default.
    WriteFile(Path(), "[S]\nDec=-42\nHex=$1F\nHex2=0x10\nBad=12a\nHuge=99999999999\nTrue=-1\nEmpty=\n");
    const KvIniFile ini(Path());
    // The default 7 is none of the valid values, so a 7 shows that the default was used.
    const auto i = [&](const char* k) { return ini.ReadInteger(QStringLiteral("S"), QString::fromLatin1(k), 7); };
    EXPECT_EQ(i("Dec"), -42);
    EXPECT_EQ(i("Hex"), 31);
    EXPECT_EQ(i("Hex2"), 16);
    EXPECT_EQ(i("Bad"), 7);
    EXPECT_EQ(i("Huge"), 7);
    EXPECT_EQ(i("Empty"), 7);
    EXPECT_EQ(i("Missing"), 7);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("True"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Missing"), false));
    // an existing empty value reads as the empty text, not the default
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Empty"), QStringLiteral("d")), QString());
}

TEST_F(IniFileTest, EraseAndDelete)
{
    WriteFile(Path(), "[A]\nx=1\ny=2\n[B]\nz=3\n");
    KvIniFile ini(Path());
    // Both calls name their target in the other case. Erasing a section removes its header
    // together with its keys.
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
    ini.EraseSection(QStringLiteral("b"));
    EXPECT_EQ(ini.Lines(), (QStringList{QStringLiteral("[A]"), QStringLiteral("y=2")}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("A")), QStringList{QStringLiteral("y=2")});
}

// Keys are folded once when read and the index follows every change, so
// that look-ups never re-index; the rules stay those of the file.
TEST_F(IniFileTest, TheIndexFollowsEveryChange)
{
    // The test mixes inserting, deleting, appending and erasing on one object without saving in
    // between, so each look-up depends on the positions left by the steps before it.
    WriteFile(Path(), "[A]\r\nk=1\r\nK=2\r\n\r\n[B]\r\nx=1\r\n");
    KvIniFile ini(Path());
    ini.WriteString(QStringLiteral("a"), QStringLiteral("Neu"), QStringLiteral("v"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("NEU"), QString()), QStringLiteral("v"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("3")); // the first of the two
    // Only the first of the two keys goes, the one just set to 3. The second, K=2, was hidden
    // behind it and is now the one found.
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("k"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("C"), QStringLiteral("y"), QStringLiteral("1"));
    // Erasing the first section moves [B] and [C] up, and the look-up of Y in c further down must
    // follow that move.
    ini.EraseSection(QStringLiteral("a"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("A")));
    // The name is free again after the erasure, so a new section is made at the end, in the
    // spelling given here.
    ini.WriteString(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("a")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("c"), QStringLiteral("Y"), QString()), QStringLiteral("1"));
    // The blank line that stood before [B] belonged to [A] and went with it.
    EXPECT_EQ(ini.Lines(), (QStringList{QStringLiteral("[B]"), QStringLiteral("x=1"), QStringLiteral("[C]"),
                                        QStringLiteral("y=1"), QStringLiteral("[a]"), QStringLiteral("z=1")}));
}

// Of sections that repeat, the first one is read however the name is spelt,
// also after the sections before it were erased.
TEST_F(IniFileTest, RepeatedReadsOfASectionFollowErasures)
{
    // Each x has its own value, so the result tells which section was read.
    WriteFile(Path(), "[A]\r\nx=1\r\n[B]\r\nx=2\r\n[b]\r\nx=3\r\n[C]\r\nx=4\r\n");
    KvIniFile ini(Path());
    // The lambda reads through the same object each time, so a position remembered from an earlier
    // look-up would show up as a wrong value after an erasure.
    const auto x = [&ini](const char* s) { return ini.ReadString(QString::fromLatin1(s), QStringLiteral("x"), QStringLiteral("-")); };
    EXPECT_EQ(x("B"), QStringLiteral("2"));
    EXPECT_EQ(x("b"), QStringLiteral("2")); // spelt as the later one
    // Blanks around the section name asked for are ignored.
    EXPECT_EQ(x(" B "), QStringLiteral("2"));
    ini.EraseSection(QStringLiteral("A"));
    EXPECT_EQ(x("B"), QStringLiteral("2"));
    EXPECT_EQ(x("C"), QStringLiteral("4"));
    // This erases only the first section of that name. The later [b] takes its place and answers
    // to both spellings.
    ini.EraseSection(QStringLiteral("B"));
    EXPECT_EQ(x("B"), QStringLiteral("3"));
    EXPECT_EQ(x("b"), QStringLiteral("3"));
    ini.EraseSection(QStringLiteral("b"));
    EXPECT_EQ(x("B"), QStringLiteral("-"));
    EXPECT_EQ(x("C"), QStringLiteral("4"));
}

// Lines read from a file share its text; whatever a reader takes out is its
// own and stays valid when the file object is gone (in pieces read side by
// side as well). The characters are copied here, in this file's own code,
// so that a sanitizer build sees every read of freed memory.
TEST_F(IniFileTest, WhatIsReadOutlivesTheFile)
{
    // Two lines for each of 30000 sections make a text of more than a megabyte. The blanks around
    // the equals sign show below what each method trims.
    QByteArray text = "; head\r\n";
    for (int i = 0; i < 30000; ++i)
        text += "[Abschnitt" + QByteArray::number(i) + "]\r\n Schluessel = Wert " + QByteArray::number(i) + "\r\n";
    WriteFile(Path(), text);
    QString wert, spaeterWert;
    // These are declared outside the block so that they outlive the object they are filled from.
    QStringList schluessel, sektionen, werte, zeilen;
    {
        const KvIniFile ini(Path());
        wert = ini.ReadString(QStringLiteral("abschnitt0"), QStringLiteral("SCHLUESSEL"), QString());
        spaeterWert = ini.ReadString(QStringLiteral("Abschnitt29999"), QStringLiteral("Schluessel"), QString());
        schluessel = ini.ReadSection(QStringLiteral("Abschnitt7"));
        sektionen = ini.ReadSections();
        werte = ini.ReadSectionValues(QStringLiteral("Abschnitt7"));
        zeilen = ini.Lines();
    }
    // the memory the file held is taken and overwritten
    const std::vector<QString> danach(64, QString(1 << 16, QLatin1Char('#')));
    const auto zeichen = [](const QString& s) {
        std::u16string out;
        for (qsizetype i = 0; i < s.size(); ++i)
            out.push_back(s.constData()[i].unicode());
        return out;
    };
    EXPECT_EQ(zeichen(wert), u" Wert 0");
    EXPECT_EQ(zeichen(spaeterWert), u" Wert 29999");
    ASSERT_EQ(schluessel.size(), 1);
    EXPECT_EQ(zeichen(schluessel.first()), u"Schluessel");
    ASSERT_EQ(sektionen.size(), 30000);
    EXPECT_EQ(zeichen(sektionen.at(12345)), u"Abschnitt12345");
    ASSERT_EQ(werte.size(), 1);
    // ReadSectionValues trims the key but keeps the blank before the value, whereas Lines gives
    // the line untouched, as the last check shows.
    EXPECT_EQ(zeichen(werte.first()), u"Schluessel= Wert 7");
    // One comment line, then a header and a key line for each section.
    ASSERT_EQ(zeilen.size(), 1 + 2 * 30000);
    EXPECT_EQ(zeichen(zeilen.at(0)), u"; head");
    EXPECT_EQ(zeichen(zeilen.at(1)), u"[Abschnitt0]");
    EXPECT_EQ(zeichen(zeilen.last()), u" Schluessel = Wert 29999");
}

TEST_F(IniFileTest, EncodingsOfTheProjectFileAndTheTranslationFile)
{
    {
        KvIniFile cp(Path(), KvTextEncoding::Cp1252);
        cp.WriteString(QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("Gr\u00F6\u00DFe \u20AC"));
        cp.UpdateFile();
    }
    EXPECT_EQ(ReadFile(Path()), QByteArray("[S]\r\nT=Gr\xF6\xDF" "e \x80\r\n"));
    const QString utf = ProgramDir() + QStringLiteral("u.ini");
    // The text starts with the UTF-8 byte order mark. It must be skipped, or it would stick to the
    // first header and [Strings] would not be found.
    WriteFile(utf, "\xEF\xBB\xBF[Strings]\r\nid5=\xC3\xB6\r\n");
    const KvIniFile u(utf, KvTextEncoding::Utf8);
    EXPECT_EQ(u.ReadString(QStringLiteral("Strings"), QStringLiteral("id5"), QString()), QStringLiteral("\u00F6"));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndAFailingWriteRaises)
{
    // Opening a path that does not exist raises nothing, and WriteString changes only the object.
    // The error comes from UpdateFile, the step that goes to the disk.
    KvIniFile ini(ProgramDir() + QStringLiteral("no/such/dir/x.ini"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ini.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_THROW(ini.UpdateFile(), EInOutError);
}

TEST_F(IniFileTest, LoadSaveIniFloatsUseTheDecimalComma)
{
    {
        TLoadSaveIni ini(Path());
        ini.WriteFloat(QStringLiteral("P"), QStringLiteral("Half"), 0.5);
        ini.WriteString(QStringLiteral("P"), QStringLiteral("Komma"), QStringLiteral("1,25"));
        // The value is written as a string because WriteFloat would put a comma in it.
        ini.WriteString(QStringLiteral("P"), QStringLiteral("Punkt"), QStringLiteral("1.25"));
        ini.UpdateFile();
    }
    EXPECT_TRUE(ReadFile(Path()).contains("Half=0,5\r\n"));
    const TLoadSaveIni ini(Path());
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("P"), QStringLiteral("Komma"), 0.0), 1.25);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("P"), QStringLiteral("Missing"), 2.0 / 3.0), 0.666666666666667);
    // A value with a point raises an error and does not fall back to the default, which is for
    // missing keys.
    EXPECT_THROW(ini.ReadFloat(QStringLiteral("P"), QStringLiteral("Punkt"), 0.0), EConvertError);
    // through the base class too
    const KvIniFile& base = ini;
    // Code that knows only the base class must read 0,5 as 0.5 as well.
    EXPECT_DOUBLE_EQ(base.ReadFloat(QStringLiteral("P"), QStringLiteral("Half"), 0.0), 0.5);
}
