/*
 * Turns doubles and integers into text and text back into doubles, working on decimal digits
 * instead of relying on the process locale. On output a value first becomes a digit string with an
 * exponent, is rounded on those digits and is then laid out in plain, fixed or exponent notation.
 * The fixed format hands over to the general one when the integer part needs more digits than the
 * precision allows. Parsing goes the other way: the text is checked and rewritten in a plain ASCII
 * form, and only that form is converted.
 */
#include "platform/KvNumbers.h"

#include "platform/KvExceptions.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// Decimal digits of |value| with an exponent: value = 0.d1d2d3... * 10^exp.
struct Decimal {
    // The point sits before the first digit: 1234 has exp 4 and 0.0625 has digits "625" with exp
    // -1, once trailing zeros are stripped.
    std::string digits; // no leading zeros; empty for zero
    int exp = 0;
    bool negative = false;
};

// Exact leading digits of a finite value (glibc prints the exact binary
// value, so the digit after a rounding position is reliable).
Decimal ExactDigits(double value)
{
    // The sign is taken with signbit, so -0.0 is marked negative too; the formatters leave the
    // minus out when no digits remain.
    Decimal d;
    d.negative = std::signbit(value);
    const double a = std::fabs(value);
    if (a == 0.0)
        return d;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.40e", a);
    // buf: "d.ddd...e[+-]XX"
    std::string s(buf);
    const auto e = s.find('e');
    // Index 1 holds the decimal point and is skipped unread, so the C locale's choice of point
    // does not matter.
    d.digits.push_back(s[0]);
    d.digits.append(s, 2, e - 2);
    // printf puts one digit before the point and Decimal none, hence the + 1: 1234 prints as
    // 1.234e+03 and gets exp 4.
    d.exp = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

void StripTrailingZeros(Decimal& d)
{
    // Zero ends up in one form only, no digits and exp 0, which the callers test with
    // digits.empty().
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exp = 0;
}

// Keeps `keep` leading digits, rounding half away from zero. keep <= 0 rounds
// at or before the first digit.
void RoundDigits(Decimal& d, int keep)
{
    // ExactDigits delivers 41 digits and the callers keep at most 18, so among their values only
    // zero, which has no digits, leaves here.
    if (static_cast<int>(d.digits.size()) <= keep)
        return;
    // The first digit lies below the place that decides the rounding, so the result is zero: 0.04
    // with 0 decimals has exp -1 and thus keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.exp = 0;
        return;
    }
    // Works on the exact binary value: 2.675 is stored as 2.67499..., so two decimals give 2.67,
    // while 0.125 is a true half and gives 0.13.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        // A digit that is no 9 absorbs the carry. Otherwise all kept digits were nines and the
        // number grows by one place: 9.996 with keep 3 turns "999" into "100" and exp 1 into 2,
        // which is 10.0.
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            // With keep 0 the insert and pop_back leave nothing, so the carried 1 is set here: 0.6
            // with 0 decimals becomes "1" with exp 1.
            if (keep == 0)
                d.digits.assign(1, '1');
            ++d.exp;
        }
    }
    StripTrailingZeros(d);
}

// Decimal exponent of the first significant digit of a plain number text
// ("d.ddde[+-]n" form, digits and one point): 0 for 1..9.99, 3 for 1234.
long long DecimalMagnitude(const std::string& s)
{
    long long exp = 0;
    const auto e = s.find('e');
    if (e != std::string::npos) {
        const std::string ex = s.substr(e + 1);
        // saturate absurd exponents
        exp = ex.size() > 12 ? (ex[0] == '-' ? -1000000000000LL : 1000000000000LL) : std::stoll(ex);
    }
    const std::string m = s.substr(0, e);
    const auto point = m.find('.');
    const std::string ip = m.substr(0, point);
    const std::string fp = point == std::string::npos ? std::string() : m.substr(point + 1);
    // The sign and leading zeros do not count: "-012" has its first significant digit at index 2
    // of 4, which gives 4 - 2 - 1 = 1.
    const auto firstInt = ip.find_first_not_of("-0");
    if (firstInt != std::string::npos)
        return exp + static_cast<long long>(ip.size() - firstInt) - 1;
    const auto firstFrac = fp.find_first_not_of('0');
    if (firstFrac == std::string::npos)
        return -1000000000000LL; // zero
    // For "0.00123" two zeros precede the first digit, which gives -3.
    return exp - static_cast<long long>(firstFrac) - 1;
}

QString SpecialText(double value)
{
    // Tested first because every comparison with NaN is false and it would come out as "INF"
    // below.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Needs at least one digit, so callers handle zero beforehand. The exponent is d.exp - 1 because
// one digit moves in front of the separator: digits "15" with exp -6 give 1,5E-7.
QString ExponentText(const Decimal& d, QChar sep)
{
    QString out;
    if (d.negative)
        out += QLatin1Char('-');
    out += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) {
        out += sep;
        out += QString::fromLatin1(d.digits.data() + 1, static_cast<qsizetype>(d.digits.size() - 1));
    }
    out += QLatin1Char('E');
    out += QString::number(d.exp - 1);
    return out;
}

} // namespace

QString FloatToStrGeneral(double value, QChar sep, int precision)
{
    if (!std::isfinite(value))
        return SpecialText(value);
    if (precision < 1)
        precision = 1;
    if (precision > 18)
        precision = 18;
    Decimal d = ExactDigits(value);
    RoundDigits(d, precision);
    StripTrailingZeros(d);
    if (d.digits.empty())
        return QStringLiteral("0");
    // Decided after rounding, since a carry can lengthen the number: 999999999999999.9 at
    // precision 15 rounds to exp 16 and is written 1E15. At the lower end 0.0001 has exp -3 and
    // stays plain.
    if (d.exp > precision || d.exp < -3)
        return ExponentText(d, sep);
    QString out;
    if (d.negative)
        out += QLatin1Char('-');
    const auto n = static_cast<int>(d.digits.size());
    if (d.exp <= 0) {
        out += QLatin1Char('0');
        out += sep;
        out += QString(-d.exp, QLatin1Char('0'));
        out += QString::fromLatin1(d.digits.data(), n);
    } else if (d.exp >= n) {
        // The stripped zeros of the integer part come back: 1200 is held as "12" with exp 4 and
        // needs two.
        out += QString::fromLatin1(d.digits.data(), n);
        out += QString(d.exp - n, QLatin1Char('0'));
    } else {
        out += QString::fromLatin1(d.digits.data(), d.exp);
        out += sep;
        out += QString::fromLatin1(d.digits.data() + d.exp, n - d.exp);
    }
    return out;
}

// On false, value keeps what it held before.
bool TryStrToFloatSep(const QString& text, QChar sep, double& value)
{
    const QString t = text.trimmed();
    std::string s;
    s.reserve(t.size());
    qsizetype i = 0;
    const qsizetype n = t.size();
    // A plus sign is dropped rather than copied because from_chars accepts none in front of the
    // number.
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        if (t[i] == QLatin1Char('-'))
            s.push_back('-');
        ++i;
    }
    // appends the ASCII digits at i and returns how many there were
    const auto takeDigits = [&]() {
        int count = 0;
        // Compares code points instead of calling isDigit, which also accepts digits of other
        // scripts.
        while (i < n && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            s.push_back(static_cast<char>(t[i].unicode()));
            ++count;
            ++i;
        }
        return count;
    };
    int mantissaDigits = takeDigits();
    if (i < n && t[i] == sep) {
        s.push_back('.');
        ++i;
        mantissaDigits += takeDigits();
    }
    // Counts both sides of the separator, so ",5" and "5," pass while a lone sign or separator
    // fails.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        s.push_back('e');
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            s.push_back(static_cast<char>(t[i].unicode()));
            ++i;
        }
        if (takeDigits() == 0)
            return false;
    }
    if (i != n)
        return false;
    double v = 0.0;
    std::string normal = s;
    // from_chars does not take a leading '.'; write "0." in its place
    {
        const bool neg = !normal.empty() && normal[0] == '-';
        const std::size_t at = neg ? 1 : 0;
        if (at < normal.size() && normal[at] == '.')
            normal.insert(at, 1, '0');
    }
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    // from_chars reports overflow and underflow alike; the magnitude tells them apart: "1e400"
    // fails, "1e-400" gives 0.
    if (res.ec == std::errc::result_out_of_range) {
        // too small gives zero; too large is no representable number
        if (DecimalMagnitude(normal) > 0)
            return false;
        value = 0.0;
        return true;
    }
    if (res.ec != std::errc() || res.ptr != normal.data() + normal.size())
        return false;
    value = v;
    return true;
}

double StrToFloatSep(const QString& text, QChar sep)
{
    double v = 0.0;
    if (!TryStrToFloatSep(text, sep, v))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text).toStdString());
    return v;
}

QString FloatToStrFixed(double value, int digits, QChar sep, int precision)
{
    if (!std::isfinite(value))
        return SpecialText(value);
    if (digits < 0)
        digits = 0;
    if (digits > 18)
        digits = 18;
    if (precision < 1)
        precision = 1;
    if (precision > 18)
        precision = 18;
    Decimal d = ExactDigits(value);
    if (d.exp > precision)
        return FloatToStrGeneral(value, sep, precision);
    // digits kept: up to `precision` significant ones and `digits` decimals
    const int keep = std::min(precision, d.exp + digits);
    RoundDigits(d, keep);
    // Rounding may add an integer digit: 9999999.6 with 0 decimals and precision 7 becomes exp 8
    // and is written 1E7.
    if (d.exp > precision)
        return FloatToStrGeneral(value, sep, precision);
    StripTrailingZeros(d);
    QString intPart;
    QString frac;
    const auto n = static_cast<int>(d.digits.size());
    if (d.digits.empty() || d.exp <= 0) {
        intPart = QStringLiteral("0");
        // Puts back the zeros between separator and first digit: 0.0625 has exp -1 and needs one.
        frac = QString(d.digits.empty() ? 0 : -d.exp, QLatin1Char('0'));
        frac += QString::fromLatin1(d.digits.data(), n);
    } else if (d.exp >= n) {
        intPart = QString::fromLatin1(d.digits.data(), n) + QString(d.exp - n, QLatin1Char('0'));
    } else {
        intPart = QString::fromLatin1(d.digits.data(), d.exp);
        frac = QString::fromLatin1(d.digits.data() + d.exp, n - d.exp);
    }
    if (frac.size() < digits)
        frac += QString(digits - frac.size(), QLatin1Char('0'));
    QString out;
    if (d.negative && !d.digits.empty())
        out += QLatin1Char('-');
    out += intPart;
    if (digits > 0) {
        out += sep;
        out += frac.left(digits);
    }
    return out;
}

QChar SystemDecimalSeparator()
{
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p.at(0);
}

QString FormatInts(const QString& format, std::initializer_list<long long> args)
{
    const std::vector<long long> a(args);
    QString out;
    std::size_t next = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %[index:]d
        qsizetype j = i + 1;
        qsizetype numStart = j;
        while (j < n && format[j].isDigit())
            ++j;
        // Without an index the running position applies. After "%1:d" it stands at 2, so a
        // following "%d" takes the third argument.
        std::size_t index = next;
        if (j < n && format[j] == QLatin1Char(':') && j > numStart) {
            index = format.mid(numStart, j - numStart).toULong();
            ++j;
        } else {
            // Digits without a colon are no index; going back to them makes "%5d" fail the test
            // below and stay in the text unchanged.
            j = numStart;
        }
        if (j < n && (format[j] == QLatin1Char('d') || format[j] == QLatin1Char('D'))) {
            if (index < a.size())
                out += QString::number(a[index]);
            next = index + 1;
            i = j;
            continue;
        }
        out += c; // not a specifier this helper knows: keep the text
    }
    return out;
}

QString FormatThousands(unsigned long long value, QChar groupSeparator)
{
    if (value == 0)
        return QString();
    const QString digits = QString::number(value);
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes wherever a multiple of three digits is still to come: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0)
            out += groupSeparator;
        out += digits[i];
    }
    return out;
}
