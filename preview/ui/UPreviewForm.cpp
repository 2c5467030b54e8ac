/*
 * Shows the laid-out pages in a modal window and prints them. The constructor builds the controls,
 * picks a printer and lays the pages out into MFPrinter for that printer's metrics, so a changed
 * page setup needs a new layout. Zoom and window size changes run through ScrollBox1Resize, which
 * collects the state, asks LayoutZoom and applies the answer. Page changes run through ShowPage
 * followed by UpdateButtons. Painting goes from the page boxes to DrawPage, which scales printer
 * dots to the box. CurrentPage counts from 0, while the user and the print job count from 1.
 */
#include "preview/ui/UPreviewForm.h"

#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/SeiteEinrichten.h"
#include "preview/ui/UGoToPage.h"
#include "preview/ui/UPrintStatusForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kvpreview;

// One page on screen: a panel in the window colour whose paint box fills it.
class TPageBox : public QWidget {
public:
    // The box shows page CurrentPage + offset: 0 for the first box, 1 for the second. It holds no
    // page of its own, so a change of CurrentPage needs only a repaint. The form pointer is not
    // owned; the form must outlive the box.
    TPageBox(TPreviewForm* form, QWidget* parent, int offset) : QWidget(parent), form_(form), offset_(offset) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        setStatusTip(TranslatedText(615));
        // Without tracking, move events arrive only while a button is held, which is all that
        // dragging needs.
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The whole rectangle is passed, not just the exposed part, because DrawPage derives its
        // scale from the target's size.
        form_->DrawPage(painter, rect(), form_->CurrentPage + offset_);
    }
    // Only the first box forwards the mouse: PB1MouseDown relates the point to the size of
    // PagePanel, so a point from the second box would not fit.
    void mousePressEvent(QMouseEvent* e) override {
        if (offset_ == 0)
            form_->PB1MouseDown(e->button(), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (offset_ == 0)
            form_->PB1MouseMove(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (offset_ == 0)
            form_->PB1MouseUp();
    }

private:
    TPreviewForm* form_;
    int offset_;
};

namespace {

constexpr int kIconSize = 24;

// Tool-button pictures, drawn rather than shipped.
QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pm(kIconSize, kIconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    draw(p);
    return QIcon(pm);
}

QIcon PrintIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 6));
    });
}

QIcon PrinterSetupIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(2, 8, 14, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(17, 16), 5, 5);
        p.drawEllipse(QPointF(17, 16), 1.5, 1.5);
    });
}

// left picks the direction and bar adds the stroke of the first and last page buttons. The stroke
// stands two pixels beyond the tip: tip at x 8 and bar at 6 for left, tip at 16 and bar at 18 for
// right.
QIcon ArrowIcon(bool left, bool bar) {
    return DrawnIcon([left, bar](QPainter& p) {
        p.setBrush(QColor(40, 90, 160));
        QPainterPath path;
        if (left) {
            path.moveTo(16, 5);
            path.lineTo(8, 12);
            path.lineTo(16, 19);
        } else {
            path.moveTo(8, 5);
            path.lineTo(16, 12);
            path.lineTo(8, 19);
        }
        path.closeSubpath();
        p.drawPath(path);
        if (bar)
            p.drawLine(QPointF(left ? 6 : 18, 5), QPointF(left ? 6 : 18, 19));
    });
}

// With width set, a double arrow crosses the sheet; otherwise text lines are drawn at y 7, 10, 13
// and 16.
QIcon PageIcon(bool width) {
    return DrawnIcon([width](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 12, 18));
        if (width) {
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
            p.drawLine(QPointF(2, 12), QPointF(5, 9));
            p.drawLine(QPointF(22, 12), QPointF(19, 9));
        } else {
            for (int y = 7; y <= 17; y += 3)
                p.drawLine(QPointF(8, y), QPointF(16, y));
        }
    });
}

QIcon GridIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(120, 120, 120), 1));
        for (int i = 4; i <= 20; i += 4) {
            p.drawLine(QPointF(i, 3), QPointF(i, 21));
            p.drawLine(QPointF(3, i), QPointF(21, i));
        }
    });
}

// Coordinates are on a 24-unit grid and multiplied by s, so one drawing serves the button (s = 1)
// and the 32-pixel cursor (s about 1.33). Pen widths scale along.
QPixmap MagnifierPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 24.0;
    p.setPen(QPen(Qt::black, 2.2 * s));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(10 * s, 10 * s), 6.5 * s, 6.5 * s);
    p.drawLine(QPointF(15 * s, 15 * s), QPointF(21 * s, 21 * s));
    p.setPen(QPen(Qt::black, 1.5 * s));
    p.drawLine(QPointF(7 * s, 10 * s), QPointF(13 * s, 10 * s));
    p.drawLine(QPointF(10 * s, 7 * s), QPointF(10 * s, 13 * s));
    return pm;
}

QIcon ZoomIcon() { return QIcon(MagnifierPixmap(kIconSize)); }

QIcon HandIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setBrush(QColor(250, 225, 190));
        p.drawRoundedRect(QRectF(6, 10, 13, 11), 4, 4);
        // Four fingers, 3.3 pixels apart from x 6; the outer two start at y 6, the inner two at y
        // 3.
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(6 + i * 3.3, 3 + (i == 0 || i == 3 ? 3 : 0), 3, 10), 1.5, 1.5);
    });
}

QIcon ExitIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(170, 30, 30), 2.5));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QIcon PageNumIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 14, 18));
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(5, 3, 14, 18), Qt::AlignCenter, QStringLiteral("#"));
    });
}

// The application cursors of the two mouse modes. Made once and kept for
// the rest of the run: a cursor freed among the static destructors would
// outlive the application object it belongs to.
const QCursor& ZoomCursor() {
    // Made on the first call, not at load time, because a pixmap needs the running application
    // object.
    static const QCursor* cursor = new QCursor(MagnifierPixmap(32), 10, 10);
    return *cursor;
}
const QCursor& HandCursor() {
    static const QCursor* cursor = new QCursor(Qt::OpenHandCursor);
    return *cursor;
}

// The tool bar becomes the owner of the button, so the returned pointer must not be deleted by the
// caller.
QToolButton* MakeButton(QToolBar* bar, const char* name, const QIcon& icon, bool checkable = false) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setIconSize(QSize(kIconSize, kIconSize));
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    bar->addWidget(b);
    return b;
}

// The status tip reaches the third status panel through TPreviewForm::event.
void SetHint(QWidget* w, const QString& text) {
    w->setToolTip(text);
    w->setStatusTip(text);
}

} // namespace

// Returns a printer that can supply page metrics even on a machine without one; the caller owns
// it. The fallback comes first and the saved page setup last, so a saved page overrides the paper
// size chosen from the locale.
std::unique_ptr<QPrinter> MakePreviewPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Having no printer installed and having an unusable default both lead to PDF output into the
    // home folder.
    if (QPrinterInfo::availablePrinterNames().isEmpty() || !printer->isValid()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        // Only the US measurement system selects Letter; all other locales, including British
        // imperial, get A4.
        const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        printer->setPageSize(QPageSize(us ? QPageSize::Letter : QPageSize::A4));
        printer->setOutputFileName(QDir::home().filePath(QStringLiteral("Kolvanti.pdf")));
    }
    // the page set up last (main window or preview) holds for every print
    if (const auto seite = GespeicherteSeite())
        SeiteAnwenden(*printer, *seite);
    return printer;
}

// The order matters: Translate and the cursors need the widgets from BuildControls, and
// LayOutPages needs Viewer and Printer. The viewer is kept as a pointer and must outlive the form.
// abort is passed on by reference, so the creator can read it after construction and before
// showing the window.
TPreviewForm::TPreviewForm(QWidget* owner, THTMLPreview& viewer, bool& abort) : QDialog(owner) {
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont f(FontSubstitute(QStringLiteral("Arial")));
    f.setPointSize(8);
    setFont(f);

    BuildControls();
    ZoomBox->setCurrentIndex(0);
    UnitsBox->setCurrentIndex(1);
    Translate();
    PagePanel->setCursor(ZoomCursor());
    PagePanel2->setCursor(ZoomCursor());

    Viewer = &viewer;
    Printer = MakePreviewPrinter();
    LayOutPages(abort);
}

// Defined here, where the types held by the unique_ptr members are complete.
TPreviewForm::~TPreviewForm() = default;

// Replaces the earlier pages with a new set for the metrics of the current Printer. The old
// MFPrinter is destroyed at once, so no pointer to it may be kept across this call.
void TPreviewForm::LayOutPages(bool& abort) {
    MFPrinter = std::make_unique<TMetaFilePrinter>();
    TPrnStatusForm status(this);
    status.DoPreview(*Viewer, *MFPrinter, TPrinterMetrics::FromDevice(*Printer), abort);
}

void TPreviewForm::BuildControls() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setIconSize(QSize(kIconSize, kIconSize));
    ToolButtonPrint = MakeButton(bar, "ToolButtonPrint", PrintIcon());
    ToolButtonPrinterSetup = MakeButton(bar, "ToolButtonPrinterSetup", PrinterSetupIcon());
    bar->addSeparator();
    ToolButtonFirst = MakeButton(bar, "ToolButtonFirst", ArrowIcon(true, true));
    ToolButtonPrev = MakeButton(bar, "ToolButtonPrev", ArrowIcon(true, false));
    ToolButtonPageNum = MakeButton(bar, "ToolButtonPageNum", PageNumIcon());
    ToolButtonNext = MakeButton(bar, "ToolButtonNext", ArrowIcon(false, false));
    ToolButtonLast = MakeButton(bar, "ToolButtonLast", ArrowIcon(false, true));
    bar->addSeparator();
    ZoomBox = new QComboBox(bar);
    ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    // The order is fixed by TZoomItem and FixedZoom, which work with the index: 0 to 2 are whole
    // page, page width and custom, 3 to 11 the fixed factors; index 6, for instance, is 100%.
    // Translate replaces the first three texts.
    ZoomBox->addItems({QStringLiteral("Ganze Seite"), QStringLiteral("Seitenbreite"), QStringLiteral("benutzerdef."),
                       QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                       QStringLiteral("125%"), QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("300%"),
                       QStringLiteral("400%")});
    ZoomBox->setMinimumContentsLength(14);
    bar->addWidget(ZoomBox);
    ToolButtonPageSize = MakeButton(bar, "ToolButtonPageSize", PageIcon(false), true);
    ToolButtonPageWidth = MakeButton(bar, "ToolButtonPageWidth", PageIcon(true), true);
    bar->addSeparator();
    ToolButtonGrid = MakeButton(bar, "ToolButtonGrid", GridIcon(), true);
    UnitsBox = new QComboBox(bar);
    UnitsBox->setObjectName(QStringLiteral("UnitsBox"));
    // DrawPage takes index 0 as inches, so the order must stay.
    UnitsBox->addItems({QStringLiteral("Inch"), QStringLiteral("Zentimeter")});
    bar->addWidget(UnitsBox);
    bar->addSeparator();
    ToolButtonZoom = MakeButton(bar, "ToolButtonZoom", ZoomIcon(), true);
    ToolButtonHand = MakeButton(bar, "ToolButtonHand", HandIcon(), true);
    // A button group is exclusive by default, so checking one mode releases the other. The checked
    // button is the only record of the mouse mode; PB1MouseDown reads it.
    auto* modes = new QButtonGroup(this);
    modes->addButton(ToolButtonZoom);
    modes->addButton(ToolButtonHand);
    ToolButtonZoom->setChecked(true);
    bar->addSeparator();
    ToolButtonOnePage = MakeButton(bar, "ToolButtonOnePage", QIcon(), true);
    ToolButtonOnePage->setText(QStringLiteral("1"));
    ToolButton2Pages = MakeButton(bar, "ToolButton2Pages", QIcon(), true);
    ToolButton2Pages->setText(QStringLiteral("2"));
    // Exclusive as well: ScrollBox1Resize relies on this when it checks the one-page button to
    // release the two-page button.
    auto* pageModes = new QButtonGroup(this);
    pageModes->addButton(ToolButtonOnePage);
    pageModes->addButton(ToolButton2Pages);
    ToolButtonOnePage->setChecked(true);
    bar->addSeparator();
    ToolButtonExit = MakeButton(bar, "ToolButtonExit", ExitIcon());

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // ScrollBox1Resize sets the panel's size itself; an automatically resized panel would override
    // the zoom.
    ScrollBox1->setWidgetResizable(false);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it together with both page boxes.
    ContainPanel = new QWidget;
    ContainPanel->setObjectName(QStringLiteral("ContainPanel"));
    ContainPanel->setAutoFillBackground(true);
    QPalette pal = ContainPanel->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Dark));
    ContainPanel->setPalette(pal);
    PagePanel = new TPageBox(this, ContainPanel, 0);
    PagePanel->setObjectName(QStringLiteral("PagePanel"));
    PagePanel2 = new TPageBox(this, ContainPanel, 1);
    PagePanel2->setObjectName(QStringLiteral("PagePanel2"));
    PagePanel2->hide();
    ScrollBox1->setWidget(ContainPanel);
    // The scroll box's client area decides the whole-page and page-width zoom.
    ScrollBox1->viewport()->installEventFilter(this);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    // Minimum widths for page number, zoom and hint. The loop indexes this array by panel, so it
    // needs an entry for each one.
    const std::array<int, 3> widths{100, 90, 50};
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        auto* label = new QLabel(status);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setMinimumWidth(widths[i]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (i < 2)
            label->setAlignment(Qt::AlignCenter);
        // Only the hint panel stretches and takes the room the other two leave.
        status->addWidget(label, i == 2 ? 1 : 0);
        StatusPanels[i] = label;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(status);

    connect(ToolButtonPrint, &QToolButton::clicked, this, &TPreviewForm::ToolButtonPrintClick);
    connect(ToolButtonPrinterSetup, &QToolButton::clicked, this, &TPreviewForm::ToolButtonPrinterSetupClick);
    connect(ToolButtonFirst, &QToolButton::clicked, this, &TPreviewForm::ToolButtonFirstClick);
    connect(ToolButtonPrev, &QToolButton::clicked, this, &TPreviewForm::ToolButtonPrevClick);
    connect(ToolButtonPageNum, &QToolButton::clicked, this, &TPreviewForm::ToolButtonPageNumClick);
    connect(ToolButtonNext, &QToolButton::clicked, this, &TPreviewForm::ToolButtonNextClick);
    connect(ToolButtonLast, &QToolButton::clicked, this, &TPreviewForm::ToolButtonLastClick);
    // activated reports only the user's choice, not setCurrentIndex. ScrollBox1Resize can
    // therefore correct the box without starting a new zoom, and code that sets the index must
    // trigger the layout itself. In the same way, clicked is not raised by setChecked.
    connect(ZoomBox, &QComboBox::activated, this, &TPreviewForm::ZoomBoxChange);
    connect(ToolButtonPageSize, &QToolButton::clicked, this, &TPreviewForm::ToolButtonPageSizeClick);
    connect(ToolButtonPageWidth, &QToolButton::clicked, this, &TPreviewForm::ToolButtonPageWidthClick);
    connect(ToolButtonGrid, &QToolButton::clicked, this, &TPreviewForm::ToolButtonGridClick);
    connect(UnitsBox, &QComboBox::activated, this, &TPreviewForm::UnitsBoxChange);
    connect(ToolButtonZoom, &QToolButton::clicked, this, &TPreviewForm::ToolButtonZoomClick);
    connect(ToolButtonHand, &QToolButton::clicked, this, &TPreviewForm::ToolButtonHandClick);
    connect(ToolButtonOnePage, &QToolButton::clicked, this, &TPreviewForm::ToolButtonOnePageClick);
    connect(ToolButton2Pages, &QToolButton::clicked, this, &TPreviewForm::ToolButton2PagesClick);
    connect(ToolButtonExit, &QToolButton::clicked, this, &TPreviewForm::ToolButtonExitClick);
}

void TPreviewForm::Translate() {
    setWindowTitle(TranslatedText(614));
    SetHint(ToolButtonPrint, TranslatedText(622));
    SetHint(ToolButtonPrinterSetup, TranslatedText(623));
    SetHint(ToolButtonFirst, TranslatedText(624));
    SetHint(ToolButtonPrev, TranslatedText(625));
    SetHint(ToolButtonPageNum, TranslatedText(626));
    SetHint(ToolButtonNext, TranslatedText(627));
    SetHint(ToolButtonLast, TranslatedText(628));
    SetHint(ZoomBox, TranslatedText(619));
    SetHint(ToolButtonPageSize, TranslatedText(620));
    SetHint(ToolButtonPageWidth, TranslatedText(621));
    SetHint(ToolButtonGrid, TranslatedText(629));
    SetHint(UnitsBox, TranslatedText(630));
    SetHint(ToolButtonZoom, QStringLiteral("Modus Vergrößern / Verkleinern bei Klick"));
    SetHint(ToolButtonHand, TranslatedText(633));
    SetHint(ToolButtonOnePage, TranslatedText(634));
    SetHint(ToolButton2Pages, TranslatedText(635));
    SetHint(ToolButtonExit, TranslatedText(636));
    // The page boxes only report to the status bar, without a tooltip.
    PagePanel->setStatusTip(TranslatedText(615));
    PagePanel2->setStatusTip(TranslatedText(615));
    // Items 0 to 2 take texts 616 to 618; the percentages need no translation.
    for (int i = 0; i < 3; ++i)
        ZoomBox->setItemText(i, TranslatedText(616 + i));
    UnitsBox->setItemText(0, TranslatedText(631));
    UnitsBox->setItemText(1, TranslatedText(632));
    UnitsBox->setCurrentIndex(1);
}

// Until LayOutPages has created MFPrinter there are 0 pages, and Metrics returns figures whose
// IsValid is false, on which DrawPage paints nothing.
int TPreviewForm::PageCount() const { return MFPrinter ? MFPrinter->AvailablePages() : 0; }

TPrinterMetrics TPreviewForm::Metrics() const {
    return MFPrinter ? MFPrinter->Metrics() : TPrinterMetrics{};
}

// The zoom is computed here because whole page and page width depend on the size the scroll box
// has in the shown window. ShowPage comes before UpdateButtons, which reads CurrentPage.
void TPreviewForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ShowPage(0);
    UpdateButtons();
    ScrollBox1Resize();
}

bool TPreviewForm::event(QEvent* e) {
    // The long hint of the control under the mouse goes to status panel 2.
    if (e->type() == QEvent::StatusTip) {
        // An empty tip clears the panel. Returning true keeps the event from travelling on to the
        // owner window.
        StatusPanels[2]->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

// Only observes the resize: the event still goes through the base filter and on to the viewport.
bool TPreviewForm::eventFilter(QObject* watched, QEvent* e) {
    if (ScrollBox1 && watched == ScrollBox1->viewport() && e->type() == QEvent::Resize)
        ScrollBox1Resize();
    return QDialog::eventFilter(watched, e);
}

// The one place where zoom, page geometry and button states are brought in line. Zoom is both
// input and result: a custom factor goes in, and the factor in effect comes back. After a
// whole-page layout at 0.6, a mouse zoom therefore starts from 0.6.
void TPreviewForm::ScrollBox1Resize() {
    if (inResize_ || !ScrollBox1)
        return;
    // Changing the scroll bar policy below resizes the viewport, which calls this method again
    // through eventFilter. The flag makes the nested call return at once instead of recursing, so
    // this pass keeps the client size it started with.
    inResize_ = true;
    TZoomInput in;
    in.item = ZoomBox->currentIndex();
    in.customZoom = Zoom;
    in.twoPages = ToolButton2Pages->isChecked();
    in.clientSize = ScrollBox1->viewport()->size();
    in.boxSize = ScrollBox1->size();
    in.metrics = Metrics();
    const TZoomLayout z = LayoutZoom(in);

    if (ZoomBox->currentIndex() < 0)
        ZoomBox->setCurrentIndex(kZoomWholePage);
    ToolButtonPageSize->setChecked(z.pageSizeDown);
    ToolButtonPageWidth->setChecked(z.pageWidthDown);
    // LayoutZoom may answer with one page although two were asked for; the buttons then follow the
    // result.
    if (!z.twoPages)
        ToolButtonOnePage->setChecked(true);

    ContainPanel->resize(z.contain);
    PagePanel->setGeometry(z.page1);
    PagePanel2->setVisible(z.twoPages);
    if (z.twoPages)
        PagePanel2->setGeometry(z.page2);
    // The bars are forced on or off rather than shown as needed, so the client size depends on the
    // layout's decision alone.
    const Qt::ScrollBarPolicy policy = z.scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    ScrollBox1->setHorizontalScrollBarPolicy(policy);
    ScrollBox1->setVerticalScrollBarPolicy(policy);

    Zoom = z.zoom;
    StatusPanels[1]->setText(ZoomStatusText(Zoom));
    // Must be reset on the way out, or every later layout would be skipped.
    inResize_ = false;
    RepaintPages();
}

void TPreviewForm::RepaintPages() {
    PagePanel->update();
    PagePanel2->update();
}

// Draws one sheet into target, in printer dots. A target 500 pixels wide for a sheet of 5000 dots
// gives a scale of 0.1, so a printable area offset of 100 dots starts 10 pixels in. An index
// outside the pages leaves the sheet blank, as happens in the second box when the last page is in
// the first.
void TPreviewForm::DrawPage(QPainter& painter, const QRect& target, int index) const {
    const TPrinterMetrics m = Metrics();
    // Also keeps the scale below from dividing by a paper size of zero.
    if (!m.IsValid())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target stands for the whole sheet; the page is drawn from the
    // printable area's corner.
    painter.translate(target.topLeft());
    painter.scale(double(target.width()) / m.paperW, double(target.height()) / m.paperH);
    // The inner save confines the shift to the page. The grid is measured from the paper's corner,
    // so the offset must be undone before it is drawn.
    painter.save();
    painter.translate(m.offX, m.offY);
    if (MFPrinter && index >= 0 && index < MFPrinter->AvailablePages())
        MFPrinter->DrawPage(painter, index);
    painter.restore();
    if (ToolButtonGrid->isChecked()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Pen width 0 is always one pixel wide; a width in dots would shrink with the scale.
        painter.setPen(QPen(QColor(192, 192, 192), 0));
        for (const QLine& line : GridLines(m, UnitsBox->currentIndex() == 0))
            painter.drawLine(line);
    }
    painter.restore();
}

// index counts from 0 and is not checked here. Callers run UpdateButtons afterwards, because the
// paging buttons depend on the new page.
void TPreviewForm::ShowPage(int index) {
    CurrentPage = index;
    StatusPanels[0]->setText(PageStatusText(TranslatedText(612), TranslatedText(613), index, PageCount()));
    RepaintPages();
}

void TPreviewForm::UpdateButtons() {
    const TPagingState s = PagingState(CurrentPage, PageCount());
    ToolButtonNext->setEnabled(s.next);
    ToolButtonPrev->setEnabled(s.prev);
    ToolButtonFirst->setEnabled(s.first);
    ToolButtonLast->setEnabled(s.last);
    ToolButtonPageNum->setEnabled(s.pageNum);
}

void TPreviewForm::ToolButtonFirstClick() {
    ShowPage(0);
    UpdateButtons();
}

void TPreviewForm::ToolButtonPrevClick() {
    // Needs no lower limit of its own as long as UpdateButtons enables the button only when there
    // is an earlier page.
    ShowPage(CurrentPage - 1);
    UpdateButtons();
}

void TPreviewForm::ToolButtonNextClick() {
    ShowPage(CurrentPage + 1);
    UpdateButtons();
}

void TPreviewForm::ToolButtonLastClick() {
    ShowPage(PageCount() - 1);
    UpdateButtons();
}

void TPreviewForm::ToolButtonPageNumClick() {
    TGoPageForm dialog(this);
    // The dialog counts from 1: page index 2 is offered as 3, and an answer of 5 becomes index 4.
    // Cancelling keeps the current page.
    dialog.SetRange(PageCount(), CurrentPage + 1);
    if (dialog.exec() == QDialog::Accepted) {
        ShowPage(dialog.Value() - 1);
        UpdateButtons();
    }
}

void TPreviewForm::ZoomBoxChange() {
    // Twice: the first pass may add or remove the scroll bars.
    ScrollBox1Resize();
    // This pass reads the viewport size left by the first one, whose nested resize call was
    // ignored.
    ScrollBox1Resize();
}

void TPreviewForm::ToolButtonPageSizeClick() {
    ZoomBox->setCurrentIndex(kZoomWholePage);
    // Setting the index raises no activated signal, so the layout is started by hand.
    ZoomBoxChange();
}

void TPreviewForm::ToolButtonPageWidthClick() {
    ZoomBox->setCurrentIndex(kZoomPageWidth);
    ZoomBoxChange();
}

void TPreviewForm::ToolButtonOnePageClick() {
    ZoomBox->setCurrentIndex(kZoomWholePage);
    ScrollBox1Resize();
}

void TPreviewForm::ToolButton2PagesClick() {
    ZoomBox->setCurrentIndex(kZoomWholePage);
    // The group has already switched the buttons when clicked arrives, so the layout reads the new
    // page mode from ToolButton2Pages.
    ScrollBox1Resize();
}

void TPreviewForm::ToolButtonGridClick() { RepaintPages(); }

void TPreviewForm::UnitsBoxChange() {
    if (ToolButtonGrid->isChecked())
        RepaintPages();
}

void TPreviewForm::ToolButtonZoomClick() {
    PagePanel->setCursor(ZoomCursor());
    PagePanel2->setCursor(ZoomCursor());
}

void TPreviewForm::ToolButtonHandClick() {
    PagePanel->setCursor(HandCursor());
    PagePanel2->setCursor(HandCursor());
}

// In zoom mode the left button enlarges and the right one reduces, around the clicked point. In
// hand mode any button starts a drag.
void TPreviewForm::PB1MouseDown(Qt::MouseButton button, QPoint p) {
    if (ToolButtonZoom->isChecked()) {
        // Taken before the layout changes the panel; CentreScroll needs both sizes to carry the
        // point over.
        const QSize old = PagePanel->size();
        if (button == Qt::LeftButton)
            Zoom = MouseZoom(Zoom, true);
        else if (button == Qt::RightButton)
            Zoom = MouseZoom(Zoom, false);
        // Only the custom item makes LayoutZoom use Zoom; any other item would replace the new
        // factor.
        ZoomBox->setCurrentIndex(kZoomCustom);
        ScrollBox1Resize();
        // Scrolling has to follow the layout, because a scroll bar clamps values to its current
        // range and would cut them at the old one.
        const QPoint pos = CentreScroll(old, PagePanel->size(), p, ScrollBox1->size());
        ScrollBox1->horizontalScrollBar()->setValue(pos.x());
        ScrollBox1->verticalScrollBar()->setValue(pos.y());
    } else if (ToolButtonHand->isChecked()) {
        DragX = p.x();
        DragY = p.y();
        Dragging = true;
    }
}

void TPreviewForm::PB1MouseMove(QPoint p) {
    if (!Dragging)
        return;
    QScrollBar* h = ScrollBox1->horizontalScrollBar();
    QScrollBar* v = ScrollBox1->verticalScrollBar();
    // p is relative to the page, which moves with the scrolling, so DragX stays fixed. Grabbed at
    // x 100 and moved to 80, the bar advances by 20, and the mouse is over page position 100
    // again. At the ends the bar clamps the value.
    h->setValue(h->value() + DragX - p.x());
    v->setValue(v->value() + DragY - p.y());
}

void TPreviewForm::PB1MouseUp() { Dragging = false; }

// The dialog writes its choices straight into Printer, which the preview shares. MFPrinter is only
// lent to DoPrint and stays with the form.
void TPreviewForm::ToolButtonPrintClick() {
    QPrintDialog dialog(Printer.get(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
    dialog.setMinMax(1, 9999);
    Printer->setFromTo(1, 1);
    TPrnStatusForm status(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    bool abort = false;
    // A chosen range is passed on as it is. Otherwise the first page is at least 1, since fromPage
    // returns 0 when no range is set.
    if (Printer->printRange() == QPrinter::PageRange)
        status.DoPrint(*Viewer, *Printer, Printer->fromPage(), Printer->toPage(), abort, MFPrinter.get());
    else
        status.DoPrint(*Viewer, *Printer, std::max(1, Printer->fromPage()), 9999, abort, MFPrinter.get());
}

// After an accepted setup the pages are laid out first, since paper and page count may change;
// then the zoom follows the new sheet, and page text and buttons follow the new count.
void TPreviewForm::ToolButtonPrinterSetupClick() {
    if (!SeiteEinrichten(this, Printer.get()))
        return;
    bool abort = false;
    LayOutPages(abort);
    ScrollBox1Resize();
    ShowPage(CurrentPage);
    UpdateButtons();
}

void TPreviewForm::ToolButtonExitClick() { close(); }

// The pages are laid out while the form is constructed, so an abort is known here and the window
// is never shown. exec returns only when the window closes, so viewer has to live just for this
// call.
void RunPreview(THTMLPreview& viewer, QWidget* owner) {
    bool abort = false;
    TPreviewForm form(owner, viewer, abort);
    if (!abort) {
        // Maximised; the screen's size also holds where no window manager
        // maximises it.
        if (const QScreen* screen = form.screen())
            form.setGeometry(screen->availableGeometry());
        form.setWindowState(form.windowState() | Qt::WindowMaximized);
        form.exec();
    }
}
