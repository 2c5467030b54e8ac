// The preview window: layout under the status dialog, paging, zoom, the
// two-page view, the grid, the go-to-page dialog, printing a range, the
// failure and cancel paths of the status dialog, and the library's export
// loaded from the program folder.

#include "preview/HTMLPreview.h"
#include "platform/KvError.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "common/TypeDefPreview.h"
#include "preview/ui/UGoToPage.h"
#include "platform/ui/GanzzahlFeld.h"
#include "preview/ui/UPreviewForm.h"
#include "preview/ui/UPrintStatusForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>

using namespace kvpreview;

namespace {

// Ends in a slash so that a file name can be appended directly, as the library test does with
// kPreviewLibraryFile.
const QString kProgramDir = QStringLiteral(KV_PROGRAM_DIR "/");

// Builds one heading and a 60-row table per route. Headings from the second on force a page break,
// so Document(3) has two forced breaks and no blank page in front. The tests count on the tables
// running over as well: they expect at least four pages from three routes.
QString Document(int routes) {
    QString html = QStringLiteral("<html><body>");
    for (int r = 1; r <= routes; ++r) {
        html += QStringLiteral("<h1%1>Trasse %2</h1><table border=1>")
                    .arg(r > 1 ? QStringLiteral(" style=\"page-break-before: always\"") : QString())
                    .arg(r);
        for (int i = 0; i < 60; ++i)
            html += QStringLiteral("<tr><td>Auflager %1</td><td>%2 kN</td></tr>").arg(i).arg(i * 0.75);
        html += QStringLiteral("</table>");
    }
    return html + QStringLiteral("</body></html>");
}

// Runs `step` every 20 ms while the test waits in a modal loop; `step`
// returns true when it is done.
void Every20ms(std::function<bool()> step) {
    // The timer belongs to the application because this function returns before the first tick.
    // The caller then enters a modal loop, and that loop's event handling drives `step`. Whatever
    // `step` captures by reference must therefore live until it returns true.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (step()) {
            timer->stop();
            // The timer is still emitting its own signal here, so it may only be deleted once
            // control is back in the event loop.
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// Finds the first visible top-level window of type T. Null means that it is not open yet, which
// the polling steps take as "try again at the next tick".
template <class T>
T* Visible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Counts page objects by searching the raw PDF text. A file that cannot be opened gives -1, which
// cannot be mistaken for a page count.
int PdfPages(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead skips "/Type /Pages", the node of the page tree, which would otherwise be
    // counted as one page more.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        InitTypeDefQV(kProgramDir);
        viewer = std::make_unique<THTMLPreview>(kProgramDir);
        viewer->LoadHtml(Document(3), dir.path());
    }
    // Declared before the viewer and so destroyed after it: the folder outlasts the viewer that
    // was given its path.
    QTemporaryDir dir;
    std::unique_ptr<THTMLPreview> viewer;
};

} // namespace

TEST_F(PreviewWindow, PagesAndZooms) {
    // Starts at the opposite of the expected result, so the assertion below proves that the
    // constructor, which runs the layout, has set it.
    bool abort = true;
    TPreviewForm form(nullptr, *viewer, abort);
    ASSERT_FALSE(abort);
    const int pages = form.PageCount();
    ASSERT_GE(pages, 4);
    form.resize(1280, 1000);
    form.show();
    QApplication::processEvents();

    // CurrentPage counts from 0 while the status text counts from 1, so index 0 has to appear as "
    // 1 ".
    EXPECT_EQ(form.CurrentPage, 0);
    EXPECT_FALSE(form.ToolButtonPrev->isEnabled());
    EXPECT_TRUE(form.ToolButtonNext->isEnabled());
    EXPECT_TRUE(form.StatusPanels[0]->text().contains(QStringLiteral(" 1 ")));
    form.ToolButtonNext->click();
    EXPECT_EQ(form.CurrentPage, 1);
    EXPECT_TRUE(form.ToolButtonFirst->isEnabled());
    form.ToolButtonLast->click();
    EXPECT_EQ(form.CurrentPage, pages - 1);
    EXPECT_FALSE(form.ToolButtonNext->isEnabled());
    EXPECT_FALSE(form.ToolButtonLast->isEnabled());
    form.ToolButtonFirst->click();
    EXPECT_EQ(form.CurrentPage, 0);

    // A4 at 100 %: 793 x 1122 pixels at 96 dpi.
    form.ZoomBox->setCurrentIndex(6);
    form.ZoomBoxChange();
    // The size is cut, not rounded: 210 mm at 96 dpi is 793.7 pixels and 297 mm is 1122.5, where
    // rounding the width would give 794.
    EXPECT_EQ(form.PagePanel->size(), QSize(793, 1122));
    EXPECT_EQ(form.StatusPanels[1]->text(), QStringLiteral("100%"));
    if (qEnvironmentVariableIsSet("KV_PREVIEW_SHOT"))
        form.grab().save(qEnvironmentVariable("KV_PREVIEW_SHOT"));

    // Whole page fits the scroll box; the two-page view shows the next page beside it.
    form.ToolButton2Pages->click();
    // The two-page view also changes the zoom: the 100 % item chosen above gives way to item 0,
    // the whole page.
    EXPECT_EQ(form.ZoomBox->currentIndex(), 0);
    EXPECT_TRUE(form.ToolButtonPageSize->isChecked());
    EXPECT_TRUE(form.PagePanel2->isVisible());
    EXPECT_LE(form.PagePanel->height(), form.ScrollBox1->viewport()->height());
    // Any other zoom returns to one page.
    form.ToolButtonPageWidthClick();
    EXPECT_FALSE(form.PagePanel2->isVisible());
    EXPECT_TRUE(form.ToolButtonOnePage->isChecked());
    EXPECT_TRUE(form.ToolButtonPageWidth->isChecked());

    // Mouse zoom goes to the custom item; choosing it later keeps that zoom.
    form.ZoomBox->setCurrentIndex(6);
    form.ZoomBoxChange();
    form.PB1MouseDown(Qt::LeftButton, QPoint(100, 100));
    EXPECT_DOUBLE_EQ(form.Zoom, 1.5);
    EXPECT_EQ(form.ZoomBox->currentIndex(), 2);
    form.PB1MouseDown(Qt::RightButton, QPoint(100, 100));
    EXPECT_DOUBLE_EQ(form.Zoom, 1.0);
    form.PB1MouseDown(Qt::LeftButton, QPoint(100, 100));
    form.ZoomBox->setCurrentIndex(2);
    form.ZoomBoxChange();
    EXPECT_DOUBLE_EQ(form.Zoom, 1.5);
    // 4961 dots at 600 dpi, enlarged by 1.5: 96 * 1.5 * 4961 / 600 = 1190.64, cut to 1190. The
    // factor 1.5 comes early enough to keep the whole calculation in floating point.
    EXPECT_EQ(form.PagePanel->width(), int(96 * 1.5 * 4961 / 600));

    // Whole-page zoom follows the window's size.
    form.ToolButtonPageSizeClick();
    const int before = form.PagePanel->height();
    form.resize(1280, 700);
    // Delivers the pending resize handling; the panel's height is only compared after that.
    QApplication::processEvents();
    EXPECT_LT(form.PagePanel->height(), before);
}

TEST_F(PreviewWindow, GridLiesOnThePaper) {
    bool abort = true;
    TPreviewForm form(nullptr, *viewer, abort);
    ASSERT_FALSE(abort);
    const TPrinterMetrics m = form.Metrics();
    // Multiplies before dividing: at 600 dpi, 4961 * 96 / 600 gives 793, while 96 / 600 taken
    // first would be 0 in whole numbers.
    QImage img(m.paperW * 96 / m.dpiX, m.paperH * 96 / m.dpiY, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the check between the lines below needs real white.
    img.fill(Qt::white);
    form.ToolButtonGrid->setChecked(true);
    form.UnitsBox->setCurrentIndex(1); // centimetres
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&img);
        form.DrawPage(p, img.rect(), 99); // no such page: the grid only
    }
    // One centimetre is 96 / 2.54 = 37.8 pixels, so the third line falls on 113. The comparison
    // point at 123 lies clear of it and well before the fourth line at 151.
    const int x = qRound(96 / 2.54 * 3); // the third centimetre line
    EXPECT_EQ(QColor(img.pixel(x, 5)).red(), 192);
    EXPECT_EQ(QColor(img.pixel(x + 10, 5)), QColor(Qt::white));
}

TEST_F(PreviewWindow, OnePageAndEmptyDocumentDisablePaging) {
    for (const QString& html : {QStringLiteral("<p>Eine Seite</p>"), QString()}) {
        // Replaces the three-route document of the fixture. The form is local to the loop body, so
        // the one from the previous pass is gone before its viewer gets new content.
        viewer->LoadHtml(html, dir.path());
        bool abort = true;
        TPreviewForm form(nullptr, *viewer, abort);
        ASSERT_FALSE(abort);
        form.show();
        QApplication::processEvents();
        for (QToolButton* b : {form.ToolButtonFirst, form.ToolButtonPrev, form.ToolButtonNext, form.ToolButtonLast,
                               form.ToolButtonPageNum})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // "page 1 of 1", or "page 1 of 0" for the empty document.
        EXPECT_EQ(form.StatusPanels[0]->text(),
                  PageStatusText(TranslatedText(612), TranslatedText(613), 0, html.isEmpty() ? 0 : 1));
    }
}

TEST_F(PreviewWindow, GoToPageAcceptsOnlyExistingPages) {
    TGoPageForm dialog(nullptr);
    // Takes the last page first, then the current one. Numbers set by program are pulled into 1 to
    // 5: 99 becomes 5 and 0 becomes 1.
    dialog.SetRange(5, 3);
    EXPECT_EQ(dialog.Value(), 3);
    dialog.PageNum->setValue(99);
    EXPECT_EQ(dialog.Value(), 5);
    dialog.PageNum->setValue(0);
    EXPECT_EQ(dialog.Value(), 1);

    bool abort = true;
    TPreviewForm form(nullptr, *viewer, abort);
    ASSERT_FALSE(abort);
    form.show();
    // Has to be queued before the click handler is called, because that call blocks in the
    // dialog's modal loop until OK is pressed. Page 3 in the dialog is then index 2 in
    // CurrentPage.
    Every20ms([] {
        auto* d = Visible<TGoPageForm>();
        if (!d)
            return false;
        d->PageNum->setValue(3);
        if (qEnvironmentVariableIsSet("KV_PREVIEW_SHOT_DIALOG"))
            d->grab().save(qEnvironmentVariable("KV_PREVIEW_SHOT_DIALOG"));
        d->OKBtn->click();
        return true;
    });
    form.ToolButtonPageNumClick();
    EXPECT_EQ(form.CurrentPage, 2);
}

// Page 70 of 7 is refused with the range instead of showing page 7.
TEST_F(PreviewWindow, GoToAPageBeyondTheLastIsRefusedWithTheRange) {
    TGoPageForm dialog(nullptr);
    dialog.SetRange(7, 2);
    dialog.show();
    QString meldung;
    QTimer antwort;
    // Answers the message box from within its own modal loop, while the OK click below is still
    // waiting for it. The text is saved first, and the timer keeps running because more than one
    // box is expected.
    QObject::connect(&antwort, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            meldung = box->text();
            box->accept();
        }
    });
    antwort.start(10);
    for (const char* seite : {"70", "0"}) {
        // Otherwise the message from "70" could pass for the one expected from "0".
        meldung.clear();
        dialog.PageNum->setFocus();
        // Typing then replaces the old number instead of adding digits to it. Real key presses are
        // used because setValue would limit the number to the range before OK could refuse it.
        dialog.PageNum->selectAll();
        QTest::keyClicks(dialog.PageNum, QString::fromLatin1(seite));
        dialog.OKBtn->click();
        EXPECT_EQ(meldung, QStringLiteral("Bitte eine ganze Zahl von 1 bis 7 eingeben.")) << seite;
        EXPECT_TRUE(dialog.isVisible()) << seite;
        EXPECT_EQ(dialog.result(), 0) << seite;
    }
    dialog.PageNum->selectAll();
    QTest::keyClicks(dialog.PageNum, QStringLiteral("7"));
    // 7 is the upper limit itself and must be accepted: the range includes both ends.
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.Value(), 7);
}

TEST_F(PreviewWindow, CancelDuringLayoutKeepsTheWindowHidden) {
    // Queued before the status dialog's own run starts.
    QTimer::singleShot(0, [] {
        // Fires inside the constructor below, which runs the status dialog in a loop of its own.
        if (auto* s = Visible<TPrnStatusForm>())
            s->CancelButton->click();
    });
    bool abort = false;
    TPreviewForm form(nullptr, *viewer, abort);
    EXPECT_TRUE(abort);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PreviewWindow, LayoutErrorIsShownAndTheDialogWaitsForCancel) {
    TMetaFilePrinter mfp;
    TPrnStatusForm status(nullptr);
    bool sawMessage = false;
    Every20ms([&sawMessage] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            sawMessage = box->text() == QStringLiteral("Printer not available");
            box->accept();
            // Not done yet: closing the message only uncovers the status dialog, and a later tick
            // has to cancel that.
            return false;
        }
        // Waiting for sawMessage makes sure that Cancel ends the dialog only after the error was
        // shown.
        if (auto* s = Visible<TPrnStatusForm>(); s && sawMessage) {
            s->CancelButton->click();
            return true;
        }
        return false;
    });
    bool abort = false;
    // The metrics are left at their defaults, and the run is expected to end in the error message,
    // not in a layout.
    status.DoPreview(*viewer, mfp, TPrinterMetrics{}, abort);
    EXPECT_TRUE(sawMessage);
    EXPECT_TRUE(abort);
    EXPECT_EQ(status.LastError, QStringLiteral("Printer not available"));
}

TEST_F(PreviewWindow, PrintsAPageRangeThroughTheStatusDialog) {
    bool abort = true;
    TPreviewForm form(nullptr, *viewer, abort);
    ASSERT_FALSE(abort);
    const int pages = form.PageCount();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    printer.setOutputFileName(pdf);
    TPrnStatusForm status(&form);
    // Pages count from 1 and the end may lie beyond the document: with 4 pages, 2 to 9999 prints
    // pages 2, 3 and 4, hence pages - 1 below.
    status.DoPrint(*viewer, printer, 2, 9999, abort);
    EXPECT_FALSE(abort);
    EXPECT_EQ(PdfPages(pdf), pages - 1);
}

TEST(PreviewLibrary, ExportsShowHtmlFileOnlyAndShowsTheDocument) {
    // The library takes the folder it is loaded from as its program folder:
    // a copy in a folder without the logo.
    QTemporaryDir ordner;
    const QString lib = ordner.filePath(QString::fromLatin1(kPreviewLibraryFile));
    ASSERT_TRUE(QFile::copy(kProgramDir + QString::fromLatin1(kPreviewLibraryFile), lib));
    // RTLD_NOW resolves every function at load time, so a missing one fails here and not in the
    // middle of a call. RTLD_LOCAL keeps the library's symbols out of the lookup for others.
    void* handle = dlopen(lib.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    // The compiler cannot check this cast: TShowHtmlFileProc must match the exported function
    // exactly.
    auto show = reinterpret_cast<TShowHtmlFileProc>(dlsym(handle, kShowHtmlFileExport));
    ASSERT_NE(show, nullptr);
    // The library's own helpers stay inside it.
    EXPECT_EQ(dlsym(handle, "InitTypeDefQV"), nullptr);
    // TranslatedText(int) under its mangled C++ name, the form in which the symbol table would
    // list it.
    EXPECT_EQ(dlsym(handle, "_Z14TranslatedTexti"), nullptr);

    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("print.htm"));
    {
        // The block closes the file, which writes out its buffer before the library reads it.
        QFile f(html);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Document(2).toUtf8());
    }
    TPreviewData data;
    data.ProjectFile = QStringLiteral("/home/planer/Klinikum.kvt");
    data.VersionText = QStringLiteral("Kolvanti 3.1 Build 402.1.2.3");
    data.HtmlFile = html;
    data.HeaderLabels = {QStringLiteral("Nr.:"), QStringLiteral("Bezeichnung:"), QStringLiteral("Abschnitt:"),
                         QStringLiteral("Trasse:"), QStringLiteral("Bearbeiter:")};
    data.HeaderValues = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5")};
    data.Reserved = 1;
    // Kept for comparison: showing the document must leave the caller's data as it was.
    const TPreviewData before = data;

    // The library's program folder has no logo: the user is told, and the
    // preview opens without it.
    bool toldAboutLogo = false;
    bool closed = false;
    // Serves two windows in turn: the message about the logo is closed and polling goes on, then
    // the preview is closed and polling ends. Closing the preview is what lets the blocking call
    // to show return.
    Every20ms([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            toldAboutLogo = box->text().contains(QStringLiteral("Tornelvu_Bef_4.jpg"));
            box->accept();
            return false;
        }
        // Looks for the window by object name, so no cast to a class inside the library is needed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("PreviewForm") && w->isVisible()) {
                if (qEnvironmentVariableIsSet("KV_PREVIEW_ROOT_SHOT")) {
                    QApplication::processEvents();
                    w->grab().save(qEnvironmentVariable("KV_PREVIEW_ROOT_SHOT"));
                }
                closed = w->close();
                return true;
            }
        return false;
    });
    show(data);
    EXPECT_TRUE(toldAboutLogo);
    EXPECT_TRUE(closed);
    EXPECT_EQ(data.HtmlFile, before.HtmlFile);
    EXPECT_EQ(data.HeaderValues, before.HeaderValues);
    EXPECT_EQ(data.Reserved, 1);

    // A document that cannot be read: the error reaches the caller.
    data.HtmlFile = dir.filePath(QStringLiteral("missing.htm"));
    // The error is expected twice: first as a message box, which must be closed for the call to go
    // on, then as an exception.
    Every20ms([] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->accept();
            return true;
        }
        return false;
    });
    // The system's own exception type is caught as such across the library boundary.
    EXPECT_THROW(show(data), EKolvanti);
    // Unloaded last, when the exception thrown through the library has been caught and destroyed;
    // its code must stay loaded until then.
    dlclose(handle);
}
