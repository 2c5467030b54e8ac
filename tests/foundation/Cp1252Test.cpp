/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions, including
 * characters the code page lacks and appending to a buffer that already holds text.
 */
#include "platform/Cp1252.h"
#include "tests/foundation/TestSupport.h"

namespace {
QString Decode(const QByteArray& b)
{
    return cp1252::decode(std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
}
} // namespace

// Windows-1252 leaves a few bytes such as 0x81 unassigned; they too must decode to characters that
// encode back to the same byte.
TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(cp1252::encode(Decode(all)), all);
}

TEST(Cp1252, TheRangeThatDiffersFromLatin1)
{
    EXPECT_EQ(Decode(QByteArray("\x80\x8A\x9F\xE4\xDF")), QStringLiteral("\u20AC\u0160\u0178\u00E4\u00DF"));
    EXPECT_EQ(cp1252::encode(QStringLiteral("\u20AC \u201Equote\u201C \u2013")), QByteArray("\x80 \x84quote\x93 \x96"));
    // The literals are split after \xDF and \xB0 because a hex escape would otherwise swallow the
    // following e or C as another digit.
    EXPECT_EQ(cp1252::encode(QStringLiteral("Gr\u00F6\u00DFe 20\u00B0C")), QByteArray("Gr\xF6\xDF" "e 20\xB0" "C"));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(cp1252::encode(QStringLiteral("a\u0100b\u4E2D")), QByteArray("a?b?"));
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y")); // one sign, one '?'
}

TEST(Cp1252, EncodingOntoBytesKeepsWhatIsThere)
{
    // a pair outside the BMP shortens the output: the bytes before stay
    QByteArray out("head:");
    cp1252::encodeAppend(QString::fromUtf8("x\xF0\x9F\x98\x80\xE2\x82\xAC"), out);
    EXPECT_EQ(out, QByteArray("head:x?\x80"));
    cp1252::encodeAppend(QStringView(), out);
    EXPECT_EQ(out, QByteArray("head:x?\x80"));
}
