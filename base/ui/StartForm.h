#pragma once
// Base of the long-lived forms that are created at start and docked into the
// main window at its first show. The form itself stays hidden; its first
// control moves into a panel of another form, and the form keeps owning that
// control: freeing the form frees the docked control wherever it is.

#include <QPointer>
#include <QWidget>

class TStartForm : public QWidget {
    Q_OBJECT
public:
    explicit TStartForm(QWidget* parent = nullptr);
    ~TStartForm() override;

    // The control that moves into another form's panel.
    QWidget* DockControl() const { return m_dockControl; }

protected:
    void SetDockControl(QWidget* control);

private:
    QPointer<QWidget> m_dockControl;
};

// The owner to give a dialog opened by `owner`: for a hidden form whose
// control is docked in another window, that control (else the active
// window), so that the dialog is centred over the window the user sees;
// otherwise `owner`.
QWidget* DialogBesitzer(QWidget* owner);

// Gives `control` the new parent `target`, filling it.
void DockInto(QWidget* control, QWidget* target);
