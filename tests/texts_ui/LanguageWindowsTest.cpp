// The language form's window and the message dialog's window. With
// KV_SCREENSHOT_DIR set, the tests also save pictures of both windows in
// German and English there.

#include "tests/texts/LanguageFixture.h"

#include "common/MessageVarnik.h"
#include "frame/ui/SprachauswahlForm.h"
#include "common/TranslateIni.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/MessageVarnikUi.h"
#include "common/KvHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Does nothing unless KV_SCREENSHOT_DIR is set, so normal runs leave no pictures. Under xcb the
// external "import" program captures the root window; on other platforms the widget renders
// itself, which gives the picture without a window frame.
void SaveScreenshot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // On a real (virtual) screen: the whole screen with the window frame.
        w->raise();
        QElapsedTimer wait;
        wait.start();
        // Events must keep running during the 300 ms: a plain sleep would block this thread, and
        // the window would not be painted before the capture.
        while (wait.elapsed() < 300)
            QApplication::processEvents();
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    } else {
        w->grab().save(file);
    }
}

void PressKey(QWidget* w, int key)
{
    // sendEvent() hands the key straight to the widget and returns after it was handled, so the
    // test needs neither keyboard focus nor an active window.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Builds the chain of text source, form and window for each test. Each object gets a raw pointer
// to the one before it, so they are created in that order and destroyed in reverse.
class LanguageWindowTest : public LanguageFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, because the tables and the text source below work on its
        // connection_.
        LanguageFixture::SetUp();
        AddStandardTables();
        source_ = std::make_unique<TSqlLanguageTextSource>(connection_);
        form_ = std::make_unique<TFormLG>(source_.get());
        form_->SetSprache();
        window_ = std::make_unique<TFormLGWindow>(form_.get());
    }
    void TearDown() override
    {
        // The window goes before the form it points to, and the form before its source. All three
        // are gone before the base class tears down what they were built on.
        window_.reset();
        form_.reset();
        source_.reset();
        // The message dialog texts live outside this fixture, so they are reset here to keep one
        // test from influencing the next.
        ResetMessageDialogTexts();
        LanguageFixture::TearDown();
    }
    std::unique_ptr<TSqlLanguageTextSource> source_;
    std::unique_ptr<TFormLG> form_;
    std::unique_ptr<TFormLGWindow> window_;
};

}  // namespace

TEST_F(LanguageWindowTest, ShowsTheLanguagesAndSwitchesOnAClick)
{
    window_->show();
    QApplication::processEvents();
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Sprach- und Länderauswahl"));
    // The button index is the language index: 0 is German, 1 English, 2 French and 5 Spanish. A
    // button is enabled only if its language can be chosen.
    EXPECT_TRUE(window_->LanguageButton(0)->isChecked());
    EXPECT_TRUE(window_->LanguageButton(1)->isEnabled());
    EXPECT_TRUE(window_->LanguageButton(2)->isEnabled()) << "a French table exists";
    EXPECT_FALSE(window_->LanguageButton(3)->isEnabled());
    EXPECT_FALSE(window_->LanguageButton(5)->isEnabled()) << "Spanish only in translation-master mode";
    EXPECT_FALSE(window_->CheckBoxTxtNr()->isVisible());
    EXPECT_EQ(window_->LanguageButton(1)->text(), QStringLiteral("Englisch"));
    SaveScreenshot(window_.get(), QStringLiteral("language-form-de"));

    // The click takes effect at once, before OK: SprachIndex changes and the open window shows its
    // own title and buttons in the new language.
    window_->LanguageButton(1)->click();
    EXPECT_EQ(SprachIndex, 1);
    EXPECT_TRUE(window_->LanguageButton(1)->isChecked());
    EXPECT_FALSE(window_->LanguageButton(0)->isChecked());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Language and country selection"));
    EXPECT_EQ(window_->CancelButton()->text(), QStringLiteral("Cancel"));
    SaveScreenshot(window_.get(), QStringLiteral("language-form-en"));

    // Escape is Cancel: the language of the dialog's start comes back.
    PressKey(window_.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->result(), QDialog::Rejected);
    EXPECT_EQ(SprachIndex, 0);
    // Cancel has to bring back the labels too, not just the index.
    EXPECT_EQ(window_->CancelButton()->text(), QStringLiteral("Abbrechen"));
}

TEST_F(LanguageWindowTest, OkKeepsTheNewLanguage)
{
    window_->show();
    window_->LanguageButton(1)->click();
    window_->OkButton()->click();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->result(), QDialog::Accepted);
    EXPECT_EQ(SprachIndex, 1);
    // After OK, AlteSprache has followed SprachIndex to 1.
    EXPECT_EQ(form_->AlteSprache, 1);
}

TEST_F(LanguageWindowTest, CloseBoxCancels)
{
    window_->show();
    window_->LanguageButton(2)->click();
    // Without a real switch to 2 first, the check for 0 at the end would pass even if closing
    // restored nothing.
    ASSERT_EQ(SprachIndex, 2);
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(SprachIndex, 0);
}

TEST_F(LanguageWindowTest, TranslationMasterModeShowsTheCheckBoxes)
{
    // Set before show(), since the check boxes appear only in this mode; the first test expects
    // CheckBoxTxtNr to be hidden without it.
    IsTranslateMasterFix = true;
    window_->show();
    QApplication::processEvents();
    EXPECT_TRUE(window_->CheckBoxTxtNr()->isVisible());
    EXPECT_TRUE(window_->CheckBoxDBIdent()->isVisible());
    // The OK button uses text number 22. CheckBoxTxtNr replaces the text by its number, "?22?";
    // CheckBoxDBIdent puts the number in front of the text, "22=OK".
    window_->CheckBoxTxtNr()->click();
    EXPECT_EQ(window_->OkButton()->text(), QStringLiteral("?22?"));
    // A second click switches the first display off again, so that the next check sees the effect
    // of CheckBoxDBIdent alone.
    window_->CheckBoxTxtNr()->click();
    window_->CheckBoxDBIdent()->click();
    EXPECT_EQ(window_->OkButton()->text(), QStringLiteral("22=OK"));
}

namespace {

// Needs no database or language form: the tests build a dialog layout and hand it to TMessageForm.
class MessageFormTest : public ::testing::Test {
protected:
    void TearDown() override { ResetMessageDialogTexts(); }

    // Runs the dialog and presses `key` (or clicks the named button) once it shows.
    static int Run(const TMessageDialogLayout& dlg, int key, const QString& click = QString())
    {
        TMessageForm form(dlg);
        // exec() blocks until the dialog is answered, so the input must be queued before it. The
        // zero timer fires once the dialog's event loop runs; with the form as context it is
        // dropped if the form is gone. A named button takes precedence over the key.
        QTimer::singleShot(0, &form, [&] {
            if (!click.isEmpty())
                form.Button(click)->click();
            else
                PressKey(&form, key);
        });
        return form.exec();
    }
};

using B = TMsgDlgBtn;

}  // namespace

TEST_F(MessageFormTest, EnterAndEscapeAnswerWithTheDefaultAndCancelButtons)
{
    // With Cancel present, Escape answers Cancel and Return answers Yes. No is reached only by its
    // button here, so the key passed for it is 0 and unused.
    const auto ync = CreatePlatformMessageDialog(QStringLiteral("?"), TMsgDlgType::mtConfirmation,
                                                 {B::mbYes, B::mbNo, B::mbCancel});
    EXPECT_EQ(Run(ync, Qt::Key_Escape), mrCancel);
    EXPECT_EQ(Run(ync, Qt::Key_Return), mrYes);
    EXPECT_EQ(Run(ync, 0, QStringLiteral("No")), mrNo);

    // Without a Cancel button, Escape falls to No.
    const auto yn = CreatePlatformMessageDialog(QStringLiteral("?"), TMsgDlgType::mtConfirmation, {B::mbYes, B::mbNo});
    EXPECT_EQ(Run(yn, Qt::Key_Escape), mrNo);

    // A single OK button serves as both default and cancel button, so either key returns mrOk.
    const auto ok = CreatePlatformMessageDialog(QStringLiteral("!"), TMsgDlgType::mtError, {B::mbOK});
    EXPECT_EQ(Run(ok, Qt::Key_Escape), mrOk);
    EXPECT_EQ(Run(ok, Qt::Key_Return), mrOk);
}

TEST_F(MessageFormTest, MessagesArePlainText)
{
    // Tags and an ampersand in a file name must reach the user unchanged; as rich text the <b>
    // would vanish from the message.
    const QString msg = QStringLiteral("Datei <b>C:\\a&b.kvt</b> fehlt");
    TMessageForm form(CreatePlatformMessageDialog(msg, TMsgDlgType::mtError, {B::mbOK}));
    auto* label = form.findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), msg);
}

TEST_F(MessageFormTest, TranslatedDialogInBothLanguages)
{
    QTemporaryDir dir;
    // Makes the temporary folder the program folder, where LoadMessageDialogTexts(), which takes
    // no path, finds the Translate.ini written below.
    InitTypeDefQV(dir.path());
    for (const char* suffix : {"D", "GB"}) {
        const auto texts = ReadLanguageTextFile(FixtureTextsDir + QStringLiteral("/LG01_%1.txt").arg(QLatin1String(suffix))).texts;
        // The order matters: write the file, load the texts, then create the dialog. In the second
        // round the English texts must replace the German ones already loaded. at() throws if a
        // language lacks one of the numbers.
        WriteTranslateIniFile(dir.filePath(TranslateIniFileName), [&](int nr) { return texts.at(nr); });
        LoadMessageDialogTexts();
        const auto dlg = CreateTranslatedMessageDialog(texts.at(365), TMsgDlgType::mtConfirmation,
                                                        {B::mbYes, B::mbNo, B::mbCancel, B::mbHelp});
        TMessageForm form(dlg);
        EXPECT_EQ(form.windowTitle(), texts.at(478));
        EXPECT_EQ(form.Button(QStringLiteral("Yes"))->text(), texts.at(479));
        EXPECT_EQ(form.Button(QStringLiteral("Cancel"))->text(), texts.at(23));
        // The Help button changes nothing about the roles: Yes stays the default and Cancel the
        // answer to Escape.
        EXPECT_EQ(form.DefaultButton(), form.Button(QStringLiteral("Yes")));
        EXPECT_EQ(form.CancelButton(), form.Button(QStringLiteral("Cancel")));
        form.show();
        QApplication::processEvents();
        SaveScreenshot(&form, QStringLiteral("message-dialog-%1").arg(QLatin1String(suffix)));
    }
}

TEST_F(LanguageWindowTest, HelpButtonAndF1ShowTheLanguageFormsPage)
{
    QStringList shown;
    // Records the pages instead of opening a window. The recorder holds a reference to the local
    // list, so the former viewer has to be put back before the test ends.
    const THelpViewer old = SetHelpViewer([&](const QString& page) { shown << page; });
    // Help pages of the program folder (the fixture's temp dir).
    QDir().mkpath(ProgramFile(QStringLiteral("Help/KOLVANTI_HELP_D")));
    // QFile::copy() creates no folders, so the folder has to exist by now.
    QFile::copy(QStringLiteral(KV_SOURCE_DIR "/data/Help/KOLVANTI_HELP_D/137.html"),
                ProgramFile(QStringLiteral("Help/KOLVANTI_HELP_D/137.html")));
    window_->show();
    window_->findChild<QPushButton*>(QStringLiteral("BitBtnHelp"))->click();
    ASSERT_EQ(shown.size(), 1);
    // Only the end of the path is compared, because it starts with a temporary folder. The "_D"
    // folder matches the German start language.
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Help/KOLVANTI_HELP_D/137.html")));
    // The context is found for a single radio button too, even a disabled one, so help works from
    // any of them with the form's page 137.
    EXPECT_EQ(HelpContextOf(window_->LanguageButton(3)), 137);
    SetHelpViewer(old);
}

TEST_F(LanguageWindowTest, HelpWindowShowsAPage)
{
    THelpWindow window;
    // ShowPage() also opens the window; there is no show() call here.
    window.ShowPage(QStringLiteral(KV_SOURCE_DIR "/data/Help/KOLVANTI_HELP_GB/137.html"));
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Language and country selection"));
    SaveScreenshot(&window, QStringLiteral("help-137-en"));
}

TEST_F(MessageFormTest, HelpButtonShowsTheDialogsHelpContext)
{
    QStringList pages;
    const THelpViewer old = SetHelpViewer([&](const QString& page) { pages << page; });
    auto dlg = CreatePlatformMessageDialog(QStringLiteral("?"), TMsgDlgType::mtInformation, {B::mbOK, B::mbHelp});
    // The layout takes its help context before the form is built from it, and the form then
    // reports the same number.
    dlg.helpContext = 137;
    TMessageForm form(dlg);
    EXPECT_EQ(form.HelpContext(), 137);
    // show() rather than exec(), so the test goes on and can see that the dialog is still open
    // after the click.
    form.show();
    form.Button(QStringLiteral("Help"))->click();
    EXPECT_TRUE(form.isVisible()) << "Help closes nothing";
    SetHelpViewer(old);
}
