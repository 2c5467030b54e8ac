// A value that is not a finite number (a failed calculation, a broken
// catalogue row) is shown as "-" and coloured as failed in the status texts
// of clamps and posts; it never passes as green.

#include "tests/fixings/NachweisUmgebung.h"
#include "tests/fixings/StrukturUmgebung.h"

#include "fixings/UStrukturHtml.h"

#include <QLocale>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

const QString Rot = QStringLiteral("<FONT color=\"#FF0000\">");
const QString Gruen = QStringLiteral("<FONT color=\"#008000\">");

class NichtEndlich : public NachweisUmgebung {};

TEST_F(NichtEndlich, NumbersAndPercentagesReadADash)
{
    using namespace StrukturHtml;
    struct Fall {
        double Ist, Zul;
        const char* Zahl;
        const char* Prozent;
    };
    for (const Fall& f : {Fall{NaN, 100.0, "-", "-"}, Fall{Inf, 100.0, "-", "-"}, Fall{-Inf, 100.0, "-", "-"},
                          Fall{50.0, NaN, "50.00", "-"}, Fall{50.0, Inf, "50.00", "0.00 %"},
                          Fall{50.0, 200.0, "50.00", "25.00 %"}}) {
        SCOPED_TRACE(f.Ist);
        SCOPED_TRACE(f.Zul);
        EXPECT_EQ(Zahl(f.Ist), QString::fromLatin1(f.Zahl));
        EXPECT_EQ(Prozent(f.Ist, f.Zul), QString::fromLatin1(f.Prozent));
    }
    // a value that cannot be compared fails, whichever side it is on
    EXPECT_TRUE(Ueberschritten(NaN, 100.0));
    EXPECT_TRUE(Ueberschritten(100.0, NaN));
    EXPECT_TRUE(Ueberschritten(Inf, 100.0));
    EXPECT_FALSE(Ueberschritten(100.0, 100.0));
    EXPECT_TRUE(Ueberschritten(100.01, 100.0));
}

// The clamp's load lines: a load that is not a number shows "-" and both
// permitted values and the percentage in red; the group fails.
TEST_F(NichtEndlich, AClampLoadThatIsNotANumberIsRed)
{
    for (double Last : {NaN, Inf}) {
        SCOPED_TRACE(Last);
        TRohrbefestigungDaten D = Rohrdaten();
        D.Last = Last;
        TRohrBefestigung* S = SchelleSetzen(T, 300.0 + (std::isnan(Last) ? 0.0 : 200.0), 2, D);
        ASSERT_TRUE(S);
        auto St = S->GetStatusText();
        EXPECT_EQ(St->Values[0],
                  QStringLiteral("T542<HR>T518:<IND x=\"140\"><b>- N</b><BR>T519:<BR> T639:<IND x=\"140\"><b>") + Rot
                      + QStringLiteral("1000.00 N</FONT></b><BR> T640:<IND x=\"140\"><b>") + Rot
                      + QStringLiteral("800.00 N</FONT></b><HR><IND x=\"140\"><b>") + Rot
                      + QStringLiteral("-</FONT></B>"));
        EXPECT_TRUE(St->Captions[0].contains(QStringLiteral("idx:156")));
        EXPECT_FALSE(St->Values[0].contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        EXPECT_FALSE(St->Values[0].contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    }
}

// The posts: a stress that is not a number reads "-", its percentage cell
// is red and the post group fails.
TEST_F(NichtEndlich, APostStressThatIsNotANumberIsRed)
{
    auto R = Rahmen({200});
    R->SetStielIndex1(0);
    R->SetStielIndex2(1);
    Trasse.Ergebnis.Stiele.resize(2);
    Trasse.Berechnet = true;
    Trasse.Ergebnis.Stiele[0].Ergebnis.MaxBiegespannung = 10.0;
    Trasse.Ergebnis.Stiele[1].Ergebnis.MaxBiegespannung = NaN;
    NachweisStatusLeeren();
    EXPECT_FALSE(R->NachweisOK());
    auto St = R->GetStatusText();
    ASSERT_GE(St->Count(), 1);
    EXPECT_TRUE(St->Captions[0].contains(QStringLiteral("idx:156")));
    const QString& V = St->Values[0];
    EXPECT_TRUE(V.contains(QStringLiteral("- N/mm²"))) << V.toStdString();
    EXPECT_TRUE(V.contains(QStringLiteral("<IND x=\"200\">") + Rot + QStringLiteral("<B>-</B>"))) << V.toStdString();
    EXPECT_FALSE(V.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

}  // namespace
