/*
 * Builds three modal-style dialogs as Qt widget trees in code, without form files. The main one
 * shows program and system facts, and its buttons copy those facts, open the two further pages one
 * after the other, or start another program once a question is answered with Yes. Constructors
 * create and lay out the widgets, while the show handlers fill in the texts that depend on the
 * current language. The two further pages share one layout routine, and the small factory
 * functions give widgets the object names of the members that hold them.
 */
#include "common/ui/InfoForms.h"

#include "platform/ui/KvMemo.h"
#include "common/Info.h"
#include "common/ui/KvApplication.h"
#include "common/ui/KvCaptionPanel.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"
#include "common/TYPEDEFQV.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent owns the label, so nothing here deletes it. The object name makes the label reachable
// through findChild and style sheets, so renaming it can break such lookups.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The object name is fixed, so a second bevel in the same dialog would share it; the dialogs here
// create one each.
QFrame* Bevel(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("Bevel1"));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Rich text is set explicitly, so Qt does not guess the format from the content. With external
// links on, a clicked link goes to the system's handler instead of being reported through
// linkActivated.
QLabel* HtmlLabel(QWidget* parent)
{
    QLabel* l = MakeLabel(parent, "HTMLabelInfo");
    l->setTextFormat(Qt::RichText);
    l->setOpenExternalLinks(true);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return l;
}

// The further pages: caption panel on top, then the body widgets, a bevel
// before the last, and the OK button at the right.
void LayOutPage(QDialog* page, TCaptionPanel* panel, const QList<QWidget*>& body, QPushButton* ok)
{
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setMinimumHeight(64);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(12, 8, 12, 8);
    for (qsizetype i = 0; i < body.size(); ++i) {
        // With two body widgets, the first is added with stretch 0, then comes the bevel, then the
        // second with stretch 1, which takes the spare height. With one widget the bevel sits
        // directly under the panel; an empty list gives no bevel.
        if (i == body.size() - 1)
            inner->addWidget(Bevel(page));
        inner->addWidget(body[i], i == body.size() - 1 ? 1 : 0);
    }
    inner->addLayout(buttons);
    auto* top = new QVBoxLayout(page);
    // The outer margins are zero so that the panel reaches the dialog's edges; the inner layout
    // brings its own.
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(panel);
    top->addLayout(inner);
    page->setMinimumWidth(420);
    QObject::connect(ok, &QPushButton::clicked, page, &QDialog::accept);
}

} // namespace

// --- TFormInfo ------------------------------------------------------------------

TFormInfo::TFormInfo(bool showExtraButtons, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInfo"));
    // F1 finds this number by walking up from the focused control, so it serves all controls here
    // that set no helpContext of their own.
    setProperty("helpContext", 100);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FixFormFontForDpi(this);
    setWindowTitle(InfoCaption());
    // This pause is program-wide, not per dialog: from here on, hints of widgets without their own
    // duration stay for 10000 ms.
    SetHintHidePause(10000);

    Panel1 = new TCaptionPanel({QStringLiteral("Kolvanti")}, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Kolvanti"));
    QFont big = Label1->font();
    big.setBold(true);
    // Needs a font sized in points, as pointSizeF gives -1 for one sized in pixels. A 10 pt font
    // becomes 16 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    Label1->setFont(big);
    LabelVersion = MakeLabel(this, "LabelVersion", InfoVersionText());
    LabelHinweis = MakeLabel(this, "LabelHinweis", HinweisText);
    OS = MakeLabel(this, "OS", OsText);
    Label3 = MakeLabel(this, "Label3", TranslatedText(1657));
    PhysMem = MakeLabel(this, "PhysMem", MemoryText);
    LabelScreen = MakeLabel(this, "LabelScreen", ScreenText);
    MemoInfo = new KvMemo(this);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    // Stays hidden and takes no room in the layout; it serves as the buffer through which
    // BitBtnCopyInfoClick passes its text.
    MemoInfo->hide();

    BitBtnOK = MakeButton(this, "BitBtnOK", QStringLiteral("OK"));
    BitBtnCopyInfo = MakeButton(this, "BitBtnCopyInfo", QStringLiteral("Copy Info"));
    // Enter therefore copies the information rather than closing the dialog, unless another button
    // has the focus.
    BitBtnCopyInfo->setDefault(true);
    BitBtnNuvrado = MakeButton(this, "BitBtnNuvrado", QStringLiteral("Nuvrado"));
    BitBtnInfo = MakeButton(this, "BitBtnInfo", QStringLiteral("Info"));
    BitBtnNuvrado->setVisible(showExtraButtons);
    BitBtnInfo->setVisible(showExtraButtons);

    auto* mem = new QHBoxLayout;
    mem->addWidget(Label3);
    mem->addWidget(PhysMem, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnInfo);
    buttons->addWidget(BitBtnNuvrado);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnCopyInfo);
    buttons->addWidget(BitBtnOK);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 8);
    body->addWidget(Label1);
    body->addWidget(LabelVersion);
    body->addWidget(LabelHinweis);
    body->addWidget(Bevel(this));
    body->addWidget(OS);
    body->addLayout(mem);
    body->addWidget(LabelScreen);
    body->addWidget(MemoInfo);
    body->addStretch(1);
    body->addLayout(buttons);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(Panel1);
    top->addLayout(body);
    setMinimumWidth(460);

    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCopyInfo, &QPushButton::clicked, this, &TFormInfo::BitBtnCopyInfoClick);
    connect(BitBtnInfo, &QPushButton::clicked, this, &TFormInfo::BitBtnInfoClick);
    connect(BitBtnNuvrado, &QPushButton::clicked, this, &TFormInfo::BitBtnNuvradoClick);
}

// Translating on show, before the base handler, lets a dialog that is shown again pick up a
// changed language.
void TFormInfo::showEvent(QShowEvent* event)
{
    Translate();
    QDialog::showEvent(event);
}

// Covers button captions, hints and Label3. The window title, version and system labels keep the
// text they got in the constructor.
void TFormInfo::Translate()
{
    BitBtnInfo->setText(TranslatedText(211));
    Label3->setText(TranslatedText(1657));
    BitBtnOK->setToolTip(TranslatedText(464));
    BitBtnCopyInfo->setToolTip(TranslatedText(465));
    BitBtnInfo->setToolTip(TranslatedText(466));
    BitBtnNuvrado->setToolTip(TranslatedText(467));
}

// Puts one SystemInfo entry on each line and replaces whatever an earlier click left in the memo.
void TFormInfo::BitBtnCopyInfoClick()
{
    MemoInfo->setPlainText(SystemInfo.join(QLatin1Char('\n')));
    MemoInfo->selectAll();
    QApplication::clipboard()->setText(MemoInfo->toPlainText());
}

// The inner block destroys the first page before the second is built. The result of exec is
// ignored, so the second page appears however the first was closed.
void TFormInfo::BitBtnInfoClick()
{
    {
        TFormInfoVessler page(this);
        page.exec();
    }
    TFormInfoHersteller maker(this);
    maker.exec();
}

void TFormInfo::BitBtnNuvradoClick()
{
    const QString question = NuvradoQuestionText();
    // The comparison with mrYes belongs to the message box branch alone, because == binds tighter
    // than ?:; ask_ already returns a bool. Any box result other than mrYes counts as No.
    const bool yes = ask_ ? ask_(question)
                          : TranslatedMessageDlg(question, TMsgDlgType::mtConfirmation,
                                                 {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0)
            == mrYes;
    if (!yes)
        return;
    // The default start passes on this program's arguments without the first, the program name:
    // "prog a b" hands over "a" and "b".
    if (start_)
        start_();
    else
        StartNuvrado(ProgrammPfad, QCoreApplication::arguments().mid(1), IsTranslateMasterFix);
}

// --- TFormInfoVessler -----------------------------------------------------------

TFormInfoVessler::TFormInfoVessler(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInfoVessler"));
    setProperty("helpContext", 106);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FixFormFontForDpi(this);
    Panel1 = new TCaptionPanel({QStringLiteral("vesslerwerke"), QStringLiteral("Kolvanti")}, this);
    // Created empty, like the HTML label below; showEvent supplies both texts.
    LabelVersion = MakeLabel(this, "LabelVersion");
    HTMLabelInfo = HtmlLabel(this);
    BitBtnOK = MakeButton(this, "BitBtnOK", QStringLiteral("OK"));
    LayOutPage(this, Panel1, {LabelVersion, HTMLabelInfo}, BitBtnOK);
}

void TFormInfoVessler::showEvent(QShowEvent* event)
{
    LabelVersion->setText(InfoVersionText());
    setWindowTitle(InfoVesslerCaption());
    // QLabel ignores setText with an unchanged text, so clearing first makes the page set its
    // content anew on a repeated show.
    HTMLabelInfo->clear();
    HTMLabelInfo->setText(InfoVesslerHtml());
    Panel1->Start(15);
    QDialog::showEvent(event);
}

// --- TFormInfoHersteller --------------------------------------------------------

TFormInfoHersteller::TFormInfoHersteller(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInfoHersteller"));
    setProperty("helpContext", 119);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FixFormFontForDpi(this);
    // The maker's short name is read once here, whereas the title and HTML text are fetched again
    // on show.
    Panel1 = new TCaptionPanel({MakerInfo().ShortName, QStringLiteral("Kolvanti")}, this);
    HTMLabelInfo = HtmlLabel(this);
    BitBtnOK = MakeButton(this, "BitBtnOK", QStringLiteral("OK"));
    LayOutPage(this, Panel1, {HTMLabelInfo}, BitBtnOK);
}

// Fills the page before the base handler runs, so it never appears with an empty HTML label
// waiting for its text.
void TFormInfoHersteller::showEvent(QShowEvent* event)
{
    setWindowTitle(InfoHerstellerCaption());
    BitBtnOK->setToolTip(TranslatedText(473));
    HTMLabelInfo->clear();
    HTMLabelInfo->setText(InfoHerstellerHtml());
    Panel1->Start(15);
    QDialog::showEvent(event);
}
