#pragma once
// Answers to the dialogs of the main window's file commands, given as a user
// gives them, and the bytes of a file, for the window tests of this folder.
#include "tests/support/LaufendesProgramm.h"

#include "common/ui/MessageVarnikUi.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>

#include <memory>

namespace kvtest {

inline QByteArray Inhalt(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the next file dialog with `file`, or cancels it when `file` is
// empty. The name is typed into the name field as a user would: selectFile()
// leaves the field alone once it has the focus.
inline std::unique_ptr<ModalAntwort> DateiDialog(const QString& file)
{
    return std::make_unique<ModalAntwort>("QFileDialog", [file](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        if (file.isEmpty()) {
            QMetaObject::invokeMethod(d, "reject");
            return;
        }
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        QMetaObject::invokeMethod(d, "accept");
    });
}

// Answers the next translated message with the button of that name
// ("Yes", "No", "Cancel", "OK") and keeps the message's text.
inline std::unique_ptr<ModalAntwort> Meldung(const QString& button, QString* text = nullptr)
{
    return std::make_unique<ModalAntwort>("TMessageForm", [button, text](QWidget* w) {
        auto* m = static_cast<TMessageForm*>(w);
        auto* label = m->findChild<QLabel*>(QStringLiteral("Message"));
        if (text && label)
            *text = label->text();
        m->Button(button)->click();
    });
}

// Triggers `action` from the event loop, as a click on its menu item does
// (an error then reaches the program's own handler at the loop's
// boundary), and waits until it has returned.
inline void AusDerSchleife(QAction* action)
{
    bool fertig = false;
    QMetaObject::invokeMethod(action, [&] {
        struct Ende {
            bool& f;
            ~Ende() { f = true; }
        } ende{fertig};
        action->trigger();
    }, Qt::QueuedConnection);
    EXPECT_TRUE(WarteBis([&] { return fertig; }));
}

} // namespace kvtest
