/*
 * Draws and operates a bar of stacked panels from plain index-based data, without child widgets.
 * Painting and hit testing both take their rectangles from CaptionRect and ItemRect, so what is
 * drawn is also what can be clicked. These rectangles depend on m_top, the open panel, and
 * m_scroll, its pixel offset. Mouse handlers turn positions into hits, keep them in m_hover and
 * m_pressed, and request a repaint. Changes made by calls are silent; only a completed click emits
 * a signal.
 */
#include "frame/ui/KvPanelLeiste.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

// A vertical gradient in a fixed number of bands.
void FillGradient(QPainter& P, const QRect& R, const QColor& From, const QColor& To, int Steps)
{
    if (R.isEmpty())
        return;
    // There are never more bands than pixel rows, so none is empty: 100 steps on a height of 40
    // become 40 bands.
    Steps = std::max(1, std::min(Steps, R.height()));
    for (int i = 0; i < Steps; ++i) {
        // Both edges come from the same formula, so neighbouring bands meet without gaps despite
        // integer division: height 10 in 3 steps gives edges at 0, 3, 6 and 10.
        const int y0 = R.top() + R.height() * i / Steps;
        const int y1 = R.top() + R.height() * (i + 1) / Steps;
        // The last band reaches the To colour exactly. A single band takes From, which also avoids
        // a division by zero.
        const double t = Steps > 1 ? double(i) / double(Steps - 1) : 0.0;
        const QColor c = QColor::fromRgbF(float(From.redF() + (To.redF() - From.redF()) * t),
                                          float(From.greenF() + (To.greenF() - From.greenF()) * t),
                                          float(From.blueF() + (To.blueF() - From.blueF()) * t));
        P.fillRect(QRect(R.left(), y0, R.width(), y1 - y0), c);
    }
}

} // namespace

TKvPanelLeiste::TKvPanelLeiste(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover display
    // would not follow the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TKvPanelLeiste::~TKvPanelLeiste() = default;

int TKvPanelLeiste::AddPanel(const QString& Caption, const TPanelLook& Look)
{
    m_panels.push_back(TPanel{Caption, Look, {}});
    // The first panel opens by itself, so m_top is -1 only while there are no panels.
    if (m_top < 0)
        m_top = 0;
    updateGeometry();
    update();
    return PanelCount() - 1;
}

void TKvPanelLeiste::ClearPanels()
{
    m_panels.clear();
    m_top = -1;
    m_scroll = 0;
    // Hits hold indices into the panels just removed and must not outlive them.
    m_hover = THit{};
    m_pressed = THit{};
    updateGeometry();
    update();
}

void TKvPanelLeiste::SetPanelCaption(int Panel, const QString& Caption)
{
    if (!Gueltig(Panel))
        return;
    m_panels[std::size_t(Panel)].Caption = Caption;
    update();
}

QString TKvPanelLeiste::PanelCaption(int Panel) const
{
    return Gueltig(Panel) ? m_panels[std::size_t(Panel)].Caption : QString();
}

// The reference points into the panel vector, so adding or clearing panels can invalidate it. An
// invalid index yields the shared default look.
const TKvPanelLeiste::TPanelLook& TKvPanelLeiste::PanelLook(int Panel) const
{
    static const TPanelLook standard;
    return Gueltig(Panel) ? m_panels[std::size_t(Panel)].Look : standard;
}

void TKvPanelLeiste::SetTopPanel(int Panel)
{
    if (!Gueltig(Panel) || Panel == m_top)
        return;
    m_top = Panel;
    // There is one scroll offset for the whole bar, not one per panel, so a newly opened panel
    // starts at its first item.
    m_scroll = 0;
    m_hover = THit{};
    update();
}

// Returns the new item's index within its panel, or -1 when the panel does not exist.
int TKvPanelLeiste::AddItem(int Panel, const QString& Caption, int Tag, int ImageIndex)
{
    if (!Gueltig(Panel))
        return -1;
    auto& items = m_panels[std::size_t(Panel)].Items;
    items.push_back(TItem{Caption, Tag, false, ImageIndex});
    update();
    return static_cast<int>(items.size()) - 1;
}

void TKvPanelLeiste::ClearItems(int Panel)
{
    if (!Gueltig(Panel))
        return;
    m_panels[std::size_t(Panel)].Items.clear();
    if (Panel == m_top)
        m_scroll = 0;
    // Remembered hits may name items that are gone; they are dropped even if another panel was
    // cleared.
    m_hover = THit{};
    m_pressed = THit{};
    update();
}

int TKvPanelLeiste::ItemCount(int Panel) const
{
    return Gueltig(Panel) ? static_cast<int>(m_panels[std::size_t(Panel)].Items.size()) : 0;
}

void TKvPanelLeiste::SetItemCaption(int Panel, int Item, const QString& Caption)
{
    if (!Gueltig(Panel, Item))
        return;
    m_panels[std::size_t(Panel)].Items[std::size_t(Item)].Caption = Caption;
    update();
}

QString TKvPanelLeiste::ItemCaption(int Panel, int Item) const
{
    return Gueltig(Panel, Item) ? m_panels[std::size_t(Panel)].Items[std::size_t(Item)].Caption : QString();
}

int TKvPanelLeiste::ItemTag(int Panel, int Item) const
{
    return Gueltig(Panel, Item) ? m_panels[std::size_t(Panel)].Items[std::size_t(Item)].Tag : 0;
}

void TKvPanelLeiste::SetItemImageIndex(int Panel, int Item, int ImageIndex)
{
    if (!Gueltig(Panel, Item))
        return;
    m_panels[std::size_t(Panel)].Items[std::size_t(Item)].ImageIndex = ImageIndex;
    update();
}

int TKvPanelLeiste::ItemImageIndex(int Panel, int Item) const
{
    return Gueltig(Panel, Item) ? m_panels[std::size_t(Panel)].Items[std::size_t(Item)].ImageIndex : -1;
}

void TKvPanelLeiste::SetImages(TImageList Images)
{
    m_images = std::move(Images);
    update();
}

QPixmap TKvPanelLeiste::ItemBild(const TItem& Item) const
{
    // A null pixmap is the answer both without an image list and for a negative index; PaintItems
    // then draws a frame on tiles and leaves rows without a picture.
    return m_images && Item.ImageIndex >= 0 ? m_images(Item.ImageIndex) : QPixmap();
}

void TKvPanelLeiste::SetItemSelected(int Panel, int Item, bool Selected)
{
    if (!Gueltig(Panel, Item))
        return;
    m_panels[std::size_t(Panel)].Items[std::size_t(Item)].Selected = Selected;
    update();
}

bool TKvPanelLeiste::ItemSelected(int Panel, int Item) const
{
    return Gueltig(Panel, Item) && m_panels[std::size_t(Panel)].Items[std::size_t(Item)].Selected;
}

void TKvPanelLeiste::UnselectAll(int ExceptPanel)
{
    for (int p = 0; p < PanelCount(); ++p) {
        // The default of -1 matches no panel, so every item is unmarked.
        if (p == ExceptPanel)
            continue;
        for (TItem& item : m_panels[std::size_t(p)].Items)
            item.Selected = false;
    }
    update();
}

// --- geometry ---------------------------------------------------------------

QRect TKvPanelLeiste::CaptionRect(int Panel) const
{
    if (!Gueltig(Panel))
        return {};
    if (Panel <= m_top)
        return QRect(0, Panel * CaptionHeight, width(), CaptionHeight);
    // below the open panel: stacked from the bottom edge
    const int vonUnten = PanelCount() - Panel;
    return QRect(0, height() - vonUnten * CaptionHeight, width(), CaptionHeight);
}

QRect TKvPanelLeiste::ItemArea() const
{
    if (m_top < 0)
        return {};
    const int oben = (m_top + 1) * CaptionHeight;
    const int unten = height() - (PanelCount() - m_top - 1) * CaptionHeight;
    // In the same example the area runs from 48 to 352, 304 pixels high. A bar too low for its
    // captions gets height 0 instead of a negative one.
    return QRect(0, oben, width(), std::max(0, unten - oben));
}

QRect TKvPanelLeiste::ItemRect(int Panel, int Item) const
{
    if (Panel != m_top || !Gueltig(Panel, Item))
        return {};
    const QRect area = ItemArea();
    const TPanelLook& look = m_panels[std::size_t(Panel)].Look;
    const int h = std::max(1, look.ItemHeight);
    // Two pixels stay free above the first item. With the area at 48, rows of 21 and a scroll of
    // 21, item 3 starts at 48 + 2 + 63 - 21 = 92.
    const QRect r(area.left(), area.top() + 2 + Item * h - m_scroll, area.width(), h);
    // Clipping makes a row scrolled out of view empty, so it is neither painted nor hit under a
    // caption.
    return r.intersected(area);
}

TKvPanelLeiste::THit TKvPanelLeiste::HitTest(const QPoint& Pos) const
{
    for (int p = 0; p < PanelCount(); ++p)
        if (CaptionRect(p).contains(Pos))
            return THit{p, -1};
    // Without an open panel ItemCount(-1) is 0 and the loop does not run.
    for (int i = 0; i < ItemCount(m_top); ++i)
        if (ItemRect(m_top, i).contains(Pos))
            return THit{m_top, i};
    return THit{-1, -1};
}

void TKvPanelLeiste::ScrollBegrenzen()
{
    if (m_top < 0) {
        m_scroll = 0;
        return;
    }
    // The 4 is the free space of 2 pixels above and below the rows. 20 rows of 21 need 424 pixels,
    // so an area of 304 can scroll by at most 120.
    const int inhalt = 4 + ItemCount(m_top) * std::max(1, m_panels[std::size_t(m_top)].Look.ItemHeight);
    m_scroll = std::clamp(m_scroll, 0, std::max(0, inhalt - ItemArea().height()));
}

QSize TKvPanelLeiste::sizeHint() const
{
    return QSize(185, std::max(1, PanelCount()) * CaptionHeight + 200);
}

QSize TKvPanelLeiste::minimumSizeHint() const
{
    // Leaves room for the captions alone; the item area may shrink to nothing.
    return QSize(60, std::max(1, PanelCount()) * CaptionHeight);
}

// --- painting ---------------------------------------------------------------

void TKvPanelLeiste::PaintCaption(QPainter& P, int Panel) const
{
    const QRect r = CaptionRect(Panel);
    const TPanelLook& look = m_panels[std::size_t(Panel)].Look;
    P.fillRect(r, look.CaptionColor);
    P.setPen(look.CaptionColor.lighter(140));
    P.drawLine(r.topLeft(), r.topRight());
    P.setPen(look.CaptionColor.darker(150));
    P.drawLine(r.bottomLeft(), r.bottomRight());

    QFont f = font();
    f.setBold(true);
    P.setFont(f);
    const bool offen = Panel == m_top;
    QColor farbe = offen ? look.ActiveCaptionFontColor : look.CaptionFontColor;
    // A closed panel's caption lights up under the pointer in the colour of an open one.
    if (m_hover.Panel == Panel && m_hover.Item < 0 && !offen)
        farbe = look.ActiveCaptionFontColor;
    P.setPen(farbe);
    const QRect text = r.adjusted(8, 0, -8, 0);
    P.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               P.fontMetrics().elidedText(m_panels[std::size_t(Panel)].Caption, Qt::ElideRight, text.width()));
}

void TKvPanelLeiste::PaintItems(QPainter& P) const
{
    const QRect area = ItemArea();
    if (area.isEmpty() || m_top < 0)
        return;
    const TPanel& panel = m_panels[std::size_t(m_top)];
    const TPanelLook& look = panel.Look;
    FillGradient(P, area, look.GradientFrom, look.GradientTo, look.GradientSteps);

    P.save();
    P.setClipRect(area);
    P.setFont(font());
    const QFontMetrics fm = P.fontMetrics();
    for (int i = 0; i < static_cast<int>(panel.Items.size()); ++i) {
        const QRect r = ItemRect(m_top, i);
        if (r.isEmpty())
            continue;
        const TItem& item = panel.Items[std::size_t(i)];
        // The pressed look needs the pointer to be still on the pressed item; dragging away
        // removes it, just as releasing there gives no click.
        const bool gedrueckt = m_pressed.Panel == m_top && m_pressed.Item == i && m_hover.Item == i;
        const bool ueber = m_hover.Panel == m_top && m_hover.Item == i;
        const QRect kachel = r.adjusted(3, 1, -3, -1);
        if (gedrueckt) {
            P.fillRect(kachel, look.PressedColor);
            P.setPen(look.CaptionColor.darker(130));
            // A one-pixel outline from drawRect reaches one pixel past the right and bottom edges,
            // so the rectangle is shrunk to stay inside the tile.
            P.drawRect(kachel.adjusted(0, 0, -1, -1));
        } else if (item.Selected) {
            P.fillRect(kachel, look.PressedColor.lighter(108));
            P.setPen(look.CaptionColor);
            P.drawRect(kachel.adjusted(0, 0, -1, -1));
        } else if (ueber) {
            P.setPen(look.CaptionColor);
            P.drawRect(kachel.adjusted(0, 0, -1, -1));
        }
        P.setPen(ueber || item.Selected ? look.CaptionColor.darker(140) : palette().color(QPalette::WindowText));
        if (look.Stil == TStil::LargeIcons) {
            // the tile's picture area above its caption
            const QRect bild(kachel.center().x() - 12, kachel.top() + 3, 24, 24);
            if (const QPixmap pm = ItemBild(item); !pm.isNull()) {
                P.drawPixmap(bild, pm);
            } else {
                // Save and restore keep the text pen set above, which the caption below still
                // needs.
                P.save();
                P.setPen(look.CaptionColor);
                P.drawRoundedRect(bild, 3, 3);
                P.restore();
            }
            const QRect text(kachel.left() + 2, bild.bottom() + 2, kachel.width() - 4, kachel.bottom() - bild.bottom() - 2);
            P.drawText(text, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(item.Caption, Qt::ElideRight, text.width()));
        } else {
            QRect text = kachel.adjusted(8, 0, -4, 0);
            if (const QPixmap pm = ItemBild(item); !pm.isNull()) {
                // the picture at the item's left, the caption after it
                const QSize s = pm.size().boundedTo(QSize(16, 16));
                P.drawPixmap(QRect(QPoint(kachel.left() + 4, kachel.center().y() - s.height() / 2 + 1), s), pm);
                // The caption starts 25 pixels from the tile's left whatever the picture's width,
                // so captions with pictures line up.
                text.setLeft(kachel.left() + 4 + 16 + 5);
            }
            P.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(item.Caption, Qt::ElideRight, text.width()));
        }
    }
    P.restore();
}

void TKvPanelLeiste::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    P.fillRect(rect(), palette().color(QPalette::Button));
    if (m_panels.empty())
        return;
    PaintItems(P);
    for (int p = 0; p < PanelCount(); ++p)
        PaintCaption(P, p);
}

// --- mouse ------------------------------------------------------------------

void TKvPanelLeiste::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(Event);
        return;
    }
    // Only remembers where the press began; the action follows on release.
    m_pressed = HitTest(Event->position().toPoint());
    update();
}

void TKvPanelLeiste::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(Event);
        return;
    }
    const THit hit = HitTest(Event->position().toPoint());
    // Copied before the reset, because the comparison below still needs it.
    const THit pressed = m_pressed;
    m_pressed = THit{};
    update();
    // A click counts only if press and release hit the same target. The test for a negative panel
    // is needed because two misses would compare equal.
    if (hit.Panel < 0 || hit.Panel != pressed.Panel || hit.Item != pressed.Item)
        return;
    if (hit.Item < 0) {
        // A click on the caption of the open panel changes nothing and is not reported.
        if (hit.Panel != m_top) {
            SetTopPanel(hit.Panel);
            emit PanelOpen(hit.Panel);
        }
        return;
    }
    // one marked item per panel: the one clicked last
    for (TItem& item : m_panels[std::size_t(hit.Panel)].Items)
        item.Selected = false;
    SetItemSelected(hit.Panel, hit.Item, true);
    // Emitted last, so a receiver already sees the new mark and may rebuild the bar; no panel data
    // is used afterwards.
    emit ItemClick(hit.Panel, hit.Item);
}

void TKvPanelLeiste::mouseMoveEvent(QMouseEvent* Event)
{
    const THit hit = HitTest(Event->position().toPoint());
    // Tracking delivers many moves, so a repaint is requested only when the target changes.
    if (hit.Panel != m_hover.Panel || hit.Item != m_hover.Item) {
        m_hover = hit;
        setCursor(hit.Panel >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void TKvPanelLeiste::leaveEvent(QEvent*)
{
    m_hover = THit{};
    unsetCursor();
    update();
}

void TKvPanelLeiste::wheelEvent(QWheelEvent* Event)
{
    if (m_top < 0)
        return;
    // One wheel notch counts 120 in Qt and moves the list by one row; a notch towards the user has
    // a negative delta and raises m_scroll, for example from 0 to 21.
    m_scroll -= Event->angleDelta().y() / 120 * m_panels[std::size_t(m_top)].Look.ItemHeight;
    ScrollBegrenzen();
    update();
}

void TKvPanelLeiste::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // A taller bar lowers the greatest possible offset, so the old one may have to be pulled back.
    ScrollBegrenzen();
}
