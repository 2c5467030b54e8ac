#include "common/ui/KvApplication.h"
#include "platform/KvError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <stdexcept>

namespace {

// Pumps events until `done` holds or `msec` pass; returns whether it held.
bool WaitFor(const std::function<bool()>& done, int msec)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > msec)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}


struct DisplayCatcher {
    QStringList shown;
    DisplayCatcher()
    {
        TKvApplication::Instance()->SetExceptionDisplay([this](const QString& t) { shown << t; });
    }
    ~DisplayCatcher() { TKvApplication::Instance()->SetExceptionDisplay(nullptr); }
};

} // namespace

TEST(EventLoopBoundary, ExceptionsOfHandlersAreShownAndTheProgramGoesOn)
{
    DisplayCatcher catcher;
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw EKolvanti("Montageart nicht definiert"); });
    bool laterRan = false;

    // a queued call (a posted message) fails; the next one still runs
    QTimer::singleShot(0, [] { throw std::runtime_error("Das Druckmodul muss mit einem Projekt initialisiert werden"); });
    QTimer::singleShot(0, [&] { laterRan = true; });
    EXPECT_TRUE(WaitFor([&] { return laterRan; }, 10000));
    ASSERT_EQ(catcher.shown.size(), 1);
    EXPECT_EQ(catcher.shown[0], QStringLiteral("Das Druckmodul muss mit einem Projekt initialisiert werden"));

    // the same click through the event loop is caught there
    QTimer::singleShot(0, &button, [&] { button.click(); });
    EXPECT_TRUE(WaitFor([&] { return catcher.shown.size() >= 2; }, 10000));
    ASSERT_EQ(catcher.shown.size(), 2);
    EXPECT_EQ(catcher.shown[1], QStringLiteral("Montageart nicht definiert"));
}

TEST(EventLoopBoundary, UnknownExceptionsToo)
{
    DisplayCatcher catcher;
    QTimer::singleShot(0, [] { throw 42; });
    EXPECT_TRUE(WaitFor([&] { return !catcher.shown.isEmpty(); }, 10000));
    ASSERT_EQ(catcher.shown.size(), 1);
    EXPECT_FALSE(catcher.shown[0].isEmpty());
}

TEST(HintRule, OwnPauseForEveryHint)
{
    QPushButton button(QStringLiteral("x"));
    button.setToolTip(QStringLiteral("<b>Hinweis</b>"));
    button.show();
    const int old = HintHidePause();

    // a short pause shows that the rule, not Qt's own duration (10 s for a
    // short text), decides when the hint goes
    SetHintHidePause(300);
    QHelpEvent ev(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&button, &ev);
    EXPECT_TRUE(QToolTip::isVisible());
    const auto hidden = [] { return !QToolTip::isVisible(); };
    QElapsedTimer shown;
    shown.start();
    EXPECT_TRUE(WaitFor(hidden, 10000));
    const qint64 shortPause = shown.elapsed();

    // the long pause of the main program keeps it well beyond the time the
    // short pause took
    SetHintHidePause(100000);
    QCoreApplication::sendEvent(&button, &ev);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_FALSE(WaitFor(hidden, int(std::max<qint64>(3 * shortPause, 1000))));
    EXPECT_TRUE(QToolTip::isVisible());
    QToolTip::hideText();
    SetHintHidePause(old);
}
