#include "platform/KvTextWriter.h"

#include "platform/Cp1252.h"
#include "platform/KvExceptions.h"

KvTextWriter::KvTextWriter(const QString& fileName, KvTextEncoding encoding)
    : fileName_(fileName), encoding_(encoding), file_(fileName)
{
    if (!file_.open(QIODevice::WriteOnly))
        Fail();
}

KvTextWriter::~KvTextWriter()
{
    if (!committed_)
        file_.cancelWriting();
}

void KvTextWriter::Fail()
{
    throw EInOutError(QStringLiteral("E/A-Fehler beim Schreiben von \"%1\": %2")
                          .arg(fileName_, file_.errorString())
                          .toStdString());
}

void KvTextWriter::WriteLine(const QString& line)
{
    QByteArray bytes = encoding_ == KvTextEncoding::Utf8 ? line.toUtf8() : cp1252::encode(line);
    bytes.append("\r\n", 2);
    if (committed_ || file_.write(bytes) != bytes.size())
        Fail();
}

void KvTextWriter::Commit()
{
    if (committed_ || !file_.commit())
        Fail();
    committed_ = true;
}
