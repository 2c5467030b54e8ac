#include "frame/ui/UProgressLoad.h"

#include "base/LoadProgress.h"
#include "frame/ui/UMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TFormProgressLoad> FormProgressLoad;

namespace {
// The progress bar shows 20 steps of 5 per cent.
constexpr int kStufenBreite = 5;
// A screen shows a new picture about every 16 ms: a change painted sooner
// after the last paint would never be seen, so it waits for the next one.
constexpr qint64 kBildAbstandMs = 16;

QElapsedTimer& LetztesBild()
{
    static QElapsedTimer t;
    return t;
}

// Repaints the window while the operation goes on. User input waits: a
// command that closed or replaced the project half-way through loading it
// would pull the data from under the loader.
void LetPaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

TFormProgressLoad::TFormProgressLoad(QWidget* over)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormProgressLoad"));
    setWindowTitle(QStringLiteral("Kolvanti 3"));
    setFixedSize(298, 52);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    layout->addWidget(ProgressBar);
    LabelProjekt = new QLabel(QStringLiteral("Das Projekt wird geladen"), this);
    LabelProjekt->setObjectName(QStringLiteral("LabelProjekt"));
    LabelProjekt->setAlignment(Qt::AlignCenter);
    layout->addWidget(LabelProjekt);
    if (over) {
        const QRect g = over->frameGeometry();
        move(g.center() - rect().center());
    }
}

TFormProgressLoad::~TFormProgressLoad() = default;

void ShowLoadProgressWindow(int progressFrom, int progressTo, const QString& caption, double fraction)
{
    if (LoadProgressIsEnd(fraction)) {
        if (FormProgressLoad) {
            FormProgressLoad->ProgressBar->setValue(100);
            LetPaint();
            if (FormProgressLoad) {
                FormProgressLoad->hide();
                FormProgressLoad->deleteLater();
            }
            FormProgressLoad = nullptr;
        }
        return;
    }
    bool changed = false;
    const bool neuesFenster = !FormProgressLoad;
    if (neuesFenster) {
        FormProgressLoad = new TFormProgressLoad(MainForm);
        FormProgressLoad->show();
        changed = true;
    }
    if (!caption.isEmpty()) {
        // the dots that say it goes on, once: a caption may end with them already
        const QString punkte = QStringLiteral("...");
        const QString text = caption.endsWith(punkte) ? caption : caption + punkte;
        if (FormProgressLoad->LabelProjekt->text() != text) {
            FormProgressLoad->LabelProjekt->setText(text);
            changed = true;
        }
    }
    const int position = std::clamp(LoadProgressPosition(progressFrom, progressTo, fraction), 0, 100);
    QProgressBar* bar = FormProgressLoad->ProgressBar;
    if (bar->value() != position) {
        // The bar shows 20 steps: a position within the step already shown
        // is taken without painting (painting costs more than loading a
        // route); the next step paints it. setValue would paint a new step
        // at once: the bar only asks for a paint, which LetPaint carries out.
        const bool neueStufe = position / kStufenBreite != bar->value() / kStufenBreite;
        bar->setUpdatesEnabled(false);
        bar->setValue(position);
        bar->setUpdatesEnabled(true);
        changed = changed || neueStufe;
    }
    // Painting costs more than the work between two calls: only a change
    // that shows is painted, the new window at once, later changes at most
    // once a picture.
    QElapsedTimer& bild = LetztesBild();
    if (changed && (neuesFenster || !bild.isValid() || bild.elapsed() >= kBildAbstandMs)) {
        LetPaint();
        bild.start();
    }
}

void InstallLoadProgressWindow()
{
    SetLoadProgressSink(&ShowLoadProgressWindow);
}
