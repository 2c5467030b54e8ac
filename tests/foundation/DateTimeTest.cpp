/*
 * Checks the conversion between day numbers and QDateTime, and the formatting of dates by a given
 * pattern with a fixed ISO fallback.
 */
#include "platform/KvDateTime.h"
#include "tests/foundation/TestSupport.h"
#include <QLocale>

TEST(DateTimeNumbers, DaysSinceTheEndOf1899)
{
    EXPECT_EQ(NumberToDateTime(0.0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(NumberToDateTime(45000.75), QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    // The whole part -1 gives 29 December and the fraction 0.25 gives 06:00 on that day, not six
    // hours before it.
    EXPECT_EQ(NumberToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0))); // fraction counts forward
    EXPECT_DOUBLE_EQ(DateTimeToNumber(QDateTime(QDate(2023, 3, 15), QTime(18, 0))), 45000.75);
    EXPECT_DOUBLE_EQ(DateTimeToNumber(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    const double now = Now();
    // QDateTime holds milliseconds, and 1e-8 days is about 0.86 ms, so the tolerance covers that
    // rounding.
    EXPECT_NEAR(DateTimeToNumber(NumberToDateTime(now)), now, 1e-8);
}

TEST(DateTimeNumbers, DatesInTheFormatOfTheProgramLanguageWhateverTheLocale)
{
    // The default locale is shared by the process, so it is kept here and restored at the end for
    // the tests that follow.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate d(2026, 12, 18);
    EXPECT_EQ(DateInFormat(d, QStringLiteral("dd.MM.yyyy")), QStringLiteral("18.12.2026"));
    EXPECT_EQ(DateInFormat(d, QStringLiteral("dd/MM/yyyy")), QStringLiteral("18/12/2026"));
    EXPECT_EQ(DateInFormat(QDate(2026, 3, 5), QStringLiteral("dd.MM.yyyy")), QStringLiteral("05.03.2026"));
    // a missing text or one with names of months or days: the ISO form
    for (const char* f : {"", "?i1777", "d MMM yyyy", "dddd dd.MM.yyyy", "MM/yyyy"})
        EXPECT_EQ(DateInFormat(d, QString::fromLatin1(f)), QStringLiteral("2026-12-18")) << f;
    EXPECT_EQ(UsableDateFormat(QStringLiteral("dd.MM.yyyy")), QStringLiteral("dd.MM.yyyy"));
    QLocale::setDefault(vorher);
}
