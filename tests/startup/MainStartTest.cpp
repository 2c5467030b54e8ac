/*
 * Checks the rules for starting the program and closing a project without opening a window. The
 * step table, the window position and the load progress are functions of their arguments, compared
 * with fixed rows. The close and start sequences receive their actions as callbacks, which here
 * only write to a log. The tests compare that log, so a wrong order, a missing step and an extra
 * step all fail.
 */
#include "base/LoadProgress.h"
#include "base/MainStart.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(LogoSteps, TableOfTheStartForms)
{
    struct Row {
        int step;
        int bar;
        const char* caption;
    };
    const Row rows[] = {
        {0, 0, "Start"},           {1, 10, "Hauptformular"},   {2, 20, "Datenmodul"},
        {3, 30, "Datenmodul Katalog"}, {4, 40, "Sprachmodul"}, {5, 45, "Objektinspektor"},
        {6, 50, "Geometrie"},      {7, 55, "Trasse"},          {8, 60, "Rohrauswahl"},
        {9, 70, "Zeichnung"},      {10, 80, "Schienenauswahl"}, {11, 90, "Katalog"},
        {12, 95, "Projekt"},       {13, 97, "Ergebnis"},       {14, 99, "Anker"},
    };
    for (const Row& r : rows) {
        const auto s = LogoStepFor(r.step);
        ASSERT_TRUE(s.has_value()) << r.step;
        EXPECT_EQ(s->Bar, r.bar) << r.step;
        EXPECT_EQ(s->Caption, QString::fromLatin1(r.caption)) << r.step;
    }
}

// Besides the first step after the table, 15, this tries 255 and -1, so a value outside the table
// on either side gives no bar position and no caption.
TEST(LogoSteps, FifteenAndAboveChangeNothing)
{
    for (int step : {15, 16, 200, 255, -1})
        EXPECT_FALSE(LogoStepFor(step).has_value()) << step;
}

// The expected points fit a window of 795 by 585. In the second row 1920 - 795 = 1125, half of it
// cut to 562; 1040 - 585 = 455, half cut to 227, plus the top edge 40 gives 267. The half is cut
// first and the origin of the work area added after that.
TEST(MainWindowPlacement, CentredWithTruncation)
{
    struct Case {
        QRect area;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(0, 0, 1280, 1024), QPoint(242, 219)},
        // odd differences: 562.5 and 227.5 are cut to 562 and 227
        {QRect(0, 40, 1920, 1040), QPoint(562, 267)},
        // a work area that does not start at the origin (task bar left)
        {QRect(100, 0, 1180, 1024), QPoint(100 + 192, 219)},
        // smaller than the window: -77.5 and -52.5 truncate toward zero
        {QRect(0, 0, 640, 480), QPoint(-77, -52)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentreInWorkArea(c.area, MainFormStartWidth, MainFormStartHeight), c.expected)
            << c.area.width() << "x" << c.area.height();
}

// The position is from + (to - from) * fraction, and an exact half goes to the even neighbour: 0
// to 5 at 0.5 is 2.5 and gives 2, 0 to 7 is 3.5 and gives 4. A range may also run downwards: 100
// to 0 at 0.25 gives 75.
TEST(LoadProgress, PositionRoundsHalvesToEven)
{
    struct Case {
        int from, to;
        double fraction;
        int expected;
    };
    const Case cases[] = {
        {0, 100, 0.5, 50}, {0, 100, 0.0, 0},  {0, 5, 0.5, 2},   {0, 7, 0.5, 4},
        {10, 20, 0.25, 12}, {0, 3, 0.5, 2}, {0, 1, 0.5, 0}, {50, 100, 0.999, 100}, {20, 60, 0.33, 33},
        {100, 0, 0.25, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadProgressPosition(c.from, c.to, c.fraction), c.expected)
            << c.from << ".." << c.to << " at " << c.fraction;
}

// The limit lies between 4e-6, still the end, and 1e-5, no longer the end. The rounded position
// cannot decide this, since 50 to 100 at 0.999 already shows 100.
TEST(LoadProgress, EndOnlyAtOneWithinTolerance)
{
    EXPECT_TRUE(LoadProgressIsEnd(1.0));
    EXPECT_TRUE(LoadProgressIsEnd(1.0 - 4e-6));
    EXPECT_TRUE(LoadProgressIsEnd(1.0 + 4e-6));
    EXPECT_FALSE(LoadProgressIsEnd(1.0 - 1e-5));
    EXPECT_FALSE(LoadProgressIsEnd(0.5));
    EXPECT_FALSE(LoadProgressIsEnd(0.0));
}

namespace {

// Plays the program around CloseProjectFlow and logs its actions in order. The questions about
// project and route count are not logged, so the expected lists hold only what the user or the
// project would notice. The steps capture `this`, so the recorder must outlive them.
struct Recorder {
    bool hasProject = true;
    int routes = 1;
    TCloseAnswer answer = TCloseAnswer::Yes;
    int saveResult = 1; // 1 saved, 0 cancelled, -1 throws
    std::vector<std::string> calls;

    TCloseProjectSteps Steps()
    {
        TCloseProjectSteps s;
        s.HasProject = [this] { return hasProject; };
        s.RouteCount = [this] { return routes; };
        s.AskSave = [this] {
            calls.push_back("ask");
            return answer;
        };
        s.SaveProject = [this] {
            // Logged before the result is looked at, so a save that throws appears in the list
            // too, followed by the error text.
            calls.push_back("save");
            if (saveResult < 0)
                throw std::runtime_error("Datei gesperrt");
            return saveResult == 1;
        };
        s.ShowSaveError = [this](const QString& m) { calls.push_back("error:" + m.toStdString()); };
        s.FreeProject = [this] {
            calls.push_back("free");
            // From here on HasProject answers false, which lets the test see whether the project
            // was freed.
            hasProject = false;
        };
        s.Redraw = [this] { calls.push_back("redraw"); };
        return s;
    }
};

} // namespace

// In the row without a route the prepared answer is Cancel. Closing succeeds all the same, which
// proves that the question was not asked; a redraw is not expected there either.
TEST(CloseProject, Answers)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        bool hasProject;
        int routes;
        TCloseAnswer answer;
        int saveResult;
        bool closes;
        V calls;
    };
    const Case cases[] = {
        {"no project", false, 0, TCloseAnswer::Yes, 1, true, V{}},
        {"no route: freed without question", true, 0, TCloseAnswer::Cancel, 1, true, V{"free"}},
        {"cancel keeps it", true, 2, TCloseAnswer::Cancel, 1, false, V{"ask"}},
        {"yes and saved", true, 1, TCloseAnswer::Yes, 1, true, V{"ask", "save", "free", "redraw"}},
        {"yes, save dialog cancelled", true, 1, TCloseAnswer::Yes, 0, false, V{"ask", "save"}},
        {"yes, save fails", true, 1, TCloseAnswer::Yes, -1, false,
         V{"ask", "save", "error:Datei gesperrt"}},
        {"no discards", true, 3, TCloseAnswer::No, 1, true, V{"ask", "free", "redraw"}},
    };
    for (const Case& c : cases) {
        // A new recorder for each row, since freeing the project and the log would otherwise carry
        // over.
        Recorder r;
        r.hasProject = c.hasProject;
        r.routes = c.routes;
        r.answer = c.answer;
        r.saveResult = c.saveResult;
        EXPECT_EQ(CloseProjectFlow(r.Steps()), c.closes) << c.name;
        EXPECT_EQ(r.calls, c.calls) << c.name;
        // whenever closing is refused the project is still there
        if (!c.closes) {
            EXPECT_TRUE(r.hasProject) << c.name;
        }
    }
}

// A project that holds what was loaded or saved closes without the question;
// a changed one is asked about.
TEST(CloseProject, OnlyAChangedProjectIsAskedAbout)
{
    // The answer is Cancel in both rounds, so the flow can return true only if it skipped the
    // question.
    for (const bool unveraendert : {true, false}) {
        Recorder r;
        r.hasProject = true;
        r.routes = 2;
        r.answer = TCloseAnswer::Cancel;
        TCloseProjectSteps steps = r.Steps();
        // Steps leaves this callback unset, so the table above runs without it and is asked
        // whenever there are routes.
        steps.Unchanged = [unveraendert] { return unveraendert; };
        EXPECT_EQ(CloseProjectFlow(steps), unveraendert);
        using V = std::vector<std::string>;
        const V erwartet = unveraendert ? V{"free", "redraw"} : V{"ask"};
        EXPECT_EQ(r.calls, erwartet);
    }
}

// Pending events run before and after each action that is due. With both due this gives p, L, p
// and then p, U, p, hence two p in the middle; with nothing due not even the events run.
TEST(StartActions, LanguageBeforeUpdateEachBetweenPendingEvents)
{
    struct Case {
        bool language, update;
        const char* expected; // p: pending events run, L: language dialog, U: update question
    };
    const Case cases[] = {
        {true, true, "pLppUp"},
        {true, false, "pLp"},
        {false, true, "pUp"},
        {false, false, ""},
    };
    for (const Case& c : cases) {
        std::string log;
        RunStartActions(c.language, c.update, [&] { log += 'p'; }, [&] { log += 'L'; }, [&] { log += 'U'; });
        EXPECT_EQ(log, c.expected) << c.language << c.update;
    }
}
