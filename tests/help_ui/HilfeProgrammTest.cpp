// The help in the running program: shown from a modal dialog it comes up in
// front of that dialog and takes input while the dialog is open, in German
// and in English; when the dialog closes it stays open in front of the main
// window.

#include "tests/support/HilfeBedienung.h"
#include "tests/support/LaufendesProgramm.h"

#include "frame/ui/SprachauswahlForm.h"
#include "frame/ui/UAdresse.h"
#include "frame/ui/UAuswahlMontageart.h"
#include "frame/ui/UEinstellungen.h"
#include "results/ui/UPrintSelect.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "tests/support/NeueTrasse.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <set>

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

TEST(HilfeProgramm, TheMainWindowsDialogsShowTheirPagesInFront)
{
    kvtest::LaufendesProgramm programm;
    // the address book
    ModalAntwort buch("TFormAdresse", [](QWidget* w) {
        kvtest::F1(w);
        HilfeVorDemDialogBedienbar(w, QStringLiteral("KOLVANTI_HELP_D/111.html"));
        kvtest::HilfeKnoepfe(w, {{"ButtonHilfe", 111}});
        static_cast<QDialog*>(w)->reject();
    });
    MainForm->Adressen1->trigger();
    ASSERT_TRUE(WarteBis([&] { return buch.Beantwortet() && !QApplication::activeModalWidget(); }));

    // the route type of a new route
    ModalAntwort art("TFormAuswahlMontageart", [](QWidget* w) {
        kvtest::F1(w);
        HilfeVorDemDialogBedienbar(w, QStringLiteral("KOLVANTI_HELP_D/143.html"));
        auto* d = static_cast<TFormAuswahlMontageart*>(w);
        QTest::mouseClick(d->Knopf(QStringLiteral("SpeedButtonRahmen_3_fach")), Qt::LeftButton);
        QTest::mouseClick(d->SpeedButtonOK, Qt::LeftButton);
    });
    MainForm->ActionNewTrasse->trigger();
    ASSERT_TRUE(WarteBis([&] { return art.Beantwortet() && !QApplication::activeModalWidget(); }));

    // the print selection of the route
    // (the form has no meta-object of its own: found as the modal dialog)
    ModalAntwort druck("QDialog", [](QWidget* w) {
        ASSERT_EQ(w->objectName(), QStringLiteral("FormPrintSelect"));
        auto* f = static_cast<TFormPrintSelect*>(w);
        kvtest::F1(f);
        HilfeVorDemDialogBedienbar(f, QStringLiteral("KOLVANTI_HELP_D/113.html"));
        kvtest::HilfeKnoepfe(f, {{"SpeedButtonHilfe", 113}});
        QTest::mouseClick(f->SpeedButtonAbbrechen, Qt::LeftButton);
    });
    MainForm->ActionPrint->trigger();
    ASSERT_TRUE(WarteBis([&] { return druck.Beantwortet() && !QApplication::activeModalWidget(); }));
}

// Every help context that a window of the running program names has its
// page in German and English in the program folder.
TEST(HilfeProgramm, EveryNamedHelpContextHasItsPageInBothLanguages)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(MainForm));
    std::set<int> kontexte;
    for (QWidget* w : QApplication::allWidgets()) {
        const int k = w->property("helpContext").toInt();
        if (k > 0)
            kontexte.insert(k);
    }
    for (QAction* a : MainForm->findChildren<QAction*>()) {
        const int k = a->property("helpContext").toInt();
        if (k > 0)
            kontexte.insert(k);
    }
    // the forms made at start: the pipe dialog (122) and the rail dialog (130)
    // among them, and the drawing tab (116)
    for (int k : {116, 122, 130})
        EXPECT_TRUE(kontexte.count(k)) << k;
    for (int k : kontexte)
        for (const char* sprache : {"KOLVANTI_HELP_D", "KOLVANTI_HELP_GB"})
            EXPECT_TRUE(QFileInfo::exists(QStringLiteral("%1/Help/%2/%3.html")
                                              .arg(programm.Programmordner(), QLatin1String(sprache))
                                              .arg(k)))
                << sprache << " " << k;
}
