#include "common/ui/KvApplication.h"
#include "platform/KvError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

void PumpFor(int msec)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < msec)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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
    PumpFor(50);
    EXPECT_TRUE(laterRan);
    ASSERT_EQ(catcher.shown.size(), 1);
    EXPECT_EQ(catcher.shown[0], QStringLiteral("Das Druckmodul muss mit einem Projekt initialisiert werden"));

    // the same click through the event loop is caught there
    QTimer::singleShot(0, &button, [&] { button.click(); });
    PumpFor(50);
    ASSERT_EQ(catcher.shown.size(), 2);
    EXPECT_EQ(catcher.shown[1], QStringLiteral("Montageart nicht definiert"));
}

TEST(EventLoopBoundary, UnknownExceptionsToo)
{
    DisplayCatcher catcher;
    QTimer::singleShot(0, [] { throw 42; });
    PumpFor(50);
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
    PumpFor(1200);
    EXPECT_FALSE(QToolTip::isVisible());

    // the long pause of the main program keeps it
    SetHintHidePause(100000);
    QCoreApplication::sendEvent(&button, &ev);
    PumpFor(1200);
    EXPECT_TRUE(QToolTip::isVisible());
    QToolTip::hideText();
    SetHintHidePause(old);
}
