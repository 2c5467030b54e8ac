/*
 * Collects a text file in memory as encoded bytes and hands them over for one atomic replacement.
 * The line methods encode through Append, which refuses further text once committed_ is set, and
 * finish with LineEnd. Commit comes last and succeeds only once.
 */
#include "platform/KvTextWriter.h"

#include "platform/KvAtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/KvExceptions.h"

#include <charconv>

KvTextWriter::KvTextWriter(const QString& fileName, KvTextEncoding encoding)
    : fileName_(fileName), encoding_(encoding)
{
}

KvTextWriter::~KvTextWriter() = default;

void KvTextWriter::Fail(const QString& reason)
{
    throw EInOutError(QStringLiteral("E/A-Fehler beim Schreiben von \"%1\": %2").arg(fileName_, reason).toStdString());
}

void KvTextWriter::Append(QStringView text)
{
    if (committed_)
        Fail(QStringLiteral("die Datei ist schon geschrieben"));
    if (encoding_ == KvTextEncoding::Utf8)
        bytes_ += text.toUtf8();
    else
        cp1252::encodeAppend(text, bytes_);
}

void KvTextWriter::LineEnd()
{
    // No check of committed_ here: callers run Append first, which raises before this is reached.
    bytes_.append("\r\n", 2);
}

void KvTextWriter::WriteLine(const QString& line)
{
    Append(line);
    LineEnd();
}

void KvTextWriter::WriteKeyValue(QStringView key, QStringView value)
{
    Append(key);
    bytes_.append('=');
    const qsizetype start = bytes_.size();
    Append(value);
    // CR and LF are single bytes in both encodings, and no other character
    // encodes to them.
    char* p = bytes_.data();
    // Starts behind the "=", so the key is left as given. Each byte is replaced singly: a CR LF
    // pair becomes two blanks.
    for (qsizetype i = start; i < bytes_.size(); ++i)
        if (p[i] == '\r' || p[i] == '\n')
            p[i] = ' ';
    LineEnd();
}

void KvTextWriter::WriteKeyInt(QStringView key, long long value)
{
    Append(key);
    char digits[24];
    // 24 characters hold every long long with its sign
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // to_chars writes no terminating zero, so the length comes from the end pointer; -5 gives 2.
    bytes_.append('=').append(digits, end - digits);
    LineEnd();
}

void KvTextWriter::Commit()
{
    if (committed_)
        Fail(QStringLiteral("die Datei ist schon geschrieben"));
    KvWriteFileAtomic(fileName_, bytes_);
    // Set only after the write returned; if it throws, the bytes remain and Commit can be called
    // again.
    committed_ = true;
}
