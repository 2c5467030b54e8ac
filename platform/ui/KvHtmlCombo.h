#pragma once
// A combo box whose items are small HTML texts: <B>, <FONT color>, and
// <IND x="N"> which starts the following text N pixels from the item's left
// edge. The list and the closed box draw the same way.

#include <QComboBox>
#include <QStyledItemDelegate>

class KvHtmlItemDelegate : public QStyledItemDelegate {

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Draws one item's HTML into a rectangle.
    static void PaintHtml(QPainter* painter, const QRect& rect, const QString& html, const QFont& font,
                          const QColor& text);
    // The width an item's HTML takes when drawn whole.
    static int HtmlWidth(const QString& html, const QFont& font);
    // The item without markup (for tooltips and accessibility).
    static QString PlainText(const QString& html);
};

class KvHtmlComboBox : public QComboBox {

public:
    explicit KvHtmlComboBox(QWidget* parent = nullptr);
    // Replaces the items and selects `index` without emitting a change.
    void SetItems(const QStringList& items, int index);
    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width in which the closed box shows each of its items whole.
    int BreiteFuerAlleItems() const;

    static constexpr int MindestZeichen = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
};
