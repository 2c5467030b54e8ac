#include "common/ui/KvApplication.h"

#include <QHelpEvent>
#include <QMessageBox>
#include <QToolTip>

#include "common/HtmlHint.h"
#include "common/KvHelp.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/KvQtTexts.h"
#include "common/ui/MessageVarnikUi.h"
#include "common/ui/KvHtmlHintUi.h"
#include <QWidget>

#include <cstdio>
#include <exception>
#include <utility>

namespace {
int g_hintHidePause = -1; // -1: Qt's own duration
}

void SetHintHidePause(int msec)
{
    g_hintHidePause = msec;
}

int HintHidePause()
{
    return g_hintHidePause;
}

TKvApplication::TKvApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

TKvApplication::~TKvApplication() = default;

TKvApplication* TKvApplication::Instance()
{
    return qobject_cast<TKvApplication*>(QCoreApplication::instance());
}

void TKvApplication::SetExceptionDisplay(TExceptionDisplay display)
{
    m_display = std::move(display);
}

void TKvApplication::ShowException(const QString& text)
{
    if (m_display) {
        m_display(text);
        return;
    }
    if (m_showing > 0) {
        // An exception while the box of another is open (a paint handler that
        // fails on every repaint) must not stack boxes without end.
        std::fprintf(stderr, "Kolvanti: %s\n", text.toLocal8Bit().constData());
        return;
    }
    ++m_showing;
    try {
        QMessageBox box(QMessageBox::Critical, applicationDisplayName(), text, QMessageBox::Ok,
                        activeWindow());
        box.exec();
    } catch (...) {
        // nothing may leave the handler
    }
    --m_showing;
}

namespace {
// Shows a widget's own hint for the application-wide pause; false when the
// widget does not use the rule (no hint, an own duration, items with hints).
bool ShowHintWithPause(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || g_hintHidePause < 0 || !receiver->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(receiver);
    if (w->toolTip().isEmpty() || w->toolTipDuration() >= 0)
        return false;
    auto* he = static_cast<QHelpEvent*>(event);
    // A hint in the program's small HTML is shown as meant (HTMLHint).
    const QString hint = IstHtmlHint(w->toolTip()) ? HtmlHintRichText(w->toolTip()) : w->toolTip();
    QToolTip::showText(he->globalPos(), hint, w, QRect(), g_hintHidePause);
    return true;
}
} // namespace

bool TKvApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        if (ShowHintWithPause(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

void TKvApplication::ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
}


void StartCompanionProgram(const QString& applicationName, const QString& programFolder, const QStringList& params)
{
    QCoreApplication::setApplicationName(applicationName);
    InitTypeDefQV(programFolder);
    InitNuvradoTools(params);
    SetApplicationHelpFile(QStringLiteral("KOLVANTI_HELP_D.HLP"));
    InstallMessageDialogs();
    LoadMessageDialogTexts();
    InstallHelpWindow();
    InstallKvQtTexts();
}
