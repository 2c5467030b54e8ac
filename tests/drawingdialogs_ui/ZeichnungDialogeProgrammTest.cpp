// The drawing window's dialog exchanges in the running program: the rail
// dialog from a double click on a beam with its live check values, OK and
// Cancel, the screw refit question after a narrower rail, the
// intermediate-support dialog from the context menu and from a double click
// on a support, a beam shortened below a support, and the main window's
// permitted-deflection command.

#include "tests/support/RohrDialogBedienung.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/HilfeBedienung.h"

#include "catalogue/UDBModul.h"
#include "catalogue/ui/UAuswahlMontageschiene.h"
#include "catalogue/ui/UConfigZwischenauflager.h"
#include "catalogue/ui/USchienenZul.h"
#include "catalogue/ui/UToolRohr.h"
#include "common/ui/MessageVarnikUi.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URahmenObj.h"
#include "fixings/UGewindestabObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UInputZahl.h"
#include "frame/ui/UZeichnung.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/KvPanelLeiste.h"
#include <QTabBar>
#include <cstdio>
#include <QTabWidget>
#include "base/Sprachauswahl.h"
#include "base/ui/GanzzahlFeld.h"
#include "platform/KvRound.h"
#include "platform/KvDataset.h"
#include "platform/KvNumbers.h"
#include "platform/ui/KvHtmlCombo.h"
#include "common/TypeDefKoord.h"
#include "common/LoadSaveIni.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstring>
#include <map>

namespace {

QVariantMap zeile(const QString& sql, const QVariantList& binds = {})
{
    TKvQuery q;
    q.SetDatabaseName(TDatMod::GetDatabaseName());
    q.SetSQL(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.SetParam(QStringLiteral("p%1").arg(i), binds[i]);
    q.Open();
    QVariantMap m;
    if (!q.IsEmpty())
        for (const QString& f : q.FieldNames())
            if (!m.contains(f))
                m.insert(f, q.FieldByName(f).Value());
    return m;
}

QString zwei(double v, const QString& einheit)
{
    QString s = QString::number(v, 'f', 2);
    s.replace(QLatin1Char('.'), SystemDecimalSeparator());
    return s + QLatin1Char(' ') + einheit;
}

// The end reaction of a 750 mm beam under its own weight, q L / 2 with q
// from the catalogue row of the rail (kg per catalogue length, 10 N/kg).
double auflagerlast(const QString& artNr)
{
    const QVariantMap r = zeile(QStringLiteral("Select Eigengewicht_m, Laenge_mm From Montageschiene Where ArtNr = :p0"),
                                {artNr});
    const double q = r.value(QStringLiteral("Eigengewicht_m")).toDouble() * 10.0
                     / (r.value(QStringLiteral("Laenge_mm")).toDouble() / 1000.0);
    return q * 0.75 / 2.0;
}

TTrasse* trasse()
{
    TProjekt* p = FormZeichnung->GetProjekt();
    return p ? p->GetTrasseAktiv() : nullptr;
}

TBasicDoppelSymBefestigung* rahmen()
{
    TTrasse* t = trasse();
    return t ? dynamic_cast<TBasicDoppelSymBefestigung*>(&t->GetBefestigung()->Objekt()) : nullptr;
}

TTraeger* traeger()
{
    TBasicDoppelSymBefestigung* r = rahmen();
    return r && r->TraegerCount() > 0 ? r->GetTraeger(0) : nullptr;
}

// The drawing's image widget.
QWidget* bild()
{
    return FormZeichnung->PanelBox->findChild<QWidget*>(QStringLiteral("ImageZeichnung"));
}

QPoint pixel(const t_Double_Rect& R)
{
    return QPoint(MmToPixel((R.Left + R.Right) / 2.0), MmToPixel((R.Top + R.Bottom) / 2.0));
}

QString statusTexte()
{
    QStringList L;
    for (QLabel* l : FormZeichnung->StatusBarMarkedObjekt->findChildren<QLabel*>())
        L << l->text() + QStringLiteral(" | ") + l->toolTip();
    return L.join(QLatin1Char('\n'));
}

QLabel* label(QWidget* w, const char* name)
{
    return w->findChild<QLabel*>(QString::fromLatin1(name));
}

// Opens the context menu at a pixel of the drawing and triggers the action.
void kontextAktion(const QPoint& p, QAction* aktion)
{
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, bild()->mapToGlobal(p));
    QApplication::sendEvent(bild(), &e);
    ASSERT_TRUE(kvtest::WarteBis([] { return FormZeichnung->PopupMenuWork->isVisible(); }));
    ASSERT_TRUE(aktion->isVisible());
    FormZeichnung->PopupMenuWork->hide();
    aktion->trigger();
}

// The message box of a text, answered with the named button; the text is kept.
struct Meldung {
    QString Text;
    std::unique_ptr<kvtest::ModalAntwort> Antwort;
    explicit Meldung(const QString& knopf)
    {
        Antwort = std::make_unique<kvtest::ModalAntwort>("TMessageForm", [this, knopf](QWidget* w) {
            for (QLabel* l : w->findChildren<QLabel*>())
                Text += l->text();
            QTest::mouseClick(static_cast<TMessageForm*>(w)->Button(knopf), Qt::LeftButton);
        });
    }
};

class ZeichnungDialoge : public ::testing::Test {
protected:
    kvtest::LaufendesProgramm programm;
    void SetUp() override
    {
        ASSERT_TRUE(FormZeichnung && FormauswahlMontageschiene);
        // the single-level suspended frame: the type that has intermediate supports
        FormZeichnung->NewTrasse(2, QStringLiteral("Trasse 1"), QString());
        ASSERT_TRUE(kvtest::WarteBis([] { return traeger() != nullptr && trasse()->GetErgebnis() != nullptr; }));
        // as after the route-type dialog: the project's routes in the left
        // panel; the user clicks the route to see its drawing
        if (const auto& zeigen = LinkesPanel().ProjektZeigen)
            zeigen();
        TKvPanelLeiste* bar = FormObjektinspektor->InspectorBarProjekt;
        ASSERT_TRUE(kvtest::WarteBis([&] { return !bar->ItemRect(1, 0).isEmpty(); }));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ItemRect(1, 0).center());
        if (FormTrasse->PageControlTrasse->currentWidget() != FormTrasse->TabSheetZeichnung) {
            QTabBar* reiter = FormTrasse->PageControlTrasse->tabBar();
            QTest::mouseClick(reiter, Qt::LeftButton, {},
                              reiter->tabRect(FormTrasse->PageControlTrasse->indexOf(FormTrasse->TabSheetZeichnung)).center());
        }
        ASSERT_TRUE(kvtest::WarteBis([] { return bild()->isVisible(); }));
    }

    // Double-clicks the beam and lets `handeln` answer the rail dialog.
    void schienendialog(const std::function<void(TFormauswahlMontageschiene*)>& handeln)
    {
        kvtest::ModalAntwort antwort("TFormauswahlMontageschiene", [&](QWidget* w) {
            // a failure inside must not leave the dialog open
            try {
                handeln(static_cast<TFormauswahlMontageschiene*>(w));
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            if (w->isVisible())
                static_cast<QDialog*>(w)->reject();
        });
        const QPoint p = pixel(traeger()->GetHitRect1());
        QTest::mouseDClick(bild(), Qt::LeftButton, {}, p);
        ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    }

    // Sets the intermediate supports through the beam's context menu.
    void zwischenauflagerSetzen(int p0, int p1)
    {
        kvtest::ModalAntwort antwort("TFormZwischenauflagerConfig", [&](QWidget* w) {
            auto* zw0 = w->findChild<QSpinBox*>(QStringLiteral("AdvSpinEditZw0"));
            auto* zw1 = w->findChild<QSpinBox*>(QStringLiteral("AdvSpinEditZw1"));
            zw0->setValue(p0);
            zw1->setValue(p1);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
        });
        kontextAktion(pixel(traeger()->GetHitRect1()), FormZeichnung->ActionZwischenauflagerWorkObj);
        ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    }
};

TEST_F(ZeichnungDialoge, DoubleClickOnABeamShowsTheRailDialogWithLiveValuesAndOkTakesTheNewRail)
{
    TTrasse* t = trasse();
    TTraeger* b = traeger();
    const QString altArtNr = b->GetSchieneDaten().ArtNr.Text();
    ASSERT_EQ(altArtNr, QStringLiteral("71442"));
    const double lastAlt = auflagerlast(altArtNr);  // 10.52 N
    const t_Gesamtbefestigung ergebnisVorher = t->Ergebnis;

    QString titel, zulVorher, hintVorher, hintNachher, zulNachher;
    bool routeUnberuehrt = false;
    schienendialog([&](TFormauswahlMontageschiene* f) {
        titel = f->windowTitle();
        zulVorher = label(f, "Labelzul_Biegung")->text();
        hintVorher = label(f, "Label_Lager_0_Vorh")->toolTip();
        // the 41/62 rail of 2 m: heavier, so the supports carry more
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"));
        const int i = kvtest::ItemMit(combo, QStringLiteral("<B>71462</B>")) >= 0 ? kvtest::ItemMit(combo, QStringLiteral("<B>71462</B>"))
                                                                          : kvtest::ItemMit(combo, QStringLiteral("41/62"));
        ASSERT_GE(i, 0);
        combo->setCurrentIndex(i);
        hintNachher = label(f, "Label_Lager_0_Vorh")->toolTip();
        zulNachher = label(f, "Labelzul_Biegung")->text();
        // the live values come from a calculation of their own: the route's
        // result is that of the old rail until OK
        routeUnberuehrt = t->GetErgebnis() != nullptr
                          && t->Ergebnis.Traeger.at(0).Ergebnis.MaxDurchbiegung
                                 == ergebnisVorher.Traeger.at(0).Ergebnis.MaxDurchbiegung
                          && t->Ergebnis.Traeger.at(0).Ergebnis.Querkraft.front().Y
                                 == ergebnisVorher.Traeger.at(0).Ergebnis.Querkraft.front().Y;
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
    });
    EXPECT_EQ(titel, GetText(527));
    // permitted deflection L / 200 = 750 / 200 = 3.75 mm, for either rail
    EXPECT_EQ(zulVorher, zwei(3.75, QStringLiteral("mm")));
    EXPECT_EQ(zulNachher, zwei(3.75, QStringLiteral("mm")));
    EXPECT_TRUE(hintVorher.contains(zwei(lastAlt, QStringLiteral("N")))) << hintVorher.toStdString();
    const QString neuArtNr = b->GetSchieneDaten().ArtNr.Text();
    EXPECT_EQ(neuArtNr, QStringLiteral("71462"));
    const double lastNeu = auflagerlast(neuArtNr);  // 7.26125 * 10 / 2 * 0.75 / 2 = 13.61 N
    EXPECT_NEAR(lastNeu, 13.6148, 1e-3);
    EXPECT_TRUE(hintNachher.contains(zwei(lastNeu, QStringLiteral("N")))) << hintNachher.toStdString();
    EXPECT_TRUE(routeUnberuehrt);

    // after OK the drawing's beam, clicked, shows the new rail's values
    QTest::mouseClick(bild(), Qt::LeftButton, {}, pixel(b->GetHitRect1()));
    EXPECT_TRUE(kvtest::WarteBis([&] { return FormZeichnung->Steuerung().GetMarkedObjekt() == b; }));
    EXPECT_TRUE(kvtest::WarteBis([&] { return statusTexte().contains(zwei(lastNeu, QStringLiteral("N"))); }))
        << statusTexte().toStdString();
    EXPECT_EQ(b->GetSchieneDaten().Hoehe, 62);
    if (const QString ordner = qEnvironmentVariable("KV_SCREENSHOT_DIR"); !ordner.isEmpty())
        programm.Hauptfenster()->grab().save(QDir(ordner).filePath(QStringLiteral("zeichnung_nach_ok.png")));
}

TEST_F(ZeichnungDialoge, CancelInTheRailDialogRestoresEveryRecordByteForByteAndTheResult)
{
    TTrasse* t = trasse();
    TTraeger* b = traeger();
    const TSchieneDaten schieneVorher = b->GetSchieneDaten();
    auto* w1 = Supports<IBefWinkel>(b->GetBefestigung1());
    auto* w2 = Supports<IBefWinkel>(b->GetBefestigung2());
    ASSERT_TRUE(w1 && w2);
    const TWinkelDaten winkel1Vorher = w1->GetWinkelDaten();
    const TWinkelDaten winkel2Vorher = w2->GetWinkelDaten();
    const double lagerVorher = t->Ergebnis.Traeger.at(0).Ergebnis.Querkraft.front().Y;

    schienendialog([&](TFormauswahlMontageschiene* f) {
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"));
        combo->setCurrentIndex(kvtest::ItemMit(combo, QStringLiteral("41/21")));
        // the record follows the dialog while it is open
        EXPECT_EQ(b->GetSchieneDaten().Hoehe, 21);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("ButtonCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(std::memcmp(&b->GetSchieneDaten(), &schieneVorher, sizeof schieneVorher), 0);
    EXPECT_EQ(std::memcmp(&w1->GetWinkelDaten(), &winkel1Vorher, sizeof winkel1Vorher), 0);
    EXPECT_EQ(std::memcmp(&w2->GetWinkelDaten(), &winkel2Vorher, sizeof winkel2Vorher), 0);
    ASSERT_NE(t->GetErgebnis(), nullptr);
    EXPECT_DOUBLE_EQ(t->Ergebnis.Traeger.at(0).Ergebnis.Querkraft.front().Y, lagerVorher);

    // Escape cancels the same way
    schienendialog([&](TFormauswahlMontageschiene* f) {
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"));
        combo->setCurrentIndex(kvtest::ItemMit(combo, QStringLiteral("41/21")));
        QTest::keyClick(f, Qt::Key_Escape);
    });
    EXPECT_EQ(std::memcmp(&b->GetSchieneDaten(), &schieneVorher, sizeof schieneVorher), 0);
}

TEST_F(ZeichnungDialoge, ANarrowerRailAsksWhetherUnfitScrewsAreRefitted)
{
    // a pipe below the beam on a hammer-head bolt M10, which no 27/18 rail takes
    TTraeger* b = traeger();
    kvtest::ModalAntwort rohr("TFormRohr", [](QWidget* d) {
        auto* f = static_cast<TFormRohr*>(d);
        f->HTMLComboBoxRohrgroesse->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxRohrgroesse, QStringLiteral("DN <B>50</B>")));
        f->HTMLComboBoxDaemmung->setCurrentIndex(0);
        f->HTMLComboBoxSchraube->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxSchraube, QStringLiteral("Hammerkopfschraube M10")));
        QTest::mouseClick(f->SpeedButtonOK, Qt::LeftButton);
    });
    QToolButton* plus = FormZeichnung->RohrButtons[1];
    ASSERT_TRUE(kvtest::WarteBis([&] { return !plus->isHidden(); }));
    QTest::mouseClick(plus, Qt::LeftButton);
    ASSERT_TRUE(kvtest::WarteBis([&] { return rohr.Beantwortet() && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(b->SchellenCount(), 1);
    TRohrBefestigung* s = b->GetSchelle(0);
    ASSERT_EQ(s->GetDaten().Schraube.ArtNr.Text(), QStringLiteral("76021"));

    auto schmal = [&](TFormauswahlMontageschiene* f) {
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"));
        combo->setCurrentIndex(kvtest::ItemMit(combo, QStringLiteral("27/18")));
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
    };
    {
        Meldung nein(QStringLiteral("No"));
        schienendialog(schmal);
        ASSERT_TRUE(kvtest::WarteBis([&] { return nein.Antwort->Beantwortet() && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(nein.Text.contains(GetText(943).left(20))) << nein.Text.toStdString();
        EXPECT_EQ(b->GetSchieneDaten().Breite, 27);
        EXPECT_EQ(s->GetDaten().Schraube.ArtNr.Text(), QStringLiteral("76021"));  // No: as it was
        EXPECT_EQ(b->CountUnpassendeSchrauben(), 1);
    }
    // back to the 41/41 rail: the bolt fits again, no question
    schienendialog([&](TFormauswahlMontageschiene* f) {
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"));
        combo->setCurrentIndex(kvtest::ItemMit(combo, QStringLiteral("41/41")));
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
    });
    EXPECT_EQ(b->CountUnpassendeSchrauben(), 0);
    {
        Meldung ja(QStringLiteral("Yes"));
        schienendialog(schmal);
        ASSERT_TRUE(kvtest::WarteBis([&] { return ja.Antwort->Beantwortet() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(b->CountUnpassendeSchrauben(), 0);
        EXPECT_NE(s->GetDaten().Schraube.ArtNr.Text(), QStringLiteral("76021"));
        EXPECT_TRUE(s->SchraubePasst());
    }
}

TEST_F(ZeichnungDialoge, TheRodFrameEditsItsRodAndAnchorNutAndASecondRequestMeanwhileIsDropped)
{
    FormZeichnung->NewTrasse(4, QStringLiteral("Trasse 2"), QString());
    auto* stab = dynamic_cast<TGewindestabDoppel*>(rahmen());
    ASSERT_NE(stab, nullptr);
    ASSERT_TRUE(kvtest::WarteBis([] { return trasse()->GetErgebnis() != nullptr; }));
    FormZeichnung->Neuzeichnen(0);
    const QString vorher = stab->GetGewindestabDaten().ArtNr.Text();
    TString10* mutter = stab->GetAnkermutter()->GetAnkermutterArtNr();

    QString reiter, gewaehlt;
    bool zweiteAbgewiesen = false;
    kvtest::ModalAntwort antwort("TFormauswahlMontageschiene", [&](QWidget* w) {
        auto* f = static_cast<TFormauswahlMontageschiene*>(w);
        reiter = f->findChild<QTabWidget*>(QStringLiteral("PageControl"))->tabText(0);
        // the exchange runs: a second request for the same object is dropped at once
        zweiteAbgewiesen = !FormZeichnung->Config_Gewindestab(stab);
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"));
        const int anders = combo->currentIndex() == 0 ? 1 : 0;
        if (combo->count() > 1)
            combo->setCurrentIndex(anders);
        gewaehlt = stab->GetGewindestabDaten().ArtNr.Text();
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
    });
    // the frame marked by a click on its rod, then "Bearbeiten" of the tool bar
    QTest::mouseClick(bild(), Qt::LeftButton, {}, pixel(stab->GetStielRechtecke()[0]));
    ASSERT_TRUE(kvtest::WarteBis([&] { return FormZeichnung->Steuerung().GetMarkedObjekt() == stab; }));
    FormZeichnung->ActionEditWorkObj->trigger();
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(reiter, GetText(924));
    EXPECT_TRUE(zweiteAbgewiesen);
    EXPECT_NE(gewaehlt, vorher);
    EXPECT_EQ(stab->GetGewindestabDaten().ArtNr.Text(), gewaehlt);
    // the anchor nut that fits the new rod's thread
    EXPECT_FALSE(mutter->Text().isEmpty());
    EXPECT_FALSE(FormZeichnung->Steuerung().Beschaeftigt());
}

TEST_F(ZeichnungDialoge, IntermediateSupportsAreSetFromTheMenuAndEditedByADoubleClick)
{
    TBasicDoppelSymBefestigung* r = rahmen();
    zwischenauflagerSetzen(400, 0);
    ASSERT_NE(r->GetZwischenauflager(), nullptr);
    EXPECT_EQ(r->GetZwischenauflager()->GetPositionen()[0], 400);
    EXPECT_EQ(r->GetZwischenauflager()->GetPositionen()[1], 0);
    // the support takes part in the calculation
    ASSERT_TRUE(kvtest::WarteBis([&] { return trasse()->GetErgebnis() != nullptr; }));
    EXPECT_EQ(trasse()->Ergebnis.Traeger.at(0).Lager.size(), 1u);

    // a double click on the drawn support opens its dialog with its values;
    // the available length is the beam's 750 mm: 749 at most
    int wert = -1, maximum = -1;
    kvtest::ModalAntwort antwort("TFormZwischenauflagerConfig", [&](QWidget* w) {
        auto* zw0 = w->findChild<QSpinBox*>(QStringLiteral("AdvSpinEditZw0"));
        wert = zw0->value();
        maximum = zw0->maximum();
        zw0->setValue(100);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonAbbrechen")), Qt::LeftButton);
    });
    FormZeichnung->Neuzeichnen(0);
    const QPoint p = pixel(r->GetZwischenauflagerRechtecke()[0]);
    QTest::mouseDClick(bild(), Qt::LeftButton, {}, p);
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(wert, 400);
    EXPECT_EQ(maximum, 749);
    EXPECT_EQ(r->GetZwischenauflager()->GetPositionen()[0], 400);  // Cancel keeps the positions
}

TEST_F(ZeichnungDialoge, ShorteningTheBeamBelowASupportDropsItWithANoteAndTheRouteStaysCalculated)
{
    TBasicDoppelSymBefestigung* r = rahmen();
    TTraeger* b = traeger();
    zwischenauflagerSetzen(700, 0);
    ASSERT_EQ(r->GetZwischenauflager()->GetPositionen()[0], 700);

    // the beam's length through its context menu: 500 mm
    Meldung hinweis(QStringLiteral("OK"));
    kvtest::ModalAntwort zahl("TFormInputZahl", [](QWidget* w) {
        auto* f = static_cast<TFormInputZahl*>(w);
        f->EditZahl->setValue(500);
        QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
    });
    kontextAktion(pixel(b->GetHitRect1()), FormZeichnung->ActionLaengeWorkObj);
    ASSERT_TRUE(kvtest::WarteBis([&] { return zahl.Beantwortet(); }));
    ASSERT_TRUE(kvtest::WarteBis([&] { return hinweis.Antwort->Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(b->GetSchieneDaten().Laenge, 500);
    EXPECT_TRUE(hinweis.Text.contains(GetText(1360))) << hinweis.Text.toStdString();
    EXPECT_EQ(r->GetZwischenauflager()->GetPositionen()[0], 0);
    EXPECT_EQ(r->GetZwischenauflager()->GetPositionen()[1], 0);
    FormZeichnung->Neuzeichnen(0);
    EXPECT_TRUE(trasse()->GetBerechnungsfehler().isEmpty()) << trasse()->GetBerechnungsfehler().toStdString();
    ASSERT_NE(trasse()->GetErgebnis(), nullptr);
    EXPECT_TRUE(trasse()->Ergebnis.Traeger.at(0).Lager.empty());

    // the project is saved and opens again
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("kurz.kvt"));
    FormZeichnung->GetProjekt()->SaveToFile(pfad);
    TLoadSaveIni ini(pfad);
    std::unique_ptr<TProjekt> wieder;
    EXPECT_NO_THROW(wieder = TProjekt::LoadFromFile(FormZeichnung->ImageCanvas(), ini));
    ASSERT_TRUE(wieder);
    EXPECT_TRUE(wieder->GetTrasse(0)->GetBerechnungsfehler().isEmpty());
}

TEST_F(ZeichnungDialoge, AFailedCalculationShowsAsFailedInsteadOfTheLastResult)
{
    // a support that no dialog would offer, put straight into the object:
    // the calculation cannot place it on the beam
    TBasicDoppelSymBefestigung* r = rahmen();
    TTraeger* b = traeger();
    ASSERT_NE(trasse()->GetErgebnis(), nullptr);
    r->GetZwischenauflager()->GetPositionen()[0] = 900;
    FormZeichnung->Neuzeichnen(0);
    EXPECT_FALSE(trasse()->GetBerechnungsfehler().isEmpty());
    EXPECT_EQ(trasse()->GetErgebnis(), nullptr);
    // the beam's checks have no values to pass with
    TNachweisWerte w;
    b->GetTraegerNachweis(w);
    EXPECT_EQ(w.Last1Quer, 0.0);
    FormZeichnung->Steuerung().StatusAktualisieren();
    EXPECT_TRUE(statusTexte().contains(trasse()->GetBerechnungsfehler().left(20))) << statusTexte().toStdString();
}

TEST_F(ZeichnungDialoge, TheRailDialogShowsItsOwnHelpPageInFrontWhileItIsOpen)
{
    schienendialog([&](TFormauswahlMontageschiene* f) {
        kvtest::F1(f);
        kvtest::HilfeVorDemDialogBedienbar(f, QStringLiteral("KOLVANTI_HELP_D/130.html"));
        kvtest::HilfeKnoepfe(f, {{"SpeedButtonInfoMontageschiene", 130}, {"ButtonHelp", 130}});
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("ButtonCancel")), Qt::LeftButton);
    });
}

TEST_F(ZeichnungDialoge, TheIntermediateSupportDialogShowsItsHelpAndCancelKeepsTheChosenRod)
{
    TBasicDoppelSymBefestigung* r = rahmen();
    zwischenauflagerSetzen(400, 0);
    auto* stab = Supports<IBefGewindestab>(r->GetZwischenauflager());
    ASSERT_NE(stab, nullptr);
    const TGewindestabDaten vorher = stab->GetGewindestabDaten();
    bool anderer = false;
    kvtest::ModalAntwort antwort("TFormZwischenauflagerConfig", [&](QWidget* w) {
        auto* f = static_cast<TFormZwischenauflagerConfig*>(w);
        // F1 in the distance field that has the focus: the dialog's page
        f->findChild<QSpinBox*>(QStringLiteral("AdvSpinEditZw0"))->setFocus();
        kvtest::F1(f);
        kvtest::HilfeVorDemDialogBedienbar(f, QStringLiteral("KOLVANTI_HELP_D/122.html"));
        kvtest::HilfeKnoepfe(f, {{"SpeedButtonInfoGewindest", 130}, {"SpeedButtonHilfe", 122}});
        // another rod in the list, then Cancel
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("HTMLComboGewindestangen"));
        ASSERT_TRUE(combo->isVisible());
        ASSERT_GE(combo->count(), 2);
        combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
        anderer = stab->GetGewindestabDaten().ArtNr.Text() != vorher.ArtNr.Text();
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("SpeedButtonAbbrechen")), Qt::LeftButton);
    });
    FormZeichnung->Neuzeichnen(0);
    QTest::mouseDClick(bild(), Qt::LeftButton, {}, pixel(r->GetZwischenauflagerRechtecke()[0]));
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    // the list fills the record at once; Cancel gives the old one back
    EXPECT_TRUE(anderer);
    EXPECT_EQ(stab->GetGewindestabDaten().ArtNr.Text(), vorher.ArtNr.Text());
    EXPECT_EQ(stab->GetGewindestabDaten().Laenge, vorher.Laenge);
    EXPECT_EQ(r->GetZwischenauflager()->GetPositionen()[0], 400);
}

TEST_F(ZeichnungDialoge, ThePipeDialogShowsItsHelpPagesInFrontOfItWhileItIsOpen)
{
    QToolButton* plus = FormZeichnung->RohrButtons[1];
    ASSERT_TRUE(kvtest::WarteBis([&] { return !plus->isHidden(); }));
    bool obenAuf = false;
    kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* w) {
        auto* f = static_cast<TFormRohr*>(w);
        kvtest::F1(f);
        kvtest::HilfeVorDemDialogBedienbar(f, QStringLiteral("KOLVANTI_HELP_D/122.html"));
        // the dialog stays on top of the other windows: so does its help
        obenAuf = HelpWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        kvtest::HilfeKnoepfe(f, {{"SpeedButtonInfoRohre", 127},
                                 {"SpeedButtonMedientemp", 128},
                                 {"SpeedButtonIsolierung", 128},
                                 {"SpeedButtonZusGewicht", 122},
                                 {"SpeedButtonHilfe", 122}});
        QTest::mouseClick(f->SpeedButtonAbbrechen, Qt::LeftButton);
    });
    QTest::mouseClick(plus, Qt::LeftButton);
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(obenAuf);
    EXPECT_EQ(HelpWindow()->Owner(), MainForm);
    EXPECT_FALSE(HelpWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ZeichnungDialoge, APermittedDeflectionOfOneOverZeroIsRefusedWithAMessage)
{
    const double vorher = FormZeichnung->GetProjekt()->DurchbiegSchiene;
    QString text;
    bool offen = false;
    QString feldText;
    kvtest::ModalAntwort antwort("TFormSchienenConfig", [&](QWidget* w) {
        auto* feld = w->findChild<QSpinBox*>(QStringLiteral("EditTraegerDef"));
        auto* zeile = feld->findChild<QLineEdit*>();
        // the user types 0 after "1 /" and clicks OK
        QTest::mouseClick(w->findChild<QRadioButton*>(QStringLiteral("RadioButtonTraegerDef")), Qt::LeftButton);
        QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(zeile, QStringLiteral("0"));
        Meldung fehler(QStringLiteral("OK"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
        EXPECT_TRUE(fehler.Antwort->Beantwortet());
        text = fehler.Text;
        offen = w->isVisible();
        feldText = zeile->text();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonAbbrechen")), Qt::LeftButton);
    });
    programm.Hauptfenster()->ActionSchieneZul->trigger();
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(offen);
    EXPECT_EQ(feldText, QStringLiteral("0"));
    EXPECT_TRUE(text.contains(QStringLiteral(" 1 ")) && text.contains(QStringLiteral("999"))) << text.toStdString();
    EXPECT_DOUBLE_EQ(FormZeichnung->GetProjekt()->DurchbiegSchiene, vorher);
}

TEST_F(ZeichnungDialoge, ThePermittedDeflectionCommandChangesWhatTheRailDialogChecks)
{
    kvtest::ModalAntwort antwort("TFormSchienenConfig", [](QWidget* w) {
        w->findChild<QRadioButton*>(QStringLiteral("RadioButtonTraeger150"))->click();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
    });
    programm.Hauptfenster()->ActionSchieneZul->trigger();
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_DOUBLE_EQ(FormZeichnung->GetProjekt()->DurchbiegSchiene, 1.0 / 150.0);
    // 750 mm / 150 = 5.00 mm
    QString zul;
    schienendialog([&](TFormauswahlMontageschiene* f) {
        zul = label(f, "Labelzul_Biegung")->text();
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("ButtonCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(zul, zwei(5.0, QStringLiteral("mm")));
}

}  // namespace

namespace {

// The number of colours in a picture, up to `Hoechstens`: a blank or
// unpainted window has one.
int Farben(const QImage& Bild, int Hoechstens = 16)
{
    QSet<QRgb> farben;
    const QImage b = Bild.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height() && farben.size() < Hoechstens; y += 2)
        for (int x = 0; x < b.width() && farben.size() < Hoechstens; x += 2)
            farben.insert(b.pixel(x, y));
    return int(farben.size());
}

// The rail dialog with its live values, the intermediate-support dialog and
// the drawing at several scales are painted: each picture has content, and a
// change of scale changes the drawing. The pictures are kept in
// KV_SCREENSHOT_DIR when it is set (for looking at them), else in a folder of
// the test.
TEST_F(ZeichnungDialoge, PicturesOfTheDialogsAndTheDrawing)
{
    QTemporaryDir tmp;
    const QString ordner = qEnvironmentVariableIsEmpty("KV_SCREENSHOT_DIR") ? tmp.path()
                                                                              : qEnvironmentVariable("KV_SCREENSHOT_DIR");
    std::map<QString, QImage> bilder;      // the saved pictures
    std::map<QString, QImage> zeichnungen; // the drawing alone at the same moments
    const auto sichern = [&](QWidget* w, const QString& name) {
        const QImage b = w->grab().toImage();
        bilder[name] = b;
        EXPECT_TRUE(b.save(QDir(ordner).filePath(name))) << name.toStdString();
        if (w == programm.Hauptfenster())
            zeichnungen[name] = bild()->grab().toImage();
    };
    zwischenauflagerSetzen(300, 0);
    programm.Hauptfenster()->resize(1200, 900);
    schienendialog([&](TFormauswahlMontageschiene* f) {
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("HTMLComboMontageschienen"));
        combo->setCurrentIndex(kvtest::ItemMit(combo, QStringLiteral("41/21")));
        sichern(f, QStringLiteral("schienendialog.png"));
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("ButtonCancel")), Qt::LeftButton);
    });
    kvtest::ModalAntwort antwort("TFormZwischenauflagerConfig", [&](QWidget* w) {
        sichern(w, QStringLiteral("zwischenauflagerdialog.png"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonAbbrechen")), Qt::LeftButton);
    });
    QTest::mouseDClick(bild(), Qt::LeftButton, {}, pixel(rahmen()->GetZwischenauflagerRechtecke()[0]));
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    for (auto [index, name] : {std::pair{2, "zeichnung_40.png"}, std::pair{0, "zeichnung_10.png"},
                               std::pair{5, "zeichnung_gross.png"}}) {
        FormZeichnung->ComboBoxMassstab->setCurrentIndex(index);
        FormZeichnung->ComboBoxMassstabChange();
        QCoreApplication::processEvents();
        sichern(programm.Hauptfenster(), QString::fromLatin1(name));
    }
    // three levels at 10 %: the add-pipe buttons of the close levels
    FormZeichnung->NewTrasse(0, QStringLiteral("Trasse 2"), QString());
    FormZeichnung->ComboBoxMassstab->setCurrentIndex(0);
    FormZeichnung->ComboBoxMassstabChange();
    FormZeichnung->Neuzeichnen(8);  // with the add-pipe buttons shown
    QCoreApplication::processEvents();
    sichern(programm.Hauptfenster(), QStringLiteral("drei_ebenen_10.png"));

    ASSERT_EQ(bilder.size(), 6u);
    for (const auto& [name, b] : bilder) {
        EXPECT_FALSE(b.isNull()) << name.toStdString();
        EXPECT_GE(b.width(), 100) << name.toStdString();
        EXPECT_GE(b.height(), 100) << name.toStdString();
        EXPECT_GE(Farben(b), 3) << name.toStdString() << " is blank";
    }
    // the drawing itself changes with the scale and with a new route
    ASSERT_EQ(zeichnungen.size(), 4u);
    for (const auto& [name, b] : zeichnungen)
        EXPECT_GE(Farben(b), 3) << "the drawing of " << name.toStdString() << " is blank";
    const auto verschieden = [&](const char* a, const char* b) {
        EXPECT_TRUE(zeichnungen[QString::fromLatin1(a)] != zeichnungen[QString::fromLatin1(b)])
            << "the drawing of " << a << " equals that of " << b;
    };
    verschieden("zeichnung_10.png", "zeichnung_40.png");
    verschieden("zeichnung_40.png", "zeichnung_gross.png");
    verschieden("zeichnung_10.png", "drei_ebenen_10.png");
}

}  // namespace

namespace {

// Types `text` into the number input as a user does (the shown value
// selected and replaced) and presses OK.
void zahlTippen(TFormInputZahl* f, const QString& text)
{
    f->EditZahl->setFocus();
    f->EditZahl->selectAll();
    QTest::keyClicks(f->EditZahl, text);
    QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
}

// What happened in the number input of a context-menu command: its starting
// value and range, the message to a number one above the range, and whether
// the range's maximum was then taken.
struct Eingabe {
    int Start = -1, Min = 0, Max = 0;
    QString Meldung;
};

Eingabe zahlAnDenGrenzen(const QPoint& p, QAction* aktion, int zuGross)
{
    Eingabe e;
    Meldung abgewiesen(QStringLiteral("OK"));
    kvtest::ModalAntwort zahl("TFormInputZahl", [&](QWidget* w) {
        auto* f = static_cast<TFormInputZahl*>(w);
        e.Start = f->EditZahl->value();
        e.Min = f->GetMinValue();
        e.Max = f->GetMaxValue();
        zahlTippen(f, QString::number(zuGross));
        e.Meldung = abgewiesen.Text;
        // still open after the refusal: the largest value is taken
        if (f->isVisible())
            zahlTippen(f, QString::number(e.Max));
    });
    kontextAktion(p, aktion);
    EXPECT_TRUE(kvtest::WarteBis([&] { return zahl.Beantwortet() && !QApplication::activeModalWidget(); }));
    return e;
}

} // namespace

// A value above a field's maximum is refused with the range, as one below its
// minimum is, instead of being moved to the limit without a word.
TEST_F(ZeichnungDialoge, LengthsAndDistancesAboveTheirRangeAreRefusedWithTheRange)
{
    TTraeger* b = traeger();
    TBasicDoppelSymBefestigung* r = rahmen();
    ASSERT_TRUE(b && r);

    // the beam's length: 30000 mm is far beyond a 2000 mm catalogue rail
    FormZeichnung->Neuzeichnen(0);
    const Eingabe laenge = zahlAnDenGrenzen(pixel(b->GetHitRect1()), FormZeichnung->ActionLaengeWorkObj, 30000);
    EXPECT_EQ(laenge.Start, 750);
    EXPECT_LE(laenge.Max, 2000);
    EXPECT_GT(laenge.Max, 750);
    EXPECT_TRUE(laenge.Meldung.contains(GanzzahlBereichText(laenge.Min, laenge.Max))) << laenge.Meldung.toStdString();
    // the largest length is taken as it is, not moved
    EXPECT_EQ(b->GetLaenge(), laenge.Max);

    // the beam's height on the rods: the menu shows the value the input starts with
    FormZeichnung->Neuzeichnen(0);
    const Eingabe hoehe = zahlAnDenGrenzen(pixel(b->GetHitRect1()), FormZeichnung->ActionAbstandAbsWorkObj, 5000);
    EXPECT_TRUE(FormZeichnung->ActionAbstandAbsWorkObj->text().endsWith(QStringLiteral(": %1mm").arg(hoehe.Start)))
        << FormZeichnung->ActionAbstandAbsWorkObj->text().toStdString();
    EXPECT_LT(hoehe.Max, 5000);
    EXPECT_TRUE(hoehe.Meldung.contains(GanzzahlBereichText(hoehe.Min, hoehe.Max))) << hoehe.Meldung.toStdString();
    EXPECT_EQ(RoundHalfEven(b->GetAbstandAbs()), hoehe.Max);
}

TEST_F(ZeichnungDialoge, AnIntermediateSupportBeyondTheBeamIsRefusedWithTheRange)
{
    // the available length of the 750 mm beam: 0 to 749
    Meldung abgewiesen(QStringLiteral("OK"));
    bool offen = false;
    kvtest::ModalAntwort antwort("TFormZwischenauflagerConfig", [&](QWidget* w) {
        auto* zw0 = w->findChild<QSpinBox*>(QStringLiteral("AdvSpinEditZw0"));
        zw0->setFocus();
        zw0->selectAll();
        QTest::keyClicks(zw0, QStringLiteral("9999"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
        offen = w->isVisible();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonAbbrechen")), Qt::LeftButton);
    });
    kontextAktion(pixel(traeger()->GetHitRect1()), FormZeichnung->ActionZwischenauflagerWorkObj);
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(offen);
    EXPECT_TRUE(abgewiesen.Text.contains(GanzzahlBereichText(0, 749))) << abgewiesen.Text.toStdString();
    TBasicZwischenauflager* z = rahmen()->GetZwischenauflager();
    EXPECT_TRUE(z == nullptr || z->GetPositionen()[0] == 0);
}
