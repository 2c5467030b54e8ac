/*
 * Checks an address check, the building of a request URL from a filled record, and the sending of
 * that URL. The first two tests compare complete results, so order counts as much as content. The
 * last one sends a built URL to a loopback server and reads back the target it recorded, then
 * tries URLs that must fail.
 */
#include "tests/updater/LoopbackHttp.h"
#include "updater/SendUserData.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(EmailCheck, TextsOfEveryFault)
{
    // Lists are compared whole: "a+b@example" must give 296 before 297, 298 and 299, while a
    // missing or repeated @ gives a single number. An empty address counts as faultless.
    const struct {
        const char* address;
        QList<int> texts;
    } cases[] = {
        {"", {}},
        {"Hans.Meier@Example.DE", {}},
        {"a_b-c@x-y.example.com", {}},
        {"hans.example.de", {294}},
        {"a@b@c.de", {295}},
        {"a@@c.de", {295}},
        {"a@example", {297, 298, 299}},
        {"a@.example", {297, 298, 299}},
        {"a@example.", {297, 298, 299}},
        {"a b@example.de", {296}},
        {"a+b@example", {296, 297, 298, 299}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckEmailAddress(QString::fromUtf8(c.address)), c.texts) << c.address;
    EXPECT_EQ(CheckEmailAddress(QStringLiteral("j\u00fcrgen@example.de")), QList<int>{296});
    EXPECT_EQ(CheckEmailAddress(QStringLiteral("j@m\u00fcller.de")), QList<int>{296});
}

TEST(SystemDataRequest, QueryCarriesEveryFieldInOrder)
{
    TSystemData d;
    d.Guid = QStringLiteral("{ABC-1}");
    d.WindowsVer = QStringLiteral("Linux 6.1 (Build 0: Debian)");
    d.Speicher = QStringLiteral("16.000 MB");
    d.Build = QStringLiteral("3.1 Build 402.5.6.7");
    d.AnzahlAufrufe = 5;
    d.AufloesungX = 1280;
    d.AufloesungY = 1024;
    d.Farbtiefe = 24;
    d.Dpi = 96;
    d.NameComp = QStringLiteral("my pc");
    d.NameUser = QStringLiteral("J\u00fcrgen");
    d.FirmReg = QStringLiteral("LRegOwner");
    d.FirmComp = QStringLiteral("RegComp");
    const QString url = SystemDataUrl(QStringLiteral("https://h/"), d, QStringLiteral("Hans@Example.de"));
    // Blanks turn into underscores, other special characters are percent-encoded as UTF-8 (ü gives
    // %C3%BC), and the address is lower-cased.
    EXPECT_EQ(url,
              QStringLiteral("https://h/update/Nuvrado.asp?ProgModul=KOLVANTI&GUID=%7BABC-1%7D"
                             "&WindowsVer=Linux_6.1_%28Build_0%3A_Debian%29&Speicher=16.000_MB"
                             "&Build=3.1_Build_402.5.6.7&AnzahlAufrufe=5&AufloesungX=1280&AufloesungY=1024"
                             "&Farbtiefe=24&DPI=96&NameComp=my_pc&NameUser=J%C3%BCrgen&FirmReg=LRegOwner"
                             "&FirmComp=RegComp&Email=hans%40example.de"));
    // The base has no trailing slash this time, yet the path must come out the same.
    d.TranslateMaster = true;
    EXPECT_TRUE(SystemDataUrl(QStringLiteral("https://h"), d, QString())
                    .startsWith(QLatin1String("https://h/update/Nuvrado.asp?ProgModul=TRANSLATE&")));
}

TEST(SystemDataRequest, OneGetReachesTheServerAndFailuresAreReported)
{
    TLoopbackHttp http;
    // Serve() cuts the target at the '?' before its lookup, so the bare path matches; Requests()
    // keeps the query.
    http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
    TSystemData d;
    d.NameComp = QStringLiteral("my pc");
    QString error;
    ASSERT_TRUE(SendSystemData(SystemDataUrl(http.Base(), d, QStringLiteral("a@b.de")), {}, error)) << error.toStdString();
    ASSERT_EQ(http.Requests().size(), 1);
    const QUrlQuery q(QUrl(http.Requests()[0]).query());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("NameComp")), QStringLiteral("my_pc"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("Email"), QUrl::FullyDecoded), QStringLiteral("a@b.de"));
    // Fields left unset are still sent: only NameComp and the address were filled, yet all 15 keys
    // arrive.
    EXPECT_EQ(q.queryItems().size(), 15);

    EXPECT_FALSE(SendSystemData(QStringLiteral("http://127.0.0.1:1/update/Nuvrado.asp"), {}, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(SendSystemData(QStringLiteral("file:///etc/passwd"), {}, error));
}
