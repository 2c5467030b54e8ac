// The pictures of the left panel's tabs and bar items and of the route
// page's tabs, and the catalogue bar following the catalogue browser (its
// reset and a search hit), in the running program as a user meets them.

#include "tests/support/PanelLeisteBedienung.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "base/Sprachauswahl.h"
#include "catalogue/ui/UKatalog.h"
#include "frame/ui/KvPanelLeiste.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <set>

namespace {

using kvtest::KlickeCaption;
using kvtest::KlickeItem;

using kvtest::WarteBis;

TKvPanelLeiste* ProjektBar() { return FormObjektinspektor->InspectorBarProjekt; }
TKvPanelLeiste* KatalogBar() { return FormObjektinspektor->InspectorBarKatalog; }

// A picture worth the name: not empty and with colour or contrast in it.
bool HatBild(const QImage& bild)
{
    if (bild.isNull())
        return false;
    int gezeichnet = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qAlpha(bild.pixel(x, y)) > 128)
                ++gezeichnet;
    return gezeichnet >= 12;
}

QImage TabBild(QTabWidget* tabs, int i)
{
    return tabs->tabIcon(i).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every tab carries a picture, and no two tabs of one row the same.
void TabsHabenEigeneBilder(QTabWidget* tabs)
{
    std::set<QByteArray> gesehen;
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        const QImage bild = TabBild(tabs, i);
        EXPECT_TRUE(HatBild(bild));
        const QByteArray bytes(reinterpret_cast<const char*>(bild.constBits()), int(bild.sizeInBytes()));
        EXPECT_TRUE(gesehen.insert(bytes).second) << "the same picture as another tab";
    }
}

// Whether the painted item shows the picture at its left end: somewhere in
// its first 40 pixels every opaque pixel of the picture appears unchanged.
bool ItemZeigtBild(TKvPanelLeiste* bar, int panel, int item, const QImage& bild)
{
    const QRect r = bar->ItemRect(panel, item);
    if (r.isEmpty() || bild.isNull())
        return false;
    const QImage gemalt =
        bar->grab(QRect(r.left(), r.top(), 40, r.height())).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage b = bild.convertToFormat(QImage::Format_ARGB32);
    const auto passt = [&](int dx, int dy) {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const QRgb p = b.pixel(x, y);
                if (qAlpha(p) < 255)
                    continue;
                const QRgb g = gemalt.pixel(dx + x, dy + y);
                if (std::abs(qRed(p) - qRed(g)) > 8 || std::abs(qGreen(p) - qGreen(g)) > 8
                    || std::abs(qBlue(p) - qBlue(g)) > 8)
                    return false;
            }
        return true;
    };
    for (int dy = 0; dy + b.height() <= gemalt.height(); ++dy)
        for (int dx = 0; dx + b.width() <= gemalt.width(); ++dx)
            if (passt(dx, dy))
                return true;
    return false;
}

// Each item of the bar names a picture of the shipped image list, and the
// open panel paints it.
void ItemsHabenBilder(TKvPanelLeiste* bar, int panel, const QString& programmordner)
{
    for (int i = 0; i < bar->ItemCount(panel); ++i) {
        SCOPED_TRACE((bar->objectName() + QLatin1Char(' ') + bar->ItemCaption(panel, i)).toStdString());
        const int nr = bar->ItemImageIndex(panel, i);
        EXPECT_GE(nr, 0);
        const QImage bild(programmordner + QStringLiteral("/image1/idx_%1.png").arg(nr));
        EXPECT_TRUE(HatBild(bild));
        if (bar->TopPanel() == panel && !bar->ItemRect(panel, i).isEmpty()) {
            EXPECT_TRUE(ItemZeigtBild(bar, panel, i, bild));
        }
    }
}

int Marken(TKvPanelLeiste* bar)
{
    int n = 0;
    for (int p = 0; p < bar->PanelCount(); ++p)
        for (int i = 0; i < bar->ItemCount(p); ++i)
            n += bar->ItemSelected(p, i) ? 1 : 0;
    return n;
}

TEST(LinkesPanelBilder, TabsAndBarItemsCarryTheirPicturesInBothLanguages)
{
    kvtest::LaufendesProgramm programm;
    MainForm->resize(1000, 800);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(MainForm));
    ASSERT_TRUE(WarteBis([] { return FormZeichnung->ProjektTrassenAnzahl() == 1; }));
    const QString ordner = qEnvironmentVariable("KV_SCREENSHOT_DIR");

    for (int sprache : {0, 1}) {
        if (sprache == 1)
            FormLG->SetLanguageIndex(1);
        SCOPED_TRACE(sprache);
        TabsHabenEigeneBilder(FormObjektinspektor->PageControlObjektinspektor);
        TabsHabenEigeneBilder(FormTrasse->PageControlTrasse);
        EXPECT_EQ(FormTrasse->PageControlTrasse->count(), 5);

        // project bar: commands, the route, help topics
        QTabWidget* tabs = FormObjektinspektor->PageControlObjektinspektor;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        for (int panel : {0, 1, 4}) {
            KlickeCaption(ProjektBar(), panel);
            ASSERT_EQ(ProjektBar()->TopPanel(), panel);
            EXPECT_GT(ProjektBar()->ItemCount(panel), 0);
            ItemsHabenBilder(ProjektBar(), panel, programm.Programmordner());
            if (!ordner.isEmpty() && panel == 0)
                MainForm->grab().save(ordner + QStringLiteral("/linkes_panel_projekt_%1.png").arg(sprache));
        }
        // catalogue bar: every family of every group
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        for (int panel = 0; panel < KatalogBar()->PanelCount(); ++panel) {
            KlickeCaption(KatalogBar(), panel);
            ItemsHabenBilder(KatalogBar(), panel, programm.Programmordner());
        }
        if (!ordner.isEmpty())
            MainForm->grab().save(ordner + QStringLiteral("/linkes_panel_katalog_%1.png").arg(sprache));
    }
}

TEST(KatalogBar, ASearchHitOpensAndMarksTheFamilyOfTheFoundArticle)
{
    kvtest::LaufendesProgramm programm;
    // the catalogue starts on its first family, and the bar shows it
    EXPECT_EQ(KatalogBar()->TopPanel(), 0);
    EXPECT_TRUE(KatalogBar()->ItemSelected(0, 0));
    EXPECT_EQ(Marken(KatalogBar()), 1);

    // threaded pins are the second family of the threaded parts (texts 113, 115)
    FormKatalog->EditSuche->setFocus();
    QTest::keyClicks(FormKatalog->EditSuche, QStringLiteral("Gewindestift"));
    QTest::keyClick(FormKatalog->EditSuche, Qt::Key_Return);
    ASSERT_TRUE(WarteBis([] { return KatalogBar()->TopPanel() == 4; }));
    EXPECT_EQ(KatalogBar()->PanelCaption(4), GetText(113));
    EXPECT_TRUE(KatalogBar()->ItemSelected(4, 1));
    EXPECT_EQ(KatalogBar()->ItemCaption(4, 1), GetText(115));
    EXPECT_EQ(Marken(KatalogBar()), 1);
    EXPECT_EQ(FormObjektinspektor->GetKatalogGruppe(), 4);
    EXPECT_EQ(FormObjektinspektor->GetKatalogEintrag(), 1);
    // the browser lists that family and the marked item is visible
    EXPECT_FALSE(KatalogBar()->ItemRect(4, 1).isEmpty());

    // opening another panel keeps the found family marked
    KlickeCaption(KatalogBar(), 1);
    EXPECT_TRUE(KatalogBar()->ItemSelected(4, 1));
    EXPECT_EQ(Marken(KatalogBar()), 1);
}

TEST(KatalogBar, AChangeOfLanguageResetsTheBarToTheFirstFamily)
{
    kvtest::LaufendesProgramm programm;
    KlickeCaption(KatalogBar(), 2);
    KlickeItem(KatalogBar(), 2, 3);
    ASSERT_TRUE(KatalogBar()->ItemSelected(2, 3));

    // the browser goes back to its first family; the bar follows it
    FormLG->SetLanguageIndex(1);
    ASSERT_TRUE(WarteBis([] { return KatalogBar()->PanelCaption(0) == GetText(82); }));
    EXPECT_EQ(KatalogBar()->TopPanel(), 0);
    EXPECT_TRUE(KatalogBar()->ItemSelected(0, 0));
    EXPECT_EQ(Marken(KatalogBar()), 1);
    EXPECT_EQ(FormObjektinspektor->GetKatalogGruppe(), 0);
    EXPECT_EQ(FormObjektinspektor->GetKatalogEintrag(), 0);
    // a click on an item still marks that item alone
    KlickeCaption(KatalogBar(), 3);
    KlickeItem(KatalogBar(), 3, 0);
    EXPECT_TRUE(KatalogBar()->ItemSelected(3, 0));
    EXPECT_EQ(Marken(KatalogBar()), 1);
}

} // namespace
