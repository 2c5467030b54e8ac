#pragma once
// Checks of the help window in the running program: which page it shows,
// which window it belongs to, and that a click into it reaches it while a
// modal dialog is open. Header-only, for every window test folder.

#include "common/ui/HelpWindow.h"

#include "tests/support/LaufendesProgramm.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <initializer_list>
#include <utility>

namespace kvtest {

// The shown page as "<language folder>/<file>", e.g. "KOLVANTI_HELP_D/149.html".
inline QString HilfeSeite()
{
    const QString page = HelpWindow()->CurrentPage();
    return page.section(QLatin1Char('/'), -2);
}

// A click as the window system delivers it: through the help window's native
// window, where a window blocked by a modal dialog gets no input.
inline void KlickInDieHilfe(const char* knopf)
{
    QPushButton* b = HelpWindow()->findChild<QPushButton*>(QString::fromLatin1(knopf));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(HelpWindow()->windowHandle(), nullptr);
    QTest::mouseClick(HelpWindow()->windowHandle(), Qt::LeftButton, {}, b->mapTo(HelpWindow(), b->rect().center()));
}

// While `dialog` runs modally: the help shows `seite`, belongs to the dialog
// (the window system keeps it in front of it), and takes clicks: "Contents"
// shows the contents page, "Close" closes it. The dialog stays open.
inline void HilfeVorDemDialogBedienbar(QWidget* dialog, const QString& seite)
{
    ASSERT_TRUE(WarteBis([] { return HelpWindow()->isVisible(); }));
    EXPECT_EQ(HilfeSeite(), seite);
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    EXPECT_EQ(HelpWindow()->Owner(), dialog);
    ASSERT_NE(HelpWindow()->windowHandle(), nullptr);
    EXPECT_EQ(HelpWindow()->windowHandle()->transientParent(), dialog->windowHandle());
    KlickInDieHilfe("ButtonContents");
    EXPECT_TRUE(WarteBis([] { return HilfeSeite().endsWith(QStringLiteral("/index.html")); }))
        << HilfeSeite().toStdString();
    KlickInDieHilfe("ButtonClose");
    EXPECT_TRUE(WarteBis([] { return !HelpWindow()->isVisible(); }));
    EXPECT_TRUE(dialog->isVisible());
}

// Clicks each named button of `dialog` and checks, as above, the help page
// of the number paired with it (German pages).
inline void HilfeKnoepfe(QWidget* dialog, std::initializer_list<std::pair<const char*, int>> knoepfe)
{
    for (const auto& [knopf, seite] : knoepfe) {
        QAbstractButton* b = dialog->findChild<QAbstractButton*>(QString::fromLatin1(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        EXPECT_TRUE(b->isVisible()) << knopf;
        QTest::mouseClick(b, Qt::LeftButton);
        HilfeVorDemDialogBedienbar(dialog, QStringLiteral("KOLVANTI_HELP_D/%1.html").arg(seite));
    }
}

// F1 on the widget that has the focus in `dialog` (or on the dialog).
inline void F1(QWidget* dialog)
{
    QWidget* w = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(w, Qt::Key_F1);
}

} // namespace kvtest
