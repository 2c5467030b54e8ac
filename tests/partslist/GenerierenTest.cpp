// Generation of the assembly and order lists from fixture structures against
// the fixture catalogue; the expected rows are worked out by hand in the
// comments.

#include "tests/partslist/StuecklisteUmgebung.h"

namespace {

std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EKolvanti& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST_F(StuecklisteTest, AssemblyListOfTheFixtureRoute)
{
    auto R = Fixture();
    auto L = Liste<TStuecklisteMontageData>();
    L->SetAnzahlTrassen(3);
    L->Generate(nullptr);
    EXPECT_TRUE(L->GetVorhanden());
    EXPECT_FALSE(L->GetInTabelle());

    // {SatzNr, ArtNr, ParentNr, count (x 3 routes), SortNr, pieces per package}
    const std::vector<Zeile> Erwartet = {
        {1, "", 0, 0, -1, 0},               // fixing heading
        {2, "71443", 1, 6, 0, 1},           // post rail, 2 posts
        {3, "A10", 1, 12, 2, 0},            // 2 anchors x 2 posts
        {4, "79655", 1, 6, 2, 10},          // post angle x 2
        {5, "90010", 4, 12, 0, 100},        // P-F (form-fit) for the post rail: 2 x 2 posts
        {6, "90110", 4, 12, 0, 50},
        {7, "", 0, 0, 0, 0},                // beam 1
        {8, "71443", 7, 3, 1, 1},
        {9, "79655", 7, 3, 2, 10},          // first end, force-fit
        {10, "90010", 9, 3, 0, 100},        // P-K for the post rail
        {11, "90010", 9, 3, 0, 100},        // P-K for the beam rail
        {12, "79655", 7, 3, 3, 10},         // second end, form-fit
        {13, "90010", 12, 6, 0, 100},       // P-F for the post rail
        {14, "90110", 12, 6, 0, 50},
        {15, "90010", 12, 6, 0, 100},       // P-F for the beam rail
        {16, "90110", 12, 6, 0, 50},
        {17, "", 7, 0, 0, 0},               // clamp 1
        {18, "73010", 17, 3, 4, 20},
        {19, "76010", 17, 3, 6, 50},        // own thread: no pin
        {20, "90110", 19, 3, 6, 50},        // P-S
        {21, "", 7, 0, 1, 0},               // clamp 2
        {22, "73010", 21, 3, 4, 20},
        {23, "775010060", 21, 3, 5, 100},   // threaded pin
        {24, "76020", 21, 3, 6, 100},       // no package
        {25, "", 0, 0, -1, 0},              // intermediate supports, one position set
        {26, "A10", 25, 3, 2, 0},
        {27, "77101", 25, 3, 0, 25},        // the support's own rod
    };
    EXPECT_EQ(Zeilen(*L), Erwartet);

    const auto& A = L->GetArtikelListe();
    ASSERT_EQ(A.size(), Erwartet.size());
    EXPECT_EQ(A[0].ArtikelTyp, QStringLiteral("Befestigung"));
    EXPECT_EQ(A[1].ArtikelTyp, L->ArtikelTypText(2));
    EXPECT_EQ(A[1].Laenge, 650);
    EXPECT_EQ(A[1].Typ, QStringLiteral("ARTIKEL"));
    EXPECT_EQ(A[1].Bezeichnung, QStringLiteral("Schiene 41/41"));
    EXPECT_EQ(A[1].Hint, A[1].Bezeichnung);
    EXPECT_EQ(A[2].ArtikelTyp, GetText(940));
    EXPECT_EQ(A[4].ArtikelTyp, GetText(863));
    EXPECT_EQ(A[4].Bezeichnung, QStringLiteral("Mutter M10"));
    EXPECT_EQ(A[4].ArtNrArt, 3);
    EXPECT_EQ(A[4].Icon, 1);
    EXPECT_EQ(A[6].ArtikelTyp, L->ArtikelTypText(3) + QStringLiteral(" 1"));
    EXPECT_EQ(A[8].ArtikelTyp, L->ArtikelTypText(5));
    EXPECT_EQ(A[11].ArtikelTyp, L->ArtikelTypText(6));
    EXPECT_EQ(A[16].ArtikelTyp, QStringLiteral("Stahlrohr / DN 50"));
    EXPECT_EQ(A[17].ArtikelTyp, L->ArtikelTypText(7));
    EXPECT_EQ(A[18].Laenge, 30);
    EXPECT_EQ(A[22].ArtikelTyp, L->ArtikelTypText(11));
    EXPECT_EQ(A[22].Laenge, 60);
    EXPECT_EQ(A[24].ArtikelTyp, GetText(978));
    // the support's rod hangs as long as the 650 mm posts, as it is drawn
    EXPECT_EQ(A[26].Laenge, 650);
    for (const TStuecklisteArtikel& a : A)
        EXPECT_FALSE(a.UserDef);
}

// The fixture's rail frame hangs its intermediate support on its own M10
// rod, which hangs on a ceiling anchor for its thread (D10 here), not on the
// frame's angle anchor A10: one per rod and route in the support's group of
// the assembly list; in the order list beside the posts' 2 x 2 x 3 = 12 A10.
TEST_F(StuecklisteTest, ARailFramesIntermediateRodIsListedWithItsOwnCeilingAnchor)
{
    AnkerQuelle.StabAnker = {QStringLiteral("D10"), QStringLiteral("Deckenanker M10"), 1};
    auto R = Fixture();
    auto M = Liste<TStuecklisteMontageData>();
    M->SetAnzahlTrassen(3);
    M->Generate(nullptr);
    EXPECT_EQ(AnkerQuelle.StabGewinde, 10);
    EXPECT_EQ(AnkerQuelle.StabZug.size(), 2u);
    const std::vector<Zeile> Stuetzen = {
        {25, "", 0, 0, -1, 0},      // intermediate supports, one position set
        {26, "D10", 25, 3, 2, 0},   // its ceiling anchor, 1 x 3 routes
        {27, "77101", 25, 3, 0, 25},
    };
    const std::vector<Zeile> Alle = Zeilen(*M);
    ASSERT_EQ(Alle.size(), 27u);
    EXPECT_EQ(std::vector<Zeile>(Alle.end() - 3, Alle.end()), Stuetzen);
    EXPECT_EQ(Alle[2], (Zeile{3, "A10", 1, 12, 2, 0}));
    EXPECT_EQ(M->GetArtikelListe()[25].Bezeichnung, QStringLiteral("Deckenanker M10"));

    auto B = Liste<TStuecklisteBestellData>();
    B->SetAnzahlTrassen(3);
    B->Generate(nullptr);
    const int a = B->FindArtikel(QStringLiteral("A10"), 1, false);
    const int d = B->FindArtikel(QStringLiteral("D10"), 1, false);
    ASSERT_GE(a, 0);
    ASSERT_GE(d, 0);
    EXPECT_EQ(B->GetArtikelListe()[std::size_t(a)].Stueckzahl, 12);
    EXPECT_EQ(B->GetArtikelListe()[std::size_t(d)].Stueckzahl, 3);
}

TEST_F(StuecklisteTest, OrderListMergesTheRouteAndSortsForDisplay)
{
    auto R = Fixture();
    auto L = Liste<TStuecklisteBestellData>();
    L->SetAnzahlTrassen(3);
    L->Generate(nullptr);

    const std::vector<Zeile> Erwartet = {
        {1, "", 0, 0, 0, 0},
        {2, "71443", 1, 9, 0, 1},           // 2 posts + 1 beam, x 3
        {3, "A10", 1, 15, 2, 0},            // 4 at the posts + 1 at the support, x 3
        {4, "79655", 1, 12, 2, 10},         // post angle x 2 + both beam ends
        {5, "90010", 1, 30, 6, 100},        // P-F 4 + P-K 1 + 1 + P-F 2 + 2 = 10, x 3
        {6, "90110", 1, 27, 6, 50},         // P-F 4 + P-F 2 + 2 + P-S 1 = 9, x 3
        {7, "73010", 1, 6, 4, 20},          // both clamps
        {8, "76010", 1, 3, 6, 50},
        {9, "775010060", 1, 3, 5, 100},
        {10, "76020", 1, 3, 6, 100},
        {11, "77101", 1, 3, 0, 25},
    };
    EXPECT_EQ(Zeilen(*L), Erwartet);
    const auto& A = L->GetArtikelListe();
    EXPECT_EQ(A[0].ArtikelTyp, GetText(782));
    EXPECT_EQ(A[3].ArtikelTyp, L->ArtikelTypText(4)) << "every angle has the post angle's label";
    EXPECT_EQ(A[1].Laenge, 650) << "a merged row keeps its first values";
    EXPECT_EQ(L->GetParent(), -1);

    // Display order: SortNr, then article number.
    TStuecklisteSort Root(QString(), 0, 0);
    L->BuildSortTree(Root);
    EXPECT_EQ(Root.GetSatzNrList(), (std::vector<int>{1, 2, 11, 4, 3, 7, 9, 8, 10, 5, 6}));

    // Packages needed for the counts with a correction.
    EXPECT_EQ(PackungenBenoetigt(A[6].Stueckzahl + 15, A[6].StueckProPckg), 2);
    EXPECT_EQ(PackungenBenoetigt(A[4].Stueckzahl, A[4].StueckProPckg), 1);
    EXPECT_EQ(PackungenBenoetigt(A[1].Stueckzahl, A[1].StueckProPckg), 9);
}

TEST_F(StuecklisteTest, CantileverOnAnAnchoredSingleFixing)
{
    TestEinzel E(&Trasse);
    E.SetArtNrAnker(QString());     // the anchor the pool selects
    TTraeger* T = E.AddTraeger(QStringLiteral("T"), 100, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Rail71443(750);
    SetAngle(T->GetBefestigung1(), Angle79655(0));
    ASSERT_EQ(T->GetBefestigung2(), nullptr);
    Route.Wurzel = &E;

    auto L = Liste<TStuecklisteMontageData>();
    L->Generate(nullptr);
    EXPECT_EQ(L->GetAnzahlTrassen(), 1) << "0 routes count as 1";
    const std::vector<Zeile> Erwartet = {
        {1, "", 0, 0, -1, 0},
        {2, "A10", 1, 2, 2, 0},             // one fixing point
        {3, "90200", 1, 1, 2, 25},          // anchor package of the one beam's rail
        {4, "", 0, 0, 0, 0},
        {5, "71443", 4, 1, 1, 1},
        {6, "79655", 4, 1, 2, 10},
        {7, "90010", 6, 2, 0, 100},         // P-F for the beam rail only: no post rail
        {8, "90110", 6, 2, 0, 50},
    };
    EXPECT_EQ(Zeilen(*L), Erwartet);
}

TEST_F(StuecklisteTest, RodFrameWithClawsAndAnUnknownPackage)
{
    TestStabRahmen S(&Trasse);
    S.Stab = Rod77101();
    TString10 Mutter;
    Mutter.SetText(QStringLiteral("P-A"));
    TGewindeAnkerBef Anschluss(Mutter);
    S.Anschluss = &Anschluss;
    S.SetArtNrAnker(QStringLiteral("A10"));
    TTraeger* T = S.AddTraeger(QStringLiteral("T"), 100, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Rail71443(750);
    for (TBefestigungAnschluss* E : {T->GetBefestigung1(), T->GetBefestigung2()}) {
        auto* K = dynamic_cast<TSchieneGewindeBef*>(E);
        ASSERT_NE(K, nullptr);
        TSchraubeDaten& D = K->GetSchraubeDaten();
        D.ArtNr.SetText(QStringLiteral("76100"));
        D.Bezeichnung.SetText(QStringLiteral("Klaue"));
        D.Verp_Stueck = 25;
        D.ScrewPackage.SetText(QStringLiteral("P-X"));
    }
    Route.Wurzel = &S;

    auto L = Liste<TStuecklisteBestellData>();
    L->Generate(nullptr);
    const std::vector<Zeile> Erwartet = {
        {1, "", 0, 0, 0, 0},
        {2, "77101", 1, 2, 0, 25},          // rod of each post
        {3, "A10", 1, 4, 2, 0},
        {4, "90200", 1, 2, 2, 25},          // anchor nut package P-A x 2 posts
        {5, "71443", 1, 1, 1, 1},
        {6, "76100", 1, 2, 2, 25},          // both claws merge
        {7, "", 1, 0, 2, 0},                // P-X is unknown: one row each, never merged
        {8, "", 1, 0, 2, 0},
    };
    EXPECT_EQ(Zeilen(*L), Erwartet);
    const auto& A = L->GetArtikelListe();
    EXPECT_EQ(A[5].ArtikelTyp, L->ArtikelTypText(8));
    EXPECT_EQ(A[6].Bezeichnung, GetText(923));
    EXPECT_EQ(A[6].Hint, GetText(923));
    EXPECT_EQ(A[6].ArtNrArt, 0);
    EXPECT_EQ(A[6].ArtikelTyp, GetText(863));

    auto M = Liste<TStuecklisteMontageData>();
    M->Generate(nullptr);
    EXPECT_EQ(M->GetArtikelListe()[6].ArtikelTyp, M->ArtikelTypText(9)) << "claw at the first end";
    EXPECT_EQ(M->GetArtikelListe()[8].ArtikelTyp, M->ArtikelTypText(10)) << "claw at the second end";
}

TEST_F(StuecklisteTest, UserChangesSurviveANewGeneration)
{
    auto R = Fixture();
    auto L = Liste<TStuecklisteBestellData>();
    L->SetAnzahlTrassen(3);
    L->Generate(nullptr);

    L->SetStueckDifferenz(7, 15, nullptr);      // clamps 73010
    L->SetStueckDifferenz(11, -1, nullptr);     // the last row: rod 77101
    TStuecklisteArtikel Extra;
    Extra.ArtNr = QStringLiteral("99999");
    Extra.ArtNrArt = 1;
    Extra.Bezeichnung = QStringLiteral("Kabelbinder");
    Extra.Stueckzahl = 5;
    Extra.UserDef = true;
    const int ExtraNr = L->AddArtikel(Extra, nullptr);
    EXPECT_EQ(L->GetParent(), 12);
    EXPECT_EQ(ExtraNr, 13);
    EXPECT_EQ(L->GetArtikelListe()[11].ArtNrArt, 3);
    EXPECT_EQ(L->GetArtikelListe()[12].ParentNr, 12);
    EXPECT_EQ(L->GetArtikelListe()[12].Stueckzahl, 5) << "a user's row is not multiplied";

    // Fewer identical routes: generated counts follow, the user's stay.
    L->SetAnzahlTrassen(2);
    L->Generate(nullptr);
    ASSERT_EQ(L->Count(), 13);
    const auto& A = L->GetArtikelListe();
    EXPECT_EQ(A[6].ArtNr, QStringLiteral("73010"));
    EXPECT_EQ(A[6].Stueckzahl, 4);
    EXPECT_EQ(A[6].StueckDifferenz, 15);
    EXPECT_EQ(A[10].StueckDifferenz, -1) << "the correction of the last row is found again";
    EXPECT_EQ(A[11].ArtNrArt, 3) << "a new group row for the user's additions";
    EXPECT_EQ(L->GetParent(), A[11].SatzNr);
    EXPECT_EQ(A[12].ArtNr, QStringLiteral("99999"));
    EXPECT_EQ(A[12].Stueckzahl, 5);
    EXPECT_EQ(A[12].ParentNr, A[11].SatzNr);

    // Generating again gives the same list.
    const TArtikelArray Erste = L->GetArtikelListe();
    L->Generate(nullptr);
    EXPECT_TRUE(GleicheZeilen(L->GetArtikelListe(), Erste));
    EXPECT_EQ(L->GetParent(), 12);
    auto M1 = Liste<TStuecklisteMontageData>();
    auto M2 = Liste<TStuecklisteMontageData>();
    M1->Generate(nullptr);
    M2->Generate(nullptr);
    M2->Generate(nullptr);
    EXPECT_TRUE(GleicheZeilen(M1->GetArtikelListe(), M2->GetArtikelListe()));

    // A correction whose article is no longer generated is dropped.
    R->GetTraeger(0)->GetZwischenauflager()->GetPositionen() = {0, 0};
    L->Generate(nullptr);
    EXPECT_EQ(L->FindArtikel(QStringLiteral("77101"), 1, false), -1);
    EXPECT_EQ(L->Count(), 12);
}

TEST_F(StuecklisteTest, AFailedGenerationKeepsTheListAndItsTable)
{
    auto R = Fixture();
    auto Table = Tabelle(QStringLiteral("StueliBestell.db"));
    auto L = Liste<TStuecklisteBestellData>();
    L->SetAnzahlTrassen(3);
    L->Generate(Table.get());
    L->SetStueckDifferenz(7, 15, Table.get());
    TStuecklisteArtikel Extra;
    Extra.ArtNr = QStringLiteral("99999");
    Extra.ArtNrArt = 1;
    Extra.Stueckzahl = 5;
    Extra.UserDef = true;
    L->AddArtikel(Extra, Table.get());
    const TArtikelArray Vorher = L->GetArtikelListe();
    const int TabellenZeilen = Table->RecordCount();
    ASSERT_EQ(TabellenZeilen, 13);

    TestStabRahmen OhneAnschluss(&Trasse);
    OhneAnschluss.SetArtNrAnker(QStringLiteral("A10"));
    struct Fall {
        std::function<void()> Vorbereiten;
        std::string Meldung;
    };
    const std::vector<Fall> Faelle = {
        {[&] { Route.Wurzel = nullptr; }, "Keine Befestigung gefunden!"},
        {[&] { Route.Wurzel = &OhneAnschluss; }, "Es wurde zwar eine Befestigung, nicht aber deren Typ gefunden!"},
        {[&] {
             Route.Wurzel = R.get();
             R->SetArtNrAnker(QStringLiteral("A99"));
         },
         "Listenindex überschreitet das Maximum (-1)"},
    };
    for (const Fall& f : Faelle) {
        f.Vorbereiten();
        EXPECT_EQ(errorOf([&] { L->Generate(Table.get()); }), f.Meldung);
        EXPECT_TRUE(GleicheZeilen(L->GetArtikelListe(), Vorher)) << f.Meldung;
        EXPECT_TRUE(L->GetVorhanden());
        EXPECT_EQ(L->GetParent(), 12);
        EXPECT_EQ(Table->RecordCount(), TabellenZeilen) << f.Meldung;
    }
}

// A table write that fails half-way (a full disk; here a trigger that
// refuses the fifth row) is rolled back and reported: neither the list nor
// its table holds half a list, and the next write goes through.
TEST_F(StuecklisteTest, AWriteThatFailsHalfWayLeavesTheListAndItsTableAsTheyWere)
{
    auto R = Fixture();
    auto Table = Tabelle(QStringLiteral("StueliBestell.db"));
    auto L = Liste<TStuecklisteBestellData>();
    L->Generate(Table.get());
    L->SetStueckDifferenz(7, 15, Table.get());
    const TArtikelArray Vorher = L->GetArtikelListe();
    // the rows in the file, read apart from the view's table
    const auto Inhalt = [] {
        TKvQuery q;
        q.SetDatabaseName(kDb);
        q.SetSQL(QStringLiteral("SELECT Nr, Stueckzahl, StueckDifferenz FROM StueliBestell ORDER BY Nr"));
        q.Open();
        QStringList z;
        for (q.First(); !q.Eof(); q.Next())
            z << q.FieldByName(QStringLiteral("Nr")).AsString() + QLatin1Char('|')
                     + q.FieldByName(QStringLiteral("Stueckzahl")).AsString() + QLatin1Char('|')
                     + q.FieldByName(QStringLiteral("StueckDifferenz")).AsString();
        return z;
    };
    const QStringList TabelleVorher = Inhalt();
    ASSERT_EQ(TabelleVorher.size(), L->Count());
    ASSERT_EQ(Table->RecordCount(), L->Count());

    TKvQuery::ExecSQL(kDb, QStringLiteral("CREATE TEMP TRIGGER Schreibfehler BEFORE INSERT ON main.StueliBestell "
                                          "WHEN NEW.Nr = 5 BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    L->SetAnzahlTrassen(3);
    for (const auto& Schreiben : std::vector<std::function<void()>>{[&] { L->Generate(Table.get()); },
                                                                   [&] { L->WriteTabelle(Table.get()); }}) {
        EXPECT_NE(errorOf(Schreiben).find("Datenträger voll"), std::string::npos);
        EXPECT_TRUE(GleicheZeilen(L->GetArtikelListe(), Vorher));
        EXPECT_EQ(Inhalt(), TabelleVorher) << "nothing of the new rows stays in the file";
        EXPECT_EQ(Table->RecordCount(), L->Count());
    }

    // without the fault the same generation is written whole: 3 routes
    TKvQuery::ExecSQL(kDb, QStringLiteral("DROP TRIGGER Schreibfehler"));
    L->Generate(Table.get());
    const QStringList Nachher = Inhalt();
    ASSERT_EQ(Nachher.size(), L->Count());
    EXPECT_EQ(Table->RecordCount(), L->Count());
    EXPECT_EQ(L->GetArtikelListe()[6].StueckDifferenz, 15) << "the correction follows its article";
    EXPECT_TRUE(Nachher[6].startsWith(QStringLiteral("7|3 x "))) << Nachher[6].toStdString();
    EXPECT_TRUE(Nachher[6].endsWith(QStringLiteral("|15"))) << Nachher[6].toStdString();
}

TEST_F(StuecklisteTest, TablesShowCountsTotalsAndPackages)
{
    auto R = Fixture();
    auto Bestell = Tabelle(QStringLiteral("StueliBestell.db"));
    auto L = Liste<TStuecklisteBestellData>();
    L->SetAnzahlTrassen(3);
    L->Generate(Bestell.get());
    EXPECT_TRUE(L->GetInTabelle());
    ASSERT_EQ(Bestell->RecordCount(), 11);

    auto Feld = [&](int Nr, const char* Name) {
        EXPECT_TRUE(Bestell->Locate(QStringLiteral("Nr"), {Nr})) << Nr;
        return Bestell->FieldByName(QString::fromLatin1(Name));
    };
    EXPECT_EQ(Feld(2, "Stueckzahl").AsString(), QStringLiteral("3 x 3"));
    EXPECT_EQ(Feld(2, "StueckzahlGesamt").AsInteger(), 9);
    EXPECT_EQ(Feld(2, "VPE").AsInteger(), 9);
    EXPECT_TRUE(Feld(2, "Laenge_mm").IsNull()) << "the order table has no lengths";
    EXPECT_EQ(Feld(5, "Stueckzahl").AsString(), QStringLiteral("3 x 10"));
    EXPECT_EQ(Feld(5, "SortNr").AsInteger(), 6);
    EXPECT_TRUE(Feld(1, "Stueckzahl").IsNull()) << "headings show no count";

    // A correction updates total and packages; a row without pieces per
    // package keeps VPE empty.
    L->SetStueckDifferenz(7, 15, Bestell.get());
    L->SetStueckDifferenz(3, 5, Bestell.get());
    EXPECT_EQ(Feld(7, "StueckDifferenz").AsInteger(), 15);
    EXPECT_EQ(Feld(7, "StueckzahlGesamt").AsInteger(), 21);
    EXPECT_EQ(Feld(7, "VPE").AsInteger(), 2);
    EXPECT_EQ(Feld(3, "StueckzahlGesamt").AsInteger(), 20);
    EXPECT_TRUE(Feld(3, "VPE").IsNull());

    // Written as a whole, counts are plain numbers.
    L->WriteTabelle(Bestell.get());
    EXPECT_EQ(Bestell->RecordCount(), 11);
    EXPECT_EQ(Feld(2, "Stueckzahl").AsString(), QStringLiteral("9"));
    EXPECT_EQ(Feld(7, "StueckzahlGesamt").AsInteger(), 21);

    // The assembly table keeps the order of generation and has lengths.
    auto Montage = Tabelle(QStringLiteral("StueliMontage.DB"));
    auto M = Liste<TStuecklisteMontageData>();
    M->SetAnzahlTrassen(3);
    M->Generate(Montage.get());
    ASSERT_EQ(Montage->RecordCount(), 27);
    ASSERT_TRUE(Montage->Locate(QStringLiteral("Nr"), {2}));
    EXPECT_EQ(Montage->FieldByName(QStringLiteral("Stueckzahl")).AsString(), QStringLiteral("3 x 2"));
    EXPECT_EQ(Montage->FieldByName(QStringLiteral("StueckzahlGesamt")).AsInteger(), 6);
    EXPECT_EQ(Montage->FieldByName(QStringLiteral("Laenge_mm")).AsInteger(), 650);
    EXPECT_EQ(Montage->FieldByName(QStringLiteral("StueckProPckg")).AsInteger(), 1);
    EXPECT_TRUE(Montage->FieldByName(QStringLiteral("VPE")).IsNull());
    Montage->First();
    for (int r = 1; r <= 27; ++r, Montage->Next())
        EXPECT_EQ(Montage->FieldByName(QStringLiteral("Nr")).AsInteger(), r) << "table order is generation order";

    // A table row the list does not know.
    TKvQuery::ExecSQL(kDb, QStringLiteral("UPDATE StueliBestell SET Nr = 99 WHERE Nr = 11"));
    Bestell->Refresh();
    Bestell->SetRecNo(3);
    EXPECT_EQ(errorOf([&] { L->RefreshStueckzahlen(Bestell.get()); }),
              "Die Datenbank der Stueckliste ist nicht synchron zum Objekt");
    EXPECT_EQ(Bestell->RecNo(), 3) << "the position is restored";
    Bestell->Close();
    EXPECT_EQ(errorOf([&] { L->RefreshStueckzahlen(Bestell.get()); }),
              "Die an TStuecklisteBestellData.RefreshStueckzahlen übergebene Tabelle war nicht aktiv!");
    EXPECT_EQ(errorOf([&] { L->RefreshStueckzahlen(nullptr); }),
              "Die an TStuecklisteBestellData.RefreshStueckzahlen übergebene Tabelle war nicht aktiv!");
}

TEST_F(StuecklisteTest, GenerateCommandAsksForTheNumberOfRoutes)
{
    auto R = Fixture();
    auto L = Liste<TStuecklisteMontageData>();
    std::vector<int> Angebote;
    auto Frage = [&](std::optional<int> Antwort) {
        return [&, Antwort](int Vorgabe, int Min, int Max) -> std::optional<int> {
            Angebote.push_back(Vorgabe);
            EXPECT_EQ(Min, 1);
            EXPECT_EQ(Max, 999);
            return Antwort;
        };
    };
    EXPECT_FALSE(GenerierenMitAnzahl(*L, Frage(std::nullopt), nullptr));
    EXPECT_FALSE(L->GetVorhanden());
    EXPECT_FALSE(GenerierenMitAnzahl(*L, Frage(1000), nullptr));
    EXPECT_FALSE(GenerierenMitAnzahl(*L, Frage(0), nullptr));
    EXPECT_EQ(L->GetAnzahlTrassen(), 0);
    EXPECT_TRUE(GenerierenMitAnzahl(*L, Frage(999), nullptr));
    EXPECT_EQ(L->GetArtikelListe()[1].Stueckzahl, 2 * 999);
    EXPECT_TRUE(GenerierenMitAnzahl(*L, Frage(4), nullptr));
    EXPECT_EQ(Angebote, (std::vector<int>{1, 1, 1, 1, 999}));
}

TEST_F(StuecklisteTest, ProjectOrderListSumsRoutesAndTheirCorrections)
{
    auto R = Fixture();
    TStuecklisteArtikel Extra;
    Extra.ArtNr = QStringLiteral("99999");
    Extra.ArtNrArt = 1;
    Extra.UserDef = true;

    auto A = Liste<TStuecklisteBestellData>();
    A->SetAnzahlTrassen(3);
    A->Generate(nullptr);
    A->SetStueckDifferenz(7, 15, nullptr);
    Extra.Stueckzahl = 5;
    A->AddArtikel(Extra, nullptr);

    auto B = Liste<TStuecklisteBestellData>();
    B->Generate(nullptr);
    B->SetStueckDifferenz(7, 4, nullptr);
    Extra.Stueckzahl = 2;
    B->AddArtikel(Extra, nullptr);

    auto P = ProjektBestellliste({A.get(), B.get()});
    EXPECT_EQ(P->GetTrasse(), nullptr);
    EXPECT_EQ(P->GetAnzahlTrassen(), 0);
    // A: heading 1, articles 2..11, its group row 12, the total's group row
    // 13 with the user's row 14; B: heading 15 and group row 16, all else merged.
    ASSERT_EQ(P->Count(), 16);
    const auto& Z = P->GetArtikelListe();
    EXPECT_EQ(Z[6].ArtNr, QStringLiteral("73010"));
    EXPECT_EQ(Z[6].Stueckzahl, 6 + 2);
    EXPECT_EQ(Z[6].StueckDifferenz, 15 + 4) << "corrections of merged rows add up";
    EXPECT_EQ(Z[1].Stueckzahl, 9 + 3);
    EXPECT_EQ(P->GetParent(), 13);
    EXPECT_EQ(Z[13].ArtNr, QStringLiteral("99999"));
    EXPECT_EQ(Z[13].ParentNr, 13);
    EXPECT_EQ(Z[13].Stueckzahl, 7);
    EXPECT_EQ(Z[14].ParentNr, 0) << "a later route's heading stays a top-level row";
    EXPECT_EQ(Z[15].ArtNrArt, 3);
    for (const TStuecklisteArtikel& a : Z)
        EXPECT_NE(a.ParentNr, 15) << "nothing hangs under a later route's heading";
}
