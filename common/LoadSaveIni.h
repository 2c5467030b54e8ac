#pragma once
// INI access to the project text file (code page 1252). Floats are written
// and read with a decimal comma whatever the locale ("0,5", "1,25E-7");
// everything else is the plain INI file of platform/KvIniFile.h.
//
// An instance is made for one file and freed by its user when done; writes
// reach the disk only through UpdateFile().

#include "platform/KvIniFile.h"

#include <QString>

class TLoadSaveIni : public KvIniFile {
public:
    explicit TLoadSaveIni(const QString& FileName);
    // The lines of `Content` (code page 1252) under the name FileName.
    TLoadSaveIni(const QString& FileName, const QByteArray& Content);

    // Reads the value as text (default FloatToStrKomma(Default)) and converts
    // it with StrToFloatKomma: a value that is not a number with a decimal
    // comma raises EConvertError to the caller.
    double ReadFloat(const QString& Section, const QString& Ident, double Default) const override;
    // Writes FloatToStrKomma(Value).
    void WriteFloat(const QString& Section, const QString& Ident, double Value) override;

    // General format, up to 15 significant digits, decimal comma:
    // 0.5 -> "0,5", 2/3 -> "0,666666666666667", 1e20 -> "1E20".
    static QString FloatToStrKomma(double Value);
    // Parses a number with a decimal comma; "1.25" and "" raise EConvertError.
    static double StrToFloatKomma(const QString& S);
};
