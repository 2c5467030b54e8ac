#include "frame/UTrasseDienste.h"

#include "fixings/UBefestigungObj.h"
#include "results/UStuecklisteData.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseObj.h"

#include <exception>
#include <memory>
#include <new>

namespace {

// One parts list of a route: the route stores it through ITrasseStueckliste,
// the list finds the route's structure through IStuecklisteTrasse.
class TTrassenStueckliste final : public ITrasseStueckliste, public IStuecklisteTrasse {
public:
    TTrassenStueckliste(TTrasse& Trasse, bool Bestell) : FTrasse(Trasse)
    {
        if (Bestell)
            FListe = std::make_unique<TStuecklisteBestellData>(this);
        else
            FListe = std::make_unique<TStuecklisteMontageData>(this);
    }

    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override
    {
        FListe->SaveToFile(F, Stream, Section);
    }
    void LoadFromFile(const TLoadSaveIni& Ini, const QString& Section) override { FListe->LoadFromFile(Ini, Section); }
    void SetInTabelle(bool Value) override { FListe->SetInTabelle(Value); }

    TBasicBefestigung* GetStuecklisteBefestigung() override { return TrassenWurzel(FTrasse); }
    TStuecklisteData& Liste() { return *FListe; }

private:
    TTrasse& FTrasse;
    std::unique_ptr<TStuecklisteData> FListe;
};

} // namespace

TBasicBefestigung* TrassenWurzel(TTrasse& Trasse)
{
    ITrasseBefestigung* b = Trasse.GetBefestigung();
    return b ? dynamic_cast<TBasicBefestigung*>(&b->Objekt()) : nullptr;
}

TStuecklisteData* TrassenStueckliste(TTrasse& Trasse, bool Bestell)
{
    auto* l = dynamic_cast<TTrassenStueckliste*>(Bestell ? Trasse.GetBestellData() : Trasse.GetMontageData());
    return l ? &l->Liste() : nullptr;
}

void TrasseDiensteEinrichten()
{
    TTrasseDienste& d = TrasseDienste();
    d.NeueStueckliste = [](TTrasse& Trasse, bool Bestell) -> std::unique_ptr<ITrasseStueckliste> {
        return std::make_unique<TTrassenStueckliste>(Trasse, Bestell);
    };
    // The calculation of a route read from a project file. A route whose
    // statics cannot be calculated is still a sound part of the project: it
    // loads uncalculated and keeps the message, and the other routes load.
    d.Berechnen = [](TTrasse& Trasse) {
        TBasicBefestigung* root = TrassenWurzel(Trasse);
        if (!root)
            return;
        try {
            TTrasseRechner(*root, Trasse.GetMontageArt(), Trasse.Ergebnis).Berechnen();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            Trasse.SetBerechnungsfehler(QString::fromStdString(e.what()));
            return;
        }
        Trasse.SetBerechnet(true);
    };
}
