#include "common/ui/HelpWindow.h"

#include "common/KvHelp.h"
#include "common/ui/KvQtTexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpWindow::THelpWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Kolvanti"));
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(this);
    back_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    contents_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    back_->setObjectName(QStringLiteral("ButtonBack"));
    contents_->setObjectName(QStringLiteral("ButtonContents"));
    close_->setObjectName(QStringLiteral("ButtonClose"));
    auto* back = back_;
    auto* contents = contents_;
    auto* close = close_;
    Translate();
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(HelpPageFile(0)); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle().isEmpty() ? QStringLiteral("Kolvanti")
                                                                        : browser_->documentTitle()); });
    back->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(640, 520);
}

void THelpWindow::Translate()
{
    const auto text = [](int nr, const char* fallback) {
        const QString t = KvText(nr);
        return t.isEmpty() ? QString::fromUtf8(fallback) : t;
    };
    back_->setText(text(251, "<"));
    contents_->setText(text(453, "?"));
    close_->setText(text(258, "Close"));
}

void THelpWindow::ShowPage(const QString& pageFile)
{
    if (pageFile.isEmpty())
        return;
    Translate();
    browser_->setSource(QUrl::fromLocalFile(QFileInfo(pageFile).absoluteFilePath()));
    OwnTo(CurrentOwner());
    show();
    raise();
    activateWindow();
}

// The window the help belongs to: the modal dialog that is open (a help
// window of its own would be blocked by it), else the program's main window.
QWidget* THelpWindow::CurrentOwner() const
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->inherits("QMainWindow") && w->isVisible())
            return w;
    return nullptr;
}

// Makes the help a window of `owner`: the window system keeps it in front of
// its owner, and a modal owner does not block it. A visible help window keeps
// its place on the screen.
void THelpWindow::OwnTo(QWidget* owner)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    if (parentWidget() == owner && flags == windowFlags())
        return;
    const bool visible = isVisible();
    const QPoint position = pos();
    if (owner_)
        owner_->removeEventFilter(this);
    setParent(owner, flags);
    owner_ = owner;
    if (owner_)
        owner_->installEventFilter(this);
    if (visible) {
        move(position);
        show();
        raise();
    }
}

// When its owner closes (a dialog is hidden before it is destroyed), the
// help moves on to the next owner, so it is neither destroyed with the
// dialog nor left behind the main window.
bool THelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == owner_ && event->type() == QEvent::Hide && !owner_->isVisible()) {
        QWidget* next = CurrentOwner();
        if (next == owner_)
            next = nullptr;
        // without a window left to belong to, the program is closing
        if (!next)
            hide();
        OwnTo(next);
    }
    return QDialog::eventFilter(watched, event);
}

QString THelpWindow::CurrentPage() const
{
    return browser_->source().toLocalFile();
}

THelpWindow* HelpWindow()
{
    static QPointer<THelpWindow> window;
    if (!window)
        window = new THelpWindow(nullptr);
    return window;
}

namespace {

class F1Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            watched->isWidgetType()) {
            const QWidget* focus = QApplication::focusWidget();
            ShowHelpContext(HelpContextOf(focus ? focus : static_cast<QWidget*>(watched)));
            return true;
        }
        return false;
    }
};

}  // namespace

int HelpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant context = w->property("helpContext");
        if (context.isValid() && context.toInt() > 0)
            return context.toInt();
    }
    return 0;
}

void InstallHelpWindow()
{
    SetHelpViewer([](const QString& page) { HelpWindow()->ShowPage(page); });
    static QPointer<F1Filter> filter;
    if (!filter) {
        filter = new F1Filter(qApp);
        qApp->installEventFilter(filter);
    }
}
