// The structure's sections of the project text file and its records in the
// binary companion: order and sizes, a byte-identical round trip, the
// fallbacks when the companion lacks records, and counts from outside input.

#include "tests/fixings/StrukturUmgebung.h"

#include "platform/KvError.h"
#include "platform/KvTextWriter.h"
#include "common/LoadSaveIni.h"
#include "fixings/UStrukturDialoge.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Saves a small fixing to a text file and a binary companion, loads the pair again and checks what
// comes back when both are whole, when the companion is absent and when either is damaged. Each
// test builds the same fixing with Route and writes it with Speichern; all but the two that
// inspect the written output then read it with Laden. Tests in which lost records may be rebuilt
// call DialogeAnmelden first, so that counting fakes answer in place of the dialogs. Records
// splits the companion into tags and lengths, which fixes the order of the records.
struct Record {
    int Tag;
    int Laenge;
};

// The records of a companion without header, in order.
std::vector<Record> Records(const QByteArray& Daten)
{
    // A header takes nine bytes: a little-endian 32-bit 1, one tag byte and a little-endian 32-bit
    // length of the payload behind it. A first record of length 397 therefore puts the next header
    // at 9 + 397 = 406.
    std::vector<Record> Ergebnis;
    qsizetype i = 0;
    while (i + 9 <= Daten.size()) {
        EXPECT_EQ(qFromLittleEndian<qint32>(Daten.constData() + i), 1);
        // The cast keeps a tag above 127 from turning negative where char is signed.
        const int Tag = static_cast<unsigned char>(Daten[i + 4]);
        const int n = qFromLittleEndian<qint32>(Daten.constData() + i + 5);
        Ergebnis.push_back({Tag, n});
        i += 9 + n;
    }
    // Headers and payloads must use up the companion exactly; a remainder means a wrong length or
    // stray bytes at the end.
    EXPECT_EQ(i, Daten.size());
    return Ergebnis;
}

// Counts its calls, so a test can tell whether a rail was read from its record or had to be
// rebuilt.
class SchienenDialogFake : public ISchienenDialogOhneAnzeige {
public:
    int Aufrufe = 0;
    bool MitWinkel1 = false;
    void DatenErgaenzen(TSchieneDaten* Schiene, TGewindestabDaten*, TWinkelDaten* Winkel1, TWinkelDaten*,
                        TSchraubeDaten*, TSchraubeDaten*, TScrewPackageAnchor*) override
    {
        ++Aufrufe;
        MitWinkel1 = Winkel1 != nullptr;
        if (Schiene != nullptr)
            Schiene->Laenge_mm = 6000;  // the catalogue's row for the article
    }
};

// Returns the rod it was given with the thread set to 10. Route saves an 8, so a 10 after loading
// shows that the rod came through here.
class ZwischenauflagerDialogFake : public IZwischenauflagerDialogOhneAnzeige {
public:
    int Aufrufe = 0;
    TGewindestabDaten GewindestabNeu(const std::array<std::int32_t, 2>&, const TGewindestabDaten& Stab, int) override
    {
        ++Aufrufe;
        TGewindestabDaten Neu = Stab;
        Neu.Gewinde_M = 10;
        return Neu;
    }
};

// Changes only the outside diameter and passes the rest of the record through, so a test can see
// both that the dialog ran and that the values read from the text reached it.
class RohrDialogFake : public IRohrDialogOhneAnzeige {
public:
    int Aufrufe = 0;
    TRohrbefestigungDaten RohrDatenNeu(const TRohrbefestigungDaten& D, TTraeger*, std::uint8_t) override
    {
        ++Aufrufe;
        TRohrbefestigungDaten Neu = D;
        Neu.Rohr.Aussendurchmesser_mm = 42.0;
        return Neu;
    }
};

// Holds the temporary folder and the fakes for one test. The fakes are registered by address, so
// they have to be members that outlive every load of the test.
class ProjektdateiTest : public StrukturTest {
protected:
    QTemporaryDir Ordner;
    SchienenDialogFake SchienenDialog;
    ZwischenauflagerDialogFake ZwischenDialog;
    RohrDialogFake RohrDialog;

    // The registrations are static and would outlast the fixture, leaving pointers to destroyed
    // fakes for the next test; hence the reset, also for tests that never registered them.
    void TearDown() override
    {
        ISchienenDialogOhneAnzeige::SetInstance(nullptr);
        IZwischenauflagerDialogOhneAnzeige::SetInstance(nullptr);
        IRohrDialogOhneAnzeige::SetInstance(nullptr);
        StrukturTest::TearDown();
    }

    void DialogeAnmelden()
    {
        ISchienenDialogOhneAnzeige::SetInstance(&SchienenDialog);
        IZwischenauflagerDialogOhneAnzeige::SetInstance(&ZwischenDialog);
        IRohrDialogOhneAnzeige::SetInstance(&RohrDialog);
    }

    // A route of mounting type 2: one level with one pipe below it, records
    // carrying bytes that only a byte-exact copy keeps.
    std::unique_ptr<TSchieneDoppelHaengend> Route()
    {
        auto R = Rahmen({200});
        R->GetSchieneDaten().ArtNr.SetText(QStringLiteral("79701"));
        R->GetSchieneDaten().Bezeichnung.SetText(QStringLiteral("Montageschiene 41/41"));
        // The text is 20 characters long, so index 40 lies in the unused rest of the field. A copy
        // that stops at the end of the text loses this byte.
        R->GetSchieneDaten().Bezeichnung.Chars[40] = 'x';  // behind the text
        R->GetStielBefestigung()->GetWinkelDaten().ArtNr.SetText(QStringLiteral("79655"));
        auto* Z = dynamic_cast<TZwischenauflGewinde*>(R->GetZwischenauflager());
        Z->GetPositionen() = {250, 500};
        Z->GetGewindestabDaten().ArtNr.SetText(QStringLiteral("G8"));
        Z->GetGewindestabDaten().Gewinde_M = 8;
        TTraeger* T = R->GetTraeger(0);
        T->GetSchieneDaten().ArtNr.SetText(QStringLiteral("79702"));
        TRohrbefestigungDaten D = Rohrdaten();
        D.Rohr.Hersteller.SetText(QStringLiteral("Rohrwerk"));
        // Four opaque bytes that are not a usable reference to a beam; they have to come back
        // unchanged, whatever beam the loaded clamp belongs to.
        D.Traeger = {0xDE, 0xAD, 0xBE, 0xEF};
        D.Reserviert[3] = 7;
        D.Stuetzweite = 2.25;
        SchelleSetzen(T, 300.0, 3, D);
        return R;
    }

    // Writes the fixing as the route would under section "0_0".
    void Speichern(TBasicBefestigung& B, const QString& Pfad, QByteArray& Begleit)
    {
        // The buffer writes straight into the caller's array, which the callers hand over empty. A
        // failed ASSERT leaves only this function, not the calling test.
        QBuffer Puffer(&Begleit);
        ASSERT_TRUE(Puffer.open(QIODevice::WriteOnly));
        KvTextWriter F(Pfad);
        B.SaveToFile(F, &Puffer, QStringLiteral("0_0"));
        F.Commit();
    }

    // Loads section "0_0". A null Begleit stands for an absent companion and reaches the loader as
    // a null device; an empty array is a different case, a companion that is there but has no
    // bytes.
    std::unique_ptr<TSchieneDoppelHaengend> Laden(const QString& Pfad, QByteArray* Begleit)
    {
        TLoadSaveIni Ini(Pfad);
        QBuffer Puffer(Begleit);
        if (Begleit != nullptr) {
            // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
            EXPECT_TRUE(Puffer.open(QIODevice::ReadOnly));
        }
        // The loader returns a raw pointer; the unique_ptr takes it over at once, so the fixing is
        // freed at the end of the test.
        std::unique_ptr<TSchieneDoppelHaengend> B(TSchieneDoppelHaengend::CreateFromFile(
            nullptr, Ini, Begleit != nullptr ? &Puffer : nullptr, QStringLiteral("0_0"), 0, 100));
        B->SetTrasse(&Trasse);
        return B;
    }
};

}  // namespace

TEST_F(ProjektdateiTest, CompanionRecordsOfARouteOfMountingType2)
{
    auto R = Route();
    QByteArray Begleit;
    Speichern(*R, Ordner.filePath(QStringLiteral("a.kvt")), Begleit);
    const std::vector<Record> Liste = Records(Begleit);
    std::vector<int> Tags, Laengen;
    for (const Record& r : Liste) {
        Tags.push_back(r.Tag);
        Laengen.push_back(r.Laenge);
    }
    // The first three records belong to the posts and the intermediate support: rail, angle, rod.
    // The beam follows with its rail and two angles, then its clamp with tag 0. With seven headers
    // of nine bytes that makes 2710 + 63 = 2773 bytes.
    EXPECT_EQ(Tags, (std::vector<int>{1, 2, 3, 1, 2, 2, 0}));
    EXPECT_EQ(Laengen, (std::vector<int>{397, 255, 110, 397, 255, 255, 1041}));
}

TEST_F(ProjektdateiTest, SectionsInTheirOrder)
{
    auto R = Route();
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    Speichern(*R, Pfad, Begleit);
    const QString Text = QString::fromLatin1(DateiInhalt(Pfad));
    const QStringList Zeilen = Text.split(QStringLiteral("\r\n"));
    // The empty first entry stands for the line break that precedes even the first section.
    // HighTraeger is the last index, not a count, so one beam is written as 0.
    const QStringList Erwartet = {
        QString(), QStringLiteral("[0_0]"), QStringLiteral("Name=Rahmen"), QStringLiteral("AbsolutX=150"),
        QStringLiteral("AbsolutY=50"), QStringLiteral("RelativX=0"), QStringLiteral("RelativY=0"),
        QStringLiteral("Wachstumsrichtung=3"), QStringLiteral("HighTraeger=0"), QStringLiteral("ArtNrAnker="),
        QStringLiteral("AbstandRahmen=791"), QStringLiteral("Winkel1_erforderlich=-1"),
        QStringLiteral("Winkel2_erforderlich=0"), QStringLiteral("Lage=0"), QStringLiteral("SchieneArtNr=79701"),
        QStringLiteral("SchieneBezeichnung=Montageschiene 41/41"), QStringLiteral("Laenge_Max=6000"),
        QStringLiteral("Laenge=650"), QStringLiteral("Winkel1ArtNr=79655"), QStringLiteral("Winkel1Bezeichnung="),
        QStringLiteral("Zwischenaufl0=250"), QStringLiteral("Zwischenaufl1=500"), QStringLiteral("GewindestArtNr=G8"),
        QStringLiteral("GewindestBezeichnung="), QStringLiteral("Laenge_Max=0"),
        QStringLiteral("Laenge=650"),  // the intermediate rods hang as long as the posts
        QString(), QStringLiteral("[0_0_0]")};
    ASSERT_GE(Zeilen.size(), Erwartet.size());
    EXPECT_EQ(Zeilen.mid(0, Erwartet.size()), Erwartet);
    // The line breaks at both ends of the searched text make sure that whole lines match, not the
    // tail of a longer key.
    EXPECT_TRUE(Text.contains(QStringLiteral("\r\nHighSchelle=0\r\nLage=0\r\nSchieneArtNr=79702\r\n")));
    EXPECT_TRUE(Text.contains(QStringLiteral("\r\nKlaue1=0\r\nWinkel1=-1\r\nWinkel1_erforderlich=-1\r\n")));
    EXPECT_TRUE(Text.contains(QStringLiteral("\r\n[0_0_0_0]\r\n")));
    // The text file uses a decimal comma, whatever C++ notation the value had in Route.
    EXPECT_TRUE(Text.contains(QStringLiteral("\r\nStuetzweite=2,25\r\n")));
    // A key without a value is still written.
    EXPECT_TRUE(Text.contains(QStringLiteral("\r\nRohrHerstellerLG=\r\n")));
}

TEST_F(ProjektdateiTest, SaveAndReloadGiveTheSameSectionsAndRecords)
{
    auto R = Route();
    QByteArray Begleit1, Begleit2;
    const QString Pfad1 = Ordner.filePath(QStringLiteral("a.kvt"));
    const QString Pfad2 = Ordner.filePath(QStringLiteral("b.kvt"));
    Speichern(*R, Pfad1, Begleit1);

    auto Geladen = Laden(Pfad1, &Begleit1);
    ASSERT_EQ(Geladen->TraegerCount(), 1);
    ASSERT_EQ(Geladen->GetTraeger(0)->SchellenCount(), 1);
    Speichern(*Geladen, Pfad2, Begleit2);

    // The second save runs on the loaded object, so a value lost or altered while loading shows up
    // as a difference here.
    EXPECT_EQ(DateiInhalt(Pfad1), DateiInhalt(Pfad2));
    EXPECT_EQ(Begleit1, Begleit2);

    const TRohrbefestigungDaten& D = Geladen->GetTraeger(0)->GetSchelle(0)->GetDaten();
    // Equal files would also result if both saves left out the same field, so the loaded object is
    // checked directly as well.
    EXPECT_EQ(D.Traeger, (TOpakeReferenz{0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(D.Reserviert[3], 7);
    // The link to the beam is set up anew while loading and does not come from the four bytes in
    // the record.
    EXPECT_EQ(Geladen->GetTraeger(0)->GetSchelle(0)->GetTraeger(), Geladen->GetTraeger(0));
    EXPECT_EQ(Geladen->GetSchieneDaten().Bezeichnung.Chars[40], 'x');
    EXPECT_EQ(Geladen->GetTraeger(0)->GetBerechnungsIndex(), -1);
    EXPECT_EQ(Geladen->GetTraeger(0)->GetBefestigungObjekt(), Geladen.get());
    EXPECT_EQ(SchienenDialog.Aufrufe, 0);
}

TEST_F(ProjektdateiTest, WithoutCompanionTheDialogsRebuildTheRecords)
{
    DialogeAnmelden();
    auto R = Route();
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    Speichern(*R, Pfad, Begleit);

    auto Geladen = Laden(Pfad, nullptr);
    // Post rail and angle, then the beam's rail and angles.
    EXPECT_EQ(SchienenDialog.Aufrufe, 2);
    // There is one rod record and one clamp, so each of these dialogs is asked once.
    EXPECT_EQ(ZwischenDialog.Aufrufe, 1);
    EXPECT_EQ(RohrDialog.Aufrufe, 1);
    // The text keys survive; what the companion held comes from the dialogs.
    EXPECT_EQ(Geladen->GetSchieneDaten().ArtNr.Text(), QStringLiteral("79701"));
    // The cut length comes from the key Laenge in the text.
    EXPECT_EQ(Geladen->GetSchieneDaten().Laenge, 650);
    EXPECT_EQ(Geladen->GetSchieneDaten().Laenge_mm, 6000);
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(Geladen->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    EXPECT_EQ(Z->GetPositionen()[1], 500);
    // The section has no key for the thread, so the saved 8 is gone and the fake's 10 takes its
    // place.
    EXPECT_EQ(Z->GetGewindestabDaten().Gewinde_M, 10);
    TTraeger* T = Geladen->GetTraeger(0);
    EXPECT_EQ(T->GetSchieneDaten().ArtNr.Text(), QStringLiteral("79702"));
    EXPECT_EQ(T->GetSchelle(0)->GetDaten().Rohr.Aussendurchmesser_mm, 42.0);
    EXPECT_EQ(T->GetSchelle(0)->GetDaten().Rohr.Hersteller.Text(), QStringLiteral("Rohrwerk"));
    EXPECT_DOUBLE_EQ(T->GetSchelle(0)->GetDaten().Stuetzweite, 2.25);
}

TEST_F(ProjektdateiTest, AMismatchedRecordIsSkippedAndRebuilt)
{
    DialogeAnmelden();
    auto R = Route();
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    Speichern(*R, Pfad, Begleit);
    // The beam's rail record (the fourth) gets another tag.
    const qsizetype Vierter = (9 + 397) + (9 + 255) + (9 + 110);
    // The fourth header starts at 406 + 264 + 119 = 789, and its tag is the fifth byte, at 793.
    // The length stays intact, so the reader can still step over the record.
    Begleit[Vierter + 4] = 5;

    auto Geladen = Laden(Pfad, &Begleit);
    EXPECT_EQ(SchienenDialog.Aufrufe, 1);  // the beam only; the posts read their records
    EXPECT_EQ(ZwischenDialog.Aufrufe, 0);
    // The clamp after it still reads its own record.
    EXPECT_EQ(RohrDialog.Aufrufe, 0);
    // These bytes exist only in the companion. Finding them proves that reading went on at the
    // right position after the skipped record.
    EXPECT_EQ(Geladen->GetTraeger(0)->GetSchelle(0)->GetDaten().Traeger, (TOpakeReferenz{0xDE, 0xAD, 0xBE, 0xEF}));
}

TEST_F(ProjektdateiTest, ACompanionEndingInsideARecordFailsTheLoad)
{
    auto R = Route();
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    Speichern(*R, Pfad, Begleit);
    // The last record is 1041 bytes long, so its header stays whole and 941 payload bytes remain.
    // A record cut short is an error, unlike an absent companion, which leads to the dialogs.
    Begleit.chop(100);
    EXPECT_THROW(Laden(Pfad, &Begleit), EKolvanti);
}

TEST_F(ProjektdateiTest, CountsFromTheFileAreCheckedFirst)
{
    auto R = Route();
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    Speichern(*R, Pfad, Begleit);
    // HighSchelle is a last index: 25 claims 26 clamps, one above the limit of MaxSchellen. The
    // other rows try a negative index, a huge one and too many beams.
    for (const auto& [Abschnitt, Schluessel, Wert] :
         {std::tuple{"0_0_0", "HighSchelle", 25}, std::tuple{"0_0_0", "HighSchelle", -2},
          std::tuple{"0_0_0", "HighSchelle", 2000000000}, std::tuple{"0_0", "HighTraeger", 3}}) {
        SCOPED_TRACE(Schluessel);
        {
            // The block ends the life of Ini before Laden opens the same file.
            TLoadSaveIni Ini(Pfad);
            Ini.WriteInteger(QString::fromLatin1(Abschnitt), QString::fromLatin1(Schluessel), Wert);
            Ini.UpdateFile();
        }
        QByteArray Kopie = Begleit;
        EXPECT_THROW(Laden(Pfad, &Kopie), EKolvanti);
        // Writes an undamaged pair for the next row. The assignment empties the array first and
        // then passes it on as the reference to fill.
        Speichern(*R, Pfad, Begleit = QByteArray());
    }
}

TEST_F(ProjektdateiTest, DamagedCompanionsLoadOrFailCleanly)
{
    DialogeAnmelden();
    auto R = Route();
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    Speichern(*R, Pfad, Begleit);

    // Takes the bytes by value, so each attempt works on its own copy. Either a load or an
    // EKolvanti is accepted; any other exception escapes the lambda and fails the test.
    auto Versuchen = [&](QByteArray Daten) {
        try {
            auto B = Laden(Pfad, &Daten);
            // The text file stays whole throughout, and it names one beam; damage in the companion
            // must not add another.
            EXPECT_LE(B->TraegerCount(), 1);
        } catch (const EKolvanti&) {
            // a clean failure
        }
    };
    // Cut anywhere, inside headers and records alike.
    for (qsizetype n = 0; n < Begleit.size(); n += 23)
        Versuchen(Begleit.left(n));
    // Damaged lengths and tags of every record header.
    quint32 Zufall = 12345;
    // The fixed start value makes all 200 attempts the same in every run. The first step gives
    // 3554416254, which puts byte 211 at position 27, inside the first payload; positions are
    // drawn from the whole companion.
    for (int i = 0; i < 200; ++i) {
        QByteArray Daten = Begleit;
        Zufall = Zufall * 1103515245u + 12345u;
        // The shift drops the lowest bits, which repeat after a short period in a generator of
        // this kind.
        const qsizetype Stelle = (Zufall >> 8) % Daten.size();
        Daten[Stelle] = static_cast<char>(Zufall >> 24);
        Versuchen(Daten);
    }
    QByteArray Riesig = Begleit;
    // Bytes 5 to 8 are the length of the first record, which now claims 2147483647 bytes in a
    // companion of 2773.
    qToLittleEndian<qint32>(0x7FFFFFFF, Riesig.data() + 5);
    Versuchen(Riesig);
}
