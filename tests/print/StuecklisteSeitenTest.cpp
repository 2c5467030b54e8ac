// The order tables of a parts list as a report part.

#include "tests/print/DruckUmgebung.h"

#include "platform/KvError.h"
#include "results/UStuecklisteSeiten.h"

using namespace drucktest;

// Stueckzahl is the total over the routes, so 12 pieces on 3 routes read "3 x 4", and a correction
// of -2 is appended as " - 2" instead of being worked in. For a user-defined article the route
// count plays no part and the correction is added: 5 + 2 gives "7". That also holds with 0 routes,
// where 7 - 1 gives "6" and there is nothing to divide by.
TEST(BestellStueckzahl, RoutesTimesPiecesWithTheUsersCorrection)
{
    struct Fall {
        int stueck, differenz, trassen;
        bool user;
        const char* text;
    };
    const Fall faelle[] = {
        {12, 0, 3, false, "3 x 4"}, {12, -2, 3, false, "3 x 4 - 2"}, {12, 1, 3, false, "3 x 4 + 1"},
        {5, 0, 3, true, "5"},       {5, 2, 3, true, "7"},            {7, -1, 0, false, "6"},
    };
    for (const Fall& f : faelle) {
        TStuecklisteArtikel a;
        a.Stueckzahl = f.stueck;
        a.StueckDifferenz = f.differenz;
        a.UserDef = f.user;
        EXPECT_EQ(BestellStueckzahlText(a, f.trassen), QString::fromLatin1(f.text)) << f.text;
    }
}

TEST_F(DruckTest, OrderTablesListTheRowsBelowTheHeadingsWithTotalsAndPackages)
{
    TStuecklisteBestellData liste(nullptr);
    // Must come before the articles are added: pieces are passed per route and stored as a total,
    // so 4 pieces become 12 here.
    liste.SetAnzahlTrassen(3);
    const int g = liste.AddGruppe(QStringLiteral("Schienen & Zubehör"), 0, 1, nullptr);
    // The screw has sort number 2 and a package size of 4. The returned handle is needed for the
    // correction further down.
    const int b = liste.AddArtikelWerte(QStringLiteral("Schiene"), QStringLiteral("ARTIKEL"), QStringLiteral("2000"), 1, g,
                                        QStringLiteral("Schraube M10"), 4, QString(), 0, 2, 0, 4, false, nullptr);
    // Added second but with sort number 1, so it must come out first. The angle brackets in its
    // name show whether text is escaped for HTML. It has a length of 1000 and no package size.
    liste.AddArtikelWerte(QStringLiteral("Schiene"), QStringLiteral("ARTIKEL"), QStringLiteral("1000"), 1, g,
                          QStringLiteral("Schiene 41/41 <2,5>"), 2, QString(), 0, 1, 1000, 0, false, nullptr);
    // Lowers the screw's total from 3 x 4 = 12 to 10, the number from which the packages are
    // worked out.
    liste.SetStueckDifferenz(b, -2, nullptr);

    const auto teil = HtmlBestellTabelle(liste, QStringLiteral("Trasse 1"));
    const QString text = teil->Text();
    EXPECT_FALSE(text.contains(QStringLiteral("Schienen &amp; Zubehör")));  // headings appear in neither table
    // Placeholders in the page templates are written between double hashes, so a remaining "##"
    // would mean that one was not filled.
    EXPECT_FALSE(text.contains(QStringLiteral("##")));
    // display order: sort number first; running numbers from 1 in each table
    EXPECT_TRUE(text.contains(QStringLiteral("<tr><td>1</td><td class=\"text\">1000</td><td class=\"text\">Schiene 41/41 &lt;2,5&gt;</td><td>3 x 2</td><td>6</td></tr>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<tr><td>2</td><td class=\"text\">2000</td><td class=\"text\">Schraube M10</td><td>3 x 4 - 2</td><td>10</td></tr>")));
    // packaging units: 10 pieces by 4 need 3 packages; none without a package size
    EXPECT_TRUE(text.contains(QStringLiteral("<tr><td>2</td><td class=\"text\">2000</td><td class=\"text\">Schraube M10</td><td>4 Stk.</td><td>3</td></tr>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<tr><td>1</td><td class=\"text\">1000</td><td class=\"text\">Schiene 41/41 &lt;2,5&gt;</td><td></td><td></td></tr>")));
    EXPECT_LT(text.indexOf(ErgebnisText(900)), text.indexOf(ErgebnisText(908)));
}

namespace {

// Two groups; the first with an inner heading and two articles.
void Fuelle(TStuecklisteData& liste)
{
    // Set first because the pieces below are multiplied by it on adding: 4 become 12 and 2 become
    // 6.
    liste.SetAnzahlTrassen(3);
    const int g1 = liste.AddGruppe(QStringLiteral("Traeger"), 0, 1, nullptr);
    // Passing the handle g1 as parent puts this heading below the first group; parent 0 makes a
    // top row.
    const int h = liste.AddGruppe(QStringLiteral("Traeger 1"), g1, 1, nullptr);
    liste.AddArtikelWerte(QStringLiteral("Schiene"), QStringLiteral("ARTIKEL"), QStringLiteral("1000"), 1, h,
                          QStringLiteral("Schiene 41/41"), 4, QString(), 0, 1, 1200, 0, false, nullptr);
    // An article with 0 pieces, for the case in which the number columns stay empty.
    liste.AddArtikelWerte(QStringLiteral("Schiene"), QStringLiteral("ARTIKEL"), QStringLiteral("3000"), 1, h,
                          QStringLiteral("Rohrschelle"), 0, QString(), 0, 2, 0, 0, false, nullptr);
    const int g2 = liste.AddGruppe(QStringLiteral("Stiele"), 0, 2, nullptr);
    // The same article number as in the first group, but with length 1000 instead of 1200.
    liste.AddArtikelWerte(QStringLiteral("Schiene"), QStringLiteral("ARTIKEL"), QStringLiteral("1000"), 1, g2,
                          QStringLiteral("Schiene 41/41"), 2, QString(), 0, 1, 1000, 0, false, nullptr);
}

}  // namespace

TEST_F(DruckTest, AssemblyListOpensATablePerTopRowAndNumbersOnlyInnerHeadings)
{
    TStuecklisteMontageData liste(nullptr);
    Fuelle(liste);
    const QString text = HtmlMontageSt(liste, QStringLiteral("Trasse <Nord>"), true)->Text();
    EXPECT_FALSE(text.contains(QStringLiteral("##")));
    EXPECT_TRUE(text.contains(QStringLiteral("Trasse &lt;Nord&gt;")));
    // One table for each top row; the inner heading "Traeger 1" must not open a third.
    EXPECT_EQ(text.count(QStringLiteral("<table class=\"liste\"")), 2);
    EXPECT_LT(text.indexOf(QStringLiteral("<h2>Traeger</h2>")), text.indexOf(QStringLiteral("<h2>Stiele</h2>")));
    // The inner heading gets number 1 although the top row "Traeger" precedes it, so top rows are
    // left out of the numbering. They appear only as h2 titles above their tables.
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"kopf\">1</td><td class=\"kopf\"></td><td class=\"kopf\" colspan=\"4\">Traeger 1</td>")));
    // Article rows have an empty number cell. The 4 pieces on 3 routes appear as "3 x 4", followed
    // by the length 1200 and the total 12.
    EXPECT_TRUE(text.contains(QStringLiteral("<tr><td></td><td class=\"text\">1000</td><td class=\"text\">Schiene 41/41</td><td>3 x 4</td><td>1200</td><td>12</td></tr>")))
        << text.toStdString();
    // no pieces: count, length and total stay empty
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"text\">Rohrschelle</td><td></td><td></td><td></td>")));
}

TEST_F(DruckTest, AssemblyListWithoutANumberOfRoutesShowsThePlainCount)
{
    TStuecklisteMontageData liste(nullptr);
    Fuelle(liste);
    // The stored total of 12 stays as it is when the route number is set to 0 afterwards. It
    // cannot be split into routes times pieces any more, so the count column shows the same 12 as
    // the total.
    liste.SetAnzahlTrassen(0);  // a list that was never generated
    EXPECT_TRUE(HtmlMontageSt(liste, QString(), false)->Text().contains(QStringLiteral("<td>12</td><td>1200</td><td>12</td>")));
}

TEST_F(DruckTest, ProjectOrderListHasACountRowAndTablesPerRouteAndTheMergedTotalLast)
{
    TStuecklisteBestellData a(nullptr), b(nullptr);
    Fuelle(a);
    Fuelle(b);
    // Changes only the route number of the second list, so that its count row can be told apart
    // from that of the first, which stays at 3.
    b.SetAnzahlTrassen(2);
    const QString text = HtmlBestellGesamtSt(QStringLiteral("Klinikum"), {{QStringLiteral("Nord"), &a}, {QStringLiteral("Süd"), &b}})->Text();
    EXPECT_FALSE(text.contains(QStringLiteral("##")));
    EXPECT_EQ(text.count(ErgebnisText(896)), 2);
    const qsizetype nord = text.indexOf(ErgebnisText(895) + QStringLiteral(" 1 - Nord"));
    const qsizetype sued = text.indexOf(ErgebnisText(895) + QStringLiteral(" 2 - Süd"));
    const qsizetype gesamt = text.indexOf(ErgebnisText(898) + QStringLiteral(" - Klinikum"));
    // indexOf returns -1 for a missing text, which would pass as "before" the next one. With nord
    // at least 0, the two comparisons below also prove that the other headings were found.
    EXPECT_GE(nord, 0);
    EXPECT_LT(nord, sued);
    EXPECT_LT(sued, gesamt);
    // The first 2 is the list's position in the document, the second the number of routes set
    // above.
    EXPECT_TRUE(text.contains(ErgebnisText(897) + QStringLiteral(" 2 - Süd</td><td class=\"wert\">2 ")));
}

TEST_F(DruckTest, PrintFileWritesTheListPagesFromTheRoutesGeneratedLists)
{
    // A project that has generated lists. It keeps ownership of both, hands out plain pointers and
    // logs each request as route index and list kind, with true for the order list.
    struct MitListen : TestProjekt {
        TStuecklisteMontageData Montage{nullptr};
        TStuecklisteBestellData Bestell{nullptr};
        std::vector<std::pair<int, bool>> Abgefragt;
        const TStuecklisteData* GenerierteStueckliste(int Index, bool B) override
        {
            Abgefragt.emplace_back(Index, B);
            return B ? static_cast<const TStuecklisteData*>(&Bestell) : &Montage;
        }
    } projekt;
    Fuelle(projekt.Montage);
    Fuelle(projekt.Bestell);
    // Removes the fixture's writers, so that the list pages have to be built from the project's
    // own lists.
    SetStuecklistenSchreiber(DruckMontageliste, false, {});
    SetStuecklistenSchreiber(DruckBestellliste, false, {});
    SetStuecklistenSchreiber(DruckBestellliste, true, {});
    auto o = projekt.CreatePrintOptions();
    o->Trassen[0].Options = 4;
    o->Trassen[1].Options = 8;
    o->ProjektOptions = 8;
    WritePrintFile(projekt, *o);
    const QString text = Lies(HtmlDir() + QStringLiteral("print.htm"));
    // Route 0 is asked for its assembly list and route 1 for its order list. The project's order
    // list then asks both routes again, including route 0, whose own order list was not chosen.
    EXPECT_EQ(projekt.Abgefragt, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {0, true}, {1, true}}));
    // A route is activated for each list taken from it, which gives the same sequence 0, 1, 0, 1
    // as the requests.
    EXPECT_EQ(projekt.Aktiviert, (std::vector<int>{0, 1, 0, 1}));  // the last route stays active
    EXPECT_TRUE(text.contains(ErgebnisText(885)));                     // the assembly list
    EXPECT_TRUE(text.contains(ErgebnisText(895) + QStringLiteral(" 2 - Trasse 2")));
    EXPECT_TRUE(text.contains(ErgebnisText(898) + QStringLiteral(" - Klinikum Nord")));
    EXPECT_FALSE(text.contains(QStringLiteral("##")));

    TestProjekt ohne;  // routes without lists
    // The plain TestProjekt does not override GenerierteStueckliste and the writers are still
    // removed, so the chosen list has no source and the run must end with an exception.
    EXPECT_THROW(WritePrintFile(ohne, *o), EKolvanti);
}
