/*
 * Builds the route page and keeps its tabs in step with the active route of the drawing form's
 * project. A tab change or RefreshPage runs PageControlTrasseChange, which refreshes the result
 * view or docks a parts-list view, and releases the parts-list view once another tab is shown or
 * no route is active. Edits in the description tab reach the route through a callback that looks
 * up the active route at that moment. TNotizSeite watches its child widgets and shows its notice
 * while none of them covers it. Translate fills the captions from text numbers and is also handed
 * to FormLG as a callback.
 */
#include "frame/ui/UTrasse.h"

#include "platform/KvError.h"
#include "common/MenuBilder.h"
#include "common/ui/KvImageList.h"
#include "common/ui/NuvradoToolsUi.h"
#include "base/MainStart.h"
#include "base/Sprachauswahl.h"
#include "frame/UProjektObj.h"
#include "base/UTools.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UAdresse.h"
#include "base/ui/ULogo.h"
#include "frame/ui/UProjektSeite.h"
#include "frame/ui/UZeichnung.h"
#include "results/ui/UErgebnis.h"
#include "results/ui/UStueckliste.h"

#include <QChildEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TFormTrasse* FormTrasse = nullptr;

namespace {

TProjekt* OffenesProjekt()
{
    return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
}

// Null when there is no drawing form, no open project or no active route, so callers have to test
// the result.
TTrasse* AktiveTrasse()
{
    TProjekt* p = OffenesProjekt();
    return p ? p->GetTrasseAktiv() : nullptr;
}

// The notices under the result view and the parts-list view.
constexpr int TextKeineErgebnisse = 1101;
constexpr int TextKeineStueckliste = 1102;

} // namespace

// --- TNotizSeite ------------------------------------------------------------

TNotizSeite::TNotizSeite(QWidget* Parent) : QWidget(Parent)
{
    // Creating the label already sends ChildAdded to this page while Notiz is still null; the
    // Notiz test in event() lets that first event pass.
    Notiz = new QLabel(this);
    Notiz->setAlignment(Qt::AlignCenter);
    Notiz->setWordWrap(true);
    QPalette pal = Notiz->palette();
    pal.setColor(QPalette::WindowText, QColor(0xff, 0x00, 0x00));
    Notiz->setPalette(pal);
    Notiz->lower();
}

// Notices children that are docked or taken away at run time. A new child can still be hidden when
// it is added, so the page also becomes its event filter and learns from the later Show event that
// the notice is covered.
bool TNotizSeite::event(QEvent* Event)
{
    if (Event->type() == QEvent::ChildAdded || Event->type() == QEvent::ChildRemoved) {
        auto* c = static_cast<QChildEvent*>(Event);
        if (Notiz && c->child() != Notiz && c->child()->isWidgetType()) {
            // Docking the same child a second time is harmless: Qt moves a filter that is already
            // installed instead of calling it twice.
            if (Event->type() == QEvent::ChildAdded)
                c->child()->installEventFilter(this);
            NotizAnpassen();
        }
    }
    return QWidget::event(Event);
}

bool TNotizSeite::eventFilter(QObject* Watched, QEvent* Event)
{
    // The event is only observed, not consumed: the base class result is returned, so the child
    // still gets its Show or Hide.
    if (Notiz && Watched != Notiz && (Event->type() == QEvent::Show || Event->type() == QEvent::Hide))
        NotizAnpassen();
    return QWidget::eventFilter(Watched, Event);
}

void TNotizSeite::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // The notice sits in no layout, so its geometry is set by hand: a page of 400 x 300 gives a
    // label of 384 x 284 at (8, 8).
    if (Notiz)
        Notiz->setGeometry(rect().adjusted(8, 8, -8, -8));
}

void TNotizSeite::NotizAnpassen()
{
    // the notice stands while no view covers it
    if (!Notiz)
        return;
    bool verdeckt = false;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isHidden() is used rather than isVisible(): a docked view on a tab that is not current
        // is invisible but not hidden, and it must still count as covering the notice.
        if (w && w != Notiz && !w->isHidden())
            verdeckt = true;
    }
    Notiz->setVisible(!verdeckt);
}

// --- TFormTrasse ------------------------------------------------------------

TFormTrasse::TFormTrasse(QWidget* parent) : TStartForm(parent)
{
    FormTrasse = this;
    setObjectName(QStringLiteral("FormTrasse"));
    PageControlTrasse = new QTabWidget(this);
    PageControlTrasse->setObjectName(QStringLiteral("PageControlTrasse"));
    // each tab with its picture of the main window's image list
    const auto tab = [this](QWidget* w, const char* name, int hilfe, int bild) {
        w->setObjectName(QString::fromLatin1(name));
        // A help number of 0, as for the anchor tab, leaves the property unset.
        if (hilfe > 0)
            w->setProperty("helpContext", hilfe);
        PageControlTrasse->addTab(w, ImageListMainMenuIcon(bild), QString());
        return w;
    };
    TabSheet2 = tab(new QWidget(PageControlTrasse), "TabSheet2", 111, MenuBildNr::Beschreibung);
    TabSheetZeichnung = tab(new QWidget(PageControlTrasse), "TabSheetZeichnung", 116, MenuBildNr::Trasse);
    TabSheetAnker = tab(new QWidget(PageControlTrasse), "TabSheetAnker", 0, MenuBildNr::Anker);
    // Created before the call because the page is needed as a TNotizSeite, while tab() returns a
    // plain QWidget pointer.
    TabSheetErgebnis = new TNotizSeite(PageControlTrasse);
    tab(TabSheetErgebnis, "TabSheetErgebnis", 134, MenuBildNr::Ergebnis);
    TabSheetStueliTrasse = tab(new QWidget(PageControlTrasse), "TabSheetStueliTrasse", 142, MenuBildNr::Stueckliste);
    HTMLabelNoErgebnis = TabSheetErgebnis->Notiz;
    HTMLabelNoErgebnis->setObjectName(QStringLiteral("HTMLabelNoErgebnis"));

    // description of the route
    auto* beschreibungLayout = new QVBoxLayout(TabSheet2);
    beschreibungLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(TabSheet2);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Needs no parent here, since setWidget() makes the scroll area its owner.
    Beschreibung = new TProjektSeite(nullptr, TProjektSeite::TArt::Trasse);
    ScrollBox1->setWidget(Beschreibung);
    beschreibungLayout->addWidget(ScrollBox1);
    Beschreibung->AdressBuch = [this](TAdressData& adresse) {
        // owned by the page, centred over the window that shows it
        TFormAdresse book(PageControlTrasse->window());
        return book.Execute(&adresse);
    };
    // Captures no route: the active one is looked up at each change, so edits follow a switch of
    // routes and are dropped when none is active.
    Beschreibung->ProjektUebernehmen = [](const TProjektData& data) {
        if (TTrasse* t = AktiveTrasse())
            t->SetProjektData(&data);
    };

    // parts lists
    auto* stueliLayout = new QVBoxLayout(TabSheetStueliTrasse);
    stueliLayout->setContentsMargins(0, 0, 0, 0);
    stueliLayout->setSpacing(0);
    TabControlStueckliste = new QTabBar(TabSheetStueliTrasse);
    TabControlStueckliste->setObjectName(QStringLiteral("TabControlStueckliste"));
    TabControlStueckliste->setExpanding(false);
    TabControlStueckliste->setDrawBase(true);
    TabControlStueckliste->addTab(QStringLiteral("Montagestückliste"));
    TabControlStueckliste->addTab(QStringLiteral("Bestellstückliste"));
    TabControlStueckliste->setCurrentIndex(0);
    StuecklisteFlaeche = new TNotizSeite(TabSheetStueliTrasse);
    StuecklisteFlaeche->setObjectName(QStringLiteral("StuecklisteFlaeche"));
    auto* flaecheLayout = new QVBoxLayout(StuecklisteFlaeche);
    flaecheLayout->setContentsMargins(0, 0, 0, 0);
    HTMLabelNoStueckliste = StuecklisteFlaeche->Notiz;
    HTMLabelNoStueckliste->setObjectName(QStringLiteral("HTMLabelNoStueckliste"));
    stueliLayout->addWidget(TabControlStueckliste);
    stueliLayout->addWidget(StuecklisteFlaeche, 1);

    // The start tab is chosen before the signals are connected, so PageControlTrasseChange does
    // not run on a half-built page.
    PageControlTrasse->setCurrentWidget(TabSheetZeichnung);
    connect(PageControlTrasse, &QTabWidget::currentChanged, this, [this](int) { PageControlTrasseChange(); });
    connect(TabControlStueckliste, &QTabBar::currentChanged, this, [this](int) { TabControlStuecklisteChange(); });
    SetDockControl(PageControlTrasse);

    // FormCreate
    FixFormFontForDpi(this);
    LogoStep(lsTrasse);
    ShowData();
    Translate();
    ScrollBox1->verticalScrollBar()->setValue(0);
    if (FormLG)
        FormLG->SetTranslateTarget(TTranslateTarget::Trasse, this, [this] { Translate(); });
}

TFormTrasse::~TFormTrasse()
{
    // FormDestroy: the parts-list view goes with the page
    m_ende = true;
    StuecklisteFreigeben(false);
    // Cleared only if it still points here; a page created later keeps its registration.
    if (FormTrasse == this)
        FormTrasse = nullptr;
}

const TProjektData& TFormTrasse::GetProjektData() const
{
    return Beschreibung->GetProjektData();
}

void TFormTrasse::SetProjektData(const TProjektData* Data)
{
    Beschreibung->SetProjektData(Data);
}

void TFormTrasse::ShowData()
{
    Beschreibung->ShowData();
}

void TFormTrasse::ReadForm()
{
    Beschreibung->ReadForm();
}

void TFormTrasse::RefreshPage()
{
    PageControlTrasseChange();
}

void TFormTrasse::PageControlTrasseChange()
{
    if (m_ende)
        return;
    QWidget* tab = PageControlTrasse->currentWidget();
    // No return follows: after refreshing the results the method goes on to release the parts-list
    // view, as for the other tabs.
    if (tab == TabSheetErgebnis && FormErgebnis)
        FormErgebnis->TabControlErgebnisChange();
    if (tab == TabSheetStueliTrasse && AktiveTrasse()) {
        // A repeated call on the same tab, for example from RefreshPage, keeps the docked view and
        // just refills it below.
        if (!FormStueckliste) {
            FormStueckliste = new TFormStueckliste(nullptr);
            DockInto(FormStueckliste->PanelStueckliste, StuecklisteFlaeche);
        }
        TabControlStuecklisteChange();
        return;
    }
    StuecklisteFreigeben(true);
}

// Undoes the docking and deletes the parts-list view; without a view it only writes its log lines.
// The destructor passes false to keep the log quiet.
void TFormTrasse::StuecklisteFreigeben(bool MitProtokoll)
{
    if (MitProtokoll)
        Protokoll(QStringLiteral("PageControlTrasseChange 5 Start"));
    if (TFormStueckliste* view = FormStueckliste.data()) {
        view->close();
        if (MitProtokoll)
            Protokoll(QStringLiteral("PageControlTrasseChange 5.1"));
        // the panel leaves the tab control with its view
        if (QWidget* panel = view->PanelStueckliste) {
            // The panel was moved into StuecklisteFlaeche. Giving it back to its view lets both be
            // deleted together, and its removal makes the area show the notice again.
            panel->hide();
            panel->setParent(view);
        }
        // Cleared before the delete, so code that runs during the view's destruction finds no
        // current view.
        FormStueckliste = nullptr;
        delete view;
    }
    if (MitProtokoll)
        Protokoll(QStringLiteral("PageControlTrasseChange 5 Ende"));
}

void TFormTrasse::TabControlStuecklisteChange()
{
    TFormStueckliste* view = FormStueckliste.data();
    if (!view)
        return;
    const int index = TabControlStueckliste->currentIndex();
    // Index 0 is the assembly list and 1 the order list. A further tab has to be handled here
    // first, otherwise selecting it throws.
    if (index != 0 && index != 1)
        throw EKolvanti("TabSheetStueliTrasse.PageIndex noch nicht verknüpft");
    view->ShowStueckliste(index);
}

void TFormTrasse::Translate()
{
    const std::pair<QWidget*, int> tabs[] = {
        {TabSheet2, 637}, {TabSheetZeichnung, 117}, {TabSheetAnker, 732}, {TabSheetErgebnis, 148}, {TabSheetStueliTrasse, 437}};
    // Pages are found by widget and not by position, so reordering the tabs does not mix up the
    // captions.
    for (const auto& [w, nr] : tabs)
        PageControlTrasse->setTabText(PageControlTrasse->indexOf(w), GetText(nr));
    Beschreibung->Translate();
    // The selection is kept across the relabelling; setting an unchanged index emits no
    // currentChanged and so does not refill the list.
    const int index = TabControlStueckliste->currentIndex();
    TabControlStueckliste->setTabText(0, GetText(783));
    TabControlStueckliste->setTabText(1, GetText(784));
    TabControlStueckliste->setCurrentIndex(index);
    HTMLabelNoErgebnis->setText(GetText(TextKeineErgebnisse));
    HTMLabelNoStueckliste->setText(GetText(TextKeineStueckliste));
    // the result view lives on this page: its captions follow at once
    if (FormErgebnis)
        FormErgebnis->Translate();
}
