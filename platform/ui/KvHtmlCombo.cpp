#include "platform/ui/KvHtmlCombo.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const QRegularExpression& indentTag()
{
    static const QRegularExpression re(QStringLiteral("<IND\\s+x=\"(\\d+)\"\\s*/?>"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

struct Segment {
    int x = 0;
    QString html;
};

// Splits at the indent tags; a font or bold tag left open across a split is
// closed and re-opened by QTextDocument's lenient parser per segment.
QList<Segment> segments(const QString& html)
{
    QList<Segment> out;
    int x = 0;
    int from = 0;
    auto it = indentTag().globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        out.append({x, html.mid(from, m.capturedStart() - from)});
        x = m.captured(1).toInt();
        from = m.capturedEnd();
    }
    out.append({x, html.mid(from)});
    return out;
}

} // namespace

namespace {

// One segment laid out for drawing.
struct Gesetzt {
    std::unique_ptr<QTextDocument> doc;
    double links = 0;  // from the item's left edge
};

// The segments of an item laid out in a row: each starts at its indent
// (scaled from the narrow 8-point dialog font the indents are given for to
// ours), or a little right of the one before when that one is wider than
// its place, so that no segment is cut by the next.
std::vector<Gesetzt> Setzen(const QString& html, const QFont& font, const QColor& text)
{
    const double scale = std::max(1.0, QFontMetricsF(font).averageCharWidth() / 5.0);
    const double abstand = QFontMetricsF(font).averageCharWidth();
    std::vector<Gesetzt> out;
    double ende = 0;
    for (const Segment& seg : segments(html)) {
        Gesetzt g;
        g.doc = std::make_unique<QTextDocument>();
        g.doc->setDefaultFont(font);
        g.doc->setDocumentMargin(0);
        g.doc->setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(text.name()));
        g.doc->setHtml(QStringLiteral("<body>") + seg.html + QStringLiteral("</body>"));
        g.links = out.empty() ? seg.x * scale : std::max(seg.x * scale, ende + abstand);
        const double breite = g.doc->idealWidth();
        if (breite > 0 || out.empty())
            ende = g.links + breite;
        out.push_back(std::move(g));
    }
    return out;
}

} // namespace

void KvHtmlItemDelegate::PaintHtml(QPainter* painter, const QRect& rect, const QString& html, const QFont& font,
                                   const QColor& text)
{
    painter->save();
    painter->setClipRect(rect);
    for (const Gesetzt& g : Setzen(html, font, text)) {
        const int left = rect.left() + int(g.links);
        painter->save();
        painter->translate(left, rect.top() + (rect.height() - g.doc->size().height()) / 2);
        g.doc->drawContents(painter, QRectF(0, 0, std::max(0, rect.right() - left), rect.height()));
        painter->restore();
    }
    painter->restore();
}

int KvHtmlItemDelegate::HtmlWidth(const QString& html, const QFont& font)
{
    double ende = 0;
    for (const Gesetzt& g : Setzen(html, font, Qt::black))
        ende = std::max(ende, g.links + g.doc->idealWidth());
    return int(std::ceil(ende));
}

QString KvHtmlItemDelegate::PlainText(const QString& html)
{
    QTextDocument doc;
    QString s = html;
    s.replace(indentTag(), QStringLiteral("  "));
    doc.setHtml(s);
    return doc.toPlainText();
}

void KvHtmlItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString html = opt.text;
    opt.text.clear();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const bool selected = opt.state & QStyle::State_Selected;
    PaintHtml(painter, opt.rect.adjusted(4, 0, -2, 0), html, opt.font,
              opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
}

QSize KvHtmlItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(option.fontMetrics.height() + 6);
    return s;
}

KvHtmlComboBox::KvHtmlComboBox(QWidget* parent) : QComboBox(parent)
{
    // The box is as wide as 20 characters and an icon, whatever its items
    // (their markup would make them look long). That size is computed here
    // (sizeHint) instead of through the size-adjust policy: setting the
    // policy, like setting the item delegate, builds the popup's list, which
    // most boxes of a window never open. The list gets its delegate when it
    // first opens.
    setMinimumContentsLength(MindestZeichen);
}

QSize KvHtmlComboBox::sizeHint() const
{
    const QFontMetrics& fm = fontMetrics();
    const QSize icon = iconSize();
    QSize sh(MindestZeichen * fm.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
             std::max({int(std::ceil(QFontMetricsF(fm).height())), 14, icon.height()}) + 2);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, sh, this);
}

QSize KvHtmlComboBox::minimumSizeHint() const
{
    return sizeHint();
}

void KvHtmlComboBox::SetItems(const QStringList& items, int index)
{
    const QSignalBlocker block(this);
    if (items != [this] {
            QStringList cur;
            for (int i = 0; i < count(); ++i)
                cur << itemText(i);
            return cur;
        }()) {
        clear();
        addItems(items);
        for (int i = 0; i < items.size(); ++i)
            setItemData(i, KvHtmlItemDelegate::PlainText(items[i]), Qt::ToolTipRole);
    }
    setCurrentIndex(index);
}

int KvHtmlComboBox::BreiteFuerAlleItems() const
{
    int breiteste = 0;
    for (int i = 0; i < count(); ++i)
        breiteste = std::max(breiteste, KvHtmlItemDelegate::HtmlWidth(itemText(i), font()));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // the text is drawn 2 pixels into the edit field, which keeps a little margin
    const QSize inhalt(breiteste + 2 + 4 + iconSize().width(), fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inhalt, this).width();
}

void KvHtmlComboBox::showPopup()
{
    if (!dynamic_cast<KvHtmlItemDelegate*>(itemDelegate()))
        setItemDelegate(new KvHtmlItemDelegate(this));
    // the list shows every item whole, also when the box is narrower
    int breiteste = 0;
    for (int i = 0; i < count(); ++i)
        breiteste = std::max(breiteste, KvHtmlItemDelegate::HtmlWidth(itemText(i), view()->font()));
    const int rand = 4 + 2 + 2 * view()->frameWidth() + view()->verticalScrollBar()->sizeHint().width() + 8;
    view()->setMinimumWidth(breiteste + rand);
    QComboBox::showPopup();
}

void KvHtmlComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString html = opt.currentText;
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    KvHtmlItemDelegate::PaintHtml(&p, r.adjusted(2, 0, 0, 0), html, font(),
                                  palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                  QPalette::ButtonText));
}
