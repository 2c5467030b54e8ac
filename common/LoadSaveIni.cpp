/*
 * Adds decimal-comma floats to the INI class by routing them through its string values.
 */
#include "common/LoadSaveIni.h"

#include "platform/KvNumbers.h"

TLoadSaveIni::TLoadSaveIni(const QString& FileName) : KvIniFile(FileName, KvTextEncoding::Cp1252) {}

TLoadSaveIni::TLoadSaveIni(const QString& FileName, const QByteArray& Content)
    : KvIniFile(FileName, KvTextEncoding::Cp1252, Content)
{
}

double TLoadSaveIni::ReadFloat(const QString& Section, const QString& Ident, double Default) const
{
    // The default also passes through text, so for a missing entry 2/3 comes back rounded to 15
    // digits, as 0.666666666666667.
    return StrToFloatKomma(ReadString(Section, Ident, FloatToStrKomma(Default)));
}

void TLoadSaveIni::WriteFloat(const QString& Section, const QString& Ident, double Value)
{
    WriteString(Section, Ident, FloatToStrKomma(Value));
}

QString TLoadSaveIni::FloatToStrKomma(double Value)
{
    return FloatToStrGeneral(Value, QLatin1Char(','));
}

double TLoadSaveIni::StrToFloatKomma(const QString& S)
{
    return StrToFloatSep(S, QLatin1Char(','));
}
