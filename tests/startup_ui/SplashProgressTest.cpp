/*
 * Drives the splash and the project-loading window through their free functions and reads the
 * widgets back through the global pointers FormLogo and FormProgressLoad. Both tests go from no
 * window through progress steps to a closed one. Those globals outlive a test, so each test closes
 * its window before it ends.
 */
#include "base/LoadProgress.h"
#include "base/ui/ULogo.h"
#include "frame/ui/UProgressLoad.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {
void Pump()
{
    // processEvents alone does not run deleteLater() requests made outside an event loop, so they
    // are sent explicitly; repeated rounds catch events that earlier ones post.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace

TEST(Splash, StepsMoveBarAndCaption)
{
    ShowLogo();
    // Stops the test here if no splash exists, since the next lines dereference the pointer.
    ASSERT_TRUE(FormLogo);
    EXPECT_TRUE(FormLogo->isVisible());
    EXPECT_EQ(FormLogo->size(), QSize(558, 360));
    EXPECT_EQ(FormLogo->ProgressBar->value(), 0);
    EXPECT_EQ(FormLogo->LabelProgress->text(), QStringLiteral("Start"));

    LogoStep(5);
    EXPECT_EQ(FormLogo->ProgressBar->value(), 45);
    EXPECT_EQ(FormLogo->LabelProgress->text(), QStringLiteral("Objektinspektor"));
    LogoStep(15); // beyond the table: unchanged
    EXPECT_EQ(FormLogo->ProgressBar->value(), 45);
    EXPECT_EQ(FormLogo->LabelProgress->text(), QStringLiteral("Objektinspektor"));

    // a second ShowLogo keeps the one splash
    TFormLogo* first = FormLogo;
    ShowLogo();
    EXPECT_EQ(FormLogo.data(), first);

    HideLogo();
    EXPECT_TRUE(FormLogo); // closes only once the loop runs
    Pump();
    EXPECT_FALSE(FormLogo);
    LogoStep(3); // without a splash: nothing happens
}

TEST(LoadProgressWindow, OpensAdvancesAndCloses)
{
    InstallLoadProgressWindow();
    ShowLoadProgress(0, 100, QString(), 1.0); // nothing open: nothing happens
    EXPECT_FALSE(FormProgressLoad);

    ShowLoadProgress(0, 100, QString(), 0.5);
    ASSERT_TRUE(FormProgressLoad);
    EXPECT_EQ(FormProgressLoad->ProgressBar->value(), 50);
    EXPECT_EQ(FormProgressLoad->LabelProjekt->text(), QStringLiteral("Das Projekt wird geladen"));
    EXPECT_EQ(FormProgressLoad->windowTitle(), QStringLiteral("Kolvanti 3"));

    // The last argument is the share of the range from 50 to 100: 50 + 0.25 * 50 = 62.5.
    ShowLoadProgress(50, 100, QStringLiteral("Trasse 2"), 0.25);
    EXPECT_EQ(FormProgressLoad->ProgressBar->value(), 62); // 62.5 to the even neighbour
    EXPECT_EQ(FormProgressLoad->LabelProjekt->text(), QStringLiteral("Trasse 2..."));
    ShowLoadProgress(50, 100, QString(), 0.5); // an empty caption keeps the last one
    EXPECT_EQ(FormProgressLoad->LabelProjekt->text(), QStringLiteral("Trasse 2..."));

    // Share 1.0 of a range ending at 100 closes the window; the pointer is empty even before Pump
    // runs, unlike the splash's.
    ShowLoadProgress(0, 100, QString(), 1.0);
    EXPECT_FALSE(FormProgressLoad);
    Pump();
    // Leaves no sink set for tests that run later in the same process.
    SetLoadProgressSink(nullptr);
}
