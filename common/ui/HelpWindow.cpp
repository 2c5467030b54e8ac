#include "common/ui/HelpWindow.h"

#include "common/KvHelp.h"
#include "common/ui/KvQtTexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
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
    show();
    raise();
    activateWindow();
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
