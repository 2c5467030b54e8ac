#pragma once
// Windows code page 1252, the single-byte code page of the short strings in
// the catalogue records and of the project's binary companion.
//
// Qt 6 carries no codec for it without ICU, and only 32 of its 256 code
// points differ from Latin-1, so the table lives here.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string_view>

namespace cp1252 {

// The text of cp1252 bytes. The five undefined bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same value, as
// Windows does, so every byte decodes and encodes back unchanged.
QString decode(std::string_view bytes);

// The cp1252 bytes of a text; a character the code page lacks becomes '?'.
QByteArray encode(const QString& text);
// The same, added to the end of `out`.
void encodeAppend(QStringView text, QByteArray& out);

}  // namespace cp1252
