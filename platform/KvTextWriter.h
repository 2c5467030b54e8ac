#pragma once
// A text file written line by line, for the project text file and other
// files of lines. Lines end with CR LF; the text is encoded in the chosen
// code page (1252 by default, as the project file needs). The file is
// written to a temporary file and replaces the target only at Commit(), so a
// failed write never destroys the previous file.

#include "platform/KvIniFile.h" // KvTextEncoding

#include <QSaveFile>
#include <QString>

class KvTextWriter {
public:
    // Raises EInOutError when the file cannot be created.
    explicit KvTextWriter(const QString& fileName, KvTextEncoding encoding = KvTextEncoding::Cp1252);
    // Without Commit() the target file stays untouched.
    ~KvTextWriter();

    KvTextWriter(const KvTextWriter&) = delete;
    KvTextWriter& operator=(const KvTextWriter&) = delete;

    // Writes one line and its CR LF. Raises EInOutError when writing fails.
    void WriteLine(const QString& line);
    // Replaces the target file. Raises EInOutError on failure.
    void Commit();

    const QString& FileName() const { return fileName_; }

private:
    [[noreturn]] void Fail();

    QString fileName_;
    KvTextEncoding encoding_;
    QSaveFile file_;
    bool committed_ = false;
};
