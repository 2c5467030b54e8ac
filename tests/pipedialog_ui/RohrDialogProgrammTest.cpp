// The pipe dialog in the running program: adding a pipe with the "+" button
// of a beam, editing and cancelling, refitting screws after a rail change,
// and a saved and reopened project.

#include "tests/support/RohrDialogBedienung.h"
#include "tests/support/KatalogZeile.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "catalogue/UDBModul.h"
#include "platform/KvError.h"
#include "catalogue/ui/UToolRohr.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "base/Sprachauswahl.h"
#include "frame/ui/UZeichnung.h"
#include "common/ui/MessageVarnikUi.h"
#include "platform/KvDataset.h"
#include "platform/KvNumbers.h"
#include "platform/ui/KvHtmlCombo.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstring>

namespace {

using kvtest::KatalogZeile;
using kvtest::ZweiStellen;

TBasicBefestigung* wurzel()
{
    TProjekt* p = FormZeichnung->GetProjekt();
    TTrasse* t = p ? p->GetTrasseAktiv() : nullptr;
    if (!t && p && p->TrassenCount() > 0)
        t = p->GetTrasse(0);
    return t ? dynamic_cast<TBasicBefestigung*>(&t->GetBefestigung()->Objekt()) : nullptr;
}

// What the user chooses in the dialog for one pipe.
struct Wahl {
    QString Hersteller = QStringLiteral("Stahlrohr");
    QString Groesse = QStringLiteral("DN <B>50</B>");
    bool Wasser = true;
    QString Daemmung = QStringLiteral("Mineralwolle");
    QString Dicke = QStringLiteral(" 40 ");
    bool AufDaemmung = true;
    QString Schraube;     // part of the item text; empty = as offered
    QString Spanne = QStringLiteral("3");
    QString Zusatz = QStringLiteral("5");
};

void waehlen(TFormRohr* f, const Wahl& w)
{
    f->HTMLComboBoxRohrhersteller->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxRohrhersteller, w.Hersteller));
    f->HTMLComboBoxRohrgroesse->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxRohrgroesse, w.Groesse));
    if (w.Wasser)
        f->Wassergefuellt->trigger();
    else
        f->Gasgefuellt->trigger();
    if (!w.Daemmung.isEmpty()) {
        f->HTMLComboBoxDaemmung->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxDaemmung, w.Daemmung));
        f->HTMLComboBoxDaemmungDicke->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxDaemmungDicke, w.Dicke));
        (w.AufDaemmung ? f->Schelle_auf_Daemmung_setzen : f->Schelle_auf_Rohr_setzen)->trigger();
    } else {
        f->HTMLComboBoxDaemmung->setCurrentIndex(0);
    }
    if (!w.Schraube.isEmpty())
        f->HTMLComboBoxSchraube->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxSchraube, w.Schraube));
    kvtest::Tippen(f->EditStuetzweite, w.Spanne);
    kvtest::Tippen(f->Editzusatzgewicht, w.Zusatz);
}

// Clicks the "+" button of a level and side and answers the dialog.
// The answer to the equal-span question, when one is expected: the question
// text is kept.
struct Frage {
    bool Ja = false;
    QString Text;
    std::unique_ptr<kvtest::ModalAntwort> Antwort;
    explicit Frage(bool ja) : Ja(ja)
    {
        Antwort = std::make_unique<kvtest::ModalAntwort>("TMessageForm", [this](QWidget* w) {
            for (QLabel* l : w->findChildren<QLabel*>())
                Text += l->text();
            auto* f = static_cast<TMessageForm*>(w);
            QTest::mouseClick(f->Button(Ja ? QStringLiteral("Yes") : QStringLiteral("No")), Qt::LeftButton);
        });
    }
};

TRohrBefestigung* rohrHinzufuegen(int ebene, bool oben, const Wahl& w,
                                  const std::function<void(TFormRohr*)>& pruefen = {})
{
    TTraeger* traeger = wurzel()->GetTraeger(ebene);
    const int vorher = traeger->SchellenCount();
    QToolButton* plus = FormZeichnung->RohrButtons[std::size_t(ebene * 2 + (oben ? 0 : 1))];
    // the route page that shows the drawing may be hidden: the button is shown
    EXPECT_TRUE(kvtest::WarteBis([&] { return !plus->isHidden(); }));
    kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* d) {
        auto* f = static_cast<TFormRohr*>(d);
        waehlen(f, w);
        if (pruefen)
            pruefen(f);
        QTest::mouseClick(f->SpeedButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(traeger->SchellenCount(), vorher + 1);
    return traeger->SchellenCount() > vorher ? traeger->GetSchelle(traeger->SchellenCount() - 1) : nullptr;
}

class RohrDialogProgramm : public ::testing::Test {
protected:
    kvtest::LaufendesProgramm programm;
    void SetUp() override
    {
        ASSERT_TRUE(FormZeichnung && FormRohr);
        try {
            ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster()));
        } catch (const EKolvanti& e) {
            // Until the route page is part of the program, making the new
            // route active ends with this error after the route is drawn.
            ASSERT_STREQ(e.what(), "Trasse nicht mehr da");
        }
        ASSERT_TRUE(kvtest::WarteBis([] { return FormZeichnung->GetProjekt() && wurzel(); }));
    }
};

TEST_F(RohrDialogProgramm, PlusOnABeamAddsAPipeWhoseLabelsFollowAHandCalculation)
{
    Wahl w;
    QString gewichtText, summeText, lastText, zulText, spanneText;
    bool lastBestanden = false, spanneBestanden = false;
    TRohrBefestigung* s = rohrHinzufuegen(0, false, w, [&](TFormRohr* f) {
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->SpeedButtonOK->isEnabled());
        gewichtText = f->LabelGewicht_pro_Meter->text();
        summeText = f->LabelSum_Gewicht->text();
        lastText = f->LabelLast->text();
        zulText = f->LabelZul_Last->text();
        spanneText = f->LabelZul_Stuetzweite->text();
        lastBestanden = f->ImageStatusLast->property("Bestanden").toBool();
        spanneBestanden = f->SpeedButtonStatusStuetzeweite->property("Bestanden").toBool();
        EXPECT_TRUE(f->HTMLComboBoxDaemmungDicke->isVisible());
        EXPECT_TRUE(f->LabelDicke_Daemmung->isVisible());
    });
    ASSERT_TRUE(s);
    const TRohrbefestigungDaten& d = s->GetDaten();

    // the catalogue rows, read raw
    const QVariantMap rohr = KatalogZeile(QStringLiteral("Select * From Rohre Where ArtNr = :p0"), {std::int32_t(d.Rohr.ArtNr)});
    const double D = rohr.value(QStringLiteral("Aussendurchmesser_mm")).toDouble();
    const double wand = rohr.value(QStringLiteral("Wandstaerke_mm")).toDouble();
    ASSERT_DOUBLE_EQ(D, 60.3);
    const double rho = KatalogZeile(QStringLiteral("Select Dichte_kg_m3 From Daemmung Where ArtNr = :p0"),
                             {std::int32_t(d.Daemmung.ArtNr)})
                           .value(QStringLiteral("Dichte_kg_m3"))
                           .toDouble();
    // steel and water by their densities, mineral wool 40 mm around the pipe
    const double pi = 3.14159265358979;
    const double da = D / 1000.0, di = (D - 2 * wand) / 1000.0, diso = (D + 80.0) / 1000.0;
    const double gm = 7850.0 * pi / 4 * (da * da - di * di) + 1000.0 * pi / 4 * di * di
                      + rho * pi / 4 * (diso * diso - da * da);
    const double G = gm * 3.0 + 5.0;
    const double last = 10.0 * G;
    EXPECT_EQ(gewichtText, ZweiStellen(gm, QStringLiteral("kg/m")));
    EXPECT_EQ(summeText, ZweiStellen(G, QStringLiteral("kg")));
    EXPECT_EQ(lastText, ZweiStellen(last, QStringLiteral("N")));
    EXPECT_EQ(spanneText, ZweiStellen(rohr.value(QStringLiteral("Stuetzeweite_Katalog_m")).toDouble(), QStringLiteral("m")));
    const double zul = std::min(
        KatalogZeile(QStringLiteral("Select Nutzlast_zentr_Zug From Schelle Where ArtNr = :p0"), {d.Rohrschelle.ArtNr.Text()})
            .value(QStringLiteral("Nutzlast_zentr_Zug"))
            .toDouble(),
        KatalogZeile(QStringLiteral("Select Zul_Zuglast_N From SchraubeSchiene Where ArtNrSchraube = :p0 And "
                             "Passend_zu_Breite = :p1 And Passend_zu_Hoehe = :p2"),
              {d.Schraube.ArtNr.Text(), std::int32_t(d.Schraube.Profile[0].Breite),
               std::int32_t(d.Schraube.Profile[0].Hoehe)})
            .value(QStringLiteral("Zul_Zuglast_N"))
            .toDouble());
    EXPECT_EQ(zulText, ZweiStellen(zul, QStringLiteral("N")));
    EXPECT_EQ(lastBestanden, zul >= last);
    EXPECT_TRUE(spanneBestanden);

    // the clamp on the beam carries the choice
    EXPECT_TRUE(d.Rohr.Wassergefuellt);
    EXPECT_TRUE(d.Daemmung.Vorhanden);
    EXPECT_FALSE(d.Schelle_auf_Rohr);
    EXPECT_EQ(std::int32_t(d.Daemmung.Daemmdicke), 40);
    EXPECT_DOUBLE_EQ(double(d.Stuetzweite), 3.0);
    EXPECT_NEAR(double(d.Last), last, 1e-6);
    EXPECT_EQ(s->GetWachstumsrichtung(), 3);

    // the route recalculates: the beam carries the clamp's load
    TTrasse* t = FormZeichnung->GetProjekt()->GetTrasseAktiv();
    ASSERT_TRUE(kvtest::WarteBis([&] {
        const t_Gesamtbefestigung* e = t->GetErgebnis();
        if (!e || e->Traeger.empty())
            return false;
        for (const t_Punktlast& p : e->Traeger[0].Punktlasten)
            if (std::fabs(std::fabs(p.Kraft) - last) < 1e-6)
                return true;
        return false;
    }));
    // and the marked clamp shows it in the status bar
    FormZeichnung->Steuerung().SetMarkedObjekt(s);
    bool gefunden = false;
    for (const TStatusPanel& p : FormZeichnung->Steuerung().StatusPanels())
        gefunden = gefunden || p.Hint.contains(FloatToStrFixed(last, 2, SystemDecimalSeparator(), 7) + QStringLiteral(" N"));
    EXPECT_TRUE(gefunden);
}

TEST_F(RohrDialogProgramm, EditingAClampAndCancellingRestoresItByteForByte)
{
    TRohrBefestigung* s = rohrHinzufuegen(0, true, Wahl{});
    ASSERT_TRUE(s);
    TRohrbefestigungDaten vorher;
    std::memcpy(&vorher, &s->GetDaten(), sizeof vorher);

    bool geoeffnet = false;
    kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* dlg) {
        auto* f = static_cast<TFormRohr*>(dlg);
        geoeffnet = true;
        // the dialog shows the clamp's choice
        EXPECT_TRUE(f->HTMLComboBoxRohrgroesse->currentText().contains(QStringLiteral("DN <B>50</B>")));
        EXPECT_TRUE(f->HTMLComboBoxDaemmung->currentText().contains(QStringLiteral("Mineralwolle")));
        EXPECT_EQ(f->EditStuetzweite->text(), ZweiStellen(3.0, QString()).trimmed());
        Wahl anders;
        anders.Groesse = QStringLiteral("DN <B>80</B>");
        anders.Daemmung.clear();
        anders.Wasser = false;
        anders.Spanne = QStringLiteral("1,5");
        waehlen(f, anders);
        QTest::mouseClick(f->SpeedButtonAbbrechen, Qt::LeftButton);
    });
    FormZeichnung->Steuerung().SetMarkedObjekt(s);
    FormZeichnung->ActionEditWorkObj->trigger();
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(geoeffnet);
    QCoreApplication::processEvents();
    EXPECT_EQ(std::memcmp(&vorher, &s->GetDaten(), sizeof vorher), 0);
}

TEST_F(RohrDialogProgramm, ARailChangeGivesEveryUnfitScrewTheFirstFittingOne)
{
    // a hammer-head bolt M10 below the beam (not for the 27/18 rail) and a
    // channel nut M8 above it
    Wahl bolzen;
    bolzen.Daemmung.clear();
    bolzen.Schraube = QStringLiteral("Hammerkopfschraube M10");
    Wahl mutter = bolzen;
    mutter.Schraube = QStringLiteral("Schienenmutter M8");
    TRohrBefestigung* a = rohrHinzufuegen(0, false, bolzen);
    // the nut above the beam: below it the first clamp's openings ask for
    // sliding elements
    TRohrBefestigung* b = rohrHinzufuegen(0, true, mutter);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->GetDaten().Schraube.ArtNr.Text(), QStringLiteral("76021"));
    ASSERT_EQ(b->GetDaten().Schraube.ArtNr.Text(), QStringLiteral("76010"));
    const TRohrbefestigungDaten bVorher = b->GetDaten();

    TTraeger* traeger = wurzel()->GetTraeger(0);
    traeger->GetSchieneDaten().Breite = 27;
    traeger->GetSchieneDaten().Hoehe = 18;
    EXPECT_EQ(traeger->CountUnpassendeSchrauben(), 1);
    traeger->SchraubenAnpassen();
    EXPECT_EQ(traeger->CountUnpassendeSchrauben(), 0);

    // the first screw, in the list's order, that fits the clamp's thread, the
    // 27/18 rail and the beam's sliding-element openings (flags of side 3)
    traeger->UpdateSchiebeelementMaske();
    const int flags = traeger->GetSchieneDaten().Flags;
    QString gleit;
    if (!(flags & 8))
        gleit = (flags & 2) ? QStringLiteral(" And s.Schiebeelement = 1") : QStringLiteral(" And s.Schiebeelement = 0");
    const TRohrschelleDaten& schelle = a->GetDaten().Rohrschelle;
    const QVariantMap erste = KatalogZeile(
        QStringLiteral("Select s.ArtNr From Schrauben s Join SchraubeSchelle ss On ss.ArtNrSchraube = s.ArtNr "
                       "Join SchraubeSchiene sr On sr.ArtNrSchraube = s.ArtNr "
                       "Where sr.Passend_zu_Breite = 27 And sr.Passend_zu_Hoehe = 18 And s.Activ = 1 "
                       "And (ss.Gewinde_M = :p0 Or ss.Gewinde_M = :p1)")
            + gleit + QStringLiteral(" Order By s.Familien_Index, s.SortNr, s.Bezeichnung, ss.Gewinde_M"),
        {std::int32_t(schelle.Anschlussgewinde1_M), std::int32_t(schelle.Anschlussgewinde2_M)});
    ASSERT_FALSE(erste.isEmpty());
    EXPECT_EQ(a->GetDaten().Schraube.ArtNr.Text(), erste.value(QStringLiteral("ArtNr")).toString());
    EXPECT_TRUE(a->SchraubePasst());
    // the fitting screw stays as it was
    EXPECT_EQ(b->GetDaten().Schraube.ArtNr.Text(), bVorher.Schraube.ArtNr.Text());
}

TEST_F(RohrDialogProgramm, ASavedAndReopenedProjectRebuildsEveryClampRecordUnchanged)
{
    Wahl zweite;
    zweite.Hersteller = QStringLiteral("Kupfer");
    zweite.Groesse = QStringLiteral("Da <B>28</B>");
    zweite.Daemmung = QStringLiteral("Synthesekautschuk");
    zweite.Dicke = QStringLiteral(" 13 ");
    zweite.AufDaemmung = false;
    zweite.Spanne = QStringLiteral("2,25");
    zweite.Zusatz = QStringLiteral("0");
    TRohrBefestigung* erste = rohrHinzufuegen(0, false, Wahl{});
    ASSERT_TRUE(erste);
    {
        // a second span: the question whether all pipes take it, No
        Frage nein(false);
        ASSERT_TRUE(rohrHinzufuegen(1, true, zweite));
        EXPECT_TRUE(nein.Antwort->Beantwortet());
        EXPECT_TRUE(nein.Text.contains(FloatToStrFixed(2.25, 2, SystemDecimalSeparator(), 7))) << nein.Text.toStdString();
        EXPECT_DOUBLE_EQ(double(erste->GetDaten().Stuetzweite), 3.0);
    }

    auto records = [] {
        std::vector<QByteArray> r;
        TBasicBefestigung* w = wurzel();
        for (int i = 0; i < w->TraegerCount(); ++i)
            for (const TRohrBefestigung* s : w->GetTraeger(i)->GetSchellen())
                r.emplace_back(reinterpret_cast<const char*>(&s->GetDaten()), int(sizeof(TRohrbefestigungDaten)));
        return r;
    };
    const auto vorher = records();
    ASSERT_EQ(vorher.size(), 2u);

    // opens the file as the open command does and draws its first route
    auto oeffnen = [](const QString& datei) {
        FormZeichnung->SetProjekt(TProjekt::Laden(FormZeichnung->ImageCanvas(), datei));
        TProjekt* p = FormZeichnung->GetProjekt();
        ASSERT_TRUE(p && p->TrassenCount() == 1);
        try {
            p->SetTrasseAktiv(p->GetTrasse(0));
        } catch (const EKolvanti& e) {
            ASSERT_STREQ(e.what(), "Trasse nicht mehr da");  // no route page yet, see SetUp
        }
        FormZeichnung->Neuzeichnen(0);
    };
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Rohre.kvp"));
    FormZeichnung->GetProjekt()->SaveToFile(datei);
    // with the companion file the records are read back as stored
    oeffnen(datei);
    ASSERT_TRUE(wurzel());
    EXPECT_EQ(records(), vorher);

    // without it every record is rebuilt from the catalogue by its keys
    const QString begleit = QFileInfo(datei).path() + QLatin1Char('/') + QFileInfo(datei).completeBaseName()
                            + QStringLiteral(".kvb");
    ASSERT_TRUE(QFile::exists(begleit));
    ASSERT_TRUE(QFile::remove(begleit));
    {
        // the missing companion is said, with the data set to defaults
        QString warnung;
        kvtest::ModalAntwort ok("TMessageForm", [&](QWidget* w) {
            for (QLabel* l : w->findChildren<QLabel*>())
                warnung += l->text();
            QTest::mouseClick(static_cast<TMessageForm*>(w)->Button(QStringLiteral("OK")), Qt::LeftButton);
        });
        oeffnen(datei);
        EXPECT_TRUE(ok.Beantwortet());
        EXPECT_TRUE(warnung.contains(QStringLiteral("Rohre.kvb"))) << warnung.toStdString();
    }
    ASSERT_TRUE(wurzel());
    const auto neu = records();
    ASSERT_EQ(neu.size(), vorher.size());
    for (std::size_t i = 0; i < neu.size(); ++i)
        EXPECT_EQ(neu[i].toHex().toStdString(), vorher[i].toHex().toStdString()) << "clamp " << i;
}

} // namespace

namespace {

TEST_F(RohrDialogProgramm, ANewSpanAsksWhetherEveryPipeOfTheFixingTakesIt)
{
    TRohrBefestigung* erste = rohrHinzufuegen(0, false, Wahl{});
    ASSERT_TRUE(erste);
    const double lastVorher = erste->GetDaten().Last;
    Wahl zweite;
    zweite.Spanne = QStringLiteral("2,5");
    Frage ja(true);
    TRohrBefestigung* neu = rohrHinzufuegen(2, true, zweite);
    ASSERT_TRUE(neu);
    EXPECT_TRUE(ja.Antwort->Beantwortet());
    EXPECT_TRUE(ja.Text.contains(GetText(951).left(20))) << ja.Text.toStdString();
    // every clamp takes 2.5 m and its load follows
    EXPECT_DOUBLE_EQ(double(erste->GetDaten().Stuetzweite), 2.5);
    EXPECT_DOUBLE_EQ(double(neu->GetDaten().Stuetzweite), 2.5);
    EXPECT_NEAR(double(erste->GetDaten().Last), lastVorher - 0.5 * 10.0 * (lastVorher / 10.0 - 5.0) / 3.0, 1e-6);
}

// The three status pictures passed, then failed, in German and English;
// with KV_SCREENSHOT_DIR set, the dialog is saved as a picture in each state.
TEST_F(RohrDialogProgramm, StatusPicturesPassAndFailInBothLanguages)
{
    const QString ordner = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    for (int sprache : {0, 1}) {
        if (sprache == 1)
            FormLG->SetLanguageIndex(1);
        const QString kuerzel = sprache == 0 ? QStringLiteral("de") : QStringLiteral("en");
        EXPECT_EQ(FormRohr->windowTitle(), GetText(181));
        kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* dlg) {
            auto* f = static_cast<TFormRohr*>(dlg);
            auto zustand = [&](bool erwartet, const QString& name) {
                QCoreApplication::processEvents();
                EXPECT_EQ(f->SpeedButtonStatusStuetzeweite->property("Bestanden").toBool(), erwartet) << name.toStdString();
                EXPECT_EQ(f->ImageStatusLast->property("Bestanden").toBool(), erwartet) << name.toStdString();
                EXPECT_EQ(f->ImageGeometrieOK->property("Bestanden").toBool(), erwartet) << name.toStdString();
                if (!ordner.isEmpty())
                    f->grab().save(ordner + QStringLiteral("/rohrdialog_") + kuerzel + QLatin1Char('_') + name
                                   + QStringLiteral(".png"));
            };
            // passed: steel DN 50, thin insulation on a channel nut and pin
            Wahl gut;
            gut.Daemmung = QStringLiteral("Synthesekautschuk");
            gut.Dicke = QStringLiteral(" 9 ");
            gut.Schraube = QStringLiteral("Schienenmutter M8");
            gut.Zusatz = QStringLiteral("1");
            waehlen(f, gut);
            f->SpeedButtonStatusStuetzeweite->setFocus();
            zustand(true, QStringLiteral("bestanden"));
            // failed: span above the catalogue span, a heavy extra weight, a
            // hammer-head bolt whose thread is shorter than the insulation
            Wahl schlecht = gut;
            schlecht.Dicke = QStringLiteral(" 32 ");
            schlecht.Schraube = QStringLiteral("Hammerkopfschraube M8");
            schlecht.Spanne = QStringLiteral("5");
            schlecht.Zusatz = QStringLiteral("900");
            waehlen(f, schlecht);
            f->SpeedButtonStatusStuetzeweite->setFocus();
            zustand(false, QStringLiteral("nicht_bestanden"));
            // a typed value that is no number: message and OK disabled
            kvtest::Tippen(f->EditStuetzweite, QStringLiteral("3,x"));
            QCoreApplication::processEvents();
            EXPECT_TRUE(f->LabelFehlerStuetzweite->isVisible());
            EXPECT_EQ(f->LabelFehlerStuetzweite->text(), GetText(1050));
            EXPECT_FALSE(f->SpeedButtonOK->isEnabled());
            // without a valid span there is no weight of a span, no load and
            // no load check: a dash instead of the last figures
            const QString strich = QStringLiteral("\u2013");
            const auto keinErgebnis = [&](const char* feld) {
                EXPECT_EQ(f->LabelSum_Gewicht->text(), strich) << feld;
                EXPECT_EQ(f->LabelLast->text(), strich) << feld;
                EXPECT_FALSE(f->ImageStatusLast->isVisible()) << feld;
            };
            keinErgebnis("span");
            if (!ordner.isEmpty())
                f->grab().save(ordner + QStringLiteral("/rohrdialog_") + kuerzel + QStringLiteral("_eingabefehler.png"));
            // the status button corrects the span
            QTest::mouseClick(f->SpeedButtonStatusStuetzeweite, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_TRUE(f->SpeedButtonStatusStuetzeweite->property("Bestanden").toBool());
            EXPECT_TRUE(f->SpeedButtonOK->isEnabled());
            EXPECT_TRUE(f->LabelLast->text().endsWith(QStringLiteral(" N"))) << f->LabelLast->text().toStdString();
            // a negative extra weight likewise
            kvtest::Tippen(f->Editzusatzgewicht, QStringLiteral("-5"));
            QCoreApplication::processEvents();
            EXPECT_TRUE(f->LabelFehlerZusatzgewicht->isVisible());
            keinErgebnis("extra weight");
            kvtest::Tippen(f->Editzusatzgewicht, QStringLiteral("1"));
            QCoreApplication::processEvents();
            EXPECT_TRUE(f->LabelSum_Gewicht->text().endsWith(QStringLiteral(" kg")));
            EXPECT_TRUE(f->ImageStatusLast->isVisible());
            QTest::mouseClick(f->SpeedButtonAbbrechen, Qt::LeftButton);
        });
        QTest::mouseClick(FormZeichnung->RohrButtons[0], Qt::LeftButton);
        ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(wurzel()->GetTraeger(0)->SchellenCount(), 0);
    }
}

} // namespace
