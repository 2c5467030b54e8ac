/*
 * Paints a gradient band with bold white lines, while a timer moves the offset that the next paint
 * adds to their left edge.
 */
#include "common/ui/KvCaptionPanel.h"

#include <QLinearGradient>
#include <QPainter>

TCaptionPanel::TCaptionPanel(const QStringList& lines, QWidget* parent) : QWidget(parent), lines_(lines)
{
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&timer_, &QTimer::timeout, this, [this]() {
        offset_ += 4 * direction_;
        // The direction turns only after a limit is passed: from 0 the offset climbs to 44, falls
        // to -4 and climbs again.
        if (offset_ > 40 || offset_ < 0)
            direction_ = -direction_;
        update();
    });
}

void TCaptionPanel::SetLines(const QStringList& lines)
{
    lines_ = lines;
    update();
}

void TCaptionPanel::Start(int stepsPerSecond)
{
    // The default of 15 steps gives 1000 / 15 = 66 ms; qMax keeps zero from dividing and a
    // negative value from giving a negative interval.
    timer_.start(1000 / qMax(1, stepsPerSecond));
}

void TCaptionPanel::Stop()
{
    timer_.stop();
}

void TCaptionPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient bg(0, 0, width(), 0);
    bg.setColorAt(0.0, QColor(0x8c, 0x0e, 0x12));
    bg.setColorAt(1.0, QColor(0x20, 0x03, 0x04));
    p.fillRect(rect(), bg);
    p.setPen(Qt::white);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    p.setFont(f);
    const int lineHeight = QFontMetrics(f).height();
    int y = (height() - lineHeight * int(lines_.size())) / 2;
    for (const QString& line : lines_) {
        p.drawText(QRect(12 + offset_, y, width() - 24, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}
