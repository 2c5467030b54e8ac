// Coverage of the shipped catalogue as the pipe dialog offers it: every pipe
// gets every insulation kind whose diameters span its size, and a clamp with
// a screw on every rail profile, on both sides of a beam.

#include "tests/catalogue/KatalogFixture.h"

#include "catalogue/RohrAuswahl.h"
#include "catalogue/UDBModul.h"
#include "platform/KvDataset.h"

#include <gtest/gtest.h>

namespace {

struct TArt {
    QString Bezeichnung;
    double Von = 0, Bis = 0;  // smallest and largest diameter of its series
};

struct TProfil {
    int Breite = 0, Hoehe = 0;
};

QList<QVariantList> Zeilen(const QString& sql)
{
    TKvQuery q;
    q.SetDatabaseName(TDatMod::GetDatabaseName());
    q.SetSQL(sql);
    q.Open();
    QList<QVariantList> out;
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList z;
        for (const QString& f : q.FieldNames())
            z << q.FieldByName(f).Value();
        out << z;
    }
    return out;
}

class KatalogAbdeckung : public ::testing::Test {
protected:
    ShippedKatalog katalog;
    TDatMod* dm = nullptr;

    void SetUp() override
    {
        dm = new TDatMod;
        dm->SetSprache(QStringLiteral("D"));
        DatMod = dm;
        KatalogAuswahl::SetLand(1);
    }
    void TearDown() override
    {
        delete dm;
        DatMod = nullptr;
    }

    // Runs `pruefe` for every pipe of every maker, chosen in the dialog's
    // logic for a beam of the given rail profile and side.
    template <class F>
    int JedesRohr(const TProfil& profil, int seite, F pruefe)
    {
        TRohrAuswahl a;
        a.Meldung = [](const QString&) {};
        TRohrbefestigungDaten d = DefaultRohrbefestigung;
        d.Schraube.Profile[0].Breite = profil.Breite;
        d.Schraube.Profile[0].Hoehe = profil.Hoehe;
        d.Wachstumsrichtung = seite;
        TRohrKontext k;
        k.MitTraeger = true;  // a new beam: screws without sliding element
        a.Init(d, k, seite);
        int rohre = 0;
        for (int h = 0; h < a.Hersteller().Items.size(); ++h) {
            a.HerstellerWaehlen(h);
            for (int r = 0; r < a.Rohre().Items.size(); ++r) {
                a.RohrgroesseWaehlen(r);
                pruefe(a);
                ++rohre;
            }
        }
        return rohre;
    }
};

TEST_F(KatalogAbdeckung, EveryPipeGetsEveryInsulationKindMeantForItsSize)
{
    QList<TArt> arten;
    for (const QVariantList& z : Zeilen(QStringLiteral(
             "Select Bezeichnung, Min(Innendurchmesser_min), Max(Innendurchmesser_max) From Daemmung Group By Bezeichnung")))
        arten << TArt{z[0].toString(), z[1].toDouble(), z[2].toDouble()};
    ASSERT_EQ(arten.size(), 3);
    int geprueft = 0;
    const int rohre = JedesRohr({41, 41}, 3, [&](TRohrAuswahl& a) {
        const double D = a.Daten().Rohr.Aussendurchmesser_mm;
        const std::string rohr = (a.Hersteller().Text() + QStringLiteral(" ") + a.Rohre().Text()).toStdString();
        QStringList fehlend;
        for (const TArt& art : arten) {
            if (D < art.Von || D > art.Bis)
                continue;  // not meant for this size
            int index = -1;
            for (int i = 1; i < a.Daemmungen().Items.size(); ++i)
                if (a.Daemmungen().Items[i].contains(art.Bezeichnung))
                    index = i;
            bool mitDicken = false;
            if (index >= 1) {
                a.DaemmungWaehlen(index);
                mitDicken = a.MitDaemmung() && !a.DaemmDicken().Items.isEmpty();
                a.DaemmungWaehlen(0);
            }
            if (!mitDicken)
                fehlend << art.Bezeichnung;
            ++geprueft;
        }
        EXPECT_EQ(fehlend, QStringList()) << rohr << " (" << D << " mm)";
    });
    // steel, copper and plastic pipes, each with at least one kind
    EXPECT_EQ(rohre, Zeilen(QStringLiteral("Select ArtNr From Rohre Where Activ = 1 And Available_in_d = 1")).size());
    EXPECT_GE(geprueft, rohre);
}

TEST_F(KatalogAbdeckung, EveryPipeGetsAClampAndAScrewOnEveryRail)
{
    QList<TProfil> profile;
    for (const QVariantList& z :
         Zeilen(QStringLiteral("Select Distinct Breite, Hoehe From Montageschiene Where Schiene_ohne_Befestigung = 1")))
        profile << TProfil{z[0].toInt(), z[1].toInt()};
    ASSERT_EQ(profile.size(), 5);
    for (const TProfil& p : profile) {
        for (const int seite : {2, 3}) {
            SCOPED_TRACE(QStringLiteral("rail %1/%2, side %3").arg(p.Breite).arg(p.Hoehe).arg(seite).toStdString());
            const int rohre = JedesRohr(p, seite, [&](TRohrAuswahl& a) {
                const std::string rohr = (a.Hersteller().Text() + QStringLiteral(" ") + a.Rohre().Text()).toStdString();
                EXPECT_FALSE(a.Schellen().Items.isEmpty()) << rohr << ": no clamp";
                EXPECT_FALSE(a.Schrauben().Items.isEmpty()) << rohr << ": no screw";
                EXPECT_TRUE(a.AuswahlFehler().isEmpty()) << rohr << ": " << a.AuswahlFehler().toStdString();
            });
            EXPECT_GT(rohre, 20);
        }
    }
}

} // namespace
