/*
 * Lets project tests create, save, copy and load routes without real fixings. ProjectTest::SetUp
 * replaces both global service tables with fresh ones that point to its own FakeFabrik and
 * recording callbacks, and TearDown empties them again. A route asks FakeFabrik for its fixing and
 * gets a FakeRoot that owns one FakeWurzel. Saving appends two binary records to the companion
 * stream and loading reads them back in the same order. The pattern functions at the end fill such
 * records, either with raw bytes or with plausible numbers laid over them.
 */
#pragma once
// A small fixing family for the project tests: one root class that keeps a
// rail and a pipe-clamp record in the companion, installed through the
// route's seams, and a text service that answers "T<nr>".

#include "platform/KvCanvas.h"
#include "platform/KvError.h"
#include "platform/KvTextWriter.h"
#include "common/LoadSaveIni.h"
#include "model/UBegleitdatei.h"
#include "model/UProjektdateiPaar.h"
#include "platform/KvAtomicFile.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "model/UZeichnungsObj.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

class FakeWurzel : public TZeichnungsobjekt {
public:
    FakeWurzel(const QString& Name, TCanvas* Canvas) : TZeichnungsobjekt(Name, Canvas, 0, {}, {}) {}
    // Loading counterpart of SaveToFile. The base constructor runs first because SaveToFile also
    // lets the base write first; the two records follow on the same stream.
    FakeWurzel(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section, int From, int To)
        : TZeichnungsobjekt(Canvas, Ini, Stream, Section, From, To)
    {
        // Rail with 1, then clamp with 0: order and numbers must match the writes in SaveToFile.
        // The results are kept instead of raised, so a test can ask which record was read.
        SchieneGelesen = Begleitdatei::LeseRecord(Stream, 1, Schiene);
        RohrGelesen = Begleitdatei::LeseRecord(Stream, 0, Rohr);
    }
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override
    {
        // Throws before the base class is called, so this object has added nothing to the text or
        // the stream when the failure occurs.
        if (FehlerBeimSchreiben)
            throw std::runtime_error("simulated write failure");
        TZeichnungsobjekt::SaveToFile(F, Stream, Section);
        Begleitdatei::SchreibeRecord(*Stream, 1, Schiene);
        Begleitdatei::SchreibeRecord(*Stream, 0, Rohr);
    }
    bool GetObjektAktion(TObjektAktion) override { return false; }
    std::unique_ptr<TStatusText> GetStatusText() override { return nullptr; }

    // Value-initialised, so a route whose records no test has set still saves defined values.
    TSchieneDaten Schiene{};
    TRohrbefestigungDaten Rohr{};
    // Both flags stay false in a root made by name; only the stream constructor sets them.
    bool SchieneGelesen = false;
    bool RohrGelesen = false;
    bool FehlerBeimSchreiben = false;
};

// Joins the route's fixing interface to one owned FakeWurzel. The drawing calls do no work and
// only log a word, so a test can check the order in which the route makes them.
class FakeRoot : public ITrasseBefestigung {
public:
    explicit FakeRoot(std::unique_ptr<FakeWurzel> W) : W_(std::move(W)) {}
    TZeichnungsobjekt& Objekt() override { return *W_; }
    // Keeps a plain pointer without ownership; the copy test uses it to see that a copied fixing
    // points to its new route.
    void SetTrasse(TTrasse* T) override { Trasse = T; }
    void Invalidate() override { Log.push_back("Invalidate"); }
    void Absolute_Masse_Berechnen() override { Log.push_back("Absolut"); }
    void Neuzeichnen(int) override { Log.push_back("Neuzeichnen"); }
    std::vector<TZeichnungsobjekt*> ZeichnungsObjekte() override { return {W_.get()}; }
    bool IstEinzelbefestigung() const override { return Einzel; }

    FakeWurzel& Wurzel() { return *W_; }
    TTrasse* Trasse = nullptr;
    bool Einzel = false;
    std::vector<std::string> Log;

private:
    std::unique_ptr<FakeWurzel> W_;
};

// Serves both ways a route gets its fixing: Erzeugen for a new one and CreateFromFile for a saved
// one. Both derive Einzel from the class alone, so it survives a round trip only if the class
// does.
class FakeFabrik : public IBefestigungsFabrik {
public:
    std::unique_ptr<ITrasseBefestigung> Erzeugen(const TBefestigungsParameter& P, TCanvas* Canvas) override
    {
        auto r = std::make_unique<FakeRoot>(std::make_unique<FakeWurzel>(P.Name, Canvas));
        r->Einzel = P.Klasse == TBefestigungsKlasse::SchieneEinzelHorizontal;
        return r;
    }
    void Einrichten(ITrasseBefestigung&, const TBefestigungsParameter& P) override
    {
        // Raised on a fixing that Erzeugen has already handed over, which lets a test check what
        // the route keeps when setting up fails.
        if (FalschesInterface)
            throw EKolvanti("Die erzeugte Befestigung unterstützt das falsche Interface");
        (void)P;
    }
    std::unique_ptr<ITrasseBefestigung> CreateFromFile(TBefestigungsKlasse Klasse, TCanvas* Canvas,
                                                       const TLoadSaveIni& Ini, QIODevice* Stream,
                                                       const QString& Section, int From, int To) override
    {
        // Noted before the root is built, so the range is on record even if reading the root
        // throws.
        Bereiche.push_back({From, To});
        auto r = std::make_unique<FakeRoot>(std::make_unique<FakeWurzel>(Canvas, Ini, Stream, Section, From, To));
        r->Einzel = Klasse == TBefestigungsKlasse::SchieneEinzelHorizontal;
        return r;
    }
    bool FalschesInterface = false;
    std::vector<std::pair<int, int>> Bereiche;
};

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(dir_.isValid());
        auto& d = TrasseDienste();
        // Assigning a fresh table first drops every service an earlier test may have changed; the
        // lines below then set only what the tests need.
        d = TTrasseDienste{};
        d.Fabrik = &fabrik;
        d.Text = [](int nr) { return QStringLiteral("T%1").arg(nr); };
        d.Fortschritt = [this](int from, int to, const QString& caption, double fraction) {
            Fortschritte.push_back({from, to, caption, fraction});
        };
        auto& p = ProjektDienste();
        p = TProjektDienste{};
        // Does nothing but must be set: activating a route raises an error when this service is
        // empty.
        p.TrassenSeite = [](const TProjektData*) {};
        p.Warnung = [this](const QString& t) { Warnungen << t; };
        p.Fehler = [this](const QString& t) { Fehler << t; };
        p.Protokoll = [this](const QString& t) { Trace << t; };
    }
    void TearDown() override
    {
        // The callbacks capture this fixture and Fabrik points to its member, so the tables must
        // let go of both before the fixture is destroyed.
        TrasseDienste() = TTrasseDienste{};
        ProjektDienste() = TProjektDienste{};
    }

    QString Pfad(const QString& name) const { return dir_.filePath(name); }
    static QByteArray Lesen(const QString& path)
    {
        // A file that can't be opened gives an empty array, the same result as an empty file.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Schreiben(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // ASSERT_TRUE leaves only this helper, and it needs a function returning void; the calling
        // test goes on after a failure.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Hidden files are listed too, so leftovers whose names start with a dot also show up.
    QStringList DateienImOrdner() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    // A route with a fake root whose records are set by the caller.
    TTrasse* NeueTrasse(TProjekt& p, const QString& name)
    {
        // The name serves twice, as the route's caption and as the name of its root object.
        TTrasse* t = p.AddTrasse(name, QStringLiteral("Abschnitt"));
        t->CreateSchieneDoppelHaengend(name, {}, 1000, 500, 0);
        return t;
    }
    // Saves a project with one fake route per name as "p.kvt".
    void SpeichereProjekt(const QStringList& Namen)
    {
        TProjekt p(&canvas);
        for (const QString& n : Namen)
            NeueTrasse(p, n);
        p.SaveToFile(Pfad("p.kvt"));
    }
    // Writes into the text file the checksum of the companion beside it, so
    // that a companion made by hand counts as the text file's own.
    void PaarAnpassen(const QString& kvt)
    {
        QString kvb = kvt;
        // Swaps the last three characters, so "p.kvt" (size 5, position 2) becomes "p.kvb". The
        // ending must have three letters.
        kvb.replace(kvb.size() - 3, 3, QStringLiteral("kvb"));
        TLoadSaveIni ini(kvt);
        // Has to come before the sealing below, because the text's own checksum also covers this
        // entry.
        ini.WriteString(QStringLiteral("Projekt"), ProjektdateiPaar::PruefsummenSchluessel,
                        ProjektdateiPaar::Pruefsumme(Lesen(kvb)));
        // and the text file's own checksum over the changed text
        KvWriteFileAtomic(kvt, ProjektdateiPaar::TextVersiegeln(ini));
    }
    // Only for routes whose fixing came from FakeFabrik; with another fixing the cast yields null.
    static FakeRoot& Root(TTrasse* t) { return *dynamic_cast<FakeRoot*>(t->GetBefestigung()); }

    struct Fortschritt {
        int from, to;
        QString caption;
        double fraction;
    };
    std::vector<Fortschritt> Fortschritte;
    QStringList Warnungen, Fehler, Trace;
    FakeFabrik fabrik;
    // The size matters: the painting test expects rectangles that reach 800 across and 600 down.
    TRecordingCanvas canvas{TRect{0, 0, 800, 600}};

private:
    // Removed with the fixture, so each test starts with an empty folder.
    QTemporaryDir dir_;
};

// Bytes 0..n-1 of a pattern that leaves no byte zero.
template <class R>
R Muster(unsigned char start)
{
    R r;
    auto* b = reinterpret_cast<unsigned char*>(&r);
    // Writes every byte of the record, padding included. The set low bit makes each byte odd and
    // thus not zero, even where the sum wraps past 255. Start 3 gives 5, 11, 19 for the first
    // three bytes.
    for (std::size_t i = 0; i < sizeof(R); ++i)
        b[i] = static_cast<unsigned char>(start + i * 7 + 1) | 1;
    return r;
}

// A pattern record whose numbers are physical values, as a companion must
// hold them; texts, their tails and reserved bytes keep the pattern.
inline void Zahlen(TProfilListe& l, int v)
{
    for (TProfilPassung& p : l) {
        p.Breite = v;
        p.Hoehe = v;
        p.Nut = v;
        p.Dicke = v / 10.0;
    }
}
inline void Zahlen(TSchraubeDaten& d, int v)
{
    d.Eigengewicht = v / 100.0;
    d.Gewinde_M = 8;
    d.Staerke_mm = v;
    d.Laenge_L1_mm = v;
    d.Laenge_L2_mm = v;
    d.Zul_Zuglast_N = 100.0 * v;
    Zahlen(d.Profile, v);
}
inline TSchieneDaten MusterSchiene(unsigned char start)
{
    // The pattern must come first, since it covers the whole record; the assignments then replace
    // the numbers, which as raw pattern bytes would be arbitrary values.
    auto s = Muster<TSchieneDaten>(start);
    // Different starts give different records: start 3 makes v 23, hence Laenge 230,
    // Eigengewicht_m 2.3 and EY1 11.5. As v is at least 20, the derived numbers stay positive.
    const int v = start + 20;
    s.Laenge_mm = 6000;
    s.Laenge = 10 * v;
    s.Breite = v;
    s.Hoehe = v;
    s.Nut = v;
    s.Dicke = 2.5;
    s.Eigengewicht_m = v / 10.0;
    s.Traegheitsmoment_Y = 1000.0 * v;
    s.Traegheitsmoment_Z = 500.0 * v;
    s.Widerstandsmoment_Y = 100.0 * v;
    s.Widerstandsmoment_Z = 50.0 * v;
    s.Flaeche_A = 10.0 * v;
    s.EY1 = s.EY2 = s.EZ1 = s.EZ2 = v / 2.0;
    s.E_Modul = 210000.0;
    s.Schub_Modul_G = 81000.0;
    s.Zulaessige_spanung_zug = 160.0;
    s.Zulaessige_spannung_druck = 140.0;
    s.Zul_Last_laengs_vers = s.Zul_Last_quervers = s.Zul_Last_laengs_Reib = s.Zul_Last_quer_Reib = 1000.0 + v;
    s.Sym_Achse = s.ASym_Abstand = s.ASym_Achse = v;
    s.Durchgangsloch_max = s.Klemmdicke = v;
    Zahlen(s.Passend_zu, v);
    return s;
}
inline TRohrbefestigungDaten MusterRohr(unsigned char start)
{
    auto r = Muster<TRohrbefestigungDaten>(start);
    const int v = start + 20;
    r.Rohr.Wassergewicht = v / 10.0;
    r.Rohr.Rohrgewicht = v / 5.0;
    r.Rohr.Stuetzeweite_Katalog_m = 3.0;
    r.Rohr.Nennweite_Zoll = 2.0;
    r.Rohr.Aussendurchmesser_mm = v;
    // Stays below the outer diameter and above zero: v 23 gives 19 inside 23.
    r.Rohr.Innendurchmesser_mm = v - 4;
    r.Rohrschelle.Eigengewicht = v / 100.0;
    // The clamp's range encloses the pipe's outer diameter, for example 21 to 25 around 23.
    r.Rohrschelle.I_Rohrdurchmesser_min = v - 2;
    r.Rohrschelle.I_Rohrdurchmesser_max = v + 2;
    r.Rohrschelle.Staerke = 2.0;
    r.Rohrschelle.Nutzlast_zentr_Zug = 800.0;
    Zahlen(r.Schraube, v);
    r.Daemmung.Daemmdicke = 20;
    r.Daemmung.Gewicht = 0.5;
    r.Last = 10.0 * v;
    r.Stuetzweite = 2.0;
    r.Laengenausdehnung = 1.5;
    r.Zusatzgewicht = 1.0;
    r.Medientemperatur = 60;
    return r;
}
