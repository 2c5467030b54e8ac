/*
 * Writes and reads the tagged records of the companion on any QIODevice. Schreiben and Lesen
 * mirror each other field by field, so a change to the layout has to be made in both. The small
 * helpers turn a short read or write into an exception, and a TBegleitLeser carries the flag that
 * makes later reads return at once.
 */
#include "model/UBegleitdatei.h"

#include "platform/KvError.h"

#include <QFileInfo>
#include <QtEndian>

namespace Begleitdatei {

namespace {

[[noreturn]] void Lesefehler()
{
    throw EKolvanti("Lesefehler: die Begleitdatei endet mitten in einem Datensatz");
}

void AllesSchreiben(QIODevice& Stream, const char* Bytes, qint64 n)
{
    if (Stream.write(Bytes, n) != n)
        throw EKolvanti("Fehler beim Schreiben der Begleitdatei: " + Stream.errorString().toStdString());
}

void AllesLesen(QIODevice& Stream, char* Bytes, qint64 n)
{
    // A read error (-1) and a short read both differ from n, so both end here.
    if (Stream.read(Bytes, n) != n)
        Lesefehler();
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

// Bytes left in the stream; for a file or buffer the size minus the position.
qint64 Rest(QIODevice& Stream)
{
    // A sequential device has no usable size, so only the bytes that have already arrived count.
    if (Stream.isSequential())
        return Stream.bytesAvailable();
    return Stream.size() - Stream.pos();
}

} // namespace

QString PfadZu(const QString& TextFileName)
{
    // "plan.txt" loses four characters and becomes "plan.kvb". A name that is only an extension,
    // such as ".txt", is kept whole and becomes ".txt.kvb".
    const QFileInfo fi(TextFileName);
    const QString suffix = fi.suffix();
    QString base = TextFileName;
    if (!suffix.isEmpty() && !fi.fileName().startsWith(QLatin1Char('.') + suffix))
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".kvb");
}

void SchreibeKopf(QIODevice& Stream)
{
    // sizeof counts the terminating zero, which is not written: 10 - 1 = 9.
    const auto n = static_cast<std::int32_t>(sizeof(Version) - 1);
    SchreibeInt32(Stream, n);
    AllesSchreiben(Stream, Version, n);
}

std::optional<QByteArray> LeseKopf(QIODevice& Stream)
{
    const std::int32_t n = LeseInt32(Stream);
    // Checked before the array is allocated, so a damaged length cannot request a huge block.
    if (n < 0 || n > MaxKopfLaenge)
        return std::nullopt;
    QByteArray v(n, Qt::Uninitialized);
    AllesLesen(Stream, v.data(), n);
    return v;
}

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
    auto* leser = qobject_cast<TBegleitLeser*>(&Stream);
    if (leser && leser->Verworfen())
        return false;
    (void)LeseInt32(Stream); // length of the tag: not checked
    char t = 0;
    AllesLesen(Stream, &t, 1);
    const std::int32_t n = LeseInt32(Stream);
    // Must come before the comparison and the skip, as both rely on n lying within the stream.
    if (n < 0 || n > Rest(Stream))
        Lesefehler();
    if (static_cast<std::uint8_t>(t) == Tag && n == Laenge) {
        AllesLesen(Stream, static_cast<char*>(Daten), n);
        return true;
    }
    // The data bytes stay unread; the flag stops further reads, so the position no longer matters.
    if (leser) {
        leser->Verwerfen();
        return false;
    }
    if (Stream.skip(n) != n)
        Lesefehler();
    return false;
}

bool Lesen(QIODevice* Stream, std::uint8_t Tag, void* Daten, std::int32_t Laenge)
{
    return Stream ? Lesen(*Stream, Tag, Daten, Laenge) : false;
}

bool AusDatei(const QIODevice* Stream)
{
    return qobject_cast<const TBegleitLeser*>(Stream) != nullptr;
}

} // namespace Begleitdatei

TBegleitLeser::TBegleitLeser(const QByteArray& Bytes, QObject* Parent) : QBuffer(Parent), bytes_(Bytes)
{
    // QBuffer keeps only the pointer, hence the copy in bytes_. The buffer has to be set before
    // open, since QBuffer refuses a change while it is open.
    setBuffer(&bytes_);
    open(QIODevice::ReadOnly);
}
