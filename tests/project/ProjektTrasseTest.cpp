// The project's route list and active route, copying a route, and the route's
// creation, caption, extent, painting and mouse handling.

#include "tests/project/ProjectFixture.h"
#include "common/TYPEDEFQV.h"
#include "model/UZeichnungsHost.h"

#include <QDir>

namespace {

// Records the flags of each redraw and holds the marked object, so a test can set a mark and see
// whether the route removes it. Work objects are ignored.
class Host : public IZeichnungsHost {
public:
    void Neuzeichnen(int Flags) override { Redraws.push_back(Flags); }
    TZeichnungsobjekt* GetMarkedObjekt() override { return Marked; }
    void SetMarkedObjekt(TZeichnungsobjekt* O) override { Marked = O; }
    TZeichnungsobjekt* GetWorkObjekt() override { return nullptr; }
    void SetWorkObjekt(TZeichnungsobjekt*) override {}
    std::vector<int> Redraws;
    TZeichnungsobjekt* Marked = nullptr;
};

} // namespace

TEST_F(ProjectTest, RouteListActiveRouteAndRangeChecks)
{
    TProjekt p(&canvas);
    p.ProjektData.SetBezeichnung(QStringLiteral("Projekt"));
    p.ProjektData.SetLand(9);
    // The name is longer than the 80 characters a route name may have. The new route also takes
    // the project's description and country, so those must be set before it is added.
    TTrasse* a = p.AddTrasse(QString(100, QLatin1Char('a')), QStringLiteral("A"));
    EXPECT_EQ(a->ProjektData.TrasseBezeichnung.size(), 80);
    EXPECT_EQ(a->ProjektData.Bezeichnung, QStringLiteral("Projekt"));
    EXPECT_EQ(a->ProjektData.Land, 9);
    EXPECT_EQ(p.GetTrasseAktiv(), nullptr); // adding does not activate
    TTrasse* b = p.AddTrasse(QStringLiteral("B"), QString());
    TTrasse* c = p.AddTrasse(QStringLiteral("C"), QString());

    EXPECT_EQ(p.IndexOfTrasse(c), 2);
    EXPECT_EQ(p.IndexOfTrasse(nullptr), -1);
    EXPECT_EQ(p.GetTrasse(1), b);
    // With three routes the valid indices are 0 to 2; 3 is the first one past the end.
    EXPECT_THROW(p.GetTrasse(3), EKolvanti);
    EXPECT_THROW(p.GetTrasse(-1), EKolvanti);

    // Drops entries made while the routes were added, so the list below holds only the
    // activation's own.
    Trace.clear();
    p.SetTrasseAktiv(b);
    EXPECT_EQ(Trace, QStringList({"SetTrasseAktiv Start", "SetTrasseAktiv Ende"}));
    // The pointer b must not be used after this. The later routes move up, so c goes from index 2
    // to 1.
    p.DeleteTrasse(b); // the active one: the first remaining becomes active
    EXPECT_EQ(p.GetTrasseAktiv(), a);
    EXPECT_EQ(p.TrassenCount(), 2);
    EXPECT_EQ(p.GetTrasse(1), c);
    p.DeleteTrasse(c); // not active: the active one stays
    EXPECT_EQ(p.GetTrasseAktiv(), a);
    p.DeleteTrasse(a); // the only one: none is active
    EXPECT_EQ(p.GetTrasseAktiv(), nullptr);
    EXPECT_EQ(p.TrassenCount(), 0);
}

TEST_F(ProjectTest, ActivatingWithoutTheRoutePageRaisesButTeardownDoesNot)
{
    // Declared before the project so that it outlives it; the destructor still deals with the
    // active route while this host is registered.
    Host host;
    SetZeichnungsHost(&host);
    bool geleert = false;
    ProjektDienste().ErgebnisLeeren = [&] { geleert = true; };
    {
        auto p = std::make_unique<TProjekt>(&canvas);
        TTrasse* a = NeueTrasse(*p, QStringLiteral("A"));
        p->SetTrasseAktiv(a);
        EXPECT_EQ(host.Redraws, std::vector<int>{14});
        ProjektDienste().TrassenSeite = nullptr; // the route page is gone
        try {
            p->SetTrasseAktiv(nullptr);
            // Reached only if the call above didn't throw.
            ADD_FAILURE();
        } catch (const EKolvanti& e) {
            EXPECT_STREQ(e.what(), "Trasse nicht mehr da");
        }
        EXPECT_TRUE(geleert);
        // The error is raised at the end of the work: the results are already cleared and the
        // active route is already null when it reaches the caller.
        EXPECT_EQ(p->GetTrasseAktiv(), nullptr); // the other steps ran
        // Leaves a route active on purpose, so the destructor has one to drop while the page is
        // still gone. An exception leaving a destructor would end the program, so getting past the
        // block is the proof.
        EXPECT_THROW(p->SetTrasseAktiv(a), EKolvanti); // raises again, after activating
        EXPECT_EQ(p->GetTrasseAktiv(), a);
    }
    SUCCEED(); // the destructor dropped the active route without throwing
    SetZeichnungsHost(nullptr);
}

TEST_F(ProjectTest, CopyingARouteAppendsAnActiveCopyAndLeavesNoTempFiles)
{
    // A global setting, given with its closing slash. Pointing it into the fixture's folder makes
    // leftover files easy to find.
    TempDir = Pfad("tmp") + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(TempDir));
    TProjekt p(&canvas);
    TTrasse* a = NeueTrasse(p, QStringLiteral("A"));
    a->ProjektData.SetAbschnitt(QStringLiteral("Keller"));
    // Different starts keep the two records distinct, and since no pattern byte is zero, a lost or
    // cleared byte shows up in the comparisons below.
    Root(a).Wurzel().Schiene = Muster<TSchieneDaten>(3);
    Root(a).Wurzel().Rohr = Muster<TRohrbefestigungDaten>(9);
    // A second route behind the source shows that the copy is appended at index 2 and not inserted
    // right after the original at index 1.
    NeueTrasse(p, QStringLiteral("B"));

    TTrasse* k = p.CopyTrasse(a, QStringLiteral("Kopie"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(p.TrassenCount(), 3);
    EXPECT_EQ(p.GetTrasse(2), k);
    EXPECT_EQ(p.GetTrasseAktiv(), k);
    EXPECT_EQ(k->GetCaption(), QStringLiteral("Kopie"));
    EXPECT_EQ(k->ProjektData.Abschnitt, QStringLiteral("Keller"));
    EXPECT_EQ(std::memcmp(&Root(k).Wurzel().Schiene, &Root(a).Wurzel().Schiene, sizeof(TSchieneDaten)), 0);
    EXPECT_EQ(std::memcmp(&Root(k).Wurzel().Rohr, &Root(a).Wurzel().Rohr, sizeof(TRohrbefestigungDaten)), 0);
    // The copied fixing must refer to the new route, not to the one it was copied from.
    EXPECT_EQ(Root(k).Trasse, k);
    EXPECT_TRUE(QDir(TempDir).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The new name in quotes, followed by text number 459 from the fixture's text service.
    EXPECT_EQ(Fortschritte.front().caption, QStringLiteral("\"Kopie\" T459"));
    // The folder goes away with the fixture, so the global must not keep pointing to it.
    TempDir.clear();
}

TEST_F(ProjectTest, RouteCaptionCreationAndMountingTypes)
{
    TProjekt p(&canvas);
    TTrasse* t = p.AddTrasse(QString(), QString());
    // A route without a name shows text 708 in brackets instead.
    EXPECT_EQ(t->GetCaption(), QStringLiteral("[ T708 ]"));

    fabrik.FalschesInterface = true;
    try {
        t->CreateSchieneSchieneDirekt(QStringLiteral("W"), {}, 800, 1);
        ADD_FAILURE();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Die erzeugte Befestigung unterstützt das falsche Interface");
    }
    EXPECT_NE(t->GetBefestigung(), nullptr); // stored before the check

    // Of the numbers 0 to 11, the types 6, 9, 10 and 11 have no fixing class and must give an
    // empty optional.
    for (int art = 0; art < 12; ++art) {
        const bool hat = art <= 5 || art == 7 || art == 8;
        EXPECT_EQ(KlasseVonMontageArt(static_cast<TMontageArt>(art)).has_value(), hat) << art;
    }
    EXPECT_EQ(KlasseVonMontageArt(4), TBefestigungsKlasse::GewindestabDoppel);
    EXPECT_EQ(KlasseVonMontageArt(8), TBefestigungsKlasse::SchieneEinzelHorizontal);
}

TEST_F(ProjectTest, RouteSectionHoldsCaptionAndMountingType)
{
    TProjekt p(&canvas);
    // The line break must not reach the file, where it would split the entry; each of its two
    // characters becomes a space, hence the two spaces expected below.
    TTrasse* t = p.AddTrasse(QStringLiteral("Erste\r\nZeile"), QString());
    t->SetMontageArt(8);
    t->CreateSchieneEinzelHorizontal(QStringLiteral("W"), {}, 0);
    p.SaveToFile(Pfad("p.kvt"));
    const QByteArray kvt = Lesen(Pfad("p.kvt"));
    // Compares exact bytes: a blank line before each section, the route's index as its section
    // name, and its root object in 0_0.
    EXPECT_TRUE(kvt.contains("\r\n\r\n[0]\r\nCaption=Erste  Zeile\r\nMontageArt=8\r\n\r\n[0_0]\r\nName=W\r\n"))
        << kvt.toStdString();
    TLoadSaveIni ini(Pfad("p.kvt"));
    auto q = TProjekt::LoadFromFile(&canvas, ini);
    EXPECT_EQ(q->GetTrasse(0)->GetMontageArt(), 8);
    // The flag isn't stored by the fake; it is true only if the fixing class was saved and handed
    // back to CreateFromFile.
    EXPECT_TRUE(Root(q->GetTrasse(0)).Einzel);
}

TEST_F(ProjectTest, ExtentHoldsTheOriginAndPaintDrawsTheBuilding)
{
    // A global scale. At 1.0 the 50 mm of building appear as 50 units in the expected rectangles;
    // the last line of the test sets it back to 0.
    Massstab = 1.0;
    TProjekt p(&canvas);
    TTrasse* t = NeueTrasse(p, QStringLiteral("A"));
    EXPECT_EQ(t->GetExtent(), (TRect{0, 0, 50, 50})); // nothing drawn yet: origin plus 50

    int aktualisiert = 0;
    std::pair<int, int> groesse;
    // Set after the route exists, since the services are looked up when painting.
    TrasseDienste().Aktualisieren = [&](TTrasse&) { ++aktualisiert; };
    TrasseDienste().ZeichnungsGroesse = [&](int w, int h) { groesse = {w, h}; };
    t->Paint(0);
    EXPECT_EQ(aktualisiert, 1);
    EXPECT_EQ(groesse, std::make_pair(50, 50));
    // A full paint clears the old state, computes positions and only then draws.
    EXPECT_EQ(Root(t).Log, (std::vector<std::string>{"Invalidate", "Absolut", "Neuzeichnen"}));
    t->Paint(ZF_OHNE_BERECHNUNG);
    EXPECT_EQ(aktualisiert, 1); // flag 1 draws without calculating

    // Forgets the rectangles of the two earlier paints, so exactly one may be counted.
    canvas.Calls.clear();
    t->Paint(ZF_OHNE_BERECHNUNG);
    auto rects = canvas.CallsNamed(QStringLiteral("Rectangle"));
    ASSERT_EQ(rects.size(), 1u);
    // the ceiling: 50 mm along the top over the image's width, hatched
    EXPECT_EQ(rects[0].Points, (std::vector<TPoint>{{0, 0}, {800, 50}}));
    EXPECT_EQ(rects[0].Brush.Style, TBrushStyle::bsBDiagonal);
    // The hatching must not leak into whatever is drawn next, so the brush has to be solid again.
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsSolid);

    // a single fixing stands at a wall on the left over the image's height
    TTrasse* w = p.AddTrasse(QStringLiteral("W"), QString());
    w->CreateSchieneEinzelHorizontal(QStringLiteral("W"), {}, 0);
    canvas.Calls.clear();
    w->Paint(ZF_OHNE_BERECHNUNG);
    rects = canvas.CallsNamed(QStringLiteral("Rectangle"));
    ASSERT_EQ(rects.size(), 1u);
    // Width and height swap roles compared with the ceiling: 50 across, and the canvas height of
    // 600 down.
    EXPECT_EQ(rects[0].Points, (std::vector<TPoint>{{0, 0}, {50, 600}}));

    Massstab = 0.0;
}

TEST_F(ProjectTest, LeftClickOnEmptySpaceUnmarksTheMarkedObject)
{
    Host host;
    SetZeichnungsHost(&host);
    TProjekt p(&canvas);
    TTrasse* t = NeueTrasse(p, QStringLiteral("A"));
    // Belongs to no route, so it can only lose its mark through the click on empty space.
    FakeWurzel anderes(QStringLiteral("x"), &canvas);
    host.Marked = &anderes;
    t_MausEreignis e;
    e.Msg = ME_LINKS_AB;
    // Far outside the 800 by 600 canvas, so the click can't hit an object of the route.
    e.X = 5000;
    e.Y = 5000;
    t->MouseEvent(e);
    EXPECT_EQ(host.Marked, nullptr);
    EXPECT_EQ(host.Redraws, std::vector<int>{0});

    host.Redraws.clear();
    host.Marked = &anderes;
    // Starts from a fresh event so that nothing of the click carries over.
    e = t_MausEreignis{};
    e.Msg = ME_MAUSBEWEGUNG;
    t->MouseEvent(e);
    EXPECT_EQ(host.Marked, &anderes); // only a left-button-down unmarks
    // The host is local to this test and must be unregistered before it goes out of scope.
    SetZeichnungsHost(nullptr);
}
