/*
 * Builds, places and runs the modal window of a message. InstallMessageDialogs registers
 * ShowMessageForm as the presenter; this finds the owner, constructs the form, moves it and
 * returns what exec yields. The constructor measures text and buttons first and derives a fixed
 * client size from them, with no layout manager involved, so a change to one measure has to be
 * carried through the sums that follow. Buttons end the dialog with their modal result, except for
 * the help button.
 */
#include "common/ui/MessageVarnikUi.h"

#include "common/KvHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// SP_CustomBase serves as the mark for no icon; the constructor tests for it and hides the icon
// label.
QStyle::StandardPixmap PixmapOf(TMsgDlgIcon icon)
{
    switch (icon) {
    case TMsgDlgIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
    case TMsgDlgIcon::Hand: return QStyle::SP_MessageBoxCritical;
    case TMsgDlgIcon::Asterisk: return QStyle::SP_MessageBoxInformation;
    case TMsgDlgIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case TMsgDlgIcon::None: break;
    }
    return QStyle::SP_CustomBase;
}

// Multiplies before dividing and rounds to the nearest whole number: 10 * 7 / 4 = 17.5 gives 18.
// The rounding holds for values that are not negative, with c above zero.
int MulDiv(int a, int b, int c)
{
    return (a * b + c / 2) / c;
}

// A run of characters without a blank that is wider than `width` (an
// address, a path) gets break opportunities (zero-width spaces) after its
// separators and at least every 24 characters, so it wraps within the width.
QString WithBreaks(const QString& text, const QFontMetrics& fm, int width)
{
    QString out;
    QString word;
    // Appends the collected word to the output, with break marks only if it is too wide, and
    // empties it for the next one. A separator restarts the count to 24.
    const auto flush = [&]() {
        if (fm.horizontalAdvance(word) <= width) {
            out += word;
        } else {
            int run = 0;
            for (const QChar c : word) {
                out += c;
                ++run;
                if (QStringLiteral("/\\?&=.,;:-_").contains(c) || run >= 24) {
                    out += QChar(0x200B);
                    run = 0;
                }
            }
        }
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    // The last word has no blank after it and would be lost without this call.
    flush();
    return out;
}

}  // namespace

TMessageForm::TMessageForm(const TMessageDialogLayout& dlg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      helpContext_(dlg.helpContext)
{
    setWindowTitle(dlg.caption);
    // The font must be set before the metrics are taken, as all sizes below derive from them.
    setFont(QApplication::font("QMessageBox"));

    // Dialog units: quarters of the average character width, eighths of its height.
    const QFontMetrics fm(font());
    const int avgWidth = std::max(1, fm.horizontalAdvance(
                                         QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52);
    const int avgHeight = fm.height();
    // With an average width of 7 and a height of 16 this gives margins of 14 and 16, spacings of
    // 18 and 20, and buttons at least 88 wide and 28 high, 7 apart.
    const int horzMargin = MulDiv(8, avgWidth, 4);
    const int vertMargin = MulDiv(8, avgHeight, 8);
    const int horzSpacing = MulDiv(10, avgWidth, 4);
    const int vertSpacing = MulDiv(10, avgHeight, 8);
    const int buttonSpacing = MulDiv(4, avgWidth, 4);
    const int buttonHeight = std::max(MulDiv(14, avgHeight, 8), fm.height() + 8);
    int buttonWidth = MulDiv(50, avgWidth, 4);

    // The message, word-wrapped at half the screen width; never markup.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int wrapWidth = screen ? screen->availableGeometry().width() / 2 : 640;
    // The text with its break marks is both measured and shown; measuring the plain message could
    // give a different number of lines.
    const QString text = WithBreaks(dlg.message, fm, wrapWidth);
    const QRect textRect =
        fm.boundingRect(QRect(0, 0, wrapWidth, 0), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, text);

    int iconSize = 0;
    const QStyle::StandardPixmap pixmap = PixmapOf(dlg.icon);
    auto* iconLabel = new QLabel(this);
    if (pixmap != QStyle::SP_CustomBase) {
        iconSize = 32;
        iconLabel->setPixmap(style()->standardIcon(pixmap).pixmap(iconSize, iconSize));
        iconLabel->setGeometry(horzMargin, vertMargin, iconSize, iconSize);
    } else {
        iconLabel->hide();
    }

    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setText(text);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Without an icon the text starts at the margin; with one, in the example above, at 14 + 32 +
    // 18 = 64.
    const int textLeft = horzMargin + (iconSize ? iconSize + horzSpacing : 0);
    const int textWidth = std::min(textRect.width(), wrapWidth) + 2;
    const int textHeight = textRect.height();
    message->setGeometry(textLeft, vertMargin, textWidth, textHeight);

    // All buttons share the width of the widest caption. The ampersand only marks the shortcut key
    // and is left out of the measure.
    for (const TMessageButton& b : dlg.buttons)
        buttonWidth = std::max(buttonWidth, fm.horizontalAdvance(QString(b.caption).remove(QLatin1Char('&'))) + 16);
    const int count = int(dlg.buttons.size());
    // Three buttons of 88 with gaps of 7 take 264 + 14 = 278. The max keeps a message without
    // buttons from counting a negative gap.
    const int groupWidth = count * buttonWidth + std::max(0, count - 1) * buttonSpacing;
    const int iconTextWidth = textLeft - horzMargin + textWidth;
    const int iconTextHeight = std::max(iconSize, textHeight);
    const int clientWidth = std::max(iconTextWidth, groupWidth) + 2 * horzMargin;
    const int clientHeight = iconTextHeight + vertSpacing + buttonHeight + 2 * vertMargin;
    setFixedSize(clientWidth, clientHeight);

    int x = (clientWidth - groupWidth) / 2;
    const int y = iconTextHeight + vertMargin + vertSpacing;
    for (int i = 0; i < count; ++i) {
        const TMessageButton& b = dlg.buttons[std::size_t(i)];
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        button->setAutoDefault(false);
        button->setGeometry(x, y, buttonWidth, buttonHeight);
        x += buttonWidth + buttonSpacing;
        if (b.button == TMsgDlgBtn::mbHelp) {
            connect(button, &QPushButton::clicked, this, &TMessageForm::HelpButtonClick);
        } else {
            // The result is copied into the lambda, because b refers to the caller's layout and
            // the connection must not depend on its lifetime.
            const int result = b.modalResult;
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        if (i == dlg.defaultIndex) {
            button->setDefault(true);
            defaultButton_ = button;
        }
        // Remembered for reject, which answers with this result; without a cancel button it stays
        // mrCancel.
        if (i == dlg.cancelIndex) {
            cancelButton_ = button;
            cancelResult_ = b.modalResult;
        }
    }
    if (defaultButton_)
        defaultButton_->setFocus();
}

QAbstractButton* TMessageForm::Button(const QString& name) const
{
    // Only direct children are searched, so a name inside a nested widget cannot be found by
    // mistake.
    return findChild<QAbstractButton*>(name, Qt::FindDirectChildrenOnly);
}

void TMessageForm::HelpButtonClick()
{
    ShowHelpContext(helpContext_);
}

void TMessageForm::reject()
{
    // The close box answers as the cancel button does.
    done(cancelResult_);
}

void TMessageForm::keyPressEvent(QKeyEvent* event)
{
    // Without a cancel button Escape must not dismiss the message, so the key is kept from
    // QDialog, which would call reject.
    if (event->key() == Qt::Key_Escape && !cancelButton_) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

QWidget* MessageOwner()
{
    // The modal dialog comes first because it blocks the other windows; a message owned by one of
    // those could end up behind it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow") && w->isVisible())
            return w;
    return nullptr;
}

QPoint MessagePosition(const QSize& size, const QWidget* owner)
{
    // the window the message belongs to, or the first of its parents that is
    // shown (a dialog may report before it is shown); else the main window
    const QWidget* over = owner ? owner->window() : nullptr;
    // Climbs from window to parent window until one is visible; at a window without a parent it
    // ends with null and the main window is tried.
    while (over && !over->isVisible())
        over = over->parentWidget() ? over->parentWidget()->window() : nullptr;
    if (!over)
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QMainWindow") && w->isVisible())
                over = w;
    QRect area;
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (screen)
        area = screen->availableGeometry();
    const QRect target = over ? over->frameGeometry() : area;
    QPoint topLeft = target.center() - QPoint(size.width() / 2, size.height() / 2);
    // On a screen from 0 to 1919 a message 400 wide can start at 1520 at most, since right() is
    // the last pixel inside. The inner max keeps the upper limit from falling below the lower one,
    // which std::clamp does not allow; a message larger than the screen then starts at its left or
    // top edge.
    if (!area.isEmpty()) {
        // whole on the screen
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    return topLeft;
}

int ShowMessageForm(const TMessageDialogLayout& dlg)
{
    QWidget* owner = MessageOwner();
    TMessageForm form(dlg, owner);
    // The constructor has already fixed the size, so the position can be worked out before the
    // form is shown.
    form.move(MessagePosition(form.size(), owner));
    return form.exec();
}

void InstallMessageDialogs()
{
    SetMessagePresenter(&ShowMessageForm);
}
