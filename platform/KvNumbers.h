#pragma once
// Number texts as the system has always produced them, independent of the
// process locale. (Rounding to integers, halves to even: common/KvRound.h.)

#include <QChar>
#include <QString>

#include <initializer_list>

// General float format: at most 15 significant digits (rounded half away
// from zero), trailing zeros dropped, no thousands separator. Plain notation
// from 0.0001 up to 15 integer digits (0.0001, 123456789012345), otherwise
// the exponent form "1E15", "1E-5", "1,5E-7" (no "+", no leading zeros).
// NaN and the infinities give "NAN", "INF" and "-INF".
QString FloatToStrGeneral(double value, QChar decimalSeparator, int precision = 15);

// Parses a number written with the given decimal separator: optional blanks
// around it, an optional sign, digits with at most one separator, an
// optional exponent "E" or "e" with optional sign. Anything else (another
// separator, thousands separators, an empty text) raises EConvertError.
double StrToFloatSep(const QString& text, QChar decimalSeparator);
// The same without raising: false on a malformed text.
bool TryStrToFloatSep(const QString& text, QChar decimalSeparator, double& value);

// Fixed-point text of report and status numbers: the value is rounded to
// `precision` significant digits and to `digits` decimals (half away from
// zero) and written with exactly `digits` decimals, padded with zeros
// ("12,50", "0,000", 123456.789 with 3 decimals -> "123456,800").
// A value with more integer digits than `precision` falls back to the
// general format with that precision. A result that rounds to zero carries
// no minus sign.
QString FloatToStrFixed(double value, int digits, QChar decimalSeparator, int precision = 7);

// The decimal separator of the user's locale (the "system" separator of the
// report and status texts).
QChar SystemDecimalSeparator();

// Formats integers with the %d specifiers of the system's version formats:
// "%d" takes the next argument, "%n:d" the argument n (and the next plain
// "%d" continues after it), "%%" is a percent sign. A specifier without an
// argument is left out.
QString FormatInts(const QString& format, std::initializer_list<long long> args);

// "#,###": digits grouped by thousands with the given separator; 0 gives an
// empty text.
QString FormatThousands(unsigned long long value, QChar groupSeparator);
