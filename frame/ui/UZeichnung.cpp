/*
 * Hosts the drawing: it owns the open project, the image the routes are painted into and the
 * controls around it. Mouse events go from the image widget through BildMaus to m_steuerung, which
 * reaches the active route through TTrassenAnsicht; afterwards the widget is updated and copies
 * the image to the screen. Toolbar and menu actions take the same way through AktionAusloesen.
 * Editing requests from the model are posted with zero timers and run once the current event is
 * done. The canvas has to exist before a project is created, and the marked and work objects have
 * to be cleared before a project is replaced.
 */
#include "frame/ui/UZeichnung.h"

#include "platform/KvCanvas.h"
#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "base/LoadProgress.h"
#include "base/MainStart.h"
#include "common/MessageVarnik.h"
#include "base/Sprachauswahl.h"
#include "common/TYPEDEFQV.h"
#include "common/TypeDefKoord.h"
#include "fixings/UBefestigungObj.h"
#include "model/UInterfaces.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "common/ui/KvHtmlHintUi.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UTrasse.h"
#include "base/UTools.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "model/UZeichnungsObj.h"
#include "common/ui/NuvradoToolsUi.h"
#include "base/ui/ULogo.h"
#include "frame/ui/RohrDialogAnzeige.h"
#include "frame/ui/DialogAustauschAnzeige.h"
#include "frame/ui/ErgebnisAnbindung.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TFormZeichnung* FormZeichnung = nullptr;

// The active route of the open project as the drawing logic sees it.
class TTrassenAnsicht : public IZeichnungsTrasse {
public:
    explicit TTrassenAnsicht(TFormZeichnung& Form) : m_form(Form) {}
    // Looked up anew at each call and never stored, so the adapter stays valid when the project or
    // its active route changes. Null without a project or an active route.
    TTrasse* Trasse() const
    {
        TProjekt* p = m_form.GetProjekt();
        return p ? p->GetTrasseAktiv() : nullptr;
    }
    void Paint(int Flags) override
    {
        if (TTrasse* t = Trasse())
            t->Paint(Flags);
    }
    void MouseEvent(t_MausEreignis& E) override
    {
        if (TTrasse* t = Trasse())
            t->MouseEvent(E);
    }
    std::unique_ptr<TStatusText> GetStatusHtml() override
    {
        TTrasse* t = Trasse();
        // A calculation error is passed along with the result, so the status can show the message;
        // without a route there is no status text at all.
        return t ? GetTrasseStatusHtml(StatusMitStielen(TrassenWurzel(*t), t->Ergebnis), t->GetBerechnungsfehler())
                 : nullptr;
    }

private:
    TFormZeichnung& m_form;
};

// The drawing: shows the painted image and hands the mouse to the form.
class TZeichnungsBild : public QWidget {
public:
    TZeichnungsBild(TFormZeichnung* Form, QWidget* Parent) : QWidget(Parent), m_form(Form)
    {
        setObjectName(QStringLiteral("ImageZeichnung"));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Only copies the finished image. The model paints into it beforehand, so a change becomes
        // visible after Neuzeichnen or BildMaus has called update().
        p.drawImage(0, 0, m_form->Bild());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        m_form->BildMaus(ME_MAUSBEWEGUNG, p.x(), p.y());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        // Set before the event is passed on, because a hint raised while it is handled asks
        // LinkeMaustasteGedrueckt() whether to wait.
        m_form->m_linksGedrueckt = true;
        const QPoint p = e->position().toPoint();
        m_form->BildMaus(ME_LINKS_AB, p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        m_form->m_linksGedrueckt = false;
        const QPoint p = e->position().toPoint();
        m_form->BildMaus(ME_LINKS_AUF, p.x(), p.y());
        // Hints collected during the drag are shown after this handler has returned, so no message
        // box opens inside the release. With the form as context the call is dropped if the form
        // is gone by then.
        QTimer::singleShot(0, m_form, [f = m_form] { f->HinweiseZeigen(); });
    }
    // Qt sends this event in place of the second press, so m_linksGedrueckt stays false; that the
    // button is down is then known only from QApplication::mouseButtons().
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // the point of the double click, relative to the panel the image fills
        const QPoint p = mapTo(m_form->PanelBox, e->position().toPoint());
        m_form->BildMaus(ME_DOPPELKLICK, p.x(), p.y());
        e->accept();
    }
    void contextMenuEvent(QContextMenuEvent* e) override { m_form->BildKontextMenue(e->pos(), e->globalPos()); }

private:
    TFormZeichnung* m_form;
};

// An add-pipe button as the beams place and show it.
class TRohrButton : public IZeichnungsButton {
public:
    // Does not own the button, which belongs to PanelBox; the form keeps one adapter for each
    // button.
    explicit TRohrButton(QToolButton* B) : m_button(B) {}
    int Breite() const override { return m_button->width(); }
    int Hoehe() const override { return m_button->height(); }
    void SetBounds(int Left, int Top, int Width, int Height) override { m_button->setGeometry(Left, Top, Width, Height); }
    void SetSichtbar(bool Value) override { m_button->setVisible(Value); }

private:
    QPointer<QToolButton> m_button;
};

TFormZeichnung::TFormZeichnung(QWidget* parent) : TStartForm(parent)
{
    FormZeichnung = this;
    setObjectName(QStringLiteral("FormZeichnung"));
    FixFormFontForDpi(this);
    // Created early because later steps of this constructor, Translate among them, already call
    // it.
    m_steuerung = std::make_unique<TZeichnungsSteuerung>(*this);

    PanelZeichnung = new QWidget(this);
    PanelZeichnung->setObjectName(QStringLiteral("PanelZeichnung"));
    auto* layout = new QVBoxLayout(PanelZeichnung);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(PanelZeichnung);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ComboBoxMassstab = new QComboBox(ToolBar1);
    ComboBoxMassstab->setObjectName(QStringLiteral("ComboBoxMassstab"));
    ToolBar1->addWidget(ComboBoxMassstab);
    layout->addWidget(ToolBar1);

    ScrollBox = new QScrollArea(PanelZeichnung);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    layout->addWidget(ScrollBox, 1);
    // Has no parent yet; setWidget() below hands it to the scroll area.
    PanelBox = new QWidget;
    PanelBox->setObjectName(QStringLiteral("PanelBox"));
    ImageZeichnung = new TZeichnungsBild(this, PanelBox);
    ScrollBox->setWidget(PanelBox);

    StatusBarMarkedObjekt = new QWidget(PanelZeichnung);
    StatusBarMarkedObjekt->setObjectName(QStringLiteral("StatusBarMarkedObjekt"));
    m_statusLayout = new QHBoxLayout(StatusBarMarkedObjekt);
    m_statusLayout->setContentsMargins(2, 1, 2, 1);
    m_statusLayout->setSpacing(2);
    layout->addWidget(StatusBarMarkedObjekt);

    const char* buttonNamen[6] = {"SpeedButtonOben1",  "SpeedButtonUnten1", "SpeedButtonOben2",
                                  "SpeedButtonUnten2", "SpeedButtonOben3",  "SpeedButtonUnten3"};
    for (int i = 0; i < 6; ++i) {
        // Created after ImageZeichnung in the same parent, so the buttons lie above the drawing
        // and receive their clicks.
        auto* b = new QToolButton(PanelBox);
        b->setObjectName(QString::fromLatin1(buttonNamen[i]));
        b->setText(QStringLiteral("+"));
        b->setAutoRaise(true);
        // Two buttons per level, side 2 before side 3: index 3 gets Tag 1 and side 3. RohrButton
        // and NewTrasse compute their indexes from this order, so all three places must change
        // together.
        b->setProperty("Tag", i / 2);
        b->resize(20, 20);
        // An explicit hide keeps the button hidden when its parent is shown, until SetSichtbar
        // turns it on.
        b->hide();
        const std::uint8_t seite = (i % 2 == 0) ? 2 : 3;
        connect(b, &QToolButton::clicked, this, [this, b, seite] { RohrButtonClick(b, seite); });
        RohrButtons[static_cast<std::size_t>(i)] = b;
        m_rohrButtonAdapter[static_cast<std::size_t>(i)] = std::make_unique<TRohrButton>(b);
    }

    auto aktion = [this](const char* name, TObjektAktionArt art) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        // Just a starting value: AktionenZeigen overwrites the Tag, and AktionAusloesen reads it
        // at the moment of the click.
        a->setProperty("Tag", AktionTagMarkedObjekt);
        connect(a, &QAction::triggered, this, [this, a, art] { AktionAusloesen(art, a); });
        return a;
    };
    ActionEditWorkObj = aktion("ActionEditWorkObj", TObjektAktionArt::Bearbeiten);
    ActionCopyWorkObj = aktion("ActionCopyWorkObj", TObjektAktionArt::Kopieren);
    ActionDeleteWorkObj = aktion("ActionDeleteWorkObj", TObjektAktionArt::Loeschen);
    ActionAbstandAbsWorkObj = aktion("ActionAbstandAbsWorkObj", TObjektAktionArt::AbstandAbs);
    ActionAbstandIncWorkObj = aktion("ActionAbstandIncWorkObj", TObjektAktionArt::AbstandInc);
    ActionLaengeWorkObj = aktion("ActionLaengeWorkObj", TObjektAktionArt::Laenge);
    ActionZwischenauflagerWorkObj = aktion("ActionZwischenauflagerWorkObj", TObjektAktionArt::Zwischenauflager);
    ToolBar1->addAction(ActionEditWorkObj);
    ToolBar1->addAction(ActionCopyWorkObj);
    ToolBar1->addAction(ActionDeleteWorkObj);

    PopupMenuWork = new QMenu(this);
    PopupMenuWork->setObjectName(QStringLiteral("PopupMenuWork"));
    // Empty for now; BildKontextMenue puts in the name of the work object before each popup.
    m_menuBanner = PopupMenuWork->addSection(QString());
    PopupMenuWork->addAction(ActionEditWorkObj);
    PopupMenuWork->addAction(ActionAbstandAbsWorkObj);
    PopupMenuWork->addAction(ActionAbstandIncWorkObj);
    PopupMenuWork->addAction(ActionLaengeWorkObj);
    PopupMenuWork->addSeparator();
    PopupMenuWork->addAction(ActionZwischenauflagerWorkObj);
    PopupMenuWork->addSeparator();
    PopupMenuWork->addAction(ActionCopyWorkObj);
    PopupMenuWork->addSeparator();
    PopupMenuWork->addAction(ActionDeleteWorkObj);

    // activated reports only a choice by the user. Refilling the list in Translate or setting the
    // index in code therefore redraws nothing, and NewTrasse has to call ComboBoxMassstabChange
    // itself.
    connect(ComboBoxMassstab, &QComboBox::activated, this, [this] { ComboBoxMassstabChange(); });

    m_bild = QImage(1600, 800, QImage::Format_RGB32);
    // The canvas gets the address of the member m_bild. SetZeichnungsGroesse assigns a new image
    // to that same member, so the address stays good for the life of the form.
    m_canvas = std::make_unique<TImageCanvas>(&m_bild);
    SetZeichnungsGroesse(1600, 800);
    m_trassenAnsicht = std::make_unique<TTrassenAnsicht>(*this);
    // The control gets null rather than an adapter without a route, so it can tell that there is
    // nothing to draw.
    m_steuerung->SetTrassenQuelle([this]() -> IZeichnungsTrasse* {
        return m_trassenAnsicht->Trasse() ? m_trassenAnsicht.get() : nullptr;
    });
    // These hooks live in a global object and this one captures the form, which is why the
    // destructor has to reset them.
    TrasseDienste().ZeichnungsGroesse = [this](int w, int h) { SetZeichnungsGroesse(w, h); };
    // Recalculates a route. It needs a fixing whose object is a TBasicBefestigung; for anything
    // else it returns and leaves the old result and state untouched.
    TrasseDienste().Aktualisieren = [](TTrasse& t) {
        ITrasseBefestigung* b = t.GetBefestigung();
        auto* root = b ? dynamic_cast<TBasicBefestigung*>(&b->Objekt()) : nullptr;
        if (!root)
            return;
        // a failed calculation leaves no result behind: the route shows the
        // message and its checks as failed, never the last passing result
        try {
            t.Ergebnis = t_Gesamtbefestigung{};
            TTrasseRechner(*root, t.GetMontageArt(), t.Ergebnis).Aktualisieren(AktualisierenSchritte(t));
        } catch (const std::bad_alloc&) {
            // Running out of memory says nothing about the route, so it is passed on and not
            // stored as a calculation error.
            throw;
        } catch (const std::exception& e) {
            t.SetBerechnungsfehler(QString::fromStdString(e.what()));
            ErgebnisNachFehler(t);
            // Leaves before SetBerechnet(true), which is reached only after a calculation without
            // an exception.
            return;
        }
        t.SetBerechnet(true);
    };

    SetDockControl(PanelZeichnung);
    LogoStep(lsZeichnung);
    ZeichnungHandle = this;
    SetZeichnungsHost(m_steuerung.get());
    IStrukturAnfragen::SetInstance(this);
    m_steuerung->SetWorkObjekt(nullptr);
    m_steuerung->SetMarkedObjekt(nullptr);
    if (FormLG)
        FormLG->SetTranslateTarget(TTranslateTarget::Zeichnung, this, [this] { Translate(); });
    Translate();
    // Comes last because the project is built on the canvas. Until here GetProjekt() has nothing
    // to return and the route lookups above yield null.
    Projekt = std::make_unique<TProjekt>(m_canvas.get());
}

TFormZeichnung::~TFormZeichnung()
{
    // Done first, while m_steuerung and the pipe buttons still exist, because SetProjekt uses
    // both.
    ProjektFreigeben();
    TrasseDienste().ZeichnungsGroesse = nullptr;
    TrasseDienste().Aktualisieren = nullptr;
    // The instance and the host are withdrawn only if they are still this form's own, so a
    // successor's registration survives.
    if (IStrukturAnfragen::Instance() == this)
        IStrukturAnfragen::SetInstance(nullptr);
    if (ZeichnungsHost() == m_steuerung.get())
        SetZeichnungsHost(nullptr);
    if (FormZeichnung == this)
        FormZeichnung = nullptr;
}

void TFormZeichnung::Translate()
{
    const int index = ComboBoxMassstab->currentIndex();
    ComboBoxMassstab->clear();
    for (int nr : MassstabTexte)
        ComboBoxMassstab->addItem(GetText(nr));
    // Adding the first item selects it, so the old choice is put back. On the first call the index
    // is -1 and the box stays without a selection, which NewTrasse later turns into 2.
    ComboBoxMassstab->setCurrentIndex(std::min(index, ComboBoxMassstab->count() - 1));
    ActionDeleteWorkObj->setText(GetText(135));
    ActionCopyWorkObj->setText(GetText(953));
    ActionEditWorkObj->setText(GetText(161) + QStringLiteral("..."));
    ActionZwischenauflagerWorkObj->setText(GetText(978));
    SchellenName = GetText(164);
    // Four consecutive texts, numbers 165 to 168, become the route names that NewTrasse hands on.
    for (int i = 0; i < 4; ++i)
        TrassenNamen[static_cast<std::size_t>(i)] = GetText(165 + i);
    m_steuerung->SetMeldungen({GetText(162), GetText(163), GetText(952)});
    for (QToolButton* b : RohrButtons)
        b->setToolTip(GetText(490));
}

// --- the open project ----------------------------------------------------------

bool TFormZeichnung::HatProjekt() const
{
    return Projekt != nullptr;
}

int TFormZeichnung::ProjektTrassenAnzahl() const
{
    return Projekt ? Projekt->TrassenCount() : 0;
}

void TFormZeichnung::ProjektFreigeben()
{
    SetProjekt(nullptr);
}

void TFormZeichnung::SetProjekt(std::unique_ptr<TProjekt> Neu)
{
    // the marked and the work object die with the old project's routes
    m_steuerung->SetMarkedObjekt(nullptr);
    m_steuerung->SetWorkObjekt(nullptr);
    RohrButtonsAusblenden();
    // This assignment destroys the old project, so the steps above must come first. A null
    // argument leaves the form without a project until NewTrasse creates one.
    Projekt = std::move(Neu);
}

// Adds a route to the open project, creating the project if there is none, makes the route active
// and draws it. The returned pointer belongs to the project.
TTrasse* TFormZeichnung::NewTrasse(std::uint8_t MontageArt, const QString& Name, const QString& Abschnitt)
{
    if (!Projekt)
        Projekt = std::make_unique<TProjekt>(m_canvas.get());
    // The route is laid out at the scale of index 2. ComboBoxMassstabChange at the end then
    // applies the scale selected in the box and redraws.
    Massstab = MassstabVonIndex(2);
    TNeueTrasseVorgaben v;
    v.TrassenNamen = TrassenNamen;
    v.WurzelNamen = {GetText(947), GetText(948), GetText(949), GetText(950)};
    for (int k = 0; k < 3; ++k) {
        // Level k takes the adapters 2k and 2k + 1, so level 2 gets the buttons 4 and 5.
        v.Buttons[static_cast<std::size_t>(k)] = {m_rohrButtonAdapter[static_cast<std::size_t>(2 * k)].get(),
                                                  m_rohrButtonAdapter[static_cast<std::size_t>(2 * k + 1)].get()};
    }
    NeueTrasseAnlegen(*Projekt, MontageArt, Name, Abschnitt, v);
    // Leaving another tab this way runs PageControlTrasseChange, which releases an open parts-list
    // view.
    if (FormTrasse)
        FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetZeichnung);
    // Relies on the new route being appended at the end of the project's list.
    TTrasse* t = Projekt->GetTrasse(Projekt->TrassenCount() - 1);
    Projekt->SetTrasseAktiv(t);
    if (FormObjektinspektor)
        FormObjektinspektor->RefreshTrassen();
    if (ComboBoxMassstab->currentIndex() < 0)
        ComboBoxMassstab->setCurrentIndex(2);
    ComboBoxMassstabChange();
    return t;
}

void TFormZeichnung::Neuzeichnen(int flags)
{
    m_steuerung->Neuzeichnen(flags);
    ImageZeichnung->update();
}

void TFormZeichnung::SetZeichnungsGroesse(int Breite, int Hoehe)
{
    // An image with a side of 0 would be a null QImage that cannot be painted on, so 0 x 800
    // becomes 1 x 800.
    Breite = std::max(Breite, 1);
    Hoehe = std::max(Hoehe, 1);
    // A new image loses the old content and is only filled with the background, so the drawing has
    // to be painted again after a change of size. With an equal size the content stays.
    if (m_bild.width() != Breite || m_bild.height() != Hoehe) {
        m_bild = QImage(Breite, Hoehe, QImage::Format_RGB32);
        m_bild.fill(ColorToQColor(ColorClear));
    }
    PanelBox->resize(Breite, Hoehe);
    ImageZeichnung->resize(Breite, Hoehe);
}

void TFormZeichnung::ComboBoxMassstabChange()
{
    const double m = MassstabVonIndex(ComboBoxMassstab->currentIndex());
    // Without a positive scale the old one stays in force and nothing is redrawn.
    if (m <= 0.0)
        return;
    Massstab = m;
    Neuzeichnen(0);
}

// --- IZeichnungsAnsicht --------------------------------------------------------

void TFormZeichnung::BildLoeschen()
{
    // The scroll area takes the same colour, so no edge shows where the image is smaller than the
    // view.
    QPalette pal = ScrollBox->palette();
    pal.setColor(QPalette::Window, ColorToQColor(ColorClear));
    ScrollBox->setPalette(pal);
    // Pen and brush keep this colour after the call, so whatever paints next has to set its own.
    m_canvas->Pen.Color = ColorClear;
    m_canvas->Brush.Color = ColorClear;
    m_canvas->Brush.Style = TBrushStyle::bsSolid;
    m_canvas->FillRect(TRect{0, 0, m_bild.width(), m_bild.height()});
}

void TFormZeichnung::RohrButtonsAusblenden()
{
    for (QToolButton* b : RohrButtons)
        b->hide();
}

bool TFormZeichnung::LinkeMaustasteGedrueckt() const
{
    // The flag follows press and release on the image; Qt's own state also covers a button held
    // after a double click.
    return m_linksGedrueckt || (QApplication::mouseButtons() & Qt::LeftButton);
}

void TFormZeichnung::StatusPanelsZeigen(const std::vector<TStatusPanel>& Panels)
{
    // takeAt() hands over the item, and the label is not deleted with it, so both are deleted. The
    // stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_statusLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const TStatusPanel& p : Panels) {
        auto* l = new QLabel(StatusBarMarkedObjekt);
        l->setTextFormat(Qt::RichText);
        l->setText(HtmlHintRichText(p.Text));
        l->setToolTip(HtmlHintRichText(p.Hint));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setFixedWidth(p.Breite);
        m_statusLayout->addWidget(l);
    }
    m_statusLayout->addStretch(1);
    StatusBarMarkedObjekt->update();
}

void TFormZeichnung::AktionenZeigen(const TAktionsZustand& Z)
{
    // All seven actions get the Tag of the object they now apply to, so a click is passed on with
    // the matching value.
    for (QAction* a : {ActionEditWorkObj, ActionCopyWorkObj, ActionDeleteWorkObj, ActionAbstandAbsWorkObj,
                       ActionAbstandIncWorkObj, ActionLaengeWorkObj, ActionZwischenauflagerWorkObj})
        a->setProperty("Tag", Z.Tag);
    ActionDeleteWorkObj->setEnabled(Z.Loeschen);
    ActionEditWorkObj->setEnabled(Z.Bearbeiten);
    ActionAbstandAbsWorkObj->setEnabled(Z.AbstandAbs);
    ActionAbstandIncWorkObj->setEnabled(Z.AbstandInc);
    ActionLaengeWorkObj->setEnabled(Z.Laenge);
    ActionCopyWorkObj->setEnabled(Z.Kopieren);
    // Hidden instead of disabled, unlike the others, since the entry makes sense only for some
    // objects.
    ActionZwischenauflagerWorkObj->setVisible(Z.Zwischenauflager);
}

int TFormZeichnung::TextBreite(const QString& Text) const
{
    // Measured in the status bar's font, which its labels inherit, so the fixed panel widths fit
    // their text.
    return QFontMetrics(StatusBarMarkedObjekt->font()).horizontalAdvance(Text);
}

int TFormZeichnung::BildBreite() const
{
    return 16;
}

void TFormZeichnung::Warnung(const QString& Text)
{
    TranslatedMessageDlg(Text, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
}

void TFormZeichnung::ZwischenauflagerBearbeiten(TZeichnungsobjekt* Objekt)
{
    IntZwischenauflagerBearbeiten(Objekt);
}

// --- mouse and actions ---------------------------------------------------------

void TFormZeichnung::BildMaus(int Msg, int X, int Y)
{
    m_steuerung->Maus(Msg, X, Y);
    ImageZeichnung->update();
}

void TFormZeichnung::BildKontextMenue(const QPoint& Pos, const QPoint& GlobalPos)
{
    // exceptions of the model go to the application's handler
    TAktionsZustand z;
    // True means that a work object is set, and the lines below rely on it. When it is false no
    // menu opens, but the image is still updated.
    if (m_steuerung->KontextMenue(Pos.x(), Pos.y(), z)) {
        TZeichnungsobjekt* work = m_steuerung->GetWorkObjekt();
        m_menuBanner->setText(work->GetName());
        if (auto* pos = Supports<IPositionierung>(work)) {
            ActionAbstandAbsWorkObj->setText(GetText(448) + QStringLiteral(" (") + GetText(954) + QStringLiteral("): ") +
                                             QString::number(RoundHalfEven(pos->GetAbstandAbs())) + QStringLiteral("mm"));
            ActionAbstandAbsWorkObj->setVisible(true);
            // The text is renewed only when the entry will be shown; otherwise it is hidden below
            // and its old value is never seen.
            if (pos->AbstandIncEditierbar())
                ActionAbstandIncWorkObj->setText(GetText(448) + QStringLiteral(" (") + GetText(955) +
                                                 QStringLiteral("): ") +
                                                 QString::number(RoundHalfEven(pos->GetAbstandInc())) +
                                                 QStringLiteral("mm"));
            ActionAbstandIncWorkObj->setVisible(pos->AbstandIncEditierbar());
        } else {
            ActionAbstandAbsWorkObj->setVisible(false);
            ActionAbstandIncWorkObj->setVisible(false);
        }
        if (auto* l = Supports<EditLaenge>(work)) {
            ActionLaengeWorkObj->setText(GetText(703) + QStringLiteral(": ") + QString::number(l->GetLaenge()) +
                                         QStringLiteral("mm"));
            ActionLaengeWorkObj->setVisible(true);
        } else {
            ActionLaengeWorkObj->setVisible(false);
        }
        // popup() returns at once, so the chosen action runs later through AktionAusloesen and not
        // within this call.
        PopupMenuWork->popup(GlobalPos);
    }
    ImageZeichnung->update();
}

void TFormZeichnung::AktionAusloesen(TObjektAktionArt Art, QAction* Aktion)
{
    // copy and delete share one Tag; the copy action reads the delete action's
    int tag = Aktion->property("Tag").toInt();
    if (Art == TObjektAktionArt::Kopieren)
        tag = ActionDeleteWorkObj->property("Tag").toInt();
    m_steuerung->AktionAusfuehren(Art, tag);
    ImageZeichnung->update();
}

// Adds a pipe to the active route at the level stored in the button's Tag: the button with index 4
// stands for level 2, side 2. Does nothing without a route or a suitable fixing.
void TFormZeichnung::RohrButtonClick(QToolButton* Button, std::uint8_t Seite)
{
    TTrasse* t = m_trassenAnsicht->Trasse();
    ITrasseBefestigung* b = t ? t->GetBefestigung() : nullptr;
    auto* root = b ? dynamic_cast<TBasicBefestigung*>(&b->Objekt()) : nullptr;
    if (!root)
        return;
    RohrHinzufuegen(*root, Button->property("Tag").toInt(), Seite, SchellenName);
    ImageZeichnung->update();
}

// --- IStrukturAnfragen ---------------------------------------------------------

int TFormZeichnung::RohrschelleBearbeiten(TRohrbefestigungDaten& Daten, TTraeger* Traeger)
{
    TRohrDialogAnzeige Dialog;
    return m_steuerung->RohrschelleAustausch(Daten, Traeger, false, Dialog, RohrStuetzweitenFrage, GetText(951));
}

void TFormZeichnung::RohrschelleBearbeitenPosten(TObjektRef<TRohrBefestigung> Schelle)
{
    // Runs after the current event is finished, so the dialog does not open in the middle of the
    // model's work. The reference is resolved only then and gives null if the clamp was freed
    // meanwhile. A return of 1 counts as a change and leads to a redraw.
    QTimer::singleShot(0, this, [this, Schelle] {
        TRohrBefestigung* s = Schelle.get();
        if (s && RohrschelleBearbeiten(s->GetDaten(), s->GetTraeger()) == 1)
            Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    });
}

void TFormZeichnung::SchieneKonfigurierenPosten(TObjektRef<TZeichnungsobjekt> Objekt)
{
    // a freed object is dropped
    QTimer::singleShot(0, this, [this, Objekt] {
        if (TZeichnungsobjekt* o = Objekt.get())
            Config_Traeger(o);
    });
}

void TFormZeichnung::GewindestabKonfigurierenPosten(TObjektRef<TZeichnungsobjekt> Objekt)
{
    QTimer::singleShot(0, this, [this, Objekt] {
        if (TZeichnungsobjekt* o = Objekt.get())
            Config_Gewindestab(o);
    });
}

// Edits a rail in a dialog. Returns false without a redraw if the lock is not obtained, the object
// is null or the exchange reports no change. The lock object lives to the end of the method and so
// spans the redraw too.
bool TFormZeichnung::Config_Traeger(TZeichnungsobjekt* Objekt)
{
    TZeichnungsSteuerung::TSperre Sperre(*m_steuerung);
    if (!Sperre.Erhalten() || !Objekt)
        return false;
    TSchienenDialogAnzeige Dialog;
    if (!SchieneAustausch(*Objekt, m_trassenAnsicht->Trasse(), Dialog, JaNeinFrage))
        return false;
    Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    return true;
}

// Works like Config_Traeger for a threaded rod, but its exchange asks no yes/no question.
bool TFormZeichnung::Config_Gewindestab(TZeichnungsobjekt* Objekt)
{
    TZeichnungsSteuerung::TSperre Sperre(*m_steuerung);
    if (!Sperre.Erhalten() || !Objekt)
        return false;
    TSchienenDialogAnzeige Dialog;
    if (!GewindestabAustausch(*Objekt, m_trassenAnsicht->Trasse(), Dialog))
        return false;
    Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    return true;
}

// Returns whether the exchange changed something but does not redraw;
// ZwischenauflagerBearbeitenPosten does that on true.
bool TFormZeichnung::IntZwischenauflagerBearbeiten(TZeichnungsobjekt* Objekt)
{
    TZeichnungsSteuerung::TSperre Sperre(*m_steuerung);
    if (!Sperre.Erhalten())
        return false;
    auto* Z = Supports<IZwischenauflager>(Objekt);
    TBasicZwischenauflager* Auflager = Z ? Z->GetZwischenauflager() : nullptr;
    if (!Auflager)
        return false;
    TZwischenauflagerDialogAnzeige Dialog(this);
    return ZwischenauflagerAustausch(*Auflager, Dialog);
}

void TFormZeichnung::ZwischenauflagerBearbeitenPosten(TObjektRef<TZeichnungsobjekt> Objekt)
{
    QTimer::singleShot(0, this, [this, Objekt] {
        TZeichnungsobjekt* o = Objekt.get();
        if (o && IntZwischenauflagerBearbeiten(o))
            Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    });
}

// Queues the hint. While the left button is down nothing is scheduled, because the release handler
// shows the queue; several timers do no harm, as the first empties it and the rest find nothing.
void TFormZeichnung::Hinweis(int TextNr)
{
    m_hinweise.push_back(TextNr);
    if (!LinkeMaustasteGedrueckt())
        QTimer::singleShot(0, this, [this] { HinweiseZeigen(); });
}

void TFormZeichnung::HinweiseZeigen()
{
    if (LinkeMaustasteGedrueckt() || m_hinweise.empty())
        return;
    std::vector<int> nummern;
    // The queue is emptied before the first box opens: a message box runs its own event loop, and
    // hints arriving meanwhile must go into a fresh list.
    nummern.swap(m_hinweise);
    // one message per text, however often it came during one drag
    std::sort(nummern.begin(), nummern.end());
    // unique() removes only neighbours, hence the sort: 7, 3, 7 becomes 3, 7, 7 and then 3, 7. The
    // messages appear in order of their numbers, not of arrival.
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    for (int nr : nummern)
        TranslatedMessageDlg(GetText(nr), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
}

void TFormZeichnung::FehlerMeldung(int TextNr)
{
    // Shown at once, even during a drag, whereas Hinweis waits for the release.
    TranslatedMessageDlg(GetText(TextNr), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
}

IZeichnungsButton* TFormZeichnung::RohrButton(int Ebene, std::uint8_t Seite)
{
    // Levels 0 to 2 and sides 2 and 3 are valid, anything else gives null. Level 1, side 3 leads
    // to index 1 * 2 + 1 = 3.
    if (Ebene < 0 || Ebene > 2 || (Seite != 2 && Seite != 3))
        return nullptr;
    return m_rohrButtonAdapter[static_cast<std::size_t>(Ebene * 2 + (Seite == 2 ? 0 : 1))].get();
}

void TFormZeichnung::Fortschritt(const QString& Caption, double Anteil)
{
    ShowLoadProgress(0, 100, Caption, Anteil);
}
