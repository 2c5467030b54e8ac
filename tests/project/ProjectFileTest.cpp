// Saving and loading a project: the text file's start and version rules, the
// companion's framing, byte-identical round trips, damaged files and the
// atomic replacement of both files.

#include "tests/project/ProjectFixture.h"

#include <QtEndian>

namespace {

// Lengths in the companion are little-endian whatever the host: Int32(9) gives the bytes 09 00 00
// 00.
QByteArray Int32(std::int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

QByteArray Kopf(const QByteArray& version) { return Int32(static_cast<std::int32_t>(version.size())) + version; }

// Builds one record: the tag's length (1), the tag byte, the data's length, then the struct's raw
// memory. The data's length therefore starts 4 + 1 = 5 bytes into the record and the data itself 4
// bytes later, at 9. R must be trivially copyable, and any padding in it is written too.
template <class R>
QByteArray Record(std::uint8_t tag, const R& r)
{
    return Int32(1) + QByteArray(1, static_cast<char>(tag)) + Int32(sizeof(R))
        + QByteArray(reinterpret_cast<const char*>(&r), sizeof(R));
}

} // namespace

TEST_F(ProjectTest, EmptyProjectWritesThirteenByteCompanionAndExactTextStart)
{
    TProjekt p(&canvas);
    p.SaveToFile(Pfad("leer.kvt"));
    const QByteArray kvb = Lesen(Pfad("leer.kvb"));
    EXPECT_EQ(kvb, QByteArray::fromHex("09000000") + "3.1.0.402");
    EXPECT_EQ(kvb.size(), 13);
    const QByteArray kvt = Lesen(Pfad("leer.kvt"));
    // the two checksums (the companion's, the text file's own) are the keys
    // beyond the four of the format
    const QByteArray kopf = "[Projekt]\r\nVersion=3.0\r\nHighTrassen=-1\r\nDurchbiegSchiene=0,005\r\n"
                            "DurchbiegKonsole=0,00666666666666667\r\nBegleitdateiSHA256="
                            "c8f488a43acd221023c76172e4035827a6a5b08d3f1a8dc2411de2414de9a7bc\r\n";
    // The companion's 13 bytes are fixed, so its checksum can stand above as a literal; of the
    // text file's own only the length is checked.
    EXPECT_TRUE(kvt.startsWith(kopf + "TextdateiSHA256=")) << kvt.left(300).toStdString();
    const qsizetype zeilenEnde = kvt.indexOf("\r\n", kopf.size());
    EXPECT_EQ(zeilenEnde, kopf.size() + qsizetype(sizeof "TextdateiSHA256=") - 1 + 64);
    EXPECT_TRUE(kvt.mid(zeilenEnde).startsWith("\r\n\r\n[ProjektData]\r\nNr=\r\nLand=")) << kvt.left(300).toStdString();
    // every appended section stands after an empty line
    EXPECT_TRUE(kvt.contains("\r\n\r\n[ProjektData_Kunde]\r\n"));
    EXPECT_TRUE(kvt.contains("\r\n\r\n[ProjektData_Bauherr]\r\n"));
    EXPECT_FALSE(kvt.contains("\r\n\r\n\r\n"));

    TLoadSaveIni ini(Pfad("leer.kvt"));
    auto q = TProjekt::LoadFromFile(&canvas, ini);
    // HighTrassen is the highest route index, so -1 stands for no routes and 0 for one.
    EXPECT_EQ(q->TrassenCount(), 0);
    EXPECT_EQ(q->GetTrasseAktiv(), nullptr);
    // The 15 digits written don't give the very double 1.0 / 150.0; EXPECT_DOUBLE_EQ allows a
    // difference of up to four last-place units, a plain == would not.
    EXPECT_DOUBLE_EQ(q->DurchbiegKonsole, 1.0 / 150.0);
}

TEST_F(ProjectTest, OnlyVersionThreeZeroExactlyIsAccepted)
{
    // The version is compared as text, so 3.00 and a trailing blank fail although the number is
    // the same.
    for (const char* kopf : {"[Projekt]\r\nVersion=3.00\r\n", "[Projekt]\r\nVersion=3.0 \r\n", "[Projekt]\r\n",
                             "[Projekt]\r\nVersion=3.1\r\n", ""}) {
        Schreiben(Pfad("v.kvt"), kopf);
        TLoadSaveIni ini(Pfad("v.kvt"));
        try {
            TProjekt::LoadFromFile(&canvas, ini);
            ADD_FAILURE() << "accepted: " << kopf;
        } catch (const EKolvanti& e) {
            EXPECT_STREQ(e.what(), "T551") << kopf;
        }
    }
    // Section and key names are found in any letter case, and the checksum keys may be absent.
    Schreiben(Pfad("v.kvt"), "[projekt]\r\nversion=3.0\r\nhightrassen=-1\r\n\r\n[ProjektData]\r\n");
    TLoadSaveIni ini(Pfad("v.kvt"));
    auto p = TProjekt::LoadFromFile(&canvas, ini);
    EXPECT_EQ(p->TrassenCount(), 0);
    // missing ratios take their defaults; a new project would have 1/150
    EXPECT_DOUBLE_EQ(p->DurchbiegSchiene, 0.005);
    EXPECT_DOUBLE_EQ(p->DurchbiegKonsole, 0.01);
}

TEST_F(ProjectTest, TheProjectDataSectionsAreTheOnesTheIniClassAppends)
{
    // Written straight after the routes, the project data must stand in
    // the file exactly as the INI class appends them to the routes' text:
    // each section after one empty line, line breaks in values as blanks.
    TProjekt p(&canvas);
    NeueTrasse(p, QStringLiteral("A"));
    NeueTrasse(p, QStringLiteral("B"));
    // A line break kept in the value would put [0] at the start of a line, where it reads as a
    // section. \r and \n each become one blank, hence two before [0] and one after.
    p.ProjektData.SetBezeichnung(QStringLiteral("Halle\r\n[0]\nNord"));
    p.ProjektData.Zusatz = {QStringLiteral("erste"), QString(), QStringLiteral("dritte=3")};
    p.ProjektData.Kunde.SetName1(QStringLiteral("Müller & Söhne"));
    p.GetTrasse(1)->ProjektData.Bauherr.SetTelefon(QStringLiteral("0711\n42"));
    p.SaveToFile(Pfad("d.kvt"));
    const QByteArray text = Lesen(Pfad("d.kvt"));
    const qsizetype daten = text.indexOf("\r\n\r\n[ProjektData]\r\n");
    ASSERT_GT(daten, 0);
    // daten points at the line break that ends the last route line. Keeping those 2 bytes and
    // cutting the rest leaves the empty line for the INI class to add itself.
    TLoadSaveIni ini(Pfad("d.kvt"), text.left(daten + 2));
    ini.SetLeerzeileVorNeuerSektion(true);
    p.ProjektData.SaveToIni(ini, QStringLiteral("ProjektData"));
    for (int i = 0; i < p.TrassenCount(); ++i)
        p.GetTrasse(i)->ProjektData.SaveToIni(ini, QString::number(i) + QStringLiteral("_ProjektData"));
    EXPECT_EQ(ini.Bytes(), text);
    EXPECT_TRUE(text.contains("Bezeichnung=Halle  [0] Nord\r\n"));
}

TEST_F(ProjectTest, HandMadeCompanionLoadsAndSavesBackByteIdentical)
{
    // A project file of two routes, then a companion made by hand whose
    // records carry non-zero string tails, reserved bytes and beam reference.
    SpeichereProjekt(QStringList{"A", "B"});
    const auto s1 = MusterSchiene(3);
    const auto r1 = MusterRohr(5);
    const auto s2 = MusterSchiene(11);
    const auto r2 = MusterRohr(17);
    ASSERT_NE(r1.Traeger[0], 0);
    // Each route takes two records in this order: its rail under tag 1, then its clamp under tag
    // 0.
    const QByteArray hand = Kopf("3.1.0.402") + Record(1, s1) + Record(0, r1) + Record(1, s2) + Record(0, r2);
    Schreiben(Pfad("p.kvb"), hand);
    // Needed after p.kvb is replaced by hand: the text file stores the companion's checksum, which
    // would otherwise still belong to the old bytes.
    PaarAnpassen(Pfad("p.kvt"));

    TLoadSaveIni ini(Pfad("p.kvt"));
    auto p = TProjekt::LoadFromFile(&canvas, ini);
    ASSERT_EQ(p->TrassenCount(), 2);
    // Compares the whole struct, so string tails and reserved bytes count as well as the fields in
    // use.
    EXPECT_EQ(std::memcmp(&Root(p->GetTrasse(1)).Wurzel().Rohr, &r2, sizeof r2), 0);
    p->SaveToFile(Pfad("q.kvt"));
    EXPECT_EQ(Lesen(Pfad("q.kvb")), hand);
    // saving twice gives the same bytes, text file included
    p->SaveToFile(Pfad("r.kvt"));
    EXPECT_EQ(Lesen(Pfad("r.kvb")), hand);
    EXPECT_EQ(Lesen(Pfad("r.kvt")), Lesen(Pfad("q.kvt")));
    EXPECT_EQ(Lesen(Pfad("q.kvt")), Lesen(Pfad("p.kvt")));
}

TEST_F(ProjectTest, FirstMismatchingRecordEndsUseOfTheCompanion)
{
    SpeichereProjekt(QStringList{"A", "B"});
    // Route 0's rail record has a wrong tag; without the stop, route 1
    // would take route 0's clamp record as its rail's neighbour.
    const auto s = Muster<TSchieneDaten>(3);
    const auto r = Muster<TRohrbefestigungDaten>(5);
    Schreiben(Pfad("p.kvb"), Kopf("3.1.0.402") + Record(2, s) + Record(0, r) + Record(1, s) + Record(0, r));
    PaarAnpassen(Pfad("p.kvt"));
    TLoadSaveIni ini(Pfad("p.kvt"));
    auto p = TProjekt::LoadFromFile(&canvas, ini);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Root(p->GetTrasse(i)).Wurzel().SchieneGelesen) << i;
        EXPECT_FALSE(Root(p->GetTrasse(i)).Wurzel().RohrGelesen) << i;
    }
}

TEST_F(ProjectTest, CompanionVersionsOtherThanTheCurrentAreIgnored)
{
    SpeichereProjekt(QStringList{"A"});
    const auto s = MusterSchiene(3);
    const auto r = MusterRohr(5);
    const QByteArray records = Record(1, s) + Record(0, r);
    struct Fall {
        QByteArray bytes;
        bool gelesen;
        bool warnung;
    };
    const std::vector<Fall> faelle = {
        {Kopf("3.1.0.402") + records, true, false},
        {Kopf("3.1.0.401") + records, false, false},
        {Kopf("3.0.2.100") + records, false, true},
        {Kopf("3.0.") + records, false, true},
        {Int32(65) + QByteArray(65, '3') + records, false, false}, // header longer than 64 bytes
        {Int32(-1) + records, false, false},
        {QByteArray(), false, true}, // no companion at all: said, with the data set to defaults
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        Warnungen.clear();
        if (faelle[i].bytes.isEmpty())
            QFile::remove(Pfad("p.kvb"));
        else
            Schreiben(Pfad("p.kvb"), faelle[i].bytes);
        PaarAnpassen(Pfad("p.kvt"));
        TLoadSaveIni ini(Pfad("p.kvt"));
        auto p = TProjekt::LoadFromFile(&canvas, ini);
        EXPECT_EQ(Root(p->GetTrasse(0)).Wurzel().SchieneGelesen, faelle[i].gelesen) << i;
        EXPECT_EQ(Warnungen.size(), faelle[i].warnung ? 1 : 0) << i;
        const QString erwartet = faelle[i].bytes.isEmpty() ? QStringLiteral("T1704") : QStringLiteral("T968 T969 T970");
        EXPECT_TRUE(!faelle[i].warnung || Warnungen.value(0).startsWith(erwartet)) << i << " " << Warnungen.value(0).toStdString();
    }
}

TEST_F(ProjectTest, DamagedFilesFailCleanlyWithText475AndLeaveAnEmptyProject)
{
    SpeichereProjekt(QStringList{"A"});
    const QByteArray gut = Lesen(Pfad("p.kvb"));
    const QByteArray text = Lesen(Pfad("p.kvt"));
    struct Fall {
        const char* name;
        QByteArray kvt;
        QByteArray kvb;
    };
    // gut stays as it is, because QByteArray detaches when data() is called on the copy. Offset 13
    // + 5 = 18 skips the header, the tag's length and the tag.
    QByteArray riesig = gut;
    qToLittleEndian<qint32>(0x7fffffff, riesig.data() + 13 + 5); // first record's length
    QByteArray negativ = gut;
    qToLittleEndian<qint32>(-4, negativ.data() + 13 + 5);
    QByteArray vieleTrassen = text;
    // The saved file holds one route, so HighTrassen=0 is there to replace. A replacement that
    // found nothing would leave a good file, and the check for zero routes below would fail.
    vieleTrassen.replace("HighTrassen=0", "HighTrassen=2000000000");
    QByteArray wenigTrassen = text;
    wenigTrassen.replace("HighTrassen=0", "HighTrassen=-7");
    QByteArray art = text;
    art.replace("MontageArt=0", "MontageArt=6");
    QByteArray komma = text;
    komma.replace("DurchbiegSchiene=0,005", "DurchbiegSchiene=0.005");
    const std::vector<Fall> faelle = {
        {"truncated record", text, gut.left(gut.size() - 100)},
        {"truncated header", text, gut.left(7)},
        {"cut inside a record header", text, gut.left(13 + 3)},
        {"record length past the end", text, riesig},
        {"negative record length", text, negativ},
        {"route count beyond the file", vieleTrassen, gut},
        {"route count below -1", wenigTrassen, gut},
        {"mounting type without fixing", art, gut},
        {"number with a point", komma, gut},
    };
    for (const Fall& f : faelle) {
        Fehler.clear();
        Fortschritte.clear();
        Schreiben(Pfad("d.kvt"), f.kvt);
        Schreiben(Pfad("d.kvb"), f.kvb);
        // Unlike LoadFromFile, Laden doesn't throw for these files: it reports once through Fehler
        // and hands back an empty project.
        auto p = TProjekt::Laden(&canvas, Pfad("d.kvt"));
        ASSERT_NE(p, nullptr) << f.name;
        EXPECT_EQ(p->TrassenCount(), 0) << f.name;
        ASSERT_EQ(Fehler.size(), 1) << f.name;
        EXPECT_TRUE(Fehler[0].startsWith(QStringLiteral("T475:\n\n"))) << f.name;
        // "T475:\n\n" is 7 characters, so a longer message proves that a reason follows it.
        EXPECT_GT(Fehler[0].size(), 7) << f.name;
        // a progress window that was opened is closed again
        if (!Fortschritte.empty()) {
            EXPECT_DOUBLE_EQ(Fortschritte.back().fraction, 1.0) << f.name;
        }
    }
}

TEST_F(ProjectTest, FailureWhileSavingLeavesTheOldFilesIntact)
{
    TProjekt p(&canvas);
    NeueTrasse(p, QStringLiteral("A"));
    TTrasse* b = NeueTrasse(p, QStringLiteral("B"));
    p.SaveToFile(Pfad("p.kvt"));
    const QByteArray altText = Lesen(Pfad("p.kvt"));
    const QByteArray altBegleit = Lesen(Pfad("p.kvb"));
    // Compared after each failure, so that a leftover temporary file shows up as well as a missing
    // one.
    const QStringList dateien = DateienImOrdner();

    // The second route fails while both files are half written.
    p.GetTrasse(0)->ProjektData.SetTrasseBezeichnung(QStringLiteral("geändert"));
    // Route B is written last, so route 0, changed above, has already gone out with its new text
    // when this fails; a text file replaced too early would differ from the old one.
    Root(b).Wurzel().FehlerBeimSchreiben = true;
    EXPECT_THROW(p.SaveToFile(Pfad("p.kvt")), std::runtime_error);
    EXPECT_EQ(Lesen(Pfad("p.kvt")), altText);
    EXPECT_EQ(Lesen(Pfad("p.kvb")), altBegleit);
    EXPECT_EQ(DateienImOrdner(), dateien);

    // A target folder that cannot take the files fails before anything is replaced.
    Root(b).Wurzel().FehlerBeimSchreiben = false;
    EXPECT_THROW(p.SaveToFile(Pfad("fehlt/p.kvt")), EKolvanti);
    EXPECT_EQ(DateienImOrdner(), dateien);
}

TEST_F(ProjectTest, RoutesLoadWithTheirProgressRanges)
{
    SpeichereProjekt(QStringList{"A", "B", "C", "D"});
    Fortschritte.clear();
    TLoadSaveIni ini(Pfad("p.kvt"));
    auto p = TProjekt::LoadFromFile(&canvas, ini);
    ASSERT_EQ(p->TrassenCount(), 4);
    EXPECT_EQ(p->GetTrasse(3)->GetCaption(), QStringLiteral("D"));
    // Start and end in percent for each route's root. Four routes get 25 each and the root the
    // first half of that, 12.5. Route 1 shows how the fraction goes: 37.5 becomes 37, where
    // rounding half to even would give 38.
    const std::vector<std::pair<int, int>> erwartet = {{0, 12}, {25, 37}, {50, 62}, {75, 87}};
    EXPECT_EQ(fabrik.Bereiche, erwartet); // the root reads the first half, 12.5 rounding to 12
    ASSERT_FALSE(Fortschritte.empty());
    EXPECT_EQ(Fortschritte.front().caption, QStringLiteral("\"p.kvt\" T459"));
    EXPECT_DOUBLE_EQ(Fortschritte.back().fraction, 1.0);
    // Each root must point back to its own route, not just to some route.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Root(p->GetTrasse(i)).Trasse, p->GetTrasse(i));
}
