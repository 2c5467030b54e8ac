// Laying a print document out into pages and printing it: page counts,
// header and footer positions on the rendered page, pictures sized in
// inches, the missing logo, cancelling and the printer errors.

#include "preview/HTMLPreview.h"
#include "platform/KvError.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kvpreview;

namespace {

const QString kProgramDir = QStringLiteral(KV_SOURCE_DIR "/data/");

// A print document like the one of two calculated routes: per route a cover
// with a picture sized in inches, a result table and a parts list, each route
// starting on a new page.
QString TwoRouteDocument(const QString& pictureFile) {
    QString html = QStringLiteral("<html><head><style>td { padding: 2px; } h1 { font-size: 16pt; }</style></head>"
                                  "<body bgcolor=\"#FFFFFF\">");
    for (int route = 1; route <= 2; ++route) {
        html += QStringLiteral("<h1%1>Trasse %2</h1>")
                    .arg(route > 1 ? QStringLiteral(" style=\"page-break-before: always\"") : QString())
                    .arg(route);
        html += QStringLiteral("<p><img src=\"%1\" width=\"1.0000000in\" height=\"0.5000000in\"></p>").arg(pictureFile);
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\">");
        for (int row = 0; row < 40; ++row)
            html += QStringLiteral("<tr><td>Auflager %1</td><td>%2 kN</td><td>%3 kNm</td></tr>")
                        .arg(row)
                        .arg(1.25 * row, 0, 'f', 3)
                        .arg(0.5 * row, 0, 'f', 3);
        html += QStringLiteral("</table><h2>Montagestückliste</h2><ul>");
        for (int item = 0; item < 25; ++item)
            html += QStringLiteral("<li>Artikel %1 Schiene 41/41, Länge 1000 mm</li>").arg(1000 + item);
        html += QStringLiteral("</ul>");
    }
    return html + QStringLiteral("</body></html>");
}

class PreviewPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A solid red picture whose file name has blanks, as the report writes them.
        picture = dir.filePath(QStringLiteral("  0_t0_System.png"));
        QImage img(150, 75, QImage::Format_RGB32);
        img.fill(QColor(255, 0, 0));
        ASSERT_TRUE(img.save(picture));
        htmlFile = dir.filePath(QStringLiteral("print.htm"));
        QFile f(htmlFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TwoRouteDocument(picture).toUtf8());
    }

    static void Fill(THTMLPreview& viewer) {
        viewer.SetReserved(1);
        viewer.SetProjectFile(QStringLiteral("/home/planer/Projekte/Klinikum Nord.kvt"));
        viewer.SetVersionText(QStringLiteral("Kolvanti 3.1 Build 402.7.8.9"));
        viewer.SetHeaderLabels({QStringLiteral("Nr.:"), QStringLiteral("Bezeichnung:"), QStringLiteral("Abschnitt:"),
                                QStringLiteral("Trasse:"), QStringLiteral("Bearbeiter:")});
        viewer.SetHeaderValues({QStringLiteral("4711"), QStringLiteral("Klinikum"), QStringLiteral("BA 2"),
                                QStringLiteral("Trasse 1"), QStringLiteral("M. Muster")});
    }

    // Renders page index at 96 dpi on a white sheet.
    static QImage Render(const TMetaFilePrinter& mfp, int index) {
        const TPrinterMetrics& m = mfp.Metrics();
        QImage img(m.paperW, m.paperH, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.translate(m.offX, m.offY);
        mfp.DrawPage(p, index);
        return img;
    }

    static bool Dark(QRgb c) { return qGray(c) < 128; }
    static int DarkInRow(const QImage& img, int y, int x0, int x1) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += Dark(img.pixel(x, y));
        return n;
    }
    static int DarkInRect(const QImage& img, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            n += DarkInRow(img, y, r.left(), r.right());
        return n;
    }
    static QRect RedBox(const QImage& img) {
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 220 && c.green() < 40 && c.blue() < 40)
                    box = box.united(QRect(x, y, 1, 1));
            }
        return box;
    }
    static int PdfPages(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        const QString text = QString::fromLatin1(f.readAll());
        return int(text.count(page));
    }

    QTemporaryDir dir;
    QString picture;
    QString htmlFile;
    const TPrinterMetrics a4at96 = TPrinterMetrics::Paper(210, 297, 96);
};

} // namespace

TEST_F(PreviewPages, LayoutIsStableAndMatchesThePrintedPdf) {
    THTMLPreview viewer(kProgramDir);
    Fill(viewer);
    viewer.LoadHtmlFile(htmlFile);
    ASSERT_FALSE(viewer.Logo.isNull()) << viewer.LogoError().toStdString();

    TMetaFilePrinter first;
    viewer.PreviewPages(first, TPrinterMetrics::Paper(210, 297, 600));
    TMetaFilePrinter second;
    viewer.PreviewPages(second, TPrinterMetrics::Paper(210, 297, 600));
    EXPECT_GE(first.AvailablePages(), 4); // two routes, each over more than one page
    EXPECT_EQ(first.AvailablePages(), second.AvailablePages());

    // The layout does not depend on the printer's resolution.
    TMetaFilePrinter screen;
    viewer.PreviewPages(screen, a4at96);
    EXPECT_EQ(screen.AvailablePages(), first.AvailablePages());

    for (int run = 0; run < 2; ++run) {
        const QString pdf = dir.filePath(QStringLiteral("run%1.pdf").arg(run));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            EXPECT_EQ(viewer.PrintPages(writer, 1, 9999), first.AvailablePages());
        }
        EXPECT_EQ(PdfPages(pdf), first.AvailablePages()) << "run " << run;
        if (const QByteArray keep = qgetenv("KV_PREVIEW_KEEP_PDF"); !keep.isEmpty() && run == 0) {
            QFile::remove(QString::fromLocal8Bit(keep));
            QFile::copy(pdf, QString::fromLocal8Bit(keep));
        }
    }
}

TEST_F(PreviewPages, PrintsOnlyTheChosenRange) {
    THTMLPreview viewer(kProgramDir);
    viewer.LoadHtmlFile(htmlFile);
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, a4at96);
    const int pages = mfp.AvailablePages();
    ASSERT_GE(pages, 3);

    const QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        EXPECT_EQ(viewer.PrintPages(writer, 2, 9999), pages - 1); // from page 2 to the end
    }
    EXPECT_EQ(PdfPages(pdf), pages - 1);
    {
        QPdfWriter writer(pdf);
        EXPECT_EQ(viewer.PrintPages(writer, 2, 3), 2);
    }
    {
        QPdfWriter writer(pdf);
        EXPECT_EQ(viewer.PrintPages(writer, pages + 1, 9999), 0); // nothing beyond the last page
    }
}

TEST_F(PreviewPages, PicturesSizedByTheMarkupAreDecodedWhenTheirPageIsPainted) {
    THTMLPreview viewer(kProgramDir);
    viewer.LoadHtmlFile(htmlFile);
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, a4at96);
    EXPECT_EQ(mfp.DecodedPictures(), 0);  // the layout takes the size from the markup
    const QRect box = RedBox(Render(mfp, 0));
    EXPECT_NEAR(box.width(), 96, 1);  // the picture is painted at that size
    EXPECT_EQ(mfp.DecodedPictures(), 1);
    RedBox(Render(mfp, 0));
    EXPECT_EQ(mfp.DecodedPictures(), 1);  // and kept

    // a picture without a size in the markup is decoded for the layout
    THTMLPreview ohne(kProgramDir);
    ohne.LoadHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(picture), dir.path());
    TMetaFilePrinter mfp2;
    ohne.PreviewPages(mfp2, a4at96);
    EXPECT_EQ(mfp2.DecodedPictures(), 1);
    EXPECT_NEAR(RedBox(Render(mfp2, 0)).width(), 150, 1);
}

TEST_F(PreviewPages, PartsLaidOutApartGiveThePagesOfTheWhole) {
    // the same document once split at the routes' page breaks and once whole
    // (the break written so that it is not split at)
    QFile f(htmlFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    ASSERT_TRUE(html.contains(QString::fromLatin1(kSeitenwechsel)));
    QString ganz = html;
    ganz.replace(QString::fromLatin1(kSeitenwechsel), QStringLiteral("<h1 style=\"page-break-before:always\">"));
    ASSERT_EQ(SplitAtPageBreaks(ganz).size(), 1u);
    for (const int dpi : {96, 600}) {
        const TPrinterMetrics m = TPrinterMetrics::Paper(210, 297, dpi);
        THTMLPreview geteilt(kProgramDir), einteilig(kProgramDir);
        geteilt.LoadHtml(html, dir.path());
        einteilig.LoadHtml(ganz, dir.path());
        TMetaFilePrinter a, b;
        geteilt.PreviewPages(a, m);
        einteilig.PreviewPages(b, m);
        EXPECT_EQ(a.AvailablePages(), b.AvailablePages()) << dpi;
    }
    // every page of the split layout paints: the second route's heading on
    // the first page after the first route's pages
    THTMLPreview viewer(kProgramDir);
    viewer.LoadHtml(html, dir.path());
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, a4at96);
    // the first page paints from the layout that counted its pages
    EXPECT_GT(DarkInRect(Render(mfp, 0), QRect(0, 0, 793, 1122)), 0);
    EXPECT_EQ(mfp.ZumMalenGelegt(), 0);
    for (int i = 0; i < mfp.AvailablePages(); ++i)
        EXPECT_GT(DarkInRect(Render(mfp, i), QRect(0, 0, 793, 1122)), 0) << i;
    // a piece is laid out for painting at most once
    const int gelegt = mfp.ZumMalenGelegt();
    EXPECT_GE(mfp.Stuecke(), int(SplitAtPageBreaks(html).size()));
    EXPECT_LE(gelegt, mfp.Stuecke() - 1);
    for (int i = 0; i < mfp.AvailablePages(); ++i)
        Render(mfp, i);
    EXPECT_EQ(mfp.ZumMalenGelegt(), gelegt);
}

TEST_F(PreviewPages, PrintingWithThePreviewsPrinterPrintsThePreviewsLayout) {
    THTMLPreview viewer(kProgramDir);
    viewer.LoadHtmlFile(htmlFile);
    const QString pdf = dir.filePath(QStringLiteral("reuse.pdf"));
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, TPrinterMetrics::FromDevice(writer));
    const int pages = mfp.AvailablePages();
    ASSERT_GE(pages, 3);
    // the document changes after the preview was laid out: the preview's
    // pages are what is printed, without a new layout
    viewer.LoadHtml(QStringLiteral("<p>kurz</p>"), dir.path());
    EXPECT_EQ(viewer.PrintPages(writer, 1, 9999, &mfp), pages);
    // another printer's figures: laid out anew
    QPdfWriter anderer(dir.filePath(QStringLiteral("other.pdf")));
    anderer.setResolution(300);
    anderer.setPageSize(QPageSize(QPageSize::A5));
    EXPECT_EQ(viewer.PrintPages(anderer, 1, 9999, &mfp), 1);
    // a layout that was cancelled is not printed as it is
    TMetaFilePrinter abgebrochen;
    THTMLPreview lang(kProgramDir);
    lang.LoadHtmlFile(htmlFile);
    lang.OnPageProgress = [](int page, bool& stop) { stop = page == 1; };
    lang.PreviewPages(abgebrochen, TPrinterMetrics::FromDevice(writer));
    lang.OnPageProgress = nullptr;
    EXPECT_EQ(lang.PrintPages(writer, 1, 9999, &abgebrochen), pages);
}

TEST_F(PreviewPages, HeaderAndFooterStandAtTheirPositions) {
    THTMLPreview viewer(kProgramDir);
    Fill(viewer);
    viewer.LoadHtmlFile(htmlFile);
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, a4at96);
    ASSERT_GE(mfp.AvailablePages(), 2);

    const TPrintUnits units(a4at96, viewer.Margins());
    THeaderInput in;
    in.logoSize = viewer.Logo.size();
    in.labels = viewer.HeaderLabels;
    in.values = viewer.HeaderValues;
    in.dateText = QStringLiteral("17.12.2026");
    const THeaderLayout header = LayoutHeader(units, in, &THTMLPreview::MeasureText);
    const QRect content = units.ContentRect();
    const int L = units.PrintLeft(), R = units.PrintRight();

    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QImage img = Render(mfp, page);
        if (qEnvironmentVariableIsSet("KV_PREVIEW_KEEP_PNG"))
            img.save(qEnvironmentVariable("KV_PREVIEW_KEEP_PNG") + QString::number(page) + QStringLiteral(".png"));

        // The rule runs across the print width, below the header and above the content.
        const int ruleY = header.rule.y1();
        EXPECT_GT(DarkInRow(img, ruleY, L, R - 1), (R - L) * 9 / 10);
        EXPECT_LT(ruleY, content.top());
        EXPECT_EQ(DarkInRect(img, QRect(QPoint(L, ruleY + 2), QPoint(R - 1, content.top() - 1))), 0);

        // The title at the top-left, 2 cm below the paper's edge.
        EXPECT_GT(DarkInRect(img, QRect(L, units.PrintTop(), 150, 24)), 50);
        EXPECT_EQ(DarkInRect(img, QRect(0, 0, img.width(), units.PrintTop() - 1)), 0);

        // The logo: blue inside its box at the right edge.
        const QColor logo = img.pixelColor(header.logoBox.left() + 3, header.logoBox.top() + 3);
        EXPECT_GT(logo.blue(), logo.red() + 60);
        EXPECT_EQ(header.logoBox.right() + 1, R);

        // Nothing of the document outside the content area's sides.
        EXPECT_EQ(DarkInRect(img, QRect(QPoint(0, content.top()), QPoint(L - 2, content.bottom()))), 0);
        EXPECT_EQ(DarkInRect(img, QRect(QPoint(R + 1, content.top()), QPoint(img.width() - 1, content.bottom()))), 0);

        // The footer: footer text and version left, page number centred, the
        // project path right, all below the content area and above the paper's edge.
        const int fy = units.FooterOrigin();
        const int y1 = fy + 19 + 2 * THTMLPreview::MeasureText({7, false}, viewer.FooterText).height();
        const QRect pageText(QPoint((L + R) / 2 - 30, y1 - 14), QPoint((L + R) / 2 + 30, y1));
        EXPECT_GT(DarkInRect(img, pageText), 10);
        EXPECT_GT(DarkInRect(img, QRect(QPoint(L, y1 - 12), QPoint(L + 100, y1))), 10);    // version text
        EXPECT_GT(DarkInRect(img, QRect(QPoint(R - 100, y1 - 12), QPoint(R - 1, y1))), 10); // project path
        EXPECT_EQ(DarkInRect(img, QRect(QPoint(0, y1 + 2), QPoint(img.width() - 1, img.height() - 1))), 0);
    }
}

TEST_F(PreviewPages, PicturesSizedInInchesAreHonoured) {
    THTMLPreview viewer(kProgramDir);
    viewer.LoadHtmlFile(htmlFile);
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, a4at96);
    const QRect box = RedBox(Render(mfp, 0));
    // 1 x 0.5 inch at 96 units per inch, whatever the picture's own 150 x 75 pixels.
    EXPECT_NEAR(box.width(), 96, 1);
    EXPECT_NEAR(box.height(), 48, 1);
}

TEST_F(PreviewPages, PicturesSizedInTheirStyleAreHonoured) {
    // the result pages give their print pictures' sizes in the style
    THTMLPreview viewer(kProgramDir);
    viewer.LoadHtml(QStringLiteral("<p class=\"bild\"><img src=\"%1\" style=\"width: 1.0000000in; height: "
                                   "0.5000000in\" alt=\"\"></p>")
                        .arg(picture),
                    dir.path());
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, a4at96);
    const QRect box = RedBox(Render(mfp, 0));
    EXPECT_NEAR(box.width(), 96, 1);
    EXPECT_NEAR(box.height(), 48, 1);
}

TEST_F(PreviewPages, MissingLogoPrintsWithoutIt) {
    THTMLPreview viewer(dir.filePath(QStringLiteral("nowhere/")));
    EXPECT_TRUE(viewer.Logo.isNull());
    EXPECT_FALSE(viewer.LogoError().isEmpty());
    EXPECT_TRUE(viewer.LogoFile().endsWith(QStringLiteral("image1/Tornelvu_Bef_4.jpg")));
    viewer.LoadHtmlFile(htmlFile);
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, a4at96);
    ASSERT_GE(mfp.AvailablePages(), 1);
    const QImage img = Render(mfp, 0);
    const TPrintUnits units(a4at96, viewer.Margins());
    // The title is there, the logo's corner is white.
    EXPECT_GT(DarkInRect(img, QRect(units.PrintLeft(), units.PrintTop(), 150, 24)), 50);
    const int boxLeft = units.PrintRight() - 227;
    EXPECT_EQ(DarkInRect(img, QRect(boxLeft, units.PrintTop(), 227, 20)), 0);
}

TEST_F(PreviewPages, FailuresAndCancel) {
    THTMLPreview viewer(kProgramDir);
    EXPECT_THROW(viewer.LoadHtmlFile(dir.filePath(QStringLiteral("missing.htm"))), EKolvanti);

    viewer.LoadHtmlFile(htmlFile);
    TMetaFilePrinter mfp;
    try {
        viewer.PreviewPages(mfp, TPrinterMetrics{});
        ADD_FAILURE() << "no printer figures must fail";
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Printer not available");
    }
    EXPECT_EQ(mfp.AvailablePages(), 0);

    // The page event sees 0 at the start, then every finished page; stop ends the run.
    std::vector<int> seen;
    viewer.OnPageProgress = [&seen](int page, bool& stop) {
        seen.push_back(page);
        stop = page == 2;
    };
    viewer.PreviewPages(mfp, a4at96);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mfp.AvailablePages(), 2);

    // Stopped before the first page: nothing laid out.
    viewer.OnPageProgress = [](int, bool& stop) { stop = true; };
    viewer.PreviewPages(mfp, a4at96);
    EXPECT_EQ(mfp.AvailablePages(), 0);
}

TEST_F(PreviewPages, EmptyDocumentHasNoPages) {
    THTMLPreview viewer(kProgramDir);
    viewer.LoadHtml(QString(), dir.path());
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, a4at96);
    EXPECT_EQ(mfp.AvailablePages(), 0);
    const QImage img = Render(mfp, 0); // draws nothing
    EXPECT_EQ(DarkInRect(img, img.rect()), 0);
}

TEST(PreviewMarkup, PhysicalPictureSizesBecomeUnits) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {R"(<img src="a b.gif" width="1.5000000in" height="0.5000000in">)",
         R"(<img src="a b.gif" width="144.00" height="48.00">)"},
        {R"(<IMG SRC=x.gif WIDTH=2.54cm HEIGHT=10mm>)", R"(<IMG SRC=x.gif WIDTH=96.00 HEIGHT=37.80>)"},
        // the layout honours attributes only: a size in the style is given as attributes too
        {R"(<img src="x.gif" style="width: 1in; height:72pt">)",
         R"(<img src="x.gif" style="width: 96.00px; height:96.00px" width="96.00" height="96.00">)"},
        {R"(<img src="x.gif" style="width: 0.5in; height: 2.54cm" alt=""/>)",
         R"(<img src="x.gif" style="width: 48.00px; height: 96.00px" alt="" width="48.00" height="96.00"/>)"},
        // Pixels and sizes outside pictures stay as written.
        {R"(<img src="x.gif" width="120" height="40">)", R"(<img src="x.gif" width="120" height="40">)"},
        {R"(<table width="2in"><tr><td>1in</td></tr></table>)", R"(<table width="2in"><tr><td>1in</td></tr></table>)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HonourPhysicalSizes(QString::fromUtf8(c.in), 96.0), QString::fromUtf8(c.out)) << c.in;
}

TEST(PreviewMarkup, SplitsBeforeEachRoutesPageBreak) {
    const QString kopf = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"Kolvanti.css\"></head><body bgcolor=\"#FFFFFF\">");
    const QString fuss = QStringLiteral("</body></html>");
    const QString html = kopf + QStringLiteral("<h1>A</h1><p>a</p>\n<h1 style=\"page-break-before: always\">B</h1><p>b</p>\n"
                                               "<h1 style=\"page-break-before: always\">C</h1>") + fuss;
    const std::vector<QString> teile = SplitAtPageBreaks(html);
    ASSERT_EQ(teile.size(), 3u);
    EXPECT_EQ(teile[0], kopf + QStringLiteral("<h1>A</h1><p>a</p>\n") + fuss);
    EXPECT_EQ(teile[1], kopf + QStringLiteral("<h1>B</h1><p>b</p>\n") + fuss);
    EXPECT_EQ(teile[2], kopf + QStringLiteral("<h1>C</h1>") + fuss);
    // without the break, or without a body, the document stays whole
    const QString ohne = kopf + QStringLiteral("<h1>A</h1>") + fuss;
    EXPECT_EQ(SplitAtPageBreaks(ohne), std::vector<QString>{ohne});
    EXPECT_EQ(SplitAtPageBreaks(QStringLiteral("<p>x</p>")), std::vector<QString>{QStringLiteral("<p>x</p>")});
}

TEST(PreviewMarkup, DecodesUtf8AndWindows1252) {
    EXPECT_EQ(DecodeHtml(QByteArray("L\xC3\xA4nge")), QStringLiteral("Länge"));
    EXPECT_EQ(DecodeHtml(QByteArray("L\xE4nge \x80")), QStringLiteral("Länge €"));
    EXPECT_EQ(DecodeHtml(QByteArray("\xEF\xBB\xBF\xC3\xB6")), QStringLiteral("ö"));
}
