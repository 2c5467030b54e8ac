// The help in the running program: shown from a modal dialog it comes up in
// front of that dialog and takes input while the dialog is open, in German
// and in English; when the dialog closes it stays open in front of the main
// window.

#include "tests/support/HilfeBedienung.h"
#include "tests/support/LaufendesProgramm.h"

#include "frame/ui/SprachauswahlForm.h"
#include "frame/ui/UEinstellungen.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "tests/support/NeueTrasse.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

using kvtest::HilfeSeite;
using kvtest::HilfeVorDemDialogBedienbar;
using kvtest::ModalAntwort;
using kvtest::WarteBis;

namespace {

// Opens the options dialog through its menu command and checks the help of
// F1 and of its Help button in the folder of `sprache`; the help is left open
// when the dialog is cancelled.
void OptionenHilfe(const QString& sprache)
{
    const QString seite = sprache + QStringLiteral("/149.html");
    bool geprueft = false;
    ModalAntwort antwort("TFormEinstellungen", [&](QWidget* w) {
        auto* f = static_cast<TFormEinstellungen*>(w);
        kvtest::F1(f);
        HilfeVorDemDialogBedienbar(f, seite);
        QTest::mouseClick(f->BitBtnHelp, Qt::LeftButton);
        HilfeVorDemDialogBedienbar(f, seite);
        // open once more, and leave it open when the dialog closes
        QTest::mouseClick(f->BitBtnHelp, Qt::LeftButton);
        geprueft = WarteBis([] { return HelpWindow()->isVisible(); });
        QTest::mouseClick(f->BitBtnCancel, Qt::LeftButton);
    });
    MainForm->OptionenItem->trigger();
    ASSERT_TRUE(WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(geprueft);
    // afterwards the help belongs to the main window: in front of it, and
    // still usable
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_EQ(HelpWindow()->Owner(), MainForm);
    ASSERT_NE(HelpWindow()->windowHandle(), nullptr);
    EXPECT_EQ(HelpWindow()->windowHandle()->transientParent(), MainForm->windowHandle());
    EXPECT_EQ(HilfeSeite(), seite);
    kvtest::KlickInDieHilfe("ButtonContents");
    EXPECT_TRUE(WarteBis([&] { return HilfeSeite() == sprache + QStringLiteral("/index.html"); }));
    kvtest::KlickInDieHilfe("ButtonClose");
    EXPECT_TRUE(WarteBis([] { return !HelpWindow()->isVisible(); }));
}

} // namespace

TEST(HilfeProgramm, HelpFromModalDialogsIsInFrontAndUsableInGermanAndEnglish)
{
    kvtest::LaufendesProgramm programm;
    OptionenHilfe(QStringLiteral("KOLVANTI_HELP_D"));

    // The language dialog: its help in German, then the switch to English.
    ModalAntwort sprache("TFormLGWindow", [](QWidget* w) {
        auto* f = static_cast<TFormLGWindow*>(w);
        kvtest::F1(f);
        HilfeVorDemDialogBedienbar(f, QStringLiteral("KOLVANTI_HELP_D/137.html"));
        QTest::mouseClick(f->LanguageButton(1), Qt::LeftButton);
        QTest::mouseClick(f->OkButton(), Qt::LeftButton);
    });
    MainForm->ActionSprachauswahl->trigger();
    ASSERT_TRUE(WarteBis([&] { return sprache.Beantwortet() && !QApplication::activeModalWidget(); }));

    OptionenHilfe(QStringLiteral("KOLVANTI_HELP_GB"));
}

TEST(HilfeProgramm, TheDrawingTabShowsItsOwnPage)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(MainForm));
    ASSERT_TRUE(WarteBis([] { return FormTrasse && FormTrasse->TabSheetZeichnung->isVisible(); }));
    // F1 on the drawing
    QWidget* bild = FormZeichnung->PanelBox->findChild<QWidget*>(QStringLiteral("ImageZeichnung"));
    ASSERT_NE(bild, nullptr);
    ASSERT_TRUE(WarteBis([&] { return bild->isVisible(); }));
    bild->setFocus();
    QTest::keyClick(bild, Qt::Key_F1);
    ASSERT_TRUE(WarteBis([] { return HelpWindow()->isVisible(); }));
    EXPECT_EQ(HilfeSeite(), QStringLiteral("KOLVANTI_HELP_D/116.html"));
    EXPECT_EQ(HelpWindow()->Owner(), MainForm);
    HelpWindow()->close();
}
