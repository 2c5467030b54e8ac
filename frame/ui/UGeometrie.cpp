/*
 * Builds a panel with a coloured button strip on top and a stack of three pages below, and hands
 * it to the base class as its dock control. The two strip buttons take their actions from the main
 * form, which therefore has to exist before this form is constructed. Pages are chosen and
 * reported by name: ShowPage and ActivePage both use the accessible name given to a page when it
 * is created.
 */
#include "frame/ui/UGeometrie.h"

#include "base/MainStart.h"
#include "common/ui/NuvradoToolsUi.h"
#include "base/ui/ULogo.h"
#include "frame/ui/UMain.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and reset by the destructor, so it is nullptr while no form exists.
TFormGeometrie* FormGeometrie = nullptr;

namespace {

// The strip's colour.
const QColor StreifenFarbe(0xb5, 0x00, 0x00);

// The header picture at the right end of the strip: the product's name on a
// gradient that runs out into the strip's colour.
QPixmap KopfBild()
{
    const QSize groesse(150, 25);
    QPixmap bild(groesse);
    bild.fill(StreifenFarbe);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, groesse.width(), 0);
    g.setColorAt(0.0, StreifenFarbe);
    g.setColorAt(1.0, QColor(0x40, 0x00, 0x00));
    p.fillRect(bild.rect(), g);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(17);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The right edge is pulled in by 8 pixels, so the right-aligned text is set against x = 142 of
    // the 150.
    p.drawText(bild.rect().adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Kolvanti 3"));
    return bild;
}

} // namespace

TFormGeometrie::TFormGeometrie(QWidget* parent) : TStartForm(parent)
{
    FormGeometrie = this;
    setObjectName(QStringLiteral("FormGeometrie"));
    PanelGeometrie = new QWidget(this);
    PanelGeometrie->setObjectName(QStringLiteral("PanelGeometrie"));
    auto* layout = new QVBoxLayout(PanelGeometrie);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* streifen = new QFrame(PanelGeometrie);
    Panel1 = streifen;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    streifen->setFrameShape(QFrame::Panel);
    streifen->setFrameShadow(QFrame::Sunken);
    // Leaves room for the 25-pixel buttons and picture plus the one-pixel frame line above and
    // below: 25 + 2 = 27.
    Panel1->setFixedHeight(27);
    // Without this the panel would not paint the Window colour set below as its background.
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, StreifenFarbe);
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    // a button under the mouse or pressed shows on a darker shade of the
    // strip, so that its white text stays readable
    pal.setColor(QPalette::Button, StreifenFarbe.darker(140));
    pal.setColor(QPalette::Light, StreifenFarbe.lighter(130));
    pal.setColor(QPalette::Midlight, StreifenFarbe.lighter(115));
    pal.setColor(QPalette::Mid, StreifenFarbe.darker(160));
    pal.setColor(QPalette::Dark, StreifenFarbe.darker(200));
    pal.setColor(QPalette::Highlight, StreifenFarbe.darker(170));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    Panel1->setPalette(pal);
    auto* leiste = new QHBoxLayout(Panel1);
    leiste->setContentsMargins(1, 0, 0, 0);
    leiste->setSpacing(2);
    const auto knopf = [this, leiste](const char* name, QAction* aktion) {
        auto* b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFixedHeight(25);
        // The default action supplies the button's text, icon and enabled state and is triggered
        // by a click. With a null action the button stays in the strip, blank and without effect.
        if (aktion)
            b->setDefaultAction(aktion);
        leiste->addWidget(b);
        return b;
    };
    SpeedButton1 = knopf("SpeedButton1", MainForm ? MainForm->ActionNuvrado : nullptr);
    SpeedButton2 = knopf("SpeedButton2", MainForm ? MainForm->ActionSprachauswahl : nullptr);
    leiste->addStretch(1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(KopfBild());
    // Pins the label to the picture's 150 x 25 pixels, so the stretch before it takes up the spare
    // width and the picture stays at the right end.
    Image1->setFixedSize(Image1->pixmap().size());
    leiste->addWidget(Image1);
    layout->addWidget(Panel1);

    NotebookMain = new QStackedWidget(PanelGeometrie);
    NotebookMain->setObjectName(QStringLiteral("NotebookMain"));
    NotebookMain->setProperty("helpContext", 107);
    layout->addWidget(NotebookMain, 1);
    // Creates an empty page and adds it to the stack. The accessible name serves as the lookup
    // key, so it must match the string passed to ShowPage and should not be translated. The first
    // page added becomes the current one, so the form starts on "Produktkatalog".
    const auto page = [this](const char* name, const QString& seite, int hilfe) {
        auto* w = new QWidget(NotebookMain);
        w->setObjectName(QString::fromLatin1(name));
        w->setAccessibleName(seite);
        w->setProperty("helpContext", hilfe);
        NotebookMain->addWidget(w);
        return w;
    };
    PanelKatalog = page("PanelKatalog", QStringLiteral("Produktkatalog"), 107);
    PanelTrasse = page("PanelTrasse", QStringLiteral("Trasse"), 145);
    PanelProjekt = page("PanelProjekt", QStringLiteral("Projekt"), 111);

    SetDockControl(PanelGeometrie);
    FixFormFontForDpi(this);
    LogoStep(lsGeometrie);
}

TFormGeometrie::~TFormGeometrie()
{
    // A form constructed later may have taken over the pointer; in that case it must stay as it
    // is.
    if (FormGeometrie == this)
        FormGeometrie = nullptr;
}

// The comparison is exact and case-sensitive: "Trasse" shows PanelTrasse, while "trasse" matches
// nothing. An unknown name leaves the current page in place.
void TFormGeometrie::ShowPage(const QString& name)
{
    for (QWidget* w : {PanelKatalog, PanelTrasse, PanelProjekt})
        if (w->accessibleName() == name)
            NotebookMain->setCurrentWidget(w);
}

QString TFormGeometrie::ActivePage() const
{
    const QWidget* w = NotebookMain->currentWidget();
    // The empty string stands for a stack without a current page.
    return w ? w->accessibleName() : QString();
}
