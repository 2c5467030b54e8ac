#pragma once
// The progress window of long operations, behind ShowLoadProgress.

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

class TFormProgressLoad : public QWidget {
    Q_OBJECT
public:
    explicit TFormProgressLoad(QWidget* over = nullptr);
    ~TFormProgressLoad() override;

    QProgressBar* ProgressBar = nullptr;
    QLabel* LabelProjekt = nullptr;
};

// The one progress window, while it exists.
extern QPointer<TFormProgressLoad> FormProgressLoad;

// The window side of ShowLoadProgress.
void ShowLoadProgressWindow(int progressFrom, int progressTo, const QString& caption, double fraction);

// Lets ShowLoadProgress drive the window (called once at start).
void InstallLoadProgressWindow();
