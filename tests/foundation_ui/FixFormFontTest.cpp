/*
 * Checks that a form changes to Arial only on screens that do not have 96 dpi, and that the fonts
 * used for drawing resolve to installed faces.
 */
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"
#include "common/TYPEDEFQV.h"
#include "base/UTools.h"

#include <QFont>
#include <QFontInfo>
#include <QWidget>

#include <gtest/gtest.h>

TEST(FixFormFontForDpi, OnlyScreensOtherThan96DpiGetArial)
{
    QWidget form;
    QFont own(QStringLiteral("DejaVu Serif"), 9);
    form.setFont(own);
    FixFormFontForDpi(&form, 96);
    EXPECT_EQ(form.font().family(), QStringLiteral("DejaVu Serif"));
    FixFormFontForDpi(&form, 120);
    EXPECT_EQ(form.font().family(), QStringLiteral("Arial"));
    // Only the family is replaced; the size set by the form stays.
    EXPECT_EQ(form.font().pointSize(), 9);
    FixFormFontForDpi(nullptr, 120); // no form, nothing to do
}

TEST(FixFormFontForDpi, TheScreenOfTheApplicationIsAsked)
{
    EXPECT_GT(ScreenDpi(), 0);
    EXPECT_GT(ScreenColorDepth(), 0);
    QWidget form;
    const QString before = form.font().family();
    FixFormFontForDpi(&form);
    // The expected family depends on the screen the test runs on, so the test holds at 96 dpi and
    // elsewhere.
    EXPECT_EQ(form.font().family(), ScreenDpi() == 96 ? before : QStringLiteral("Arial"));
}

TEST(DrawingFonts, SystemNamesAreDrawnWithInstalledFaces)
{
    InitTypeDefQV();
    // "Arial" and "Small Fonts" resolve to the installed stand-ins
    QFont arial(FontNameNormal, FontSizeNormal);
    // QFontInfo names the face actually matched, while QFont::family() would only return the
    // requested name.
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    QFont klein(FontNameKlein, FontSizeKlein);
    EXPECT_EQ(QFontInfo(klein).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(LeftButtonDown());
}
