/*
 * Checks which buttons, captions, icons and answers a message dialog gets, without opening a
 * window. Layouts are either built directly and compared, or caught by a presenter that stands in
 * for the window and returns the answer. The translated captions come from a file in the temporary
 * program folder and take effect only when they are loaded. Until then the platform layout is
 * used, so each test starts and ends with the texts reset.
 */
#include "common/MessageVarnik.h"
#include "common/TYPEDEFQV.h"
#include "common/TranslateIni.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>

namespace {

class MessageVarnikTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitTypeDefQV(dir_.path());
        ResetMessageDialogTexts();
        // The empty presenter means that no window is shown, and the call returns the earlier one,
        // which TearDown puts back.
        old_ = SetMessagePresenter({});
    }
    void TearDown() override
    {
        SetMessagePresenter(old_);
        ResetMessageDialogTexts();
    }
    // Writes the translation file with the given texts. A number not in the map gets T and the
    // number, such as T482, so a test can read from a caption which number it was taken from.
    void WriteTexts(const std::map<int, QString>& texts)
    {
        WriteTranslateIniFile(dir_.filePath(TranslateIniFileName), [&](int nr) {
            const auto it = texts.find(nr);
            return it == texts.end() ? QStringLiteral("T%1").arg(nr) : it->second;
        });
    }
    // A negative index means that the layout has no such button, written as "-" in the tables of
    // expected values.
    static QString Name(const TMessageDialogLayout& dlg, int index)
    {
        return index < 0 ? QStringLiteral("-") : dlg.buttons[std::size_t(index)].name;
    }

    QTemporaryDir dir_;
    TMessagePresenter old_;
};

using B = TMsgDlgBtn;

}  // namespace

TEST_F(MessageVarnikTest, DefaultAndCancelButtonsOfEveryButtonSet)
{
    // The buttons stand in a fixed order, whatever order they are given in: Retry and Cancel come
    // out as "Cancel Retry". In these sets the default is OK or Yes, else Retry. The cancel button
    // is Cancel if present, else No, else OK; Abort, Retry and Ignore have none of these, so the
    // index is negative.
    const struct {
        TMsgDlgButtons buttons;
        const char* order;
        const char* def;
        const char* cancel;
    } cases[] = {
        {{B::mbOK}, "OK", "OK", "OK"},
        {{B::mbYes, B::mbNo}, "Yes No", "Yes", "No"},
        {{B::mbYes, B::mbNo, B::mbCancel}, "Yes No Cancel", "Yes", "Cancel"},
        {{B::mbOK, B::mbCancel}, "OK Cancel", "OK", "Cancel"},
        {{B::mbOK, B::mbHelp}, "OK Help", "OK", "OK"},
        {{B::mbAbort, B::mbRetry, B::mbIgnore}, "Abort Retry Ignore", "Retry", "-"},
        {{B::mbRetry, B::mbCancel}, "Cancel Retry", "Retry", "Cancel"},
        {{B::mbYesToAll, B::mbNoToAll, B::mbAll, B::mbNo, B::mbYes}, "Yes No All NoToAll YesToAll", "Yes", "No"},
        {{B::mbHelp}, "Help", "-", "-"},
    };
    for (const auto& c : cases) {
        const TMessageDialogLayout dlg = CreatePlatformMessageDialog(QStringLiteral("x"), TMsgDlgType::mtConfirmation, c.buttons);
        QStringList names;
        for (const auto& b : dlg.buttons)
            names << b.name;
        EXPECT_EQ(names.join(' '), QString::fromLatin1(c.order));
        EXPECT_EQ(Name(dlg, dlg.defaultIndex), QString::fromLatin1(c.def)) << c.order;
        EXPECT_EQ(Name(dlg, dlg.cancelIndex), QString::fromLatin1(c.cancel)) << c.order;
    }
}

TEST_F(MessageVarnikTest, BeforeTheTextsAreLoadedThePlatformDialogIsShown)
{
    TMessageDialogLayout shown;
    // The lambda keeps a copy of the layout and answers Yes, which has to come back unchanged as
    // the result of TranslatedMessageDlg.
    SetMessagePresenter([&](const TMessageDialogLayout& dlg) {
        shown = dlg;
        return int(mrYes);
    });
    EXPECT_FALSE(MessageDialogTextsLoaded());
    EXPECT_EQ(TranslatedMessageDlg(QStringLiteral("Frage"), TMsgDlgType::mtConfirmation,
                                   {B::mbYes, B::mbNo, B::mbHelp}, 137),
              mrYes);
    EXPECT_FALSE(shown.translated);
    EXPECT_EQ(shown.caption, QStringLiteral("Confirm"));
    EXPECT_EQ(shown.buttons[0].caption, QStringLiteral("&Yes"));
    // The call passes 137, but the layout used before loading drops it.
    EXPECT_EQ(shown.helpContext, 0) << "the platform dialog has no help context";
    EXPECT_EQ(shown.icon, TMsgDlgIcon::Question);
}

TEST_F(MessageVarnikTest, CaptionsAndButtonsComeFromTheTranslationFile)
{
    // The numbers left out here, 482 to 487 among them, get their T form and show up in the long
    // button row below.
    WriteTexts({{476, "Warnung"}, {360, "Fehler"}, {477, "Information"}, {478, "Bestätigung"},
                {479, "&Ja"}, {480, "&Nein"}, {23, "Abbrechen"}, {20, "Hilfe"}});
    LoadMessageDialogTexts();
    ASSERT_TRUE(MessageDialogTextsLoaded());

    const struct {
        TMsgDlgType type;
        const char* caption;
        TMsgDlgIcon icon;
    } kinds[] = {
        {TMsgDlgType::mtWarning, "Warnung", TMsgDlgIcon::Exclamation},
        {TMsgDlgType::mtError, "Fehler", TMsgDlgIcon::Hand},
        {TMsgDlgType::mtInformation, "Information", TMsgDlgIcon::Asterisk},
        {TMsgDlgType::mtConfirmation, "Bestätigung", TMsgDlgIcon::Question},
    };
    for (const auto& k : kinds) {
        const auto dlg = CreateTranslatedMessageDialog(QStringLiteral("m"), k.type, {B::mbOK});
        EXPECT_EQ(dlg.caption, QString::fromUtf8(k.caption));
        EXPECT_EQ(dlg.icon, k.icon);
    }
    // A custom dialog has no icon. Its caption is only required not to be empty, as none of the
    // four kinds above supplies one.
    const auto custom = CreateTranslatedMessageDialog(QStringLiteral("m"), TMsgDlgType::mtCustom, {B::mbOK});
    EXPECT_FALSE(custom.caption.isEmpty());
    EXPECT_EQ(custom.icon, TMsgDlgIcon::None);

    const auto dlg = CreateTranslatedMessageDialog(QStringLiteral("m"), TMsgDlgType::mtConfirmation,
                                                    {B::mbYes, B::mbNo, B::mbOK, B::mbCancel, B::mbAbort, B::mbRetry,
                                                     B::mbIgnore, B::mbAll, B::mbNoToAll, B::mbYesToAll, B::mbHelp});
    QStringList captions;
    for (const auto& b : dlg.buttons)
        captions << b.caption;
    // "OK" is fixed and does not come from the file, or it would appear here with a T and a
    // number.
    EXPECT_EQ(captions.join('|'), QStringLiteral("&Ja|&Nein|OK|Abbrechen|T482|T483|T484|T485|T486|T487|Hilfe"));
    EXPECT_EQ(dlg.buttons.back().modalResult, mrNone) << "Help shows help and closes nothing";
}

TEST_F(MessageVarnikTest, AfterALanguageSwitchTheNextDialogShowsTheNewCaptions)
{
    TMessageDialogLayout shown;
    SetMessagePresenter([&](const TMessageDialogLayout& dlg) {
        shown = dlg;
        // Answers as if the user had cancelled. The index is valid because the calls below pass an
        // OK button, which serves as cancel button when it stands alone.
        return dlg.buttons[std::size_t(dlg.cancelIndex)].modalResult;
    });
    WriteTexts({{360, "Fehler"}});
    LoadMessageDialogTexts();
    EXPECT_EQ(TranslatedMessageDlg(QStringLiteral("a"), TMsgDlgType::mtError, {B::mbOK}, 5), mrOk);
    EXPECT_EQ(shown.caption, QStringLiteral("Fehler"));
    EXPECT_EQ(shown.helpContext, 5);

    // The file on disk changes here, but the dialogs keep the texts already in memory until the
    // next load.
    WriteTexts({{360, "Error"}});
    TranslatedMessageDlg(QStringLiteral("a"), TMsgDlgType::mtError, {B::mbOK}, 0);
    EXPECT_EQ(shown.caption, QStringLiteral("Fehler")) << "texts change only when they are loaded again";
    LoadMessageDialogTexts();
    TranslatedMessageDlg(QStringLiteral("a"), TMsgDlgType::mtError, {B::mbOK}, 0);
    EXPECT_EQ(shown.caption, QStringLiteral("Error"));
}

TEST_F(MessageVarnikTest, MissingTextsShowTheirNumber)
{
    LoadMessageDialogTexts();  // no Translate.ini in the program folder
    ASSERT_TRUE(MessageDialogTextsLoaded());
    const auto dlg = CreateTranslatedMessageDialog(QStringLiteral("m"), TMsgDlgType::mtWarning, {B::mbYes, B::mbOK});
    // Loading without a file still counts as loaded, and each missing text then reads ?i with its
    // number. The fixed "OK" caption is not affected.
    EXPECT_EQ(dlg.caption, QStringLiteral("?i476"));
    EXPECT_EQ(dlg.buttons[0].caption, QStringLiteral("?i479"));
    EXPECT_EQ(dlg.buttons[1].caption, QStringLiteral("OK"));
}

TEST_F(MessageVarnikTest, WithoutAWindowTheAnswerIsTheCancelButtons)
{
    // SetUp left the presenter empty, so the answer is the result of the cancel button: Cancel,
    // then No, then OK, as each set lacks the one before.
    EXPECT_EQ(TranslatedMessageDlg(QStringLiteral("a"), TMsgDlgType::mtConfirmation, {B::mbYes, B::mbNo, B::mbCancel}, 0),
              mrCancel);
    EXPECT_EQ(TranslatedMessageDlg(QStringLiteral("a"), TMsgDlgType::mtConfirmation, {B::mbYes, B::mbNo}, 0), mrNo);
    EXPECT_EQ(TranslatedMessageDlg(QStringLiteral("a"), TMsgDlgType::mtError, {B::mbOK}, 0), mrOk);
}
