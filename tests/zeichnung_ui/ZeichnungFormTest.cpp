#include "frame/ui/UZeichnung.h"

#include "common/TYPEDEFQV.h"
#include "common/TypeDefKoord.h"
#include "fixings/UBefestigungObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "model/UZeichnungsObj.h"
#include "tests/support/LaufendesProgramm.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fixings/UStrukturDialoge.h"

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
    programm.Hauptfenster()->ActionNewTrasse->trigger();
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

}  // namespace
