/*
 * Converts local date-times to day numbers and back, and turns dates into text. Both conversions
 * rest on kEpoch and kMsPerDay and must treat negative numbers alike. Now and Date build on
 * DateTimeToNumber, DateInFormat on UsableDateFormat.
 */
#include "platform/KvDateTime.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

TDateTime DateTimeToNumber(const QDateTime& dt)
{
    const QDateTime local = dt.toLocalTime();
    const double days = static_cast<double>(kEpoch.daysTo(local.date()));
    const double frac = local.time().msecsSinceStartOfDay() / kMsPerDay;
    // Days before the epoch count the fraction away from zero.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime NumberToDateTime(TDateTime value)
{
    if (!std::isfinite(value))
        return QDateTime();
    const double whole = std::trunc(value);
    // The fraction is taken as a magnitude, so -1.25 is 29 December 1899, 06:00, the counterpart
    // of days - frac above.
    const double frac = std::fabs(value - whole);
    qint64 ms = std::llround(frac * kMsPerDay);
    qint64 days = static_cast<qint64>(whole);
    // Rounding to milliseconds can give a full 86400000, one past the last valid time of day.
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ms -= static_cast<qint64>(kMsPerDay);
        days += value >= 0 ? 1 : -1;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

TDateTime Now()
{
    return DateTimeToNumber(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return std::trunc(Now());
}

QString DateTimeToStr(const QDateTime& dt)
{
    const QLocale loc;
    return loc.toString(dt.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

QString UsableDateFormat(const QString& format)
{
    // Three or more M or d in a row would print names, so such formats fall back to ISO, as does
    // an empty one.
    const bool vollstaendig = format.contains(QLatin1Char('d')) && format.contains(QLatin1Char('M'))
                              && format.contains(QLatin1Char('y')) && !format.contains(QStringLiteral("MMM"))
                              && !format.contains(QStringLiteral("ddd"));
    return vollstaendig ? format : QStringLiteral("yyyy-MM-dd");
}

QString DateInFormat(const QDate& date, const QString& format)
{
    return QLocale::c().toString(date, UsableDateFormat(format));
}
