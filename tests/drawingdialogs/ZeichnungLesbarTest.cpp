// The drawing stays legible at every offered scale: dimension values in the
// drawing colour at no less than their set size and never on top of each
// other, and the add-pipe buttons of close levels never covering each other.

#include "tests/fixings/StrukturUmgebung.h"
#include "common/TYPEDEFQV.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "model/UZeichnungsHost.h"
#include "platform/KvCanvas.h"

#include <QRect>

#include <gtest/gtest.h>

namespace {

class Knopf : public IZeichnungsButton {
public:
    QRect R{0, 0, 20, 20};
    bool Sichtbar = false;
    int Breite() const override { return R.width(); }
    int Hoehe() const override { return R.height(); }
    void SetBounds(int Left, int Top, int Width, int Height) override { R = QRect(Left, Top, Width, Height); }
    void SetSichtbar(bool Value) override { Sichtbar = Value; }
};

class ZeichnungLesbar : public ::testing::Test {
protected:
    FakeHost Host;
    FakeAnfragen Anfragen;
    std::array<Knopf, 6> Knoepfe;
    double AlterMassstab = Massstab;

    void SetUp() override
    {
        InitTypeDefQV();
        ColorPaint = 0x000000;
        ColorMasze = 0x808080;
        ColorClear = 0xDCDCDC;
        SetZeichnungsHost(&Host);
        IStrukturAnfragen::SetInstance(&Anfragen);
    }
    void TearDown() override
    {
        Massstab = AlterMassstab;
        SetZeichnungsHost(nullptr);
        IStrukturAnfragen::SetInstance(nullptr);
    }
    TNeueTrasseVorgaben Vorgaben()
    {
        TNeueTrasseVorgaben V;
        V.TrassenNamen = {QStringLiteral("R"), QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")};
        V.WurzelNamen = {QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("W"), QStringLiteral("A")};
        for (int k = 0; k < 3; ++k)
            V.Buttons[std::size_t(k)] = {&Knoepfe[std::size_t(2 * k)], &Knoepfe[std::size_t(2 * k + 1)]};
        return V;
    }
};

// The box a value's text takes: written left to right, or rotated by 270
// degrees (downwards from its point, its height to the left).
QRect TextBox(const TCanvasCall& c, TRecordingCanvas& canvas)
{
    canvas.Font = c.Font;
    const int w = canvas.TextWidth(c.Text);
    const int h = canvas.TextHeight(c.Text);
    const TPoint p = c.Points.front();
    if (c.Font.Escapement == 2700)
        return QRect(p.X - h, p.Y, h, w);
    return QRect(p.X, p.Y, w, h);
}

TEST_F(ZeichnungLesbar, DimensionValuesAreDarkNotSmallerThanSetAndNeverOverlapAtAnyScale)
{
    for (TMontageArt Art : {0, 3, 5, 7, 8}) {
        for (double M : {0.1, 0.2, 0.4, 0.6, 1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "type " << int(Art) << " scale " << M);
            Massstab = M;
            TRecordingCanvas canvas(TRect{0, 0, 4000, 4000});
            TProjekt P(&canvas);
            TTrasse* T = NeueTrasseAnlegen(P, Art, QStringLiteral("T"), QString(), Vorgaben());
            T->Paint(ZF_OHNE_BERECHNUNG);
            canvas.Calls.clear();  // the drawing as laid out
            T->Paint(ZF_OHNE_BERECHNUNG);
            std::vector<QRect> Boxen;
            std::vector<QString> Texte;
            for (const TCanvasCall& c : canvas.CallsNamed(QStringLiteral("TextOut"))) {
                bool zahl = false;
                c.Text.toInt(&zahl);
                if (!zahl)
                    continue;  // names and captions are not dimension values
                const QRect Box = TextBox(c, canvas);
                bool schon = false;  // a value drawn again on itself covers nothing
                for (std::size_t i = 0; i < Boxen.size(); ++i)
                    schon = schon || (Boxen[i] == Box && Texte[i] == c.Text);
                if (schon)
                    continue;
                Texte.push_back(c.Text);
                EXPECT_EQ(c.Font.Color, ColorPaint) << c.Text.toStdString();
                EXPECT_GE(c.Font.PixelSize(), 8) << c.Text.toStdString();  // 6 pt at 96 dpi
                Boxen.push_back(Box);
            }
            if (M >= 0.4) {
                EXPECT_FALSE(Boxen.empty());
            }
            for (std::size_t i = 0; i < Boxen.size(); ++i)
                for (std::size_t j = i + 1; j < Boxen.size(); ++j)
                    EXPECT_FALSE(Boxen[i].intersects(Boxen[j]))
                        << Texte[i].toStdString() << " " << Boxen[i].x() << "," << Boxen[i].y() << " " << Boxen[i].width()
                        << "x" << Boxen[i].height() << " / " << Texte[j].toStdString() << " " << Boxen[j].x() << ","
                        << Boxen[j].y() << " " << Boxen[j].width() << "x" << Boxen[j].height();
        }
    }
}

TEST_F(ZeichnungLesbar, AddPipeButtonsOfCloseLevelsNeverCoverEachOther)
{
    // levels 200 mm apart (the default) at every scale, 120 mm apart from
    // 20 % on; closer levels at 10 % leave less than a button's height
    for (double M : {0.1, 0.2, 0.4, 1.0}) {
        for (int Abstand : {200, 120}) {
            if (M < 0.2 && Abstand < 200)
                continue;
            SCOPED_TRACE(testing::Message() << "scale " << M << " level distance " << Abstand);
            Massstab = M;
            TRecordingCanvas canvas(TRect{0, 0, 4000, 4000});
            TProjekt P(&canvas);
            TTrasse* T = NeueTrasseAnlegen(P, 0, QStringLiteral("T"), QString(), Vorgaben());
            TBasicBefestigung* R = TrassenWurzel(*T);
            ASSERT_EQ(R->TraegerCount(), 3);
            // the levels moved closer together than the default 200 mm
            for (int k = 1; k < 3; ++k) {
                TTraeger* B = R->GetTraeger(k);
                B->SetRelativ(Koord(B->GetRelativ().X, R->GetTraeger(0)->GetRelativ().Y + k * Abstand));
            }
            T->Paint(ZF_OHNE_BERECHNUNG);
            for (std::size_t i = 0; i < Knoepfe.size(); ++i)
                for (std::size_t j = i + 1; j < Knoepfe.size(); ++j)
                    EXPECT_FALSE(Knoepfe[i].R.intersects(Knoepfe[j].R))
                        << i << " " << j << " " << Knoepfe[i].R.x() << "," << Knoepfe[i].R.y() << " " << Knoepfe[j].R.x() << "," << Knoepfe[j].R.y();
        }
    }
}

}  // namespace
