#include "platform/KvDateTime.h"
#include "tests/foundation/TestSupport.h"

TEST(DateTimeNumbers, DaysSinceTheEndOf1899)
{
    EXPECT_EQ(NumberToDateTime(0.0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(NumberToDateTime(45000.75), QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    EXPECT_EQ(NumberToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0))); // fraction counts forward
    EXPECT_DOUBLE_EQ(DateTimeToNumber(QDateTime(QDate(2023, 3, 15), QTime(18, 0))), 45000.75);
    EXPECT_DOUBLE_EQ(DateTimeToNumber(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    const double now = Now();
    EXPECT_NEAR(DateTimeToNumber(NumberToDateTime(now)), now, 1e-8);
}
