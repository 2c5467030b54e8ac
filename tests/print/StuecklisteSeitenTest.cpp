// The order tables of a parts list as a report part.

#include "DruckUmgebung.h"

#include "UStuecklisteSeiten.h"

using namespace drucktest;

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
    liste.SetAnzahlTrassen(3);
    const int g = liste.AddGruppe(QStringLiteral("Schienen & Zubehör"), 0, 1, nullptr);
    const int b = liste.AddArtikelWerte(QStringLiteral("Schiene"), QStringLiteral("ARTIKEL"), QStringLiteral("2000"), 1, g,
                                        QStringLiteral("Schraube M10"), 4, QString(), 0, 2, 0, 4, false, nullptr);
    liste.AddArtikelWerte(QStringLiteral("Schiene"), QStringLiteral("ARTIKEL"), QStringLiteral("1000"), 1, g,
                          QStringLiteral("Schiene 41/41 <2,5>"), 2, QString(), 0, 1, 1000, 0, false, nullptr);
    liste.SetStueckDifferenz(b, -2, nullptr);

    const auto teil = HtmlBestellTabelle(liste, QStringLiteral("Trasse 1"));
    const QString text = teil->Text();
    EXPECT_FALSE(text.contains(QStringLiteral("Schienen &amp; Zubehör")));  // headings appear in neither table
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
