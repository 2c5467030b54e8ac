#pragma once
// Code page 1252 (Western European), the encoding of the project text file and
// of the short texts of the catalogue records. It equals Latin-1 except for
// 0x80-0x9F, where it carries typographic signs and a few letters.

#include <QByteArray>
#include <QString>

// Decodes 1252 bytes. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become the C1 control characters of the same number, so every byte
// survives a decode-encode round trip.
QString Cp1252Decode(const QByteArray& bytes);
QString Cp1252Decode(const char* data, qsizetype size);

// Encodes text as 1252. A character that 1252 cannot hold becomes '?'.
QByteArray Cp1252Encode(const QString& text);

// Whether every character of the text has a 1252 byte.
bool Cp1252CanEncode(const QString& text);
