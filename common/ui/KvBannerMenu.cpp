/*
 * Keeps a strip free at the left of a popup menu through the contents margin, then paints a
 * gradient and an upward caption there after the base class has drawn the menu.
 */
#include "common/ui/KvBannerMenu.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>

KvBannerMenu::KvBannerMenu(const QString& title, const QString& bannerText, QWidget* parent)
    : QMenu(title, parent), m_bannerText(bannerText)
{
    // the items start to the right of the banner
    setContentsMargins(BannerBreite, 0, 0, 0);
}

QColor KvBannerMenu::BannerUnten()
{
    return QColor(200, 0, 0);
}

QColor KvBannerMenu::BannerOben()
{
    return QColor(0, 0, 0);
}

void KvBannerMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    const QRect strip(0, 0, BannerBreite, height());
    if (!event->rect().intersects(strip))
        return;
    QPainter p(this);
    QLinearGradient verlauf(strip.bottomLeft(), strip.topLeft());
    verlauf.setColorAt(0.0, BannerUnten());
    verlauf.setColorAt(1.0, BannerOben());
    p.fillRect(strip, verlauf);

    // the caption runs upwards, its baseline along the strip's right half
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(BannerBreite - 8);
    p.setFont(f);
    p.setPen(Qt::white);
    // The origin moves to the strip's bottom left and the axes turn a quarter anticlockwise, so x
    // runs up the strip and y across it. In a menu 200 pixels high the text box is 188 long and 22
    // wide.
    p.translate(strip.left(), strip.bottom());
    p.rotate(-90.0);
    const QRect text(6, 0, strip.height() - 12, strip.width());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_bannerText);
}
