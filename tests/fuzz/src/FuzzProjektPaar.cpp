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
// there and ends: projects of every offered mounting type as a planner makes
// them (new-route path on the catalogue built from data/, pipes on every
// beam, intermediate supports, generated order lists), saved by the
// program's own code; each seed is loaded once to show that it calculates.

#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/support/PlanerProjekt.h"
#include "catalogue/KatalogGenerator.h"
#include "catalogue/KatalogSchema.h"
#include "platform/KvDatabase.h"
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
#include <cstdio>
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


QByteArray Paar(const QString& kvt)
{
    QString kvb = kvt;
    kvb.chop(3);
    kvb += QStringLiteral("kvb");
    return Lesen(kvt) + Trenner + Lesen(kvb);
}

// Loads a seed as the target does and says whether every route calculated.
bool Berechnet(const QByteArray& Paar, QString& Fehler)
{
    const qsizetype t = Paar.indexOf(Trenner);
    Schreiben(Pfad("s.kvt"), Paar.left(t));
    Schreiben(Pfad("s.kvb"), Paar.mid(t + Trenner.size()));
    try {
        TLoadSaveIni ini(Pfad("s.kvt"));
        auto p = TProjekt::LoadFromFile(nullptr, ini);
        for (int i = 0; i < p->TrassenCount(); ++i)
            Fehler += p->GetTrasse(i)->GetBerechnungsfehler();
    } catch (const EKolvanti& e) {
        Fehler = QString::fromStdString(e.what());
    }
    return Fehler.isEmpty();
}

void KorpusSchreiben(const QString& Ziel)
{
    QDir().mkpath(Ziel);
    // the catalogue as the build makes it, from the definitions and texts
    const QString daten = Ordner->filePath(QStringLiteral("Data"));
    QDir().mkpath(daten);
    KatalogGenerator::Build(QStringLiteral(KV_SOURCE_DIR "/data/catalogue"), QStringLiteral(KV_SOURCE_DIR "/data/texts"),
                            QDir(daten).filePath(QStringLiteral("Kolvanti.db")));
    KatalogSchema::DefineAlias(QStringLiteral("KolvantiData"), daten);
    TDatMod dm;
    kvtest::DatenmodulEinrichten(dm);
    RohrDialogOhneAnzeigeRegistrieren();

    int nr = 0;
    const auto speichern = [&](TProjekt& p, const QString& name) {
        p.SaveToFile(Pfad("k.kvt"));
        const QByteArray paar = Paar(Pfad("k.kvt"));
        Schreiben(QDir(Ziel).filePath(name), paar);
        QString fehler;
        std::fprintf(stderr, "%s: %s\n", qPrintable(name),
                     Berechnet(paar, fehler) ? "every route calculates" : qPrintable(QStringLiteral("NOT CALCULATED: ") + fehler));
    };
    for (TMontageArt art : kvtest::AngeboteneMontagearten) {
        TProjekt p(nullptr);
        kvtest::PlanerTrasse(p, art, nr++);
        speichern(p, QStringLiteral("montageart_%1.paar").arg(int(art)));
    }
    TProjekt alle(nullptr);
    for (TMontageArt art : kvtest::AngeboteneMontagearten)
        kvtest::PlanerTrasse(alle, art, nr++);
    alle.DurchbiegSchiene = 1.0 / 300.0;
    speichern(alle, QStringLiteral("alle_montagearten.paar"));
    TProjekt leer(nullptr);
    speichern(leer, QStringLiteral("ohne_trassen.paar"));
    kvtest::DatenmodulLoesen();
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
