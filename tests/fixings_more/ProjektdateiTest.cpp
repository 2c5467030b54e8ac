// Sections and companion records of the frame on threaded rods, the direct
// frame, the wall rail and the wall bracket: key and record order, a
// byte-identical round trip, and the rebuilt records when the companion
// lacks them.

#include "tests/fixings_more/Umgebung.h"

#include "platform/KvError.h"
#include "platform/KvTextWriter.h"
#include "common/LoadSaveIni.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

namespace {

// The tags of the records of a companion, in order.
std::vector<int> Tags(const QByteArray& Daten)
{
    std::vector<int> Ergebnis;
    qsizetype i = 0;
    // A record has a header of nine bytes, four bytes, the tag and a little-endian length, and
    // then its content. The condition keeps the header reads inside the data.
    while (i + 9 <= Daten.size()) {
        Ergebnis.push_back(static_cast<unsigned char>(Daten[i + 4]));
        // The length counts the content only: a record with 20 bytes of content at 0 puts the next
        // one at 29.
        i += 9 + qFromLittleEndian<qint32>(Daten.constData() + i + 5);
    }
    // The steps must end exactly at the last byte; a cut record or a remainder behind the last one
    // shows up here.
    EXPECT_EQ(i, Daten.size());
    return Ergebnis;
}

// The rail dialog used without showing: remembers which records it was
// given and fills them as the catalogue would.
class SchienenDialogFake : public ISchienenDialogOhneAnzeige {
public:
    int Aufrufe = 0;
    // These hold what the first call was given. Later calls during the same load would otherwise
    // overwrite what the fixing itself had asked for.
    bool MitSchiene = false, MitGewindestab = false, MitAnkermutter = false;
    void DatenErgaenzen(TSchieneDaten* Schiene, TGewindestabDaten* Gewindestab, TWinkelDaten*, TWinkelDaten*,
                        TSchraubeDaten*, TSchraubeDaten*, TScrewPackageAnchor* Ankermutter) override
    {
        if (Aufrufe++ == 0) {
            MitSchiene = Schiene != nullptr;
            MitGewindestab = Gewindestab != nullptr;
            MitAnkermutter = Ankermutter != nullptr;
        }
        // A null pointer means that the record is not wanted, so only those passed in are filled.
        if (Schiene != nullptr)
            Schiene->Laenge_mm = 6000;
        if (Gewindestab != nullptr)
            Gewindestab->Gewinde_M = 12;
        if (Ankermutter != nullptr)
            Ankermutter->SetText(QStringLiteral("DLG"));
    }
};

using Laden_t = std::function<TBasicBefestigung*(TCanvas*, const TLoadSaveIni&, QIODevice*, const QString&)>;

// B appears in no parameter and has to be named by the caller. The wrapper gives the
// CreateFromFile of every fixing type one signature, so that the cases can be kept in one list.
template <class B>
Laden_t Lader()
{
    return [](TCanvas* C, const TLoadSaveIni& Ini, QIODevice* S, const QString& Sec) -> TBasicBefestigung* {
        return B::CreateFromFile(C, Ini, S, Sec, 0, 100);
    };
}

class ProjektdateiTest : public FixingsTest {
protected:
    QTemporaryDir Ordner;
    // It is not installed by the fixture; a test that wants the dialog passes its address to
    // SetInstance.
    SchienenDialogFake Dialog;

    void TearDown() override
    {
        // The dialog is a member of the fixture, so the static pointer to it would dangle once the
        // test is destroyed. Clearing it does no harm where it was never set.
        ISchienenDialogOhneAnzeige::SetInstance(nullptr);
        FixingsTest::TearDown();
    }

    // Gives the first beam a clamp and records with bytes that only a
    // byte-exact copy keeps.
    void Ausstatten(TBasicBefestigung& B)
    {
        TTraeger* T = B.GetTraeger(0);
        T->GetSchieneDaten().ArtNr.SetText(QStringLiteral("79702"));
        T->GetSchieneDaten().Bezeichnung.Chars[45] = 'q';
        TRohrbefestigungDaten D = Rohrdaten();
        // Four different bytes, so that a swapped or partly copied reference is noticed after
        // loading.
        D.Traeger = {1, 2, 3, 4};
        SchelleSetzen(T, 200.0, 3, D);
        B.SetArtNrAnker(QStringLiteral("A-17"));
    }

    std::unique_ptr<TGewindestabDoppel> GewindeRoute()
    {
        auto R = Gewinderahmen({200});
        R->GetGewindestabDaten().ArtNr.SetText(QStringLiteral("G10"));
        R->GetGewindestabDaten().Bezeichnung.SetText(QStringLiteral("Gewindestange M10"));
        // The text has 17 characters, so index 49 lies well behind its end. The key in the text
        // file cannot carry this byte, only the companion record can.
        R->GetGewindestabDaten().Bezeichnung.Chars[49] = 'z';
        R->GetAnkermutter()->GetAnkermutterArtNr()->SetText(QStringLiteral("AM10"));
        R->GetZwischenauflager()->GetPositionen() = {250, 0};
        Ausstatten(*R);
        return R;
    }
    std::unique_ptr<TDirektDoppel> DirektRoute()
    {
        auto R = Direktrahmen(41);
        R->GetZwischenauflager()->GetPositionen() = {0, 340};
        Ausstatten(*R);
        return R;
    }
    std::unique_ptr<TSchieneSchieneDirekt> WandRoute()
    {
        auto W = Wandschiene({300, 600});
        W->GetSchieneDaten().ArtNr.SetText(QStringLiteral("79701"));
        W->GetSchieneDaten().Bezeichnung.SetText(QStringLiteral("Wandschiene"));
        // Lage has a key of its own, whereas the reserved byte below has none and survives through
        // the companion alone.
        W->GetSchieneDaten().Lage = 1;
        W->GetSchieneDaten().Reserviert[2] = 9;
        Ausstatten(*W);
        return W;
    }
    // The bracket adds no keys to the common ones, which makes it the case with an empty key list.
    std::unique_ptr<TSchieneEinzelHorizontal> KonsolenRoute()
    {
        auto K = Konsole();
        Ausstatten(*K);
        return K;
    }

    // It returns void because ASSERT_TRUE leaves the function with a plain return. Text file and
    // companion are written in the same SaveToFile call, so both describe the same state.
    void Speichern(TBasicBefestigung& B, const QString& Pfad, QByteArray& Begleit)
    {
        QBuffer Puffer(&Begleit);
        ASSERT_TRUE(Puffer.open(QIODevice::WriteOnly));
        KvTextWriter F(Pfad);
        B.SaveToFile(F, &Puffer, QStringLiteral("0_0"));
        // The callers read the path right after this function, so the text has to be complete by
        // then.
        F.Commit();
    }

    // A null Begleit stands for a project without a companion: the buffer stays closed and the
    // loader receives a null device.
    std::unique_ptr<TBasicBefestigung> Laden(const Laden_t& L, const QString& Pfad, QByteArray* Begleit)
    {
        TLoadSaveIni Ini(Pfad);
        QBuffer Puffer(Begleit);
        if (Begleit != nullptr) {
            EXPECT_TRUE(Puffer.open(QIODevice::ReadOnly));
        }
        // The loader returns a raw pointer and the caller owns it, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<TBasicBefestigung> B(L(nullptr, Ini, Begleit != nullptr ? &Puffer : nullptr,
                                               QStringLiteral("0_0")));
        // The loader's parameters include no route, so it is attached after loading.
        B->SetTrasse(&Trasse);
        return B;
    }

    struct Fall {
        const char* Name;
        // A function and not a finished object, so that each test builds its own fresh fixing.
        std::function<std::unique_ptr<TBasicBefestigung>()> Bauen;
        Laden_t Laden;
        QStringList Schluessel;  // the keys after "ArtNrAnker"
        std::vector<int> Tags;
    };

    // The lambdas capture the fixture, so the list may only be used while the test object lives.
    std::vector<Fall> Faelle()
    {
        // Beam records: rail (1), the end connections' angles (2) or claws
        // (5), the clamp (0).
        return {
            {"threaded rods", [&] { return std::unique_ptr<TBasicBefestigung>(GewindeRoute()); },
             Lader<TGewindestabDoppel>(),
             {"AbstandRahmen=680", "Zwischenaufl0=250", "Zwischenaufl1=0", "GewindestArtNr=G10",
              "GewindestBezeichnung=Gewindestange M10", "Laenge_Max=2000", "Laenge=500", "AnkermArtNr=AM10"},
             {3, 4, 1, 5, 5, 0}},
            {"direct", [&] { return std::unique_ptr<TBasicBefestigung>(DirektRoute()); }, Lader<TDirektDoppel>(),
             {"AbstandRahmen=680", "Zwischenaufl0=0", "Zwischenaufl1=340"},
             {1, 0}},
            {"wall rail", [&] { return std::unique_ptr<TBasicBefestigung>(WandRoute()); },
             Lader<TSchieneSchieneDirekt>(),
             {"Winkel1_erforderlich=0", "Winkel2_erforderlich=0", "Lage=1", "SchieneArtNr=79701",
              "SchieneBezeichnung=Wandschiene", "Laenge_Max=3000", "Laenge=1000"},
             {1, 1, 2, 0, 1, 2}},
            {"wall bracket", [&] { return std::unique_ptr<TBasicBefestigung>(KonsolenRoute()); },
             Lader<TSchieneEinzelHorizontal>(),
             {},
             {1, 2, 0}},
        };
    }
};

}  // namespace

TEST_F(ProjektdateiTest, KeysAndRecordsInTheirOrder)
{
    for (const Fall& f : Faelle()) {
        SCOPED_TRACE(f.Name);
        auto B = f.Bauen();
        QByteArray Begleit;
        const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
        Speichern(*B, Pfad, Begleit);
        // The fixing's own records come first, then those of each beam in turn. For the wall rail
        // that is 1, then 1, 2, 0 for the first beam and 1, 2 for the second, which has no clamp
        // because Ausstatten equips only the first.
        EXPECT_EQ(Tags(Begleit), f.Tags);

        const QStringList Zeilen = QString::fromLatin1(DateiInhalt(Pfad)).split(QStringLiteral("\r\n"));
        const qsizetype i = Zeilen.indexOf(QStringLiteral("ArtNrAnker=A-17"));
        ASSERT_GE(i, 0);
        // The key holds the highest beam index and not the count: two beams are saved as 1.
        EXPECT_EQ(Zeilen.at(i - 1), QStringLiteral("HighTraeger=%1").arg(B->TraegerCount() - 1));
        EXPECT_EQ(Zeilen.mid(i + 1, f.Schluessel.size()), f.Schluessel);
        // The blank line and the first beam's section must follow at once, which also rules out
        // additional keys. The section name is the fixing's "0_0" with the beam's index appended.
        EXPECT_EQ(Zeilen.mid(i + 1 + f.Schluessel.size(), 2), (QStringList{QString(), QStringLiteral("[0_0_0]")}));
    }
}

TEST_F(ProjektdateiTest, SaveReloadSaveIsByteIdentical)
{
    for (const Fall& f : Faelle()) {
        SCOPED_TRACE(f.Name);
        auto B = f.Bauen();
        QByteArray Begleit1, Begleit2;
        const QString Pfad1 = Ordner.filePath(QStringLiteral("a.kvt"));
        // A second path keeps the first file for the comparison.
        const QString Pfad2 = Ordner.filePath(QStringLiteral("b.kvt"));
        Speichern(*B, Pfad1, Begleit1);
        auto Geladen = Laden(f.Laden, Pfad1, &Begleit1);
        ASSERT_EQ(Geladen->TraegerCount(), B->TraegerCount());
        // The loaded beam has to point to the new fixing that owns it, not to the one that was
        // saved.
        EXPECT_EQ(Geladen->GetTraeger(0)->GetBefestigungObjekt(), Geladen.get());
        EXPECT_EQ(Geladen->GetTraeger(0)->GetSchelle(0)->GetDaten().Traeger, (TOpakeReferenz{1, 2, 3, 4}));
        Speichern(*Geladen, Pfad2, Begleit2);
        EXPECT_EQ(DateiInhalt(Pfad1), DateiInhalt(Pfad2));
        // This also covers the bytes without a key, such as the reserved one of the wall rail and
        // those behind the end of a text.
        EXPECT_EQ(Begleit1, Begleit2);
    }
    EXPECT_EQ(Dialog.Aufrufe, 0);
}

TEST_F(ProjektdateiTest, ReloadedFixingsKeepTheirState)
{
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    // The saved frame is a temporary and gone after this statement, so everything checked below
    // can only come from the files.
    Speichern(*GewindeRoute(), Pfad, Begleit);
    auto G = Laden(Lader<TGewindestabDoppel>(), Pfad, &Begleit);
    auto* R = dynamic_cast<TGewindestabDoppel*>(G.get());
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->GetGewindestabDaten().Bezeichnung.Chars[49], 'z');
    EXPECT_EQ(R->GetAnkermutter()->GetAnkermutterArtNr()->Text(), QStringLiteral("AM10"));
    EXPECT_EQ(R->GetArtNrAnker(), QStringLiteral("A-17"));
    ASSERT_NE(dynamic_cast<TZwischenauflGewinde*>(R->GetZwischenauflager()), nullptr);
    EXPECT_EQ(R->GetZwischenauflager()->GetPositionen()[0], 250);

    // Opening the buffer for writing starts at position 0 without shortening the array; the tail
    // of a longer old companion would stay behind the new records.
    Begleit.clear();
    Speichern(*DirektRoute(), Pfad, Begleit);
    auto D = Laden(Lader<TDirektDoppel>(), Pfad, &Begleit);
    // The loader returns the common base class, so the cast goes sideways to the interface and
    // also proves that the object implements it.
    auto* Z = dynamic_cast<IZwischenauflager*>(D.get());
    ASSERT_NE(Z, nullptr);
    EXPECT_NE(Supports<IBefAnker>(Z->GetZwischenauflager()), nullptr);
    EXPECT_EQ(Z->GetZwischenauflager()->GetPositionen()[1], 340);
}

TEST_F(ProjektdateiTest, WithoutCompanionTheRailDialogRebuildsTheRecords)
{
    ISchienenDialogOhneAnzeige::SetInstance(&Dialog);
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    Speichern(*GewindeRoute(), Pfad, Begleit);
    auto G = Laden(Lader<TGewindestabDoppel>(), Pfad, nullptr);
    auto* R = dynamic_cast<TGewindestabDoppel*>(G.get());
    ASSERT_NE(R, nullptr);
    // No rail: the rod and the anchor nut only.
    EXPECT_FALSE(Dialog.MitSchiene);
    EXPECT_TRUE(Dialog.MitGewindestab);
    EXPECT_TRUE(Dialog.MitAnkermutter);
    // 12 is the dialog's value, while the article number and the length below come from the keys.
    // A rebuilt record is thus a mixture of both sources.
    EXPECT_EQ(int(R->GetGewindestabDaten().Gewinde_M), 12);
    EXPECT_EQ(R->GetGewindestabDaten().ArtNr.Text(), QStringLiteral("G10"));
    EXPECT_EQ(R->GetLaenge(), 500);
    // The file holds AM10 for the nut, yet the dialog's text is the one that remains.
    EXPECT_EQ(R->GetAnkermutter()->GetAnkermutterArtNr()->Text(), QStringLiteral("DLG"));
    EXPECT_EQ(R->TraegerCount(), 1);

    // Assigning keeps the object's address, so the installed pointer stays valid. The call count
    // returns to 0, and the next load's first call is recorded again.
    Dialog = SchienenDialogFake();
    Begleit.clear();
    Speichern(*WandRoute(), Pfad, Begleit);
    auto W = Laden(Lader<TSchieneSchieneDirekt>(), Pfad, nullptr);
    EXPECT_TRUE(Dialog.MitSchiene);
    EXPECT_FALSE(Dialog.MitGewindestab);
    auto* S = dynamic_cast<IBefSchiene*>(W.get());
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->GetSchieneDaten().ArtNr.Text(), QStringLiteral("79701"));
    EXPECT_EQ(int(S->GetSchieneDaten().Laenge), 1000);
    // The key says Laenge_Max=3000, but the dialog has the last word here; length, article number
    // and Lage keep the values from the keys.
    EXPECT_EQ(int(S->GetSchieneDaten().Laenge_mm), 6000);
    EXPECT_EQ(S->GetSchieneDaten().Lage, 1);
}

TEST_F(ProjektdateiTest, AMismatchedRodRecordStopsReadingTheCompanion)
{
    ISchienenDialogOhneAnzeige::SetInstance(&Dialog);
    QByteArray Begleit;
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    Speichern(*GewindeRoute(), Pfad, Begleit);
    // Offset 4 is the tag in the first record's header. Its length stays intact, so the reader
    // could still step over the record, but it has to give up the companion instead.
    Begleit[4] = 7;  // the rod record's tag
    auto G = Laden(Lader<TGewindestabDoppel>(), Pfad, &Begleit);
    auto* R = dynamic_cast<TGewindestabDoppel*>(G.get());
    ASSERT_NE(R, nullptr);
    // The nut's record is not read as anything; the dialog gives both.
    EXPECT_TRUE(Dialog.MitGewindestab);
    EXPECT_EQ(R->GetAnkermutter()->GetAnkermutterArtNr()->Text(), QStringLiteral("DLG"));
    // The beam is read without the companion: its clamp keeps what the keys hold.
    ASSERT_EQ(R->TraegerCount(), 1);
    EXPECT_EQ(R->GetTraeger(0)->GetSchieneDaten().ArtNr.Text(), QStringLiteral("79702"));
    // The byte behind the text existed only in the companion's rail record, so its absence proves
    // that reading did not resume at the beam.
    EXPECT_NE(R->GetTraeger(0)->GetSchieneDaten().Bezeichnung.Chars[45], 'q');
}

TEST_F(ProjektdateiTest, DamagedCompanionsLoadOrFailCleanly)
{
    ISchienenDialogOhneAnzeige::SetInstance(&Dialog);
    const QString Pfad = Ordner.filePath(QStringLiteral("a.kvt"));
    for (const Fall& f : Faelle()) {
        SCOPED_TRACE(f.Name);
        QByteArray Begleit;
        Speichern(*f.Bauen(), Pfad, Begleit);
        // Steps of 17 bytes cut the companion at many different places, beginning with an empty
        // one.
        for (qsizetype n = 0; n < Begleit.size(); n += 17) {
            QByteArray Teil = Begleit.left(n);
            // Both outcomes are accepted, a loaded fixing or an EKolvanti; an exception of another
            // type fails the test. The beam count comes from the text file, and the largest case,
            // the wall rail, has two.
            try {
                auto B = Laden(f.Laden, Pfad, &Teil);
                EXPECT_LE(B->TraegerCount(), 2);
            } catch (const EKolvanti&) {
                // a clean failure
            }
        }
        // A beam count out of range fails before anything is read.
        {
            // The block ends the life of this Ini before the file is loaded again, and UpdateFile
            // brings the changed count to the disk first.
            TLoadSaveIni Ini(Pfad);
            Ini.WriteInteger(QStringLiteral("0_0"), QStringLiteral("HighTraeger"), 1000000);
            Ini.UpdateFile();
        }
        // The companion is complete here, so the exception can only come from the count. The next
        // case saves over the altered file.
        EXPECT_THROW(Laden(f.Laden, Pfad, &Begleit), EKolvanti);
    }
}
