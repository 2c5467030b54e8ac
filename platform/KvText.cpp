#include "platform/KvText.h"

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

// FNV-1a over the UTF-16 units of the folded form
constexpr std::size_t kFnvStart = 14695981039346656037ull;
constexpr std::size_t kFnvFaktor = 1099511628211ull;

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
    std::size_t h = kFnvStart;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            // a name with other letters: hashed over its Unicode folding
            h = kFnvStart;
            for (const QChar f : s.toString().toCaseFolded())
                h = (h ^ f.unicode()) * kFnvFaktor;
            return h;
        }
        h = (h ^ Klein(u)) * kFnvFaktor;
    }
    return h;
}

bool FoldedEquals(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    bool ascii = true;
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

std::size_t FoldedHash::operator()(const QString& s) const
{
    return FoldedHashOf(s);
}

bool FoldedEqual::operator()(const QString& a, const QString& b) const
{
    return FoldedEquals(a, b);
}

} // namespace kvtext
