#pragma once
// Records in the binary companion of the project file: Int32 1 (the length of
// the tag), one tag byte, Int32 n (the length of the data), n bytes of data.
// Each structure object reads its records back in the order it wrote them.

#include "UKatalogDaten.h"

#include <QIODevice>
#include <cstdint>

namespace Begleitdatei {

// Writes one record; raises EKolvanti when the stream refuses the bytes.
void Schreiben(QIODevice& Stream, std::uint8_t Tag, const void* Daten, std::int32_t Laenge);

// Reads the next record's header. When tag and length are the expected ones,
// the data are read over Daten and the result is true; otherwise the data are
// skipped and Daten stays as it was. A stream that ends inside a header or a
// record raises EKolvanti.
bool Lesen(QIODevice& Stream, std::uint8_t Tag, void* Daten, std::int32_t Laenge);

template <KatalogRecord R>
void SchreibeRecord(QIODevice& Stream, std::uint8_t Tag, const R& Record)
{
    Schreiben(Stream, Tag, &Record, static_cast<std::int32_t>(sizeof(R)));
}

template <KatalogRecord R>
bool LeseRecord(QIODevice& Stream, std::uint8_t Tag, R& Record)
{
    return Lesen(Stream, Tag, &Record, static_cast<std::int32_t>(sizeof(R)));
}

}  // namespace Begleitdatei
