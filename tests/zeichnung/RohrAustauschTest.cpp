// Adding pipes through the level buttons and the pipe exchange of the drawing
// window on a real suspended rail frame.
#include "tests/fixings/StrukturUmgebung.h"

#include "frame/UZeichnungSteuerung.h"

#include <gtest/gtest.h>

namespace {

class LeereAnsicht : public IZeichnungsAnsicht {
public:
    void BildLoeschen() override {}
    void RohrButtonsAusblenden() override {}
    bool LinkeMaustasteGedrueckt() const override { return false; }
    void StatusPanelsZeigen(const std::vector<TStatusPanel>&) override {}
    void AktionenZeigen(const TAktionsZustand&) override {}
    // One unit per character gives fixed text widths that do not depend on any font.
    int TextBreite(const QString& T) const override { return static_cast<int>(T.size()); }
    int BildBreite() const override { return 16; }
    void Warnung(const QString&) override {}
    void ZwischenauflagerBearbeiten(TZeichnungsobjekt*) override {}
};

// The pipe dialog answering with a span, or Cancel.
class RohrDialog : public IRohrDialogAnzeige {
public:
    bool Ok = true;
    double Stuetzweite = 2.0;
    // Runs while the dialog counts as open, before it answers, so a test can make a second request
    // at just that moment.
    std::function<void()> Waehrend;
    int Aufrufe = 0;
    bool Zeigen(TRohrbefestigungDaten& Daten, TTraeger*, std::uint8_t) override
    {
        ++Aufrufe;
        if (Waehrend)
            Waehrend();
        // On Cancel the record stays untouched, as with a user who closes the dialog without OK.
        if (Ok)
            Daten.Stuetzweite = Stuetzweite;
        return Ok;
    }
};

class RohrAustausch : public StrukturTest {};

TEST_F(RohrAustausch, NewPipesStartAtTheEdgeAndFollowTheLastClampOfTheirSide)
{
    auto R = Rahmen({200, 400});
    const double Rand = R->GetRandPosition();

    // The first number is the level counted from 0, the second the side of the beam: 2 is the
    // upper side, 3 the lower.
    RohrHinzufuegen(*R, 0, 2, QStringLiteral("Rohr"));
    RohrHinzufuegen(*R, 0, 2, QStringLiteral("Rohr"));
    RohrHinzufuegen(*R, 0, 3, QStringLiteral("Rohr"));
    RohrHinzufuegen(*R, 2, 2, QStringLiteral("Rohr"));  // no third level: nothing

    TTraeger* T = R->GetTraeger(0);
    ASSERT_EQ(T->SchellenCount(), 3);
    const auto Oben = [&](int i) { return T->GetSchelle(i); };
    // Names and positions are collected as pairs and searched for, so the test does not depend on
    // the order in which the beam keeps its clamps.
    std::vector<std::pair<QString, double>> Ist;
    for (int i = 0; i < T->SchellenCount(); ++i)
        Ist.emplace_back(Oben(i)->GetName(), Oben(i)->GetRelativ().X);
    // The first pipe sits 100 beyond the rounded edge position and the next on the same side
    // another 100 further. The numbers in the names run on across both sides, so the lower pipe is
    // "Rohr 2" although its position starts anew.
    const double Start = std::round(Rand) + 100;
    EXPECT_NE(std::find(Ist.begin(), Ist.end(), std::make_pair(QStringLiteral("Rohr 0"), Start)), Ist.end());
    EXPECT_NE(std::find(Ist.begin(), Ist.end(), std::make_pair(QStringLiteral("Rohr 1"), Start + 100)), Ist.end());
    // the lower side starts again at the edge
    EXPECT_NE(std::find(Ist.begin(), Ist.end(), std::make_pair(QStringLiteral("Rohr 2"), Start)), Ist.end());
    EXPECT_EQ(R->GetTraeger(1)->SchellenCount(), 0);
}

TEST_F(RohrAustausch, ANewSpanIsOfferedToAllClampsWhenTheyHadTheSameSpan)
{
    LeereAnsicht Ansicht;
    TZeichnungsSteuerung S(Ansicht);
    auto R = Rahmen({200});
    TTraeger* T = R->GetTraeger(0);
    auto D = Rohrdaten();
    // Both clamps get the same span, which is the condition for the question whether all should
    // change.
    D.Stuetzweite = 1.5;
    TRohrBefestigung* A = SchelleSetzen(T, 200, 2, D);
    TRohrBefestigung* B = SchelleSetzen(T, 400, 2, D);

    for (const bool Ja : {false, true}) {
        SCOPED_TRACE(Ja);
        // Each pass starts again from equal spans, so the second does not depend on what the first
        // left behind.
        A->SetStuetzweite(1.5);
        B->SetStuetzweite(1.5);
        RohrDialog Dialog;
        std::vector<QString> Fragen;
        TRohrbefestigungDaten Neu = D;
        const int Ergebnis = S.RohrschelleAustausch(
            Neu, T, true, Dialog, [&](const QString& F) { Fragen.push_back(F); return Ja; },
            QStringLiteral("Alle %s m?"));
        EXPECT_EQ(Ergebnis, 1);
        // The new record takes the dialog's span whatever the answer is; the question concerns
        // only the clamps already on the beam.
        EXPECT_DOUBLE_EQ(static_cast<double>(Neu.Stuetzweite), 2.0);
        ASSERT_EQ(Fragen.size(), 1u);
        // The decimal sign follows the locale, so both spellings are accepted. The %s of the
        // pattern is replaced by the span with two decimals.
        EXPECT_TRUE(Fragen[0] == "Alle 2,00 m?" || Fragen[0] == "Alle 2.00 m?") << Fragen[0].toStdString();
        // Yes moves both clamps from 1.5 to 2.0, No leaves them at 1.5.
        EXPECT_DOUBLE_EQ(static_cast<double>(A->GetDaten().Stuetzweite), Ja ? 2.0 : 1.5);
        EXPECT_DOUBLE_EQ(static_cast<double>(B->GetDaten().Stuetzweite), Ja ? 2.0 : 1.5);
    }
}

TEST_F(RohrAustausch, CancelAndASecondExchangeLeaveTheRecord)
{
    LeereAnsicht Ansicht;
    TZeichnungsSteuerung S(Ansicht);
    auto R = Rahmen({200});
    TTraeger* T = R->GetTraeger(0);
    const auto Frage = [](const QString&) { return true; };

    RohrDialog Abbruch;
    Abbruch.Ok = false;
    TRohrbefestigungDaten D = Rohrdaten();
    EXPECT_EQ(S.RohrschelleAustausch(D, T, true, Abbruch, Frage, QString()), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(D.Stuetzweite), 2.0);

    // a request that arrives while the dialog is open is dropped
    RohrDialog Innen;
    RohrDialog Aussen;
    Aussen.Stuetzweite = 3.0;
    TRohrbefestigungDaten Zweite = Rohrdaten();
    // The start value -1 cannot come from a dropped request, so the 0 checked below proves that
    // the inner call really took place.
    int InnenErgebnis = -1;
    // The inner request goes to the same controller while the outer dialog is still inside Zeigen.
    // It must return 0 without opening its own dialog, so only the outer answer counts.
    Aussen.Waehrend = [&] { InnenErgebnis = S.RohrschelleAustausch(Zweite, T, false, Innen, Frage, QString()); };
    EXPECT_EQ(S.RohrschelleAustausch(D, T, false, Aussen, Frage, QString()), 1);
    EXPECT_EQ(InnenErgebnis, 0);
    EXPECT_EQ(Innen.Aufrufe, 0);
    // The busy state has to end with the outer call, otherwise all later exchanges would be
    // dropped as well.
    EXPECT_FALSE(S.Beschaeftigt());
    EXPECT_DOUBLE_EQ(static_cast<double>(D.Stuetzweite), 3.0);
}

}  // namespace
