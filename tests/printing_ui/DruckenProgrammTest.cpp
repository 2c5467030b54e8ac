// Printing in the running program: a new route with two pipes, the main
// window's print command, the print choice, the preview and its print
// dialog writing a PDF whose pages are read back.

#include "tests/support/RohrDialogBedienung.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "platform/KvError.h"
#include "base/Sprachauswahl.h"
#include "catalogue/ui/UToolRohr.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/UProjektSeite.h"
#include "frame/ui/UTrasse.h"
#include "results/UErgebnisObj.h"
#include "results/UStuecklisteData.h"
#include "results/ui/UErgebnis.h"
#include "frame/ui/UZeichnung.h"
#include "frame/ui/SprachauswahlForm.h"
#include "common/Info.h"
#include "common/NuvradoTools.h"
#include "common/SeitenEinrichtung.h"
#include "common/ui/SeiteEinrichten.h"
#include "platform/ui/KvHtmlCombo.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTabWidget>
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

// A steel pipe of the given size, water-filled, without insulation, with a
// span of 3 m and an additional weight (kg), added through the "+" button of
// the first beam.
void rohrHinzufuegen(const QString& groesse, bool oben, const QString& zusatz = QStringLiteral("0"))
{
    TTraeger* traeger = wurzel()->GetTraeger(0);
    const int vorher = traeger->SchellenCount();
    QToolButton* plus = FormZeichnung->RohrButtons[oben ? 0 : 1];
    ASSERT_TRUE(kvtest::WarteBis([&] { return !plus->isHidden(); }));
    kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* d) {
        auto* f = static_cast<TFormRohr*>(d);
        f->HTMLComboBoxRohrhersteller->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxRohrhersteller, QStringLiteral("Stahlrohr")));
        f->HTMLComboBoxRohrgroesse->setCurrentIndex(kvtest::ItemMit(f->HTMLComboBoxRohrgroesse, groesse));
        f->Wassergefuellt->trigger();
        f->HTMLComboBoxDaemmung->setCurrentIndex(0);
        kvtest::Tippen(f->EditStuetzweite, QStringLiteral("3"));
        kvtest::Tippen(f->Editzusatzgewicht, zusatz);
        QTest::mouseClick(f->SpeedButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(plus, Qt::LeftButton);
    ASSERT_TRUE(kvtest::WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(traeger->SchellenCount(), vorher + 1);
}

// The modal window with this object name, once it is the active one.
QWidget* aktivesFenster(const char* name)
{
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String(name) ? w : nullptr;
}

void zelleKlicken(QTableWidget* t, int zeile, int spalte)
{
    const QRect r = t->visualRect(t->model()->index(zeile, spalte));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
}

QString pdfText(const QString& pdf, int seite = 0)
{
    QStringList args;
    if (seite > 0)
        args << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    args << QStringLiteral("-layout") << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page size of a PDF's first page in points, as pdfinfo reads it.
QSizeF pdfSeite(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000))
        return {};
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Chooses a paper size and orientation in the page set-up dialog and
// confirms it.
void seiteWaehlen(QWidget* w, const QString& format, bool quer)
{
    auto* d = static_cast<TFormSeiteEinrichten*>(w);
    const int index = kvtest::ItemMit(d->ComboBoxPapier, format);
    EXPECT_GE(index, 0) << format.toStdString();
    d->ComboBoxPapier->setCurrentIndex(index);
    QTest::mouseClick(quer ? d->RadioButtonQuer : d->RadioButtonHoch, Qt::LeftButton);
    QTest::mouseClick(d->Knoepfe->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

class DruckenProgramm : public ::testing::Test {
protected:
    kvtest::LaufendesProgramm programm;
    QTemporaryDir aus;

    void SetUp() override
    {
        ASSERT_TRUE(aus.isValid());
        ASSERT_TRUE(FormZeichnung && FormRohr);
        ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster()));
        ASSERT_TRUE(kvtest::WarteBis([] { return FormZeichnung->GetProjekt() && wurzel(); }));
        rohrHinzufuegen(QStringLiteral("DN <B>50</B>"), true);
        rohrHinzufuegen(QStringLiteral("DN <B>80</B>"), true);
    }
};

// What a print run through the main window's print command met.
struct Druckfahrt {
    bool Auswahl = false;
    bool Vorschau = false;
    bool Dialog = false;
    bool Fertig = false;
};

// Runs the print command: `waehlen` ticks the parts in the print choice,
// the preview's print button prints through the print dialog into the PDF
// file `pdf`, and the preview is closed once the file is written.
Druckfahrt DruckenInPdf(const std::function<void(QTableWidget*)>& waehlen, const QString& pdf)
{
    Druckfahrt fahrt;
    QTimer fahrer;
    fahrer.setInterval(20);
    int schritt = 0;
    QDeadlineTimer frist(120000);
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        if (std::getenv("KV_DEBUG_DRUCK")) {
            QWidget* m = QApplication::activeModalWidget();
            QString texte;
            if (m)
                for (QLabel* l : m->findChildren<QLabel*>())
                    texte += l->text() + QLatin1Char('|');
            std::fprintf(stderr, "step %d modal %s %s %s\n", schritt, m ? m->metaObject()->className() : "-",
                         m ? qPrintable(m->objectName()) : "", qPrintable(texte));
        }
        if (frist.hasExpired()) {
            // a window that never came or never went: close it instead of hanging
            ADD_FAILURE() << "print run stuck at step " << schritt;
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            return;
        }
        if (schritt == 0) {
            // 1. the print choice
            QWidget* w = aktivesFenster("FormPrintSelect");
            if (!w)
                return;
            fahrt.Auswahl = true;
            if (!qEnvironmentVariableIsEmpty("KV_PRINT_SHOTS"))
                w->grab().save(qEnvironmentVariable("KV_PRINT_SHOTS") + QStringLiteral("_auswahl.png"));
            waehlen(w->findChild<QTableWidget*>(QStringLiteral("StringGridPrintData")));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
            schritt = 1;
        } else if (schritt == 1) {
            // 2. the preview: its print button
            QWidget* w = aktivesFenster("PreviewForm");
            if (!w)
                return;
            auto* print = w->findChild<QToolButton*>(QStringLiteral("ToolButtonPrint"));
            if (!print || !print->isEnabled())
                return;
            fahrt.Vorschau = true;
            if (!qEnvironmentVariableIsEmpty("KV_PRINT_SHOTS"))
                w->grab().save(qEnvironmentVariable("KV_PRINT_SHOTS") + QStringLiteral("_vorschau.png"));
            schritt = 2;
            QTimer::singleShot(0, print, [print] { QTest::mouseClick(print, Qt::LeftButton); });
        } else if (schritt == 2) {
            // 3. the print dialog: into a PDF file
            auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            fahrt.Dialog = true;
            auto* drucker = d->findChild<QComboBox*>(QStringLiteral("printers"));
            if (drucker) {
                const int datei = kvtest::ItemMit(drucker, QStringLiteral("PDF"));
                if (datei >= 0)
                    drucker->setCurrentIndex(datei);
            }
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            EXPECT_NE(name, nullptr);
            if (name)
                name->setText(pdf);
            auto* knoepfe = d->findChild<QDialogButtonBox*>();
            EXPECT_NE(knoepfe, nullptr);
            schritt = 3;
            if (knoepfe)
                QTest::mouseClick(knoepfe->button(QDialogButtonBox::Ok), Qt::LeftButton);
        } else if (schritt == 3) {
            // 4. back in the preview once the file is written: close it
            QWidget* w = aktivesFenster("PreviewForm");
            if (!w || !QFileInfo(pdf).exists() || QFileInfo(pdf).size() == 0)
                return;
            schritt = 4;
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("ToolButtonExit")), Qt::LeftButton);
        }
    });
    fahrer.start();
    MainForm->ActionPrint->trigger();
    fahrt.Fertig = kvtest::WarteBis([&] { return schritt == 4 && !QApplication::activeModalWidget(); }, 120000);
    fahrer.stop();
    return fahrt;
}

TEST_F(DruckenProgramm, PrintCommandWritesCoverFixingAndAnchorPagesIntoAPdf)
{
    const QString pdf = aus.filePath(QStringLiteral("Trasse.pdf"));
    // the print choice: the route's title ticks all its parts
    const Druckfahrt fahrt = DruckenInPdf(
        [](QTableWidget* raster) {
            ASSERT_NE(raster, nullptr);
            EXPECT_EQ(raster->rowCount(), 3);  // header, the route, the project
            // the route's title ticks its data, assembly list and order list
            zelleKlicken(raster, 1, 0);
            for (int spalte = 1; spalte <= 3; ++spalte)
                EXPECT_EQ(raster->item(1, spalte)->checkState(), Qt::Checked) << spalte;
        },
        pdf);
    ASSERT_TRUE(fahrt.Fertig);
    EXPECT_TRUE(fahrt.Auswahl);
    EXPECT_TRUE(fahrt.Vorschau);
    EXPECT_TRUE(fahrt.Dialog);

    // the route page shows its drawing again, and the generated files are gone
    EXPECT_EQ(FormTrasse->PageControlTrasse->currentWidget(), FormTrasse->TabSheetZeichnung);
    EXPECT_FALSE(QFileInfo::exists(programm.Programmordner() + QStringLiteral("/HTML/print.htm")));

    // the PDF: the cover page first, then per beam and post the result pages
    // with their fixing pages, the anchor check on the page of the second post
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    const QString alles = pdfText(pdf);
    ASSERT_FALSE(alles.isEmpty());
    const int seiten = int(alles.count(QLatin1Char('\f')));
    EXPECT_GE(seiten, 8);
    // the cover page: project data, route data, drawing and the pipes of beam 1
    const QStringList folge{GetText(675), GetText(686), GetText(689), GetText(690), GetText(691) + QStringLiteral(" 1"),
                            GetText(666)};
    qsizetype vorher = -1;
    for (const QString& s : folge) {
        const qsizetype at = alles.indexOf(s);
        EXPECT_GT(at, vorher) << s.toStdString();
        vorher = at;
    }
    EXPECT_TRUE(alles.contains(QStringLiteral("60.3")) || alles.contains(QStringLiteral("60,3")));
    EXPECT_TRUE(alles.contains(QStringLiteral("88.9")) || alles.contains(QStringLiteral("88,9")));
    // one route printed: the page header shows that route's data
    const QString trasse = FormZeichnung->GetProjekt()->GetTrasse(0)->ProjektData.TrasseBezeichnung;
    ASSERT_FALSE(trasse.isEmpty());
    EXPECT_TRUE(pdfText(pdf, 2).contains(QRegularExpression(QRegularExpression::escape(GetText(701) + QStringLiteral(":"))
                                                             + QStringLiteral("\\s+") + QRegularExpression::escape(trasse))));
    // fixing pages of every member; the anchor check once, on the second post's
    const QString befestigung = GetText(670) + QStringLiteral(" - ");
    EXPECT_TRUE(alles.contains(befestigung + GetText(668) + QStringLiteral(" 1")));
    const qsizetype stiel2 = alles.indexOf(befestigung + GetText(667) + QStringLiteral(" 2"));
    EXPECT_GT(stiel2, 0);
    EXPECT_EQ(alles.count(GetText(716)), 1);
    EXPECT_GT(alles.indexOf(GetText(714)), stiel2);
    EXPECT_TRUE(alles.contains(GetText(879)));
    // then the assembly list and the order list
    EXPECT_GT(alles.lastIndexOf(GetText(882)), stiel2);
    EXPECT_FALSE(alles.contains(QStringLiteral("##")));

    // a look at the pages
    if (!qEnvironmentVariableIsEmpty("KV_PRINT_PDF_COPY"))
        QFile::copy(pdf, qEnvironmentVariable("KV_PRINT_PDF_COPY"));

    // the result tab after the print: the fixing pages on the screen, the
    // second post's with the anchor check
    FormGeometrie->ShowPage(QStringLiteral("Trasse"));
    FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetErgebnis);
    ASSERT_TRUE(kvtest::WarteBis([] { return FormErgebnis->TabControlErgebnistyp->isVisible(); }));
    FormErgebnis->TabControlErgebnistyp->setCurrentIndex(ErgebnistypBefestigung);
    ASSERT_TRUE(kvtest::WarteBis([] { return FormErgebnis->AngezeigteSeite().endsWith(QStringLiteral("_t0_Befestigung.htm")); }))
        << FormErgebnis->AngezeigteSeite().toStdString();
    EXPECT_TRUE(FormErgebnis->HTMLViewerErgebnis->toPlainText().contains(befestigung + GetText(668) + QStringLiteral(" 1")));
    FormErgebnis->ElementTabs->setCurrentIndex(FormErgebnis->ElementTabs->count() - 1);
    ASSERT_TRUE(kvtest::WarteBis([] { return FormErgebnis->AngezeigteSeite().endsWith(QStringLiteral("_s1_Befestigung.htm")); }))
        << FormErgebnis->AngezeigteSeite().toStdString();
    EXPECT_TRUE(FormErgebnis->HTMLViewerErgebnis->toPlainText().contains(GetText(716)));
    if (!qEnvironmentVariableIsEmpty("KV_PRINT_SHOTS"))
        programm.Hauptfenster()->grab().save(qEnvironmentVariable("KV_PRINT_SHOTS") + QStringLiteral("_befestigung.png"));
}

// Printing twice in one session: the preview library, loaded at the first
// print, serves the second print as well, and both files hold the route.
TEST_F(DruckenProgramm, PrintingTwiceInOneSessionWritesBothFiles)
{
    const auto alleTeile = [](QTableWidget* raster) {
        ASSERT_NE(raster, nullptr);
        zelleKlicken(raster, 1, 0);
    };
    const QStringList pdfs{aus.filePath(QStringLiteral("Erster.pdf")), aus.filePath(QStringLiteral("Zweiter.pdf"))};
    for (const QString& pdf : pdfs) {
        SCOPED_TRACE(pdf.toStdString());
        const Druckfahrt fahrt = DruckenInPdf(alleTeile, pdf);
        ASSERT_TRUE(fahrt.Fertig);
        EXPECT_TRUE(fahrt.Vorschau);
        EXPECT_TRUE(fahrt.Dialog);
        const QString text = pdfText(pdf);
        EXPECT_GE(text.count(QLatin1Char('\f')), 8);
        EXPECT_TRUE(text.contains(GetText(670) + QStringLiteral(" - ") + GetText(668) + QStringLiteral(" 1")));
        EXPECT_TRUE(text.contains(GetText(882)));
        EXPECT_FALSE(text.contains(QStringLiteral("?i")));
    }
}

// The project's order list as printed: a route and its copy, each with one
// DN 50 clamp and a correction of that clamp's count (+3 and +1). The
// merged total of the project shows the clamp once with 1 + 1 pieces and
// both corrections: 6, and each route's table its own count with its
// correction.
TEST_F(DruckenProgramm, PrintedProjectOrderListMergesTheRoutesWithTheirCorrections)
{
    TProjekt* projekt = FormZeichnung->GetProjekt();
    const QString schelle = wurzel()->GetTraeger(0)->GetSchelle(0)->GetDaten().Rohrschelle.ArtNr.Text();
    ASSERT_FALSE(schelle.isEmpty());
    ASSERT_NE(wurzel()->GetTraeger(0)->GetSchelle(1)->GetDaten().Rohrschelle.ArtNr.Text(), schelle);
    {
        kvtest::ModalAntwort name("QInputDialog", [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
        programm.Hauptfenster()->ActionTrasseCopyExecute();
        ASSERT_TRUE(name.Beantwortet());
    }
    ASSERT_EQ(projekt->TrassenCount(), 2);
    const int korrektur[] = {3, 1};
    for (int i = 0; i < 2; ++i) {
        TStuecklisteData* liste = TrassenStueckliste(*projekt->GetTrasse(i), true);
        ASSERT_NE(liste, nullptr);
        liste->Generate(nullptr);
        const int nr = liste->FindArtikel(schelle, 1, false);
        ASSERT_GT(nr, 0);
        ASSERT_EQ(liste->GetArtikel(liste->IndexOfSatzNr(nr)).Stueckzahl, 1);
        liste->SetStueckDifferenz(nr, korrektur[i], nullptr);
    }

    // only the project's order list is printed
    const QString pdf = aus.filePath(QStringLiteral("Projekt.pdf"));
    const Druckfahrt fahrt = DruckenInPdf(
        [](QTableWidget* raster) {
            ASSERT_NE(raster, nullptr);
            ASSERT_EQ(raster->rowCount(), 4);  // header, two routes, the project
            // the project's title ticks its one part, the order list
            zelleKlicken(raster, 3, 0);
            EXPECT_EQ(raster->item(3, 3)->checkState(), Qt::Checked);
            EXPECT_EQ(raster->item(1, 1)->checkState(), Qt::Unchecked);
        },
        pdf);
    ASSERT_TRUE(fahrt.Fertig);
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    // the clamp's row in the single-piece table of a caption (the table of
    // packaging units follows it), its blanks taken out: count and total
    const auto zeile = [&](const QString& caption) {
        const QString ueberschrift = GetText(899) + QLatin1Char(' ') + caption;
        const qsizetype ab = text.indexOf(ueberschrift);
        EXPECT_GE(ab, 0) << ueberschrift.toStdString();
        for (const QString& z : text.mid(ab).split(QLatin1Char('\n')))
            if (z.contains(QLatin1Char(' ') + schelle + QLatin1Char(' ')))
                return z.simplified();
        return QString();
    };
    const auto endetMit = [](QString z, const QString& zahlen) {
        return z.remove(QLatin1Char(' ')).endsWith(zahlen);
    };
    const QString gesamt = zeile(GetText(898));
    EXPECT_TRUE(gesamt.endsWith(QStringLiteral(" 6 6"))) << gesamt.toStdString();
    const QString trasse1 = zeile(GetText(895) + QStringLiteral(" 1 - "));
    const QString trasse2 = zeile(GetText(895) + QStringLiteral(" 2 - "));
    EXPECT_TRUE(endetMit(trasse1, QStringLiteral("1x1+3") + QStringLiteral("4"))) << trasse1.toStdString();
    EXPECT_TRUE(endetMit(trasse2, QStringLiteral("1x1+1") + QStringLiteral("2"))) << trasse2.toStdString();
}

TEST_F(DruckenProgramm, RouteThatFailsItsChecksOffersOnlyItsListsAndCancelPrintsNothing)
{
    // a pipe with 2000 kg more than its clamp can carry: the route fails its checks
    rohrHinzufuegen(QStringLiteral("DN <B>50</B>"), true, QStringLiteral("2000"));
    QString zelle;
    bool listenBoxen = false;
    bool beantwortet = false;
    QString fremd;
    QTimer fahrer;
    fahrer.setInterval(20);
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || beantwortet)
            return;
        if (w->objectName() != QLatin1String("FormPrintSelect")) {
            fremd = QString::fromLatin1(w->metaObject()->className());
            w->close();
            return;
        }
        auto* raster = w->findChild<QTableWidget*>(QStringLiteral("StringGridPrintData"));
        if (raster && raster->rowCount() == 3) {
            zelle = raster->item(1, 1)->text();
            listenBoxen = (raster->item(1, 2)->flags() & Qt::ItemIsUserCheckable)
                          && (raster->item(1, 3)->flags() & Qt::ItemIsUserCheckable);
        }
        beantwortet = true;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonAbbrechen")), Qt::LeftButton);
    });
    fahrer.start();
    programm.Hauptfenster()->ActionPrint->trigger();
    ASSERT_TRUE(kvtest::WarteBis([&] { return beantwortet && !QApplication::activeModalWidget(); }));
    fahrer.stop();
    EXPECT_TRUE(fremd.isEmpty()) << fremd.toStdString();
    EXPECT_EQ(zelle, GetText(360));
    EXPECT_TRUE(listenBoxen);
    // cancelled: no print document, and the drawing is shown
    EXPECT_FALSE(QFileInfo::exists(programm.Programmordner() + QStringLiteral("/HTML/print.htm")));
    EXPECT_EQ(FormTrasse->PageControlTrasse->currentWidget(), FormTrasse->TabSheetZeichnung);
}

// The page set-up of the main window holds for the next print; the
// preview's own page set-up asks for paper and orientation only (no printer,
// no file) and holds for its next print. Qt's print dialog and the program's
// windows speak the program's language.
void SeiteEinrichtenUndDrucken(kvtest::LaufendesProgramm& programm, const QString& ordner, bool englisch)
{
    ASSERT_TRUE(!englisch || kvtest::SpracheWaehlen(programm.Hauptfenster(), 1));
    ASSERT_EQ(GetText(1650), englisch ? QStringLiteral("Page setup") : QStringLiteral("Seite einrichten"));
    const QString shots = qEnvironmentVariable("KV_PRINT_SHOTS");
    const QString sprache = englisch ? QStringLiteral("_en") : QStringLiteral("_de");

    // 1. the main window's page set-up: A5, landscape
    QString titel;
    kvtest::ModalAntwort einrichten("TFormSeiteEinrichten", [&](QWidget* w) {
        titel = w->windowTitle();
        if (!shots.isEmpty())
            w->grab().save(shots + sprache + QStringLiteral("_seite.png"));
        seiteWaehlen(w, QStringLiteral("A5"), true);
    });
    programm.Hauptfenster()->FilePrintSetupItem->trigger();
    ASSERT_TRUE(kvtest::WarteBis([&] { return einrichten.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(titel, englisch ? QStringLiteral("Page setup") : QStringLiteral("Seite einrichten"));
    EXPECT_EQ(LiesSeitenEinrichtung(), (TSeitenEinrichtung{QPageSize::A5, QPageLayout::Landscape}));

    // 2. print: the preview prints on A5 landscape; its page set-up then
    // turns it to A4 portrait for the next print
    const QString pdf1 = ordner + QStringLiteral("/a5quer.pdf");
    const QString pdf2 = ordner + QStringLiteral("/a4hoch.pdf");
    QStringList druckdialogTexte, fremdeFenster;
    QString vorschauSetupTitel;
    int schritt = 0;
    QTimer fahrer;
    fahrer.setInterval(20);
    QDeadlineTimer frist(180000);
    const auto druckDialog = [&](const QString& pdf, int weiter) {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        for (QGroupBox* g : d->findChildren<QGroupBox*>())
            druckdialogTexte << g->title();
        for (QLabel* l : d->findChildren<QLabel*>())
            druckdialogTexte << l->text();
        if (!shots.isEmpty())
            d->grab().save(shots + sprache + QStringLiteral("_druckdialog.png"));
        if (auto* drucker = d->findChild<QComboBox*>(QStringLiteral("printers")); drucker && kvtest::ItemMit(drucker, QStringLiteral("PDF")) >= 0)
            drucker->setCurrentIndex(kvtest::ItemMit(drucker, QStringLiteral("PDF")));
        if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("filename")))
            name->setText(pdf);
        schritt = weiter;
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        if (frist.hasExpired()) {
            ADD_FAILURE() << "print run stuck at step " << schritt;
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* vorschau = aktivesFenster("PreviewForm");
        auto* drucken = vorschau ? vorschau->findChild<QToolButton*>(QStringLiteral("ToolButtonPrint")) : nullptr;
        const bool vorschauBereit = drucken && drucken->isEnabled();
        if (schritt == 0) {
            QWidget* w = aktivesFenster("FormPrintSelect");
            if (!w)
                return;
            zelleKlicken(w->findChild<QTableWidget*>(QStringLiteral("StringGridPrintData")), 1, 0);
            schritt = 1;
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
        } else if (schritt == 1 && vorschauBereit) {
            schritt = 2;
            QTimer::singleShot(0, drucken, [drucken] { QTest::mouseClick(drucken, Qt::LeftButton); });
        } else if (schritt == 2) {
            druckDialog(pdf1, 3);
        } else if (schritt == 3 && vorschauBereit && QFileInfo(pdf1).size() > 0) {
            schritt = 4;
            auto* setup = vorschau->findChild<QToolButton*>(QStringLiteral("ToolButtonPrinterSetup"));
            QTimer::singleShot(0, setup, [setup] { QTest::mouseClick(setup, Qt::LeftButton); });
        } else if (schritt == 4 && modal && modal != vorschau) {
            if (!modal->inherits("TFormSeiteEinrichten")) {
                fremdeFenster << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
                return;
            }
            vorschauSetupTitel = modal->windowTitle();
            schritt = 5;
            seiteWaehlen(modal, QStringLiteral("A4"), false);
        } else if (schritt == 5 && vorschauBereit && modal == vorschau) {
            schritt = 6;
            QTimer::singleShot(0, drucken, [drucken] { QTest::mouseClick(drucken, Qt::LeftButton); });
        } else if (schritt == 6) {
            druckDialog(pdf2, 7);
        } else if (schritt == 7 && vorschauBereit && QFileInfo(pdf2).size() > 0) {
            schritt = 8;
            QTest::mouseClick(vorschau->findChild<QToolButton*>(QStringLiteral("ToolButtonExit")), Qt::LeftButton);
        } else if (modal && modal->inherits("QMessageBox")) {
            // a question or warning in between (an overwrite question, a missing logo)
            fremdeFenster << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->windowTitle();
            modal->close();
        }
    });
    fahrer.start();
    programm.Hauptfenster()->ActionPrint->trigger();
    ASSERT_TRUE(kvtest::WarteBis([&] { return schritt == 8 && !QApplication::activeModalWidget(); }, 180000));
    fahrer.stop();
    EXPECT_TRUE(fremdeFenster.isEmpty()) << fremdeFenster.join(QStringLiteral(", ")).toStdString();

    // the preview printed on the main window's choice first
    EXPECT_EQ(vorschauSetupTitel, titel);
    // A5 landscape is 210 x 148 mm, A4 portrait 210 x 297 mm (1 mm = 72 / 25.4 pt)
    const QSizeF a5 = pdfSeite(pdf1), a4 = pdfSeite(pdf2);
    EXPECT_NEAR(a5.width(), 210 * 72 / 25.4, 1.0);
    EXPECT_NEAR(a5.height(), 148 * 72 / 25.4, 1.0);
    EXPECT_NEAR(a4.width(), 210 * 72 / 25.4, 1.0);
    EXPECT_NEAR(a4.height(), 297 * 72 / 25.4, 1.0);
    EXPECT_EQ(LiesSeitenEinrichtung(), (TSeitenEinrichtung{QPageSize::A4, QPageLayout::Portrait}));

    // Qt's own print dialog in the program's language
    const QString drucker = englisch ? QStringLiteral("Printer") : QStringLiteral("Drucker");
    EXPECT_TRUE(druckdialogTexte.contains(drucker)) << druckdialogTexte.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(druckdialogTexte.contains(QStringLiteral("Printer")), englisch);

    // the pages: the version without counters, the firm's address as its
    // information page shows it
    const QString text = pdfText(pdf2);
    EXPECT_TRUE(text.contains(QStringLiteral("Kolvanti ") + VersionsText())) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Build \\d+\\.\\d"))));
    for (const QString& zeile : HerstellerAdresse())
        EXPECT_TRUE(text.contains(zeile)) << zeile.toStdString();
    if (!qEnvironmentVariableIsEmpty("KV_PRINT_PDF_COPY")) {
        QFile::remove(qEnvironmentVariable("KV_PRINT_PDF_COPY") + sprache + QStringLiteral(".pdf"));
        QFile::copy(pdf2, qEnvironmentVariable("KV_PRINT_PDF_COPY") + sprache + QStringLiteral(".pdf"));
    }
}

TEST_F(DruckenProgramm, PageSetUpHoldsForTheNextPrint)
{
    SeiteEinrichtenUndDrucken(programm, aus.path(), false);
}

TEST_F(DruckenProgramm, PageSetUpHoldsForTheNextPrintInEnglish)
{
    SeiteEinrichtenUndDrucken(programm, aus.path(), true);
}

} // namespace

namespace {

// Prints with the logo missing from the program folder: the warning names
// the file in the program's language, and the preview still opens.
QString LogoWarnungBeimDrucken(kvtest::LaufendesProgramm& programm)
{
    QString warnung;
    bool vorschau = false;
    int schritt = 0;
    QTimer fahrer;
    fahrer.setInterval(20);
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (schritt == 0 && modal->objectName() == QLatin1String("FormPrintSelect")) {
            zelleKlicken(modal->findChild<QTableWidget*>(QStringLiteral("StringGridPrintData")), 1, 0);
            schritt = 1;
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warnung = box->text();
            box->close();
        } else if (modal->objectName() == QLatin1String("PreviewForm")) {
            auto* exit = modal->findChild<QToolButton*>(QStringLiteral("ToolButtonExit"));
            if (exit && exit->isEnabled()) {
                vorschau = true;
                schritt = 2;
                QTest::mouseClick(exit, Qt::LeftButton);
            }
        }
    });
    fahrer.start();
    programm.Hauptfenster()->ActionPrint->trigger();
    EXPECT_TRUE(kvtest::WarteBis([&] { return schritt == 2 && !QApplication::activeModalWidget(); }, 120000));
    EXPECT_TRUE(vorschau);
    return warnung;
}

} // namespace

TEST_F(DruckenProgramm, AMissingLogoIsReportedInTheProgramsLanguage)
{
    const QString logo = programm.Programmordner() + QStringLiteral("/image1/Tornelvu_Bef_4.jpg");
    ASSERT_TRUE(QFile::remove(logo));
    const QString deutsch = LogoWarnungBeimDrucken(programm);
    EXPECT_TRUE(deutsch.startsWith(QStringLiteral("Das Logo kann nicht gelesen werden: \""))) << deutsch.toStdString();
    EXPECT_TRUE(deutsch.contains(QStringLiteral("Tornelvu_Bef_4.jpg"))) << deutsch.toStdString();
    EXPECT_TRUE(deutsch.endsWith(QStringLiteral("Die Seiten werden ohne Logo gedruckt."))) << deutsch.toStdString();

    ASSERT_TRUE(kvtest::SpracheWaehlen(programm.Hauptfenster(), 1));
    const QString englisch = LogoWarnungBeimDrucken(programm);
    EXPECT_TRUE(englisch.startsWith(QStringLiteral("The logo cannot be read: \""))) << englisch.toStdString();
    EXPECT_TRUE(englisch.endsWith(QStringLiteral("The pages are printed without the logo."))) << englisch.toStdString();
}

namespace {

// A word of a PDF page with its box in points, as pdftotext -bbox gives it.
struct PdfWort {
    int Seite = 0;  // from 1
    QRectF Box;
    QString Text;
};

struct PdfWoerter {
    double SeitenHoehe = 0;
    std::vector<PdfWort> Woerter;

    // The words from `ab` on whose texts follow each other as in `folge`.
    std::size_t Finde(const QStringList& folge, std::size_t ab = 0) const
    {
        for (std::size_t i = ab; i + std::size_t(folge.size()) <= Woerter.size(); ++i) {
            bool gleich = true;
            for (qsizetype k = 0; k < folge.size() && gleich; ++k)
                gleich = Woerter[i + std::size_t(k)].Text == folge[k];
            if (gleich)
                return i;
        }
        return Woerter.size();
    }
};

PdfWoerter pdfWoerter(const QString& pdf)
{
    PdfWoerter out;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression marke(
        QStringLiteral("<page width=\"[0-9.]+\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int seite = 0;
    for (auto it = marke.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength(1) > 0) {
            ++seite;
            out.SeitenHoehe = m.captured(1).toDouble();
            continue;
        }
        QString text = m.captured(6);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out.Woerter.push_back({seite, QRectF(QPointF(m.captured(2).toDouble(), m.captured(3).toDouble()),
                                             QPointF(m.captured(4).toDouble(), m.captured(5).toDouble())),
                               text});
    }
    return out;
}

// Where the pipe selection of the cover page stands in a print: its heading,
// the beam's heading below it, the table's column headings and first row.
struct Rohrauswahl {
    const PdfWort* Ueberschrift = nullptr;
    const PdfWort* Traeger = nullptr;
    const PdfWort* Spaltenkopf = nullptr;
    const PdfWort* ErsteZeile = nullptr;
};

Rohrauswahl RohrauswahlFinden(const PdfWoerter& w)
{
    Rohrauswahl r;
    const std::size_t u = w.Finde(GetText(690).split(QLatin1Char(' ')));
    if (u >= w.Woerter.size())
        return r;
    r.Ueberschrift = &w.Woerter[u];
    const std::size_t t = w.Finde({GetText(691), QStringLiteral("1")}, u);
    const std::size_t k = w.Finde(GetText(692).split(QLatin1Char(' ')), t);
    if (t >= w.Woerter.size() || k >= w.Woerter.size())
        return r;
    r.Traeger = &w.Woerter[t];
    r.Spaltenkopf = &w.Woerter[k];
    // the first word below the row of column headings
    for (std::size_t i = k; i < w.Woerter.size(); ++i) {
        const PdfWort& z = w.Woerter[i];
        if (z.Seite > r.Spaltenkopf->Seite || z.Box.top() > r.Spaltenkopf->Box.bottom() + 4) {
            r.ErsteZeile = &z;
            break;
        }
    }
    return r;
}

// The printed pages in the program's language: the date in the language's
// form on the screen and on paper, a long designation in the page header
// shortened before the firm's address, the pipe names of the lists without
// column rules, the headings of the pipe selection on the page of the table
// they head, and that table's column headings unbroken.
void SeitenInDerSprache(kvtest::LaufendesProgramm& programm, const QString& ordner, bool englisch)
{
    if (englisch) {
        ASSERT_TRUE(kvtest::SpracheWaehlen(programm.Hauptfenster(), 1));
    }
    FormGeometrie->ShowPage(QStringLiteral("Trasse"));
    FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheet2);
    TProjektSeite* s = FormTrasse->Beschreibung;
    ASSERT_TRUE(kvtest::WarteBis([&] { return s->isVisible(); }));
    // 58 characters: more than the header has room for beside the address
    const QString bezeichnung = QStringLiteral("Technikzentrale Haus C mit Versorgungsgang West, Bauteil 2");
    s->EditProjektdat_Bezeichnung->clear();
    QTest::keyClicks(s->EditProjektdat_Bezeichnung, bezeichnung);

    // today as the language writes it: 18.12.2026 or 18/12/2026
    const QDate heute = QDate::currentDate();
    const char trenner = englisch ? '/' : '.';
    const QString datum = QString::asprintf("%02d%c%02d%c%04d", heute.day(), trenner, heute.month(), trenner, heute.year());
    EXPECT_EQ(s->DateTimePickerBearbeiter->text(), datum);
    if (!qEnvironmentVariableIsEmpty("KV_PRINT_SHOTS"))
        programm.Hauptfenster()->grab().save(qEnvironmentVariable("KV_PRINT_SHOTS")
                                             + (englisch ? QStringLiteral("_gb") : QStringLiteral("_de"))
                                             + QStringLiteral("_beschreibung.png"));

    const auto alles = [](QTableWidget* raster) {
        ASSERT_NE(raster, nullptr);
        zelleKlicken(raster, 1, 0);
    };
    const QString pdf1 = ordner + QStringLiteral("/erster.pdf");
    ASSERT_TRUE(DruckenInPdf(alles, pdf1).Fertig);
    const PdfWoerter w = pdfWoerter(pdf1);
    ASSERT_FALSE(w.Woerter.empty());

    // the date on every page's header and on the cover page, never with a
    // month's name
    const QString text = pdfText(pdf1);
    const int seiten = int(text.count(QLatin1Char('\f')));
    EXPECT_GE(int(text.count(datum)), seiten + 1) << datum.toStdString();
    EXPECT_FALSE(text.contains(QLocale::c().toString(heute, QStringLiteral("MMM yyyy"))));
    EXPECT_FALSE(text.contains(QLocale::system().toString(heute, QStringLiteral("MMM yyyy"))));

    // the header of the first page: every word of the designation ends left
    // of each word of the firm's address beside it
    const double kopfUnten = 6.5 / 2.54 * 72;
    std::vector<const PdfWort*> adresse;
    for (const QString& zeile : HerstellerAdresse())
        for (const QString& teil : zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            for (const PdfWort& x : w.Woerter)
                if (x.Seite == 1 && x.Box.top() < kopfUnten && x.Text == teil)
                    adresse.push_back(&x);
    ASSERT_FALSE(adresse.empty());
    int bezeichnungsWoerter = 0;
    for (const PdfWort& x : w.Woerter) {
        if (x.Seite != 1 || x.Box.top() >= kopfUnten || !bezeichnung.contains(x.Text.chopped(x.Text.endsWith(QStringLiteral("...")) ? 3 : 0)))
            continue;
        if (std::find(adresse.begin(), adresse.end(), &x) != adresse.end())
            continue;
        ++bezeichnungsWoerter;
        for (const PdfWort* a : adresse) {
            // a word of the designation on the same line as an address word ends before it
            const bool gleicheZeile = a->Box.top() < x.Box.bottom() && x.Box.top() < a->Box.bottom();
            EXPECT_TRUE(!gleicheZeile || x.Box.right() < a->Box.left())
                << x.Text.toStdString() << " runs over " << a->Text.toStdString();
        }
    }
    EXPECT_GE(bezeichnungsWoerter, 3);

    // the lists name each pipe by maker and size, without column rules
    const QString hersteller = wurzel()->GetTraeger(0)->GetSchelle(0)->GetDaten().Rohr.HerstellerLg.Text();
    ASSERT_FALSE(hersteller.isEmpty());
    int rohrZeilen = 0;
    for (const QString& zeile : text.split(QLatin1Char('\n'))) {
        if (!zeile.contains(hersteller + QStringLiteral(" / ")))
            continue;
        ++rohrZeilen;
        EXPECT_FALSE(zeile.contains(QLatin1Char('|'))) << zeile.toStdString();
        EXPECT_TRUE(zeile.contains(QStringLiteral("DN 50, Da ")) || zeile.contains(QStringLiteral("DN 80, Da ")))
            << zeile.toStdString();
    }
    EXPECT_GE(rohrZeilen, 2);

    // the pipe selection: its heading, the beam's and the table together
    const Rohrauswahl r = RohrauswahlFinden(w);
    ASSERT_TRUE(r.Ueberschrift && r.Traeger && r.Spaltenkopf && r.ErsteZeile);
    EXPECT_EQ(r.Traeger->Seite, r.Ueberschrift->Seite);
    EXPECT_EQ(r.Spaltenkopf->Seite, r.Traeger->Seite);
    EXPECT_EQ(r.ErsteZeile->Seite, r.Traeger->Seite);
    // the table's column headings whole: "Pipe outside diameter [mm]",
    // "Rohraußendurchmesser [mm]", "Insulated"
    for (const int nr : {693, 694})
        for (const QString& wort : GetText(nr).split(QLatin1Char(' ')))
            EXPECT_LT(w.Finde({wort}, std::size_t(r.Traeger - w.Woerter.data())), w.Woerter.size()) << wort.toStdString();
    if (!qEnvironmentVariableIsEmpty("KV_PRINT_PDF_COPY"))
        QFile::copy(pdf1, qEnvironmentVariable("KV_PRINT_PDF_COPY") + (englisch ? QStringLiteral("_gb.pdf") : QStringLiteral("_de.pdf")));
}

} // namespace

// German, then English in the same program.
TEST_F(DruckenProgramm, PagesInBothLanguagesKeepHeadingsWithTheirTablesAndTheHeaderApart)
{
    QTemporaryDir deutsch, englisch;
    ASSERT_TRUE(deutsch.isValid() && englisch.isValid());
    SeitenInDerSprache(programm, deutsch.path(), false);
    SeitenInDerSprache(programm, englisch.path(), true);
}
