#include "frame/ui/UZeichnung.h"

#include "common/TYPEDEFQV.h"
#include "common/TypeDefKoord.h"
#include "fixings/UBefestigungObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "model/UZeichnungsObj.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fixings/UStrukturDialoge.h"

#include "tests/catalogue/KatalogFixture.h"
#include "catalogue/SchienenAuswahl.h"
#include "frame/KatalogOhneAnzeige.h"
#include "catalogue/UDBModul.h"
#include "fixings/UTraegerObj.h"
#include "frame/UTrasseDienste.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// The rail dialog's defaults: a 41 x 41 rail of 6 m on every rail record.
class SchienenVorgabe : public ISchienenDialogOhneAnzeige {
public:
    SchienenVorgabe() { SetInstance(this); }
    ~SchienenVorgabe() override { SetInstance(nullptr); }
    void DatenErgaenzen(TSchieneDaten* S, TGewindestabDaten*, TWinkelDaten*, TWinkelDaten*, TSchraubeDaten*,
                        TSchraubeDaten*, TScrewPackageAnchor*) override
    {
        if (!S)
            return;
        S->Breite = 41;
        S->Hoehe = 41;
        S->Laenge = 6000;
        S->Laenge_mm = 6000;
        S->Dicke = 2.5;
        S->E_Modul = 210000.0;
        S->Eigengewicht_m = 2.0;
        S->Traegheitsmoment_Y = 9.0;
        S->Traegheitsmoment_Z = 9.0;
        S->Widerstandsmoment_Y = 4.0;
        S->Widerstandsmoment_Z = 4.0;
        S->Flaeche_A = 3.0;
        S->EY1 = 2.05;
        S->EY2 = 2.05;
        S->EZ1 = 2.05;
        S->EZ2 = 2.05;
        S->Zulaessige_spanung_zug = 160.0;
    }
};

// Pixel colour of the drawing differs from the background somewhere.
bool HatZeichnung(const QImage& Bild)
{
    const QRgb Hintergrund = Bild.pixel(Bild.width() - 1, Bild.height() - 1);
    for (int y = 0; y < Bild.height(); y += 3)
        for (int x = 0; x < Bild.width(); x += 3)
            if (Bild.pixel(x, y) != Hintergrund)
                return true;
    return false;
}

TEST(ZeichnungForm, ANewRouteIsDrawnAndAClickMarksTheFrame)
{
    // The program as main() starts it: the route's refresh, the route page
    // and the project services are the program's own.
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung);
    TFormZeichnung& Form = *FormZeichnung;
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster()));
    ASSERT_EQ(Form.ProjektTrassenAnzahl(), 1);
    TTrasse* T = Form.GetProjekt()->GetTrasse(0);
    EXPECT_EQ(Form.GetProjekt()->GetTrasseAktiv(), T);
    EXPECT_EQ(Form.ComboBoxMassstab->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(Massstab, 0.4);
    EXPECT_TRUE(HatZeichnung(Form.Bild()));

    // a left click on the root's post marks it and fills the status bar
    auto* root = dynamic_cast<TBasicBefestigung*>(&T->GetBefestigung()->Objekt());
    ASSERT_NE(root, nullptr);
    Form.Steuerung().Maus(ME_LINKS_AB, MmToPixel(root->GetAbsolut().X) + 1, MmToPixel(root->GetAbsolut().Y) + 1);
    Form.Steuerung().Maus(ME_LINKS_AUF, MmToPixel(root->GetAbsolut().X) + 1, MmToPixel(root->GetAbsolut().Y) + 1);
    ASSERT_NE(Form.Steuerung().GetMarkedObjekt(), nullptr);
    EXPECT_GT(Form.StatusBarMarkedObjekt->findChildren<QLabel*>().size(), 4);

    QTemporaryDir dir;
    EXPECT_TRUE(Form.PanelZeichnung->grab().save(dir.filePath(QStringLiteral("zeichnung_form.png"))));
    Form.ProjektFreigeben();
    EXPECT_FALSE(Form.HatProjekt());
}


// Lets the event loop run until the condition holds or the deadline passes.
template <class F>
bool WartenBis(F Bedingung, int Millisekunden = 5000)
{
    QElapsedTimer Uhr;
    Uhr.start();
    while (!Bedingung()) {
        if (Uhr.elapsed() > Millisekunden)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// A new one-level frame on the shipped catalogue, calculated as the drawing
// window calculates it: a click on its beam shows the beam's checks with the
// values of the calculation. The end reaction under the beam's own weight is
// q L / 2 = 28.06 N/m * 0.75 m / 2 = 10.52 N (rail 71442: 5.613 kg per 2 m);
// before, a new route's beam read no result and showed 0.00 N.
TEST(ZeichnungForm, ANewRouteOnTheCatalogueShowsItsBeamsCalculatedValues)
{
    ShippedKatalog Katalog;
    TDatMod Modul;
    Modul.SetSprache(QStringLiteral("D"));
    DatMod = &Modul;
    KatalogAuswahl::SetLand(1);
    KatalogDialogeOhneAnzeigeRegistrieren();
    {
        TFormZeichnung Form;
        ProjektDienste().TrassenSeite = [](const TProjektData*) {};
        TTrasse* T = Form.NewTrasse(2, QStringLiteral("Trasse 1"), QString());
        ASSERT_NE(T, nullptr);
        auto* root = dynamic_cast<TBasicBefestigung*>(&T->GetBefestigung()->Objekt());
        ASSERT_NE(root, nullptr);
        TTraeger* B = root->GetTraeger(0);
        if (T->GetErgebnis() == nullptr && TrasseDienste().Aktualisieren)
            TrasseDienste().Aktualisieren(*T);
        ASSERT_NE(T->GetErgebnis(), nullptr);

        Form.PanelZeichnung->resize(900, 600);
        Form.PanelZeichnung->show();
        const t_Double_Rect R = B->GetHitRect1();
        const int x = MmToPixel((R.Left + R.Right) / 2.0);
        const int y = MmToPixel((R.Top + R.Bottom) / 2.0);
        Form.Steuerung().Maus(ME_LINKS_AB, x, y);
        Form.Steuerung().Maus(ME_LINKS_AUF, x, y);
        EXPECT_TRUE(WartenBis([&] { return Form.Steuerung().GetMarkedObjekt() == B; }));
        auto Texte = [&] {
            QStringList L;
            for (QLabel* Label : Form.StatusBarMarkedObjekt->findChildren<QLabel*>())
                L << Label->text() + QStringLiteral(" | ") + Label->toolTip();  // caption and its values
            return L.join(QLatin1Char('\n'));
        };
        EXPECT_TRUE(WartenBis([&] { return Texte().contains(QStringLiteral("10.52 N")); })) << Texte().toStdString();
        EXPECT_FALSE(Texte().contains(QStringLiteral("idx:156"))) << Texte().toStdString();  // every check passed
        if (const QString Ordner = qEnvironmentVariable("KV_SCREENSHOT_DIR"); !Ordner.isEmpty())
            Form.PanelZeichnung->window()->grab().save(QDir(Ordner).filePath(QStringLiteral("neue_trasse_traeger.png")));
        Form.ProjektFreigeben();
    }
    ISchienenDialogOhneAnzeige::SetInstance(nullptr);
    IZwischenauflagerDialogOhneAnzeige::SetInstance(nullptr);
    DatMod = nullptr;
}

}  // namespace
