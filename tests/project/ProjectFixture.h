#pragma once
// A small fixing family for the project tests: one root class that keeps a
// rail and a pipe-clamp record in the companion, installed through the
// route's seams, and a text service that answers "T<nr>".

#include "platform/KvCanvas.h"
#include "platform/KvError.h"
#include "platform/KvTextWriter.h"
#include "common/LoadSaveIni.h"
#include "model/UBegleitdatei.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "model/UZeichnungsObj.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

class FakeWurzel : public TZeichnungsobjekt {
public:
    FakeWurzel(const QString& Name, TCanvas* Canvas) : TZeichnungsobjekt(Name, Canvas, 0, {}, {}) {}
    FakeWurzel(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section, int From, int To)
        : TZeichnungsobjekt(Canvas, Ini, Stream, Section, From, To)
    {
        SchieneGelesen = Begleitdatei::LeseRecord(Stream, 1, Schiene);
        RohrGelesen = Begleitdatei::LeseRecord(Stream, 0, Rohr);
    }
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override
    {
        if (FehlerBeimSchreiben)
            throw std::runtime_error("simulated write failure");
        TZeichnungsobjekt::SaveToFile(F, Stream, Section);
        Begleitdatei::SchreibeRecord(*Stream, 1, Schiene);
        Begleitdatei::SchreibeRecord(*Stream, 0, Rohr);
    }
    bool GetObjektAktion(TObjektAktion) override { return false; }
    std::unique_ptr<TStatusText> GetStatusText() override { return nullptr; }

    TSchieneDaten Schiene{};
    TRohrbefestigungDaten Rohr{};
    bool SchieneGelesen = false;
    bool RohrGelesen = false;
    bool FehlerBeimSchreiben = false;
};

class FakeRoot : public ITrasseBefestigung {
public:
    explicit FakeRoot(std::unique_ptr<FakeWurzel> W) : W_(std::move(W)) {}
    TZeichnungsobjekt& Objekt() override { return *W_; }
    void SetTrasse(TTrasse* T) override { Trasse = T; }
    void Invalidate() override { Log.push_back("Invalidate"); }
    void Absolute_Masse_Berechnen() override { Log.push_back("Absolut"); }
    void Neuzeichnen(int) override { Log.push_back("Neuzeichnen"); }
    std::vector<TZeichnungsobjekt*> ZeichnungsObjekte() override { return {W_.get()}; }
    bool IstEinzelbefestigung() const override { return Einzel; }

    FakeWurzel& Wurzel() { return *W_; }
    TTrasse* Trasse = nullptr;
    bool Einzel = false;
    std::vector<std::string> Log;

private:
    std::unique_ptr<FakeWurzel> W_;
};

class FakeFabrik : public IBefestigungsFabrik {
public:
    std::unique_ptr<ITrasseBefestigung> Erzeugen(const TBefestigungsParameter& P, TCanvas* Canvas) override
    {
        auto r = std::make_unique<FakeRoot>(std::make_unique<FakeWurzel>(P.Name, Canvas));
        r->Einzel = P.Klasse == TBefestigungsKlasse::SchieneEinzelHorizontal;
        return r;
    }
    void Einrichten(ITrasseBefestigung&, const TBefestigungsParameter& P) override
    {
        if (FalschesInterface)
            throw EKolvanti("Die erzeugte Befestigung unterstützt das falsche Interface");
        (void)P;
    }
    std::unique_ptr<ITrasseBefestigung> CreateFromFile(TBefestigungsKlasse Klasse, TCanvas* Canvas,
                                                       const TLoadSaveIni& Ini, QIODevice* Stream,
                                                       const QString& Section, int From, int To) override
    {
        Bereiche.push_back({From, To});
        auto r = std::make_unique<FakeRoot>(std::make_unique<FakeWurzel>(Canvas, Ini, Stream, Section, From, To));
        r->Einzel = Klasse == TBefestigungsKlasse::SchieneEinzelHorizontal;
        return r;
    }
    bool FalschesInterface = false;
    std::vector<std::pair<int, int>> Bereiche;
};

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        auto& d = TrasseDienste();
        d = TTrasseDienste{};
        d.Fabrik = &fabrik;
        d.Text = [](int nr) { return QStringLiteral("T%1").arg(nr); };
        d.Fortschritt = [this](int from, int to, const QString& caption, double fraction) {
            Fortschritte.push_back({from, to, caption, fraction});
        };
        auto& p = ProjektDienste();
        p = TProjektDienste{};
        p.TrassenSeite = [](const TProjektData*) {};
        p.Warnung = [this](const QString& t) { Warnungen << t; };
        p.Fehler = [this](const QString& t) { Fehler << t; };
        p.Protokoll = [this](const QString& t) { Trace << t; };
    }
    void TearDown() override
    {
        TrasseDienste() = TTrasseDienste{};
        ProjektDienste() = TProjektDienste{};
    }

    QString Pfad(const QString& name) const { return dir_.filePath(name); }
    static QByteArray Lesen(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Schreiben(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QStringList DateienImOrdner() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    // A route with a fake root whose records are set by the caller.
    TTrasse* NeueTrasse(TProjekt& p, const QString& name)
    {
        TTrasse* t = p.AddTrasse(name, QStringLiteral("Abschnitt"));
        t->CreateSchieneDoppelHaengend(name, {}, 1000, 500, 0);
        return t;
    }
    // Saves a project with one fake route per name as "p.kvt".
    void SpeichereProjekt(const QStringList& Namen)
    {
        TProjekt p(&canvas);
        for (const QString& n : Namen)
            NeueTrasse(p, n);
        p.SaveToFile(Pfad("p.kvt"));
    }
    static FakeRoot& Root(TTrasse* t) { return *dynamic_cast<FakeRoot*>(t->GetBefestigung()); }

    struct Fortschritt {
        int from, to;
        QString caption;
        double fraction;
    };
    std::vector<Fortschritt> Fortschritte;
    QStringList Warnungen, Fehler, Trace;
    FakeFabrik fabrik;
    TRecordingCanvas canvas{TRect{0, 0, 800, 600}};

private:
    QTemporaryDir dir_;
};

// Bytes 0..n-1 of a pattern that leaves no byte zero.
template <class R>
R Muster(unsigned char start)
{
    R r;
    auto* b = reinterpret_cast<unsigned char*>(&r);
    for (std::size_t i = 0; i < sizeof(R); ++i)
        b[i] = static_cast<unsigned char>(start + i * 7 + 1) | 1;
    return r;
}
