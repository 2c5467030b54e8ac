/*
 * Checks that a form's dock control can move into another window's layout, yet is still destroyed
 * with its form, and that DockInto accepts a null control or target.
 */
#include "base/ui/StartForm.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {
class TTestForm : public TStartForm {
public:
    TTestForm()
    {
        Panel = new QWidget(this);
        SetDockControl(Panel);
    }
    QWidget* Panel;
};
} // namespace

TEST(StartForm, DockedControlMovesAndGoesWithItsForm)
{
    QWidget host;
    auto* target = new QWidget(&host);
    auto form = std::make_unique<TTestForm>();
    // Becomes null when the panel is destroyed, so it can still be tested after the form and its
    // raw Panel pointer are gone.
    QPointer<QWidget> panel = form->Panel;

    DockInto(form->DockControl(), target);
    EXPECT_EQ(panel->parentWidget(), target);
    EXPECT_EQ(target->layout()->count(), 1);
    EXPECT_EQ(form->layout()->count(), 0);

    // freeing the form frees its control in the other window
    form.reset();
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(target->layout()->count(), 0);
}

TEST(StartForm, DockIntoToleratesMissingParts)
{
    QWidget target;
    DockInto(nullptr, &target);
    QWidget control;
    DockInto(&control, nullptr);
    // With no target the control stays a parentless window.
    EXPECT_EQ(control.parentWidget(), nullptr);
}
