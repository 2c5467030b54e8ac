#include "platform/KvTextWriter.h"

#include "platform/KvAtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/KvExceptions.h"

KvTextWriter::KvTextWriter(const QString& fileName, KvTextEncoding encoding)
    : fileName_(fileName), encoding_(encoding)
{
}

KvTextWriter::~KvTextWriter() = default;

void KvTextWriter::Fail(const QString& reason)
{
    throw EInOutError(QStringLiteral("E/A-Fehler beim Schreiben von \"%1\": %2").arg(fileName_, reason).toStdString());
}

void KvTextWriter::WriteLine(const QString& line)
{
    if (committed_)
        Fail(QStringLiteral("die Datei ist schon geschrieben"));
    bytes_ += encoding_ == KvTextEncoding::Utf8 ? line.toUtf8() : cp1252::encode(line);
    bytes_.append("\r\n", 2);
}

void KvTextWriter::Commit()
{
    if (committed_)
        Fail(QStringLiteral("die Datei ist schon geschrieben"));
    KvWriteFileAtomic(fileName_, bytes_);
    committed_ = true;
}
