// The pipe dialog's picture in the running program: each of its six states
// (insulation or none, clamp on the pipe or on the insulation, water or gas)
// shows the picture of that state, read along the vertical line below the
// pipe's centre as a user reads it.

#include "tests/support/RohrDialogBedienung.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "base/Sprachauswahl.h"
#include "catalogue/ui/UToolRohr.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UZeichnung.h"
#include "platform/KvError.h"
#include "platform/ui/KvHtmlCombo.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

TBasicBefestigung* wurzel()
{
    TProjekt* p = FormZeichnung->GetProjekt();
    TTrasse* t = p ? p->GetTrasseAktiv() : nullptr;
    if (!t && p && p->TrassenCount() > 0)
        t = p->GetTrasse(0);
    return t ? dynamic_cast<TBasicBefestigung*>(&t->GetBefestigung()->Objekt()) : nullptr;
}

// The class of a pixel: W white (background or an empty pipe), B water,
// S steel, I insulation; '\0' for outlines and blended edge pixels.
char klasse(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r > 235 && g > 235 && b > 235)
        return 'W';
    if (b > r + 50 && b > g + 10)
        return 'B';
    if (r > b + 60 && g > b + 30)
        return 'I';
    if (std::abs(r - g) < 20 && std::abs(g - b) < 24 && r > 120 && r < 225)
        return 'S';
    return '\0';
}

// The picture read from its bottom edge up to its middle, each run of one
// class once: what lies below the pipe's centre, from outside to inside.
// Runs shorter than three pixels are outlines blended into their
// neighbours, not parts.
QString vonUntenZurMitte(const QImage& bild)
{
    QString folge;
    const int x = bild.width() / 2;
    char lauf = '\0';
    int laenge = 0;
    const auto abschliessen = [&] {
        if (lauf != '\0' && laenge >= 3 && (folge.isEmpty() || folge.back() != QLatin1Char(lauf)))
            folge += QLatin1Char(lauf);
    };
    for (int y = bild.height() - 1; y >= bild.height() / 2; --y) {
        const char k = klasse(bild.pixel(x, y));
        if (k == lauf) {
            ++laenge;
            continue;
        }
        abschliessen();
        lauf = k;
        laenge = 1;
    }
    abschliessen();
    return folge;
}

struct Zustand {
    const char* Name;
    bool Daemmung;
    bool AufDaemmung;
    bool Wasser;
    const char* Datei;   // the file names of the state table
    const char* Folge;   // outside to inside: background, clamp, insulation, wall, inside
};

// By hand: without insulation the clamp's band lies on the pipe wall (one
// steel run); with the clamp on the pipe the insulation closes round the
// band; with the clamp on the insulation the band lies outside it.
const Zustand Zustaende[] = {
    {"ohne_Daemmung_Gas", false, false, false, "Rohr_ohne_Iso_ohne_Fuellung.BMP", "WSW"},
    {"ohne_Daemmung_Wasser", false, false, true, "Rohr_ohne_Iso_mit_Fuellung.BMP", "WSB"},
    {"Schelle_auf_Rohr_Gas", true, false, false, "Rohr_mit_Iso_ohne_Fuellung.bmp", "WISW"},
    {"Schelle_auf_Rohr_Wasser", true, false, true, "Rohr_mit_Iso_mit_Fuellung.bmp", "WISB"},
    {"Schelle_auf_Daemmung_Gas", true, true, false, "Rohr_mit_auf_Iso_ohne_Fuellung.bmp", "WSISW"},
    {"Schelle_auf_Daemmung_Wasser", true, true, true, "Rohr_mit_auf_Iso_mit_Fuellung.bmp", "WSISB"},
};

// Sets the state through the dialog's own controls.
void einstellen(TFormRohr* f, const Zustand& z)
{
    // a steel pipe DN 50, which can carry water (the maker's name is German
    // or English)
    for (const char* name : {"Stahlrohr", "Steel"})
        if (const int i = kvtest::ItemMit(f->HTMLComboBoxRohrhersteller, QString::fromLatin1(name)); i >= 0)
            f->HTMLComboBoxRohrhersteller->setCurrentIndex(i);
    if (const int i = kvtest::ItemMit(f->HTMLComboBoxRohrgroesse, QStringLiteral("DN <B>50</B>")); i >= 0)
        f->HTMLComboBoxRohrgroesse->setCurrentIndex(i);
    (z.Wasser ? f->Wassergefuellt : f->Gasgefuellt)->trigger();
    if (z.Daemmung) {
        // a mineral-wool shell (its name is the maker's in both languages)
        f->HTMLComboBoxDaemmung->setCurrentIndex(std::max(1, kvtest::ItemMit(f->HTMLComboBoxDaemmung, QStringLiteral("Mineralwolle"))));
        (z.AufDaemmung ? f->Schelle_auf_Daemmung_setzen : f->Schelle_auf_Rohr_setzen)->trigger();
    } else {
        f->HTMLComboBoxDaemmung->setCurrentIndex(0);
    }
    QCoreApplication::processEvents();
}

TEST(RohrBilder, EachStateOfTheDialogShowsItsOwnPictureInBothLanguages)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster()));
    ASSERT_TRUE(kvtest::WarteBis([] { return FormZeichnung->GetProjekt() && wurzel(); }));
    const QString ordner = qEnvironmentVariable("KV_SCREENSHOT_DIR");

    for (int sprache : {0, 1}) {
        if (sprache == 1)
            FormLG->SetLanguageIndex(1);
        const QString kuerzel = sprache == 0 ? QStringLiteral("de") : QStringLiteral("en");
        kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* dlg) {
            auto* f = static_cast<TFormRohr*>(dlg);
            for (const Zustand& z : Zustaende) {
                SCOPED_TRACE(z.Name);
                einstellen(f, z);
                // the state really is the one set
                // (no ASSERT here: the dialog must still be closed below)
                EXPECT_EQ(bool(f->Auswahl().Daten().Daemmung.Vorhanden), z.Daemmung);
                EXPECT_EQ(bool(f->Auswahl().Daten().Rohr.Wassergefuellt), z.Wasser);
                EXPECT_EQ(bool(f->Auswahl().Daten().Schelle_auf_Rohr), !z.AufDaemmung);

                // the dialog grows to its new layout (the thickness row comes and goes)
                EXPECT_TRUE(kvtest::WarteBis([&] {
                    const QSize min = f->minimumSizeHint();
                    return f->width() >= min.width() && f->height() >= min.height();
                }, 5000));
                // nothing lies over the picture
                const QWidget* daneben[] = {f->LabelCaptionGewicht_pro, f->LabelCaptionStuetzweite, f->EditStuetzweite};
                for (const QWidget* w : daneben) {
                    EXPECT_FALSE(f->ImageBefestigung->geometry().intersects(w->geometry())) << w->objectName().toStdString();
                }

                const QString datei = f->ImageBefestigung->property("Datei").toString();
                EXPECT_EQ(QFileInfo(datei).fileName(), QString::fromLatin1(z.Datei));
                EXPECT_EQ(QFileInfo(datei).absolutePath(),
                          QFileInfo(programm.Programmordner() + QStringLiteral("/image1")).absoluteFilePath());
                EXPECT_TRUE(QFileInfo::exists(datei));
                const QPixmap bild = f->ImageBefestigung->pixmap();
                EXPECT_FALSE(bild.isNull());
                EXPECT_TRUE(f->ImageBefestigung->isVisible());
                // shown whole, not cut by the frame
                EXPECT_LE(bild.width(), f->ImageBefestigung->contentsRect().width());
                EXPECT_LE(bild.height(), f->ImageBefestigung->contentsRect().height());
                EXPECT_EQ(vonUntenZurMitte(bild.toImage()), QString::fromLatin1(z.Folge));
                // the thickness label belongs to the insulation
                EXPECT_EQ(f->LabelDicke_Daemmung->isVisible(), z.Daemmung);
                if (!ordner.isEmpty())
                    f->grab().save(ordner + QStringLiteral("/rohrbild_") + kuerzel + QLatin1Char('_')
                                   + QString::fromLatin1(z.Name) + QStringLiteral(".png"));
            }
            QTest::mouseClick(f->SpeedButtonAbbrechen, Qt::LeftButton);
        });
        QTest::mouseClick(FormZeichnung->RohrButtons[0], Qt::LeftButton);
        ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    }
}

} // namespace
