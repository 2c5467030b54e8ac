#include "platform/KvText.h"

namespace kvtext {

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
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        *out++ = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
    }
    return folded;
}

} // namespace kvtext
