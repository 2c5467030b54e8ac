#pragma once
// Driving the pipe dialog as a user does: picking an item by part of its
// text and typing into an edit field.

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace kvtest {

// The first item whose text contains `Teil`; -1 when none does.
inline int ItemMit(QComboBox* c, const QString& Teil)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).contains(Teil))
            return i;
    return -1;
}

// Replaces the field's text by typing.
inline void Tippen(QLineEdit* e, const QString& Text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, Text);
}

} // namespace kvtest
