/*
 * Shows the result pages of a route in a text browser, chosen by two tab bars: one for the
 * element, one for the type of result. Init takes the route and leads through BuildTabs to
 * TabControlErgebnisChange, which writes the page file if there is none yet and passes it to
 * ZeigeSeite. Loaded documents are kept by file path, so files and documents have to be dropped
 * together when the route or the language changes. Elemente runs parallel to the element tabs, and
 * FAufbau holds back tab signals while the two are out of step.
 */
#include "results/ui/UErgebnis.h"

#include "platform/Cp1252.h"
#include "results/UErgebnisObj.h"
#include "base/UTools.h"
#include "common/MenuBilder.h"
#include "common/MessageVarnik.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <memory>

// The QPointer becomes null by itself when the form is destroyed.
QPointer<TFormErgebnis> FormErgebnis;

TFormErgebnis::TFormErgebnis(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormErgebnis"));
    setWindowTitle(QStringLiteral("FormErgebnis"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    TabControlTraeger = new QWidget(this);
    TabControlTraeger->setObjectName(QStringLiteral("TabControlTraeger"));
    auto* inner = new QVBoxLayout(TabControlTraeger);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    ElementTabs = new QTabBar(TabControlTraeger);
    ElementTabs->setObjectName(QStringLiteral("ElementTabs"));
    ElementTabs->setExpanding(false);
    ElementTabs->setDrawBase(true);
    TabControlErgebnistyp = new QTabBar(TabControlTraeger);
    TabControlErgebnistyp->setObjectName(QStringLiteral("TabControlErgebnistyp"));
    TabControlErgebnistyp->setExpanding(false);
    TabControlErgebnistyp->setShape(QTabBar::RoundedNorth);
    // The position of a tab is the type number later given to WritePage, so the order matters. The
    // captions are replaced by BuildTabs and Translate.
    for (const char* name : {"System", "Grafiken", "Statik", "Befestigung"})
        TabControlErgebnistyp->addTab(QString::fromLatin1(name));
    HTMLViewerErgebnis = new QTextBrowser(TabControlTraeger);
    HTMLViewerErgebnis->setObjectName(QStringLiteral("HTMLViewerErgebnis"));
    // A click on a link does not load another document in place of the page shown.
    HTMLViewerErgebnis->setOpenLinks(false);
    HTMLViewerErgebnis->setFont(QFont(QStringLiteral("Arial")));
    inner->addWidget(ElementTabs);
    inner->addWidget(TabControlErgebnistyp);
    inner->addWidget(HTMLViewerErgebnis, 1);
    layout->addWidget(TabControlTraeger);
    TabControlTraeger->hide();

    // Adding, removing and selecting tabs emits currentChanged as well; during a rebuild this must
    // not load a page for a half-filled Elemente.
    const auto geaendert = [this](int) {
        if (!FAufbau)
            TabControlErgebnisChange();
    };
    connect(ElementTabs, &QTabBar::currentChanged, this, geaendert);
    connect(TabControlErgebnistyp, &QTabBar::currentChanged, this, geaendert);
}

TFormErgebnis::~TFormErgebnis() = default;

// Keeps the bare pointer and reads it again at later tab changes, so the route has to outlive its
// use here; null empties the form. The old files go before BuildTabs, which may write and show the
// first page at once.
void TFormErgebnis::Init(const IErgebnisQuelle* Trasse)
{
    Protokoll(QStringLiteral("TFormErgebnis.Init Start"));
    FTrasse = Trasse;
    THTMLErgebnis::DeleteResultFiles();
    // the pages are gone: drop the shown and the kept ones with the pictures
    // they hold
    FAngezeigteSeite.clear();
    SeitenVerwerfen();
    BuildTabs();
    Protokoll(QStringLiteral("TFormErgebnis.Init Ende"));
}

void TFormErgebnis::BuildTabs()
{
    FAufbau = true;
    Elemente.clear();
    // The selection is remembered by caption, since indexes may mean other elements after the
    // rebuild. If no caption matches, the first tab is chosen.
    const QString altesElement = ElementTabs->currentIndex() >= 0 ? ElementTabs->tabText(ElementTabs->currentIndex()) : QString();
    const QString alterTyp =
        TabControlErgebnistyp->currentIndex() >= 0 ? TabControlErgebnistyp->tabText(TabControlErgebnistyp->currentIndex()) : QString();
    while (ElementTabs->count() > 0)
        ElementTabs->removeTab(0);

    if (!FTrasse) {
        TabControlTraeger->hide();
        // Must be reset on this way out too, or later tab changes would be ignored.
        FAufbau = false;
        return;
    }

    // intermediate supports on anchors have no results of their own
    std::vector<int> zw;
    if (FTrasse->HatZwischenauflagerInterface() && FTrasse->ZwischenauflagerAnGewindestab())
        zw = FTrasse->ZwischenauflagerListe();

    TabControlTraeger->show();
    const t_Gesamtbefestigung& G = FTrasse->Ergebnis();
    // Adds the tab and its Elemente entry together, which keeps both at the same index. The
    // caption counts from 1, the stored index from 0.
    const auto add = [this](std::uint8_t art, int index, int textNr) {
        const int tab = ElementTabs->addTab(ErgebnisText(textNr) + QLatin1Char(' ') + QString::number(index + 1));
        // a beam's and a post's picture of the program's image list; none
        // for an intermediate support
        if (art <= 1)
            ElementTabs->setTabIcon(tab, QIcon(QPixmap::fromImage(MenuBild(art == 0 ? 154 : 155))));
        Elemente.push_back(TElement{art, index});
    };
    for (std::size_t i = 0; i < G.Traeger.size(); ++i)
        add(0, int(i), 651);
    for (std::size_t i = 0; i < G.Stiele.size(); ++i)
        add(1, int(i), 552);
    for (std::size_t i = 0; i < zw.size(); ++i)
        add(2, int(i), 978);

    // -1 stands for no tab; TabControlErgebnisChange then hides the whole area.
    int wahl = ElementTabs->count() > 0 ? 0 : -1;
    for (int i = 0; i < ElementTabs->count(); ++i)
        if (ElementTabs->tabText(i) == altesElement)
            wahl = i;
    ElementTabs->setCurrentIndex(wahl);

    // the result-type captions follow the language
    const int texte[] = {440, 441, 442, 443};
    int typ = 0;
    for (int i = 0; i < 4; ++i) {
        TabControlErgebnistyp->setTabText(i, ErgebnisText(texte[i]));
        if (TabControlErgebnistyp->tabText(i) == alterTyp)
            typ = i;
    }
    TabControlErgebnistyp->setCurrentIndex(typ);
    // The selections above raised no page load because of the flag, so the page is asked for
    // explicitly below, once.
    FAufbau = false;
    // tabs added while the view is hidden do not ask for room of their own
    ElementTabs->updateGeometry();

    // Without a callback the results tab counts as visible. If it is hidden, no page is calculated
    // or written now.
    if (!FErgebnisTabSichtbar || FErgebnisTabSichtbar())
        TabControlErgebnisChange();
}

// Renames the tabs in place and keeps the selection. Pages in the old language are deleted with
// their documents, and the current one is written again only if a page had been loaded before and
// the view is visible.
void TFormErgebnis::Translate()
{
    // the pages are written in the language of their writing
    const bool Gezeigt = !FSeiten.empty() || !FAngezeigteSeite.isEmpty();
    // Gezeigt is read before the clearing below, which would make it false.
    if (Gezeigt) {
        THTMLErgebnis::DeleteResultFiles();
        FAngezeigteSeite.clear();
        SeitenVerwerfen();
    }
    const int typTexte[] = {440, 441, 442, 443};
    for (int i = 0; i < TabControlErgebnistyp->count() && i < 4; ++i)
        TabControlErgebnistyp->setTabText(i, ErgebnisText(typTexte[i]));
    const int elementTexte[] = {651, 552, 978};
    int nummer[3] = {0, 0, 0};
    // Numbers each kind on its own: kinds 0, 0, 1 get 1, 2, 1. This gives the same numbers as
    // BuildTabs, which adds each kind in rising index order.
    for (int i = 0; i < ElementTabs->count() && std::size_t(i) < Elemente.size(); ++i) {
        // Limits the kind to 2 so that it stays within both arrays.
        const std::uint8_t art = std::min<std::uint8_t>(Elemente[std::size_t(i)].Art, 2);
        ElementTabs->setTabText(i, ErgebnisText(elementTexte[art]) + QLatin1Char(' ') + QString::number(++nummer[art]));
    }
    if (Gezeigt && FTrasse && !TabControlTraeger->isHidden() && (!FErgebnisTabSichtbar || FErgebnisTabSichtbar()))
        TabControlErgebnisChange();
}

void TFormErgebnis::TabControlErgebnisChange()
{
    const int element = ElementTabs->currentIndex();
    if (!FTrasse || element < 0 || std::size_t(element) >= Elemente.size()) {
        TabControlTraeger->hide();
        return;
    }
    TabControlTraeger->show();
    const TElement el = Elemente[std::size_t(element)];
    const auto typ = std::uint8_t(std::max(0, TabControlErgebnistyp->currentIndex()));
    // The letter keeps the file names of the three kinds apart, as their indexes each start at 0.
    const QChar art = el.Art == 0 ? QLatin1Char('t') : el.Art == 1 ? QLatin1Char('s') : QLatin1Char('z');
    const QString datei = THTMLErgebnis::GetHtmlDir() + ErgebnisSeitenName(FTrasse->TrassenIndex(), art, el.Index, typ)
                          + QStringLiteral(".htm");
    // A file that exists is taken as current. This holds because Init and Translate delete the
    // files; changed results need Init before they show up.
    if (!QFileInfo::exists(datei)) {
        try {
            THTMLErgebnis ergebnis(*FTrasse, FTrasse->TrassenIndex());
            if (el.Art == 0)
                ergebnis.SetTraeger(el.Index);
            else if (el.Art == 1)
                ergebnis.SetStiel(el.Index);
            else
                ergebnis.SetZwischenauflager(el.Index);
            ergebnis.WritePage(typ);
        } catch (const std::exception& e) {
            // the tabs stay; nothing new is shown
            ZeigeFehler(QString::fromUtf8(e.what()));
            // The page shown before stays in the browser.
            return;
        }
    }
    ZeigeSeite(datei);
}

// Uses a kept document if time and size of the file still match, otherwise reads the file into a
// new one. An unreadable file shows the blank document.
void TFormErgebnis::ZeigeSeite(const QString& Datei)
{
    const QFileInfo Info(Datei);
    if (!Datei.isEmpty()) {
        // a page shown before, from the same file: the document kept
        const auto it = FSeiten.find(Datei);
        if (it != FSeiten.end()) {
            // Both values are compared because a page may be rewritten at the same size or within
            // the resolution of the file time.
            if (Info.exists() && Info.lastModified() == it->second.Geaendert && Info.size() == it->second.Groesse) {
                HTMLViewerErgebnis->setDocument(it->second.Dokument);
                FAngezeigteSeite = Datei;
                return;
            }
            // the file was written again: its pictures may be new as well
            if (HTMLViewerErgebnis->document() == it->second.Dokument)
                LeerZeigen();
            delete it->second.Dokument;
            FSeiten.erase(it);
        }
    }
    // A new document for a page not kept: pictures of an earlier page of the
    // same name are never taken from a cache. Every document belongs to the
    // form, which deletes it: the browser deletes none that it is handed.
    QFile f(Datei);
    if (Datei.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        LeerZeigen();
        if (!Datei.isEmpty())
            FAngezeigteSeite.clear();
        return;
    }
    auto* doc = new QTextDocument(this);
    // Relative picture paths in the page are resolved against the HTML folder.
    doc->setBaseUrl(QUrl::fromLocalFile(THTMLErgebnis::GetHtmlDir()));
    doc->setDefaultFont(HTMLViewerErgebnis->font());
    // lines break between words only, also in narrow table columns
    QTextOption umbruch = doc->defaultTextOption();
    umbruch.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(umbruch);
    const QByteArray bytes = f.readAll();
    HTMLViewerErgebnis->setSearchPaths({THTMLErgebnis::GetHtmlDir()});
    HTMLViewerErgebnis->setDocument(doc);
    // The file holds Windows-1252 bytes, so they are decoded here and Qt gets finished text.
    doc->setHtml(cp1252::decode(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    // Time and size are stored with the document for the comparison at the next call.
    FSeiten[Datei] = TSeite{doc, Info.lastModified(), Info.size()};
    FAngezeigteSeite = Datei;
}

// One blank document is created on first use and reused. Showing it detaches the browser from a
// kept page that is about to be deleted.
void TFormErgebnis::LeerZeigen()
{
    if (!FLeer)
        FLeer = new QTextDocument(this);
    FLeer->clear();
    FLeer->setDefaultFont(HTMLViewerErgebnis->font());
    HTMLViewerErgebnis->setDocument(FLeer);
}

void TFormErgebnis::SeitenVerwerfen()
{
    // the browser lets go of a kept page before it is deleted
    LeerZeigen();
    for (auto& [datei, seite] : FSeiten)
        delete seite.Dokument;
    // The entries now hold deleted pointers and must not be found by ZeigeSeite.
    FSeiten.clear();
}

// A handler that is set replaces the message box, so the text then appears only where the handler
// puts it.
void TFormErgebnis::ZeigeFehler(const QString& Text)
{
    if (FFehlerAnzeige)
        FFehlerAnzeige(Text);
    else
        TranslatedMessageDlg(Text, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
}
