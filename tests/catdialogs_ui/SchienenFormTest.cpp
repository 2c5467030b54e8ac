// The rail dialog's window on the shipped catalogue: the combo boxes show the
// choice logic's lists, a choice in a combo reaches the caller's record, and
// Cancel gives the records back. With KV_SCREENSHOT_DIR set, each case saves
// a picture of the dialog there.

#include "tests/catalogue/KatalogFixture.h"
#include "catalogue/SchienenAuswahl.h"
#include "common/TYPEDEFQV.h"
#include "catalogue/SqlLanguageTextSource.h"
#include "base/Sprachauswahl.h"
#include "catalogue/UDBModul.h"
#include "catalogue/ui/UAuswahlMontageschiene.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Operates the dialog windows through their child widgets, found by object name, and checks what
// they show against the choice logic and what they write against the caller's records. SetUp
// publishes the texts and the data module through the globals FormLG and DatMod, and TearDown
// withdraws them before the fixture's members are destroyed. A case fills records, calls Init and
// changes a widget; where a modal loop runs, a zero-delay timer started beforehand clicks the
// button that ends it. The later cases use the same fixture for the intermediate supports and the
// deflection ratios.
class SchienenFormTest : public ::testing::Test {
protected:
    ShippedKatalog katalog;
    TSqlLanguageTextSource source;
    // Holds the address of source, so source has to be declared before it and is destroyed after
    // it.
    TFormLG texte{&source};
    TDatMod dm;

    // The texts are loaded before the globals are set, and the globals are set before a case
    // builds a form.
    void SetUp() override
    {
        SprachIndex = 0;
        texte.SetSprache();
        FormLG = &texte;
        dm.SetSprache(QStringLiteral("D"));
        DatMod = &dm;
        KatalogAuswahl::SetLand(1);
    }
    void TearDown() override
    {
        DatMod = nullptr;
        FormLG = nullptr;
    }

    // Does nothing unless the folder is given in the environment. Otherwise the window is shown,
    // sized to its content and given a chance to paint before it is grabbed.
    static void screenshot(QWidget& w, const char* name)
    {
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        w.show();
        w.adjustSize();
        QCoreApplication::processEvents();
        w.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
};

TEST_F(SchienenFormTest, CombosFollowTheChoiceAndCancelRestores)
{
    TFormauswahlMontageschiene form;
    TSchieneDaten s{};
    s.Laenge = 800;
    TWinkelDaten w1{}, w2{};
    w1.Erforderlich = w2.Erforderlich = true;
    w1.ErlaubteSchlussarten = 1;
    w2.ErlaubteSchlussarten = 3;
    // Taken before Init, which already writes the first choice into s; Cancel is measured against
    // this state.
    const TSchieneDaten s0 = s;
    form.Init(&s, nullptr, &w1, &w2, nullptr, nullptr);

    auto* schienen = form.findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"));
    auto* winkel1 = form.findChild<QComboBox*>(QStringLiteral("HTMLComboBoxWinkel1"));
    // A renamed widget makes findChild return null, so the test stops here before using the
    // pointers.
    ASSERT_TRUE(schienen && winkel1);
    EXPECT_EQ(schienen->count(), form.Auswahl().Schienen().Items.size());
    EXPECT_EQ(winkel1->count(), form.Auswahl().Winkel(1).Items.size());
    screenshot(form, "rail_dialog");

    ASSERT_GE(schienen->count(), 6);
    // Changing the index from code still sends the combo's change signal, so this takes the same
    // path as a user's choice and must reach s without OK being pressed.
    schienen->setCurrentIndex(5);
    EXPECT_EQ(s.ArtNr.Text(), form.Auswahl().Schienen().Keys[5]);

    // ShowModal blocks until the dialog closes, so the click is queued first and runs once its
    // event loop turns. The result is 2 for Cancel; the claw case gets 1 for OK.
    QTimer::singleShot(0, &form, [&form] { form.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click(); });
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(std::memcmp(&s, &s0, sizeof s), 0);
}

// Whether the closed box draws its current item whole: a text cut by the
// edit field's right edge leaves dark pixels in the field's last columns.
bool GanzGezeigt(QComboBox* c)
{
    // The style computes the edit field from these options, so they are taken from the widget
    // itself to match what it draws.
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    const QRect feld = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QImage bild = c->grab().toImage();
    // Looks at the last three pixel columns of the field, from right - 2 to right, over its full
    // height.
    for (int x = feld.right() - 2; x <= feld.right(); ++x)
        for (int y = feld.top(); y <= feld.bottom(); ++y)
            if (bild.pixelColor(x, y).lightness() < 140)
                return false;
    return true;
}

// Every rail and every angle of the lists is shown whole in its closed box
// ("Montageschiene 41/41", "Winkelverbinder 90° 41").
TEST_F(SchienenFormTest, TheClosedListsShowEachItemWhole)
{
    TFormauswahlMontageschiene form;
    TSchieneDaten s{};
    s.Laenge = 800;
    TWinkelDaten w1{}, w2{};
    w1.Erforderlich = w2.Erforderlich = true;
    w1.ErlaubteSchlussarten = 3;
    w2.ErlaubteSchlussarten = 3;
    form.Init(&s, nullptr, &w1, &w2, nullptr, nullptr);
    // The form is shown and its events handled first, so the boxes have their final layout sizes
    // when they are measured.
    form.show();
    QCoreApplication::processEvents();
    for (const char* name : {"HTMLComboMontageschienen", "HTMLComboBoxWinkel1"}) {
        auto* c = form.findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_TRUE(c);
        ASSERT_GT(c->count(), 1) << name;
        for (int i = 0; i < c->count(); ++i) {
            c->setCurrentIndex(i);
            // Lets the form react to the new item and repaint before the box is grabbed.
            QCoreApplication::processEvents();
            EXPECT_TRUE(GanzGezeigt(c)) << name << ": " << c->itemText(i).toStdString();
        }
    }
    screenshot(form, "rail_dialog_whole_items");
    QTimer::singleShot(0, &form, [&form] { form.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click(); });
    EXPECT_EQ(form.ShowModal(), 2);
}

// The same form class serves rods and claws, depending on which records Init gets. The claw part
// ends with OK and reads the choice after the window has closed.
TEST_F(SchienenFormTest, ThreadedRodAndClaws)
{
    TFormauswahlMontageschiene form;
    TGewindestabDaten g{};
    g.Laenge = 1200;
    form.Init(nullptr, &g, nullptr, nullptr, nullptr, nullptr);
    EXPECT_GT(form.findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"))->count(), 0);
    screenshot(form, "rod_dialog");

    TFormauswahlMontageschiene klauen;
    TSchieneDaten s{};
    s.Laenge = 600;
    TSchraubeDaten k1{}, k2{};
    k1.SchraubeGewindeNr = k2.SchraubeGewindeNr = -1;
    klauen.Init(&s, nullptr, nullptr, nullptr, &k1, &k2);
    EXPECT_GT(klauen.findChild<QComboBox*>(QStringLiteral("HTMLComboBoxWinkel2"))->count(), 0);
    QTimer::singleShot(0, &klauen, [&klauen] { klauen.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
    EXPECT_EQ(klauen.ShowModal(), 1);
    TSchraubeDaten r{};
    klauen.GetKlaue1(r);
    EXPECT_FALSE(r.ArtNr.Text().isEmpty());
    screenshot(klauen, "claw_dialog");
}

} // namespace

#include "catalogue/ui/UConfigZwischenauflager.h"

#include <QSpinBox>

namespace {

// The positions are passed in descending order and come back sorted, 400 and 100 as 100 and 400. A
// choice in the rod list must reach the caller's record and the copy handed out.
TEST_F(SchienenFormTest, IntermediateSupportDialog)
{
    TFormZwischenauflagerConfig form;
    TGewindestabDaten g{};
    g.Laenge = 800;
    form.Init({400, 100}, &g, 2000);
    EXPECT_EQ(form.findChild<QSpinBox*>(QStringLiteral("AdvSpinEditZw0"))->maximum(), 1999);
    const auto p = form.GetPositionen();
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 400);
    auto* combo = form.findChild<QComboBox*>(QStringLiteral("HTMLComboGewindestangen"));
    ASSERT_GE(combo->count(), 2);
    combo->setCurrentIndex(1);
    TGewindestabDaten out{};
    form.GetGewindestab(out);
    EXPECT_EQ(out.ArtNr.Text(), g.ArtNr.Text());
    screenshot(form, "intermediate_support_dialog");
}

} // namespace

#include "catalogue/ui/USchienenZul.h"

#include <QRadioButton>

namespace {

// Runs the dialog twice with the same two ratios: OK must store the changed one and keep the
// other, and Cancel must store neither.
TEST_F(SchienenFormTest, DeflectionDialogLoadsAndStoresTheRatios)
{
    TFormSchienenConfig form;
    double schiene = 0.005, konsole = 0.01;
    // No timer is queued here, so this call must return false by itself; opening the window would
    // leave the test waiting.
    EXPECT_FALSE(form.Execute(nullptr, &konsole));
    // 0.005 is 1/200 and selects a fixed button, while 0.01 is 1/100, has no button and appears as
    // 100 in the free entry.
    QTimer::singleShot(0, &form, [&form] {
        EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("RadioButtonTraeger200"))->isChecked());
        EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("RadioButtonKragarmDef"))->isChecked());
        EXPECT_EQ(form.findChild<QSpinBox*>(QStringLiteral("EditKragarmDef"))->value(), 100);
        form.findChild<QRadioButton*>(QStringLiteral("RadioButtonTraeger150"))->setChecked(true);
        screenshot(form, "deflection_dialog");
        form.findChild<QPushButton*>(QStringLiteral("SpeedButtonOK"))->click();
    });
    EXPECT_TRUE(form.Execute(&schiene, &konsole));
    EXPECT_DOUBLE_EQ(schiene, 1.0 / 150);
    // The second ratio was not touched and must survive the way through the free entry: 0.01 to
    // 100 and back.
    EXPECT_DOUBLE_EQ(konsole, 0.01);

    QTimer::singleShot(0, &form, [&form] {
        form.findChild<QRadioButton*>(QStringLiteral("RadioButtonKragarm250"))->setChecked(true);
        form.findChild<QPushButton*>(QStringLiteral("SpeedButtonAbbrechen"))->click();
    });
    EXPECT_FALSE(form.Execute(&schiene, &konsole));
    EXPECT_DOUBLE_EQ(konsole, 0.01) << "Cancel leaves the project unchanged";
}

} // namespace
