#include "updater/NuvradoControlFile.h"
#include "tests/updater/SigningKeys.h"

#include <gtest/gtest.h>

namespace {

using TKeys = TSigningKeys;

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
    EXPECT_EQ(cf.Files[0].RelativeTarget(), QStringLiteral("Kolvanti"));
    EXPECT_EQ(cf.Files[0].NewSize, 12);
    EXPECT_EQ(cf.Files[0].Time, QStringLiteral("10:30"));
    EXPECT_EQ(cf.Files[1].Number, 3);
    EXPECT_EQ(cf.Files[1].FileName(), QStringLiteral("Rohre.DB"));
    EXPECT_EQ(cf.Files[1].RelativeTarget(), QStringLiteral("Data/Rohre.DB"));
}

TEST(ControlFile, SignatureCoversEverythingButItsOwnLine)
{
    const TKeys keys;
    QByteArray text = Control;
    const QString sig = keys.Sign(text);
    text.replace("signature=\r\n", "signature=" + sig.toLatin1() + "\r\n");
    const TUpdateControlFile cf = TUpdateControlFile::Parse(text);
    EXPECT_EQ(cf.Signature, sig);
    EXPECT_TRUE(VerifyControlFileSignature(text, cf.Signature, keys.Public()));

    QByteArray tampered = text;
    tampered.replace("files/Kolvanti", "files/Evil");
    EXPECT_FALSE(VerifyControlFileSignature(tampered, cf.Signature, keys.Public()));
    const TKeys other;
    EXPECT_FALSE(VerifyControlFileSignature(text, cf.Signature, other.Public()));
    EXPECT_FALSE(VerifyControlFileSignature(text, QString(), keys.Public()));
    EXPECT_FALSE(VerifyControlFileSignature(text, cf.Signature, QString()));
    EXPECT_FALSE(VerifyControlFileSignature(text, QStringLiteral("not base64!"), keys.Public()));
}

TEST(Components, KeysAreComponentAndPartWithFourDigitsEach)
{
    EXPECT_EQ(ComponentKey(QStringLiteral("Text,12,3,x")), QStringLiteral("00120003"));
    EXPECT_EQ(ComponentKey(QStringLiteral("Text,abc,,x")), QStringLiteral("00000000"));
    EXPECT_EQ(ComponentKey(QStringLiteral("Text")), QStringLiteral("00000000"));
    EXPECT_EQ(DescrField(QStringLiteral("a, b ,c"), 1), QStringLiteral("b"));
    EXPECT_EQ(DescrField(QStringLiteral("a"), 3), QString());
}

TEST(Components, OnlyTheEntryOfEachOptionalComponentIsListed)
{
    const QStringList descrs{QStringLiteral("Program,0,0,Kolvanti"), QStringLiteral("Help part,3,1,Help/*.htm"),
                             QStringLiteral("Help,3,0,Help/index.htm"), QStringLiteral("Pictures,2,0,image1/*.jpg"),
                             QStringLiteral("Base part,0,2,x")};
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
    ApplyComponentChoice(items, {true, false}, descrs, unwanted);
    EXPECT_EQ(descrs, (QStringList{QStringLiteral("Program,0,0,Kolvanti"), QString(), QString(),
                                   QStringLiteral("Pictures,2,0,image1/*.jpg")}));
    EXPECT_EQ(unwanted, (QStringList{QStringLiteral("Help/*.htm"), QStringLiteral("Help/index.htm")}));
    EXPECT_EQ(ComponentSettingName(items[1]), QStringLiteral("id0003"));
}
