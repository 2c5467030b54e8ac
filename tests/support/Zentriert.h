#pragma once
// Whether a dialog stands centred over a window, as far as the screen lets
// it: where the centred dialog would leave the screen's available area it
// is moved back onto it. Header-only, for every window test folder.

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kvtest {

// The distance (Manhattan, pixels) between the dialog's frame and where the
// frame centred over `fenster` and kept on the screen would stand.
inline int AbstandVonDerMitte(const QWidget* dialog, const QWidget* fenster)
{
    const QRect d = dialog->frameGeometry();
    QRect soll(QPoint(0, 0), d.size());
    soll.moveCenter(fenster->frameGeometry().center());
    if (const QScreen* s = dialog->screen()) {
        const QRect a = s->availableGeometry();
        soll.moveLeft(std::max(a.left(), std::min(soll.left(), a.right() + 1 - soll.width())));
        soll.moveTop(std::max(a.top(), std::min(soll.top(), a.bottom() + 1 - soll.height())));
    }
    return (d.topLeft() - soll.topLeft()).manhattanLength();
}

} // namespace kvtest
