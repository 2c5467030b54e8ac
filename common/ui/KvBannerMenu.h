#pragma once
// A popup menu with a vertical banner along its left edge: a gradient from
// red at the bottom to black at the top, with a caption (the product name)
// written upwards from the bottom in white.

#include <QMenu>

class KvBannerMenu : public QMenu {
    Q_OBJECT
public:
    KvBannerMenu(const QString& title, const QString& bannerText, QWidget* parent = nullptr);

    // Width of the banner strip in pixels.
    static constexpr int BannerBreite = 22;
    // The colours at the bottom and at the top of the banner.
    static QColor BannerUnten();
    static QColor BannerOben();

    QString BannerText() const { return m_bannerText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_bannerText;
};
