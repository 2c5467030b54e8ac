#pragma once
// Page geometry of the print preview as pure functions: printer figures,
// print margins, the page header and footer, the zoom layout of the preview
// window, the measuring grid and the paging state. Nothing here paints; the
// painters and the window only apply what these functions compute.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QPagedPaintDevice;

namespace kvpreview {

// Screen pixels per inch of the units in which the header, the footer and
// the document are laid out (the preview works at 96 dpi without scaling).
inline constexpr double kScreenDpi = 96.0;

// Figures of a printer, all in printer dots.
struct TPrinterMetrics {
    int dpiX = 0;
    int dpiY = 0;
    int paperW = 0; // paper width and height
    int paperH = 0;
    int pageW = 0;  // printable width and height
    int pageH = 0;
    int offX = 0;   // left and top offsets of the printable area
    int offY = 0;

    bool IsValid() const { return dpiX > 0 && dpiY > 0 && paperW > 0 && paperH > 0 && pageW > 0 && pageH > 0; }
    bool operator==(const TPrinterMetrics&) const = default;

    // The figures of a paged device (a printer or a PDF writer).
    static TPrinterMetrics FromDevice(const QPagedPaintDevice& device);
    // A sheet of w x h millimetres printed at dpi, with the printable area
    // inset by the given offsets in millimetres on every side.
    static TPrinterMetrics Paper(double wMm, double hMm, int dpi, double unprintableMm = 0.0);
};

// Print margins in centimetres from the paper's edges.
struct TPrintMargins {
    double left = 2.0;
    double right = 2.0;
    double top = 6.5;
    double bottom = 2.5;
};

// The unit conversions of the header and footer painters. One inch measures
// kScreenDpi x scale units; the origin is the top-left corner of the
// printable area.
class TPrintUnits {
public:
    TPrintUnits(const TPrinterMetrics& m, const TPrintMargins& margins, double printScale = 1.0);

    double UnitsPerInch() const { return kScreenDpi * scale_; }
    int CmToPrintUnits(double cm) const;
    int PrintLeft() const;
    int PrintRight() const;
    int PrintTop() const;
    // The document's content area: the print margins from the paper's edges,
    // in the same units and coordinates.
    QRect ContentRect() const;
    // Where the footer's vertical origin lies: the bottom of the content area.
    int FooterOrigin() const { return ContentRect().bottom() + 1; }

private:
    TPrinterMetrics m_;
    TPrintMargins margins_;
    double scale_;
};

// Pixel height of a font of pt points on the 96 dpi canvas.
int FontPixels(int pt);

// One text to draw: pos is the anchor given by align (top-left, top-right,
// bottom-left or bottom-centre of the text).
struct TFontSpec {
    int pt = 10;
    bool bold = false;
    bool operator==(const TFontSpec&) const = default;
};

enum class TAnchor { LeftTop, RightTop, LeftBottom, CenterBottom, RightBottom };

struct TTextItem {
    QString text;
    QPoint pos;
    TFontSpec font;
    TAnchor anchor = TAnchor::LeftTop;
};

// Measures a text in a font: width and height as the canvas reports them.
using TTextMeasure = std::function<QSize(const TFontSpec&, const QString&)>;

// Fixed lines of the header.
extern const char* const kHeaderTitle;

struct THeaderInput {
    QString subTitle;          // text 611
    QSize logoSize;            // pixel size of the logo; empty when there is none
    std::array<QString, 5> labels;
    std::array<QString, 5> values;
    QString dateText;          // today's date, short format
    std::array<QString, 3> addressLines;  // the firm's name, postal and web address
};

struct THeaderLayout {
    std::vector<TTextItem> texts;
    QRect logoBox;             // where the logo is stretched (also reserved without a logo)
    std::array<int, 5> rowTops{};
    int dateBottom = 0;
    QLine rule;
};

THeaderLayout LayoutHeader(const TPrintUnits& u, const THeaderInput& in, const TTextMeasure& measure);

// The text itself when `breite` measures it no wider than maxBreite,
// otherwise its longest beginning that fits with "..." after it.
QString GekuerzterText(const QString& text, int maxBreite, const std::function<int(const QString&)>& breite);

struct TFooterInput {
    QString footerText;  // text 610
    QString pageLabel;   // text 612
    int pageNumber = 1;  // 1 for the first page
    QString versionText;
    QString projectFile;
};

struct TFooterLayout {
    std::vector<TTextItem> texts; // footer text, page text, version text
    QRect projectBox;             // the box the project path is fitted into
    QString projectText;          // the project path, shortened to fit the box
    bool projectFits = true;      // false when even the shortened form is wider than the box
};

// Positions relative to the footer origin (x from the printable area's left
// edge, y from the bottom of the content area).
TFooterLayout LayoutFooter(const TPrintUnits& u, const TFooterInput& in, const TTextMeasure& measure);

// Shortens a path to maxWidth by an ellipsis inside the path: the beginning
// and the last component stay visible as long as they fit.
QString PathEllipsis(const QString& path, int maxWidth, const std::function<int(const QString&)>& width);

// --- Preview window ----------------------------------------------------------

// Zoom items of the zoom box.
enum TZoomItem { kZoomWholePage = 0, kZoomPageWidth = 1, kZoomCustom = 2 };
inline constexpr int kZoomItemCount = 12;
// The zoom factor of a fixed item (3 to 11); 1.0 otherwise.
double FixedZoom(int item);

struct TZoomInput {
    int item = kZoomWholePage;     // selected zoom item, -1 for none
    double customZoom = 1.0;       // factor of the custom item
    bool twoPages = false;         // the two-page button is down
    QSize clientSize;              // client size of the scroll box
    QSize boxSize;                 // outer size of the scroll box
    TPrinterMetrics metrics;
};

struct TZoomLayout {
    int item = kZoomWholePage;     // the item in effect (0 when there was none)
    double zoom = 1.0;
    bool pageSizeDown = false;
    bool pageWidthDown = false;
    bool twoPages = false;         // two pages are shown
    QRect page1;                   // in the contain panel
    QRect page2;                   // valid only when two pages are shown
    QSize contain;
    bool scrollBars = false;
};

TZoomLayout LayoutZoom(const TZoomInput& in, int formDpi = 96);

// Mouse zoom: one step in (left button) or out (right button).
double MouseZoom(double zoom, bool zoomIn);
// Scroll position that centres the point p (in the old panel of size oldSize)
// in a view of viewSize after the panel has become newSize.
QPoint CentreScroll(QSize oldSize, QSize newSize, QPoint p, QSize viewSize);

// Lines of the measuring grid in printer dots, from the paper's top-left
// corner: every inch (inch true) or every centimetre.
std::vector<QLine> GridLines(const TPrinterMetrics& m, bool inch);

struct TPagingState {
    bool first = false, prev = false, next = false, last = false, pageNum = false;
    bool operator==(const TPagingState&) const = default;
};
TPagingState PagingState(int currentPage, int pageCount);

// "page 3 of 12" from the texts for "page" and "of"; the texts are joined,
// never used as a format.
QString PageStatusText(const QString& pageText, const QString& ofText, int index, int pageCount);
// The zoom in percent with thousands separators and no decimals, then "%".
QString ZoomStatusText(double zoom);

// Page range of a print job: 1-based, clamped to the pages that exist.
struct TPageRange {
    int from = 1;
    int to = 0;
    bool IsEmpty() const { return to < from; }
};
TPageRange ClampPageRange(int fromPage, int toPage, int pageCount);

} // namespace kvpreview
