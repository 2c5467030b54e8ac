#pragma once
// KvMemo: the multi-line text field of every window. It pastes the
// clipboard's plain text with as few requests as can be: the formats once,
// then the text in one offered format once. The clipboard's data object of
// another program can vanish while it is read (its owner quits), and a plain
// text edit that asks that object for one format after another would then
// use it after it was gone. Drops take the plain text the same way.

#include <QClipboard>
#include <QPlainTextEdit>

class KvMemo : public QPlainTextEdit {
public:
    explicit KvMemo(QWidget* parent = nullptr);

    // Inserts the plain text of the clipboard (or of the selection) at the
    // cursor; nothing when the field is read only or the text is empty.
    void ZwischenablageEinfuegen(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
