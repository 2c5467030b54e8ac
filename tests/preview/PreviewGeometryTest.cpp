// Page geometry of the print preview: print units and margins, header and
// footer layout, path shortening, zoom layout, grid and paging.

#include "preview/PreviewGeometry.h"

#include <gtest/gtest.h>

using namespace kvpreview;

namespace {

// A measure with round figures: every character 7 units wide, a text as
// high as its font's pixels plus 2; an empty text has no height.
QSize FakeMeasure(const TFontSpec& f, const QString& s) {
    return QSize(int(s.size()) * 7, s.isEmpty() ? 0 : FontPixels(f.pt) + 2);
}

const TPrinterMetrics kA4 = TPrinterMetrics::Paper(210, 297, 600);

} // namespace

TEST(PrintUnits, ConvertsMarginsForPrintersWithAndWithoutOffsets) {
    struct Case {
        const char* name;
        TPrinterMetrics m;
        int left, right, top, contentTop, contentBottom;
    };
    TPrinterMetrics offset = kA4;
    offset.offX = offset.offY = 100; // 1/6 inch unprintable on every side
    offset.pageW = kA4.paperW - 200;
    offset.pageH = kA4.paperH - 200;
    const Case cases[] = {
        // 2 cm = 75.59 units; A4 is 4961 x 7016 dots at 600 dpi.
        {"A4 without offsets", kA4, 75, 718, 75, 245, 1028},
        // Everything measured from the printable area, 16.67 units in.
        {"A4 with offsets", offset, 59, 702, 59, 229, 1012},
        {"A4 at 300 dpi", TPrinterMetrics::Paper(210, 297, 300), 75, 718, 75, 245, 1028},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPrintUnits u(c.m, TPrintMargins{});
        EXPECT_EQ(u.PrintLeft(), c.left);
        EXPECT_EQ(u.PrintRight(), c.right);
        EXPECT_EQ(u.PrintTop(), c.top);
        EXPECT_EQ(u.ContentRect().top(), c.contentTop);
        EXPECT_EQ(u.ContentRect().bottom() + 1, c.contentBottom);
        EXPECT_EQ(u.ContentRect().left(), c.left);
        EXPECT_EQ(u.ContentRect().right() + 1, c.right);
        EXPECT_EQ(u.FooterOrigin(), c.contentBottom);
    }
    EXPECT_EQ(TPrintUnits(kA4, {}).CmToPrintUnits(0.5), 19);
    EXPECT_EQ(TPrintUnits(kA4, {}, 2.0).CmToPrintUnits(0.5), 38);
}

TEST(HeaderLayout, StacksTitleLogoAddressDateAndTable) {
    const TPrintUnits u(kA4, TPrintMargins{});
    THeaderInput in;
    in.subTitle = QStringLiteral("Bemessung");
    in.logoSize = QSize(480, 120);
    in.labels = {QStringLiteral("Nr.:"), QStringLiteral("Bezeichnung:"), QStringLiteral("Abschnitt:"),
                 QStringLiteral("Trasse:"), QStringLiteral("Bearbeiter:")};
    in.values = {QStringLiteral("4711"), QStringLiteral("Klinikum"), QStringLiteral("BA 2"),
                 QStringLiteral("Trasse 1"), QStringLiteral("M. Muster")};
    in.dateText = QStringLiteral("17.12.26");
    in.addressLines = {QStringLiteral("Firma"), QStringLiteral("Weg 1, 12345 Ort"), QStringLiteral("www.firma.de")};
    const THeaderLayout h = LayoutHeader(u, in, &FakeMeasure);

    const int L = 75, R = 718, T = 75;
    // Title at (L, T), 18 pt bold; the subtitle right under it.
    ASSERT_GE(h.texts.size(), 2u);
    EXPECT_EQ(h.texts[0].pos, QPoint(L, T));
    EXPECT_EQ(h.texts[0].font, (TFontSpec{18, true}));
    EXPECT_EQ(h.texts[1].pos, QPoint(L, T + FontPixels(18) + 2));

    // Logo box: 6 cm (227 units) wide at the right edge, aspect kept.
    EXPECT_EQ(h.logoBox, QRect(R - 227, T, 227, 57));
    const int boxBottom = T + 57;
    const int g = FontPixels(11) + 2;

    // Address lines under the logo, each one line lower; date right-aligned below them.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(h.texts[2 + i].text, in.addressLines[std::size_t(i)]);
    EXPECT_EQ(h.texts[2].pos, QPoint(R - 227, boxBottom + g));
    EXPECT_EQ(h.texts[3].pos, QPoint(R - 227, boxBottom + 2 * g));
    EXPECT_EQ(h.texts[4].pos, QPoint(R - 227, boxBottom + 3 * g));
    EXPECT_EQ(h.texts[5].pos, QPoint(R, boxBottom + 4 * g));
    EXPECT_EQ(h.texts[5].anchor, TAnchor::RightTop);
    EXPECT_EQ(h.dateBottom, boxBottom + 4 * g + FontPixels(8) + 2);

    // An address line wider than the logo (40 characters, 280 units) moves
    // the block left so that it ends at the right print edge.
    THeaderInput lang = in;
    lang.addressLines[1] = QString(40, QLatin1Char('x'));
    const THeaderLayout hl = LayoutHeader(u, lang, &FakeMeasure);
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(hl.texts[std::size_t(i)].pos.x(), R - 280) << i;

    // Five rows one line apart; values right of the widest label plus 10 %.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(h.rowTops[i], boxBottom + g + i * g) << i;
        EXPECT_EQ(h.texts[6 + i].pos, QPoint(L, h.rowTops[i])) << i;
        EXPECT_EQ(h.texts[11 + i].pos, QPoint(L + qRound(12 * 7 * 1.1), h.rowTops[i])) << i;
        EXPECT_EQ(h.texts[11 + i].text, in.values[i]);
    }
    // The rule under the fifth row, which lies lower than the date here.
    EXPECT_EQ(h.rule, QLine(L, h.rowTops[4] + g, R, h.rowTops[4] + g));
    EXPECT_GT(h.rule.y1(), h.dateBottom);
    // The header ends above the document's content.
    EXPECT_LT(h.rule.y1(), u.ContentRect().top());
}

TEST(HeaderLayout, LongValuesEndBeforeTheAddressBlockAndTheDate) {
    const TPrintUnits u(kA4, TPrintMargins{});
    THeaderInput in;
    in.logoSize = QSize(480, 120);
    in.labels = {QStringLiteral("Nr.:"), QStringLiteral("Bezeichnung:"), QStringLiteral("Abschnitt:"),
                 QStringLiteral("Trasse:"), QStringLiteral("Bearbeiter:")};
    // 80 characters, as many as the designation takes; a short one stays whole
    const QString lang = QStringLiteral("Neubau Klinikum Nord, Haus C, Technikzentrale und Versorgungsgang Ebene -1, West");
    ASSERT_EQ(lang.size(), 80);
    in.values = {QStringLiteral("4711"), lang, lang, lang, lang};
    in.dateText = QStringLiteral("18.12.2026");
    in.addressLines = {QStringLiteral("Firma"), QStringLiteral("Weg 1, 12345 Ort"), QStringLiteral("www.firma.de")};
    const THeaderLayout h = LayoutHeader(u, in, &FakeMeasure);

    // By hand with 7 units a character: L = 75, R = 718, the address block
    // at R - 227 = 491 (its lines are narrower than the logo), the date
    // 10 x 7 = 70 wide at the right edge (left 648); two blanks (14) apart:
    // the values of rows 0 to 3 end at 491 - 14 = 477. The widest label
    // (12 characters) puts the values at 75 + 84 x 1.1 = 167 (rounded), so
    // 310 units hold 44 characters: 41 and "...".
    const int valueX = 75 + qRound(84 * 1.1);
    ASSERT_EQ(valueX, 167);
    EXPECT_EQ(h.texts[11].text, QStringLiteral("4711"));
    for (int i = 1; i <= 3; ++i) {
        const TTextItem& v = h.texts[std::size_t(11 + i)];
        EXPECT_EQ(v.pos.x(), valueX);
        EXPECT_EQ(v.text, lang.left(41).trimmed() + QStringLiteral("...")) << i;
        EXPECT_LE(v.pos.x() + FakeMeasure(v.font, v.text).width(), 477) << i;
    }
    // the fifth row lies below the date: the value reaches to the right
    // edge, 551 units or 78 characters, 75 and "..."
    ASSERT_GE(h.rowTops[4], h.dateBottom);
    EXPECT_EQ(h.texts[15].text, lang.left(75).trimmed() + QStringLiteral("..."));
    EXPECT_LE(valueX + FakeMeasure(h.texts[15].font, h.texts[15].text).width(), 718);
    EXPECT_EQ(GekuerzterText(QStringLiteral("abc"), 21, [](const QString& t) { return int(t.size()) * 7; }),
              QStringLiteral("abc"));
}

TEST(HeaderLayout, RuleGoesBelowTheDateWhenTheTableIsShorter) {
    const TPrintUnits u(kA4, TPrintMargins{});
    THeaderInput in;
    in.logoSize = QSize(480, 120);
    in.dateText = QStringLiteral("17.12.26");
    in.addressLines = {QStringLiteral("Firma"), QStringLiteral("Werkstraße 12, D-12345 Musterstadt"),
                       QStringLiteral("www.firma.de")};
    // Empty labels and values: the rows have no height.
    const THeaderLayout h = LayoutHeader(u, in, &FakeMeasure);
    EXPECT_EQ(h.rowTops[4], h.rowTops[0]);
    EXPECT_EQ(h.rule.y1(), h.dateBottom);
}

TEST(HeaderLayout, MissingLogoKeepsNoBoxHeightButTheSameWidth) {
    const TPrintUnits u(kA4, TPrintMargins{});
    THeaderInput in;
    const THeaderLayout h = LayoutHeader(u, in, &FakeMeasure);
    EXPECT_EQ(h.logoBox.width(), 227);
    EXPECT_EQ(h.logoBox.height(), 0);
}

TEST(FooterLayout, PlacesFooterPageVersionAndProjectOnTheirLines) {
    const TPrintUnits u(kA4, TPrintMargins{});
    TFooterInput in;
    in.footerText = QStringLiteral("Alle Angaben ohne Gewähr");
    in.pageLabel = QStringLiteral("Seite");
    in.pageNumber = 3;
    in.versionText = QStringLiteral("Kolvanti 3.1 Build 402.1.2.3");
    in.projectFile = QStringLiteral("/home/planer/Projekte/Klinikum.kvt");
    const TFooterLayout f = LayoutFooter(u, in, &FakeMeasure);

    const int L = 75, R = 718;
    const int h = FontPixels(7) + 2;
    const int y0 = 19, y1 = y0 + 2 * h;
    ASSERT_EQ(f.texts.size(), 3u);
    EXPECT_EQ(f.texts[0].pos, QPoint(L, y0));
    EXPECT_EQ(f.texts[0].anchor, TAnchor::LeftBottom);
    EXPECT_EQ(f.texts[1].text, QStringLiteral("Seite 3"));
    EXPECT_EQ(f.texts[1].pos, QPoint((L + R) / 2, y1));
    EXPECT_EQ(f.texts[1].anchor, TAnchor::CenterBottom);
    EXPECT_EQ(f.texts[2].pos, QPoint(L, y1));
    // The project box starts half a page text plus half a blank right of the centre.
    const int xc = (L + R) / 2 + (8 * 7) / 2;
    EXPECT_EQ(f.projectBox.left(), xc);
    EXPECT_EQ(f.projectBox.right() + 1, R);
    EXPECT_EQ(f.projectBox.bottom() + 1, y1);
    EXPECT_EQ(f.projectText, in.projectFile); // short enough: unchanged
    EXPECT_TRUE(f.projectFits);
}

TEST(FooterLayout, LongProjectPathIsShortenedInsideThePath) {
    const TPrintUnits u(kA4, TPrintMargins{});
    TFooterInput in;
    in.projectFile = QStringLiteral("/home/planer/Projekte/2026/Klinikum Nord/Bauabschnitt 2/Haustechnik/"
                                    "Sanitaer/Trassen Untergeschoss/Klinikum Nord UG.kvt");
    const TFooterLayout f = LayoutFooter(u, in, &FakeMeasure);
    EXPECT_NE(f.projectText, in.projectFile);
    EXPECT_TRUE(f.projectText.startsWith(QStringLiteral("/home/planer")));
    EXPECT_TRUE(f.projectText.endsWith(QStringLiteral("...") + QStringLiteral("/Klinikum Nord UG.kvt")));
    EXPECT_LE(f.projectText.size() * 7, f.projectBox.width());
    EXPECT_TRUE(f.projectFits);
}

TEST(PathEllipsis, KeepsBeginningAndLastComponent) {
    const auto w = [](const QString& s) { return int(s.size()); };
    struct Case {
        QString path;
        int width;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/a/b/c.kvt"), 10, QStringLiteral("/a/b/c.kvt")},
        {QStringLiteral("/abcdef/ghij/file.kvt"), 16, QStringLiteral("/abc.../file.kvt")},
        {QStringLiteral("C:\\Projekte\\Haus\\Plan.kvt"), 15, QStringLiteral("C:\\...\\Plan.kvt")},
        // Not even the file name fits: its ending stays.
        {QStringLiteral("/x/averyveryverylongname.kvt"), 12, QStringLiteral("...uname.kvt").right(12)},
        {QStringLiteral("nameonly.kvt"), 8, QStringLiteral("...e.kvt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString out = PathEllipsis(c.path, c.width, w);
        EXPECT_LE(out.size(), c.width);
        if (c.path.size() > c.width) {
            EXPECT_TRUE(out.contains(QStringLiteral("...")));
        }
        EXPECT_EQ(out.right(4), c.path.right(4));
    }
    EXPECT_EQ(PathEllipsis(cases[1].path, 16, w), cases[1].expected);
    EXPECT_EQ(PathEllipsis(cases[2].path, 15, w), cases[2].expected);
}

TEST(ZoomLayout, A4AtHundredPercentIs793By1122) {
    TZoomInput in;
    in.item = 6; // 100 %
    in.clientSize = QSize(1000, 700);
    in.boxSize = QSize(1000, 700);
    in.metrics = kA4;
    const TZoomLayout z = LayoutZoom(in);
    EXPECT_DOUBLE_EQ(z.zoom, 1.0);
    EXPECT_EQ(z.page1.size(), QSize(793, 1122));
    EXPECT_FALSE(z.pageSizeDown);
    EXPECT_FALSE(z.pageWidthDown);
    // Wider than the page: centred horizontally; taller: 10 from the top.
    EXPECT_EQ(z.contain, QSize(999, 1142));
    EXPECT_EQ(z.page1.topLeft(), QPoint(999 / 2 - 793 / 2, 10));
    EXPECT_TRUE(z.scrollBars);
}

TEST(ZoomLayout, ItemsChooseTheFactor) {
    struct Case {
        int item;
        double expected;
        bool pageSize, pageWidth;
    };
    const double paperHIn = 7016.0 / 600, paperWIn = 4961.0 / 600;
    const Case cases[] = {
        {-1, (700 - 20) / 96.0 / paperHIn, true, false}, // no selection: whole page
        {0, (700 - 20) / 96.0 / paperHIn, true, false},
        {1, (1000 - 20) / 96.0 / paperWIn, false, true},
        {2, 2.75, false, false},
        {3, 0.25, false, false},
        {11, 4.0, false, false},
        {12, 1.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TZoomInput in;
        in.item = c.item;
        in.customZoom = 2.75;
        in.twoPages = true;
        in.clientSize = QSize(1000, 700);
        in.boxSize = QSize(1000, 700);
        in.metrics = kA4;
        const TZoomLayout z = LayoutZoom(in);
        EXPECT_DOUBLE_EQ(z.zoom, c.expected);
        EXPECT_EQ(z.pageSizeDown, c.pageSize);
        EXPECT_EQ(z.pageWidthDown, c.pageWidth);
        // Two pages only at whole-page zoom.
        EXPECT_EQ(z.twoPages, c.item <= 0);
    }
}

TEST(ZoomLayout, TwoPagesStandSideBySideCentred) {
    TZoomInput in;
    in.item = kZoomWholePage;
    in.twoPages = true;
    in.clientSize = QSize(1200, 800);
    in.boxSize = QSize(1200, 800);
    in.metrics = kA4;
    const TZoomLayout z = LayoutZoom(in);
    ASSERT_TRUE(z.twoPages);
    EXPECT_EQ(z.page1.height(), 780);
    EXPECT_EQ(z.page2.top(), z.page1.top());
    EXPECT_EQ(z.page2.left(), z.page1.right() + 1 + 20);
    const int c = 2 * (z.page1.width() + 20);
    EXPECT_EQ(z.page1.left(), z.contain.width() / 2 - (c - 20) / 2);
    EXPECT_FALSE(z.scrollBars);
    // The page and its 20-unit frame fill the client height exactly; the
    // pages are narrower than the client, so the panel fills its width.
    EXPECT_EQ(z.contain, QSize(1199, 800));
}

TEST(MouseZoom, StopsAtTheLimits) {
    EXPECT_DOUBLE_EQ(MouseZoom(1.0, true), 1.5);
    EXPECT_DOUBLE_EQ(MouseZoom(1.5, false), 1.0);
    EXPECT_DOUBLE_EQ(MouseZoom(20.0, true), 20.0);
    EXPECT_DOUBLE_EQ(MouseZoom(19.0, true), 28.5);
    EXPECT_DOUBLE_EQ(MouseZoom(0.1, false), 0.1);
    EXPECT_DOUBLE_EQ(MouseZoom(0.12, false), 0.08);
    double z = 1.0;
    for (int i = 0; i < 50; ++i)
        z = MouseZoom(z, true);
    EXPECT_GE(z, 20.0);
    EXPECT_LT(z, 30.0);
    EXPECT_EQ(CentreScroll(QSize(100, 200), QSize(150, 300), QPoint(50, 100), QSize(60, 80)), QPoint(45, 110));
}

TEST(GridLines, LieOnThePaperEveryInchOrCentimetre) {
    const std::vector<QLine> inch = GridLines(kA4, true);
    // 8.27 in wide: 8 vertical lines; 11.69 in high: 12 horizontal lines.
    ASSERT_EQ(inch.size(), 8u + 12u);
    EXPECT_EQ(inch[0], QLine(600, 0, 600, 7016));
    EXPECT_EQ(inch[8], QLine(0, 600, 4961, 600));
    const std::vector<QLine> cm = GridLines(kA4, false);
    ASSERT_EQ(cm.size(), 21u + 30u);
    EXPECT_EQ(cm[0].x1(), 236);
    EXPECT_EQ(cm[20].x1(), 4961);
    EXPECT_TRUE(GridLines(TPrinterMetrics{}, true).empty());
}

TEST(Paging, ButtonsAndStatusFollowThePage) {
    struct Case {
        int current, count;
        TPagingState expected;
    };
    const Case cases[] = {
        {0, 0, {false, false, false, false, false}}, // empty document
        {0, 1, {false, false, false, false, false}}, // one page
        {0, 3, {false, false, true, true, true}},
        {1, 3, {true, true, true, true, true}},
        {2, 3, {true, true, false, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagingState(c.current, c.count), c.expected) << c.current << "/" << c.count;

    EXPECT_EQ(PageStatusText(QStringLiteral("Seite"), QStringLiteral("von"), 0, 0), QStringLiteral("Seite 1 von 0"));
    EXPECT_EQ(PageStatusText(QStringLiteral("Seite"), QStringLiteral("von"), 4, 12), QStringLiteral("Seite 5 von 12"));
    // Translated texts are joined as they stand, never used as a format.
    EXPECT_EQ(PageStatusText(QStringLiteral("%1 %d"), QStringLiteral("%s"), 0, 2), QStringLiteral("%1 %d 1 %s 2"));
}

TEST(PageRange, IsClampedToExistingPages) {
    EXPECT_EQ(ClampPageRange(2, 9999, 5).from, 2);
    EXPECT_EQ(ClampPageRange(2, 9999, 5).to, 5);
    EXPECT_EQ(ClampPageRange(0, 1, 5).from, 1);
    EXPECT_TRUE(ClampPageRange(6, 9999, 5).IsEmpty());
    EXPECT_TRUE(ClampPageRange(1, 9999, 0).IsEmpty());
}
