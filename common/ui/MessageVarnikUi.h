#pragma once
// The window of the system's message box (see MessageVarnik.h for what a
// dialog shows and which buttons answer Enter and Escape).

#include "common/MessageVarnik.h"

#include <QDialog>

class QAbstractButton;

// The dialog of one message, laid out like the standard message dialog:
// icon at the top left, the message to its right as plain text, the buttons
// centred in a row below.
class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(const TMessageDialogLayout& dlg, QWidget* parent = nullptr);

    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }
    // The button with a component name ("Yes", "Cancel", ...), or null.
    QAbstractButton* Button(const QString& name) const;
    QAbstractButton* DefaultButton() const { return defaultButton_; }
    QAbstractButton* CancelButton() const { return cancelButton_; }

public slots:
    void HelpButtonClick();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int helpContext_ = 0;
    int cancelResult_ = mrCancel;
    QAbstractButton* defaultButton_ = nullptr;
    QAbstractButton* cancelButton_ = nullptr;
};

// Shows the dialog of a prepared message modally, centred over the window it
// belongs to (the open modal dialog, else the active window); returns the
// modal result of the pressed button.
int ShowMessageForm(const TMessageDialogLayout& dlg);
// The window a message shown now belongs to (nullptr: none).
QWidget* MessageOwner();
// Where a message of `size` goes: centred over `owner`'s window, or over the
// first of its parents that is shown, else over the main window, else on the
// screen; always whole on the screen.
QPoint MessagePosition(const QSize& size, const QWidget* owner);

// Installs the window presenter for TranslatedMessageDlg; every program with
// windows calls it once at start.
void InstallMessageDialogs();
