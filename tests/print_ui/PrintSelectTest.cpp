// The choice dialog, and a print run of two calculated routes through the
// real preview library into a PDF.

#include "tests/print/DruckUmgebung.h"

#include "preview/HTMLPreview.h"
#include "common/MessageVarnik.h"
#include "results/ui/UPrintSelect.h"

#include <QApplication>
#include <QLabel>
#include <QLibrary>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

using namespace drucktest;

namespace {

// Replaces the message display for the length of a test: messages are collected in Meldungen and
// answered with OK at once, so no message box waits for a user.
class PrintSelectTest : public DruckTest {
protected:
    void SetUp() override
    {
        DruckTest::SetUp();
        alterPresenter_ = SetMessagePresenter([this](const TMessageDialogLayout& d) {
            Meldungen << d.message;
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        // The presenter set in SetUp captures this fixture, so the earlier one has to be back
        // before the fixture object goes away.
        SetMessagePresenter(alterPresenter_);
        DruckTest::TearDown();
    }
    QStringList Meldungen;

private:
    TMessagePresenter alterPresenter_;
};

TEST_F(PrintSelectTest, GridShowsRoutesTheUnavailableTextAndTheProjectRow)
{
    // Has to be set before the print object is built, because its options are filled from Geprueft
    // at that point.
    Projekt.Geprueft = {true, false};
    TPrintObj p(&Projekt);
    TFormPrintSelect form;
    form.FillGrid(*p.Options);
    QTableWidget* g = form.StringGridPrintData;
    // Header, two routes and the project row.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("Trasse 1"));
    // The unavailable route shows a text in column 1 in place of a tick box, while its list
    // columns can still be ticked.
    EXPECT_EQ(g->item(2, 1)->text(), ErgebnisText(360));
    EXPECT_FALSE(g->item(2, 1)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(g->item(2, 2)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(g->item(3, 0)->text(), ErgebnisText(796));
    EXPECT_FALSE(g->item(3, 1)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(g->item(3, 3)->flags() & Qt::ItemIsUserCheckable);
    // The headings are labels placed in the cells, as they hold HTML with a line break. The cast
    // gives null if the cell holds another kind of widget.
    auto* kopf = qobject_cast<QLabel*>(g->cellWidget(0, 1));
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(kopf->text(), QStringLiteral("<P align=\"center\">") + ErgebnisText(797) + QStringLiteral("<BR>")
                                + ErgebnisText(798) + QStringLiteral("</P>"));
    EXPECT_EQ(form.windowTitle(), ErgebnisText(805));
    EXPECT_EQ(form.SpeedButtonOK->text(), ErgebnisText(806));
    EXPECT_EQ(g->columnWidth(0), 175);
    EXPECT_EQ(g->rowHeight(0), 40);

    // the user ticks a box; a header click then ticks the whole column
    g->item(1, 2)->setCheckState(Qt::Checked);
    form.StringGridPrintDataClickCell(0, 3);
    form.ReadGrid(*p.Options);
    // Route 1 has 4 from the single tick and 8 from the header click. Route 2 keeps its 2 and
    // gains 8, and the project row gets 8 from the same click.
    EXPECT_EQ(p.Options->Trassen[0].Options, 4 | 8);
    EXPECT_EQ(p.Options->Trassen[1].Options, 2 | 8);
    EXPECT_EQ(p.Options->ProjektOptions, 8);
    EXPECT_EQ(g->item(3, 3)->checkState(), Qt::Checked);

    // With this variable set to a number of milliseconds, the dialog is shown for that long and
    // then closes itself; without it the test goes on with no event loop.
    if (!qEnvironmentVariableIsEmpty("KV_PRINTSELECT_SHOW_MS")) {
        form.show();
        QTimer::singleShot(qEnvironmentVariableIntValue("KV_PRINTSELECT_SHOW_MS"), &form, &QDialog::reject);
        form.exec();
    }
}

TEST_F(PrintSelectTest, OkWithoutATickKeepsTheDialogOpenWithTheMessage)
{
    TPrintObj p(&Projekt);
    TFormPrintSelect form;
    form.FillGrid(*p.Options);
    form.show();
    form.SpeedButtonOKClick();
    ASSERT_EQ(Meldungen.size(), 1);
    EXPECT_EQ(Meldungen[0], ErgebnisText(803) + QLatin1Char(' ') + ErgebnisText(804));
    EXPECT_TRUE(form.isVisible());
    // 0 is also the value of QDialog::Rejected, so this check alone would not show that the dialog
    // is still open; the visibility check above does.
    EXPECT_EQ(form.result(), 0);

    form.StringGridPrintDataClickCell(1, 0);  // the whole first route
    form.SpeedButtonOKClick();
    // Still the one message from the first attempt, so the second OK was accepted without
    // complaint.
    EXPECT_EQ(Meldungen.size(), 1);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(PrintSelectTest, ExecuteStoresTheChoiceOnlyOnOk)
{
    TPrintObj p(&Projekt);
    TFormPrintSelect form;
    EXPECT_FALSE(form.Execute(nullptr));
    // Execute blocks until the dialog closes, so the clicks are queued beforehand and run once the
    // dialog's event loop has started.
    QTimer::singleShot(0, &form, [&] {
        form.StringGridPrintDataClickCell(0, 1);
        form.SpeedButtonOKClick();
    });
    EXPECT_TRUE(form.Execute(p.Options.get()));
    // The header click on column 1 ticks both routes and nothing in the project row, which has no
    // box there.
    EXPECT_EQ(p.Options->Trassen[0].Options, 1);
    EXPECT_EQ(p.Options->Trassen[1].Options, 1);

    // The same form is used a second time with empty options. Column 3 is ticked, project box
    // included, before the dialog is cancelled, so the 0 checked below shows that the ticks were
    // not stored.
    TPrintOption andere(2);
    QTimer::singleShot(0, &form, [&] {
        form.StringGridPrintDataClickCell(0, 3);
        form.SpeedButtonAbbrechen->click();
    });
    EXPECT_FALSE(form.Execute(&andere));
    EXPECT_EQ(andere.ProjektOptions, 0);
}

// Copies the built preview library and the logo into the private program
// folder, so the run loads the library by its absolute path there.
class PreviewLaufTest : public PrintSelectTest {
protected:
    void SetUp() override
    {
        PrintSelectTest::SetUp();
        // QFile::copy does not overwrite an existing file, so the private folder must not hold a
        // library yet.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_PROGRAM_DIR "/libKolvantiPreview.so"),
                                ProgrammPfad + QStringLiteral("libKolvantiPreview.so")));
        // QFile::copy creates no folders, so image1 has to exist before the logo is copied.
        QDir().mkpath(ProgrammPfad + QStringLiteral("image1"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/data/image1/Tornelvu_Bef_4.jpg"),
                                ProgrammPfad + QStringLiteral("image1/Tornelvu_Bef_4.jpg")));
    }
};

// Prints the record through the preview's layout into a PDF; the page count.
int DruckeAlsPdf(const TPreviewData& d, const QString& pdf)
{
    THTMLPreview viewer(ProgrammPfad);
    viewer.SetPreviewData(d);
    viewer.LoadHtmlFile(d.HtmlFile);
    QPdfWriter writer(pdf);
    // Page size and resolution are set before PrintPages, as both decide the area in device pixels
    // that the pages are laid out on.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    // The upper limit of 9999 lies far above the length of this document, so it is printed to its
    // end.
    return viewer.PrintPages(writer, 1, 9999);
}

TEST_F(PreviewLaufTest, TwoRoutesPrintThroughTheLibraryIntoStablePagesWithHeaderAndFooter)
{
    SetDruckAuswahl([](TPrintOption& o) {
        o.Trassen[0].Options = 1 | 4;
        o.Trassen[1].Options = 1 | 8;
        o.ProjektOptions = 8;
        return true;
    });
    QTemporaryDir aus;
    ASSERT_TRUE(aus.isValid());
    std::vector<int> seiten;
    std::vector<TShowHtmlFileProc> procs;
    TPreviewData letzte;
    // Takes the place of the call into the library and draws the PDF itself. This has to happen
    // inside the callback, because Print removes the HTML file once the callback returns.
    SetVorschauAufruf([&](TShowHtmlFileProc proc, const TPreviewData& d) {
        procs.push_back(proc);
        letzte = d;
        ASSERT_TRUE(QFileInfo::exists(d.HtmlFile));
        // The number of page counts so far names the file, so the first run writes lauf0.pdf and
        // the second lauf1.pdf.
        seiten.push_back(DruckeAlsPdf(d, aus.filePath(QStringLiteral("lauf%1.pdf").arg(seiten.size()))));
    });

    TPrintObj erster(&Projekt);
    ASSERT_TRUE(erster.Print());
    QLibrary* bibliothek = PreviewLibrary();
    ASSERT_NE(bibliothek, nullptr);
    EXPECT_EQ(bibliothek->fileName(), ProgrammPfad + QStringLiteral("libKolvantiPreview.so"));
    TPrintObj zweiter(&Projekt);
    ASSERT_TRUE(zweiter.Print());
    EXPECT_EQ(PreviewLibrary(), bibliothek);  // kept, not loaded again

    ASSERT_EQ(procs.size(), 2u);
    EXPECT_NE(procs[0], nullptr);
    // The function passed to the callback must be the one exported by the loaded library, which is
    // resolved here a second time for comparison.
    EXPECT_EQ(procs[1], reinterpret_cast<TShowHtmlFileProc>(bibliothek->resolve(kShowHtmlFileExport)));
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_GT(seiten[0], 10);
    // Equal page counts show that the first run leaves nothing behind that changes the layout of
    // the second.
    EXPECT_EQ(seiten[0], seiten[1]);
    // Both routes have something to print, so the header names the project and not a route.
    EXPECT_EQ(letzte.HeaderValues[3], QStringLiteral("Projekt"));
    EXPECT_FALSE(QFileInfo::exists(letzte.HtmlFile));  // removed after the preview

    // Page 2 at 50 dpi: ink in the header band (above 6.5 cm), in the
    // content and in the footer band (below the 2.5 cm bottom margin), none
    // in the left margin (2 cm) beside the content.
    const QString png = aus.filePath(QStringLiteral("seite"));
    // With -singlefile the tool adds only ".png" to the given name and no page number. If pdftoppm
    // cannot be started, execute returns a negative value and the check below fails.
    const int rc = QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                                QStringLiteral("2"), QStringLiteral("-r"), QStringLiteral("50"),
                                                                QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                                aus.filePath(QStringLiteral("lauf0.pdf")), png});
    ASSERT_EQ(rc, 0);
    const QImage seite(png + QStringLiteral(".png"));
    ASSERT_FALSE(seite.isNull());
    // The temporary folder is deleted at the end of the test; this variable names a file in which
    // the page picture is kept.
    if (!qEnvironmentVariableIsEmpty("KV_PRINT_PAGE_COPY"))
        seite.save(qEnvironmentVariable("KV_PRINT_PAGE_COPY"));
    // About 19.7 pixels per centimetre, so an A4 page is roughly 413 by 585 pixels.
    const double proCm = 50 / 2.54;
    // Counts the pixels darker than grey value 160 in a rectangle given in centimetres from the
    // top left corner. The loops also stop at the picture's edge, so no pixel outside it is read.
    const auto tinte = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = int(y0 * proCm); y < int(y1 * proCm) && y < seite.height(); ++y)
            for (int x = int(x0 * proCm); x < int(x1 * proCm) && x < seite.width(); ++x)
                n += qGray(seite.pixel(x, y)) < 160;
        return n;
    };
    EXPECT_GT(tinte(2.0, 0.5, 19.0, 6.3), 100);   // header with labels, values and logo
    EXPECT_GT(tinte(2.0, 6.6, 19.0, 26.0), 100);  // content
    EXPECT_GT(tinte(0.5, 27.3, 20.5, 29.5), 20);  // footer lines
    // The strip ends at 1.6 cm, which is pixel 31, while the content begins at 2 cm, near pixel
    // 39. Soft glyph edges at the margin therefore do not count as ink.
    EXPECT_EQ(tinte(0.0, 7.0, 1.6, 26.0), 0);     // left margin stays empty
}

}  // namespace
