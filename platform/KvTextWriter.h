#pragma once
// A text file written line by line, for the project text file and other
// files of lines. Lines end with CR LF; the text is encoded in the chosen
// code page (1252 by default, as the project file needs). The lines are
// collected in memory; Commit() writes them through KvAtomicFile, so a failed
// write never destroys the previous file and a full disk is reported.

#include "platform/KvIniFile.h" // KvTextEncoding

#include <QByteArray>
#include <QString>
#include <QStringView>

class KvTextWriter {
public:
    explicit KvTextWriter(const QString& fileName, KvTextEncoding encoding = KvTextEncoding::Cp1252);
    // Without Commit() the target file stays untouched.
    ~KvTextWriter();

    KvTextWriter(const KvTextWriter&) = delete;
    KvTextWriter& operator=(const KvTextWriter&) = delete;

    // Adds one line and its CR LF. Raises EInOutError after Commit().
    void WriteLine(const QString& line);
    // Adds the line key "=" value; CR or LF in the value become blanks, so a
    // value cannot break the file's structure.
    void WriteKeyValue(QStringView key, QStringView value);
    // Adds the line key "=" the number in decimal.
    void WriteKeyInt(QStringView key, long long value);
    // Makes room for `size` bytes in all.
    void Reserve(qsizetype size) { bytes_.reserve(size); }
    // Replaces the target file. Raises EInOutError on failure.
    void Commit();

    const QString& FileName() const { return fileName_; }
    // The bytes written so far.
    const QByteArray& Bytes() const { return bytes_; }

private:
    [[noreturn]] void Fail(const QString& reason);
    // Encodes `text` onto the end of the bytes.
    void Append(QStringView text);
    void LineEnd();

    QString fileName_;
    KvTextEncoding encoding_;
    QByteArray bytes_;
    bool committed_ = false;
};
