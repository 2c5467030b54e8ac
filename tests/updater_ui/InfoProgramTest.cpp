// The information program as a user meets it: started as its main() starts
// it (the same start function, the shipped program folder, fresh settings),
// driven through its windows.

#include "tests/support/LaufendesProgramm.h"
#include "tests/updater_ui/LinkFaenger.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/InfoForms.h"
#include "common/ui/MessageVarnikUi.h"
#include "info/ui/InfoProgramm.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Clicks across `label` from the top left, row by row, as a user looking for
// the link would, until a link other than an e-mail address opens; that URL,
// empty when none opened.
QUrl ErsterWebLink(QLabel* label, TLinkFaenger& faenger)
{
    for (int y = 2; y < label->height(); y += 3) {
        for (int x = 2; x < label->width(); x += 6) {
            const qsizetype before = faenger.Geoeffnet.size();
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, y));
            for (qsizetype i = before; i < faenger.Geoeffnet.size(); ++i)
                if (faenger.Geoeffnet[i].scheme() != QLatin1String("mailto"))
                    return faenger.Geoeffnet[i];
        }
    }
    return QUrl();
}

// Acts on each modal window once it is open, from the event loop.
class TModalHand : public QObject {
public:
    explicit TModalHand(std::function<void(QWidget*)> act)
        : act_(std::move(act)), level_(QThread::currentThread()->loopLevel())
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == done_ || QThread::currentThread()->loopLevel() <= level_)
                return;
            done_ = w;
            QTimer::singleShot(0, w, [this, w] { act_(w); });
        });
        timer_.start();
    }

private:
    std::function<void(QWidget*)> act_;
    int level_ = 0;
    QTimer timer_;
    QPointer<QWidget> done_;
};

// The program folder and settings the start changes, put back afterwards.
struct TInfoUmgebung {
    QString pfad = ProgrammPfad;
    ~TInfoUmgebung()
    {
        TRegistryAdvanced(KvReg::Allgemein).DeleteValue(QStringLiteral("Sprache"));
        InitTypeDefQV(pfad);
        ResetMessageDialogTexts();
    }
};

// The memory as /proc/meminfo gives it, in MB, grouped by `separator` every
// three digits: the independent figure the dialog must show.
QString SpeicherVonHand(QChar separator)
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString line = QString::fromLatin1(f.readLine()); // "MemTotal:  16318344 kB"
    const qulonglong kb = line.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toULongLong();
    QString digits = QString::number(kb / 1024);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return digits + QStringLiteral(" MB");
}

} // namespace

// The two further pages: the client firm's homepage (written without a
// scheme) and the maker's open in the browser as https addresses; the
// maker's number is labelled as the telephone ("Telefon", text 240), not
// "Fax".
TEST(InfoProgram, TheFirmPagesLinksOpenAndThePhoneIsNoFax)
{
    TInfoUmgebung umgebung;
    TLinkFaenger faenger;
    TInfoProgramm programm({}, QStringLiteral(KV_PROGRAM_DIR));
    programm.Starten();
    QUrl firma;
    QUrl hersteller;
    QString herstellerText;
    TModalHand hand([&](QWidget* w) {
        if (auto* page = qobject_cast<TFormInfoVessler*>(w)) {
            firma = ErsterWebLink(page->HTMLabelInfo, faenger);
            page->BitBtnOK->click();
        } else if (auto* page = qobject_cast<TFormInfoHersteller*>(w)) {
            hersteller = ErsterWebLink(page->HTMLabelInfo, faenger);
            herstellerText = page->HTMLabelInfo->text();
            page->BitBtnOK->click();
        } else {
            ADD_FAILURE() << "unexpected window: " << w->metaObject()->className();
            w->close();
        }
    });
    QTest::mouseClick(programm.Form()->BitBtnInfo, Qt::LeftButton);
    // text 471 "www.vesslerwerke.de" with the scheme a browser needs
    EXPECT_EQ(firma, QUrl(QStringLiteral("https://www.vesslerwerke.de")));
    EXPECT_EQ(hersteller, QUrl(QStringLiteral("https://www.varnik-soft.de")));
    EXPECT_TRUE(herstellerText.contains(QStringLiteral("Telefon: +49 7121 555 0"))) << herstellerText.toStdString();
    EXPECT_FALSE(herstellerText.contains(QStringLiteral("Fax"))) << herstellerText.toStdString();
    programm.Form()->reject();
}

// The memory is grouped as numbers are written in the program's language:
// "." in German, "," in English, whatever the system's locale.
TEST(InfoProgram, TheMemoryIsWrittenInTheProgramsLanguage)
{
    TInfoUmgebung umgebung;
    const struct {
        int sprache;
        QChar separator;
    } cases[] = {{0, QLatin1Char('.')}, {1, QLatin1Char(',')}};
    for (const auto& c : cases) {
        TRegistryAdvanced(KvReg::Allgemein).WriteInt(QStringLiteral("Sprache"), c.sprache);
        const QString expected = SpeicherVonHand(c.separator);
        ASSERT_GE(expected.size(), 8) << "at least 1.000 MB, so that the number is grouped: " << expected.toStdString();
        TInfoProgramm programm({}, QStringLiteral(KV_PROGRAM_DIR));
        programm.Starten();
        EXPECT_EQ(programm.Form()->PhysMem->text(), expected) << c.sprache;
        programm.Form()->reject();
    }
}

// The update button's question comes in the program's language: German
// caption and buttons in the German program; No starts nothing.
TEST(InfoProgram, TheUpdateQuestionIsInTheProgramsLanguage)
{
    TInfoUmgebung umgebung;
    TInfoProgramm programm({}, QStringLiteral(KV_PROGRAM_DIR));
    programm.Starten();
    int starts = 0;
    programm.Form()->SetStart([&] { ++starts; });
    QString caption;
    QString yes;
    QString no;
    QString question;
    TModalHand hand([&](QWidget* w) {
        auto* m = qobject_cast<TMessageForm*>(w);
        if (!m) {
            ADD_FAILURE() << "unexpected window: " << w->metaObject()->className();
            w->close();
            return;
        }
        caption = m->windowTitle();
        yes = m->Button(QStringLiteral("Yes")) ? m->Button(QStringLiteral("Yes"))->text() : QString();
        no = m->Button(QStringLiteral("No")) ? m->Button(QStringLiteral("No"))->text() : QString();
        for (const QLabel* l : m->findChildren<QLabel*>())
            question += l->text();
        m->Button(QStringLiteral("No"))->click();
    });
    QTest::mouseClick(programm.Form()->BitBtnNuvrado, Qt::LeftButton);
    // texts 478, 479, 480 and 233 of the German table
    EXPECT_EQ(caption, QStringLiteral("Bestätigung"));
    EXPECT_EQ(yes, QStringLiteral("&Ja"));
    EXPECT_EQ(no, QStringLiteral("&Nein"));
    EXPECT_TRUE(question.contains(QStringLiteral("Für die Aktualisierung muss Kolvanti beendet werden.")))
        << question.toStdString();
    EXPECT_EQ(starts, 0);
    programm.Form()->reject();
}

