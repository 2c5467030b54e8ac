/*
 * Drives the small dialogs as a user would, by setting their controls and clicking their buttons,
 * then checks the result code, the values returned and what reached the registry or the globals.
 * The dialogs mostly run without exec(): show() and click() work synchronously, and only the
 * Execute tests need a queued click. Each test first stores the values it starts from, because the
 * registry and globals such as ColorClear and TempDir are shared between tests.
 */
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "base/SmallDialogs.h"
#include "common/TYPEDEFQV.h"
#include "frame/ui/UEinstellungen.h"
#include "frame/ui/UFrageNuvrado.h"
#include "frame/ui/UInputZahl.h"
#include "frame/ui/USelectLand.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(FormInputZahl, RangeHintAndDescription)
{
    TFormInputZahl f;
    EXPECT_EQ(f.GetMinValue(), 1);
    EXPECT_EQ(f.GetMaxValue(), 2147483646);
    EXPECT_TRUE(f.EditZahl->toolTip().contains(QStringLiteral("<b>1</b>")));
    EXPECT_TRUE(f.EditZahl->toolTip().contains(QStringLiteral("<b>2147483646</b>")));

    f.SetBeschreibung(QStringLiteral("   "));
    // isHidden() reports an explicit hide. isVisible() would be false here in any case, since the
    // form itself is not shown.
    EXPECT_TRUE(f.LabelBeschreibung->isHidden());
    EXPECT_EQ(f.GetBeschreibung(), QString());
    f.SetBeschreibung(QStringLiteral("  Länge des Trägers "));
    EXPECT_FALSE(f.LabelBeschreibung->isHidden());
    EXPECT_EQ(f.GetBeschreibung(), QStringLiteral("Länge des Trägers"));

    // Changing a limit must also rebuild the hint, which the tooltip check below shows for the new
    // maximum.
    f.SetMinValue(1);
    f.SetMaxValue(999);
    EXPECT_TRUE(f.EditZahl->toolTip().contains(QStringLiteral("<b>999</b>")));
    f.SetEditCaption(QStringLiteral("Anzahl"));
    EXPECT_EQ(f.LabelEditCaption->text(), QStringLiteral("Anzahl"));
}

TEST(FormInputZahl, TypedValueCountsOnOk)
{
    TFormInputZahl f;
    f.SetValue(250);
    f.show();
    // Writes into the inner line edit, as typing does, instead of calling SetValue; OK has to pick
    // up that text.
    f.EditZahl->findChild<QLineEdit*>()->setText(QStringLiteral("1200"));
    f.ButtonOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.GetValue(), 1200);

    TFormInputZahl g;
    // The limit has to be set before the value: 5000 is then cut to 999, whereas the default
    // maximum would have let it through.
    g.SetMaxValue(999);
    g.SetValue(5000); // clamped to the range
    EXPECT_EQ(g.GetValue(), 999);
    g.show();
    g.BitBtn2->click();
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST(FormFrage, OpeningWritesLastTryClosingWritesTage)
{
    {
        TRegistryAdvanced reg(KvReg::Nuvrado);
        reg.WriteDateTimeValue(QStringLiteral("LastTry"), 0.0);
        // 9 differs from the default interval of 7, so finding it in the form proves that the
        // stored value was read.
        reg.WriteInt(QStringLiteral("Tage"), 9);
    }
    const TDateTime before = Now();
    {
        // Construction alone writes LastTry; the check below runs before the form is shown.
        TFormFrage f;
        TRegistryAdvanced reg(KvReg::Nuvrado);
        EXPECT_GE(reg.ReadDateTimeDef(QStringLiteral("LastTry"), 0.0), before - 1e-6);
        EXPECT_EQ(f.SpinEditNuvradoTage->value(), 9);
        // The spaces around the 9 make sure it stands as a number of its own and is not part of a
        // longer one such as 19.
        EXPECT_TRUE(f.Memo1->toPlainText().contains(QStringLiteral(" 9 ")));
        f.show();
        f.SpinEditNuvradoTage->setValue(14);
        f.BitBtnOK->click(); // "later"
    }
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadIntDef(QStringLiteral("Tage"), 0), 14);

    // closing with Escape or the close box stores the interval as well
    {
        TFormFrage f;
        f.show();
        f.SpinEditNuvradoTage->setValue(3);
        // QDialog handles Escape through reject(). The 3 differs from the 14 stored above, so it
        // must come from this second form.
        f.reject();
    }
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadIntDef(QStringLiteral("Tage"), 0), 3);
}

TEST(FormEinstellungen, DefaultsCancelAndApply)
{
    // Values that differ from the defaults, so that both an unwanted change on cancel and a wanted
    // one after Apply can be seen.
    ColorClear = 0x123456;
    ColorPaint = 0x000001;
    TempDir = QStringLiteral("/tmp/");
    Einstellungen::ApplyParameterLine(QString());

    {
        TFormEinstellungen f;
        f.Fill();
        f.show(); // showing fills the controls again
        EXPECT_EQ(f.ColorPickerButtonBackground->SelectedColor(), 0x123456);
        // Choosing the default changes the selection of the button; the global ColorClear must
        // stay as it is until the settings are applied.
        f.ColorPickerButtonBackground->DefaultChoice->trigger();
        EXPECT_EQ(f.ColorPickerButtonBackground->SelectedColor(), 0xDCDCDC);
        f.EditParameter->setText(QStringLiteral("extrafix"));
        f.BitBtnCancel->click();
        // cancelled: neither colours nor switches change
        EXPECT_EQ(ColorClear, 0x123456);
        EXPECT_FALSE(IsExtraFix);
    }
    QTemporaryDir dir;
    {
        TFormEinstellungen f;
        f.Fill();
        f.show();
        EXPECT_EQ(f.DirectoryEdit->text(), QStringLiteral("/tmp/"));
        EXPECT_TRUE(f.DirectoryEdit->placeholderText().startsWith(QStringLiteral("[ ")));
        // Calls the handler of the default choice directly for two tags, background and drawing,
        // whose results are checked after Apply.
        f.ColorPickerButtonDefaultSelect(Einstellungen::ctBackground);
        f.ColorPickerButtonDefaultSelect(Einstellungen::ctZeichnung);
        f.DirectoryEdit->setText(dir.path());
        f.EditParameter->setText(QStringLiteral("translatemasterfix"));
        f.ButtonOK->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_TRUE(IsTranslateMasterFix); // at once, before Apply
        // Accepting the dialog is not the whole job: the caller must call Apply for the colours
        // and the folder to reach the globals.
        f.Apply();
    }
    EXPECT_EQ(ColorClear, 0xDCDCDC);
    EXPECT_EQ(ColorPaint, 0);
    EXPECT_EQ(TempDir, dir.path() + QStringLiteral("/"));
    // Resets the switch set above so that later tests start without it.
    Einstellungen::ApplyParameterLine(QString());
}

namespace {
void StoreLandValue(int code)
{
    TRegistryAdvanced reg(KvReg::Allgemein);
    reg.WriteInt(QStringLiteral("Land"), code);
}
int StoredLandValue()
{
    TRegistryAdvanced reg(KvReg::Allgemein);
    // The fallback of -1 is no country code, so a missing value cannot be mistaken for a stored
    // one.
    return reg.ReadIntDef(QStringLiteral("Land"), -1);
}
} // namespace

TEST(FormSelectLand, PreselectsTheStoredCountry)
{
    // Code 5 is shown at index 4, and choosing index 12 below stores code 13.
    StoreLandValue(5);
    TFormSelectLand f;
    EXPECT_EQ(f.ComboBoxLand->count(), 13);
    EXPECT_EQ(f.ComboBoxLand->currentIndex(), 4);
    EXPECT_EQ(f.SelectedCode(), 5);
    EXPECT_TRUE(f.ButtonOK->isEnabled());
    f.ComboBoxLand->setCurrentIndex(12);
    f.show();
    f.ButtonOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(StoredLandValue(), 13);
}

TEST(FormSelectLand, StoredCountryOutsideTheListLeavesNoSelection)
{
    // The list ends at 13, so 99 matches no entry: the index is -1, the code is 0 and OK stays
    // disabled until a country is picked.
    StoreLandValue(99);
    TFormSelectLand f;
    EXPECT_EQ(f.ComboBoxLand->currentIndex(), -1);
    EXPECT_EQ(f.SelectedCode(), 0);
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    f.ComboBoxLand->setCurrentIndex(1);
    EXPECT_TRUE(f.ButtonOK->isEnabled());
    EXPECT_EQ(f.SelectedCode(), 2);
}

TEST(FormSelectLand, ExecuteReturnsTheChoice)
{
    StoreLandValue(1);
    auto pressOk = [] {
        // Execute blocks until its dialog closes, so the click is queued beforehand and runs
        // inside the dialog's own event loop.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<TFormSelectLand*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->ButtonOK->click();
        });
    };
    // A valid code passed in wins over the stored one: 7 is preselected although 1 is stored, and
    // OK then stores 7.
    int country = 7;
    pressOk();
    EXPECT_TRUE(TFormSelectLand::Execute(country));
    EXPECT_EQ(country, 7);
    EXPECT_EQ(StoredLandValue(), 7);

    // cancelled: false, the selection is still reported, nothing stored
    StoreLandValue(2);
    // 0 is no valid code, so the dialog falls back on the stored country, which is why 2 is
    // reported after the cancel.
    country = 0;
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormSelectLand*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->ButtonAbbrechen->click();
    });
    EXPECT_FALSE(TFormSelectLand::Execute(country));
    EXPECT_EQ(country, 2);
    EXPECT_EQ(StoredLandValue(), 2);
}
