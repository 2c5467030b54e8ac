/*
 * Converts between 1252 bytes and QString: kHigh supplies the code points of 0x80-0x9F and
 * EncodeChar searches it in reverse, while elsewhere byte and code point are equal.
 */
#include "KvCp1252.h"

namespace {

// Unicode code points of the bytes 0x80-0x9F; unassigned bytes map to
// themselves.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int EncodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The index found is the distance from 0x80: 0x2022 stands at index 21 and gives 0x95.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString Cp1252Decode(const char* data, qsizetype size)
{
    QString out;
    out.resize(size);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the table.
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QString Cp1252Decode(const QByteArray& bytes)
{
    return Cp1252Decode(bytes.constData(), bytes.size());
}

QByteArray Cp1252Encode(const QString& text)
{
    QByteArray out;
    out.resize(text.size());
    char* dst = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // The low half is skipped while c keeps the high half, which has no byte, so the pair
        // yields a single '?'. The output can thus be shorter than the text and is cut to n at the
        // end.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the BMP, one replacement
        const int b = EncodeChar(c);
        dst[n++] = static_cast<char>(b < 0 ? '?' : b);
    }
    out.resize(n);
    return out;
}

bool Cp1252CanEncode(const QString& text)
{
    for (QChar c : text) {
        if (EncodeChar(c.unicode()) < 0)
            return false;
    }
    return true;
}
