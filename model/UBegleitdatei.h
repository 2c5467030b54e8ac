#pragma once
// The binary companion of the project file ("kvb"): a header (Int32 9 and the
// nine bytes "3.1.0.402"), then records, each Int32 1 (length of the tag),
// one tag byte, Int32 n and n bytes of data. Records have no index: every
// structure object reads its records back in the order it wrote them.
//
// The companion is outside input. Every length is checked against what is
// left of the file before it is used, and a file that ends inside a header or
// a record raises EKolvanti. After the first record whose tag or length is
// not the expected one the reader gives up the companion for the rest of the
// load (TBegleitLeser::Verworfen): the next objects would otherwise take the
// leftover records of this one as their own. Objects then fall back as if
// there were no companion.

#include "model/UBegleitWerte.h"
#include "catalogue/UKatalogDaten.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <optional>

namespace Begleitdatei {

// The version written into the header.
inline constexpr char Version[] = "3.1.0.402";
// A header that claims more bytes than this is read as an unreadable version.
inline constexpr std::int32_t MaxKopfLaenge = 64;

// The companion's path for a text file: the extension replaced by "kvb".
QString PfadZu(const QString& TextFileName);

// Writes the header. Raises EKolvanti when the stream refuses the bytes.
void SchreibeKopf(QIODevice& Stream);
// Reads the header. No value when its length is negative or above
// MaxKopfLaenge (unreadable version); raises EKolvanti when the stream ends
// inside the header.
std::optional<QByteArray> LeseKopf(QIODevice& Stream);

// Writes one record; raises EKolvanti when the stream refuses the bytes.
void Schreiben(QIODevice& Stream, std::uint8_t Tag, const void* Daten, std::int32_t Laenge);

// Reads the next record. When tag and length are the expected ones the data
// are read over Daten and the result is true. Otherwise Daten stays as it
// was, the result is false and a TBegleitLeser gives up the companion; any
// other stream skips the record's data. A given-up companion and no stream at
// all read nothing and give false. Raises EKolvanti when the stream ends
// inside the record or its length runs past the end.
bool Lesen(QIODevice& Stream, std::uint8_t Tag, void* Daten, std::int32_t Laenge);
bool Lesen(QIODevice* Stream, std::uint8_t Tag, void* Daten, std::int32_t Laenge);

template <KatalogRecord R>
void SchreibeRecord(QIODevice& Stream, std::uint8_t Tag, const R& Record)
{
    Schreiben(Stream, Tag, &Record, static_cast<std::int32_t>(sizeof(R)));
}

// Whether the stream is a companion read from a file (a TBegleitLeser).
bool AusDatei(const QIODevice* Stream);

// A record read from a companion file is checked for values outside their
// physical range (UBegleitWerte.h); such damage raises EKolvanti naming the
// value. Records the program hands itself (a route copied in memory) are
// taken as they are.
template <KatalogRecord R>
bool LeseRecord(QIODevice* Stream, std::uint8_t Tag, R& Record)
{
    if (!Lesen(Stream, Tag, &Record, static_cast<std::int32_t>(sizeof(R))))
        return false;
    if (AusDatei(Stream))
        WertePruefen(Record);
    return true;
}

template <KatalogRecord R>
bool LeseRecord(QIODevice& Stream, std::uint8_t Tag, R& Record)
{
    return LeseRecord(&Stream, Tag, Record);
}

} // namespace Begleitdatei

// The companion while a project is read: the whole file in memory, open for
// reading, with the flag that stops its use after a mismatching record.
class TBegleitLeser : public QBuffer {
    Q_OBJECT
public:
    explicit TBegleitLeser(const QByteArray& Bytes, QObject* Parent = nullptr);

    bool Verworfen() const { return verworfen_; }
    void Verwerfen() { verworfen_ = true; }

private:
    QByteArray bytes_;
    bool verworfen_ = false;
};
