#pragma once
// TKvPanelLeiste: a bar of stacked panels of which one is open at a time. The
// captions of the panels above the open one stand at the top, the captions of
// those below it at the bottom, and the open panel's items fill the space in
// between. Each panel has a gradient face, a coloured caption bar with a bold
// caption (brighter while the panel is open) and its items either as button
// rows or as large-icon tiles. Clicking a caption opens that panel
// (PanelOpen); clicking an item marks it and reports it (ItemClick).

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class TKvPanelLeiste : public QWidget {
    Q_OBJECT
public:
    enum class TStil { Buttons, LargeIcons };

    // How a panel looks.
    struct TPanelLook {
        TStil Stil = TStil::Buttons;
        int ItemHeight = 21;
        QColor GradientFrom = QColor(0xff, 0xff, 0xff);
        QColor GradientTo = QColor(0xc0, 0xc0, 0xc0);
        int GradientSteps = 100;
        QColor PressedColor = QColor(0xc0, 0xc0, 0xc0);
        QColor CaptionColor = QColor(0x00, 0x80, 0xc0);
        QColor CaptionFontColor = QColor(0xc0, 0xc0, 0xc0);
        QColor ActiveCaptionFontColor = QColor(0xff, 0xff, 0xff);
    };

    static constexpr int CaptionHeight = 24;

    explicit TKvPanelLeiste(QWidget* parent = nullptr);
    ~TKvPanelLeiste() override;

    // --- panels -----------------------------------------------------------
    int AddPanel(const QString& Caption, const TPanelLook& Look);
    // Removes every panel; the first panel added afterwards is open.
    void ClearPanels();
    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    void SetPanelCaption(int Panel, const QString& Caption);
    QString PanelCaption(int Panel) const;
    const TPanelLook& PanelLook(int Panel) const;

    // The open panel (-1 without panels). SetTopPanel opens a panel without
    // reporting it; a click on a caption opens and reports.
    int TopPanel() const { return m_top; }
    void SetTopPanel(int Panel);

    // --- items ------------------------------------------------------------
    // `ImageIndex`: the item's picture in the bar's image list (-1: none).
    int AddItem(int Panel, const QString& Caption, int Tag = 0, int ImageIndex = -1);
    void ClearItems(int Panel);
    int ItemCount(int Panel) const;
    void SetItemCaption(int Panel, int Item, const QString& Caption);
    QString ItemCaption(int Panel, int Item) const;
    int ItemTag(int Panel, int Item) const;
    void SetItemImageIndex(int Panel, int Item, int ImageIndex);
    int ItemImageIndex(int Panel, int Item) const;

    // The bar's image list: picture N of it (a null pixmap for none).
    using TImageList = std::function<QPixmap(int Index)>;
    void SetImages(TImageList Images);
    void SetItemSelected(int Panel, int Item, bool Selected);
    bool ItemSelected(int Panel, int Item) const;
    // Unmarks every item of every panel except those of `ExceptPanel`.
    void UnselectAll(int ExceptPanel = -1);

    // --- geometry (where a user clicks) -------------------------------------
    QRect CaptionRect(int Panel) const;
    // The item's rectangle inside the open panel; empty when the panel is
    // not open or the item lies outside the visible area.
    QRect ItemRect(int Panel, int Item) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void PanelOpen(int Panel);
    void ItemClick(int Panel, int Item);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct TItem {
        QString Caption;
        int Tag = 0;
        bool Selected = false;
        int ImageIndex = -1;
    };
    struct TPanel {
        QString Caption;
        TPanelLook Look;
        std::vector<TItem> Items;
    };
    struct THit {
        int Panel = -1;
        int Item = -1; // -1: the caption
    };

    QRect ItemArea() const;
    THit HitTest(const QPoint& Pos) const;
    bool Gueltig(int Panel) const { return Panel >= 0 && Panel < PanelCount(); }
    bool Gueltig(int Panel, int Item) const { return Gueltig(Panel) && Item >= 0 && Item < ItemCount(Panel); }
    void ScrollBegrenzen();
    void PaintCaption(QPainter& P, int Panel) const;
    void PaintItems(QPainter& P) const;

    QPixmap ItemBild(const TItem& Item) const;

    std::vector<TPanel> m_panels;
    TImageList m_images;
    int m_top = -1;
    int m_scroll = 0;
    THit m_hover;
    THit m_pressed;
};
