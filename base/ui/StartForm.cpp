/*
 * A start form puts its control into its own layout with SetDockControl, DockInto moves it to a
 * panel in another window, and DialogBesitzer finds it there again through DockControl to choose
 * the owner of a dialog.
 */
#include "base/ui/StartForm.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>

TStartForm::TStartForm(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// The QPointer is null if the control already died with its other parent; the delete then does
// nothing.
TStartForm::~TStartForm()
{
    // The docked control may live in another form by now.
    delete m_dockControl.data();
}

void TStartForm::SetDockControl(QWidget* control)
{
    m_dockControl = control;
    layout()->addWidget(control);
}

QWidget* DialogBesitzer(QWidget* owner)
{
    // A null owner comes back as null.
    if (!owner || owner->window()->isVisible())
        return owner;
    auto* form = qobject_cast<TStartForm*>(owner);
    if (form && form->DockControl() && form->DockControl()->window()->isVisible())
        return form->DockControl();
    // a hidden form whose panel shows elsewhere: the window the user works in
    QWidget* aktiv = QApplication::activeWindow();
    return aktiv ? aktiv : owner;
}

void DockInto(QWidget* control, QWidget* target)
{
    if (!control || !target)
        return;
    QLayout* layout = target->layout();
    if (!layout) {
        layout = new QVBoxLayout(target);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    if (QWidget* old = control->parentWidget(); old && old->layout())
        old->layout()->removeWidget(control);
    // setParent leaves the control hidden, hence the show() after it.
    control->setParent(target);
    layout->addWidget(control);
    control->show();
}
