/*
 * Drives TZeichnungsobjekt through small subclasses: moving, hit tests, marking, dragging, editing
 * distances, copying and the round trip through a project file. A press that hits marks the object
 * in the host and stores the drag point; a shift moves the absolute and relative position
 * together, lets IPositionierung correct the result and advances the drag point; a release ends
 * the drag. Host and number input are registered globally by the constructors of the fakes and
 * withdrawn by their destructors, so a fake has to exist before the action that is to reach it.
 */
#include "base/UZahlEingabe.h"
#include "model/UZeichnungsHost.h"
#include "model/UZeichnungsObj.h"

#include "platform/KvError.h"
#include "base/Sprachauswahl.h"
#include "platform/KvTextWriter.h"
#include "base/LoadProgress.h"
#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// The drawing window as the objects see it.
class FakeHost : public IZeichnungsHost {
public:
    FakeHost() { SetZeichnungsHost(this); }
    // Without this, later tests would call a host that is already destroyed.
    ~FakeHost() { SetZeichnungsHost(nullptr); }
    void Neuzeichnen(int Flags) override { Redraws.push_back(Flags); }
    TZeichnungsobjekt* GetMarkedObjekt() override { return Marked; }
    void SetMarkedObjekt(TZeichnungsobjekt* o) override { Marked = o; }
    TZeichnungsobjekt* GetWorkObjekt() override { return Work; }
    void SetWorkObjekt(TZeichnungsobjekt* o) override { Work = o; }

    // Holds the flags of the redraw requests in order, so tests can check both their number and
    // their values.
    std::vector<int> Redraws;
    TZeichnungsobjekt* Marked = nullptr;
    TZeichnungsobjekt* Work = nullptr;
};

// The number input, answering with a prepared value or Cancel.
class FakeEingabe : public IZahlEingabe {
public:
    FakeEingabe() { SetZahlEingabe(this); }
    ~FakeEingabe() { SetZahlEingabe(nullptr); }
    std::optional<std::int32_t> Eingeben(const TZahlEingabeAnfrage& a) override
    {
        Anfragen.push_back(a);
        return Antwort;
    }
    std::vector<TZahlEingabeAnfrage> Anfragen;
    // Empty means Cancel, which is also the state until a test sets an answer.
    std::optional<std::int32_t> Antwort;
};

// A drawing object with a 10 x 10 mm hit rectangle at its absolute position.
class Objekt : public TZeichnungsobjekt {
public:
    using TZeichnungsobjekt::TZeichnungsobjekt;
    // Absolute minus relative position is the parent's point, here (80, 40).
    explicit Objekt(const t_Double_Point& abs = Koord(100, 50), const t_Double_Point& rel = Koord(20, 10))
        : TZeichnungsobjekt("Objekt", nullptr, 1, abs, rel)
    {
    }
    void Recalc() override
    {
        // Counts the recomputations, which shows whether a hit rectangle came from the cache.
        ++Recalcs;
        HitRect1 = KoordRect(Absolut.X, Absolut.Y, Absolut.X + 10, Absolut.Y + 10);
        // HitRect2 is overwritten in every Recalc, so the rectangle a test asks for is kept in
        // Rect2 and copied from there.
        HitRect2 = Rect2;
        TZeichnungsobjekt::Recalc();
    }
    bool GetObjektAktion(TObjektAktion) override { return false; }
    std::unique_ptr<TStatusText> GetStatusText() override { return std::make_unique<TStatusText>(); }
    // Invalidate is needed, or the next hit test would still use the cached rectangles.
    void SetHitRect2(const t_Double_Rect& r) { Rect2 = r; Invalidate(); }
    int Recalcs = 0;
    t_Double_Rect Rect2;
};

// A positioned object whose X may not pass MaxX.
class PosObjekt : public Objekt, public IPositionierung {
public:
    using Objekt::Objekt;
    void PositionKorrigieren() override
    {
        ++Korrekturen;
        // Takes the overshoot off both positions, so the parent's point stays: absolute 108 and
        // relative 28 with MaxX 104 become 104 and 24. SetPosition does not call the correction;
        // SetAbsolut would start it again from within itself.
        if (Absolut.X > MaxX)
            SetPosition(Koord(MaxX, Absolut.Y), Koord(Relativ.X - (Absolut.X - MaxX), Relativ.Y));
    }
    bool AbstandAbsEditierbar() override { return true; }
    double GetAbstandAbs() override { return AbstandAbs; }
    // Only records the value; GetAbstandAbs goes on returning the prepared distance.
    void SetAbstandAbs(double v) override { GesetztAbs.push_back(v); }
    bool AbstandIncEditierbar() override { return true; }
    double GetAbstandInc() override { return AbstandInc; }
    void SetAbstandInc(double v) override { GesetztInc.push_back(v); }

    // Large enough that nothing is clamped until a test lowers it.
    double MaxX = 1e9;
    int Korrekturen = 0;
    double AbstandAbs = 12.5;
    double AbstandInc = 13.5;
    std::vector<double> GesetztAbs, GesetztInc;
};

t_MausEreignis Maus(std::int32_t msg, double x, double y)
{
    // Handled keeps its default of false, so a true value later on was set by the object.
    t_MausEreignis e;
    e.Msg = msg;
    e.X = x;
    e.Y = y;
    return e;
}

}  // namespace

TEST(Zeichnungsobjekt, CreateStoresTheArgumentsAndTakesThePaintColour)
{
    const TColor saved = ColorPaint;
    ColorPaint = 0x123456;
    TRecordingCanvas canvas;
    Objekt o("Traeger 1", &canvas, 3, Koord(1, 2), Koord(3, 4));
    // Restored before the checks, so GetFarbe has to return the colour taken at construction. It
    // also keeps the global unchanged for other tests.
    ColorPaint = saved;
    EXPECT_EQ(o.GetName(), "Traeger 1");
    EXPECT_EQ(o.GetCanvas(), &canvas);
    EXPECT_EQ(o.GetWachstumsrichtung(), 3);
    EXPECT_EQ(o.GetFarbe(), 0x123456);
    EXPECT_TRUE(KoordGleich(o.GetAbsolut(), Koord(1, 2)));
    EXPECT_TRUE(KoordGleich(o.GetRelativ(), Koord(3, 4)));
    EXPECT_FALSE(o.GetMausGedrueckt());
    EXPECT_FALSE(o.GetAktiv());
    EXPECT_FALSE(o.GetValid());
}

TEST(Zeichnungsobjekt, PositionsMoveTogetherBeyondTheTolerance)
{
    // The parent's point is (1 - 20, 2 - 10) = (-19, -8) and must survive the moves below.
    PosObjekt o(Koord(1, 2), Koord(20, 10));
    o.SetAbsolut(Koord(1.0005, 2.0004));
    EXPECT_EQ(o.GetAbsolut().X, 1.0) << "within 0.0005 mm nothing changes";
    EXPECT_EQ(o.GetRelativ().X, 20.0);
    EXPECT_EQ(o.Korrekturen, 0);
    o.SetRelativ(Koord(19.9996, 10.0004));
    EXPECT_EQ(o.GetRelativ().Y, 10.0);
    EXPECT_EQ(o.Korrekturen, 0);

    // Compared with the stored 1.0, not with the rejected 1.0005. The step of 0.0006 is added to
    // the relative X as well.
    o.SetAbsolut(Koord(1.0006, 2));
    EXPECT_EQ(o.GetAbsolut().X, 1.0006);
    EXPECT_NEAR(o.GetRelativ().X, 20.0006, 1e-12);
    EXPECT_EQ(o.Korrekturen, 1);

    // X moves by 31 - 1.0006 = 29.9994, which takes the relative X from 20.0006 to 50; Y moves by
    // 30, from 10 to 40.
    o.SetAbsolut(Koord(31, 32));
    EXPECT_NEAR(o.GetRelativ().X, 50, 1e-9);
    EXPECT_NEAR(o.GetRelativ().Y, 40, 1e-9);

    o.SetRelativ(Koord(0, 0));
    EXPECT_NEAR(o.GetAbsolut().X, -19, 1e-9) << "the parent's point stays at (-19, -8)";
    EXPECT_NEAR(o.GetAbsolut().Y, -8, 1e-9);
    // One correction for each of the three accepted changes; the two within the tolerance added
    // none.
    EXPECT_EQ(o.Korrekturen, 3);

    o.SetPosition(Koord(1, 1), Koord(5, 5));
    EXPECT_EQ(o.Korrekturen, 3) << "no correction";
    EXPECT_EQ(o.GetRelativ().X, 5);
}

TEST(Zeichnungsobjekt, HitTestUsesBothRectanglesWithTheTolerance)
{
    Objekt o(Koord(100, 50));
    EXPECT_TRUE(o.HitTest(100 - 0.0004, 55));
    EXPECT_TRUE(o.HitTest(110 - 0.0001, 55));
    EXPECT_TRUE(o.HitTest(110.0004, 55));
    EXPECT_FALSE(o.HitTest(110.0005, 55));
    EXPECT_FALSE(o.HitTest(200, 55));
    o.SetHitRect2(KoordRect(190, 50, 210, 60));
    EXPECT_TRUE(o.HitTest(200, 55));
}

TEST(Zeichnungsobjekt, HitRectanglesAreRecomputedOnlyWhenInvalid)
{
    Objekt o(Koord(100, 50));
    const t_Double_Rect r = o.GetHitRect1();
    EXPECT_EQ(o.Recalcs, 1);
    EXPECT_EQ(r.Right, 110);
    // One Recalc fills both rectangles, so reading the second costs nothing more.
    o.GetHitRect2();
    o.GetHitRect1();
    EXPECT_EQ(o.Recalcs, 1);
    o.SetPosition(Koord(0, 0), Koord(0, 0));
    // Nothing is computed here; the work waits for the next read, so the move and the invalidation
    // together cost one Recalc.
    o.Invalidate();
    EXPECT_EQ(o.GetHitRect1().Right, 10) << "the new rectangle";
    EXPECT_EQ(o.Recalcs, 2);
}

TEST(Zeichnungsobjekt, DragPointFollowsTheDistanceActuallyMoved)
{
    PosObjekt o(Koord(100, 50), Koord(20, 10));
    o.MaxX = 104;
    // The object is gripped 5 mm right of and 5 mm below its position.
    o.SetMausPunkt(Koord(105, 55));

    o.SetVerschiebung(Koord(3, 2));
    o.Verschieben();
    EXPECT_NEAR(o.GetAbsolut().X, 103, 1e-9);
    EXPECT_NEAR(o.GetMausPunkt().X, 108, 1e-9);
    EXPECT_NEAR(o.GetMausPunkt().Y, 57, 1e-9);

    o.SetVerschiebung(Koord(5, 0));  // clamped at 104: only 1 mm
    o.Verschieben();
    EXPECT_NEAR(o.GetAbsolut().X, 104, 1e-9);
    EXPECT_NEAR(o.GetRelativ().X, 24, 1e-9);
    // 108 + 1, not 108 + 5. The grip keeps its offset from the object, 105 - 100 at the start and
    // 109 - 104 here; advanced by the full shift, it would drift away from the object.
    EXPECT_NEAR(o.GetMausPunkt().X, 109, 1e-9);

    // The shift of 5 is still set: X goes to 109, is corrected back to 104, and the distance moved
    // is 0.
    o.Verschieben();  // held at the limit
    EXPECT_NEAR(o.GetMausPunkt().X, 109, 1e-9) << "the mouse point stays";
}

TEST(Zeichnungsobjekt, ButtonDownMarksAndStartsADrag)
{
    FakeHost host;
    Objekt a(Koord(100, 50));
    Objekt b(Koord(300, 50));
    t_MausEreignis e = Maus(ME_LINKS_AB, 105, 55);
    // A miss leaves the event unhandled, so the same event can be offered to the next object.
    b.MouseEvent(e);
    EXPECT_FALSE(e.Handled) << "a miss";
    a.MouseEvent(e);
    EXPECT_TRUE(e.Handled);
    EXPECT_TRUE(a.GetAktiv());
    EXPECT_TRUE(a.GetMausGedrueckt());
    EXPECT_TRUE(KoordGleich(a.GetMausPunkt(), Koord(105, 55)));
    EXPECT_EQ(host.Marked, &a);
    EXPECT_EQ(host.Redraws, std::vector<int>{0});

    // A fresh event, because the old one is already marked as handled.
    e = Maus(ME_LINKS_AB, 305, 55);
    b.MouseEvent(e);
    EXPECT_FALSE(a.GetAktiv()) << "the previous marked object is unmarked";
    EXPECT_EQ(host.Marked, &b);

    // The move lies inside b after a press on it, yet the base class does not claim it.
    t_MausEreignis move = Maus(ME_MAUSBEWEGUNG, 305, 55);
    b.MouseEvent(move);
    EXPECT_FALSE(move.Handled);
}

TEST(Zeichnungsobjekt, ButtonUpAnywhereEndsTheDragWithOneRedraw)
{
    FakeHost host;
    Objekt o(Koord(100, 50));
    t_MausEreignis down = Maus(ME_LINKS_AB, 105, 55);
    o.MouseEvent(down);
    // Drops the redraw caused by the press, so that only those of the release are counted.
    host.Redraws.clear();

    // Far outside the object on purpose: a drag must end wherever the button is released. The
    // event stays unhandled, so other objects can see it too.
    t_MausEreignis up = Maus(ME_LINKS_AUF, 500, 500);
    o.MouseEvent(up);
    EXPECT_FALSE(o.GetMausGedrueckt());
    EXPECT_EQ(host.Redraws, std::vector<int>{0});
    EXPECT_FALSE(up.Handled);

    o.MouseEvent(up);
    EXPECT_EQ(host.Redraws.size(), 1u) << "no drag, no redraw";
}

TEST(Zeichnungsobjekt, ContextMenuMakesTheWorkObject)
{
    FakeHost host;
    Objekt o(Koord(100, 50));
    // Left of the rectangle, which begins at X = 100.
    t_MausEreignis miss = Maus(ME_KONTEXTMENUE, 50, 55);
    o.MouseEvent(miss);
    EXPECT_FALSE(miss.Handled);
    EXPECT_EQ(host.Work, nullptr);
    t_MausEreignis hit = Maus(ME_KONTEXTMENUE, 101, 55);
    o.MouseEvent(hit);
    EXPECT_TRUE(hit.Handled);
    EXPECT_EQ(host.Work, &o);
    EXPECT_FALSE(o.GetAktiv()) << "the context menu does not mark";
}

TEST(Zeichnungsobjekt, DestroyingTheMarkedObjectClearsTheWindowsReferences)
{
    FakeHost host;
    Objekt other;
    {
        Objekt o(Koord(100, 50));
        // Marks the object in the host through the registration, while the work object is entered
        // by hand below.
        o.SetAktiv(true);
        host.Work = &o;
        EXPECT_EQ(host.Marked, &o);
    }
    EXPECT_EQ(host.Marked, nullptr);
    EXPECT_EQ(host.Work, nullptr);

    other.SetAktiv(true);
    {
        // Neither marked nor the work object, so its destructor has to compare before it clears
        // anything.
        Objekt o;
    }
    EXPECT_EQ(host.Marked, &other) << "another object's end leaves the marking";
}

TEST(Zeichnungsobjekt, SetAktivWithoutHostOnlySetsTheFlag)
{
    // No FakeHost exists here, so the registered host is null and marking must do without it.
    Objekt o;
    o.SetAktiv(true);
    EXPECT_TRUE(o.GetAktiv());
    o.SetAktiv(false);
    EXPECT_FALSE(o.GetAktiv());
}

TEST(Zeichnungsobjekt, DistancesAreEditedInTheNumberInput)
{
    FakeEingabe eingabe;
    PosObjekt o;
    eingabe.Antwort = 40;
    o.EditAbstandAbs();
    ASSERT_EQ(eingabe.Anfragen.size(), 1u);
    EXPECT_EQ(eingabe.Anfragen[0].Wert, 12) << "12.5 rounds to the even 12";
    EXPECT_EQ(eingabe.Anfragen[0].Beschreibung, GetText(957));
    EXPECT_EQ(eingabe.Anfragen[0].Minimum, 1);
    // One below the largest 32-bit signed integer, 2147483647.
    EXPECT_EQ(eingabe.Anfragen[0].Maximum, 2147483646);
    EXPECT_EQ(o.GesetztAbs, std::vector<double>{40.0});

    o.EditAbstandInc();
    // 13.5 goes up to the even 14 while 12.5 went down to 12, the same rule as for pixels.
    EXPECT_EQ(eingabe.Anfragen[1].Wert, 14);
    EXPECT_EQ(eingabe.Anfragen[1].Beschreibung, GetText(956));
    EXPECT_NE(GetText(956), GetText(957));
    EXPECT_EQ(o.GesetztInc, std::vector<double>{40.0});

    // With an empty answer the setter must not be called, so GesetztInc keeps its single entry
    // from before.
    eingabe.Antwort.reset();  // Cancel
    o.EditAbstandInc();
    EXPECT_EQ(o.GesetztInc.size(), 1u);
}

TEST(Zeichnungsobjekt, EditingADistanceNeedsPositioning)
{
    FakeEingabe eingabe;
    // Objekt does not implement IPositionierung; the check has to come before the dialog, or the
    // user would enter a value that cannot be stored.
    Objekt o;
    try {
        o.EditAbstandAbs();
        FAIL() << "no exception";
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Das Interface IPositionierung wurde nicht gefunden");
    }
    EXPECT_THROW(o.EditAbstandInc(), EKolvanti);
    EXPECT_TRUE(eingabe.Anfragen.empty()) << "no dialog shown";
}

TEST(Zeichnungsobjekt, IntAssignToCopiesEveryBaseField)
{
    TRecordingCanvas canvas;
    Objekt a("A", &canvas, 2, Koord(100, 50), Koord(7, 8));
    // Fills the hit rectangles first, so that there is a valid state to copy.
    a.GetHitRect1();
    a.SetAktiv(true);
    a.SetMausGedrueckt(true);
    a.SetMausPunkt(Koord(1, 2));
    a.SetVerschiebung(Koord(3, 4));
    Objekt b("B", nullptr, 0, Koord(0, 0), Koord(0, 0));
    a.IntAssignTo(&b);
    EXPECT_EQ(b.GetName(), "A");
    EXPECT_EQ(b.GetCanvas(), &canvas);
    EXPECT_EQ(b.GetWachstumsrichtung(), 2);
    EXPECT_TRUE(KoordGleich(b.GetAbsolut(), a.GetAbsolut()));
    EXPECT_TRUE(KoordGleich(b.GetRelativ(), a.GetRelativ()));
    EXPECT_TRUE(KoordGleich(b.GetMausPunkt(), Koord(1, 2)));
    EXPECT_TRUE(KoordGleich(b.GetVerschiebung(), Koord(3, 4)));
    EXPECT_TRUE(b.GetAktiv());
    EXPECT_TRUE(b.GetMausGedrueckt());
    EXPECT_TRUE(b.GetValid());
    // 100 + 10 from a; b's own position at the origin would have given 10.
    EXPECT_EQ(b.GetHitRect1().Right, 110);
    EXPECT_EQ(b.Recalcs, 0) << "copied, not recomputed";

    // Not derived from TZeichnungsobjekt, so it has no base fields to receive and the call raises.
    TSchieneAnkerBef keinZeichenobjekt;
    try {
        a.IntAssignTo(&keinZeichenobjekt);
        FAIL() << "no exception";
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "TZeichnungsobjekt.IntAssignTo muss mit einem Zeichenobjekt aufgerufen werden");
    }
}

TEST(Zeichnungsobjekt, SectionOfTheProjectFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("projekt.kvt");
    Objekt o("Rohr Ø 60", nullptr, 3, Koord(100, 50.5), Koord(-12.25, 0));
    {
        KvTextWriter f(file);
        o.SaveToFile(f, nullptr, "Trasse0_0");
        // The writer commits and goes out of scope before the file is opened for reading.
        f.Commit();
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The bytes are compared as they stand in the file: an empty line before the section, CRLF
    // line ends, a decimal comma and Ø as the single byte D8, not as UTF-8.
    EXPECT_EQ(in.readAll(), QByteArray("\r\n[Trasse0_0]\r\nName=Rohr \xD8 60\r\nAbsolutX=100\r\nAbsolutY=50,5\r\n"
                                       "RelativX=-12,25\r\nRelativY=0\r\nWachstumsrichtung=3\r\n"));
    in.close();

    struct Fortschritt {
        int Von, Bis;
        QString Caption;
        double Anteil;
    };
    std::vector<Fortschritt> fortschritt;
    // The sink is global and refers to a local vector, so it is removed right after loading,
    // before the vector ends.
    SetLoadProgressSink([&](int von, int bis, const QString& caption, double anteil) {
        fortschritt.push_back({von, bis, caption, anteil});
    });
    TLoadSaveIni ini(file);
    Objekt back(nullptr, ini, nullptr, "Trasse0_0", 20, 60);
    SetLoadProgressSink({});
    ASSERT_EQ(fortschritt.size(), 1u) << "the progress moves to the start of its range";
    EXPECT_EQ(fortschritt[0].Von, 20);
    EXPECT_EQ(fortschritt[0].Bis, 60);
    EXPECT_TRUE(fortschritt[0].Caption.isEmpty());
    EXPECT_EQ(fortschritt[0].Anteil, 0.0);
    EXPECT_EQ(back.GetName(), QString::fromUtf8("Rohr Ø 60"));
    EXPECT_EQ(back.GetWachstumsrichtung(), 3);
    // 50.5 and 12.25 are exact in binary, so the round trip through text can be compared without a
    // tolerance.
    EXPECT_EQ(back.GetAbsolut().Y, 50.5);
    EXPECT_EQ(back.GetRelativ().X, -12.25);
}

TEST(Zeichnungsobjekt, SectionWithoutBaseKeysGivesTheDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("leer.kvt");
    {
        KvTextWriter f(file);
        f.WriteLine("[Leer]");
        // The section exists but holds only a key the base class does not read, so every base
        // field falls back to empty or zero instead of raising.
        f.WriteLine("Sonstiges=1");
        f.Commit();
    }
    TLoadSaveIni ini(file);
    Objekt o(nullptr, ini, nullptr, "Leer", 0, 0);
    EXPECT_EQ(o.GetName(), "");
    EXPECT_EQ(o.GetWachstumsrichtung(), 0);
    EXPECT_EQ(o.GetAbsolut().X, 0.0);
    EXPECT_EQ(o.GetAbsolut().Y, 0.0);
    EXPECT_EQ(o.GetRelativ().X, 0.0);
    EXPECT_EQ(o.GetRelativ().Y, 0.0);
}
