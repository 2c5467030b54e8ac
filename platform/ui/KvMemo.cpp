#include "platform/ui/KvMemo.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

namespace {

// The plain text of data that may vanish while they are read: the offered
// formats are asked once, then the text in one format is read once, and the
// object is not touched again (QMimeData::text() asks for a second format
// when the first gives nothing).
QString KlartextEinmal(const QMimeData* source)
{
    const QPointer<const QMimeData> daten(source);
    if (!daten)
        return {};
    const QStringList formate = daten->formats();
    QString format;
    for (const QString& f : {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}) {
        if (formate.contains(f)) {
            format = f;
            break;
        }
    }
    if (format.isEmpty() || !daten)
        return {};
    const QByteArray bytes = daten->data(format);
    return QString::fromUtf8(bytes);
}

} // namespace

KvMemo::KvMemo(QWidget* parent) : QPlainTextEdit(parent)
{
}

void KvMemo::ZwischenablageEinfuegen(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QString text = KlartextEinmal(clipboard->mimeData(mode));
    if (!text.isEmpty())
        insertPlainText(text);
}

void KvMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        ZwischenablageEinfuegen();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void KvMemo::mouseReleaseEvent(QMouseEvent* event)
{
    // the middle button pastes the selection where the system has one
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard && clipboard->supportsSelection() && !isReadOnly()) {
        setTextCursor(cursorForPosition(event->position().toPoint()));
        ZwischenablageEinfuegen(QClipboard::Selection);
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void KvMemo::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste"))
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { ZwischenablageEinfuegen(); });
    }
    menu->exec(event->globalPos());
}

bool KvMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source && !isReadOnly() && source->hasText();
}

void KvMemo::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly())
        return;
    const QString text = KlartextEinmal(source);
    if (!text.isEmpty())
        insertPlainText(text);
}
