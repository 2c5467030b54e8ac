// libFuzzer target of the real project reader: the input is a pair of text
// file and companion; the project is loaded with the program's own fixing
// classes, parts lists and calculation on load, then saved again. Any error
// must arrive as an exception, never as a crash, a hang or a leak.
//
// Input layout: the text file, the separator "\n#KVB#\n", the companion
// (no separator: no companion). The companion's checksum key in the text is
// set to the companion actually given, so that the fuzzed records reach the
// readers; the checksum test itself is a plain comparison.
//
// With KOLVANTI_FUZZ_KORPUS=<folder> set, the target writes its seed corpus
// there (projects of every mounting type, made and saved by the program's
// own code) and ends.

#include "tests/support/Profilschiene.h"
#include "platform/KvError.h"
#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "model/UProjektdateiPaar.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QByteArray Trenner("\n#KVB#\n");

QTemporaryDir* Ordner = nullptr;

QString Pfad(const char* name) { return Ordner->filePath(QString::fromLatin1(name)); }

void Schreiben(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray Lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


TRohrbefestigungDaten Rohr(double D)
{
    TRohrbefestigungDaten R = DefaultRohrbefestigung;
    R.Rohr.Aussendurchmesser_mm = D;
    R.Rohr.Rohrgewicht = 3.5;
    R.Rohr.Wassergewicht = 2.0;
    R.Rohr.Wassergefuellt = true;
    R.Rohr.Stuetzeweite_Katalog_m = 3.0;
    R.Rohrschelle.Staerke = 2.0;
    R.Rohrschelle.Nutzlast_zentr_Zug = 800.0;
    R.Schraube.Gewinde_vorhanden = true;
    R.Schraube.Gewinde_M = 8;
    R.Schraube.Laenge_L2_mm = 20;
    R.Schraube.Staerke_mm = 5;
    R.Schraube.Zul_Zuglast_N = 1000.0;
    R.Stuetzweite = 2.0;
    R.Last = 100.0;
    return R;
}

// A route of the mounting type with its fixing, realistic rails and two
// pipe clamps on every beam.
void Trasse(TProjekt& p, TMontageArt Art, int Nr)
{
    TTrasse* t = p.AddTrasse(QStringLiteral("Trasse %1").arg(Nr), QStringLiteral("Abschnitt"));
    t->SetMontageArt(Art);
    switch (Art) {
    case 0:
    case 1:
    case 2: t->CreateSchieneDoppelHaengend(QStringLiteral("R"), Koord(0, 0), 1000, 600, 0); break;
    case 3:
    case 4: t->CreateGewindestabDoppel(QStringLiteral("G"), Koord(0, 0), 1000, 400); break;
    case 5: t->CreateDirektDoppel(QStringLiteral("D"), Koord(0, 0), 1000); break;
    case 7: t->CreateSchieneSchieneDirekt(QStringLiteral("S"), Koord(0, 0), 800, 0); break;
    default: t->CreateSchieneEinzelHorizontal(QStringLiteral("E"), Koord(0, 0), 0); break;
    }
    TBasicBefestigung* w = TrassenWurzel(*t);
    if (!w)
        return;
    if (w->TraegerCount() == 0) {
        // two beam levels, as the drawing window adds them
        for (int hoehe : {150, 300}) {
            try {
                w->AddTraeger(QStringLiteral("T%1").arg(hoehe), hoehe, 1, nullptr, nullptr);
            } catch (const EKolvanti&) {
            }
        }
    }
    for (TTraeger* tr : w->GetTraegerListe()) {
        tr->GetSchieneDaten() = Profilschiene(tr->GetSchieneDaten().Laenge, 12.0, DefaultSchiene);
        for (int i = 0; i < 2; ++i) {
            auto* s = new TRohrBefestigung(QStringLiteral("Rohr"), tr->GetCanvas(), 150.0 + 300.0 * i,
                                           std::uint8_t(i), tr);
            s->SetDaten(Rohr(60.0 + 20.0 * i));
            if (!tr->AddSchelle(s))
                delete s;
        }
    }
}

QByteArray Paar(const QString& kvt)
{
    QString kvb = kvt;
    kvb.chop(3);
    kvb += QStringLiteral("kvb");
    return Lesen(kvt) + Trenner + Lesen(kvb);
}

void KorpusSchreiben(const QString& Ziel)
{
    QDir().mkpath(Ziel);
    const TMontageArt arten[] = {0, 1, 2, 3, 4, 5, 7, 8};
    int nr = 0;
    for (TMontageArt art : arten) {
        TProjekt p(nullptr);
        Trasse(p, art, nr++);
        p.SaveToFile(Pfad("k.kvt"));
        Schreiben(QDir(Ziel).filePath(QStringLiteral("montageart_%1.paar").arg(int(art))), Paar(Pfad("k.kvt")));
    }
    TProjekt alle(nullptr);
    for (TMontageArt art : arten)
        Trasse(alle, art, nr++);
    alle.DurchbiegSchiene = 1.0 / 300.0;
    alle.SaveToFile(Pfad("k.kvt"));
    Schreiben(QDir(Ziel).filePath(QStringLiteral("alle_montagearten.paar")), Paar(Pfad("k.kvt")));
    TProjekt leer(nullptr);
    leer.SaveToFile(Pfad("k.kvt"));
    Schreiben(QDir(Ziel).filePath(QStringLiteral("ohne_trassen.paar")), Paar(Pfad("k.kvt")));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    Ordner = new QTemporaryDir();
    qputenv("KOLVANTI_SETTINGS_DIR", Ordner->filePath(QStringLiteral("settings")).toLocal8Bit());
    InitTypeDefQV(Ordner->path());
    TrasseDiensteEinrichten(); // parts lists and the calculation on load
    TrasseDienste().Fabrik = nullptr; // the program's own fixing classes
    ProjektDienste().Protokoll = [](const QString&) {};
    ProjektDienste().TrassenSeite = [](const TProjektData*) {};
    ProjektDienste().Warnung = [](const QString&) {};
    const QByteArray korpus = qgetenv("KOLVANTI_FUZZ_KORPUS");
    if (!korpus.isEmpty()) {
        KorpusSchreiben(QString::fromLocal8Bit(korpus));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype t = input.indexOf(Trenner);
    QByteArray text = t < 0 ? input : input.left(t);
    QFile::remove(Pfad("f.kvb"));
    if (t >= 0) {
        const QByteArray kvb = input.mid(t + Trenner.size());
        const QByteArray schluessel = ProjektdateiPaar::PruefsummenSchluessel.toLatin1() + '=';
        const qsizetype k = text.indexOf(schluessel);
        if (k >= 0) {
            qsizetype ende = text.indexOf('\r', k);
            if (ende < 0)
                ende = text.size();
            text.replace(k + schluessel.size(), ende - k - schluessel.size(),
                         ProjektdateiPaar::Pruefsumme(kvb).toLatin1());
        }
        Schreiben(Pfad("f.kvb"), kvb);
    }
    Schreiben(Pfad("f.kvt"), text);
    try {
        TLoadSaveIni ini(Pfad("f.kvt"));
        auto p = TProjekt::LoadFromFile(nullptr, ini);
        // What was read must also save again.
        p->SaveToFile(Pfad("g.kvt"));
    } catch (const EKolvanti&) {
    }
    return 0;
}
