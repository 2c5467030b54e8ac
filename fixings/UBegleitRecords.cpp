/*
 * Frames records for the companion stream: a little-endian 32-bit 1, one tag byte, a 32-bit
 * payload length and the payload itself, so 10 bytes of data take 19. Reading compares tag and
 * length with what the caller expects, returns false when they differ and throws when the stream
 * ends too early.
 */
#include "UBegleitRecords.h"
#include "KvError.h"

#include <QtEndian>
#include <cstring>

namespace Begleitdatei {

namespace {

void AllesSchreiben(QIODevice& Stream, const char* Bytes, qint64 n)
{
    if (Stream.write(Bytes, n) != n)
        throw EKolvanti("Fehler beim Schreiben der Begleitdatei");
}

void AllesLesen(QIODevice& Stream, char* Bytes, qint64 n)
{
    if (Stream.read(Bytes, n) != n)
        throw EKolvanti("Lesefehler: die Begleitdatei endet mitten in einem Datensatz");
}

std::int32_t LeseInt32(QIODevice& Stream)
{
    char b[4];
    AllesLesen(Stream, b, 4);
    return qFromLittleEndian<qint32>(b);
}

void SchreibeInt32(QIODevice& Stream, std::int32_t Wert)
{
    char b[4];
    qToLittleEndian<qint32>(Wert, b);
    AllesSchreiben(Stream, b, 4);
}

}  // namespace

void Schreiben(QIODevice& Stream, std::uint8_t Tag, const void* Daten, std::int32_t Laenge)
{
    SchreibeInt32(Stream, 1);
    const char t = static_cast<char>(Tag);
    AllesSchreiben(Stream, &t, 1);
    SchreibeInt32(Stream, Laenge);
    AllesSchreiben(Stream, static_cast<const char*>(Daten), Laenge);
}

bool Lesen(QIODevice& Stream, std::uint8_t Tag, void* Daten, std::int32_t Laenge)
{
    (void)LeseInt32(Stream);  // length of the tag, not checked
    char t = 0;
    AllesLesen(Stream, &t, 1);
    const std::int32_t n = LeseInt32(Stream);
    // The length comes from the stream, so it is bounded before read or skip uses it.
    if (n < 0 || n > Stream.bytesAvailable())
        throw EKolvanti("Lesefehler: die Begleitdatei endet mitten in einem Datensatz");
    if (static_cast<std::uint8_t>(t) == Tag && n == Laenge) {
        AllesLesen(Stream, static_cast<char*>(Daten), n);
        return true;
    }
    // A record that does not match is passed over whole, leaving the stream at the next frame and
    // Daten untouched.
    if (Stream.skip(n) != n)
        throw EKolvanti("Lesefehler: die Begleitdatei endet mitten in einem Datensatz");
    return false;
}

}  // namespace Begleitdatei
