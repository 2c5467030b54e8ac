// One set of facts in the running program: the version that every window
// shows, the memory line of the information window, the firm's pages whose
// links keep their distance from their labels, and Qt's own translations,
// whose absence leaves the program as it is.

#include "tests/support/LaufendesProgramm.h"

#include "base/Sprachauswahl.h"
#include "base/UTools.h"
#include "common/NuvradoTools.h"
#include "common/ui/InfoForms.h"
#include "common/ui/SeiteEinrichten.h"
#include "frame/ui/SprachauswahlForm.h"
#include "frame/ui/UMain.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>

using kvtest::LaufendesProgramm;
using kvtest::ModalAntwort;
using kvtest::WarteBis;

namespace {

// "3.1 Build 402" from the project version the build stamps in.
QString ProjektVersion()
{
    return QStringLiteral("%1.%2 Build %3").arg(KV_VERSION_MAJOR).arg(KV_VERSION_MINOR).arg(KV_VERSION_BUILD);
}

// The distance in pixels from the end of `label` to the start of the link
// beside it, as the label lays its rich text out.
double AbstandZumLink(const QLabel* l, const QString& label)
{
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setHtml(l->text());
    doc.setTextWidth(l->width());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.text().startsWith(label))
            continue;
        const QTextBlock link = b.next();
        const QRectF r = doc.documentLayout()->blockBoundingRect(b);
        const double ende = r.left() + b.layout()->lineAt(0).x() + QFontMetricsF(doc.defaultFont()).horizontalAdvance(label);
        const double anfang = doc.documentLayout()->blockBoundingRect(link).left() + link.layout()->lineAt(0).x();
        return anfang - ende;
    }
    return -1000;
}

// Opens the modal window of `klasse` through `aktion` and hands it to `pruefe`.
void Oeffnen(QAction* aktion, const char* klasse, const std::function<void(QWidget*)>& pruefe)
{
    ModalAntwort antwort(klasse, [&](QWidget* w) {
        pruefe(w);
        static_cast<QDialog*>(w)->reject();
    });
    aktion->trigger();
    EXPECT_TRUE(antwort.Beantwortet()) << klasse;
}

} // namespace

TEST(Angaben, EveryWindowShowsTheOneVersionAndTheMemoryLineSaysWhatItIs)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    const QString version = TranslatedText(232) + QLatin1Char(' ') + ProjektVersion();
    for (const bool englisch : {false, true}) {
        SCOPED_TRACE(englisch ? "English" : "German");
        ASSERT_TRUE(!englisch || kvtest::SpracheWaehlen(main, 1));
        // Qt's own texts follow the language (the printer group of its print dialog)
        EXPECT_EQ(QCoreApplication::translate("QPrintWidget", "Printer"),
                  englisch ? QStringLiteral("Printer") : QStringLiteral("Drucker"));
        Oeffnen(main->HelpAboutItem, "TFormInfo", [&](QWidget* w) {
            auto* info = static_cast<TFormInfo*>(w);
            EXPECT_EQ(info->LabelVersion->text(), version);
            EXPECT_EQ(info->Label3->text(), englisch ? QStringLiteral("Physical memory:") : QStringLiteral("Arbeitsspeicher:"));
            EXPECT_TRUE(info->PhysMem->text().endsWith(QStringLiteral(" MB"))) << info->PhysMem->text().toStdString();
            if (!qEnvironmentVariableIsEmpty("KV_INFO_SHOTS"))
                w->grab().save(qEnvironmentVariable("KV_INFO_SHOTS") + (englisch ? "_info_en.png" : "_info_de.png"));
        });
        Oeffnen(main->InfoHerstellerItem, "TFormInfoVessler", [&](QWidget* w) {
            auto* seite = static_cast<TFormInfoVessler*>(w);
            EXPECT_EQ(seite->LabelVersion->text(), version);
            EXPECT_GE(AbstandZumLink(seite->HTMLabelInfo, QStringLiteral("Homepage:")), 4.0);
            EXPECT_GE(AbstandZumLink(seite->HTMLabelInfo, QStringLiteral("E-Mail:")), 4.0);
            if (!qEnvironmentVariableIsEmpty("KV_INFO_SHOTS"))
                w->grab().save(qEnvironmentVariable("KV_INFO_SHOTS") + (englisch ? "_firma_en.png" : "_firma_de.png"));
        });
        Oeffnen(main->InfoSoftwareherstellerItem, "TFormInfoHersteller", [&](QWidget* w) {
            auto* seite = static_cast<TFormInfoHersteller*>(w);
            EXPECT_GE(AbstandZumLink(seite->HTMLabelInfo, QStringLiteral("Homepage:")), 4.0);
            EXPECT_GE(AbstandZumLink(seite->HTMLabelInfo, QStringLiteral("E-Mail:")), 4.0);
        });
    }
}

TEST(Angaben, WithoutQtsTranslationsTheProgramStartsAndSaysSoInItsTraceLog)
{
    QTemporaryDir leer;
    ASSERT_TRUE(leer.isValid());
    qputenv("KOLVANTI_QT_TRANSLATIONS", QFile::encodeName(leer.path()));
    {
        // the start fails on any window but the language and update questions
        LaufendesProgramm programm;
        ASSERT_TRUE(programm.Hauptfenster() && programm.Hauptfenster()->isVisible());
        QFile log(ProtokollFileName());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << ProtokollFileName().toStdString();
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("qtbase_de.qm")));
        // Qt's own dialogs stay English: its print dialog's texts are untranslated
        EXPECT_EQ(QCoreApplication::translate("QPrintWidget", "Printer"), QStringLiteral("Printer"));
    }
    qunsetenv("KOLVANTI_QT_TRANSLATIONS");
}

TEST(Angaben, PageSetUpOffersPaperAndOrientationOnlyAndCancelStoresNothing)
{
    LaufendesProgramm programm;
    QStringList formate;
    bool nurSeite = false;
    Oeffnen(programm.Hauptfenster()->FilePrintSetupItem, "TFormSeiteEinrichten", [&](QWidget* w) {
        auto* d = static_cast<TFormSeiteEinrichten*>(w);
        for (int i = 0; i < d->ComboBoxPapier->count(); ++i)
            formate << d->ComboBoxPapier->itemText(i);
        // no printer, no file, no page range: paper, orientation, OK and Cancel
        nurSeite = w->findChildren<QLineEdit*>().isEmpty() && w->findChildren<QComboBox*>().size() == 1
                   && w->findChildren<QRadioButton*>().size() == 2;
        d->ComboBoxPapier->setCurrentIndex(d->ComboBoxPapier->count() - 1);
        d->RadioButtonQuer->click();
    });
    EXPECT_TRUE(nurSeite);
    // the sheets of the PDF printer, with their sizes in mm (A4 is 210 x 297 mm)
    EXPECT_TRUE(formate.contains(QStringLiteral("A4 (210 × 297 mm)"))) << formate.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(formate.contains(QStringLiteral("A5 (148 × 210 mm)"))) << formate.join(QStringLiteral("|")).toStdString();
    // closed without OK: nothing stored, the next print keeps its default paper
    EXPECT_FALSE(GespeicherteSeite().has_value());
}
