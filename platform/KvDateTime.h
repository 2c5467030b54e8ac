#pragma once
// Date-time numbers as the settings and the project data keep them: days
// since 30 December 1899 as a double, the fraction being the time of day
// (local time).

#include <QDateTime>
#include <QString>

using TDateTime = double;

// The current local date and time as a day number.
TDateTime Now();
// Today (local) at midnight.
TDateTime Date();

TDateTime DateTimeToNumber(const QDateTime& dt);
QDateTime NumberToDateTime(TDateTime value);

// Date and time in the user's default text form: the locale's short date,
// a blank and the time as hh:mm:ss.
QString DateTimeToStr(const QDateTime& dt);

// A date in a format of day, month and year letters as QDate::toString
// takes them ("dd.MM.yyyy"), with numbers only, whatever the locale. A format
// without all three (a missing text) gives the ISO form yyyy-MM-dd.
QString DateInFormat(const QDate& date, const QString& format);
// The format itself when DateInFormat takes it, otherwise "yyyy-MM-dd".
QString UsableDateFormat(const QString& format);
