/*
 * Shows the parts list of the active route as a tree with a toolbar to generate, illustrate,
 * export, clear and edit it. The list object comes from a hook and is asked for again at each use;
 * its rows are kept in a database table, from which BuildColumns loads the tree model. Zeigen
 * picks the table for a list type, has the list written into it when it is not there yet, and
 * shows either the tree or a notice. Handlers change the list and its table first and rebuild the
 * tree afterwards, finding the selected row again by its number.
 */
#include "results/ui/UStueckliste.h"

#include "common/ui/KvApplication.h"
#include "common/MessageVarnik.h"
#include "common/TYPEDEFQV.h"
#include "base/Sprachauswahl.h"
#include "base/UZahlEingabe.h"
#include "platform/KvDataset.h"
#include "results/UStuecklisteData.h"
#include "results/ui/UStueliExport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

QPointer<TFormStueckliste> FormStueckliste;
// Both hooks may stay unset: without the first, Liste returns null and the form shows no list;
// without the second, the button for adding an article stays disabled.
TStuecklisteQuelle StuecklisteDerAktivenTrasse = nullptr;
TStuecklisteArtikelHinzufuegen StuecklisteArtikelHinzufuegen = nullptr;

namespace {

const QString KatalogAlias = QStringLiteral("KolvantiData");

// The icon with a disabled form that plainly looks unavailable: grey at a
// third of its strength (the style's own disabled form of a dark pictogram
// hardly differs from it).
QIcon MitBlassemAus(const QIcon& icon)
{
    QIcon out;
    // An icon holds separate pixmaps per size and mode, so the pale form is made for each size the
    // icon offers.
    for (const int seite : {16, 20, 24, 32}) {
        const QPixmap bild = icon.pixmap(QSize(seite, seite));
        out.addPixmap(bild, QIcon::Normal);
        // The loop writes plain QRgb values, so the image must not be in a format with
        // premultiplied alpha, where dividing the alpha alone would give wrong colours.
        QImage blass = bild.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < blass.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(blass.scanLine(y));
            for (int x = 0; x < blass.width(); ++x) {
                const int grau = qGray(zeile[x]);
                // An opaque pixel of red 200, green 40, blue 40 turns into grey 95 with alpha 85;
                // transparent pixels stay transparent.
                zeile[x] = qRgba(grau, grau, grau, qAlpha(zeile[x]) / 3);
            }
        }
        out.addPixmap(QPixmap::fromImage(blass), QIcon::Disabled);
    }
    return out;
}

// The hourglass and a tree that does not paint while a list operation runs;
// both return on every exit.
class TWarten {
public:
    explicit TWarten(QWidget* Baum) : FBaum(Baum)
    {
        // Override cursors are stacked, so each one set must be restored exactly once; this is why
        // the class cannot be copied.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (FBaum)
            FBaum->setUpdatesEnabled(false);
    }
    ~TWarten()
    {
        if (FBaum)
            FBaum->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    TWarten(const TWarten&) = delete;
    TWarten& operator=(const TWarten&) = delete;

private:
    // Becomes null if the tree is destroyed during the operation, and the destructor then only
    // restores the cursor.
    QPointer<QWidget> FBaum;
};

// Puts each value in place of the first %s still left: "%s - %s" with 3 and 9 becomes "3 - 9".
// Surplus values are dropped, and a %s without a value stays in the text.
QString Ersetzen(QString Text, std::initializer_list<int> Werte)
{
    for (int v : Werte) {
        const qsizetype at = Text.indexOf(QLatin1String("%s"));
        if (at >= 0)
            Text.replace(at, 2, QString::number(v));
    }
    return Text;
}

// Embeds the icon as a PNG data URL, so the rich text of a label can show it without an image
// file.
QString IconAlsHtml(const QIcon& Icon)
{
    QByteArray Png;
    QBuffer Puffer(&Png);
    Puffer.open(QIODevice::WriteOnly);
    Icon.pixmap(16, 16).save(&Puffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(Png.toBase64())
        + QStringLiteral("\">");
}

// The notice shown while a list is not generated: wrapped rich text whose
// height for a width the layouts of the route page ask many times, each
// time laying the text out again. The heights are kept until the text or
// anything else that shapes them changes.
class TNotizLabel final : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int Breite) const override
    {
        // The values are given by position, so a property added to TForm needs its place here too;
        // one left out would let heights live on after it changed.
        const TForm Form{text(), font(), contentsMargins(), margin(), indent(), int(alignment()),
                         int(textFormat()), wordWrap(), devicePixelRatio()};
        if (!(Form == FForm)) {
            FForm = Form;
            FHoehen.clear();
        }
        if (const auto it = FHoehen.constFind(Breite); it != FHoehen.cend())
            return *it;
        const int h = QLabel::heightForWidth(Breite);
        // Dragging a window edge can ask for many widths, so the store starts afresh at 64 entries
        // instead of growing without end.
        if (FHoehen.size() >= 64)
            FHoehen.clear();
        FHoehen.insert(Breite, h);
        return h;
    }

protected:
    void changeEvent(QEvent* e) override
    {
        // a new style or font shapes the text anew
        FHoehen.clear();
        QLabel::changeEvent(e);
    }

private:
    struct TForm {
        QString Text;
        QFont Schrift;
        QMargins Raender;
        int Rand = 0;
        int Einzug = 0;
        int Ausrichtung = 0;
        int Format = 0;
        bool Umbruch = false;
        qreal Pixelverhaeltnis = 1;
        bool operator==(const TForm&) const = default;
    };
    // Both are mutable because heightForWidth is const and still has to fill the store.
    mutable TForm FForm;
    mutable QHash<int, int> FHoehen;
};

// Holds the header's columns at their widths while the tree is built; the
// fit to contents comes back when it ends, on every exit.
class TSpaltenFestHalten {
public:
    // Kopf must not be null, as it is used at once. Only the destructor allows for a header that
    // has gone in the meantime.
    explicit TSpaltenFestHalten(QHeaderView* Kopf) : FKopf(Kopf)
    {
        FKopf->setSectionResizeMode(QHeaderView::Fixed);
    }
    ~TSpaltenFestHalten()
    {
        if (FKopf)
            FKopf->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    TSpaltenFestHalten(const TSpaltenFestHalten&) = delete;
    TSpaltenFestHalten& operator=(const TSpaltenFestHalten&) = delete;

private:
    QPointer<QHeaderView> FKopf;
};

// Sizes of text cells as the styled delegate measures them, kept by
// everything the measurement depends on: the header's fit to contents
// measures every cell on every showing, and most texts (articles, counts,
// lengths) come again in each list and route. Cells with a picture or a
// size of their own are measured as before.
struct TZelle {
    QString Text;
    int Merkmale = 0;
    int Ausrichtung = 0;
    int Kuerzen = 0;
    int Breite = 0;     // only for wrapped text
    friend bool operator==(const TZelle&, const TZelle&) = default;
};

// Found by QHash through the argument's type. Cells that compare equal must hash alike, so only
// fields that the comparison covers may go in here.
size_t qHash(const TZelle& z, size_t seed = 0)
{
    return qHashMulti(seed, z.Text, z.Merkmale, z.Ausrichtung, z.Kuerzen, z.Breite);
}

class TGroessenDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Returns a kept size when the same text with the same features, alignment, eliding, font and
    // style was measured before; otherwise it measures through the base class and keeps the
    // result.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.data(Qt::SizeHintRole).isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        // A copy is filled in only to build the key. The base class gets the untouched option,
        // since it fills in its own copy.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator))
            return QStyledItemDelegate::sizeHint(option, index);
        const QStyle* Stil = opt.widget ? opt.widget->style() : QApplication::style();
        const bool Umbruch = opt.features & QStyleOptionViewItem::WrapText;
        // The width goes into the key only for wrapped text, whose height depends on it. For other
        // text it is 0, so one entry serves columns of different widths.
        const TZelle Zelle{opt.text, int(opt.features), int(opt.displayAlignment), int(opt.textElideMode),
                           Umbruch ? opt.rect.width() : 0};
        // The limit counts the entries of all fonts together. Clearing has to come before the
        // search below, because it would invalidate the iterator found there.
        if (FAnzahl >= 20000) {
            FJeSchrift.clear();
            FAnzahl = 0;
        }
        auto Schrift = std::find_if(FJeSchrift.begin(), FJeSchrift.end(),
                                    [&](const TJeSchrift& j) { return j.Stil == Stil && j.Schrift == opt.font; });
        // The new element's iterator comes from insert, since growing the vector invalidates those
        // obtained before.
        if (Schrift == FJeSchrift.end())
            Schrift = FJeSchrift.insert(FJeSchrift.end(), TJeSchrift{opt.font, Stil, {}});
        if (const auto it = Schrift->Groessen.constFind(Zelle); it != Schrift->Groessen.cend())
            return *it;
        const QSize g = QStyledItemDelegate::sizeHint(option, index);
        Schrift->Groessen.insert(Zelle, g);
        ++FAnzahl;
        return g;
    }

private:
    struct TJeSchrift {
        QFont Schrift;
        const QStyle* Stil = nullptr;
        QHash<TZelle, QSize> Groessen;
    };
    // Searched from front to back, which suits the few pairs of font and style that a tree uses.
    mutable std::vector<TJeSchrift> FJeSchrift;
    mutable int FAnzahl = 0;
};

} // namespace

// Builds toolbar, notice and tree, then connects them. Notice and tree both start hidden and share
// the same place with stretch 1; Zeigen later shows one of the two. The calls at the end touch
// nearly every control, so they must stay behind the creation of them all.
TFormStueckliste::TFormStueckliste(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormStueckliste"));
    PanelStueckliste = new QWidget(this);
    PanelStueckliste->setObjectName(QStringLiteral("PanelStueckliste"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PanelStueckliste);

    auto* panel = new QVBoxLayout(PanelStueckliste);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(2);

    ToolBar1 = new QWidget(PanelStueckliste);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    auto separator = [this, bar] {
        auto* s = new QFrame(ToolBar1);
        s->setFrameShape(QFrame::VLine);
        s->setFrameShadow(QFrame::Sunken);
        bar->addWidget(s);
    };
    // Makes an icon-only button and appends it to the bar, so the order of the calls below is the
    // order on screen.
    auto button = [this, bar](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(MitBlassemAus(style()->standardIcon(icon)));
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->addWidget(b);
        return b;
    };
    LabelCapAnzahlTrassen = new QLabel(ToolBar1);
    LabelCapAnzahlTrassen->setObjectName(QStringLiteral("LabelCapAnzahlTrassen"));
    bar->addWidget(LabelCapAnzahlTrassen);
    LabelAnzahlTrassen = new QLabel(ToolBar1);
    LabelAnzahlTrassen->setObjectName(QStringLiteral("LabelAnzahlTrassen"));
    QFont fett = LabelAnzahlTrassen->font();
    fett.setBold(true);
    LabelAnzahlTrassen->setFont(fett);
    LabelAnzahlTrassen->setMinimumWidth(30);
    bar->addWidget(LabelAnzahlTrassen);
    separator();
    ToolButtonGenerate = button("ToolButtonGenerate", QStyle::SP_BrowserReload);
    ToolButtonGenerate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolButtonWithImages = button("ToolButtonWithImages", QStyle::SP_FileDialogContentsView);
    ToolButtonWithImages->setCheckable(true);
    separator();
    ToolButtonExpand = button("ToolButtonExpand", QStyle::SP_ArrowDown);
    ToolButtonCollapse = button("ToolButtonCollapse", QStyle::SP_ArrowUp);
    separator();
    ToolButtonExport = button("ToolButtonExport", QStyle::SP_DialogSaveButton);
    separator();
    ToolButtonClearStueli = button("ToolButtonClearStueli", QStyle::SP_TrashIcon);
    separator();
    ToolButtonAdd = button("ToolButtonAdd", QStyle::SP_FileDialogNewFolder);
    ToolButtonDel = button("ToolButtonDel", QStyle::SP_DialogDiscardButton);
    ToolButtonEditCount = button("ToolButtonEditCount", QStyle::SP_FileDialogDetailedView);
    bar->addStretch(1);
    panel->addWidget(ToolBar1);

    HTMLLabelNoStueli = new TNotizLabel(PanelStueckliste);
    HTMLLabelNoStueli->setObjectName(QStringLiteral("HTMLLabelNoStueli"));
    HTMLLabelNoStueli->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    HTMLLabelNoStueli->setTextFormat(Qt::RichText);
    HTMLLabelNoStueli->setWordWrap(true);
    HTMLLabelNoStueli->setContentsMargins(8, 24, 8, 8);
    HTMLLabelNoStueli->hide();
    panel->addWidget(HTMLLabelNoStueli, 1);

    ModellStueckliste = new TStuecklisteModell(this);
    TreeStueckliste = new QTreeView(PanelStueckliste);
    TreeStueckliste->setObjectName(QStringLiteral("TreeStueckliste"));
    TreeStueckliste->setModel(ModellStueckliste);
    // The view does not take ownership of a delegate, so the tree is made its parent to have it
    // deleted.
    TreeStueckliste->setItemDelegate(new TGroessenDelegate(TreeStueckliste));
    TreeStueckliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeStueckliste->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeStueckliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeStueckliste->setRootIsDecorated(true);
    TreeStueckliste->setAlternatingRowColors(true);
    TreeStueckliste->setUniformRowHeights(false);
    TreeStueckliste->setIconSize(QSize(ThumbnailBreite, ThumbnailHoehe));
    TreeStueckliste->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeStueckliste->header()->setStretchLastSection(false);
    TreeStueckliste->hide();
    panel->addWidget(TreeStueckliste, 1);

    TableStueli = new TKvTable(this);
    TableStueli->setObjectName(QStringLiteral("TableStueli"));
    TableStueli->SetDatabaseName(KatalogAlias);
    TableStueli->SetIndexFieldNames(StuecklisteTabellenIndex);

    // a generation that cannot be written is shown here, not unwound through the button's click
    connect(ToolButtonGenerate, &QToolButton::clicked, this, [this] { KvSlotShowingErrors([this] { ButtonGenerateClick(); }); });
    connect(ToolButtonWithImages, &QToolButton::clicked, this, &TFormStueckliste::ToolButtonWithImagesClick);
    connect(ToolButtonExpand, &QToolButton::clicked, this, &TFormStueckliste::ToolButtonExpandClick);
    connect(ToolButtonCollapse, &QToolButton::clicked, this, &TFormStueckliste::ToolButtonCollapseClick);
    connect(ToolButtonExport, &QToolButton::clicked, this, &TFormStueckliste::ToolButtonExportClick);
    connect(ToolButtonClearStueli, &QToolButton::clicked, this, &TFormStueckliste::ToolButtonClearStueliClick);
    connect(ToolButtonAdd, &QToolButton::clicked, this, &TFormStueckliste::ToolButtonAddClick);
    connect(ToolButtonDel, &QToolButton::clicked, this, &TFormStueckliste::ToolButtonDelClick);
    connect(ToolButtonEditCount, &QToolButton::clicked, this, &TFormStueckliste::ToolButtonEditCountClick);
    // The selection model exists only once setModel has run, and another setModel would replace it
    // and lose these connections. Both signals are needed because Auswahl looks at the current
    // index as well as at the selection.
    connect(TreeStueckliste->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { UpdateButtons(); });
    connect(TreeStueckliste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateButtons(); });
    // A double click does what the count button does, and only while that button could be pressed;
    // it is hidden for lists other than StuecklisteBestell.
    connect(TreeStueckliste, &QTreeView::doubleClicked, this, [this] {
        if (ToolButtonEditCount->isVisible() && ToolButtonEditCount->isEnabled())
            ToolButtonEditCountClick();
    });

    Translate();
    ShowAnzahl(false);
    UpdateButtons();
}

TFormStueckliste::~TFormStueckliste() = default;

// Sets the captions of toolbar and notice only. The column titles are fetched by BuildColumns, so
// they change language when the tree is next built. The notice contains the picture of the
// generate button, whose icon must therefore be set before.
void TFormStueckliste::Translate()
{
    LabelCapAnzahlTrassen->setText(GetText(750) + QStringLiteral(":"));
    ToolButtonGenerate->setText(GetText(751));
    ToolButtonGenerate->setToolTip(GetText(751));
    ToolButtonWithImages->setText(GetText(752));
    ToolButtonWithImages->setToolTip(GetText(752) + QStringLiteral("<br>") + GetText(753) + QStringLiteral("<br>")
                                     + GetText(754));
    ToolButtonExpand->setText(GetText(755));
    ToolButtonExpand->setToolTip(GetText(755));
    ToolButtonCollapse->setText(GetText(756));
    ToolButtonCollapse->setToolTip(GetText(756));
    ToolButtonExport->setText(GetText(757));
    ToolButtonExport->setToolTip(GetText(757));
    ToolButtonClearStueli->setText(QStringLiteral("Stückliste Leeren"));
    ToolButtonClearStueli->setToolTip(QStringLiteral("Stückliste Leeren"));
    ToolButtonAdd->setText(GetText(759));
    ToolButtonAdd->setToolTip(GetText(759));
    ToolButtonDel->setText(GetText(760));
    ToolButtonDel->setToolTip(GetText(760));
    ToolButtonEditCount->setText(GetText(761));
    ToolButtonEditCount->setToolTip(GetText(761));
    HTMLLabelNoStueli->setText(QStringLiteral("<p align=\"center\"><font color=\"#FF0000\">[ ") + GetText(781)
                               + QStringLiteral(" ]<br><br>") + GetText(941) + QStringLiteral(" ")
                               + IconAlsHtml(ToolButtonGenerate->icon()) + QStringLiteral(" ") + GetText(942)
                               + QStringLiteral("</font></p>"));
}

// The list of the current type for the active route, asked for anew each time because that route
// can change. Null without a hook or a list, so callers have to check it.
TStuecklisteData* TFormStueckliste::Liste() const
{
    return StuecklisteDerAktivenTrasse ? StuecklisteDerAktivenTrasse(FTyp) : nullptr;
}

bool TFormStueckliste::IsVorhanden() const
{
    StuecklisteTabelle(FTyp);
    const TStuecklisteData* L = Liste();
    return L && L->GetVorhanden();
}

QString TFormStueckliste::Bilderordner() const
{
    return QDir(ProgrammPfad).filePath(QStringLiteral("Produkt_Bilder"));
}

// Passing false makes Zeigen close the table and open it again, so changes just written to it are
// read in.
void TFormStueckliste::ShowStueckliste(int tabIndex)
{
    Zeigen(tabIndex, false);
}

// Switches to the list type tabIndex. TabelleAktuell says that the caller has just written the
// table, so that it may stay open if it is the right one.
void TFormStueckliste::Zeigen(int tabIndex, bool TabelleAktuell)
{
    const QString Tabelle = StuecklisteTabelle(tabIndex);
    TStuecklisteData* L = nullptr;
    // A table that has just been written holds the rows it read back after
    // writing: it is neither closed nor read a second time.
    const bool Behalten = TabelleAktuell && tabIndex == FTyp && TableStueli->Active()
        && TableStueli->TableName() == KvPlainTableName(Tabelle) && (L = Liste()) && L->GetInTabelle();
    // Must precede the call of Liste in the branch below, which asks for the list of type FTyp.
    FTyp = tabIndex;
    if (!Behalten) {
        TableStueli->Close();
        TableStueli->SetTableName(Tabelle);
        L = Liste();
    }
    const bool V = L && L->GetVorhanden();
    ToolButtonWithImages->setChecked(L && L->GetWithImages());
    // read once: a table just opened and not written since needs no refresh
    bool Gelesen = false;
    if (V) {
        TableStueli->Open();
        // Noted before WriteTabelle can run: only rows that were in the table when it was opened
        // have been read. After a write it stays false, and BuildColumns refreshes the table.
        Gelesen = L->GetInTabelle();
        if (!L->GetInTabelle()) {
            L->WriteTabelle(TableStueli);
            if (L->GetWithImages())
                LoadPictures();
        }
        HTMLLabelNoStueli->hide();
        TreeStueckliste->show();
    } else {
        TreeStueckliste->hide();
        HTMLLabelNoStueli->show();
    }
    // Rows can be added, deleted or given another count in the StuecklisteBestell list only; the
    // other types hide these buttons.
    const bool Bestell = FTyp == StuecklisteBestell;
    ToolButtonAdd->setVisible(Bestell);
    ToolButtonDel->setVisible(Bestell);
    ToolButtonEditCount->setVisible(Bestell);
    LabelCapAnzahlTrassen->show();
    LabelAnzahlTrassen->show();
    BuildColumns(Gelesen);
    ShowAnzahl(V);
    UpdateButtons();
}

// Loads the model from the table again, expands the tree and restores the selection.
// TabelleGelesen true means the open table is up to date and needs no refresh; the callers that
// have just changed it leave it false.
void TFormStueckliste::BuildColumns(bool TabelleGelesen)
{
    // The row's number is remembered, not its model index, which need not stand for the same row
    // after loading. -1 means that no row was selected.
    int Gewaehlt = -1;
    if (const QModelIndex a = Auswahl(); a.isValid())
        Gewaehlt = a.data(TStuecklisteModell::NrRolle).toInt();
    const auto Spalten = StuecklisteSpalten(FTyp, ToolButtonWithImages->isChecked(), [](int n) { return GetText(n); });
    // Rows of text alone are all as high as one: the view then measures one
    // row for the heights instead of every row. Pictures make rows differ.
    TreeStueckliste->setUniformRowHeights(!ToolButtonWithImages->isChecked());
    {
        // The columns are fitted to their contents once the tree is built
        // and expanded, not again after each step of building it.
        TSpaltenFestHalten Fest(TreeStueckliste->header());
        if (IsVorhanden()) {
            // A closed table is read by opening it, an open one is refreshed unless the caller
            // vouches for it, so the rows are read once at most.
            if (!TableStueli->Active())
                TableStueli->Open();
            else if (!TabelleGelesen)
                TableStueli->Refresh();
            ModellStueckliste->Laden(*TableStueli, Spalten, GetText(728));
        } else {
            // Without a generated list the model is loaded too, but from the closed table.
            TableStueli->Close();
            ModellStueckliste->Laden(*TableStueli, Spalten, GetText(728));
        }
        TreeStueckliste->expandAll();
    }
    // A row that no longer exists gives an invalid index, and nothing is selected again.
    if (Gewaehlt >= 0) {
        const QModelIndex i = ModellStueckliste->IndexVonNr(Gewaehlt);
        if (i.isValid())
            TreeStueckliste->selectionModel()->setCurrentIndex(
                i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    UpdateButtons();
}

// Shows "n.a." when there is no list or the count is not to be shown. The parameter hides the
// method of the same name in here.
void TFormStueckliste::ShowAnzahl(bool Zeigen)
{
    const TStuecklisteData* L = Liste();
    LabelAnzahlTrassen->setText(L && Zeigen ? QString::number(L->GetAnzahlTrassen()) : QStringLiteral("n.a."));
}

// The current index can remain on a row that is no longer selected, so both are checked. Column 0
// is returned whichever cell was clicked, so callers read their roles from one place.
QModelIndex TFormStueckliste::Auswahl() const
{
    const QModelIndex i = TreeStueckliste->selectionModel()->currentIndex();
    if (!i.isValid() || !TreeStueckliste->selectionModel()->isRowSelected(i.row(), i.parent()))
        return {};
    return i.siblingAtColumn(0);
}

// The conditions build on each other: a list (L), a generated one (V), one with rows (N), one with
// a selected row (S). For example, a generated list without rows enables adding, but not
// expanding, exporting or clearing.
void TFormStueckliste::UpdateButtons()
{
    const TStuecklisteData* L = Liste();
    const bool V = L && L->GetVorhanden();
    const bool N = V && ModellStueckliste->rowCount() > 0;
    const QModelIndex a = Auswahl();
    const bool S = V && a.isValid();
    // setChecked emits no clicked signal, so ToolButtonWithImagesClick does not run from here.
    ToolButtonWithImages->setChecked(L && L->GetWithImages());
    ToolButtonGenerate->setEnabled(L != nullptr);
    ToolButtonWithImages->setEnabled(L != nullptr);
    ToolButtonExpand->setEnabled(N);
    ToolButtonCollapse->setEnabled(N);
    ToolButtonExport->setEnabled(N);
    ToolButtonClearStueli->setEnabled(N);
    ToolButtonAdd->setEnabled(V && StuecklisteArtikelHinzufuegen != nullptr);
    // A row whose count text is empty can be selected, but neither deleted nor given another
    // count; the two handlers test the same again.
    const bool Zeile = S && FTyp == StuecklisteBestell
        && !a.data(TStuecklisteModell::StueckzahlTextRolle).toString().isEmpty();
    ToolButtonDel->setEnabled(Zeile);
    ToolButtonEditCount->setEnabled(Zeile);
}

// Loads pictures only while the picture button is checked, and rebuilds the tree in either case.
// On an error the tree is rebuilt as well, before the error goes on to the caller.
void TFormStueckliste::LoadPictures()
{
    {
        // The block ends the hourglass and lets the tree paint again before the normal rebuild
        // below.
        TWarten Warten(TreeStueckliste);
        try {
            if (ToolButtonWithImages->isChecked())
                StuecklisteBilderLaden(*TableStueli, TableStueli->TableName(), Bilderordner());
        } catch (...) {
            // The rows done so far keep their pictures.
            BuildColumns();
            throw;
        }
    }
    BuildColumns();
}

// Asks for the number of routes, generates the list, loads its pictures if wanted and shows it.
void TFormStueckliste::ButtonGenerateClick()
{
    TStuecklisteData* L = Liste();
    if (!L)
        return;
    // Stays empty while the question is open, so no hourglass covers the input. Once filled it
    // lasts to the end of the method, and an error leaving the method ends it before a message can
    // appear.
    std::optional<TWarten> Warten;
    const TAnzahlTrassenFrage Frage = [&](int Vorgabe, int Min, int Max) -> std::optional<int> {
        IZahlEingabe* Eingabe = ZahlEingabe();
        if (!Eingabe)
            return std::nullopt;
        TZahlEingabeAnfrage a;
        a.Wert = Vorgabe;
        a.Minimum = Min;
        a.Maximum = Max;
        a.Titel = GetText(749);
        a.Feldname = GetText(748);
        const std::optional<std::int32_t> Wert = Eingabe->Eingeben(a);
        // An answer outside the range is handed back without being stored, and the hourglass does
        // not start.
        if (Wert && *Wert >= Min && *Wert <= Max) {
            L->SetAnzahlTrassen(*Wert);
            ShowAnzahl(true);
            Warten.emplace(TreeStueckliste);
        }
        return Wert;
    };
    try {
        if (!GenerierenMitAnzahl(*L, Frage, TableStueli))
            return;
    } catch (...) {
        // the list and its table stay as they were: so does the count shown
        ShowAnzahl(IsVorhanden());
        throw;
    }
    if (L->GetWithImages())
        LoadPictures();
    // The table was written just now, so true lets Zeigen keep it open instead of reading it
    // again.
    Zeigen(FTyp, true);
}

void TFormStueckliste::ToolButtonWithImagesClick()
{
    TStuecklisteData* L = Liste();
    if (!L) {
        // The click has already toggled the button, so it is set back when there is no list to
        // store the choice in.
        ToolButtonWithImages->setChecked(false);
        return;
    }
    // Stored first, because UpdateButtons sets the button from the list and would otherwise undo
    // the click.
    L->SetWithImages(ToolButtonWithImages->isChecked());
    if (L->GetWithImages() && IsVorhanden())
        LoadPictures();
    else
        BuildColumns();
}

void TFormStueckliste::ToolButtonExpandClick()
{
    TreeStueckliste->expandAll();
}

void TFormStueckliste::ToolButtonCollapseClick()
{
    TreeStueckliste->collapseAll();
}

void TFormStueckliste::ToolButtonExportClick()
{
    TFormStueliExport Dialog(nullptr);
    Dialog.Grid = TreeStueckliste;
    Dialog.WithImages = ToolButtonWithImages->isChecked();
    Dialog.Execute();
}

void TFormStueckliste::ToolButtonClearStueliClick()
{
    TStuecklisteData* L = Liste();
    if (!L)
        return;
    if (TranslatedMessageDlg(GetText(795), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0)
        != mrYes)
        return;
    L->Clear(TableStueli);
    // Shows the type again from the start, so notice, count and buttons follow the state that
    // Clear leaves behind.
    ShowStueckliste(FTyp);
}

void TFormStueckliste::ToolButtonAddClick()
{
    TStuecklisteData* L = Liste();
    if (!L || !StuecklisteArtikelHinzufuegen || !IsVorhanden())
        return;
    TStuecklisteArtikel Artikel;
    Artikel.UserDef = true;
    // False leaves list and table unchanged. The hourglass starts only after this call, so it does
    // not cover the choice of the article.
    if (!StuecklisteArtikelHinzufuegen(PanelStueckliste, Artikel))
        return;
    {
        TWarten Warten(TreeStueckliste);
        if (!TableStueli->Active())
            TableStueli->Open();
        const int Nr = L->AddArtikel(Artikel, TableStueli);
        // Loads the picture of the new row alone, found by its number, instead of going through
        // the whole table as LoadPictures does.
        if (ToolButtonWithImages->isChecked())
            StuecklisteBildLaden(TableStueli->DatabaseName(), TableStueli->TableName(), Nr, Artikel.ArtNr,
                                 Bilderordner());
        ShowStueckliste(FTyp);
        // Done after the tree is rebuilt, so it replaces the earlier selection that BuildColumns
        // has just restored.
        const QModelIndex i = ModellStueckliste->IndexVonNr(Nr);
        if (i.isValid())
            TreeStueckliste->selectionModel()->setCurrentIndex(
                i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void TFormStueckliste::ToolButtonDelClick()
{
    TStuecklisteData* L = Liste();
    const QModelIndex a = Auswahl();
    if (!L || FTyp != StuecklisteBestell || !a.isValid()
        || a.data(TStuecklisteModell::StueckzahlTextRolle).toString().isEmpty())
        return;
    // Copied before the question opens, because the model index may not survive a change to the
    // tree while the message is shown.
    const int Nr = a.data(TStuecklisteModell::NrRolle).toInt();
    const int D = a.data(TStuecklisteModell::StueckDifferenzRolle).toInt();
    const int G = a.data(TStuecklisteModell::StueckzahlGesamtRolle).toInt();
    if (TranslatedMessageDlg(GetText(747), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0)
        != mrYes)
        return;
    // No row is removed here; the row gets a new difference. With a difference of 2 and a total of
    // 12 it becomes 2 - 12 = -10, which cancels the 10 pieces the total has besides the
    // difference.
    L->SetStueckDifferenz(Nr, D - G, TableStueli);
    BuildColumns();
}

void TFormStueckliste::ToolButtonEditCountClick()
{
    TStuecklisteData* L = Liste();
    const QModelIndex a = Auswahl();
    if (!L || FTyp != StuecklisteBestell || !a.isValid()
        || a.data(TStuecklisteModell::StueckzahlTextRolle).toString().isEmpty())
        return;
    IZahlEingabe* Eingabe = ZahlEingabe();
    if (!Eingabe)
        return;
    const int Nr = a.data(TStuecklisteModell::NrRolle).toInt();
    // What is entered is the difference, not the total. The range follows from the row's present
    // difference and total, and its Wert is the starting value of the input.
    const TStueckDifferenzBereich Bereich = StueckDifferenzBereich(
        a.data(TStuecklisteModell::StueckDifferenzRolle).toInt(),
        a.data(TStuecklisteModell::StueckzahlGesamtRolle).toInt());
    TZahlEingabeAnfrage Anfrage;
    Anfrage.Titel = GetText(745);
    Anfrage.Feldname = GetText(746);
    Anfrage.Minimum = Bereich.Minimum;
    Anfrage.Maximum = Bereich.Maximum;
    Anfrage.Wert = Bereich.Wert;
    const std::optional<std::int32_t> Wert = Eingabe->Eingeben(Anfrage);
    if (!Wert)
        return;
    if (!Bereich.Enthaelt(*Wert)) {
        // The input checks the range itself; an answer outside it changes
        // nothing.
        TranslatedMessageDlg(Ersetzen(GetText(1220), {Bereich.Minimum, Bereich.Maximum}), TMsgDlgType::mtWarning,
                             {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    {
        // Starts after both dialogs are done. ShowStueckliste then reads the table anew, and
        // BuildColumns selects the edited row again by its number.
        TWarten Warten(TreeStueckliste);
        L->SetStueckDifferenz(Nr, *Wert, TableStueli);
        ShowStueckliste(FTyp);
    }
}
