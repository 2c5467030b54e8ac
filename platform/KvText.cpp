#include "platform/KvText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kvtext {

namespace {

bool NurAscii(QStringView s) noexcept
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t Klein(char16_t u) noexcept
{
    return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
}

// FNV-1a over the UTF-16 units of the folded form, four units to a step
// (the last step filled up with zeros)
constexpr std::size_t kFnvStart = 14695981039346656037ull;
constexpr std::size_t kFnvFaktor = 1099511628211ull;

// One in each of the four 16-bit lanes of a word.
constexpr std::uint64_t kSpuren = 0x0001000100010001ull;

// The word of units p[0..n) (n at most 4), zero-filled; a whole word is
// read in one step.
std::uint64_t Wort(const char16_t* p, qsizetype n) noexcept
{
    std::uint64_t w = 0;
    if (n >= 4) {
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    for (qsizetype i = 0; i < n; ++i)
        w |= std::uint64_t(p[i]) << (16 * i);
    return w;
}

// Four ASCII units with 'A'..'Z' made small: adding 0x80 - 'A' to a lane
// reaches 0x80 from 'A' on, adding 0x80 - 'Z' - 1 from '[' on; no lane of
// ASCII units carries into the next.
std::uint64_t KleinVier(std::uint64_t w) noexcept
{
    const std::uint64_t abA = w + (0x80 - 'A') * kSpuren;
    const std::uint64_t nachZ = w + (0x80 - 'Z' - 1) * kSpuren;
    const std::uint64_t gross = abA & ~nachZ & (0x80 * kSpuren);
    return w | (gross >> 2);
}

// The hash of units that are folded already.
std::size_t HashGefaltet(QStringView s) noexcept
{
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    std::size_t h = kFnvStart;
    for (qsizetype i = 0; i < n; i += 4)
        h = (h ^ Wort(p + i, std::min<qsizetype>(4, n - i))) * kFnvFaktor;
    return h;
}

} // namespace

QString CaseFolded(const QString& s)
{
    bool capitals = false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return s.toCaseFolded();
        capitals = capitals || (u >= 'A' && u <= 'Z');
    }
    if (!capitals)
        return s;
    QString folded(s.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : s)
        *out++ = QChar(Klein(c.unicode()));
    return folded;
}

std::size_t FoldedHashOf(QStringView s)
{
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    std::size_t h = kFnvStart;
    for (qsizetype i = 0; i < n; i += 4) {
        const std::uint64_t w = Wort(p + i, std::min<qsizetype>(4, n - i));
        // a name with other letters: hashed over its Unicode folding
        if (w & (0xFF80 * kSpuren))
            return HashGefaltet(s.toString().toCaseFolded());
        h = (h ^ KleinVier(w)) * kFnvFaktor;
    }
    return h;
}

bool FoldedEquals(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    bool ascii = true;
    // the usual case: spelt alike
    if (n == b.size() && (n == 0 || std::memcmp(a.utf16(), b.utf16(), std::size_t(n) * sizeof(char16_t)) == 0))
        return true;
    if (n == b.size()) {
        const QChar* pa = a.constData();
        const QChar* pb = b.constData();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t ua = pa[i].unicode();
            const char16_t ub = pb[i].unicode();
            if (ua >= 0x80 || ub >= 0x80) {
                ascii = false;
                break;
            }
            if (ua != ub && Klein(ua) != Klein(ub))
                return false;
        }
        if (ascii)
            return true;
    } else if (NurAscii(a) && NurAscii(b)) {
        return false;
    }
    return a.toString().toCaseFolded() == b.toString().toCaseFolded();
}

} // namespace kvtext
