/*
 * Drives TZeichnungsSteuerung without a window or a real route: a fake view and a fake route
 * record what the controller asks of them. The tests mark small objects, send mouse positions or
 * run actions, then compare those records with the marked object, the work object and the status
 * panels. Before a test body runs, the fixture sets the global scale and registers the controller
 * as drawing host, because objects reach it through that host and not through a pointer of their
 * own. Two tests without the fixture cover the panel widths and the scale table.
 */
#include "frame/UZeichnungSteuerung.h"

#include "platform/KvError.h"
#include "common/TypeDefKoord.h"
#include "model/UInterfaces.h"
#include "model/UZeichnungsObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands in for the drawing window. Counters and lists keep the history of calls, while Gezeigt
// and Aktionen hold just the last value handed over, so a test that needs an earlier state must
// copy it first.
class FakeAnsicht : public IZeichnungsAnsicht {
public:
    void BildLoeschen() override { ++Geloescht; }
    void RohrButtonsAusblenden() override { ++Ausgeblendet; }
    bool LinkeMaustasteGedrueckt() const override { return LinksGedrueckt; }
    void StatusPanelsZeigen(const std::vector<TStatusPanel>& P) override { Gezeigt = P; }
    void AktionenZeigen(const TAktionsZustand& Z) override { Aktionen = Z; }
    // one pixel per character keeps widths readable
    int TextBreite(const QString& T) const override { return static_cast<int>(T.size()); }
    int BildBreite() const override { return 16; }
    void Warnung(const QString& T) override { Warnungen.push_back(T); }
    void ZwischenauflagerBearbeiten(TZeichnungsobjekt* O) override { Zwischenauflager.push_back(O); }

    int Geloescht = 0;
    int Ausgeblendet = 0;
    // Set by a test to pretend that a drag is going on; the fake never changes it itself.
    bool LinksGedrueckt = false;
    std::vector<TStatusPanel> Gezeigt;
    TAktionsZustand Aktionen;
    std::vector<QString> Warnungen;
    std::vector<TZeichnungsobjekt*> Zwischenauflager;
};

// A 10 x 10 mm object at (X, Y) with the given status pairs.
class Objekt : public TZeichnungsobjekt {
public:
    Objekt(double X, double Y, std::vector<std::pair<QString, QString>> Status = {}, bool Loeschbar = false)
        : TZeichnungsobjekt("Objekt", nullptr, 1, Koord(X, Y), Koord(0, 0)), Paare(std::move(Status)),
          Loeschbar(Loeschbar)
    {
    }
    // The hit rectangle spans 10 mm from Absolut. An object at (100, 100) covers 100 to 110 in
    // both directions, which is why clicks at 105 and 102 hit it and one at 5 does not.
    void Recalc() override
    {
        HitRect1 = KoordRect(Absolut.X, Absolut.Y, Absolut.X + 10, Absolut.Y + 10);
        TZeichnungsobjekt::Recalc();
    }
    // Gives the same answer whichever action is asked about; the tests use it to allow or refuse
    // deletion.
    bool GetObjektAktion(TObjektAktion) override { return Loeschbar; }
    // Builds a new text from Paare on each call, so a test can change Paare and see whether the
    // controller asked again. The first part of a pair ends up as the panel's Text, the second as
    // its Hint.
    std::unique_ptr<TStatusText> GetStatusText() override
    {
        auto S = std::make_unique<TStatusText>();
        for (const auto& [c, v] : Paare)
            S->Add(c, v);
        return S;
    }
    std::vector<std::pair<QString, QString>> Paare;
    bool Loeschbar;
};

// Adds the interfaces behind editing, copying and intermediate supports. A plain Objekt lacks
// them, and the controller throws when such an action is run on it.
class Bearbeitbar : public Objekt, public IBearbeiten, public IDuplikat, public IZwischenauflager {
public:
    using Objekt::Objekt;
    void Bearbeiten() override { ++Bearbeitet; }
    void Duplizieren() override { ++Dupliziert; }
    bool HatZwischenauflager() override { return true; }
    // nullptr is enough here, since the view is handed the object itself and not its support.
    TBasicZwischenauflager* GetZwischenauflager() override { return nullptr; }
    int Bearbeitet = 0;
    int Dupliziert = 0;
};

class FakeTrasse : public IZeichnungsTrasse {
public:
    void Paint(int Flags) override { Paints.push_back(Flags); }
    // Offers the event to the objects in list order and stops at the first one that handles it, so
    // with overlapping objects the earlier entry wins. The pointers are not owned.
    void MouseEvent(t_MausEreignis& E) override
    {
        for (TZeichnungsobjekt* O : Objekte) {
            O->MouseEvent(E);
            if (E.Handled)
                return;
        }
    }
    // The two pairs fill the first two panels. The status bar has four panels for the route in
    // these tests, so an object's own pairs begin at index 4.
    std::unique_ptr<TStatusText> GetStatusHtml() override
    {
        auto S = std::make_unique<TStatusText>();
        S->Add("Trasse", "T");
        S->Add("<b>OK</b>", "Nachweis");
        return S;
    }
    std::vector<int> Paints;
    std::vector<TZeichnungsobjekt*> Objekte;
};

// S keeps working with Ansicht, so Ansicht must be declared before it: members are built in this
// order and destroyed in reverse.
class ZeichnungSteuerung : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One pixel per mm, so that mouse positions in the tests can be read as millimetres.
        Massstab = 1.0;
        SetZeichnungsHost(&S);
        // The lambda looks at MitTrasse on each call, so a test can take the route away after
        // SetUp has run.
        S.SetTrassenQuelle([this] { return MitTrasse ? &Trasse : nullptr; });
        // The order matters: the first text is for deleting, the third for copying, and the second
        // for the other actions that use these messages.
        S.SetMeldungen({"kein Objekt zum Loeschen", "kein Objekt", "kein Objekt zum Kopieren"});
    }
    // The scale is a global, so it is put back for tests that run later in the same process.
    void TearDown() override { Massstab = 0.0; }

    FakeAnsicht Ansicht;
    FakeTrasse Trasse;
    bool MitTrasse = true;
    TZeichnungsSteuerung S{Ansicht};
};

TEST_F(ZeichnungSteuerung, FlagFourDropsTheSelectionAndDisablesTheActions)
{
    Bearbeitbar O(0, 0, {}, true);
    // Marks through the object and not through S, which covers the way over the registered host.
    O.SetAktiv(true);
    ASSERT_EQ(S.GetMarkedObjekt(), &O);
    EXPECT_TRUE(Ansicht.Aktionen.Bearbeiten);
    EXPECT_TRUE(Ansicht.Aktionen.Loeschen);
    EXPECT_TRUE(Ansicht.Aktionen.Zwischenauflager);

    S.Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN | ZF_AUSWAHL_AUFHEBEN | ZF_BUTTONS_AUSBLENDEN);
    EXPECT_EQ(S.GetMarkedObjekt(), nullptr);
    EXPECT_FALSE(O.GetAktiv());
    EXPECT_EQ(Ansicht.Aktionen, TAktionsZustand{});
    EXPECT_EQ(Ansicht.Ausgeblendet, 1);
    // The flags reach the route's Paint unchanged: 2 + 4 + 8 = 14.
    EXPECT_EQ(Trasse.Paints.back(), 14);
}

TEST_F(ZeichnungSteuerung, DragWithoutFlagTwoPaintsButKeepsTheStatusBar)
{
    Objekt O(0, 0, {{"A", "a"}});
    S.SetMarkedObjekt(&O);
    // A copy, because Gezeigt is overwritten by the next update.
    const auto Vorher = Ansicht.Gezeigt;
    O.Paare = {{"B", "b"}};
    Ansicht.LinksGedrueckt = true;

    S.Neuzeichnen(0);
    EXPECT_EQ(Trasse.Paints, std::vector<int>{0});
    EXPECT_EQ(Ansicht.Gezeigt, Vorher);

    // With the flag the status is read again even during the drag: four route panels plus the one
    // new pair make five.
    S.Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    ASSERT_EQ(Ansicht.Gezeigt.size(), 5u);
    EXPECT_EQ(Ansicht.Gezeigt[4].Text, "B");
}

TEST_F(ZeichnungSteuerung, WithoutRouteARedrawOnlyClearsThePicture)
{
    MitTrasse = false;
    S.Neuzeichnen(0);
    EXPECT_EQ(Ansicht.Geloescht, 1);
    EXPECT_TRUE(Trasse.Paints.empty());
    // With no route there is nobody to pass the click to, so it counts as not handled.
    EXPECT_FALSE(S.Maus(ME_LINKS_AB, 5, 5));
}

TEST_F(ZeichnungSteuerung, StatusBarHoldsTheRouteThenTheMarkedObjectsPairsInOrder)
{
    // Four route panels and three pairs give seven panels, with the pairs at index 4 to 6.
    Objekt Drei(0, 0, {{"eins", "1"}, {"zwei", "2"}, {"drei", "3"}});
    S.SetMarkedObjekt(&Drei);
    const auto& P = S.StatusPanels();
    ASSERT_EQ(P.size(), 7u);
    EXPECT_EQ(P[0].Text, "Trasse");
    EXPECT_EQ(P[1].Breite, 2 + 8);  // tags removed before measuring
    EXPECT_EQ(P[2].Breite, 50);     // untouched panels keep their widths
    EXPECT_EQ(P[3].Breite, 20);
    EXPECT_EQ(P[4].Text, "eins");
    EXPECT_EQ(P[5].Hint, "2");
    EXPECT_EQ(P[6].Text, "drei");

    // Marking an object with fewer pairs must also remove the surplus panels: 4 + 1 = 5, and 4
    // once nothing is marked.
    Objekt Eins(20, 0, {{"nur", "x"}});
    S.SetMarkedObjekt(&Eins);
    ASSERT_EQ(S.StatusPanels().size(), 5u);
    EXPECT_EQ(S.StatusPanels()[4].Text, "nur");

    S.SetMarkedObjekt(nullptr);
    EXPECT_EQ(Ansicht.Gezeigt.size(), 4u);
}

TEST(StatusPanelBreite, CountsTheImagesOfTheCaption)
{
    const auto Breite = [](const QString& T) { return static_cast<int>(T.size()); };
    EXPECT_EQ(StatusPanelBreite("abc", Breite, 16), 3 + 8);
    // Each image tag counts 16 whatever its letter case, and the tags' own characters count
    // nothing: 1 + 32 + 8 = 41.
    EXPECT_EQ(StatusPanelBreite("<IMG src=\"a\">x<img src=\"b\">", Breite, 16), 1 + 2 * 16 + 8);
}

TEST_F(ZeichnungSteuerung, ClickMarksTheObjectAndTheContextMenuTakesTheWorkObject)
{
    Bearbeitbar O(100, 100, {{"Schelle", "S"}}, true);
    Trasse.Objekte = {&O};

    // left down at 105 mm with 1 pixel per mm
    EXPECT_TRUE(S.Maus(ME_LINKS_AB, 105, 105));
    EXPECT_EQ(S.GetMarkedObjekt(), &O);
    EXPECT_EQ(Ansicht.Gezeigt.back().Text, "Schelle");

    // Filled by KontextMenue. Its Tag tells a later action to use the work object, which is kept
    // apart from the marked one.
    TAktionsZustand Z;
    EXPECT_FALSE(S.KontextMenue(5, 5, Z));  // empty space: no menu
    EXPECT_EQ(S.GetWorkObjekt(), nullptr);

    EXPECT_TRUE(S.KontextMenue(102, 102, Z));
    EXPECT_EQ(S.GetWorkObjekt(), &O);
    EXPECT_EQ(Z.Tag, AktionTagWorkObjekt);
    EXPECT_TRUE(Z.Kopieren);
    EXPECT_FALSE(Z.Laenge);
}

TEST_F(ZeichnungSteuerung, ActionsWithoutObjectWarnAndChangeNothing)
{
    // No object is marked or set as work object here, so each action must end in exactly one
    // warning. The text for intermediate supports does not come from SetMeldungen.
    const struct {
        TObjektAktionArt Art;
        QString Text;
    } Faelle[] = {
        {TObjektAktionArt::Loeschen, "kein Objekt zum Loeschen"},
        {TObjektAktionArt::Kopieren, "kein Objekt zum Kopieren"},
        {TObjektAktionArt::Bearbeiten, "kein Objekt"},
        {TObjektAktionArt::AbstandAbs, "kein Objekt"},
        {TObjektAktionArt::Laenge, "kein Objekt"},
        {TObjektAktionArt::Zwischenauflager, "Es war kein Objekt zum Bearbeiten der Zwischenauflager ausgewählt."},
    };
    for (const auto& F : Faelle) {
        Ansicht.Warnungen.clear();
        S.AktionAusfuehren(F.Art, AktionTagWorkObjekt);
        ASSERT_EQ(Ansicht.Warnungen.size(), 1u);
        EXPECT_EQ(Ansicht.Warnungen[0], F.Text);
    }
    // The warning path must end before the redraw.
    EXPECT_TRUE(Trasse.Paints.empty());
}

TEST_F(ZeichnungSteuerung, ActionsActOnTheObjectOfTheirTagAndRedraw)
{
    Bearbeitbar Markiert(0, 0);
    Bearbeitbar Arbeit(50, 0);
    S.SetMarkedObjekt(&Markiert);
    S.SetWorkObjekt(&Arbeit);

    S.AktionAusfuehren(TObjektAktionArt::Bearbeiten, AktionTagMarkedObjekt);
    S.AktionAusfuehren(TObjektAktionArt::Kopieren, AktionTagWorkObjekt);
    S.AktionAusfuehren(TObjektAktionArt::Zwischenauflager, AktionTagWorkObjekt);
    EXPECT_EQ(Markiert.Bearbeitet, 1);
    EXPECT_EQ(Arbeit.Dupliziert, 1);
    EXPECT_EQ(Ansicht.Zwischenauflager, std::vector<TZeichnungsobjekt*>{&Arbeit});
    // One paint per action, in call order: editing redraws with 0, copying and the supports with
    // 2. Setting the marked and work objects painted nothing.
    EXPECT_EQ(Trasse.Paints, (std::vector<int>{0, 2, 2}));

    // A missing object gives a warning, but an object without the needed interface raises
    // EKolvanti.
    Objekt Schlicht(0, 0);
    S.SetWorkObjekt(&Schlicht);
    EXPECT_THROW(S.AktionAusfuehren(TObjektAktionArt::Laenge, AktionTagWorkObjekt), EKolvanti);
    EXPECT_THROW(S.AktionAusfuehren(TObjektAktionArt::Kopieren, AktionTagWorkObjekt), EKolvanti);
}

TEST_F(ZeichnungSteuerung, DeleteFreesAMarkedObjectAndClearsBothReferences)
{
    // Must come from new, because the delete action frees it. It is both marked and work object,
    // so a reference left over on either side would dangle.
    auto* O = new Objekt(0, 0, {{"x", "y"}}, true);
    S.SetMarkedObjekt(O);
    S.SetWorkObjekt(O);
    S.AktionAusfuehren(TObjektAktionArt::Loeschen, AktionTagMarkedObjekt);
    EXPECT_EQ(S.GetMarkedObjekt(), nullptr);
    EXPECT_EQ(S.GetWorkObjekt(), nullptr);
    EXPECT_EQ(Trasse.Paints, std::vector<int>{2});
    EXPECT_EQ(Ansicht.Gezeigt.size(), 4u);

    // May live on the stack only because its deletion is refused.
    Objekt Fest(0, 0, {}, false);
    S.SetMarkedObjekt(&Fest);
    EXPECT_FALSE(Ansicht.Aktionen.Loeschen);
    S.AktionAusfuehren(TObjektAktionArt::Loeschen, AktionTagMarkedObjekt);  // refused, object kept
    EXPECT_EQ(S.GetMarkedObjekt(), &Fest);
}

TEST_F(ZeichnungSteuerung, BusyGuardDropsASecondExchangeAndClearsOnException)
{
    {
        // The second guard does not get the lock and so must not release it; the first one holds
        // it until the block ends.
        TZeichnungsSteuerung::TSperre Erste(S);
        ASSERT_TRUE(Erste.Erhalten());
        TZeichnungsSteuerung::TSperre Zweite(S);
        EXPECT_FALSE(Zweite.Erhalten());
    }
    EXPECT_FALSE(S.Beschaeftigt());
    try {
        // Stack unwinding runs the guard's destructor, so the controller is free again when the
        // handler is reached.
        TZeichnungsSteuerung::TSperre Sperre(S);
        throw EKolvanti("Fehler");
    } catch (const EKolvanti&) {
    }
    EXPECT_FALSE(S.Beschaeftigt());
}

TEST(Massstab, TableOfTheScaleSelection)
{
    EXPECT_DOUBLE_EQ(MassstabVonIndex(0), 0.1);
    EXPECT_DOUBLE_EQ(MassstabVonIndex(3), 0.6);
    EXPECT_DOUBLE_EQ(MassstabVonIndex(5), 2.0);
    // One step outside the table on either side gives 0.0 instead of a scale, so a caller must not
    // divide by the result unchecked.
    EXPECT_DOUBLE_EQ(MassstabVonIndex(-1), 0.0);
    EXPECT_DOUBLE_EQ(MassstabVonIndex(6), 0.0);
}

}  // namespace
