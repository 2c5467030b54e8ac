/*
 * Shows one family of catalogue articles in a grid, with an HTML page for the current article
 * below, both fed from the dataset TableKatProduktmaster of DatModKat. A new grid row moves the
 * dataset's record, and the dataset's DataChanged signal leads to BuildKatalogseite. Suchen runs
 * the other way: it picks a hit, loads its family through ShowGruppe, locates the article and
 * moves the grid's cursor there. The flag m_fuellend silences both paths while ShowGruppe reloads
 * data or GridFuellen refills the grid, so GridFuellen builds the page itself at its end.
 * SpaltenAufbauen has to run before GridFuellen whenever the column layout changes.
 */
#include "catalogue/ui/UKatalog.h"

#include "base/MainStart.h"
#include "base/Sprachauswahl.h"
#include "base/ui/ULogo.h"
#include "catalogue/UDBModulKatalog.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/NuvradoToolsUi.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TFormKatalog* FormKatalog = nullptr;

namespace {

// Band1 and Band2 alternate from row to row, the second column is Band2 throughout, and Auswahl
// marks the selected row.
const QColor Band1(0xF9, 0xFA, 0xFB);
const QColor Band2(0xE3, 0xE7, 0xE9);
const QColor Auswahl(0xF9, 0xA8, 0x00);

// A header section's text: four lines fit the header's height; lines break
// between words only, never inside one.
void KopfSetzen(QTextDocument& doc, QFont f, const QString& html)
{
    f.setPixelSize(9);
    doc.setDefaultFont(f);
    doc.setDocumentMargin(1);
    QTextOption umbruch = doc.defaultTextOption();
    umbruch.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(umbruch);
    // A default style sheet affects only HTML set after it, so this has to stay before setHtml.
    doc.setDefaultStyleSheet(QStringLiteral("body { text-align: center; }"));
    doc.setHtml(QStringLiteral("<div align=\"center\">") + html + QStringLiteral("</div>"));
}

// The width a header section needs for its longest word (measured bold,
// the widest it can be drawn), with the section's margins.
int KopfMindestbreite(QFont f, const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    f.setPixelSize(9);
    f.setBold(true);
    const QFontMetrics fm(f);
    int breiteste = 0;
    // Going through plain text drops the tags and turns line breaks into white space, so words on
    // both sides of a break are measured separately.
    for (const QString& wort : doc.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        breiteste = std::max(breiteste, fm.horizontalAdvance(wort));
    // The document margin of 1 pixel on each side takes two of the 4 pixels, the rest is spare: a
    // longest word of 40 pixels gives 44, an empty header gives 4.
    return breiteste + 4;
}

// A header whose sections show HTML (several centred lines, bold parts).
class THtmlHeader : public QHeaderView {
public:
    explicit THtmlHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(false);
        setDefaultAlignment(Qt::AlignCenter);
    }

protected:
    // The base class draws the section's frame and plain text; the text is then painted over and
    // the HTML from Qt::UserRole is drawn in its place, centred vertically.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // Saving around the base call keeps its changes of pen, font or clip out of the drawing
        // below.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const QString html = model()->headerData(logicalIndex, Qt::Horizontal, Qt::UserRole).toString();
        painter->save();
        // Hides the plain text that the base class has drawn; one pixel on each side is left out
        // so that the section's border stays visible.
        painter->fillRect(rect.adjusted(1, 1, -1, -1), palette().button());
        QTextDocument doc;
        KopfSetzen(doc, font(), html);
        // The width decides where lines wrap and so how high the document is; it must be set
        // before size() is asked.
        doc.setTextWidth(rect.width());
        // A text 25 pixels high in a section of 49 starts 12 pixels down. A text higher than the
        // section starts at its top and loses its end to the clip, not its beginning.
        const double y = rect.top() + std::max(0.0, (rect.height() - doc.size().height()) / 2);
        painter->translate(rect.left(), y);
        painter->setClipRect(QRectF(0, 0, rect.width(), rect.height()));
        doc.drawContents(painter);
        painter->restore();
    }
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(49);
        return s;
    }
};

} // namespace

TFormKatalog::TFormKatalog(QWidget* parent) : TStartForm(parent)
{
    FormKatalog = this;
    setObjectName(QStringLiteral("FormKatalog"));
    PanelKatalog = new QWidget(this);
    PanelKatalog->setObjectName(QStringLiteral("PanelKatalog"));
    auto* layout = new QVBoxLayout(PanelKatalog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* suche = new QHBoxLayout;
    suche->setContentsMargins(4, 2, 4, 0);
    LabelSuche = new QLabel(PanelKatalog);
    LabelSuche->setObjectName(QStringLiteral("LabelSuche"));
    EditSuche = new QLineEdit(PanelKatalog);
    EditSuche->setObjectName(QStringLiteral("EditSuche"));
    EditSuche->setMaxLength(100);
    EditSuche->setClearButtonEnabled(true);
    ButtonSuche = new QToolButton(PanelKatalog);
    ButtonSuche->setObjectName(QStringLiteral("ButtonSuche"));
    LabelSucheErgebnis = new QLabel(PanelKatalog);
    LabelSucheErgebnis->setObjectName(QStringLiteral("LabelSucheErgebnis"));
    suche->addWidget(LabelSuche);
    suche->addWidget(EditSuche, 1);
    suche->addWidget(ButtonSuche);
    suche->addWidget(LabelSucheErgebnis, 1);
    layout->addLayout(suche);

    ElSplitter1 = new QSplitter(Qt::Vertical, PanelKatalog);
    ElSplitter1->setObjectName(QStringLiteral("ElSplitter1"));
    ElSplitter1->setChildrenCollapsible(false);
    DBAdvStringGridKatalog = new QTableWidget(ElSplitter1);
    DBAdvStringGridKatalog->setObjectName(QStringLiteral("DBAdvStringGridKatalog"));
    // Also limits how far the splitter can squeeze the grid, as its parts cannot be collapsed.
    DBAdvStringGridKatalog->setMinimumHeight(171);
    DBAdvStringGridKatalog->setHorizontalHeader(new THtmlHeader(DBAdvStringGridKatalog));
    DBAdvStringGridKatalog->horizontalHeader()->setFixedHeight(49);
    DBAdvStringGridKatalog->verticalHeader()->setVisible(false);
    DBAdvStringGridKatalog->verticalHeader()->setDefaultSectionSize(17);
    DBAdvStringGridKatalog->verticalHeader()->setMinimumSectionSize(17);
    DBAdvStringGridKatalog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvStringGridKatalog->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvStringGridKatalog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvStringGridKatalog->setWordWrap(true);
    DBAdvStringGridKatalog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBAdvStringGridKatalog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = DBAdvStringGridKatalog->palette();
    pal.setColor(QPalette::Highlight, Auswahl);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    DBAdvStringGridKatalog->setPalette(pal);
    HTMLViewerKatalogseite = new QTextBrowser(ElSplitter1);
    HTMLViewerKatalogseite->setObjectName(QStringLiteral("HTMLViewerKatalogseite"));
    HTMLViewerKatalogseite->setMinimumHeight(100);
    // A click on a link must not make the browser load another document in place of the article
    // page.
    HTMLViewerKatalogseite->setOpenLinks(false);
    // Pictures named with a relative path in the page are looked up in the program folder.
    HTMLViewerKatalogseite->setSearchPaths({ProgrammPfad});
    ElSplitter1->addWidget(DBAdvStringGridKatalog);
    ElSplitter1->addWidget(HTMLViewerKatalogseite);
    ElSplitter1->setStretchFactor(0, 1);
    ElSplitter1->setStretchFactor(1, 1);
    layout->addWidget(ElSplitter1, 1);
    SetDockControl(PanelKatalog);

    // The signal also comes when only the column changes; the same record number is then set
    // again.
    connect(DBAdvStringGridKatalog, &QTableWidget::currentCellChanged, this, [this] { GridZeileWaehlen(); });
    connect(EditSuche, &QLineEdit::returnPressed, this, [this] { Suchen(); });
    connect(ButtonSuche, &QToolButton::clicked, this, [this] { Suchen(); });
    // textEdited comes only from the user's typing, so the old hit count disappears as soon as the
    // search text no longer belongs to it.
    connect(EditSuche, &QLineEdit::textEdited, this, [this] { LabelSucheErgebnis->clear(); });

    // FormCreate
    FixFormFontForDpi(this);
    LogoStep(lsKatalog);
    // The data module has to exist before this form is created, as the connection is made only
    // here.
    if (DatModKat)
        connect(DatModKat->TableKatProduktmaster, &TKvDataSet::DataChanged, this,
                [this] { DataSourceKatProduktmasterDataChange(); });
    // Fills header, grid and page through KatalogZuruecksetzen, so all widgets have to exist by
    // now.
    Translate();
    if (FormLG)
        FormLG->SetTranslateTarget(TTranslateTarget::Katalog, this, [this] { Translate(); });
}

TFormKatalog::~TFormKatalog()
{
    // A second form may have taken over the global pointer; only the form it points to clears it.
    if (FormKatalog == this)
        FormKatalog = nullptr;
}

TKatalogBar& KatalogBar()
{
    // Created at the first call, so the hook can be installed before or after the form is created.
    // Zeigen is empty until then, which KatalogBarZeigen checks.
    static TKatalogBar bar;
    return bar;
}

void TFormKatalog::KatalogBarZeigen(int gruppe, int eintrag)
{
    if (KatalogBar().Zeigen)
        KatalogBar().Zeigen(gruppe, eintrag);
}

void TFormKatalog::Translate()
{
    LabelSuche->setText(GetText(1157) + QLatin1Char(':'));
    ButtonSuche->setText(QStringLiteral("\u2192"));
    ButtonSuche->setToolTip(GetText(1157));
    LabelSucheErgebnis->clear();
    // With no remembered text, the next search starts at its first hit again instead of moving on.
    m_letzteSuche.clear();
    KatalogZuruecksetzen();
}

void TFormKatalog::KatalogZuruecksetzen()
{
    if (!DatModKat)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    KatalogBarZeigen(0, 0);
    // Forces a new page even when the first article has the same number as the one shown; after a
    // change of language its texts differ.
    m_letzteArtNr.clear();
    DatModKat->KatalogZuruecksetzen();
    SpaltenAufbauen(0);
    GridFuellen();
    QApplication::restoreOverrideCursor();
}

void TFormKatalog::ShowGruppe(int gruppe, int eintrag)
{
    if (!DatModKat)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Reloading the dataset can report changes while the grid still shows the old family; the page
    // has to wait for GridFuellen.
    m_fuellend = true;
    const bool neu = DatModKat->ShowGruppe(gruppe, eintrag);
    m_fuellend = false;
    // The columns stay as they are when the data module answers false; the rows are refilled in
    // both cases.
    if (neu)
        SpaltenAufbauen(DatModKat->Spaltenlayout());
    GridFuellen();
    QApplication::restoreOverrideCursor();
}

void TFormKatalog::SpaltenAufbauen(int gruppe)
{
    const auto& spalten = KatalogSpalten(gruppe);
    QTableWidget* g = DBAdvStringGridKatalog;
    // The widths are given for a narrow font of 6 pixels average character
    // width; this font needs a little more.
    const double breitenFaktor = std::max(1.2, g->fontMetrics().averageCharWidth() / 6.0);
    // m_fuellend need not be set here: clearing leaves the grid without a current row, and
    // GridZeileWaehlen ignores row -1.
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(int(spalten.size()));
    for (int c = 0; c < int(spalten.size()); ++c) {
        auto* kopf = new QTableWidgetItem;
        const QString html = KatalogSpaltenKopf(spalten[std::size_t(c)]);
        kopf->setData(Qt::UserRole, html);
        // plain text for the accessibility of the header
        QTextDocument doc;
        doc.setHtml(html);
        kopf->setText(doc.toPlainText());
        g->setHorizontalHeaderItem(c, kopf);
        // the search hint names what the first column lists on this page
        if (c == 0)
            EditSuche->setPlaceholderText(GetText(429) + QStringLiteral(" / ") + kopf->text().simplified());
        // With an average character width of 9 pixels the factor is 1.5 and a width of 50 becomes
        // 75; at 6 pixels the lower limit of 1.2 gives 60. A longer header word widens the column
        // beyond that.
        g->setColumnWidth(c, std::max(int(std::lround(spalten[std::size_t(c)].breite * breitenFaktor)),
                                      KopfMindestbreite(g->horizontalHeader()->font(), html)));
    }
}

// Reads the values by row and field index without moving the dataset's current record. The columns
// must already be set up for the layout number that Spaltenlayout returns.
void TFormKatalog::GridFuellen()
{
    if (!DatModKat)
        return;
    TKvDataSet* m = DatModKat->TableKatProduktmaster;
    const auto& spalten = KatalogSpalten(DatModKat->Spaltenlayout());
    QTableWidget* g = DBAdvStringGridKatalog;
    m_fuellend = true;
    g->setUpdatesEnabled(false);
    g->clearContents();
    const int n = m->RecordCount();
    g->setRowCount(n);
    // The field positions are looked up once, not per row. A field the dataset lacks has a
    // negative index and gives an empty QVariant below.
    std::vector<int> index;
    for (const TKatalogSpalte& s : spalten)
        index.push_back(m->FieldIndex(QString::fromLatin1(s.feld)));
    QFont klein = g->font();
    klein.setPointSize(7);
    const int aktuell = m->RecNo();
    // The length goes into the display text of each cell in its row; without such a field it
    // counts as 0.
    const int laengeIndex = m->FieldIndex(QStringLiteral("Laenge_mm"));
    for (int r = 0; r < n; ++r) {
        const double laenge = laengeIndex >= 0 ? m->Value(r, laengeIndex).toDouble() : 0.0;
        for (int c = 0; c < int(spalten.size()); ++c) {
            const QVariant v = index[std::size_t(c)] >= 0 ? m->Value(r, index[std::size_t(c)]) : QVariant();
            auto* item = new QTableWidgetItem(
                KatalogAnzeigeText(DatModKat->Gruppe(), QString::fromLatin1(spalten[std::size_t(c)].feld), v, laenge));
            if (c == 1) {
                item->setBackground(Band2);
                item->setFont(klein);
            } else {
                item->setBackground(r % 2 == 0 ? Band1 : Band2);
            }
            item->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
            g->setItem(r, c, item);
        }
    }
    g->setUpdatesEnabled(true);
    // Set while m_fuellend is still true, so the dataset is not moved in return. Record numbers
    // start at 1 and rows at 0: record 3 is row 2, and record 0 falls back to row 0.
    if (n > 0)
        g->setCurrentCell(std::max(0, aktuell - 1), 0);
    m_fuellend = false;
    BuildKatalogseite();
}

void TFormKatalog::GridZeileWaehlen()
{
    if (m_fuellend || !DatModKat)
        return;
    const int row = DBAdvStringGridKatalog->currentRow();
    if (row >= 0)
        DatModKat->TableKatProduktmaster->SetRecNo(row + 1);
}

void TFormKatalog::DataSourceKatProduktmasterDataChange()
{
    if (m_fuellend)
        return;
    BuildKatalogseite();
}

void TFormKatalog::BuildKatalogseite()
{
    if (!DatModKat)
        return;
    const TKvDataSet* m = DatModKat->TableKatProduktmaster;
    const QString artNr = m->FindField(QStringLiteral("ArtNr")).AsString().left(10);
    // Skips the rebuild for the article already shown. An empty remembered number never skips,
    // which is how KatalogZuruecksetzen forces a new page.
    if (artNr == m_letzteArtNr && !m_letzteArtNr.isEmpty())
        return;
    m_letzteArtNr = artNr;
    ++m_seitenAufbauten;
    const QString titel = TDatModKat::TitelWort(DatModKat->Gruppe(), DatModKat->Eintrag());
    HTMLViewerKatalogseite->setSearchPaths({ProgrammPfad});
    HTMLViewerKatalogseite->setHtml(DatModKat->Katalogseite(titel));
}

// Repeating the same search text steps through the hits and starts over after the last: with three
// hits the label shows 1 / 3, 2 / 3, 3 / 3 and then 1 / 3 again.
bool TFormKatalog::Suchen()
{
    if (!DatModKat)
        return false;
    const QString text = EditSuche->text().trimmed();
    const QVector<TKatalogFund> funde = DatModKat->Suche(text);
    if (funde.isEmpty()) {
        LabelSucheErgebnis->setText(GetText(1158));
        m_letzteSuche.clear();
        return false;
    }
    if (text != m_letzteSuche) {
        m_letzteSuche = text;
        m_sucheIndex = 0;
    } else {
        // The remainder also keeps the index in range when the same text now has fewer hits than
        // before.
        m_sucheIndex = (m_sucheIndex + 1) % int(funde.size());
    }
    const TKatalogFund& f = funde[m_sucheIndex];
    LabelSucheErgebnis->setText(QStringLiteral("%1 / %2").arg(m_sucheIndex + 1).arg(funde.size()));
    // This only marks the item in the bar; the family is loaded by the call that follows.
    KatalogBarZeigen(f.gruppe, f.eintrag);
    ShowGruppe(f.gruppe, f.eintrag);
    TKvDataSet* m = DatModKat->TableKatProduktmaster;
    // When the article is not in the family shown, the grid keeps its row, and the search still
    // counts as successful.
    if (m->Locate(QStringLiteral("ArtNr"), {f.artNr}))
        DBAdvStringGridKatalog->setCurrentCell(m->RecNo() - 1, 0);
    return true;
}
