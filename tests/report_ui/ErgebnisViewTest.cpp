// The result view: tabs of a calculated route, pages written when first
// shown, pictures that load, and no stale page after a recalculation.

#include "tests/report/ReportUmgebung.h"

#include "results/ui/UErgebnis.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

using namespace reporttest;

namespace {

QStringList TabTexte(const QTabBar* bar)
{
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->tabText(i);
    return out;
}

// The pictures the shown document refers to, with what the document loaded for each.
std::vector<std::pair<QString, QImage>> Bilder(QTextBrowser* browser)
{
    std::vector<std::pair<QString, QImage>> out;
    QTextDocument* doc = browser->document();
    doc->adjustSize();  // lays the page out, which loads its pictures
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QString name = f.toImageFormat().name();
            // The resource may come back as an image or as a pixmap, so both are tried. If neither
            // holds, the null image stays in the list for the caller to detect.
            const QVariant res = doc->resource(QTextDocument::ImageResource, QUrl(name));
            QImage img = res.value<QImage>();
            if (img.isNull())
                img = res.value<QPixmap>().toImage();
            out.emplace_back(name, img);
        }
    return out;
}

class ErgebnisViewTest : public ReportTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first: it points ProgrammPfad to the private folder and
        // installs the English texts, both of which the view's pages depend on.
        ReportTest::SetUp();
        view = std::make_unique<TFormErgebnis>();
        // Page errors land in the list fehler, so a test can count them and compare their texts.
        view->SetFehlerAnzeige([this](const QString& text) { fehler << text; });
        view->resize(900, 700);
    }
    void TearDown() override
    {
        view.reset();
        ReportTest::TearDown();
    }
    void Waehle(const QString& element, int typ)
    {
        // An element is found by its caption; an unknown caption leaves the selection as it is.
        // The element changes before the type, so between the two steps the view stands on the new
        // element with the old page type.
        for (int i = 0; i < view->ElementTabs->count(); ++i)
            if (view->ElementTabs->tabText(i) == element)
                view->ElementTabs->setCurrentIndex(i);
        view->TabControlErgebnistyp->setCurrentIndex(typ);
    }
    std::unique_ptr<TFormErgebnis> view;
    QStringList fehler;
};

}  // namespace

TEST_F(ErgebnisViewTest, WithoutRouteTheTabsAreHidden)
{
    // Children of a window that is not shown report isVisible as false, so without this call the
    // check on the tabs would prove nothing.
    view->show();
    view->Init(nullptr);
    EXPECT_FALSE(view->TabControlTraeger->isVisible());
    EXPECT_EQ(view->ElementTabs->count(), 0);
    EXPECT_TRUE(view->AngezeigteSeite().isEmpty());
}

TEST_F(ErgebnisViewTest, ThreeLevelFrameShowsEveryPageWithItsPictures)
{
    auto q = DreiEbenenRahmen();
    view->show();
    view->Init(q.get());
    EXPECT_TRUE(view->TabControlTraeger->isVisible());
    EXPECT_EQ(TabTexte(view->ElementTabs),
              (QStringList{"Beam 1", "Beam 2", "Beam 3", "Post 1", "Post 2"}));
    EXPECT_EQ(TabTexte(view->TabControlErgebnistyp), (QStringList{"System", "Diagrams", "Statics", "Fixing"}));
    // The page name joins the route index 0 padded to three places, the member (t0 is the first
    // beam, s0 the first post) and the page type.
    EXPECT_EQ(view->AngezeigteSeite(), HtmlDir() + QStringLiteral("  0_t0_System.htm"));

    for (const QString element : {"Beam 1", "Beam 2", "Beam 3", "Post 1", "Post 2"})
        for (int typ = 0; typ < 3; ++typ) {
            Waehle(element, typ);
            SCOPED_TRACE((element + QLatin1Char('/') + QString::number(typ)).toStdString());
            ASSERT_TRUE(QFileInfo::exists(view->AngezeigteSeite()));
            const QString text = view->HTMLViewerErgebnis->toPlainText();
            EXPECT_TRUE(text.contains(element)) << text.toStdString();
            for (const auto& [name, bild] : Bilder(view->HTMLViewerErgebnis)) {
                EXPECT_FALSE(bild.isNull()) << name.toStdString();
                EXPECT_EQ(bild.size(), QImage(name).size());
            }
            // The statics page has no picture and the system page one. On the diagram page a beam
            // has four and a post two.
            EXPECT_EQ(Bilder(view->HTMLViewerErgebnis).size(), std::size_t(typ == 2 ? 0 : typ == 0 ? 1 : element.startsWith(QLatin1String("Beam")) ? 4 : 2));
        }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();

    // the fixing page comes from another module; until it is set the view reports it
    Waehle(QStringLiteral("Beam 1"), 3);
    // The step to Beam 1 still stands on the statics type, so the one message comes from the
    // fixing type.
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler[0], QStringLiteral("Der Ergebnistyp ist noch nicht hinterlegt"));
    EXPECT_EQ(view->ElementTabs->count(), 5);

    // The screenshots are made on request: the variable's value is the start of the file name, to
    // which "_system.png" and the others are added.
    if (const QByteArray ziel = qgetenv("KV_REPORT_SCREENSHOT"); !ziel.isEmpty()) {
        const auto foto = [&](const char* name) {
            QApplication::processEvents();
            view->grab().save(QString::fromLocal8Bit(ziel) + QString::fromLatin1(name));
        };
        Waehle(QStringLiteral("Beam 2"), 0);
        foto("_system.png");
        Waehle(QStringLiteral("Beam 2"), 1);
        foto("_grafiken.png");
        Waehle(QStringLiteral("Beam 2"), 2);
        foto("_statik.png");
        Waehle(QStringLiteral("Post 1"), 1);
        foto("_stiel.png");
    }
}

TEST_F(ErgebnisViewTest, ExistingPageIsShownAgainWithoutRewriting)
{
    auto q = DreiEbenenRahmen();
    view->Init(q.get());
    Waehle(QStringLiteral("Beam 2"), 2);
    const QString seite = view->AngezeigteSeite();
    ASSERT_TRUE(QFileInfo::exists(seite));
    THtmlFile f;
    f.LoadFromFile(seite);
    // The added paragraph marks the file on disk. A view that wrote the page again on the way back
    // would lose it.
    f.Add(QStringLiteral("<p>unveraendert</p>"));
    f.SaveToFile(seite);
    Waehle(QStringLiteral("Beam 2"), 0);
    Waehle(QStringLiteral("Beam 2"), 2);
    EXPECT_TRUE(view->HTMLViewerErgebnis->toPlainText().contains(QStringLiteral("unveraendert")));
}

TEST_F(ErgebnisViewTest, RecalculatedRouteNeverShowsAStaleDiagram)
{
    auto q = DreiEbenenRahmen();
    view->Init(q.get());
    Waehle(QStringLiteral("Beam 1"), 1);
    const auto vorher = Bilder(view->HTMLViewerErgebnis);
    ASSERT_EQ(vorher.size(), 4u);

    // a recalculation with other loads: the moment curve changes its shape
    q->G.Traeger[0].Punktlasten = {{100.0, 2000.0, 0, 0.0}};
    // The old results are cleared before the calculation runs again, so that no value of the first
    // run remains in them.
    for (t_Traeger& T : q->G.Traeger)
        T.Ergebnis = t_Ergebnis{};
    for (t_Stiel& S : q->G.Stiele)
        S.Ergebnis = t_Ergebnis{};
    BemessungskonzeptKolvanti(q->G);
    view->Init(q.get());
    EXPECT_EQ(view->TabControlErgebnistyp->currentIndex(), 1);  // kept
    const auto nachher = Bilder(view->HTMLViewerErgebnis);
    ASSERT_EQ(nachher.size(), 4u);
    bool anders = false;
    for (std::size_t i = 0; i < nachher.size(); ++i) {
        // The file names do not change with the new loads, so a picture kept under its name would
        // be the old one.
        EXPECT_EQ(nachher[i].first, vorher[i].first);
        // what is shown is what the file now holds
        EXPECT_EQ(nachher[i].second.convertToFormat(QImage::Format_RGB32), QImage(nachher[i].first).convertToFormat(QImage::Format_RGB32));
        // Images of different formats compare as unequal, so both sides are first brought to
        // RGB32. One changed picture is enough.
        anders = anders || nachher[i].second.convertToFormat(QImage::Format_RGB32) != vorher[i].second.convertToFormat(QImage::Format_RGB32);
    }
    // Comparing the view with its files would also pass if neither had been renewed; this check
    // demands that at least one picture changed.
    EXPECT_TRUE(anders);
}

TEST_F(ErgebnisViewTest, SelectionSurvivesInitWhileItsCaptionExists)
{
    auto q = DreiEbenenRahmen();
    view->Init(q.get());
    Waehle(QStringLiteral("Post 2"), 2);
    view->Init(q.get());
    EXPECT_EQ(view->ElementTabs->tabText(view->ElementTabs->currentIndex()), QStringLiteral("Post 2"));
    EXPECT_EQ(view->TabControlErgebnistyp->currentIndex(), 2);

    // The smaller route has no Beam 3, so the selection falls back to the first element.
    Waehle(QStringLiteral("Beam 3"), 0);
    auto klein = TraegerMitZwischenauflager();
    klein->ZwAnStab = false;  // anchored supports have no pages of their own
    view->Init(klein.get());
    EXPECT_EQ(TabTexte(view->ElementTabs), (QStringList{"Beam 1", "Post 1", "Post 2"}));
    EXPECT_EQ(view->ElementTabs->currentIndex(), 0);

    klein->ZwAnStab = true;
    // With the supports hung on a rod again, the two places get an element each after the posts,
    // without a new calculation.
    klein->Zw = {700, 1300};
    view->Init(klein.get());
    EXPECT_EQ(TabTexte(view->ElementTabs),
              (QStringList{"Beam 1", "Post 1", "Post 2", "Intermediate supports 1", "Intermediate supports 2"}));

    // captions follow the language at the next Init
    SetErgebnisTextQuelle([](int nr) { return QStringLiteral("T%1").arg(nr); });
    view->Init(klein.get());
    EXPECT_EQ(TabTexte(view->TabControlErgebnistyp), (QStringList{"T440", "T441", "T442", "T443"}));
    EXPECT_EQ(view->ElementTabs->tabText(0), QStringLiteral("T651 1"));
}

TEST_F(ErgebnisViewTest, PageErrorsAreShownAndTheTabsStay)
{
    // The beams lose their rail while StielSchiene still answers, which is why the post's page can
    // be shown at the end.
    class OhneSchiene : public TestQuelle {
    public:
        const TSchieneDaten* TraegerSchiene(int) const override { return nullptr; }
    };
    OhneSchiene q;
    q.G = DreiEbenenRahmen()->G;
    view->Init(&q);
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler[0], QStringLiteral("Interface wird nicht unterstützt!"));
    EXPECT_EQ(view->ElementTabs->count(), 5);
    EXPECT_TRUE(view->AngezeigteSeite().isEmpty());
    Waehle(QStringLiteral("Post 1"), 0);
    EXPECT_EQ(view->AngezeigteSeite(), HtmlDir() + QStringLiteral("  0_s0_System.htm"));
}
