/*
 * Lets the user choose one catalogue article by tab, family and row, and copies it into a
 * parts-list row. Data runs down a chain of linked datasets: the family query drives the article
 * query, which drives the picture tables and the description, and each picture table drives its
 * own caption. Their change signals refresh grids, texts and pictures, while m_fuellend stops the
 * grids from writing back into the queries as they are being filled. The constructor builds
 * widgets, datasets, links and signals in that order and then loads the first tab; Execute reads
 * the result from whatever article row is current when the dialog closes.
 */
#include "catalogue/ui/UAddArticle.h"

#include "catalogue/KatalogSchema.h"
#include "catalogue/SchienenAuswahl.h"
#include "catalogue/UDBModul.h"
#include "common/TYPEDEFQV.h"
#include "common/KvHelp.h"
#include "common/ui/NuvradoToolsUi.h"
#include "base/Sprachauswahl.h"
#include "base/ui/StartForm.h"
#include "platform/KvDatabase.h"
#include "platform/KvDataset.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The article tables of the first four tabs.
struct TTab {
    // Real table name, quoted before it goes into both queries.
    const char* tabelle;
    // Alias of that table in the article query, where it prefixes every column of the table.
    const char* alias;
    // Alias of the same table in the family query; it may differ from the other one, as Schienen
    // and Schiene do.
    const char* famAlias;
    // The column with the pieces per package is named differently from table to table; the query
    // renames it to StueckProPckg so that Execute can read one name.
    const char* stueckFeld;
    // Value matched against Familie.Typ. It does not follow the tab order: tab 1 has 3 and tab 2
    // has 2.
    int typ;
};
// Indexed by the tab number, so the order here must match the tab captions set in Translate and
// the switch in Execute.
const TTab Tabs[4] = {
    {"Schelle", "Schelle", "Schelle", "Verpackung_Stueck", 1},
    {"Schrauben", "Schrauben", "Schrauben", "Verp_Stueck", 3},
    {"Montageschiene", "Schienen", "Schiene", "Verp_Stueck", 2},
    {"Gewinde", "Gewinde", "Gewinde", "Verpackung_pro_Stueck", 4},
};
// Index of the last tab, which has no entry in Tabs and no family grid. Tab numbers below it index
// Tabs directly.
constexpr int TabWeitere = 4;
// The family of the further articles.
constexpr int FamilieWeitere = 3;

QTableWidget* makeGrid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumnCount(2);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setMinimumHeight(100);
    g->setProperty("helpContext", 142);
    return g;
}

// Fills a grid with two fields of every row and selects the current row.
void gridFuellen(QTableWidget* g, TKvDataSet* d, const QString& feld1, const QString& feld2)
{
    // Dropping the rows first means that a closed dataset leaves an empty grid and not the rows of
    // the previous tab.
    g->setRowCount(0);
    if (!d->Active())
        return;
    // FieldIndex is negative for a column the dataset lacks; such cells stay empty instead of
    // failing.
    const int i1 = d->FieldIndex(feld1), i2 = d->FieldIndex(feld2);
    g->setRowCount(d->RecordCount());
    for (int r = 0; r < d->RecordCount(); ++r) {
        g->setItem(r, 0, new QTableWidgetItem(i1 >= 0 ? d->Value(r, i1).toString() : QString()));
        g->setItem(r, 1, new QTableWidgetItem(i2 >= 0 ? d->Value(r, i2).toString() : QString()));
    }
    // Record numbers count from 1 and grid rows from 0, so record 3 is row 2. This call fires
    // currentCellChanged, which is why callers set m_fuellend around the filling.
    if (d->RecordCount() > 0)
        g->setCurrentCell(d->RecNo() - 1, 0);
}

// The fixed 160 x 160 size matters beyond layout: BildLaden scales pictures to the label's current
// width and height, so the label must not grow with its content.
QLabel* bildFeld(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(160, 160);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(QStringLiteral("background: white; color: #808080;"));
    return l;
}

} // namespace

// The order of the blocks matters. Translate writes to nearly all widgets, so they must exist
// first; the datasets are linked before their signals are connected; and TabControlArtikelChange
// comes last because it opens the queries and refreshes everything through those links.
TFormAddArticle::TFormAddArticle(QWidget* owner, const QString& textTabelle, const QString& lgArtTabelle, int land)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormAddArticle"));
    setProperty("helpContext", 142);
    setSizeGripEnabled(false);

    auto* haupt = new QVBoxLayout(this);
    TabControlArtikel = new QTabBar(this);
    TabControlArtikel->setObjectName(QStringLiteral("TabControlArtikel"));
    for (int i = 0; i < 5; ++i)
        TabControlArtikel->addTab(QString());
    haupt->addWidget(TabControlArtikel);

    auto* oben = new QHBoxLayout;
    SplitterGrids = new QSplitter(Qt::Vertical, this);
    SplitterGrids->setChildrenCollapsible(false);
    DBGridFam = makeGrid(SplitterGrids, "DBGridFam");
    DBGridArtikel = makeGrid(SplitterGrids, "DBGridArtikel");
    DBGridFam->setColumnWidth(0, 110);
    DBGridArtikel->setColumnWidth(0, 80);
    SplitterGrids->addWidget(DBGridFam);
    SplitterGrids->addWidget(DBGridArtikel);
    SplitterGrids->setMinimumWidth(380);
    oben->addWidget(SplitterGrids, 1);

    auto* rechts = new QVBoxLayout;
    LabelCapProdBeschr = new QLabel(this);
    DBMemo1 = new QTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(90);
    rechts->addWidget(LabelCapProdBeschr);
    rechts->addWidget(DBMemo1);
    // Builds one picture box and hands its four inner widgets back through the reference
    // parameters, so product picture and drawing get the same layout while the members stay
    // separate.
    auto bildGruppe = [this](const char* name, QLabel*& image, const char* imageName, QToolButton*& zurueck,
                             QToolButton*& vor, QLabel*& memo) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(name));
        auto* l = new QHBoxLayout(box);
        image = bildFeld(box, imageName);
        auto* nav = new QVBoxLayout;
        zurueck = new QToolButton(box);
        zurueck->setArrowType(Qt::UpArrow);
        vor = new QToolButton(box);
        vor->setArrowType(Qt::DownArrow);
        nav->addWidget(zurueck);
        nav->addWidget(vor);
        nav->addStretch();
        memo = new QLabel(box);
        memo->setWordWrap(true);
        memo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        memo->setMinimumWidth(120);
        l->addWidget(image);
        l->addLayout(nav);
        l->addWidget(memo, 1);
        return box;
    };
    GroupBoxProdPic = bildGruppe("GroupBoxProdPic", ImageProdukt, "ImageProdukt", ButtonBildZurueck, ButtonBildVor, DBMemo2);
    GroupBoxZeichnung =
        bildGruppe("GroupBoxZeichnung", ImageDrawing, "ImageDrawing", ButtonZeichnungZurueck, ButtonZeichnungVor, DBMemo3);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo3->setObjectName(QStringLiteral("DBMemo3"));
    rechts->addWidget(GroupBoxProdPic);
    rechts->addWidget(GroupBoxZeichnung);
    oben->addLayout(rechts);
    haupt->addLayout(oben, 1);

    auto* unten = new QHBoxLayout;
    LabelEditCaption = new QLabel(this);
    EditZahl = new QSpinBox(this);
    EditZahl->setObjectName(QStringLiteral("EditZahl"));
    EditZahl->setRange(1, 9999);
    EditZahl->setValue(1);
    EditZahl->setProperty("helpContext", 142);
    LabelEditCaption->setBuddy(EditZahl);
    ButtonOK = new QPushButton(this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonHelp = new QPushButton(this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setProperty("helpContext", 142);
    unten->addWidget(LabelEditCaption);
    unten->addWidget(EditZahl);
    unten->addStretch();
    unten->addWidget(ButtonOK);
    unten->addWidget(ButtonCancel);
    unten->addWidget(ButtonHelp);
    haupt->addLayout(unten);
    // Accept and reject only end the modal loop. The chosen article is read afterwards in Execute,
    // so closing the dialog needs no copying here.
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ShowHelpContext(142); });

    // CreateDialog
    FixFormFontForDpi(this);
    Translate();
    m_bildOrdner = QDir(ProgrammPfad).filePath(QStringLiteral("Produkt_Bilder"));
    // A table name cannot be bound as a query parameter, so both names pass through
    // KvPlainTableName once here; the article-text name is also quoted when the SQL is put
    // together.
    m_textTabelle = KvPlainTableName(textTabelle);
    m_lgArtTabelle = KvPlainTableName(lgArtTabelle);
    // A country code outside 1 to 13 falls back to 1, so 0 or 14 shows the articles of country 1.
    // The code later selects the column that the queries filter on.
    m_land = (land >= 1 && land <= 13) ? land : 1;

    QueryFam = KatalogDatensatz<TKvQuery>(this, "QueryFam");
    QueryArtikel = KatalogDatensatz<TKvQuery>(this, "QueryArtikel");
    TableImageProdukt = KatalogDatensatz<TKvTable>(this, "TableImageProdukt");
    TableImageDrawing = KatalogDatensatz<TKvTable>(this, "TableImageDrawing");
    TableProduktText = KatalogDatensatz<TKvTable>(this, "TableProduktText");
    TableProduktImgText = KatalogDatensatz<TKvTable>(this, "TableProduktImgText");
    TableDrawingImgText = KatalogDatensatz<TKvTable>(this, "TableDrawingImgText");
    for (TKvTable* t : {TableImageProdukt, TableImageDrawing, TableProduktText, TableProduktImgText, TableDrawingImgText})
        t->SetReadOnly(true);
    TableImageProdukt->SetTableName(QStringLiteral("Images"));
    // Both picture tables read Images and differ just in this filter: type 0 for the product
    // picture and type 2 for the drawing. That gives each its own current record, so the two pairs
    // of arrows page independently.
    TableImageProdukt->SetFilter(QStringLiteral("Bild_Typ = ?"), {0});
    TableImageDrawing->SetTableName(QStringLiteral("Images"));
    TableImageDrawing->SetFilter(QStringLiteral("Bild_Typ = ?"), {2});
    for (TKvTable* t : {TableImageProdukt, TableImageDrawing}) {
        t->SetFiltered(true);
        t->SetIndexFieldNames(QStringLiteral("Bild_Index"));
    }
    for (TKvTable* t : {TableProduktText, TableProduktImgText, TableDrawingImgText})
        t->SetTableName(m_textTabelle);
    // Pictures are found by the article number in Haupt_Bild_Nr, and one article can have several,
    // ordered by Bild_Index. The caption tables hang on the picture tables and not on the article,
    // so a caption changes with the picture when the user pages.
    TableImageProdukt->SetMaster(QueryArtikel, QStringLiteral("ArtNr"), QStringLiteral("Haupt_Bild_Nr"));
    TableImageDrawing->SetMaster(QueryArtikel, QStringLiteral("ArtNr"), QStringLiteral("Haupt_Bild_Nr"));
    TableProduktText->SetMaster(QueryArtikel, QStringLiteral("Produkttext_Nr"), QStringLiteral("TextNr"));
    TableProduktImgText->SetMaster(TableImageProdukt, QStringLiteral("BildtextNr"), QStringLiteral("TextNr"));
    TableDrawingImgText->SetMaster(TableImageDrawing, QStringLiteral("BildtextNr"), QStringLiteral("TextNr"));

    connect(TableImageProdukt, &TKvDataSet::DataChanged, this, [this] { DataSourceImageDataChange(); });
    connect(TableImageDrawing, &TKvDataSet::DataChanged, this, [this] { DataSourceImageDataChange(); });
    connect(QueryArtikel, &TKvDataSet::DataChanged, this, [this] { TexteZeigen(); });
    connect(TabControlArtikel, &QTabBar::currentChanged, this, [this] { TabControlArtikelChange(); });
    connect(DBGridFam, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Only a move made by the user may set the record. While a grid is being filled, the cell
        // change comes from the code itself, and an emptied grid reports row -1. Grid row 0 is
        // record 1.
        if (!m_fuellend && row >= 0 && QueryFam->Active())
            QueryFam->SetRecNo(row + 1);
    });
    connect(DBGridArtikel, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_fuellend && row >= 0 && QueryArtikel->Active())
            QueryArtikel->SetRecNo(row + 1);
    });
    connect(ButtonBildZurueck, &QToolButton::clicked, this, [this] { TableImageProdukt->Prior(); });
    connect(ButtonBildVor, &QToolButton::clicked, this, [this] { TableImageProdukt->Next(); });
    connect(ButtonZeichnungZurueck, &QToolButton::clicked, this, [this] { TableImageDrawing->Prior(); });
    connect(ButtonZeichnungVor, &QToolButton::clicked, this, [this] { TableImageDrawing->Next(); });

    // These five stay open for the life of the dialog and follow their masters. A tab change
    // closes and reopens just the two queries.
    for (TKvDataSet* d : std::initializer_list<TKvDataSet*>{TableProduktText, TableProduktImgText,
                                                              TableDrawingImgText, TableImageProdukt,
                                                              TableImageDrawing})
        d->Open();
    TabControlArtikelChange();
    // The dialog cannot be resized: it takes its natural size, but at least 820 x 560.
    setFixedSize(sizeHint().expandedTo(QSize(820, 560)));
}

TFormAddArticle::~TFormAddArticle() = default;

void TFormAddArticle::Translate()
{
    setWindowTitle(GetText(764));
    LabelEditCaption->setText(GetText(765) + QLatin1Char(':'));
    ButtonOK->setText(GetText(766));
    ButtonCancel->setText(GetText(767));
    ButtonHelp->setText(GetText(768));
    for (int i = 0; i < 5; ++i)
        TabControlArtikel->setTabText(i, GetText(769 + i));
    DBGridFam->setHorizontalHeaderLabels({GetText(774), GetText(775)});
    DBGridArtikel->setHorizontalHeaderLabels({GetText(776), GetText(775)});
    LabelCapProdBeschr->setText(GetText(777) + QLatin1Char(':'));
    GroupBoxProdPic->setTitle(GetText(778));
    GroupBoxZeichnung->setTitle(GetText(779));
    // Group texts for the rails tab and the further articles, kept for Execute; the other three
    // groups are fetched there when needed.
    m_text762 = GetText(762);
    m_text763 = GetText(763);
}

// Rebuilds both queries for the current tab and refills the grids. It runs at the end of
// construction and on each tab change. Families must be opened before articles, because on the
// first four tabs the article query depends on the current family row.
void TFormAddArticle::TabControlArtikelChange()
{
    const int tab = TabControlArtikel->currentIndex();
    // Closing and reopening the queries may signal data changes; the flag keeps the family handler
    // from filling the article grid while the queries are half set up.
    m_fuellend = true;
    QueryFam->Close();
    QueryArtikel->Close();
    QueryFam->SQL().clear();
    QueryArtikel->SQL().clear();
    QueryFam->ClearParams();
    QueryArtikel->ClearParams();
    // Table and column names come from the fixed tables above, the
    // country column from the country table; every value is bound.
    const QString lg = KvDatabase::QuoteName(m_lgArtTabelle);
    const QString land = KatalogSchema::LandSpalte(m_land);
    if (tab >= 0 && tab < TabWeitere) {
        const TTab& t = Tabs[tab];
        const QString a = QString::fromLatin1(t.alias), fa = QString::fromLatin1(t.famAlias);
        const QString tabelle = KvDatabase::QuoteName(QString::fromLatin1(t.tabelle));
        // Nothing here sets :Familien_Index. It comes from the current row of QueryFam through the
        // SetMaster link below, so the family query has to select a column of exactly that name.
        // ArtNrArt 1 picks the article texts out of the shared text table.
        QueryArtikel->SetSQL(
            {QStringLiteral("Select %1.ArtNr, %1.SortNr, Lg.Text, %1.Produkttext_Nr, %1.Montagetext_Nr, "
                            "%1.%2 as StueckProPckg")
                 .arg(a, QString::fromLatin1(t.stueckFeld)),
             QStringLiteral("From %1 %2, %3 Lg").arg(tabelle, a, lg),
             QStringLiteral("Where (%1.Familien_Index = :Familien_Index) and").arg(a),
             QStringLiteral("(%1.Activ = True) and").arg(a),
             QStringLiteral("(%1.%2 = True) and").arg(a, land),
             QStringLiteral("(Lg.ArtNrArt = 1) and"),
             QStringLiteral("(Lg.ArtNr = %1.ArtNr)").arg(a),
             QStringLiteral("Order by %1.SortNr").arg(a)});
        // The join to the article table leaves out families without an active article for the
        // country. It also yields one row per matching article, so a family with 12 articles would
        // appear 12 times without Distinct. In the text table, families are the rows with ArtNrArt
        // 4, and their index is stored there as text, hence the cast.
        QueryFam->SetSQL({QStringLiteral("Select Distinct Familie.Familien_Index, Familie.Kurzbez, Lg.Text, Familie.SortNr"),
                          QStringLiteral("From Familie Familie, %1 Lg, %2 %3").arg(lg, tabelle, fa),
                          QStringLiteral("Where (Familie.Activ=True) and"),
                          QStringLiteral("(Familie.Typ = :Typ) and"),
                          QStringLiteral("(%1.Familien_Index=Familie.Familien_Index) and").arg(fa),
                          QStringLiteral("(%1.Activ=True) and").arg(fa),
                          QStringLiteral("(%1.%2 = True) and").arg(fa, land),
                          QStringLiteral("(Lg.ArtNrArt = 4) and"),
                          QStringLiteral("(Lg.ArtNr = CAST(Familie.Familien_Index as Char(10)))"),
                          QStringLiteral("Order by Familie.SortNr, Familie.Familien_Index")});
        QueryFam->SetParam(QStringLiteral("Typ"), t.typ);
    } else {
        // The further articles share one fixed family, so the parameter is bound directly and
        // QueryFam keeps its empty SQL, which the code below takes as the sign to hide the family
        // grid.
        QueryArtikel->SetSQL(
            {QStringLiteral("Select MasterArtNo.ArtNr, MasterArtNo.SortNr, Lg.Text, MasterArtNo.Produkttext_Nr, "
                            "MasterArtNo.VerpStk as StueckProPckg"),
             QStringLiteral("From MasterArtNo MasterArtNo, %1 Lg").arg(lg),
             QStringLiteral("Where (MasterArtNo.Familien_Index = :Familie) and"),
             QStringLiteral("(MasterArtNo.Aktiv = True) and"),
             QStringLiteral("(MasterArtNo.%1 = True) and").arg(land),
             QStringLiteral("(Lg.ArtNrArt = 3) and"),
             QStringLiteral("(Lg.ArtNr = MasterArtNo.ArtNr)"),
             QStringLiteral("Order by MasterArtNo.SortNr")});
        QueryArtikel->SetParam(QStringLiteral("Familie"), FamilieWeitere);
    }
    if (!QueryFam->SQL().isEmpty()) {
        QueryFam->Open();
        DBGridFam->show();
        QueryArtikel->SetMaster(QueryFam);
        // after the article query's own link: its rows are new when the
        // grid is filled
        disconnect(m_famLink);
        // The previous connection is dropped first; otherwise each tab change would add one more
        // handler and the article grid would be filled several times for one family change.
        m_famLink = connect(QueryFam, &TKvDataSet::DataChanged, this, [this] {
            if (!m_fuellend)
                ArtikelZeigen();
        });
    } else {
        DBGridFam->hide();
        // Without this the article query would stay tied to the family query, which is closed on
        // this tab.
        QueryArtikel->SetMaster(nullptr);
    }
    // Released before the fill methods run, since they set and clear the flag themselves.
    m_fuellend = false;
    FamilienZeigen();
    if (!QueryArtikel->SQL().isEmpty()) {
        QueryArtikel->Open();
        DBGridArtikel->show();
    } else {
        DBGridArtikel->hide();
    }
    // Filled explicitly, because opening the article query is connected only to TexteZeigen and
    // not to the grid.
    ArtikelZeigen();
}

void TFormAddArticle::FamilienZeigen()
{
    m_fuellend = true;
    gridFuellen(DBGridFam, QueryFam, QStringLiteral("Kurzbez"), QStringLiteral("Text"));
    m_fuellend = false;
}

// Brings everything below the family in line with the article query: first the grid, with the flag
// set against feedback, then texts and pictures, which depend on the current article row.
void TFormAddArticle::ArtikelZeigen()
{
    m_fuellend = true;
    gridFuellen(DBGridArtikel, QueryArtikel, QStringLiteral("ArtNr"), QStringLiteral("Text"));
    m_fuellend = false;
    TexteZeigen();
    DataSourceImageDataChange();
}

void TFormAddArticle::TexteZeigen()
{
    DBMemo1->setPlainText(TableProduktText->FindField(QStringLiteral("Inhalt")).AsString());
    DBMemo2->setText(TableProduktImgText->FindField(QStringLiteral("Inhalt")).AsString());
    DBMemo3->setText(TableDrawingImgText->FindField(QStringLiteral("Inhalt")).AsString());
    // OK is available only with a current article. Execute tests the same condition again before
    // it reads any field.
    ButtonOK->setEnabled(QueryArtikel->Active() && !QueryArtikel->IsEmpty());
}

// Runs when either picture table changes and after each refill of the article grid. It compares
// file names with those shown last, so moving between articles that share a picture does not read
// the file again.
void TFormAddArticle::DataSourceImageDataChange()
{
    const auto name = [](TKvTable* t) {
        return t->Active() && !t->IsEmpty() ? t->FindField(QStringLiteral("Dateiname")).AsString() : QString();
    };
    const QString bild = name(TableImageProdukt), zeichnung = name(TableImageDrawing);
    // The second condition covers the case of no picture: at the start the remembered name is
    // already empty, so a comparison alone would find no change and the placeholder text would
    // never appear.
    if (bild != m_aktProduktBild || (bild.isEmpty() && ImageProdukt->pixmap().isNull())) {
        m_aktProduktBild = bild;
        BildLaden(ImageProdukt, bild);
    }
    if (zeichnung != m_aktZeichnung || (zeichnung.isEmpty() && ImageDrawing->pixmap().isNull())) {
        m_aktZeichnung = zeichnung;
        BildLaden(ImageDrawing, zeichnung);
    }
    DBMemo2->setText(TableProduktImgText->FindField(QStringLiteral("Inhalt")).AsString());
    DBMemo3->setText(TableDrawingImgText->FindField(QStringLiteral("Inhalt")).AsString());
}

void TFormAddArticle::BildLaden(QLabel* image, const QString& dateiname)
{
    // Counts every call, including those that end with the placeholder because the name is empty
    // or the file cannot be read.
    ++m_bildLadungen;
    // Only a plain file name inside the picture folder is read.
    const QString datei = QFileInfo(dateiname).fileName();
    const QString pfad = QDir(m_bildOrdner).filePath(datei);
    QImage img;
    // With an empty name the path would be the picture folder itself, which exists, so the name is
    // tested before the file.
    if (!datei.isEmpty() && QFileInfo::exists(pfad))
        img = QImageReader(pfad).read();
    if (img.isNull()) {
        // Clearing the pixmap and setting the text puts the placeholder in the label; the null
        // pixmap is also what DataSourceImageDataChange tests for.
        image->setPixmap(QPixmap());
        image->setText(QStringLiteral("[ ") + GetText(780) + QStringLiteral(" ]"));
        return;
    }
    // The smaller ratio makes the whole picture fit with its proportions kept. In the 160 x 160
    // label a 320 x 200 picture gives min(0.5, 0.8) = 0.5 and becomes 160 x 100; an 80 x 40
    // picture is enlarged by 2 to 160 x 80.
    const double s = std::min(double(image->width()) / img.width(), double(image->height()) / img.height());
    const QSize groesse(int(std::lround(img.width() * s)), int(std::lround(img.height() * s)));
    image->setPixmap(QPixmap::fromImage(img.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

bool TFormAddArticle::Execute(TArtikelWahl& artikel)
{
    // Cancel, a closed query or an empty article list all leave before the first assignment, so
    // the caller's row stays untouched.
    if (exec() != QDialog::Accepted || !QueryArtikel->Active() || QueryArtikel->IsEmpty())
        return false;
    const int tab = TabControlArtikel->currentIndex();
    const QString text = QueryArtikel->FindField(QStringLiteral("Text")).AsString();
    artikel.ArtNr = QueryArtikel->FindField(QStringLiteral("ArtNr")).AsString().left(10);
    // The same number that selected the article's text in the query: 3 on the last tab, 1 on the
    // others.
    artikel.ArtNrArt = tab == TabWeitere ? 3 : 1;
    // Designation and hint come from one text with different limits: a text of 120 characters is
    // kept whole here, while the hint gets its first 100.
    artikel.Bezeichnung = text.left(150);
    artikel.Stueckzahl = EditZahl->value();
    artikel.Hint = text.left(100);
    artikel.Typ = QStringLiteral("ARTIKEL");
    QString gruppe;
    switch (tab) {
    case 0: gruppe = GetText(738); break;
    case 1: gruppe = GetText(740); break;
    case 2: gruppe = m_text762; break;
    case 3: gruppe = GetText(739); break;
    default: gruppe = m_text763; break;
    }
    artikel.ArtikelTyp = gruppe.left(50);
    artikel.UserDef = true;
    artikel.StueckProPckg = QueryArtikel->FindField(QStringLiteral("StueckProPckg")).AsInteger();
    return true;
}

bool ArtikelHinzufuegenDialog(QWidget* owner, TArtikelWahl& artikel)
{
    // Without a data module the tables Text_D and LGArt_D are used.
    const QString text = DatMod ? DatMod->TextTableName() : QStringLiteral("Text_D");
    const QString lgArt = DatMod ? DatMod->LgArtTableName() : QStringLiteral("LGArt_D");
    TFormAddArticle dialog(DialogBesitzer(owner), text, lgArt, KatalogAuswahl::Land());
    return dialog.Execute(artikel);
}
