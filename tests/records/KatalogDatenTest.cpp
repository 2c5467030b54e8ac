/*
 * Checks the fixed binary layout of the catalogue records: sizes, field offsets, text encoding and
 * the values of the default records. Records pass through RecordFromBytes and RecordToBytes, and
 * the result is compared with bytes built here, either by Image at literal offsets or by Pattern
 * as arbitrary content that must come back unchanged. The default records are globals shared by
 * the tests, so their values count only after a call to InitDefaultRecords.
 */
#include "catalogue/UKatalogDaten.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace {

// Writers of little-endian values into a byte image, independent of the
// record structs, so the tests check the layout and not the structs against
// themselves.
struct Image {
    explicit Image(std::size_t size) : bytes(size, 0) {}
    // Offsets such as 999 are not multiples of four, so the value is copied bytewise instead of
    // written through an integer pointer. Nothing checks the range: the whole value must fit
    // inside the image.
    void i32(std::size_t at, std::int32_t v) { std::memcpy(&bytes[at], &v, 4); }
    void f64(std::size_t at, double v) { std::memcpy(&bytes[at], &v, 8); }
    void u8(std::size_t at, std::uint8_t v) { bytes[at] = v; }
    // Writes a length byte followed by the characters without a terminator: "79655" at offset 2
    // puts 5 into byte 2 and the digits into bytes 3 to 7.
    void str(std::size_t at, const char* text)
    {
        const auto n = std::strlen(text);
        bytes[at] = static_cast<std::uint8_t>(n);
        std::memcpy(&bytes[at + 1], text, n);
    }
    QByteArray array() const { return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())); }
    std::vector<std::uint8_t> bytes;
};

// Since 37 is odd, 256 consecutive bytes all differ (11, 48, 85, ...), so a field that is shifted,
// swapped or cleared shows up in a comparison.
QByteArray Pattern(std::size_t size)
{
    QByteArray b(qsizetype(size), '\0');
    for (std::size_t i = 0; i < size; ++i)
        b[qsizetype(i)] = char((i * 37 + 11) & 0xFF);
    return b;
}

}  // namespace

TEST(KatalogRecords, TagsNameTheRecordSizes)
{
    const std::int32_t sizes[] = {1041, 397, 255, 110, 11, 243};
    for (std::int32_t tag = 0; tag < 6; ++tag)
        EXPECT_EQ(RecordSizeOfTag(tag), sizes[tag]) << "tag " << tag;
    // Tags outside 0 to 5 yield size 0, on both sides of the range.
    EXPECT_EQ(RecordSizeOfTag(6), 0);
    EXPECT_EQ(RecordSizeOfTag(-1), 0);
}

TEST(KatalogRecords, ShortStringIsCutToItsWidthAndKeepsTheBytesBehindItsText)
{
    TString10 s;
    s.SetText("ABCDEFGH");
    s.SetText("XY");
    EXPECT_EQ(s.Len, 2);
    EXPECT_EQ(s.Text(), "XY");
    EXPECT_EQ(std::string(s.Chars, 8), "XYCDEFGH");  // tail bytes stay

    TString50 bez;
    bez.SetText(QString(60, QChar('d')));
    EXPECT_EQ(bez.Len, 50);
    EXPECT_EQ(bez.Text(), QString(50, QChar('d')));

    TString10 other;
    other.SetText("XY");
    EXPECT_TRUE(s == other) << "equal texts with different tails are the same article";
    other.SetText("XZ");
    EXPECT_FALSE(s == other);
    EXPECT_TRUE(s == std::string_view("XY"));

    // a damaged length byte never reads past the field
    s.Len = 200;
    EXPECT_EQ(s.Length(), 10u);
    // The first text filled eight of the ten characters, so the last two are still zero. The sv
    // literal keeps these zeros, where a plain C string would end at the first one.
    EXPECT_EQ(s.Bytes(), "XYCDEFGH\0\0"sv.substr(0, 10));
}

TEST(KatalogRecords, ShortStringsAreCodePage1252)
{
    TString20 s;
    s.SetText(QString::fromUtf8("Ø 20 € Größe"));
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it.
    EXPECT_EQ(s.Bytes(), std::string_view("\xD8 20 \x80 Gr\xF6\xDF" "e"));
    EXPECT_EQ(s.Text(), QString::fromUtf8("Ø 20 € Größe"));

    s.SetText(QString::fromUtf8("Ω≤"));  // not in the code page
    EXPECT_EQ(s.Bytes(), "??");

    // every byte decodes and encodes back unchanged
    std::string all;
    // Zero is left out; the range does include the bytes to which code page 1252 assigns no
    // character, such as 0x81.
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)).toStdString(), all);
}

TEST(KatalogRecords, BooleanReadsAnyNonZeroByteAsTrueAndWritesOne)
{
    TWinkelDaten w{};
    QByteArray bytes = RecordToBytes(w);
    bytes[0] = char(0x02);
    ASSERT_TRUE(RecordFromBytes(bytes, w));
    EXPECT_TRUE(w.Vorhanden);
    EXPECT_EQ(RecordToBytes(w).at(0), char(0x02)) << "an unassigned byte travels unchanged";
    // Assigning a bool normalises the stored byte, so the 2 read above becomes 1.
    w.Vorhanden = true;
    EXPECT_EQ(w.Vorhanden.Raw, 1);
    w.Vorhanden = false;
    EXPECT_EQ(w.Vorhanden.Raw, 0);
}

template <class R>
void ExpectBytesSurvive()
{
    const QByteArray stored = Pattern(sizeof(R));
    R record;
    // A failed ASSERT leaves only this helper, so the caller still goes on to the remaining record
    // types.
    ASSERT_TRUE(RecordFromBytes(stored, record));
    R copy = record;  // copied by value like the dialogs and objects do
    EXPECT_EQ(RecordToBytes(copy), stored);
}

TEST(KatalogRecords, EveryByteSurvivesReadCopyAndWrite)
{
    ExpectBytesSurvive<TRohrbefestigungDaten>();
    ExpectBytesSurvive<TSchieneDaten>();
    ExpectBytesSurvive<TWinkelDaten>();
    ExpectBytesSurvive<TGewindestabDaten>();
    ExpectBytesSurvive<TScrewPackageAnchor>();
    ExpectBytesSurvive<TSchraubeDaten>();
}

TEST(KatalogRecords, ChangingAFieldTouchesOnlyItsBytes)
{
    const QByteArray stored = Pattern(sizeof(TRohrbefestigungDaten));
    TRohrbefestigungDaten r;
    ASSERT_TRUE(RecordFromBytes(stored, r));
    r.Wachstumsrichtung = 3;
    r.Schraube.ArtNr.SetText("123");
    QByteArray expected = stored;
    expected[1036] = 3;
    // The Schraube record starts at 397 with its article number: first the length byte 3, then the
    // three digits. Bytes from 401 on keep the pattern.
    expected[397] = 3;
    expected[398] = '1';
    expected[399] = '2';
    expected[400] = '3';
    EXPECT_EQ(RecordToBytes(r), expected) << "reserved, tail and Traeger bytes unchanged";
    EXPECT_EQ(RecordToBytes(r).mid(1037, 4), stored.mid(1037, 4));
}

TEST(KatalogRecords, ReadingTheWrongSizeLeavesTheRecord)
{
    TGewindestabDaten g{};
    g.Laenge = 7;
    // The record has 110 bytes; one too few and one too many are both refused, and nothing is
    // copied in part.
    EXPECT_FALSE(RecordFromBytes(Pattern(109), g));
    EXPECT_FALSE(RecordFromBytes(Pattern(111), g));
    EXPECT_EQ(g.Laenge, 7);
}

TEST(KatalogRecords, NewRecordsAreAllZero)
{
    EXPECT_EQ(RecordToBytes(TRohrbefestigungDaten{}), QByteArray(1041, '\0'));
    TSchieneDaten s;  // default-initialised, not value-initialised
    EXPECT_EQ(RecordToBytes(s), QByteArray(397, '\0'));
}

TEST(KatalogRecords, DefaultRecordBytes)
{
    // Another test changes these globals, so they are set afresh here to make the result
    // independent of test order.
    InitDefaultRecords();

    Image rohr(1041);
    rohr.f64(194, 60.0);     // Rohr.Aussendurchmesser_mm
    // Offsets within Schraube are added to its start at 397, so this field lies at byte 408 of the
    // whole record.
    rohr.i32(397 + 11, -1);  // Schraube.SchraubeGewindeNr
    rohr.i32(397 + 83, 5);   // Schraube.Gewinde_M
    rohr.i32(397 + 92, 25);  // Schraube.Laenge_L1_mm
    rohr.i32(397 + 96, 20);  // Schraube.Laenge_L2_mm
    rohr.i32(999, 25);       // Medientemperatur
    rohr.u8(1003, 1);        // Schelle_auf_Rohr
    EXPECT_EQ(RecordToBytes(DefaultRohrbefestigung), rohr.array());

    Image schiene(397);
    schiene.u8(11, 1);
    schiene.i32(87, 30);
    EXPECT_EQ(RecordToBytes(DefaultSchiene), schiene.array());

    Image schiene2(397);
    schiene2.i32(91, 30);
    EXPECT_EQ(RecordToBytes(DefaultSchiene2), schiene2.array());

    Image winkel(255);
    winkel.u8(1, 1);
    winkel.u8(74, 1);
    EXPECT_EQ(RecordToBytes(DefaultWinkel), winkel.array());

    Image winkel2(255);
    winkel2.u8(1, 1);
    winkel2.str(2, "79655");
    winkel2.u8(74, 3);
    EXPECT_EQ(RecordToBytes(DefaultWinkel2), winkel2.array());

    Image klaue(243);
    klaue.i32(11, -1);
    EXPECT_EQ(RecordToBytes(DefaultKlaue), klaue.array());

    EXPECT_EQ(RecordToBytes(DefaultGewindestab), QByteArray(110, '\0'));
    EXPECT_EQ(RecordToBytes(DefaultScrewPackageAnchor), QByteArray(11, '\0'));
}

TEST(KatalogRecords, InitDefaultRecordsSetsTheValuesAgain)
{
    DefaultWinkel2.ArtNr.SetText("1");
    DefaultSchiene.Laenge = 999;
    InitDefaultRecords();
    EXPECT_EQ(DefaultWinkel2.ArtNr.Text(), "79655");
    EXPECT_EQ(DefaultSchiene.Laenge, 0);
}

TEST(KatalogRecords, RailProfileCopiesAsOneEntry)
{
    TSchieneDaten s{};
    s.Breite = 41;
    s.Hoehe = 62;
    s.Nut = 22;
    s.Dicke = 2.5;
    const TProfilPassung p = ProfilVonSchiene(s);
    // The profile must have the same field order and packing as the rail's bytes from offset 87
    // on, as it is compared there as one block.
    EXPECT_EQ(0, std::memcmp(&p, reinterpret_cast<const char*>(&s) + 87, sizeof p));
}

TEST(KatalogRecords, ThreadSizeFromMetricOrInches)
{
    struct Case {
        double m, zoll;
        std::int32_t expected;
    };
    // The metric size wins whenever it does not round to 0: 8.5 with 1 inch gives 8, not 25.
    // Otherwise the inches are multiplied by 25.4 and rounded.
    const Case cases[] = {
        {10.0, 0.0, 10},
        {0.0, 0.5, 13},    // 12.7 rounded
        {0.0, 0.375, 10},  // 9.525
        {0.0, 0.0, 0},
        {8.5, 1.0, 8},   // ties to the even integer
        {9.5, 0.0, 10},
        {0.4, 0.25, 6},  // 0.4 rounds to 0: the inch value counts (6.35)
    };
    for (const Case& c : cases)
        EXPECT_EQ(GewindeGroesseM(c.m, c.zoll), c.expected) << c.m << " / " << c.zoll;
}

TEST(KatalogRecords, NumericFieldsBehaveLikeTheirValues)
{
    TGewindestabDaten g{};
    g.Laenge = 500;
    g.Laenge += 250;
    ++g.Laenge;
    g.Eigengewicht = 0.39;
    g.Eigengewicht *= 2;
    const TPackedInt& ref = g.Laenge;  // a reference to a field is always aligned
    EXPECT_EQ(ref, 751);
    EXPECT_DOUBLE_EQ(g.Eigengewicht, 0.78);
    EXPECT_EQ(QString::number(g.Laenge), "751");

    const QByteArray bytes = RecordToBytes(g);
    // 751 is 0x02EF, so the low byte EF comes first. The explicit length 4 is needed because the
    // expected bytes contain zeros.
    EXPECT_EQ(bytes.mid(74, 4), QByteArray("\xEF\x02\x00\x00", 4)) << "little-endian at its offset";
}
