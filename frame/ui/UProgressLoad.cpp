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
// The progress bar shows 20 steps of 5 per cent, painted 25 times a second
// at most.
constexpr int kStufenBreite = 5;
constexpr qint64 kMalAbstandMs = 40;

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
    if (!FormProgressLoad) {
        FormProgressLoad = new TFormProgressLoad(MainForm);
        FormProgressLoad->show();
        changed = true;
    }
    if (!caption.isEmpty()) {
        const QString text = caption + QStringLiteral("...");
        if (FormProgressLoad->LabelProjekt->text() != text) {
            FormProgressLoad->LabelProjekt->setText(text);
            changed = true;
        }
    }
    const int position = std::clamp(LoadProgressPosition(progressFrom, progressTo, fraction), 0, 100);
    QProgressBar* bar = FormProgressLoad->ProgressBar;
    // Painting costs more than the work between two calls (loading a route,
    // writing a route's pages): the bar paints a new step of its 20 at most
    // every kMalAbstandMs; any other position is taken without painting,
    // and the next paint shows it. A new window or caption paints at once.
    static QElapsedTimer gemalt;
    if (bar->value() != position) {
        const bool neueStufe = position / kStufenBreite != bar->value() / kStufenBreite;
        const bool malen = neueStufe && (changed || !gemalt.isValid() || gemalt.hasExpired(kMalAbstandMs));
        if (!malen)
            bar->setUpdatesEnabled(false);
        bar->setValue(position);
        if (!malen)
            bar->setUpdatesEnabled(true);
        changed = changed || malen;
    }
    if (changed) {
        gemalt.start();
        LetPaint();
    }
}

void InstallLoadProgressWindow()
{
    SetLoadProgressSink(&ShowLoadProgressWindow);
}
