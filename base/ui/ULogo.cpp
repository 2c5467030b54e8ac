#include "base/ui/ULogo.h"

#include "base/MainStart.h"
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWindow>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

#include <utility>

QPointer<TFormLogo> FormLogo;

namespace {

constexpr int LogoWidth = 558;
constexpr int LogoHeight = 360;

// The splash picture: the product name over a sketch of a suspended rail
// frame carrying pipes.
QPixmap LogoPicture()
{
    QPixmap pm(LogoWidth, LogoHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, LogoHeight);
    bg.setColorAt(0.0, QColor(0x8c, 0x0e, 0x12));
    bg.setColorAt(1.0, QColor(0x12, 0x02, 0x03));
    p.fillRect(pm.rect(), bg);

    // ceiling, two threaded rods, one rail with pipes on top
    const QColor steel(0xd8, 0xd8, 0xd8);
    p.setPen(QPen(steel, 3));
    p.drawLine(300, 70, 530, 70);
    p.setPen(QPen(steel, 2));
    p.drawLine(330, 70, 330, 215);
    p.drawLine(500, 70, 500, 215);
    p.fillRect(QRect(310, 215, 210, 12), steel);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(QColor(0xf0, 0xb0, 0x30));
    p.drawEllipse(QPoint(365, 193), 22, 22);
    p.setBrush(QColor(0x60, 0xa0, 0xe0));
    p.drawEllipse(QPoint(420, 200), 15, 15);
    p.setBrush(QColor(0xe0, 0xe0, 0xe0));
    p.drawEllipse(QPoint(468, 188), 27, 27);

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(28, 90, 300, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kolvanti"));
    QFont sub(QStringLiteral("Arial"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.setPen(QColor(0xf0, 0xd0, 0xd0));
    p.drawText(QRect(32, 165, 280, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Bemessung von Installationstrassen"));
    p.end();
    return pm;
}

// A label's text colour, set through its palette: a style sheet would give
// the label a style of its own, which costs the start more than the colour.
void TextFarbe(QLabel* label, const QColor& farbe)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, farbe);
    label->setPalette(pal);
}

// The splash's bar: a flat strip, painted without the style's gradients
// and frames, since it is repainted at every start step while the program
// waits for it.
class TLogoBalken : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xf4, 0xf4, 0xf4));
        const int spanne = maximum() - minimum();
        const int breite = spanne > 0 ? int(qint64(width()) * (value() - minimum()) / spanne) : 0;
        p.fillRect(QRect(0, 0, breite, height()), QColor(0x30, 0x8c, 0xd8));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

TFormLogo::TFormLogo() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormLogo"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(LogoWidth, LogoHeight);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setGeometry(0, 0, LogoWidth, LogoHeight);
    ImageLogo->setPixmap(LogoPicture());

    ProgressBar = new TLogoBalken(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setGeometry(0, 0, LogoWidth, 12);

    LabelProgress = new QLabel(this);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));
    LabelProgress->setAlignment(Qt::AlignCenter);
    LabelProgress->setGeometry(0, 14, LogoWidth, 18);
    TextFarbe(LabelProgress, Qt::white);

    LabelVerMain = new QLabel(this);
    LabelVerMain->setObjectName(QStringLiteral("LabelVerMain"));
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(40);
    big.setBold(true);
    LabelVerMain->setFont(big);
    LabelVerMain->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    LabelVerMain->setGeometry(LogoWidth - 260, LogoHeight - 100, 240, 52);
    TextFarbe(LabelVerMain, Qt::white);

    LabelVerBuild = new QLabel(this);
    LabelVerBuild->setObjectName(QStringLiteral("LabelVerBuild"));
    LabelVerBuild->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelVerBuild->setGeometry(LogoWidth - 260, LogoHeight - 46, 240, 20);
    TextFarbe(LabelVerBuild, QColor(0xf0, 0xd0, 0xd0));

    FixFormFontForDpi(this);
    LabelVerMain->setText(FileVersionText(QString(), QStringLiteral("%d.%d")));
    LabelVerBuild->setText(FileVersionText(QString(), QStringLiteral("build %3:d")));

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TFormLogo::~TFormLogo() = default;

namespace {

std::function<void()>& NachVerbergen()
{
    static std::function<void()> aktion;
    return aktion;
}

} // namespace

void TFormLogo::SetStep(int step)
{
    if (const auto s = LogoStepFor(step)) {
        ProgressBar->setValue(s->Bar);
        LabelProgress->setText(s->Caption);
    }
    // Only the bar and the caption change: they are painted at once, in one
    // go, the picture stays as it was painted when the splash appeared.
    repaint(ProgressBar->geometry().united(LabelProgress->geometry()));
}

void TFormLogo::IntLogoVerbergen()
{
    hide();
    deleteLater();
    FormLogo = nullptr;
    if (NachVerbergen())
        NachVerbergen()();
}

void SetLogoNachVerbergen(std::function<void()> Aktion)
{
    NachVerbergen() = std::move(Aktion);
}

void ShowLogo()
{
    if (!FormLogo)
        FormLogo = new TFormLogo();
    FormLogo->show();
    // The window system maps the splash and it is painted whole once before
    // the forms are built; the steps then repaint only the bar and caption.
    QDeadlineTimer deadline(500);
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    } while (FormLogo && FormLogo->windowHandle() && !FormLogo->windowHandle()->isExposed() && !deadline.hasExpired());
    if (FormLogo) {
        FormLogo->repaint();
        FormLogo->SetStep(lsStart);
    }
}

void HideLogo()
{
    if (FormLogo)
        QMetaObject::invokeMethod(FormLogo.data(), &TFormLogo::IntLogoVerbergen, Qt::QueuedConnection);
}

void LogoStep(int step)
{
    if (FormLogo)
        FormLogo->SetStep(step);
}
