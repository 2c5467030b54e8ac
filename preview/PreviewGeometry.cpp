/*
 * Computes where things go on a printed page and in the preview window, without drawing anything.
 * Printer figures in dots, taken from a device or from paper sizes, pass through TPrintUnits into
 * print units whose origin is the printable corner. The header and footer layouts build on those
 * units and on a text measure supplied by the caller, and hand back positioned texts, boxes and a
 * rule. The zoom, scroll, grid and paging helpers work on the same figures or on plain numbers. No
 * state is kept between calls, so each result depends on its arguments, apart from the locale used
 * for the zoom text.
 */
#include "preview/PreviewGeometry.h"

#include "platform/KvRound.h"

#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>

#include <algorithm>
#include <cmath>

namespace kvpreview {

namespace {

int RoundEven(double v) { return RoundHalfEven(v); }
// Cuts toward zero, so a negative position moves toward the origin: -3.7 becomes -3.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

constexpr double kCmPerInch = 2.54;

} // namespace

const char* const kHeaderTitle = "Vessler Kolvanti";

// Page rectangles are read in inches and multiplied by the logical resolution, so all figures
// share one dot grid. The offsets are the distance from the paper's corner to the printable area.
TPrinterMetrics TPrinterMetrics::FromDevice(const QPagedPaintDevice& device) {
    TPrinterMetrics m;
    m.dpiX = device.logicalDpiX();
    m.dpiY = device.logicalDpiY();
    const QPageLayout layout = device.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Inch);
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    m.paperW = qRound(full.width() * m.dpiX);
    m.paperH = qRound(full.height() * m.dpiY);
    m.pageW = qRound(paint.width() * m.dpiX);
    m.pageH = qRound(paint.height() * m.dpiY);
    m.offX = qRound(paint.left() * m.dpiX);
    m.offY = qRound(paint.top() * m.dpiY);
    return m;
}

TPrinterMetrics TPrinterMetrics::Paper(double wMm, double hMm, int dpi, double unprintableMm) {
    TPrinterMetrics m;
    m.dpiX = m.dpiY = dpi;
    // 210 mm at 600 dpi is 4960.6 and becomes 4961 dots; a 5 mm border becomes 118, which leaves a
    // printable width of 4961 - 236 = 4725.
    m.paperW = RoundEven(wMm / 25.4 * dpi);
    m.paperH = RoundEven(hMm / 25.4 * dpi);
    m.offX = m.offY = RoundEven(unprintableMm / 25.4 * dpi);
    m.pageW = m.paperW - 2 * m.offX;
    m.pageH = m.paperH - 2 * m.offY;
    return m;
}

TPrintUnits::TPrintUnits(const TPrinterMetrics& m, const TPrintMargins& margins, double printScale)
    : m_(m), margins_(margins), scale_(printScale) {}

int TPrintUnits::CmToPrintUnits(double cm) const {
    return RoundEven(cm / kCmPerInch * UnitsPerInch());
}

int TPrintUnits::PrintLeft() const {
    return Trunc((margins_.left / kCmPerInch - double(m_.offX) / m_.dpiX) * UnitsPerInch());
}

int TPrintUnits::PrintRight() const {
    // The paper's right edge seen from the printable origin: the printable width plus the strip to
    // its right. That strip counts as 0 when the figures add up to more than the paper.
    const double rightEdge = std::max(0, m_.paperW - m_.pageW - m_.offX) + m_.pageW;
    return Trunc((rightEdge / m_.dpiX - margins_.right / kCmPerInch) * UnitsPerInch());
}

int TPrintUnits::PrintTop() const {
    // The factor is 2 cm in inches: the header starts there below the paper's edge, whatever the
    // top margin is.
    return Trunc((0.7874015748031496 - double(m_.offY) / m_.dpiY) * UnitsPerInch());
}

QRect TPrintUnits::ContentRect() const {
    const int top = Trunc((margins_.top / kCmPerInch - double(m_.offY) / m_.dpiY) * UnitsPerInch());
    const int bottom = Trunc((double(m_.paperH - m_.offY) / m_.dpiY - margins_.bottom / kCmPerInch) * UnitsPerInch());
    const int left = PrintLeft();
    const int right = PrintRight();
    // Margins that meet or overlap still leave a rectangle of at least 1 by 1.
    return QRect(QPoint(left, top), QSize(std::max(1, right - left), std::max(1, bottom - top)));
}

int FontPixels(int pt) { return RoundEven(pt * kScreenDpi / 72.0); }

// Binary search for the longest beginning that fits together with the dots. It relies on the width
// growing with the length. Blanks are trimmed so that none stands before the dots. When no
// character fits, the dots alone are returned, even if they are wider than maxBreite.
QString GekuerzterText(const QString& text, int maxBreite, const std::function<int(const QString&)>& breite) {
    if (breite(text) <= maxBreite)
        return text;
    const QString punkte = QStringLiteral("...");
    int lo = 0, hi = int(text.size());
    while (lo < hi) {
        // Rounded up, because lo = mid would otherwise repeat forever once hi is lo + 1.
        const int mid = (lo + hi + 1) / 2;
        if (breite(text.left(mid).trimmed() + punkte) <= maxBreite)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo).trimmed() + punkte;
}

// Places the header from top to bottom, each part starting from measured heights of those above
// it. The address and date come before the table because the table's values must stay clear of
// them. Labels and values are read at indexes 0 to 4.
THeaderLayout LayoutHeader(const TPrintUnits& u, const THeaderInput& in, const TTextMeasure& measure) {
    THeaderLayout out;
    const int L = u.PrintLeft();
    const int R = u.PrintRight();
    const int T = u.PrintTop();

    const TFontSpec title{18, true};
    const TFontSpec sub{12, false};
    const TFontSpec body{11, false};
    const TFontSpec small{8, false};

    out.texts.push_back({QString::fromUtf8(kHeaderTitle), {L, T}, title, TAnchor::LeftTop});
    const int h1 = measure(title, QString::fromUtf8(kHeaderTitle)).height();
    out.texts.push_back({in.subTitle, {L, T + h1}, sub, TAnchor::LeftTop});

    // Logo box: 6 cm wide at the right print edge, as high as the logo's
    // aspect ratio asks.
    const int boxLeft = R - RoundEven(kScreenDpi * 2.3622047244094488 * (u.UnitsPerInch() / kScreenDpi));
    int boxHeight = 0;
    // A missing logo has width 0; the box then keeps height 0 and the address moves up. A 600 by
    // 200 logo in a box 227 wide gets 200 * 227 / 600, rounded to 76.
    if (in.logoSize.width() > 0)
        boxHeight = RoundEven(double(in.logoSize.height()) * (R - boxLeft) / in.logoSize.width());
    out.logoBox = QRect(QPoint(boxLeft, T), QSize(R - boxLeft, boxHeight));
    const int boxBottom = T + boxHeight;

    // Address block under the logo, then the date at the right edge.
    int g = measure(body, QStringLiteral("Wg")).height();
    int y = boxBottom + g;
    // left-aligned under the logo; a line wider than the logo moves the
    // block left so that it ends at the right print edge
    int adresseLinks = boxLeft;
    // The whole block needs one common left edge, so the widest line is found before any line is
    // placed.
    for (const QString& text : in.addressLines)
        adresseLinks = std::min(adresseLinks, R - measure(body, text).width());
    for (const QString& text : in.addressLines) {
        out.texts.push_back({text, {adresseLinks, y}, body, TAnchor::LeftTop});
        y += measure(body, text).height();
    }
    out.texts.push_back({in.dateText, {R, y}, small, TAnchor::RightTop});
    out.dateBottom = y + measure(small, in.dateText).height();

    // Header table at the left: five rows, each as high as label and value
    // together. A value stays left of the address block and the date beside
    // it (the rows below them reach to the right edge): a longer one is
    // shortened with "...".
    g = measure(body, QStringLiteral("Wg")).height();
    out.rowTops[0] = boxBottom + g;
    // The height is measured on the full value, before it is shortened below, so shortening
    // doesn't move the rows.
    for (int i = 1; i < 5; ++i)
        out.rowTops[i] = out.rowTops[i - 1] + measure(body, in.labels[i - 1] + in.values[i - 1]).height();
    int widest = 0;
    for (int i = 0; i < 5; ++i) {
        out.texts.push_back({in.labels[i], {L, out.rowTops[i]}, body, TAnchor::LeftTop});
        widest = std::max(widest, measure(body, in.labels[i]).width());
    }
    // Values share one column a tenth of the widest label beyond it: labels up to 100 wide put the
    // values at L + 110.
    const int valueX = L + RoundEven(widest * 1.1);
    const int abstand = measure(body, QStringLiteral("  ")).width();
    const int rechtsDaneben = std::min(adresseLinks, R - measure(small, in.dateText).width()) - abstand;
    for (int i = 0; i < 5; ++i) {
        // Only rows that start above the lower edge of the date have a neighbour on the right;
        // later rows may use the full width.
        const int rechts = out.rowTops[i] < out.dateBottom ? rechtsDaneben : R;
        const QString wert = GekuerzterText(in.values[i], std::max(0, rechts - valueX),
                                            [&](const QString& t) { return measure(body, t).width(); });
        out.texts.push_back({wert, {valueX, out.rowTops[i]}, body, TAnchor::LeftTop});
    }

    // The rule clears whichever column reaches lower, the date or the last table row.
    const int ruleY = std::max(out.dateBottom, out.rowTops[4] + g);
    out.rule = QLine(L, ruleY, R, ruleY);
    return out;
}

// Shortens a path in the middle, so that its last component stays readable:
// "C:/jobs/plant/report.html" may become "C:/jo.../report.html". Either kind of slash separates,
// and the separator stays with the last component. A path without one loses its beginning instead.
QString PathEllipsis(const QString& path, int maxWidth, const std::function<int(const QString&)>& width) {
    if (width(path) <= maxWidth)
        return path;
    const QString dots = QStringLiteral("...");
    int cut = int(path.lastIndexOf(QLatin1Char('/')));
    const int backslash = int(path.lastIndexOf(QLatin1Char('\\')));
    cut = std::max(cut, backslash);
    const QString tail = cut >= 0 ? path.mid(cut) : path;
    const QString head = cut >= 0 ? path.left(cut) : QString();
    if (width(dots + tail) <= maxWidth) {
        // Keep as much of the beginning as fits in front of the last component.
        int lo = 0, hi = int(head.size());
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (width(head.left(mid) + dots + tail) <= maxWidth)
                lo = mid;
            else
                hi = mid - 1;
        }
        return head.left(lo) + dots + tail;
    }
    // Not even the last component fits: keep its ending.
    int lo = 0, hi = int(tail.size());
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (width(dots + tail.right(mid)) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    // With no room for even one character this is just the dots, which may still be too wide;
    // LayoutFooter reports that through projectFits.
    return dots + tail.right(lo);
}

TFooterLayout LayoutFooter(const TPrintUnits& u, const TFooterInput& in, const TTextMeasure& measure) {
    TFooterLayout out;
    const int L = u.PrintLeft();
    const int R = u.PrintRight();
    const TFontSpec tiny{7, false};
    const TFontSpec small{8, false};

    const int y0 = u.CmToPrintUnits(0.5);
    out.texts.push_back({in.footerText, {L, y0}, tiny, TAnchor::LeftBottom});
    const int h = measure(tiny, in.footerText).height();

    const int y1 = y0 + 2 * h;
    int xc = (L + R) / 2;
    const QString pageText = in.pageLabel + QLatin1Char(' ') + QString::number(in.pageNumber);
    out.texts.push_back({pageText, {xc, y1}, small, TAnchor::CenterBottom});
    // From here xc is no longer the page centre but the right end of the page number plus a blank,
    // where the project path may begin.
    xc += measure(small, pageText + QLatin1Char(' ')).width() / 2;

    out.texts.push_back({in.versionText, {L, y1}, tiny, TAnchor::LeftBottom});

    const int ph = measure(tiny, in.projectFile).height();
    // QRect built from two corners includes both, so ending at R - 1 makes the box exactly R - xc
    // wide, the width the path is shortened to.
    out.projectBox = QRect(QPoint(xc, y1 - ph - 1), QPoint(R - 1, y1 - 1));
    const int boxWidth = std::max(0, R - xc);
    out.projectText = PathEllipsis(in.projectFile, boxWidth,
                                   [&](const QString& s) { return measure(tiny, s).width(); });
    out.projectFits = measure(tiny, out.projectText).width() <= boxWidth;
    return out;
}

double FixedZoom(int item) {
    static constexpr double kFixed[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    // Items 3 to 11 index the table, so 3 is 25 %, 6 is 100 % and 11 is 400 %. Other items fall
    // back to 100 %.
    if (item >= 3 && item <= 11)
        return kFixed[item - 3];
    return 1.0;
}

// Pages are surrounded by 10 pixels on each side, which is where the 20s come from. The zoom is
// settled first, then the page size in pixels, then the container and the page positions inside
// it.
TZoomLayout LayoutZoom(const TZoomInput& in, int formDpi) {
    TZoomLayout out;
    const TPrinterMetrics& m = in.metrics;
    const double F = formDpi;
    out.item = in.item < 0 ? kZoomWholePage : in.item;
    out.pageSizeDown = out.item == kZoomWholePage;
    out.pageWidthDown = out.item == kZoomPageWidth;

    double z = 1.0;
    // A resolution of 0 yields a paper size of 0, which the fitting cases below answer with zoom 1
    // instead of dividing by it.
    const double paperWIn = m.dpiX > 0 ? double(m.paperW) / m.dpiX : 0.0;
    const double paperHIn = m.dpiY > 0 ? double(m.paperH) / m.dpiY : 0.0;
    switch (out.item) {
    case kZoomWholePage:
        z = paperHIn > 0 ? (in.clientSize.height() - 20) / F / paperHIn : 1.0;
        break;
    case kZoomPageWidth:
        z = paperWIn > 0 ? (in.clientSize.width() - 20) / F / paperWIn : 1.0;
        break;
    case kZoomCustom:
        z = in.customZoom;
        break;
    default:
        z = FixedZoom(out.item);
        break;
    }
    // Two pages are shown only at whole-page zoom.
    out.twoPages = in.twoPages && out.item == kZoomWholePage;

    const int h = Trunc(F * z * paperHIn);
    const int w = Trunc(F * z * paperWIn);
    int c = w + 20;
    if (out.twoPages)
        c += w + 20;

    // The container fills the client area less one pixel when the pages are smaller, and otherwise
    // grows to hold them with their borders.
    out.contain.setHeight(h + 20 < in.clientSize.height() ? in.clientSize.height() - 1 : h + 20);
    out.contain.setWidth(c < in.clientSize.width() ? in.clientSize.width() - 1 : c);

    const int top = h + 20 < out.contain.height() ? out.contain.height() / 2 - h / 2 : 10;
    // c - 20 is the width of the pages with the gap between them. With a client 1000 wide and two
    // pages of 400, c is 840, the container 999, and the pages start at 499 - 410 = 89 and 509.
    const int left = c < out.contain.width() ? out.contain.width() / 2 - (c - 20) / 2 : 10;
    out.page1 = QRect(left, top, w, h);
    if (out.twoPages)
        out.page2 = QRect(left + w + 20, top, w, h);

    out.scrollBars = in.boxSize.width() < w + 20 || in.boxSize.height() < h + 20;
    out.zoom = z;
    return out;
}

// The limit is tested before the step, so zooming in can end just below 30 and zooming out just
// below 0.1.
double MouseZoom(double zoom, bool zoomIn) {
    if (zoomIn)
        return zoom < 20 ? zoom * 1.5 : zoom;
    return zoom > 0.1 ? zoom / 1.5 : zoom;
}

// Scales the point p from the old content size to the new and puts it in the middle of the view: x
// 100 of 400 becomes 150 of 600, and a view 200 wide scrolls to 50. The result can be negative
// near the edges; it isn't clamped here.
QPoint CentreScroll(QSize oldSize, QSize newSize, QPoint p, QSize viewSize) {
    if (oldSize.width() <= 0 || oldSize.height() <= 0)
        return {};
    return QPoint(Trunc(double(newSize.width()) * p.x() / oldSize.width()) - viewSize.width() / 2,
                  Trunc(double(newSize.height()) * p.y() / oldSize.height()) - viewSize.height() / 2);
}

std::vector<QLine> GridLines(const TPrinterMetrics& m, bool inch) {
    std::vector<QLine> lines;
    if (!m.IsValid())
        return lines;
    const double u = inch ? 1.0 : kCmPerInch;
    const int n = RoundEven(double(m.paperW) / m.dpiX * u);
    for (int i = 1; i <= n; ++i) {
        // Each line is computed from its own number, so rounding doesn't add up: at 600 dpi the
        // third centimetre is at 709, not 3 * 236 = 708.
        const int x = RoundEven(i * m.dpiX / u);
        lines.emplace_back(x, 0, x, m.paperH);
    }
    const int k = RoundEven(double(m.paperH) / m.dpiY * u);
    for (int j = 1; j <= k; ++j) {
        const int y = RoundEven(j * m.dpiY / u);
        lines.emplace_back(0, y, m.paperW, y);
    }
    return lines;
}

// currentPage counts from 0. With no pages, page 0 leaves every flag false.
TPagingState PagingState(int currentPage, int pageCount) {
    TPagingState s;
    s.next = s.last = currentPage + 1 < pageCount;
    s.prev = s.first = currentPage > 0;
    s.pageNum = pageCount > 1;
    return s;
}

QString PageStatusText(const QString& pageText, const QString& ofText, int index, int pageCount) {
    return pageText + QLatin1Char(' ') + QString::number(index + 1) + QLatin1Char(' ') + ofText +
           QLatin1Char(' ') + QString::number(pageCount);
}

QString ZoomStatusText(double zoom) {
    // The number follows the default locale and has no decimals: 0.75 gives 75%.
    return QLocale().toString(zoom * 100.0, 'f', 0) + QLatin1Char('%');
}

// Pages count from 1, both ends included. A range outside the document comes back with from
// greater than to: 5 to 9 of 3 pages gives 5 to 3, which callers must take as empty.
TPageRange ClampPageRange(int fromPage, int toPage, int pageCount) {
    TPageRange r;
    r.from = std::max(1, fromPage);
    r.to = std::min(toPage, pageCount);
    return r;
}

} // namespace kvpreview
