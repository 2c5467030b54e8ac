/*
 * Drives the information dialog and its two further pages through their public widgets and click
 * handlers, without a modal loop. Expected texts come mostly from the program's own text
 * functions, so those checks follow the loaded language.
 */
#include "common/Info.h"
#include "common/ui/InfoForms.h"
#include "common/ui/KvApplication.h"
#include "common/ui/KvCaptionPanel.h"
#include "common/NuvradoTools.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(InfoDialog, ExtraButtonsOnlyInTheInformationProgram)
{
    TFormInfo inMain(false);
    // A child widget counts as visible only once its window is shown; without show() the two false
    // checks would prove nothing.
    inMain.show();
    EXPECT_FALSE(inMain.BitBtnNuvrado->isVisible());
    EXPECT_FALSE(inMain.BitBtnInfo->isVisible());
    TFormInfo inInfo(true);
    inInfo.show();
    EXPECT_TRUE(inInfo.BitBtnNuvrado->isVisible());
    EXPECT_TRUE(inInfo.BitBtnInfo->isVisible());
    EXPECT_EQ(inInfo.windowTitle(), TranslatedText(231) + QLatin1Char(' ') + ProgrammCaption);
    EXPECT_EQ(inInfo.LabelVersion->text(), InfoVersionText());
    EXPECT_EQ(inInfo.BitBtnInfo->text(), TranslatedText(211));
    EXPECT_EQ(HintHidePause(), 10000);
}

TEST(InfoDialog, CopyPutsEverySystemInformationLineOnTheClipboard)
{
    InitNuvradoTools(QStringList());
    TFormInfo form(true);
    form.BitBtnCopyInfoClick();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // A line break after the last entry would split into an extra empty string and fail here.
    EXPECT_EQ(lines, SystemInfo);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("GUID=")));
}

TEST(InfoDialog, UpdateButtonStartsOnlyAfterYes)
{
    TFormInfo form(true);
    QString asked;
    bool answer = false;
    int starts = 0;
    // The callback reads `answer` by reference, so setting it to true later changes the reply
    // without a new callback: starts stays 0 after the first click and becomes 1 after the second.
    form.SetAsk([&](const QString& q) {
        asked = q;
        return answer;
    });
    form.SetStart([&]() { ++starts; });
    form.BitBtnNuvradoClick();
    EXPECT_EQ(asked, NuvradoQuestionText());
    EXPECT_EQ(starts, 0);
    answer = true;
    form.BitBtnNuvradoClick();
    EXPECT_EQ(starts, 1);
}

TEST(InfoDialog, FurtherPagesCarryTheirHtml)
{
    TFormInfoVessler firm;
    firm.show();
    EXPECT_EQ(firm.HTMLabelInfo->text(), InfoVesslerHtml());
    // Guards against an empty page, which the comparison above would accept if both sides were
    // empty.
    EXPECT_TRUE(firm.HTMLabelInfo->text().contains(QStringLiteral("mailto:")));
    EXPECT_TRUE(firm.windowTitle().endsWith(QLatin1String(" - vesslerwerke")));
    TFormInfoHersteller maker;
    maker.show();
    EXPECT_TRUE(maker.HTMLabelInfo->text().contains(QStringLiteral("<B>Kolvanti</B>")));
    EXPECT_TRUE(maker.Panel1->Running());
}
