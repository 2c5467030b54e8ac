// libFuzzer targets of the project file. Built twice:
//   FUZZ_BEGLEITDATEI  the input is the binary companion of a fixed project
//                      text file with three routes;
//   FUZZ_PROJEKTTEXT   the input is the project text file, next to a fixed
//                      valid companion.
// Either way the project is loaded; any error must arrive as an exception,
// never as a crash, a hang or a leak.

#include "platform/KvError.h"
#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"
#include "model/UBegleitdatei.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "model/UZeichnungsObj.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// A root fixing that reads one record of every kind, as the structure does.
class FuzzWurzel : public TZeichnungsobjekt {
public:
    FuzzWurzel(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section, int From, int To)
        : TZeichnungsobjekt(Canvas, Ini, Stream, Section, From, To)
    {
        Begleitdatei::LeseRecord(Stream, 1, Schiene);
        Begleitdatei::LeseRecord(Stream, 2, Winkel);
        Begleitdatei::LeseRecord(Stream, 0, Rohr);
        Begleitdatei::LeseRecord(Stream, 3, Stab);
        Begleitdatei::LeseRecord(Stream, 4, Anker);
        Begleitdatei::LeseRecord(Stream, 5, Klaue);
    }
    FuzzWurzel(TCanvas* Canvas) : TZeichnungsobjekt(QStringLiteral("W"), Canvas, 0, {}, {}) {}
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override
    {
        TZeichnungsobjekt::SaveToFile(F, Stream, Section);
        Begleitdatei::SchreibeRecord(*Stream, 1, Schiene);
        Begleitdatei::SchreibeRecord(*Stream, 2, Winkel);
        Begleitdatei::SchreibeRecord(*Stream, 0, Rohr);
        Begleitdatei::SchreibeRecord(*Stream, 3, Stab);
        Begleitdatei::SchreibeRecord(*Stream, 4, Anker);
        Begleitdatei::SchreibeRecord(*Stream, 5, Klaue);
    }
    bool GetObjektAktion(TObjektAktion) override { return false; }
    std::unique_ptr<TStatusText> GetStatusText() override { return nullptr; }

    TSchieneDaten Schiene{};
    TWinkelDaten Winkel{};
    TRohrbefestigungDaten Rohr{};
    TGewindestabDaten Stab{};
    TScrewPackageAnchor Anker{};
    TSchraubeDaten Klaue{};
};

class FuzzRoot : public ITrasseBefestigung {
public:
    explicit FuzzRoot(std::unique_ptr<FuzzWurzel> W) : W_(std::move(W)) {}
    TZeichnungsobjekt& Objekt() override { return *W_; }
    void SetTrasse(TTrasse*) override {}
    void Invalidate() override {}
    void Absolute_Masse_Berechnen() override {}
    void Neuzeichnen(int) override {}
    std::vector<TZeichnungsobjekt*> ZeichnungsObjekte() override { return {W_.get()}; }
    bool IstEinzelbefestigung() const override { return false; }

private:
    std::unique_ptr<FuzzWurzel> W_;
};

class FuzzFabrik : public IBefestigungsFabrik {
public:
    std::unique_ptr<ITrasseBefestigung> Erzeugen(const TBefestigungsParameter&, TCanvas* Canvas) override
    {
        return std::make_unique<FuzzRoot>(std::make_unique<FuzzWurzel>(Canvas));
    }
    void Einrichten(ITrasseBefestigung&, const TBefestigungsParameter&) override {}
    std::unique_ptr<ITrasseBefestigung> CreateFromFile(TBefestigungsKlasse, TCanvas* Canvas, const TLoadSaveIni& Ini,
                                                       QIODevice* Stream, const QString& Section, int From,
                                                       int To) override
    {
        return std::make_unique<FuzzRoot>(std::make_unique<FuzzWurzel>(Canvas, Ini, Stream, Section, From, To));
    }
};

QTemporaryDir* Ordner = nullptr;
FuzzFabrik* Fabrik = nullptr;
QByteArray* GuterText = nullptr;
QByteArray* GuteBegleitdatei = nullptr;

QString Pfad(const char* name) { return Ordner->filePath(QString::fromLatin1(name)); }

void Schreiben(const QString& path, const char* data, qsizetype size)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data, size);
}

QByteArray Lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    Ordner = new QTemporaryDir();
    qputenv("KOLVANTI_SETTINGS_DIR", Ordner->filePath(QStringLiteral("settings")).toLocal8Bit());
    InitTypeDefQV(Ordner->path());
    Fabrik = new FuzzFabrik();
    TrasseDienste().Fabrik = Fabrik;
    ProjektDienste().Protokoll = [](const QString&) {};
    ProjektDienste().TrassenSeite = [](const TProjektData*) {};

    // The fixed partner file: a project of three routes with all records.
    {
        TProjekt p(nullptr);
        for (int i = 0; i < 3; ++i) {
            TTrasse* t = p.AddTrasse(QStringLiteral("T%1").arg(i), QString());
            t->SetMontageArt(static_cast<TMontageArt>(i * 3));
            t->CreateSchieneDoppelHaengend(QStringLiteral("W"), {}, 1000, 500, 0);
        }
        p.SaveToFile(Pfad("gut.kvt"));
    }
    GuterText = new QByteArray(Lesen(Pfad("gut.kvt")));
    // Without the companion's checksum every companion is taken, so the
    // fuzzed records reach the readers instead of the checksum test.
    const qsizetype k = GuterText->indexOf("BegleitdateiSHA256=");
    if (k >= 0)
        GuterText->remove(k, GuterText->indexOf("\r\n", k) + 2 - k);
    GuteBegleitdatei = new QByteArray(Lesen(Pfad("gut.kvb")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto n = static_cast<qsizetype>(size);
#if defined(FUZZ_BEGLEITDATEI)
    Schreiben(Pfad("f.kvt"), GuterText->constData(), GuterText->size());
    Schreiben(Pfad("f.kvb"), bytes, n);
#else
    Schreiben(Pfad("f.kvt"), bytes, n);
    Schreiben(Pfad("f.kvb"), GuteBegleitdatei->constData(), GuteBegleitdatei->size());
#endif
    try {
        TLoadSaveIni ini(Pfad("f.kvt"));
        auto p = TProjekt::LoadFromFile(nullptr, ini);
        // What was read must also save again.
        p->SaveToFile(Pfad("g.kvt"));
    } catch (const EKolvanti&) {
    }
    return 0;
}
