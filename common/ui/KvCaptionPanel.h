#pragma once
// The caption panel of the information and update dialogs: a dark red band
// with the product name, whose lines can bounce to and fro (Start/Stop).

#include <QStringList>
#include <QTimer>
#include <QWidget>

class TCaptionPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCaptionPanel(const QStringList& lines, QWidget* parent = nullptr);

    void SetLines(const QStringList& lines);
    QStringList Lines() const { return lines_; }
    // Bounces the lines at `stepsPerSecond`.
    void Start(int stepsPerSecond = 15);
    void Stop();
    bool Running() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
    QTimer timer_;
    int offset_ = 0;
    int direction_ = 1;
};
