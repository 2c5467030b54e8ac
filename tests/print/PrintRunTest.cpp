// The print run without windows: the choices, the grid of the choice, the
// print document, the header data of the preview and the run when the
// preview library is missing.

#include "tests/print/DruckUmgebung.h"

#include "platform/KvError.h"
#include "common/NuvradoTools.h"
#include "base/UTools.h"

#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QRegularExpression>

#include <filesystem>

using namespace drucktest;

namespace {

// Turns an exception into its message and a normal return into "(none)", so one equality check
// covers both outcomes. Something thrown that is not a std::exception passes through to the test
// framework.
QString FehlerText(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(none)");
}

}  // namespace

TEST(PrintOption, IndexesOutsideTheEntriesRaiseTheirMessages)
{
    TPrintOption o(2);
    TTrasseOptions rec;
    // With two entries the valid indexes are 0 and 1, so -1 and 2 are the nearest values outside
    // on either side.
    for (int i : {-1, 2}) {
        EXPECT_EQ(FehlerText([&] { o.GetPrintOptions(i, rec); }), QStringLiteral("Der Index wurde bei GetPrintOptions überschritten"));
        EXPECT_EQ(FehlerText([&] { o.SetPrintOptions(i, rec); }), QStringLiteral("Der Index wurde bei SetPrintOptions überschritten"));
        // NothingSelected is expected to fail with the message of GetPrintOptions, not with one of
        // its own.
        EXPECT_EQ(FehlerText([&] { (void)o.NothingSelected(i); }), QStringLiteral("Der Index wurde bei GetPrintOptions überschritten"));
    }
    EXPECT_EQ(TPrintOption(0).Count(), 0);
}

TEST(PrintOption, NothingSelectedOnlyWithoutFlagsOrWhenMerelyNotAvailable)
{
    // The options are bits: 1 prints cover and fixing pages, 2 marks the route as not available, 4
    // is the assembly list and 8 the order list. Bit 2 alone is no choice, but 2 | 4 = 6 is one,
    // because the lists can still be printed for such a route.
    const std::pair<std::uint8_t, bool> faelle[] = {{0, true}, {2, true}, {1, false}, {4, false},
                                                    {8, false}, {2 | 4, false}, {2 | 8, false}, {1 | 4 | 8, false}};
    TPrintOption o(1);
    for (const auto& [flags, nichts] : faelle) {
        o.SetPrintOptions(0, {QStringLiteral("T"), flags});
        EXPECT_EQ(o.NothingSelected(0), nichts) << int(flags);
    }
}

TEST(PrintObj, NeedsAProject)
{
    EXPECT_EQ(FehlerText([] { TPrintObj p(nullptr); }),
              QStringLiteral("Das Druckmodul muss mit einem Projekt initialisiert werden"));
}

TEST(DruckauswahlRaster, FillAndReadKeepTheChoicesAndTheUnavailableRoute)
{
    TPrintOption o(3);
    // In the grid, columns 1, 2 and 3 carry the bits 1, 4 and 8. Row 0 is the header, rows 1 to 3
    // are the routes and row 4 is the project, which gives the five rows expected below.
    o.Trassen = {{QStringLiteral("A"), 1 | 8}, {QStringLiteral("B"), 2 | 4}, {QStringLiteral("C"), 2}};
    o.ProjektOptions = 8;
    TDruckauswahlRaster g;
    g.FillGrid(o);
    ASSERT_EQ(g.RowCount(), 5);
    EXPECT_FALSE(g.Cell(1, 2).HatBox);  // not available: no data box
    // CanEditCell takes the row first, whereas Cell takes the column first: this is the same cell
    // as Cell(1, 2) above.
    EXPECT_FALSE(g.CanEditCell(2, 1));
    EXPECT_TRUE(g.CanEditCell(2, 2));
    EXPECT_FALSE(g.CanEditCell(4, 1));  // project row: only the order list
    EXPECT_TRUE(g.CanEditCell(4, 3));
    EXPECT_FALSE(g.CanEditCell(0, 1));

    TPrintOption zurueck(3);
    // The names and route bits are copied beforehand, so ReadGrid has to leave them intact, bit 2
    // included. ProjektOptions is not copied, so the 8 checked below has to come from the grid.
    zurueck.Trassen = o.Trassen;
    g.ReadGrid(zurueck);
    EXPECT_EQ(zurueck.Trassen[0].Options, 1 | 8);
    EXPECT_EQ(zurueck.Trassen[1].Options, 2 | 4);
    EXPECT_EQ(zurueck.Trassen[2].Options, 2);
    EXPECT_EQ(zurueck.Trassen[1].Name, QStringLiteral("B"));
    EXPECT_EQ(zurueck.ProjektOptions, 8);
    EXPECT_TRUE(zurueck.NothingSelected(2));
    EXPECT_FALSE(zurueck.NothingSelected(1));  // its assembly list counts
}

TEST(DruckauswahlRaster, HeaderAndTitleClicksToggleWholeColumnsAndRows)
{
    TPrintOption o(2);
    // Takes away the box in column 1 of row 2, which the later steps rely on.
    o.Trassen[1].Options = 2;
    TDruckauswahlRaster g;
    g.FillGrid(o);
    EXPECT_FALSE(g.AnyChecked());

    // ClickCell takes row and column, so (0, 3) is the header of column 3. With two routes the
    // project is row 3, and the loop covers all three boxes.
    g.ClickCell(0, 3);  // all order lists, the project's included
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(g.Cell(3, r).Haken) << r;
    // The whole column is ticked now, so the same click clears it.
    g.ClickCell(0, 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_FALSE(g.Cell(3, r).Haken) << r;

    g.SetChecked(2, 1, true);  // partly ticked column: a click ticks all
    g.ClickCell(0, 2);
    EXPECT_TRUE(g.Cell(2, 1).Haken);
    EXPECT_TRUE(g.Cell(2, 2).Haken);
    EXPECT_FALSE(g.Cell(2, 3).HatBox);  // the project row has none there
    // Route 2 and the project row have no box in column 1, so this single tick already fills the
    // column.
    g.SetChecked(1, 1, true);  // every box of column 1 ticked: a click clears
    g.ClickCell(0, 1);
    EXPECT_FALSE(g.Cell(1, 1).Haken);

    // Row 2 is partly ticked at this point: column 2 is still set from the header click above,
    // column 3 was cleared. The title click therefore ticks both.
    g.ClickCell(2, 0);  // the row of the unavailable route
    EXPECT_TRUE(g.Cell(2, 2).Haken);
    EXPECT_TRUE(g.Cell(3, 2).Haken);
    EXPECT_FALSE(g.Cell(1, 2).HatBox);

    TDruckauswahlRaster vorher = g;
    g.ClickCell(0, 0);  // top-left: nothing
    g.ClickCell(1, 2);  // a box cell itself is no title
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g.Cell(c, r).Haken, vorher.Cell(c, r).Haken);
}

TEST(DruckauswahlRaster, ProjectWithoutRoutesHasHeaderAndProjectRowOnly)
{
    TPrintOption o(0);
    TDruckauswahlRaster g;
    g.FillGrid(o);
    ASSERT_EQ(g.RowCount(), 2);
    EXPECT_FALSE(g.AnyChecked());
    // Without routes the project is row 1, and a click on its title ticks its only box, the order
    // list, which ReadGrid returns as 8.
    g.ClickCell(1, 0);
    EXPECT_TRUE(g.AnyChecked());
    g.ReadGrid(o);
    EXPECT_EQ(o.ProjektOptions, 8);
}

TEST_F(DruckTest, HeaderValuesComeFromTheOneRouteWithSomethingToPrint)
{
    struct Fall {
        std::uint8_t a, b, projekt;
        int trasse;
    };
    // A route counts when it has a bit other than 2. In {2 | 8, 2, 8} only the first route does,
    // so its header is used even though the project list is printed as well. Two counting routes,
    // as in {1, 8, 0}, or none give -1, the project.
    const Fall faelle[] = {
        {1, 0, 0, 0}, {0, 4, 0, 1}, {2 | 8, 2, 8, 0}, {1, 8, 0, -1}, {0, 0, 8, -1}, {2, 2, 8, -1},
    };
    TPrintObj p(&Projekt);
    for (const Fall& f : faelle) {
        // The options are changed on the same print object, so KopfTrasse and PreviewData must
        // work from the current choice on each call.
        p.Options->Trassen[0].Options = f.a;
        p.Options->Trassen[1].Options = f.b;
        p.Options->ProjektOptions = f.projekt;
        EXPECT_EQ(p.KopfTrasse(), f.trasse) << int(f.a) << " " << int(f.b);
        const TPreviewData d = p.PreviewData();
        // Value 3 is the entry in which Kopfwerte names the route or the project.
        EXPECT_EQ(d.HeaderValues[3], f.trasse < 0 ? QStringLiteral("Projekt") : QStringLiteral("Trasse %1").arg(f.trasse + 1));
    }
    const TPreviewData d = p.PreviewData();
    EXPECT_EQ(d.HtmlFile, HtmlDir() + QStringLiteral("print.htm"));
    EXPECT_EQ(d.ProjectFile, Projekt.FileName());
    EXPECT_EQ(d.Reserved, 1);
    // The five labels are the consecutive result texts 698 to 702, each with a colon added.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.HeaderLabels[std::size_t(i)], ErgebnisText(698 + i) + QLatin1Char(':'));
}

TEST_F(DruckTest, VersionTextIsTheStampedVersionWithoutTheStartCounters)
{
    QFile exe(ProgrammPfad + QStringLiteral("Kolvanti"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.write("\x7f" "ELF...@(#)KOLVANTI-FILEVERSION 3.1.0.402\n...");
    exe.close();
    // The counters are globals shared with other tests, so their values are saved here and put
    // back at the end. With 17 and 123 set, a counter that got into the text would break the
    // comparison.
    const int alt[] = {Counter, LoadCounter, SaveCounter};
    Counter = 17;
    LoadCounter = 0;
    SaveCounter = 123;
    EXPECT_EQ(DruckVersionText(), QStringLiteral("Kolvanti 3.1 Build 402"));
    Counter = alt[0];
    LoadCounter = alt[1];
    SaveCounter = alt[2];
}

TEST_F(DruckTest, PrintFileHoldsTheChosenPartsInRouteOrder)
{
    TPrintOption o(2);
    o.Trassen[0].Options = 1 | 4;
    o.Trassen[1].Options = 8;
    o.ProjektOptions = 8;
    ASSERT_NO_THROW(WritePrintFile(Projekt, o));
    const QString text = Lies(HtmlDir() + QStringLiteral("print.htm"));
    // Bit 1 of route 1 yields the cover and five fixing parts, three beams and two posts, and bit
    // 4 its assembly list. Route 2 has only bit 8 and adds nothing but its order list. The
    // project's list closes the document.
    EXPECT_EQ(Titel(text), (QStringList{QStringLiteral("Deckblatt 1"), QStringLiteral("Befestigung Beam 1"),
                                        QStringLiteral("Befestigung Beam 2"), QStringLiteral("Befestigung Beam 3"),
                                        QStringLiteral("Befestigung Post 1"), QStringLiteral("Befestigung Post 2"),
                                        QStringLiteral("Montageliste 1"), QStringLiteral("Bestellliste 2"),
                                        QStringLiteral("Projektbestellliste")}));
    EXPECT_EQ(Projekt.Aktiviert, (std::vector<int>{0, 1}));
    EXPECT_TRUE(text.contains(QStringLiteral("#FFFFFF")));
    EXPECT_FALSE(text.contains(QStringLiteral("<screen>")));
    EXPECT_FALSE(text.contains(QStringLiteral("##Body##"), Qt::CaseInsensitive));
    // pictures at print resolution, sized in inches
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(width: \d+\.\d{7}in)"))));
    // WritePrintFile leaves its pictures in the folder, since the document refers to them by file
    // name.
    EXPECT_FALSE(QDir(HtmlDir()).entryList({QStringLiteral("*.gif")}, QDir::Files).isEmpty());
    // the pictures are drawn and written on workers: the document is
    // written once each of them is
    const auto geschrieben = std::filesystem::last_write_time((HtmlDir() + QStringLiteral("print.htm")).toStdString());
    int bilder = 0;
    static const QRegularExpression img(QStringLiteral(R"re(<img src="([^"]+)")re"));
    // Each picture named in the document must load and must not be newer than the document. Equal
    // times are accepted, since two files written in quick succession can get the same time stamp.
    for (auto it = img.globalMatch(text); it.hasNext(); ++bilder) {
        const QString datei = it.next().captured(1);
        EXPECT_FALSE(QImage(datei).isNull()) << datei.toStdString();
        EXPECT_LE(std::filesystem::last_write_time(datei.toStdString()), geschrieben) << datei.toStdString();
    }
    // Without a minimum the loop above would also pass on a document that has no pictures.
    EXPECT_GE(bilder, 3);
}

TEST_F(DruckTest, AFailingPartEndsTheDocumentAndLeavesRemovalWorking)
{
    // With this writer gone, route 2 fails at its assembly list. Route 1 has been written by then,
    // which is why pictures exist although print.htm does not.
    SetStuecklistenSchreiber(DruckMontageliste, false, {});
    TPrintOption o(2);
    o.Trassen[0].Options = 1;
    o.Trassen[1].Options = 4;
    EXPECT_EQ(FehlerText([&] { WritePrintFile(Projekt, o); }), QStringLiteral("Die Stücklistenseite ist noch nicht hinterlegt"));
    EXPECT_FALSE(QFileInfo::exists(HtmlDir() + QStringLiteral("print.htm")));
    const QStringList gifs{QStringLiteral("*.gif")};
    ASSERT_FALSE(QDir(HtmlDir()).entryList(gifs, QDir::Files).isEmpty());
    // Deletion has to work again after the exception; if the hold on the result files survived the
    // failed run, the pictures would stay behind.
    THTMLErgebnis::DeleteResultFiles();  // no longer held back
    EXPECT_EQ(QDir(HtmlDir()).entryList(gifs, QDir::Files), QStringList());
}

TEST_F(DruckTest, CancelledChoiceWritesNothing)
{
    // A choice callback that returns false acts like a cancelled dialog: Print returns false
    // before it activates a route, writes a file or loads the library.
    SetDruckAuswahl([](TPrintOption&) { return false; });
    TPrintObj p(&Projekt);
    EXPECT_FALSE(p.Print());
    EXPECT_TRUE(Projekt.Aktiviert.empty());
    EXPECT_FALSE(QFileInfo::exists(HtmlDir() + QStringLiteral("print.htm")));
    EXPECT_EQ(PreviewLibrary(), nullptr);
}

TEST_F(DruckTest, MissingLibraryEndsThePrintWithItsMessageAndRemovesTheFiles)
{
    QFile ini(ProgrammPfad + QStringLiteral("Translate.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // These three texts make up the message. The percent sign in id237 has to come through
    // unchanged.
    ini.write("[Strings]\nid236=Die Bibliothek\nid237=kann nicht geladen werden (100%).\nid238=Bitte neu installieren.\n");
    ini.close();
    QStringList meldungen;
    SetLoadLibraryMessageHandler([&](const QString& m) { meldungen << m; });
    bool aufgerufen = false;
    SetVorschauAufruf([&](TShowHtmlFileProc, const TPreviewData&) { aufgerufen = true; });
    QStringList geschrieben;
    SetDruckAuswahl([&](TPrintOption& o) {
        // Only route 2 is chosen, so index 1 is the only activation expected below.
        o.Trassen[1].Options = 1;
        return true;
    });
    TPrintObj p(&Projekt);
    // Print returns true although no preview appears: the result tells that the choice was
    // confirmed, not that the library was loaded.
    EXPECT_TRUE(p.Print());
    // The handler holds a reference to the local meldungen and must be removed before the test
    // ends.
    SetLoadLibraryMessageHandler({});

    EXPECT_FALSE(aufgerufen);
    EXPECT_EQ(PreviewLibrary(), nullptr);  // the next print tries again
    ASSERT_EQ(meldungen.size(), 1);
    const QString datei = ProgrammPfad + QStringLiteral("libKolvantiPreview.so");
    // The library's full path is set in quotes between id236 and id237, and id238 ends the
    // message. Only the start and the end are compared, so text in between is allowed.
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die Bibliothek \"") + datei
                                         + QStringLiteral("\" kann nicht geladen werden (100%). ")))
        << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].endsWith(QStringLiteral(" Bitte neu installieren.")));
    EXPECT_EQ(Projekt.Aktiviert, (std::vector<int>{1}));
    // everything written for the print is gone again
    EXPECT_EQ(QDir(HtmlDir()).entryList({QStringLiteral("*.gif"), QStringLiteral("print.htm")}, QDir::Files), QStringList());
}
