/*
 * Checks how the updater reads its control file, an INI text with an [update] section, a file
 * count and numbered [fileN] sections. Parsing turns the text into a list of file entries, while
 * the signature is found and verified on the raw bytes, so a text must reach the verifier exactly
 * as it was signed. The description field of an entry carries component and part numbers, from
 * which the list of optional components is built and unwanted parts are removed. The rest covers
 * the date and time stamps in both directions, from text and to text. All of it works on texts in
 * memory, without network or files.
 */
#include "updater/NuvradoControlFile.h"
#include "tests/updater/SigningKeys.h"

#include <gtest/gtest.h>

namespace {

using TKeys = TSigningKeys;

// Base text for the first two tests. It counts three files but has no [file2], leaves the
// signature empty, and gives file 3 a url with a query and a target folder with a backslash.
const QByteArray Control = "[update]\r\ndescr=Kolvanti\r\ndate=01.12.2026\r\nnewversion=3.1\r\nsignature=\r\n"
                           "[files]\r\ncount=3\r\n"
                           "[file1]\r\nurl=files/Kolvanti\r\ntargetdir=\r\ndescr=Programm,0,0,Kolvanti\r\n"
                           "newchecksum=AB\r\nnewsize=12\r\ndate=02.12.2026\r\ntime=10:30\r\n"
                           "[file3]\r\nurl=/x/Data/Rohre.DB?v=2\r\ntargetdir=Data\\\r\ndescr=Rohre,2,1,Data\\Rohre.*\r\n";

} // namespace

TEST(ControlFile, ReadsUpdateSectionAndEveryPresentFileSection)
{
    const TUpdateControlFile cf = TUpdateControlFile::Parse(Control);
    EXPECT_EQ(cf.Date, QStringLiteral("01.12.2026"));
    ASSERT_EQ(cf.Files.size(), 2u); // "file2" is missing
    EXPECT_EQ(cf.Files[0].FileName(), QStringLiteral("Kolvanti"));
    // An empty targetdir leaves just the file name, with no slash in front.
    EXPECT_EQ(cf.Files[0].RelativeTarget(), QStringLiteral("Kolvanti"));
    EXPECT_EQ(cf.Files[0].NewSize, 12);
    EXPECT_EQ(cf.Files[0].Time, QStringLiteral("10:30"));
    // Number keeps the number of the section, not the position in the list: index 1 holds file 3.
    EXPECT_EQ(cf.Files[1].Number, 3);
    // The name is the last part of the url without the query: "/x/Data/Rohre.DB?v=2" gives
    // "Rohre.DB". Joined to "Data\" it becomes "Data/Rohre.DB", with the backslash turned into a
    // slash.
    EXPECT_EQ(cf.Files[1].FileName(), QStringLiteral("Rohre.DB"));
    EXPECT_EQ(cf.Files[1].RelativeTarget(), QStringLiteral("Data/Rohre.DB"));
}

TEST(ControlFile, SignatureCoversEverythingButItsOwnLine)
{
    const TKeys keys;
    QByteArray text = Control;
    // Signed while the signature line is still empty and filled in afterwards. This works only
    // because that line is left out of the signed bytes; otherwise inserting the signature would
    // make it invalid.
    const QString sig = keys.Sign(text);
    text.replace("signature=\r\n", "signature=" + sig.toLatin1() + "\r\n");
    const TUpdateControlFile cf = TUpdateControlFile::Parse(text);
    EXPECT_EQ(cf.Signature, sig);
    EXPECT_TRUE(VerifyControlFileSignature(text, cf.Signature, keys.Public()));

    QByteArray tampered = text;
    // Changing one url outside the signature line is enough to make verification fail.
    tampered.replace("files/Kolvanti", "files/Evil");
    EXPECT_FALSE(VerifyControlFileSignature(tampered, cf.Signature, keys.Public()));
    // The same signature must fail against another key pair. An empty signature, an empty key and
    // text that is not base64 give false as well, not an error the caller must handle.
    const TKeys other;
    EXPECT_FALSE(VerifyControlFileSignature(text, cf.Signature, other.Public()));
    EXPECT_FALSE(VerifyControlFileSignature(text, QString(), keys.Public()));
    EXPECT_FALSE(VerifyControlFileSignature(text, cf.Signature, QString()));
    EXPECT_FALSE(VerifyControlFileSignature(text, QStringLiteral("not base64!"), keys.Public()));
}

TEST(Components, KeysAreComponentAndPartWithFourDigitsEach)
{
    // Fields 1 and 2, counted from 0, are padded to four digits and joined: 12 and 3 give "0012" +
    // "0003". A missing field or one that is no number counts as 0.
    EXPECT_EQ(ComponentKey(QStringLiteral("Text,12,3,x")), QStringLiteral("00120003"));
    EXPECT_EQ(ComponentKey(QStringLiteral("Text,abc,,x")), QStringLiteral("00000000"));
    EXPECT_EQ(ComponentKey(QStringLiteral("Text")), QStringLiteral("00000000"));
    // Fields are trimmed, and an index past the last field gives an empty string.
    EXPECT_EQ(DescrField(QStringLiteral("a, b ,c"), 1), QStringLiteral("b"));
    EXPECT_EQ(DescrField(QStringLiteral("a"), 3), QString());
}

TEST(Components, OnlyTheEntryOfEachOptionalComponentIsListed)
{
    const QStringList descrs{QStringLiteral("Program,0,0,Kolvanti"), QStringLiteral("Help part,3,1,Help/*.htm"),
                             QStringLiteral("Help,3,0,Help/index.htm"), QStringLiteral("Pictures,2,0,image1/*.jpg"),
                             QStringLiteral("Base part,0,2,x")};
    // Listed are the entries with part 0 and a component other than 0, sorted by key: Pictures
    // (0002) comes before Help (0003) although the input has them the other way round.
    EXPECT_EQ(ComponentListItems(descrs),
              (QStringList{QStringLiteral("00020000Pictures"), QStringLiteral("00030000Help")}));
    // Every component number 0: nothing to offer.
    EXPECT_TRUE(ComponentListItems({QStringLiteral("A,0,0,a"), QStringLiteral("B,0,1,b")}).isEmpty());
}

TEST(Components, AnUncheckedComponentDropsAllItsParts)
{
    QStringList descrs{QStringLiteral("Program,0,0,Kolvanti"), QStringLiteral("Help part,3,1,Help/*.htm"),
                       QStringLiteral("Help,3,0,Help/index.htm"), QStringLiteral("Pictures,2,0,image1/*.jpg")};
    const QStringList items = ComponentListItems(descrs);
    QStringList unwanted;
    // The flags follow the order of items, not of descrs: true keeps Pictures, false drops Help
    // with both its parts.
    ApplyComponentChoice(items, {true, false}, descrs, unwanted);
    // Dropped entries become empty strings and are not removed, so the indexes of the remaining
    // ones stay valid. Their file patterns, the last field, are collected in unwanted.
    EXPECT_EQ(descrs, (QStringList{QStringLiteral("Program,0,0,Kolvanti"), QString(), QString(),
                                   QStringLiteral("Pictures,2,0,image1/*.jpg")}));
    EXPECT_EQ(unwanted, (QStringList{QStringLiteral("Help/*.htm"), QStringLiteral("Help/index.htm")}));
    EXPECT_EQ(ComponentSettingName(items[1]), QStringLiteral("id0003"));
}

// "count" is believed only as far as the text holds sections: a count of
// 2147483647 with two sections reads two entries at once (it used to count
// up to the number and beyond, which never ended).
TEST(ControlFile, ACountBeyondTheSectionsReadsOnlyTheSectionsThere)
{
    // Section names match regardless of case, so [FILE3] counts. Number 0, the padded 01 and
    // 2147483648, which lies above the count, are left out.
    const QByteArray text = "[update]\ndate=01.12.2026\n[files]\ncount=2147483647\n"
                            "[file1]\nurl=/a\n[FILE3]\nurl=/c\n[file0]\nurl=/zero\n[file01]\nurl=/padded\n"
                            "[file2147483648]\nurl=/beyond\n";
    const TUpdateControlFile cf = TUpdateControlFile::Parse(text);
    ASSERT_EQ(cf.Files.size(), 2u);
    EXPECT_EQ(cf.Files[0].Number, 1);
    EXPECT_EQ(cf.Files[0].Url, QStringLiteral("/a"));
    EXPECT_EQ(cf.Files[1].Number, 3);
    // a count below a section's number leaves it out, as before
    const TUpdateControlFile two = TUpdateControlFile::Parse("[files]\ncount=2\n[file1]\nurl=/a\n[file3]\nurl=/c\n");
    ASSERT_EQ(two.Files.size(), 1u);
    EXPECT_EQ(two.Files[0].Number, 1);
    // A negative count means no files, even if a section is there.
    EXPECT_TRUE(TUpdateControlFile::Parse("[files]\ncount=-5\n[file1]\nurl=/a\n").Files.empty());
}

// The signature is taken from the bytes without reading them as INI; a
// file with no signature line or with two is unsigned.
TEST(ControlFile, TheSignatureLineIsFoundInTheRawBytes)
{
    // Blanks before the key, around the equals sign and at the end of the line are not part of the
    // signature.
    EXPECT_EQ(ControlFileSignature("[update]\r\n Signature = QUJD \r\n[files]\r\n"), QStringLiteral("QUJD"));
    EXPECT_EQ(ControlFileSignature("[update]\ndate=1\n"), QString());
    // The second line makes the file unsigned even though it stands in another section; neither of
    // the two values is picked.
    EXPECT_EQ(ControlFileSignature("[update]\nsignature=QUJD\n[file1]\nsignature=REVG\n"), QString());
}

// Stamps with seconds and milliseconds, and those of whole minutes as
// "LastDate" always held them.
TEST(ControlFile, StampsToTheMillisecondAndOfWholeMinutes)
{
    const QDate d(2026, 12, 1);
    EXPECT_EQ(UpdateStamp(QStringLiteral("01.12.2026"), QStringLiteral("10:00")), QDateTime(d, QTime(10, 0)));
    EXPECT_EQ(UpdateStamp(QStringLiteral("01.12.2026"), QStringLiteral("10:00:35")), QDateTime(d, QTime(10, 0, 35)));
    EXPECT_EQ(UpdateStamp(QStringLiteral("01.12.2026"), QStringLiteral("10:00:35.250")),
              QDateTime(d, QTime(10, 0, 35, 250)));
    // Without a time the stamp is midnight of that day.
    EXPECT_EQ(UpdateStamp(QStringLiteral("01.12.2026"), QString()), QDateTime(d, QTime(0, 0)));
    // The date needs two-digit day and month and a four-digit year; a shorter form gives an
    // invalid stamp, not a guessed one.
    EXPECT_FALSE(UpdateStamp(QStringLiteral("1.12.26"), QStringLiteral("10:00")).isValid());
    // Seconds and milliseconds are written only where they are not zero, and milliseconds with
    // three digits: 7 becomes ".007".
    EXPECT_EQ(UpdateStampText(QDateTime(d, QTime(10, 0))), QStringLiteral("01.12.2026 10:00"));
    EXPECT_EQ(UpdateStampText(QDateTime(d, QTime(10, 0, 35))), QStringLiteral("01.12.2026 10:00:35"));
    EXPECT_EQ(UpdateStampText(QDateTime(d, QTime(10, 0, 35, 7))), QStringLiteral("01.12.2026 10:00:35.007"));
    // Reading back the written text must give the same moment, down to the millisecond.
    EXPECT_EQ(UpdateStampOfText(QStringLiteral("01.12.2026 10:00:35.007")), QDateTime(d, QTime(10, 0, 35, 7)));
    EXPECT_EQ(UpdateStampOfText(QStringLiteral("01.12.2026 10:00")), QDateTime(d, QTime(10, 0)));
    EXPECT_FALSE(UpdateStampOfText(QString()).isValid());
}
