// A project text file must be complete and unaltered to open: every count,
// section and required key readable, its own checksum matching. A file that
// is not a regular file is refused instead of blocking the open, and two
// saves of one pair at once never both succeed.

#include "tests/durability/Umgebung.h"

#include "common/LoadSaveIni.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "model/UProjektdateiPaar.h"
#include "platform/KvAtomicFile.h"
#include "platform/KvExceptions.h"
#include "base/Sprachauswahl.h"

#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

void Schreiben(const QString& Pfad, const QByteArray& Bytes)
{
    QFile f(Pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(Bytes), Bytes.size());
}

// The text without the line of its own checksum: a file as written before
// that key existed.
QByteArray OhneTextPruefsumme(QByteArray Text)
{
    const QByteArray key = ProjektdateiPaar::TextPruefsummenSchluessel.toLatin1() + '=';
    const qsizetype a = Text.indexOf(key);
    EXPECT_GE(a, 0);
    if (a < 0)
        return Text;
    const qsizetype e = Text.indexOf('\n', a) + 1;
    return Text.remove(a, e - a);
}

// The value of the first line "Key=..." at its offset.
qsizetype WertStelle(const QByteArray& Text, const QByteArray& Key, qsizetype ab = 0)
{
    const QByteArray muster = "\n" + Key + '=';
    const qsizetype at = Text.indexOf(muster, ab);
    EXPECT_GE(at, 0) << Key.constData();
    return at < 0 ? -1 : at + muster.size();
}

} // namespace

class VollstaendigeProjektdatei : public EchteTrassen {
protected:
    QTemporaryDir dir;
    QString Datei() const { return dir.filePath(QStringLiteral("p.kvt")); }

    // The saved text of a project of three routes (rail and rod frames),
    // each with two beams carrying two pipe clamps.
    QByteArray Gespeichert()
    {
        auto p = Projekt(QStringLiteral("v"), 600, 3);
        for (int i = 0; i < p->TrassenCount(); ++i) {
            TBasicBefestigung* w = TrassenWurzel(*p->GetTrasse(i));
            EXPECT_NE(w, nullptr);
            if (!w)
                continue;
            for (int hoehe : {150, 300})
                w->AddTraeger(QStringLiteral("T%1").arg(hoehe), hoehe, 1, nullptr, nullptr);
            for (TTraeger* tr : w->GetTraegerListe()) {
                for (int k = 0; k < 2; ++k) {
                    auto* s = new TRohrBefestigung(QStringLiteral("Rohr"), tr->GetCanvas(), 150.0 + 300.0 * k,
                                                   std::uint8_t(k), tr);
                    EXPECT_TRUE(tr->AddSchelle(s));
                }
            }
        }
        p->SaveToFile(Datei());
        return DateiLesen(Datei());
    }

    // Opens `Text` (with the companion in place) through the open command's
    // load; the shown error, empty when it loaded.
    QString Oeffnen(const QByteArray& Text, int* Trassen = nullptr)
    {
        Schreiben(Datei(), Text);
        Fehler.clear();
        bool geladen = false;
        auto p = TProjekt::Laden(nullptr, Datei(), &geladen);
        if (Trassen)
            *Trassen = p->TrassenCount();
        EXPECT_EQ(geladen, Fehler.isEmpty());
        return Fehler.join(QLatin1Char('\n'));
    }

    // Every variant must fail the open with text 475 and leave no route.
    void AbgelehntPruefen(const QByteArray& Text, const char* Grund)
    {
        SCOPED_TRACE(Grund);
        int trassen = -1;
        const QString fehler = Oeffnen(Text, &trassen);
        EXPECT_TRUE(fehler.startsWith(TrasseText(475))) << fehler.toStdString();
        EXPECT_EQ(trassen, 0);
    }
};

TEST_F(VollstaendigeProjektdatei, TheSavedFileAndAFileWithoutItsOwnChecksumBothOpen)
{
    const QByteArray text = Gespeichert();
    ASSERT_TRUE(text.contains("\r\n" + ProjektdateiPaar::TextPruefsummenSchluessel.toLatin1() + '='));
    int trassen = 0;
    EXPECT_EQ(Oeffnen(text, &trassen), QString());
    EXPECT_EQ(trassen, 3);
    // written before the key existed: loads through the reader's own checks
    EXPECT_EQ(Oeffnen(OhneTextPruefsumme(text), &trassen), QString());
    EXPECT_EQ(trassen, 3);
}

TEST_F(VollstaendigeProjektdatei, ARouteCountThatCannotBeReadFailsTheOpen)
{
    const QByteArray text = Gespeichert();
    const QByteArray zeile = "HighTrassen=2\r\n";
    ASSERT_TRUE(text.contains("\r\n" + zeile));
    const struct {
        const char* ersatz;
        const char* name;
    } faelle[] = {
        {"HighTrassen=abc\r\n", "abc"},   {"HighTrassen=\r\n", "empty"}, {"HighTrassen=nan\r\n", "nan"},
        {"HighTrassen=1e9\r\n", "1e9"},   {"", "missing"},               {"HighTrassen=1\r\n", "one less"},
        {"HighTrassen=2147483647\r\n", "int max"},
    };
    for (const auto& f : faelle) {
        QByteArray geaendert = text;
        geaendert.replace(zeile, f.ersatz);
        // with its checksum the altered file is refused as such; without it
        // (an older file) the reader itself must refuse the count
        AbgelehntPruefen(geaendert, f.name);
        AbgelehntPruefen(OhneTextPruefsumme(geaendert), f.name);
        const QString fehler = Oeffnen(OhneTextPruefsumme(geaendert));
        EXPECT_TRUE(fehler.contains(QStringLiteral("HighTrassen")) || fehler.contains(QStringLiteral("[2]")))
            << f.name << ": " << fehler.toStdString();
    }
}

TEST_F(VollstaendigeProjektdatei, EveryOneBitFlipInABeamOrClampCountFailsTheOpen)
{
    const QByteArray text = Gespeichert();
    int faelle = 0;
    for (const char* key : {"HighTraeger", "HighSchelle"}) {
        // the first count of each kind that is not -1
        qsizetype at = WertStelle(text, key);
        while (at >= 0 && text[at] == '-')
            at = WertStelle(text, key, at);
        ASSERT_GE(at, 0);
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray geaendert = text;
            geaendert[at] = char(geaendert[at] ^ (1 << bit));
            const std::string grund = std::string(key) + " bit " + std::to_string(bit);
            AbgelehntPruefen(geaendert, grund.c_str());
            AbgelehntPruefen(OhneTextPruefsumme(geaendert), (grund + " without checksum").c_str());
            faelle += 2;
        }
    }
    EXPECT_EQ(faelle, 32);
}

TEST_F(VollstaendigeProjektdatei, ACutTextFileWithItsFullCompanionFailsTheOpen)
{
    const QByteArray text = Gespeichert();
    ASSERT_GT(text.size(), 4000);
    // with the checksum: every cut
    for (qsizetype n : {qsizetype(3000), qsizetype(100), text.size() / 2, text.size() - 2, text.size() - 1})
        AbgelehntPruefen(text.left(n), ("cut at " + std::to_string(n)).c_str());
    // an older file: every cut before its last section, and every cut inside
    // a line
    const QByteArray alt = OhneTextPruefsumme(text);
    const qsizetype letzte = alt.lastIndexOf("\r\n[");
    for (qsizetype n = 3000; n < letzte; n += 1500)
        AbgelehntPruefen(alt.left(n), ("older file cut at " + std::to_string(n)).c_str());
    for (qsizetype n = 40; n < alt.size(); n += 997) {
        if (alt[n - 1] != '\n')
            AbgelehntPruefen(alt.left(n), ("older file cut inside a line at " + std::to_string(n)).c_str());
    }
}

TEST_F(VollstaendigeProjektdatei, AFifoInPlaceOfEitherFileIsRefusedWithoutWaiting)
{
    const QByteArray text = Gespeichert();
    for (const char* welche : {"p.kvt", "p.kvb"}) {
        SCOPED_TRACE(welche);
        Projekt(QStringLiteral("v"), 600, 3)->SaveToFile(Datei());
        const QString fifo = dir.filePath(QString::fromLatin1(welche));
        ASSERT_TRUE(QFile::remove(fifo));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        Fehler.clear();
        auto laden = std::async(std::launch::async, [&] {
            bool geladen = true;
            auto p = TProjekt::Laden(nullptr, Datei(), &geladen);
            return geladen;
        });
        const bool fertig = laden.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        EXPECT_TRUE(fertig) << "the open waits for a writer of the FIFO";
        if (!fertig) {
            // let the blocked open go on, so that the test ends
            const int w = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
            ::close(w);
        }
        EXPECT_FALSE(laden.get());
        const QString fehler = Fehler.join(QLatin1Char('\n'));
        EXPECT_TRUE(fehler.startsWith(TrasseText(475))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("keine gewöhnliche Datei"))) << fehler.toStdString();
        QFile::remove(fifo);
    }
}

TEST_F(VollstaendigeProjektdatei, ASaveWhileAnotherProgramHoldsThePairIsRefusedAndSaysSo)
{
    const QByteArray text = Gespeichert();
    const QByteArray kvb = DateiLesen(dir.filePath(QStringLiteral("p.kvb")));
    {
        // another program saving this pair
        KvDateiSperre andere(ProjektdateiPaar::SperrDatei(Datei()), KvDateiSperre::Art::Exklusiv);
        try {
            Projekt(QStringLiteral("neu"), 700, 2)->SaveToFile(Datei());
            ADD_FAILURE() << "the save ran while another program held the pair";
        } catch (const EDateiGesperrt& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(GetText(1500))) << e.what();
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("p.kvt"))) << e.what();
        }
        EXPECT_EQ(DateiLesen(Datei()), text);
        EXPECT_EQ(DateiLesen(dir.filePath(QStringLiteral("p.kvb"))), kvb);
        // and an open says that another program holds it
        Fehler.clear();
        auto p = TProjekt::Laden(nullptr, Datei());
        const QString fehler = Fehler.join(QLatin1Char('\n'));
        EXPECT_TRUE(fehler.startsWith(TrasseText(475))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(GetText(1501))) << fehler.toStdString();
    }
    // released: both work again
    Projekt(QStringLiteral("neu"), 700, 2)->SaveToFile(Datei());
    Fehler.clear();
    auto p = TProjekt::Laden(nullptr, Datei());
    EXPECT_TRUE(Fehler.isEmpty()) << Fehler.join('\n').toStdString();
    EXPECT_EQ(Kennung(*p), Erwartet(QStringLiteral("neu"), 700, 2));
}

TEST_F(VollstaendigeProjektdatei, TwoSavesOfOnePairAtOnceNeverBothSucceedWithAMixedPair)
{
    // Two writers of the same pair, each with a project of its own, as two
    // program instances would save it.
    struct Stand {
        QByteArray text;
        QByteArray kvb;
    };
    const auto stand = [&](const QString& was, int laenge) {
        QTemporaryDir d;
        const QString f = d.filePath(QStringLiteral("p.kvt"));
        Projekt(was, laenge, 3)->SaveToFile(f);
        return Stand{DateiLesen(f), DateiLesen(d.filePath(QStringLiteral("p.kvb")))};
    };
    const Stand a = stand(QStringLiteral("a"), 600), b = stand(QStringLiteral("b"), 800);
    int beide = 0, gesperrt = 0;
    for (int runde = 0; runde < 40; ++runde) {
        std::atomic<int> start{0};
        std::atomic<int> ok{0};
        std::atomic<int> verweigert{0};
        const auto speichern = [&](const Stand& s) {
            TLoadSaveIni ini(Datei(), s.text);
            ++start;
            while (start.load() < 2) {
            }
            try {
                ProjektdateiPaar::Schreiben(ini, s.kvb);
                ++ok;
            } catch (const EDateiGesperrt&) {
                ++verweigert;
            }
        };
        std::thread t1(speichern, std::cref(a));
        std::thread t2(speichern, std::cref(b));
        t1.join();
        t2.join();
        EXPECT_GE(ok.load(), 1);
        EXPECT_EQ(ok.load() + verweigert.load(), 2);
        beide += ok.load() == 2;
        gesperrt += verweigert.load();
        // whatever happened, the pair on disk is one save's, whole
        Fehler.clear();
        auto p = TProjekt::Laden(nullptr, Datei());
        ASSERT_TRUE(Fehler.isEmpty()) << "round " << runde << ": " << Fehler.join('\n').toStdString();
        const QStringList k = Kennung(*p);
        EXPECT_TRUE(k == Erwartet(QStringLiteral("a"), 600) || k == Erwartet(QStringLiteral("b"), 800))
            << k.join(',').toStdString();
    }
    // both outcomes occur on any machine only by chance; what is fixed is
    // that no round broke the pair
    RecordProperty("both_succeeded", beide);
    RecordProperty("refused", gesperrt);
}
