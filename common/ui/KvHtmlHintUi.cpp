/*
 * An event filter on the application object takes over tool tips written as HTML hints and shows
 * them converted to rich text; other tips go on to Qt's own handling.
 */
#include "common/ui/KvHtmlHintUi.h"

#include "common/HtmlHint.h"
#include "common/TYPEDEFQV.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

QString HtmlHintImageFolder()
{
    return ProgrammPfad + QStringLiteral("image1/");
}

QString HtmlHintRichText(const QString& Hint)
{
    if (Hint.isEmpty())
        return QString();
    return HtmlHintToRichText(Hint, HtmlHintImageFolder());
}

bool THTMLHint::eventFilter(QObject* watched, QEvent* event)
{
    // The application's filter sees the events of all its objects, so the widget check must come
    // before the static_cast.
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString hint = widget->toolTip();
    if (hint.isEmpty() || !IstHtmlHint(hint))
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), HtmlHintRichText(hint), widget);
    return true;
}

void InstallHtmlHint()
{
    // The QPointer turns null when the application deletes its child, so a later application
    // object gets a new filter.
    static QPointer<THTMLHint> hint;
    if (hint || !qApp)
        return;
    hint = new THTMLHint(qApp);
    hint->setObjectName(QStringLiteral("HTMLHint"));
    qApp->installEventFilter(hint);
}
