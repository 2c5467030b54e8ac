/*
 * Holds the decisions of program start and close, while the visible work is left to callbacks or
 * to the caller. The splash table and the centring are plain calculations; the close flow and the
 * start actions fix the order in which the callbacks run and when they are skipped.
 */
#include "base/MainStart.h"

#include <array>
#include <exception>

std::optional<TLogoStep> LogoStepFor(int step)
{
    struct Row {
        int bar;
        const char* caption;
    };
    // The position in the table is the step number, so the rows must stay in the order of
    // TLogoStepNr.
    static constexpr std::array<Row, 15> table{{
        {0, "Start"},
        {10, "Hauptformular"},
        {20, "Datenmodul"},
        {30, "Datenmodul Katalog"},
        {40, "Sprachmodul"},
        {45, "Objektinspektor"},
        {50, "Geometrie"},
        {55, "Trasse"},
        {60, "Rohrauswahl"},
        {70, "Zeichnung"},
        {80, "Schienenauswahl"},
        {90, "Katalog"},
        {95, "Projekt"},
        {97, "Ergebnis"},
        {99, "Anker"},
    }};
    if (step < 0 || step >= static_cast<int>(table.size()))
        return std::nullopt;
    const Row& r = table[static_cast<std::size_t>(step)];
    return TLogoStep{r.bar, QString::fromLatin1(r.caption)};
}

// The work area's own origin is added, so it need not start at 0. With a width of 1920 and a
// window of 795 the offset is 1125 / 2 = 562.
QPoint CentreInWorkArea(const QRect& workArea, int width, int height)
{
    // C++ integer division truncates toward zero.
    return QPoint(workArea.left() + (workArea.width() - width) / 2,
                  workArea.top() + (workArea.height() - height) / 2);
}

bool CloseProjectFlow(const TCloseProjectSteps& steps)
{
    // A project without routes is freed with neither a question nor a redraw.
    if (!steps.HasProject() || steps.RouteCount() == 0) {
        if (steps.HasProject())
            steps.FreeProject();
        return true;
    }
    // a project that holds what was loaded or saved loses nothing
    const TCloseAnswer answer = steps.Unchanged && steps.Unchanged() ? TCloseAnswer::No : steps.AskSave();
    switch (answer) {
    case TCloseAnswer::Cancel:
        return false;
    case TCloseAnswer::Yes: {
        bool saved = false;
        try {
            saved = steps.SaveProject();
        } catch (const std::exception& e) {
            // The project stays open so that nothing is lost.
            steps.ShowSaveError(QString::fromStdString(e.what()));
            return false;
        }
        // A cancelled save counts like Cancel: the project stays open and the caller must not go
        // on.
        if (!saved)
            return false;
        break;
    }
    case TCloseAnswer::No:
        break;
    }
    // Reached after a successful save or the answer No; the redraw comes last so that it is
    // requested with the project already freed.
    steps.FreeProject();
    steps.Redraw();
    return true;
}

void RunStartActions(bool askLanguage, bool offerUpdate, const std::function<void()>& pumpEvents,
                     const std::function<void()>& languageDialog, const std::function<void()>& updateQuestion)
{
    if (askLanguage) {
        pumpEvents();
        languageDialog();
        pumpEvents();
    }
    if (offerUpdate) {
        pumpEvents();
        updateQuestion();
        pumpEvents();
    }
}
