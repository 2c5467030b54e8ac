/*
 * Builds the left panel with its catalogue tab and project tab and turns clicks in their bars into
 * pages, commands, route changes and help topics. The constructor makes the tabs and bars,
 * connects their signals and then runs Translate, which fills the catalogue bar and captions both.
 * Page changes go to FormGeometrie, catalogue choices to FormKatalog and commands to the actions
 * of MainForm. Two file variables hold the chosen catalogue entry, while ProjektSeite holds the
 * page to restore on the project tab. Panels and items are addressed by position throughout, so
 * tables, enum and creation order have to agree.
 */
#include "frame/ui/UObjektinspektor.h"

#include "base/MainStart.h"
#include "base/Sprachauswahl.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "common/KvHelp.h"
#include "common/MenuBilder.h"
#include "common/ui/KvImageList.h"
#include "common/ui/NuvradoToolsUi.h"
#include "catalogue/ui/UKatalog.h"
#include "frame/ui/UGeometrie.h"
#include "base/ui/ULogo.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UZeichnung.h"

#include <QAction>
#include <QFrame>
#include <QMetaObject>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

TFormObjektinspektor* FormObjektinspektor = nullptr;

namespace {

// Panel and item of the catalogue entry clicked last; they outlive the
// rebuild of the catalogue bar.
int KatalogGruppe = 0;
// The pair is written before SelectKatalogEintrag is called, because that method reads the mark to
// set from here.
int KatalogEintrag = 0;

// Longest page name, in characters, that SetProjektSeite keeps; "Projekt" and "Trasse" fit whole.
constexpr int ProjektSeiteMaxLaenge = 25;

// The catalogue bar: group caption and the captions of its families, in the
// numbering the catalogue browser takes.
// Every family of a group shows the group's picture.
struct TKatalogGruppe {
    // Text and Eintraege hold text numbers that Translate passes to GetText; they are not
    // positions.
    int Text;
    std::vector<int> Eintraege;
    int Bild;
};
// Built at the first call and shared by reference afterwards. The position of a row is the panel
// number and the position in Eintraege the item number, so reordering changes what a click passes
// to ShowGruppe. Panel 2, item 4, for example, is the family with text 917 in the group with text
// 100.
const std::vector<TKatalogGruppe>& KatalogTabelle()
{
    static const std::vector<TKatalogGruppe> tabelle = {
        {82, {83, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95}, MenuBildNr::Rohrschelle},
        {96, {97, 98, 99}, MenuBildNr::Schiene},
        {100, {101, 102, 103, 104, 917}, MenuBildNr::Winkel},
        {105, {106, 107, 108, 109, 110, 111, 112}, MenuBildNr::Schrauben},
        {113, {114, 115}, MenuBildNr::Gewindeteile},
    };
    return tabelle;
}

// The project bar: panel captions and the texts and pictures of the items of
// panels 0 and 4; every route of panel 1 shows the route picture.
constexpr int ProjektPanelTexte[] = {430, 435, 118, 119, 78};
// VerwaltungTexte, VerwaltungBilder and the action list in VerwaltungAktion run in parallel. A new
// command needs an entry at the same position in all three; position 3, for example, joins text 2,
// the picture Drucken and ActionPrint.
constexpr int VerwaltungTexte[] = {431, 1, 2, 4, 432, 433, 871};
constexpr int VerwaltungBilder[] = {MenuBildNr::TrasseNeu,      MenuBildNr::Laden,
                                    MenuBildNr::Speichern,      MenuBildNr::Drucken,
                                    MenuBildNr::TrasseLoeschen, MenuBildNr::TrasseDuplizieren,
                                    MenuBildNr::ZulaessigeWerte};
// The three help lists also run in parallel. Each tag is stored with its item and later passed to
// ShowHelpContext, so item 1 shows text 873 and opens context 144.
constexpr int HilfeTexte[] = {872, 873, 874, 875};
constexpr int HilfeTags[] = {100, 144, 106, 133};
constexpr int HilfeBilder[] = {MenuBildNr::Hilfe, MenuBildNr::Hilfe, MenuBildNr::Kontakt, MenuBildNr::Zulassungen};

// The values are the positions in which the constructor adds the panels, and also the indexes into
// ProjektPanelTexte. Moving a panel means changing all three places.
enum : int { PanelVerwaltung = 0, PanelTrassen = 1, PanelCadExport = 2, PanelBoltaraExport = 3, PanelHilfe = 4 };

// Shared by the command, route and help panels and by every catalogue panel, so a change here
// alters both bars.
TKvPanelLeiste::TPanelLook ButtonLook()
{
    TKvPanelLeiste::TPanelLook look;
    look.Stil = TKvPanelLeiste::TStil::Buttons;
    look.ItemHeight = 21;
    return look;
}

TKvPanelLeiste::TPanelLook LargeIconLook()
{
    TKvPanelLeiste::TPanelLook look;
    look.Stil = TKvPanelLeiste::TStil::LargeIcons;
    look.ItemHeight = 48;
    return look;
}

// The main window's action behind an item of the command panel.
QAction* VerwaltungAktion(int Item)
{
    // Returns null without a main window or for an item outside the list; the caller tests for
    // that before it triggers anything. The list is filled anew at each call and so reads the
    // current action pointers.
    if (!MainForm)
        return nullptr;
    QAction* const aktionen[] = {MainForm->ActionNewTrasse, MainForm->ActionLoad,        MainForm->ActionSave,
                                 MainForm->ActionPrint,     MainForm->ActionTrasseDel,  MainForm->ActionTrasseCopy,
                                 MainForm->ActionSchieneZul};
    if (Item < 0 || Item >= int(std::size(aktionen)))
        return nullptr;
    return aktionen[Item];
}

// The project belongs to the drawing form, so without that form there is none. Callers must be
// ready for null.
TProjekt* OffenesProjekt()
{
    return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
}

// The tabs of the narrow panel: when both captions do not fit, the catalogue
// caption is shortened and the project tab keeps its whole caption.
class TLinkeTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // QTabBar shrinks tabs no further than this size when space is short. Returning the full hint
    // for the last tab leaves the shortening to the one before it. This relies on the project tab
    // being added last.
    QSize minimumTabSizeHint(int Index) const override
    {
        return Index == count() - 1 ? tabSizeHint(Index) : QTabBar::minimumTabSizeHint(Index);
    }
};

class TLinkeTabs : public QTabWidget {
public:
    // setTabBar is protected in QTabWidget, which is why a subclass is needed. It has to run
    // before the first tab is added, as it does here.
    explicit TLinkeTabs(QWidget* Parent) : QTabWidget(Parent) { setTabBar(new TLinkeTabBar(this)); }
};

} // namespace

TFormObjektinspektor::TFormObjektinspektor(QWidget* parent) : TStartForm(parent)
{
    FormObjektinspektor = this;
    setObjectName(QStringLiteral("FormObjektinspektor"));
    PanelObjektinspektor = new QFrame(this);
    PanelObjektinspektor->setObjectName(QStringLiteral("PanelObjektinspektor"));
    PanelObjektinspektor->setFrameShape(QFrame::Panel);
    PanelObjektinspektor->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(PanelObjektinspektor);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    PageControlObjektinspektor = new TLinkeTabs(PanelObjektinspektor);
    PageControlObjektinspektor->setObjectName(QStringLiteral("PageControlObjektinspektor"));
    PageControlObjektinspektor->setDocumentMode(true);
    // both tabs stay in view in the narrow panel
    PageControlObjektinspektor->setUsesScrollButtons(false);
    // Without scroll buttons the tabs have to share the width, so a caption that is too long loses
    // its right end.
    PageControlObjektinspektor->setElideMode(Qt::ElideRight);
    layout->addWidget(PageControlObjektinspektor);

    // Makes one tab page holding one bar. The bar comes back through the reference parameter,
    // which sets the member pointer that Translate tests. The tab starts with an empty caption
    // because Translate supplies the text.
    const auto tab = [this](const char* name, int hilfe, TKvPanelLeiste*& bar, const char* barName, int bild) {
        auto* w = new QWidget(PageControlObjektinspektor);
        w->setObjectName(QString::fromLatin1(name));
        w->setProperty("helpContext", hilfe);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        bar = new TKvPanelLeiste(w);
        bar->setObjectName(QString::fromLatin1(barName));
        bar->setProperty("helpContext", hilfe);
        // the bars take their pictures from the main window's image list
        bar->SetImages(&ImageListMainMenuBild);
        l->addWidget(bar);
        PageControlObjektinspektor->addTab(w, ImageListMainMenuIcon(bild), QString());
        return w;
    };
    // The order of these two calls fixes the tab indexes: catalogue 0, project 1.
    // PageControlObjektinspektorChange compares against these numbers.
    TabSheetKolvanti = tab("TabSheetKolvanti", 107, InspectorBarKatalog, "InspectorBarKatalog", MenuBildNr::Katalog);
    TabSheetProjekt = tab("TabSheetProjekt", 110, InspectorBarProjekt, "InspectorBarProjekt", MenuBildNr::Projekt);

    // the project bar as designed; Translate sets its captions
    InspectorBarProjekt->AddPanel(QStringLiteral("Verwaltung"), ButtonLook());
    InspectorBarProjekt->AddPanel(QStringLiteral("Trassen"), ButtonLook());
    InspectorBarProjekt->AddPanel(QStringLiteral("CAD-Export"), LargeIconLook());
    InspectorBarProjekt->AddPanel(QStringLiteral("BOLTARA-Export"), LargeIconLook());
    InspectorBarProjekt->AddPanel(QStringLiteral("Hilfe"), ButtonLook());
    // The text numbers serve as captions until Translate replaces them by position. Commands carry
    // tag 0, since their clicks are resolved by item position.
    for (std::size_t i = 0; i < std::size(VerwaltungTexte); ++i)
        InspectorBarProjekt->AddItem(PanelVerwaltung, QString::number(VerwaltungTexte[i]), 0, VerwaltungBilder[i]);
    for (std::size_t i = 0; i < std::size(HilfeTexte); ++i)
        InspectorBarProjekt->AddItem(PanelHilfe, QString::number(HilfeTexte[i]), HilfeTags[i], HilfeBilder[i]);
    // Done before the signals are connected, so opening the first panel here cannot reach the
    // handler and change the page.
    InspectorBarProjekt->SetTopPanel(PanelVerwaltung);

    connect(InspectorBarProjekt, &TKvPanelLeiste::PanelOpen, this, &TFormObjektinspektor::InspectorBarProjektPanelOpen);
    connect(InspectorBarProjekt, &TKvPanelLeiste::ItemClick, this, &TFormObjektinspektor::InspectorBarProjektItemClick);
    connect(InspectorBarKatalog, &TKvPanelLeiste::PanelOpen, this, &TFormObjektinspektor::InspectorBarKatalogPanelOpen);
    connect(InspectorBarKatalog, &TKvPanelLeiste::ItemClick, this, &TFormObjektinspektor::InspectorBarKatalogItemClick);
    connect(PageControlObjektinspektor, &QTabWidget::currentChanged, this,
            [this](int) { PageControlObjektinspektorChange(); });

    SetDockControl(PanelObjektinspektor);

    // FormCreate
    FixFormFontForDpi(this);
    LogoStep(lsObjektinspektor);
    // Must precede the marking of item 0 below: the catalogue bar has no panels until Translate
    // fills it.
    Translate();
    PageControlObjektinspektor->setCurrentWidget(TabSheetKolvanti);
    InspectorBarKatalog->SetItemSelected(0, 0, true);
    // Start value for the first change to the project tab, before any panel of the project bar has
    // been opened.
    ProjektSeite = QStringLiteral("Projekt");
    if (FormLG)
        FormLG->SetTranslateTarget(TTranslateTarget::Objektinspektor, this, [this] { Translate(); });
    // what the main window asks of the left panel
    LinkesPanel().TrassenListeAktualisieren = [] {
        if (FormObjektinspektor)
            FormObjektinspektor->RefreshTrassen();
    };
    LinkesPanel().ProjektZeigen = [] {
        if (FormObjektinspektor)
            FormObjektinspektor->ProjektTabTrassenZeigen();
    };
    // what the catalogue browser asks of the catalogue bar
    KatalogBar().Zeigen = [](int gruppe, int eintrag) {
        if (FormObjektinspektor)
            FormObjektinspektor->KatalogBarZeigen(gruppe, eintrag);
    };
}

TFormObjektinspektor::~TFormObjektinspektor()
{
    // Only the form that the global pointer still names clears the hooks. If another one has been
    // created since, its pointer and hooks stay in place.
    if (FormObjektinspektor == this) {
        FormObjektinspektor = nullptr;
        LinkesPanel() = TLinkesPanel{};
        KatalogBar() = TKatalogBar{};
    }
}

int TFormObjektinspektor::GetKatalogGruppe()
{
    return KatalogGruppe;
}

int TFormObjektinspektor::GetKatalogEintrag()
{
    return KatalogEintrag;
}

void TFormObjektinspektor::Translate()
{
    PageControlObjektinspektor->setTabText(PageControlObjektinspektor->indexOf(TabSheetKolvanti), GetText(80));
    PageControlObjektinspektor->setTabText(PageControlObjektinspektor->indexOf(TabSheetProjekt), GetText(81));
    // a shortened caption is read in full on its tip
    PageControlObjektinspektor->setTabToolTip(PageControlObjektinspektor->indexOf(TabSheetKolvanti), GetText(80));

    if (InspectorBarKatalog) {
        // The rebuild follows the same table each time, so the number of the open panel still
        // means the same group afterwards and can be opened again.
        const int offen = InspectorBarKatalog->TopPanel();
        InspectorBarKatalog->ClearPanels();
        for (const TKatalogGruppe& g : KatalogTabelle()) {
            AddKatalogEintrag(0, GetText(g.Text));
            for (int nr : g.Eintraege)
                AddKatalogEintrag(1, GetText(nr), g.Bild);
        }
        InspectorBarKatalog->SetTopPanel(offen);
    }

    if (InspectorBarProjekt) {
        // Unlike the catalogue bar, this one keeps its panels and items; only captions are
        // replaced, so help tags and pictures survive a language change.
        for (int p = 0; p < int(std::size(ProjektPanelTexte)); ++p)
            InspectorBarProjekt->SetPanelCaption(p, GetText(ProjektPanelTexte[p]));
        for (int i = 0; i < int(std::size(VerwaltungTexte)); ++i)
            InspectorBarProjekt->SetItemCaption(PanelVerwaltung, i, GetText(VerwaltungTexte[i]));
        for (int i = 0; i < int(std::size(HilfeTexte)); ++i)
            InspectorBarProjekt->SetItemCaption(PanelHilfe, i, GetText(HilfeTexte[i]));
        // a route without a name is listed with the text of the language
        RefreshTrassen();
    }
}

// An item goes to the panel added last, so a group must be added before its families. An item
// without a panel, or another Art, is ignored.
void TFormObjektinspektor::AddKatalogEintrag(std::uint8_t Art, const QString& Caption, int Bild)
{
    if (!InspectorBarKatalog)
        return;
    if (Art == 0) {
        // every catalogue panel looks like the project bar's command panel
        InspectorBarKatalog->AddPanel(Caption, ButtonLook());
    } else if (Art == 1 && InspectorBarKatalog->PanelCount() > 0) {
        InspectorBarKatalog->AddItem(InspectorBarKatalog->PanelCount() - 1, Caption, 0, Bild);
    }
}

void TFormObjektinspektor::RefreshTrassen()
{
    if (!InspectorBarProjekt)
        return;
    // Cleared before the project is looked up, so the list ends up empty when no project is open.
    InspectorBarProjekt->ClearItems(PanelTrassen);
    TProjekt* projekt = OffenesProjekt();
    if (!projekt)
        return;
    // Routes are added in project order to an emptied panel, so the item number equals the route
    // index that InspectorBarProjektItemClick passes to GetTrasse. The mark goes to the route that
    // is the active object itself, not to one with an equal caption.
    for (int i = 0; i < projekt->TrassenCount(); ++i) {
        TTrasse* t = projekt->GetTrasse(i);
        const int item = InspectorBarProjekt->AddItem(PanelTrassen, t->GetCaption(), 0, MenuBildNr::Trasse);
        InspectorBarProjekt->SetItemSelected(PanelTrassen, item, t == projekt->GetTrasseAktiv());
    }
}

void TFormObjektinspektor::SetProjektSeite(const QString& Name)
{
    ProjektSeite = Name.left(ProjektSeiteMaxLaenge);
}

// Only the command and route panels ask for a page; opening an export or help panel leaves the
// right-hand side as it is.
void TFormObjektinspektor::InspectorBarProjektPanelOpen(int Panel)
{
    if (FormGeometrie) {
        if (Panel == PanelVerwaltung)
            FormGeometrie->ShowPage(QStringLiteral("Projekt"));
        else if (Panel == PanelTrassen)
            FormGeometrie->ShowPage(QStringLiteral("Trasse"));
        // The name is read back from FormGeometrie instead of taken from the request, so what is
        // remembered is the page it reports as active, also for panels that request none.
        SetProjektSeite(FormGeometrie->ActivePage());
    }
}

void TFormObjektinspektor::InspectorBarProjektItemClick(int Panel, int Item)
{
    // the click's own handling ends first; then the marks are dropped
    QMetaObject::invokeMethod(this, &TFormObjektinspektor::IntAuswahlAufheben, Qt::QueuedConnection);
    switch (Panel) {
    case PanelVerwaltung:
        // An item in the bar can be clicked even while its action is disabled, so the state is
        // checked here.
        if (QAction* a = VerwaltungAktion(Item); a && a->isEnabled())
            a->trigger();
        break;
    case PanelTrassen:
        // The range is checked against the project itself, not the list, so an item with no
        // matching route does nothing.
        if (TProjekt* projekt = OffenesProjekt(); projekt && Item >= 0 && Item < projekt->TrassenCount())
            projekt->SetTrasseAktiv(projekt->GetTrasse(Item));
        break;
    case PanelHilfe:
        if (InspectorBarProjekt)
            ShowHelpContext(InspectorBarProjekt->ItemTag(Panel, Item));
        break;
    default:
        break;
    }
}

// Runs later than the click that queued it, so the bar is tested again here.
void TFormObjektinspektor::IntAuswahlAufheben()
{
    // commands and help topics do not stay marked; the route list keeps its mark
    if (InspectorBarProjekt)
        InspectorBarProjekt->UnselectAll(PanelTrassen);
}

// Stores the choice, moves the mark and only then tells the browser. Panel 1, item 2, for example,
// marks the family with text 99 and calls ShowGruppe(1, 2).
void TFormObjektinspektor::InspectorBarKatalogItemClick(int Panel, int Item)
{
    KatalogGruppe = Panel;
    KatalogEintrag = Item;
    SelectKatalogEintrag();
    if (FormKatalog)
        FormKatalog->ShowGruppe(Panel, Item);
}

// Opening a group only restores the mark on the stored entry; the browser keeps its family until
// an item is clicked.
void TFormObjektinspektor::InspectorBarKatalogPanelOpen(int /*Panel*/)
{
    SelectKatalogEintrag();
}

// Positions outside the bar are dropped before anything is stored, so the previous choice stays
// valid. FormKatalog is not called from here, as the request comes from the browser itself.
void TFormObjektinspektor::KatalogBarZeigen(int Gruppe, int Eintrag)
{
    if (!InspectorBarKatalog || Gruppe < 0 || Gruppe >= InspectorBarKatalog->PanelCount() || Eintrag < 0
        || Eintrag >= InspectorBarKatalog->ItemCount(Gruppe))
        return;
    // Stored before the panel is opened, so that a PanelOpen handler running in between would
    // already mark the new entry.
    KatalogGruppe = Gruppe;
    KatalogEintrag = Eintrag;
    InspectorBarKatalog->SetTopPanel(Gruppe);
    SelectKatalogEintrag();
}

void TFormObjektinspektor::SelectKatalogEintrag()
{
    if (!InspectorBarKatalog)
        return;
    // Clearing all marks first leaves at most one entry marked across all groups.
    InspectorBarKatalog->UnselectAll();
    InspectorBarKatalog->SetItemSelected(KatalogGruppe, KatalogEintrag, true);
}

void TFormObjektinspektor::PageControlObjektinspektorChange()
{
    if (!FormGeometrie)
        return;
    // With no current tab the index is -1 and neither branch applies.
    const int index = PageControlObjektinspektor->currentIndex();
    if (index == 0)
        FormGeometrie->ShowPage(QStringLiteral("Produktkatalog"));
    else if (index == 1)
        FormGeometrie->ShowPage(ProjektSeite);
}

void TFormObjektinspektor::ProjektTabTrassenZeigen()
{
    PageControlObjektinspektor->setCurrentWidget(TabSheetProjekt);
    if (InspectorBarProjekt)
        InspectorBarProjekt->SetTopPanel(PanelTrassen);
    // Called directly because currentChanged is not emitted when the project tab is already
    // current. It also puts the route page in place of the remembered one that the tab change may
    // just have shown, and stores it in ProjektSeite.
    InspectorBarProjektPanelOpen(PanelTrassen);
}
