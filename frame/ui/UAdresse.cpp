/*
 * Shows one record of the address book buch_ and lets the user move through it and edit it. Each
 * tool button runs a step of the book through Schritt, which then sets the controls from the
 * book's state. Data moves in two directions: ShowData writes the record into the fields, and
 * Edit_Change takes the fields back through ReadForm and tells the book. ShowingData and
 * ReadingForm keep one direction from setting off the other. Execute starts the book, runs the
 * dialog and copies the address out after OK.
 */
#include "frame/ui/UAdresse.h"

#include "platform/ui/KvMemo.h"
#include "platform/KvError.h"
#include "platform/KvDatabase.h"
#include "common/KvHelp.h"
#include "catalogue/UDBModul.h"
#include "common/MessageVarnik.h"
#include "common/ui/NuvradoToolsUi.h"
#include "base/Sprachauswahl.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int HilfeKontext = 111;

// Clears a flag when the scope ends, also on an exception.
struct Flagge {
    explicit Flagge(bool& f) : f_(f) { f_ = true; }
    // Sets the flag to false rather than to its earlier value, so two nested scopes must not use
    // the same flag: the inner one would clear it too early.
    ~Flagge() { f_ = false; }
    bool& f_;
};
} // namespace

TFormAdresse::TFormAdresse(QWidget* Owner, const QSqlDatabase& Db) : QDialog(Owner), buch_(Db)
{
    setObjectName(QStringLiteral("FormAdresse"));
    setProperty("helpContext", HilfeKontext);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(503, 309);
    FixFormFontForDpi(this);

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    LabelPos = new QLabel(this);
    LabelPos->setMinimumWidth(70);
    leiste->addWidget(LabelPos);
    // Adds each button to the bar as it is made, so the order of the calls is the order on screen.
    const auto knopf = [&](const char* name, const char* text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setAutoRaise(true);
        leiste->addWidget(b);
        return b;
    };
    ToolButtonFirst = knopf("ToolButtonFirst", "|◀");
    ToolButtonPrior = knopf("ToolButtonPrior", "◀");
    ToolButtonNext = knopf("ToolButtonNext", "▶");
    ToolButtonLast = knopf("ToolButtonLast", "▶|");
    ToolButtonAdd = knopf("ToolButtonAdd", "+");
    ToolButtonDel = knopf("ToolButtonDel", "−");
    ToolButtonPost = knopf("ToolButtonPost", "✓");
    ToolButtonCancel = knopf("ToolButtonCancel", "✗");
    ToolButtonSearch = knopf("ToolButtonSearch", "?");
    // Hidden here, while UpdateControls and Translate still keep its enabled state and hint up to
    // date.
    ToolButtonSearch->setVisible(false);
    leiste->addStretch();
    haupt->addLayout(leiste);

    auto* gitter = new QGridLayout;
    // Places a label and its field as a pair: spalte 1 means grid column 2 for the label and 3 for
    // the field. The label is appended to labels_, and Translate gives out captions by that
    // position, so a new or moved call needs the same change in the list of text numbers there.
    const auto feld = [&](const char* name, int laenge, int zeile, int spalte) {
        auto* l = new QLabel(this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // The limit also holds for setText, so a value that ShowData puts into the field is cut to
        // this length too.
        e->setMaxLength(laenge);
        // wide enough for a firm's whole name
        if (laenge >= 50)
            e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 34);
        e->installEventFilter(this);
        l->setBuddy(e);
        labels_.push_back(l);
        gitter->addWidget(l, zeile, spalte * 2);
        gitter->addWidget(e, zeile, spalte * 2 + 1);
        // textChanged fires for setText as well as for typing; Edit_Change tells the two apart by
        // ShowingData.
        connect(e, &QLineEdit::textChanged, this, [this] { Edit_Change(); });
        return e;
    };
    Edit_Name1 = feld("Edit_Name1", 80, 0, 0);
    Edit_Name2 = feld("Edit_Name2", 80, 1, 0);
    Edit_Name3 = feld("Edit_Name3", 80, 2, 0);
    Edit_Strasse = feld("Edit_Strasse", 80, 3, 0);
    Edit_PLZ = feld("Edit_PLZ", 15, 4, 0);
    Edit_Ort = feld("Edit_Ort", 80, 5, 0);
    Edit_Ansprech = feld("Edit_Ansprech", 80, 0, 1);
    Edit_Tel = feld("Edit_Tel", 30, 1, 1);
    Edit_Fax = feld("Edit_Fax", 30, 2, 1);
    Edit_Email = feld("Edit_Email", 50, 3, 1);
    Edit_Mobil = feld("Edit_Mobil", 30, 4, 1);
    auto* memoLabel = new QLabel(this);
    // Must follow all the feld calls: as the twelfth label it gets the last text number in
    // Translate.
    labels_.push_back(memoLabel);
    Memo_Zusatztext = new KvMemo(this);
    Memo_Zusatztext->setObjectName(QStringLiteral("Memo_Zusatztext"));
    Memo_Zusatztext->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo_Zusatztext->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Zusatztext->installEventFilter(this);
    connect(Memo_Zusatztext, &QPlainTextEdit::textChanged, this, [this] { Edit_Change(); });
    gitter->addWidget(memoLabel, 5, 2);
    // Spans grid rows 5 and 6; row 5 is shared with the town field on the left, and row 6 belongs
    // to the memo alone.
    gitter->addWidget(Memo_Zusatztext, 5, 3, 2, 1);
    haupt->addLayout(gitter);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ButtonOK = new QPushButton(this);
    ButtonOK->setDefault(true);
    ButtonAbbrechen = new QPushButton(this);
    ButtonHilfe = new QPushButton(this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonHilfe->setObjectName(QStringLiteral("ButtonHilfe"));
    knoepfe->addWidget(ButtonOK);
    knoepfe->addWidget(ButtonAbbrechen);
    knoepfe->addWidget(ButtonHilfe);
    haupt->addLayout(knoepfe);

    // OK accepts without a check of its own. The check is the enabled state, which UpdateControls
    // takes from the book after each step and edit.
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TFormAdresse::reject);
    connect(ButtonHilfe, &QPushButton::clicked, this, [] { ShowHelpContext(HilfeKontext); });
    connect(ToolButtonFirst, &QToolButton::clicked, this, [this] { Schritt([this] { buch_.First(); }); });
    connect(ToolButtonPrior, &QToolButton::clicked, this, [this] { Schritt([this] { buch_.Prior(); }); });
    connect(ToolButtonNext, &QToolButton::clicked, this, [this] { Schritt([this] { buch_.Next(); }); });
    connect(ToolButtonLast, &QToolButton::clicked, this, [this] { Schritt([this] { buch_.Last(); }); });
    connect(ToolButtonAdd, &QToolButton::clicked, this, [this] { Schritt([this] { buch_.Add(); }); });
    connect(ToolButtonDel, &QToolButton::clicked, this, [this] { Schritt([this] { buch_.Del(); }); });
    connect(ToolButtonPost, &QToolButton::clicked, this, [this] { Schritt([this] { buch_.Post(); }); });
    connect(ToolButtonCancel, &QToolButton::clicked, this, [this] { Schritt([this] { buch_.Cancel(); }); });

    // The book reports and asks through these functions, so they are set before any step can run.
    // They may capture this because buch_ is a member and does not outlive the dialog.
    buch_.ShowData = [this] { ShowData(); };
    buch_.Information = [](const QString& t) { ShowInformationMessage(t); };
    buch_.LoeschenBestaetigen = [](const QString& t) {
        return TranslatedMessageDlg(t, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0)
            == mrYes;
    };
    buch_.GeschuetztFragen = [](const QString& t) {
        const int r = TranslatedMessageDlg(t, TMsgDlgType::mtConfirmation,
                                           {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0);
        // Any answer other than Yes or No counts as Abbrechen.
        return r == mrYes ? TAntwort::Ja : r == mrNo ? TAntwort::Nein : TAntwort::Abbrechen;
    };
    Translate();
    // Gives the buttons a valid state before Vorbereiten has started the book.
    UpdateControls();
}

TFormAdresse::TFormAdresse(QWidget* Owner) : TFormAdresse(Owner, KvDatabase::Connection(TDatMod::GetDatabaseName()))
{
}

TFormAdresse::~TFormAdresse() = default;

// Only EKolvanti is caught: its message is shown, and the controls are then set from whatever
// state the book was left in, just as after a success. Any other exception passes through and
// skips UpdateControls.
template <class F>
void TFormAdresse::Schritt(F&& f)
{
    try {
        f();
    } catch (const EKolvanti& e) {
        TranslatedMessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    }
    UpdateControls();
}

// Start does not go through Schritt, so the controls are refreshed here, and an exception from it
// reaches the caller instead of a message box.
void TFormAdresse::Vorbereiten(const TAdressData* Adresse)
{
    buch_.Start(Adresse);
    UpdateControls();
}

bool TFormAdresse::Execute(TAdressData* Adresse)
{
    // without its user file the book would forget what it is given
    if (!KvDatabase::UserFileProblem(TDatMod::GetDatabaseName()).isEmpty()) {
        TranslatedMessageDlg(GetText(1713), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
        return false;
    }
    Vorbereiten(Adresse);
    const bool ok = exec() == QDialog::Accepted;
    // Copied only after OK, so a cancel leaves the caller's address alone. With a null Adresse the
    // user can still work in the book, and the result tells only how the dialog ended.
    if (ok && Adresse)
        buch_.Uebernehmen(*Adresse);
    return ok;
}

// Escape and the close box arrive here even when the Cancel button is disabled, so the state is
// asked again. Returning without the base call keeps the dialog open.
void TFormAdresse::reject()
{
    if (!buch_.Zustand().Abbrechen) {
        TranslatedMessageDlg(GetText(1741), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    QDialog::reject();
}

// Returns at once while ReadForm runs: the record is then being filled from the fields, and
// writing it back would replace text and move the cursor while the user types.
void TFormAdresse::ShowData()
{
    if (ReadingForm)
        return;
    // setText reports a change field by field. Without the flag, setting Name1 would call ReadForm
    // while Name2 still holds the previous record's text, and that old text would go into the new
    // record.
    Flagge f(ShowingData);
    const TAdressData& a = buch_.AdressData;
    Edit_Name1->setText(a.Name1);
    Edit_Name2->setText(a.Name2);
    Edit_Name3->setText(a.Name3);
    Edit_Strasse->setText(a.Strasse);
    Edit_PLZ->setText(a.Plz);
    Edit_Ort->setText(a.Ort);
    Edit_Ansprech->setText(a.Ansprechpartner);
    Edit_Tel->setText(a.Telefon);
    Edit_Email->setText(a.Email);
    Edit_Fax->setText(a.Fax);
    Edit_Mobil->setText(a.Mobil);
    // Stored as a list of lines, joined here for the memo; ReadForm turns the text back into lines
    // with ZusatzLines.
    Memo_Zusatztext->setPlainText(a.Zusatz.join(QLatin1Char('\n')));
    // a long value shows from its beginning
    for (QLineEdit* e : {Edit_Name1, Edit_Name2, Edit_Name3, Edit_Strasse, Edit_PLZ, Edit_Ort, Edit_Ansprech, Edit_Tel,
                         Edit_Email, Edit_Fax, Edit_Mobil})
        e->setCursorPosition(0);
}

// Takes over all fields, whichever one changed, so the record matches the whole form after each
// edit.
void TFormAdresse::ReadForm()
{
    if (ShowingData)
        return;
    Flagge f(ReadingForm);
    TAdressData& a = buch_.AdressData;
    a.SetName1(Edit_Name1->text());
    a.SetName2(Edit_Name2->text());
    a.SetName3(Edit_Name3->text());
    a.SetStrasse(Edit_Strasse->text());
    a.SetPlz(Edit_PLZ->text());
    a.SetOrt(Edit_Ort->text());
    a.SetAnsprechpartner(Edit_Ansprech->text());
    a.SetTelefon(Edit_Tel->text());
    a.SetEmail(Edit_Email->text());
    a.SetFax(Edit_Fax->text());
    a.SetMobil(Edit_Mobil->text());
    a.Zusatz = ZusatzLines(Memo_Zusatztext->toPlainText());
}

// The order matters: the record gets the new text first, then the book learns of the change, and
// only then can its state say which buttons are allowed.
void TFormAdresse::Edit_Change()
{
    if (ShowingData)
        return;
    ReadForm();
    buch_.FeldGeaendert();
    UpdateControls();
}

// Works from one copy of the book's state, so the buttons and the position text belong to the same
// moment. Whatever changes the book has to be followed by this call.
void TFormAdresse::UpdateControls()
{
    const TAdressBuchZustand z = buch_.Zustand();
    ToolButtonFirst->setEnabled(z.First);
    ToolButtonPrior->setEnabled(z.Prior);
    ToolButtonNext->setEnabled(z.Next);
    ToolButtonLast->setEnabled(z.Last);
    ToolButtonAdd->setEnabled(z.Add);
    ToolButtonSearch->setEnabled(z.Search);
    ButtonOK->setEnabled(z.OK);
    ButtonAbbrechen->setEnabled(z.Abbrechen);
    ToolButtonDel->setEnabled(z.Del);
    ToolButtonPost->setEnabled(z.Post);
    ToolButtonCancel->setEnabled(z.Cancel);
    LabelPos->setText(z.Position);
}

// An empty style sheet gives the field its normal colour back. The constructor sets no style, so a
// field turns grey only after it has lost the focus once. The event is passed on to the base
// class, so the field still handles it.
bool TFormAdresse::eventFilter(QObject* Watched, QEvent* Event)
{
    // Edit_Enter / Edit_Exit: the field being edited has the window colour.
    if (auto* w = qobject_cast<QWidget*>(Watched)) {
        if (Event->type() == QEvent::FocusIn)
            w->setStyleSheet(QString());
        else if (Event->type() == QEvent::FocusOut)
            w->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    }
    return QDialog::eventFilter(Watched, Event);
}

// Label captions go by position in labels_: index 4 is the postcode with text 831, index 11 the
// memo with text 838. The loop ends with the shorter of the two lists, so an extra label would
// stay without a caption.
void TFormAdresse::Translate()
{
    setWindowTitle(GetText(812));
    const std::pair<QWidget*, int> hints[] = {
        {ToolButtonFirst, 813}, {ToolButtonPrior, 814}, {ToolButtonNext, 815}, {ToolButtonLast, 816},
        {ToolButtonAdd, 817},   {ToolButtonDel, 818},   {ToolButtonPost, 819}, {ToolButtonCancel, 820},
        {ToolButtonSearch, 821}, {ButtonOK, 822},       {ButtonAbbrechen, 823}};
    for (const auto& [w, nr] : hints)
        w->setToolTip(GetText(nr));
    ButtonOK->setText(GetText(824));
    ButtonAbbrechen->setText(GetText(825));
    ButtonHilfe->setText(GetText(826));
    // labels in the order of the fields: names 1-3, street, postcode, town,
    // contact, telephone, fax, e-mail, mobile, additional text
    const int texte[] = {827, 828, 829, 830, 831, 832, 833, 834, 835, 836, 837, 838};
    // the fields were created as Name1-3, Strasse, PLZ, Ort, Ansprech, Tel, Fax, Email, Mobil, memo
    for (std::size_t i = 0; i < labels_.size() && i < std::size(texte); ++i)
        labels_[i]->setText(GetText(texte[i]));
}
