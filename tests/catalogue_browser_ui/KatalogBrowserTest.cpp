// The catalogue browser and the add-article dialog in the running program.

#include "tests/support/LaufendesProgramm.h"

#include "catalogue/UDBModulKatalog.h"
#include "catalogue/ui/UAddArticle.h"
#include "catalogue/ui/UKatalog.h"
#include "common/TYPEDEFQV.h"
#include "base/Sprachauswahl.h"
#include "frame/ui/UArtikelHinzufuegen.h"
#include "platform/KvDataset.h"
#include "results/UStuecklisteData.h"
#include "results/ui/UStueckliste.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>

namespace {

// The picture sources of the page shown.
QStringList Bildquellen(const QString& html)
{
    QStringList l;
    // Compiled once and reused between calls. [^>]* keeps the match inside one tag, and the group
    // captures what stands between the double quotes of src.
    static const QRegularExpression re(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    auto it = re.globalMatch(html);
    while (it.hasNext())
        l << it.next().captured(1);
    return l;
}

// Saves a picture of the browser when KV_SCREENSHOT_DIR names a folder.
void Bildschirmfoto(const QString& name)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !FormKatalog)
        return;
    QWidget* panel = FormKatalog->PanelKatalog;
    panel->window()->resize(1100, 800);
    // The resize reaches the layout through events, so they are processed before the panel is
    // grabbed.
    QCoreApplication::processEvents();
    panel->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Every item of every group shows its family with products, their data, a
// picture the page can load, and the page's title from the item's caption.
void AlleFamilienPruefen(const QString& sprache)
{
    // A failed ASSERT in a helper leaves the helper only. The calling test carries on with its
    // next statement.
    ASSERT_TRUE(FormKatalog);
    QTableWidget* grid = FormKatalog->DBAdvStringGridKatalog;
    QTextBrowser* seite = FormKatalog->HTMLViewerKatalogseite;
    for (int g = 0; g < KatalogGruppenAnzahl; ++g) {
        const auto& gruppe = KatalogGruppen()[std::size_t(g)];
        for (int e = 0; e < int(gruppe.eintraege.size()); ++e) {
            FormKatalog->ShowGruppe(g, e);
            // Items without rows would make the cell accesses below fail on null items, hence the
            // ASSERT instead of an EXPECT.
            ASSERT_TRUE(kvtest::WarteBis([&] { return grid->rowCount() > 0; })) << g << "/" << e;
            EXPECT_EQ(grid->columnCount(), int(KatalogSpalten(g).size()));
            EXPECT_FALSE(grid->item(0, 0)->text().isEmpty());
            EXPECT_FALSE(grid->item(0, 1)->text().isEmpty()) << "article number";
            // Counts the filled cells from column 2 on, since columns 0 and 1 hold designation and
            // number and are checked above. Single cells may be empty, because zero values are
            // shown as empty text, but a family without any data fails.
            int daten = 0;
            for (int c = 2; c < grid->columnCount(); ++c)
                for (int r = 0; r < grid->rowCount(); ++r)
                    daten += grid->item(r, c) && !grid->item(r, c)->text().isEmpty();
            EXPECT_GT(daten, 0) << g << "/" << e << ": data shown";
            // every word of a column's heading fits the column: the heading
            // breaks between words only (its font: 9 pixels, one pixel margin)
            QFont kopfSchrift = grid->horizontalHeader()->font();
            kopfSchrift.setPixelSize(9);
            const QFontMetrics fm(kopfSchrift);
            for (int c = 0; c < grid->columnCount(); ++c)
                for (const QString& wort : grid->horizontalHeaderItem(c)->text().split(
                         QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    EXPECT_LE(fm.horizontalAdvance(wort), grid->columnWidth(c) - 2)
                        << sprache.toStdString() << " " << g << "/" << e << " column " << c << ": " << wort.toStdString();

            const QString titel = TDatModKat::TitelWort(g, e);
            // The page is built once more from the data module to get at its picture sources,
            // while the heading is read from the viewer, as the user sees it.
            const QString html = DatModKat->Katalogseite(titel);
            // the heading: the article's name, after the item's title word
            // unless the name begins with it ("Pipe clamp 15-19 mm" under
            // "Pipe clamps", not "Pipe Pipe clamp 15-19 mm")
            const QString name = grid->item(0, 0)->text();
            // The heading is the first line of the page's plain text, so anything placed above it
            // would break this check.
            const QString kopf = seite->toPlainText().trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
            EXPECT_TRUE(kopf == name || kopf == titel + QLatin1Char(' ') + name) << kopf.toStdString();
            // Compares the first two words in both directions: "Pipe Pipe clamp" fails because the
            // words are equal, and "Rohrschellen Rohrschelle" because one begins with the other. A
            // heading of a single word fails too, since any word starts with the empty string.
            const QString w0 = kopf.section(QLatin1Char(' '), 0, 0);
            const QString w1 = kopf.section(QLatin1Char(' '), 1, 1);
            EXPECT_FALSE(w0.startsWith(w1, Qt::CaseInsensitive) || w1.startsWith(w0, Qt::CaseInsensitive))
                << kopf.toStdString();
            const QStringList bilder = Bildquellen(html);
            ASSERT_GE(bilder.size(), 2) << g << "/" << e << ": main and dimension picture";
            // The viewer itself is asked to load each source, so a relative path is resolved the
            // way it is for the page on screen.
            for (const QString& b : bilder)
                EXPECT_FALSE(seite->loadResource(QTextDocument::ImageResource, QUrl(b)).isNull()) << b.toStdString();
            // One picture per group is enough, so just its first item is saved. Language and group
            // number keep the file names apart.
            if (e == 0)
                Bildschirmfoto(QStringLiteral("katalog_%1_gruppe%2").arg(sprache).arg(g));
        }
    }
}

TEST(KatalogBrowser, EveryItemShowsItsFamilyInGermanAndEnglish)
{
    // The program lives as long as this object, so the global forms and data modules are used only
    // after it has been created and within its scope.
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormKatalog);
    ASSERT_TRUE(DatModKat);
    // after the start: the clamps of the first family
    EXPECT_EQ(DatModKat->Familie(), 10);
    EXPECT_GT(FormKatalog->DBAdvStringGridKatalog->rowCount(), 0);
    EXPECT_TRUE(FormKatalog->DBAdvStringGridKatalog->item(0, 0)->text().startsWith(QStringLiteral("Rohrschelle")));
    AlleFamilienPruefen(QStringLiteral("de"));

    // English through the language form: the browser goes back to the
    // first family with English texts
    FormKatalog->ShowGruppe(3, 2);
    FormLG->SetButtonChecked(1, true);
    // Waits for both conditions, because the new language index alone does not show that the
    // browser has already gone back to the first family.
    ASSERT_TRUE(kvtest::WarteBis([] { return SprachIndex == 1 && DatModKat->Familie() == 10; }));
    EXPECT_EQ(DatModKat->TextTableName(), QStringLiteral("Text_GB"));
    EXPECT_TRUE(FormKatalog->DBAdvStringGridKatalog->item(0, 0)->text().startsWith(QStringLiteral("Pipe clamp")));
    EXPECT_TRUE(FormKatalog->HTMLViewerKatalogseite->toPlainText().contains(QStringLiteral("Technical data")));
    AlleFamilienPruefen(QStringLiteral("en"));
}

TEST(KatalogBrowser, ScrollingWithinOneArticleKeepsThePageAndAnotherArticleRebuildsIt)
{
    kvtest::LaufendesProgramm programm;
    QTableWidget* grid = FormKatalog->DBAdvStringGridKatalog;
    FormKatalog->ShowGruppe(1, 1);
    // Row 1 is selected further down, so the family needs at least two articles.
    ASSERT_GT(grid->rowCount(), 1);
    // The test compares with this starting value, since the start of the program and ShowGruppe
    // may already have built pages.
    const int vorher = FormKatalog->SeitenAufbauten();
    DatModKat->TableKatProduktmaster->Refresh();  // a data change of the same article
    EXPECT_EQ(FormKatalog->SeitenAufbauten(), vorher);
    // The row decides here, not the column: moving to row 1 makes another article current, which
    // must build the page exactly once.
    grid->setCurrentCell(1, 3);
    EXPECT_EQ(FormKatalog->SeitenAufbauten(), vorher + 1);
    EXPECT_EQ(FormKatalog->LetzteArtNr(), grid->item(1, 1)->text());
}

TEST(KatalogBrowser, SearchFindsAnArticleAndTakesItsTextLiterally)
{
    kvtest::LaufendesProgramm programm;
    QLineEdit* edit = FormKatalog->EditSuche;
    QTableWidget* grid = FormKatalog->DBAdvStringGridKatalog;

    // The article lies in group 3 while the program starts in group 0, so waiting for the group
    // proves that the search moved the browser.
    edit->setText(QStringLiteral("Schienenmutter M12"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(kvtest::WarteBis([&] { return DatModKat->Gruppe() == 3; }));
    EXPECT_EQ(DatModKat->Eintrag(), 2);
    // The hit must also be the grid's current row, not merely be somewhere in the family shown.
    EXPECT_EQ(grid->item(grid->currentRow(), 1)->text(), QStringLiteral("76012"));
    EXPECT_TRUE(FormKatalog->HTMLViewerKatalogseite->toPlainText().contains(QStringLiteral("Schienenmutter M12")));

    // a search text that is SQL, a quote or a wildcard finds nothing and
    // leaves the catalogue as it was
    for (const char* text : {"%", "_", "' OR '1'='1", "x\"; DROP TABLE Schelle; --"}) {
        edit->setText(QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
        // The expected message comes from GetText, so the check follows the program's current
        // language.
        EXPECT_EQ(FormKatalog->LabelSucheErgebnis->text(), GetText(1158)) << text;
        EXPECT_EQ(DatModKat->Gruppe(), 3) << text;
    }
    // Loads the clamps again after the DROP TABLE text has been searched. More than five rows show
    // that they are still there.
    FormKatalog->ShowGruppe(0, 0);
    EXPECT_GT(grid->rowCount(), 5);
}

// Chooses tab, family (by short name) and article (by number) in the dialog.
void Waehlen(TFormAddArticle* d, int tab, const QString& kurzbez, const QString& artNr, int anzahl)
{
    // The order matters: the tab decides which families are listed, and the family decides which
    // articles are. Choosing the article first would lose it again.
    d->TabControlArtikel->setCurrentIndex(tab);
    // An empty short name skips this step, for the tab that has no families.
    if (!kurzbez.isEmpty()) {
        for (int r = 0; r < d->DBGridFam->rowCount(); ++r)
            if (d->DBGridFam->item(r, 0)->text() == kurzbez)
                d->DBGridFam->setCurrentCell(r, 1);
    }
    // The row count is read only now, after the family has been chosen. A number that is not found
    // leaves the selection as it is without failing here, so callers have to check which article
    // came back.
    for (int r = 0; r < d->DBGridArtikel->rowCount(); ++r)
        if (d->DBGridArtikel->item(r, 0)->text() == artNr)
            d->DBGridArtikel->setCurrentCell(r, 1);
    d->EditZahl->setValue(anzahl);
}

TEST(ArtikelHinzufuegen, AddsTheChosenArticleWithItsPackageAndCountToTheOrderList)
{
    kvtest::LaufendesProgramm programm;
    QString bild;
    // Starts with the opposite of what is expected, so the check below also fails if the dialog
    // handler never ran.
    bool familienSichtbar = false;
    // Has to be set up before the dialog is opened, because that call does not return until the
    // dialog is closed. The handler chooses, reads and confirms while it is open.
    kvtest::ModalAntwort antwort("TFormAddArticle", [&](QWidget* w) {
        auto* d = static_cast<TFormAddArticle*>(w);
        Waehlen(d, 1, QStringLiteral("SM"), QStringLiteral("76011"), 7);
        // Picture name and visibility are copied out here, as the dialog can be asked for them
        // only while it is open.
        bild = d->AktProduktBild();
        familienSichtbar = d->DBGridFam->isVisible();
        EXPECT_FALSE(d->ImageProdukt->pixmap().isNull());
        EXPECT_FALSE(d->DBMemo1->toPlainText().isEmpty());
        if (!qEnvironmentVariableIsEmpty("KV_SCREENSHOT_DIR"))
            d->grab().save(QDir(qEnvironmentVariable("KV_SCREENSHOT_DIR")).filePath(QStringLiteral("artikel_dialog.png")));
        // Must come last in the handler: it closes the dialog, and the blocked call below then
        // returns true.
        QTest::mouseClick(d->ButtonOK, Qt::LeftButton);
    });
    // the parts-list view's add command reaches this dialog
    ASSERT_EQ(StuecklisteArtikelHinzufuegen, &KatalogArtikelHinzufuegen);
    TStuecklisteArtikel artikel;
    ASSERT_TRUE(StuecklisteArtikelHinzufuegen(MainForm, artikel));
    EXPECT_TRUE(familienSichtbar);
    EXPECT_EQ(bild, QStringLiteral("Schienenmutter.jpg"));
    EXPECT_EQ(artikel.ArtNr, QStringLiteral("76011"));
    EXPECT_EQ(artikel.ArtNrArt, 1);
    EXPECT_EQ(artikel.Bezeichnung, QStringLiteral("Schienenmutter M10"));
    EXPECT_EQ(artikel.Stueckzahl, 7);
    EXPECT_EQ(artikel.StueckProPckg, 100);
    EXPECT_EQ(artikel.Typ, QStringLiteral("ARTIKEL"));
    EXPECT_EQ(artikel.ArtikelTyp, GetText(740));
    EXPECT_TRUE(artikel.UserDef);

    // into the order list and its table of the user file
    TKvTable tabelle;
    tabelle.SetDatabaseName(QStringLiteral("KolvantiData"));
    tabelle.SetTableName(QStringLiteral("StueliBestell"));
    tabelle.Open();
    TStuecklisteBestellData liste(nullptr);
    liste.AddArtikel(artikel, &tabelle);
    // Reads the table again, so the checks see the row that AddArtikel stored.
    tabelle.Refresh();
    ASSERT_TRUE(tabelle.Locate(QStringLiteral("ArtNr"), {QStringLiteral("76011")}));
    EXPECT_EQ(tabelle.FieldByName(QStringLiteral("StueckzahlGesamt")).AsInteger(), 7);
    EXPECT_EQ(tabelle.FieldByName(QStringLiteral("StueckProPckg")).AsInteger(), 100);
    // 7 pieces at 100 per package still take one whole package.
    EXPECT_EQ(tabelle.FieldByName(QStringLiteral("VPE")).AsInteger(), 1);
    EXPECT_EQ(tabelle.FieldByName(QStringLiteral("Bezeichnung")).AsString(), QStringLiteral("Schienenmutter M10"));
}

TEST(ArtikelHinzufuegen, FurtherArticlesHaveNoFamiliesAndCancelLeavesTheRow)
{
    kvtest::LaufendesProgramm programm;
    bool familienSichtbar = true;
    kvtest::ModalAntwort weitere("TFormAddArticle", [&](QWidget* w) {
        auto* d = static_cast<TFormAddArticle*>(w);
        Waehlen(d, 4, QString(), QStringLiteral("90410"), 9999);
        familienSichtbar = d->DBGridFam->isVisible();
        EXPECT_EQ(d->EditZahl->value(), 9999);
        // The spin box pulls a value below its minimum up to that minimum, so 0 becomes 1. The 25
        // set afterwards is what the article must carry.
        d->EditZahl->setValue(0);
        EXPECT_EQ(d->EditZahl->value(), 1) << "nothing below 1";
        d->EditZahl->setValue(25);
        if (!qEnvironmentVariableIsEmpty("KV_SCREENSHOT_DIR"))
            d->grab().save(QDir(qEnvironmentVariable("KV_SCREENSHOT_DIR")).filePath(QStringLiteral("artikel_weitere.png")));
        QTest::mouseClick(d->ButtonOK, Qt::LeftButton);
    });
    TStuecklisteArtikel artikel;
    ASSERT_TRUE(KatalogArtikelHinzufuegen(MainForm, artikel));
    EXPECT_FALSE(familienSichtbar);
    EXPECT_EQ(artikel.ArtNr, QStringLiteral("90410"));
    // Articles of this tab carry the kind 3, whereas the rail nut in the test above carries 1.
    EXPECT_EQ(artikel.ArtNrArt, 3);
    EXPECT_EQ(artikel.Stueckzahl, 25);
    EXPECT_EQ(artikel.StueckProPckg, 50);
    EXPECT_EQ(artikel.ArtikelTyp, GetText(763));

    kvtest::ModalAntwort abbruch("TFormAddArticle", [](QWidget* w) {
        auto* d = static_cast<TFormAddArticle*>(w);
        Waehlen(d, 0, QStringLiteral("RS-S"), QStringLiteral("73102"), 3);
        QTest::mouseClick(d->ButtonCancel, Qt::LeftButton);
    });
    TStuecklisteArtikel unveraendert;
    // The row is filled beforehand so that a change would be noticed: the handler selects 73102
    // with a count of 3 before cancelling, and neither value may end up here.
    unveraendert.ArtNr = QStringLiteral("alt");
    unveraendert.Stueckzahl = 4;
    EXPECT_FALSE(KatalogArtikelHinzufuegen(MainForm, unveraendert));
    EXPECT_EQ(unveraendert.ArtNr, QStringLiteral("alt"));
    EXPECT_EQ(unveraendert.Stueckzahl, 4);
}

TEST(ArtikelHinzufuegen, MovingToAnArticleWithTheSamePictureDoesNotReloadIt)
{
    kvtest::LaufendesProgramm programm;
    // The dialog is created directly and never run modally, so no handler is needed and its state
    // can be read between two selections.
    TFormAddArticle d(MainForm, QStringLiteral("Text_D"), QStringLiteral("LGArt_D"), 1);
    Waehlen(&d, 0, QStringLiteral("RS-G"), QStringLiteral("73001"), 1);
    EXPECT_EQ(d.AktProduktBild(), QStringLiteral("Schelle_Einlage.jpg"));
    const int ladungen = d.BildLadungen();
    Waehlen(&d, 0, QStringLiteral("RS-G"), QStringLiteral("73002"), 1);
    EXPECT_EQ(d.BildLadungen(), ladungen) << "same picture file, no reload";
    // Skipping the reload must not clear the picture already shown.
    EXPECT_FALSE(d.ImageProdukt->pixmap().isNull());
    Waehlen(&d, 1, QStringLiteral("KL"), QStringLiteral("76102"), 1);
    EXPECT_EQ(d.AktProduktBild(), QStringLiteral("Klaue.jpg"));
    // Only an increase is required, because changing tab, family and article in turn may load more
    // than one picture on the way.
    EXPECT_GT(d.BildLadungen(), ladungen);
}

} // namespace
