#include "UTrasseBefestigung.h"

#include "KvError.h"
#include "UBefestigungObj.h"
#include "UKatalogDaten.h"
#include "URahmenObj.h"
#include "URohrBefestigungObj.h"
#include "UTraegerObj.h"

namespace {

IBefestigungsFabrik* Weitere = nullptr;

class TStrukturFabrik : public IBefestigungsFabrik {
public:
    std::unique_ptr<ITrasseBefestigung> Erzeugen(const TBefestigungsParameter& P, TCanvas* Canvas) override
    {
        if (P.Klasse != TBefestigungsKlasse::SchieneDoppelHaengend)
            return Weitere ? Weitere->Erzeugen(P, Canvas) : nullptr;
        return std::make_unique<TBefestigungsAdapter>(std::make_unique<TSchieneDoppelHaengend>(
            P.Name, Canvas, P.Position, static_cast<double>(P.Rahmenabstand), P.Wachstumsrichtung, nullptr));
    }

    void Einrichten(ITrasseBefestigung& Root, const TBefestigungsParameter& P) override
    {
        if (P.Klasse != TBefestigungsKlasse::SchieneDoppelHaengend) {
            if (Weitere)
                Weitere->Einrichten(Root, P);
            return;
        }
        TZeichnungsobjekt* o = &Root.Objekt();
        auto* schiene = Supports<IBefSchiene>(o);
        auto* bef1 = Supports<IBefestigung1>(o);
        auto* winkel = bef1 ? Supports<IBefWinkel>(bef1->GetBefestigung1()) : nullptr;
        PruefeInterface(schiene && winkel);
        TSchieneDaten& s = schiene->GetSchieneDaten();
        s = DefaultSchiene;
        s.Laenge = P.Laenge;
        winkel->GetWinkelDaten() = DefaultWinkel;
    }

    std::unique_ptr<ITrasseBefestigung> CreateFromFile(TBefestigungsKlasse Klasse, TCanvas* Canvas,
                                                       const TLoadSaveIni& Ini, QIODevice* Stream,
                                                       const QString& Section, int From, int To) override
    {
        if (Klasse != TBefestigungsKlasse::SchieneDoppelHaengend)
            return Weitere ? Weitere->CreateFromFile(Klasse, Canvas, Ini, Stream, Section, From, To) : nullptr;
        return std::make_unique<TBefestigungsAdapter>(std::unique_ptr<TBasicBefestigung>(
            TSchieneDoppelHaengend::CreateFromFile(Canvas, Ini, Stream, Section, From, To)));
    }
};

} // namespace

void PruefeInterface(bool Ok)
{
    if (!Ok)
        throw EKolvanti("Die erzeugte Befestigung unterstützt das falsche Interface");
}

IBefestigungsFabrik& StrukturFabrik()
{
    static TStrukturFabrik fabrik;
    return fabrik;
}

void SetWeitereBefestigungen(IBefestigungsFabrik* Fabrik) { Weitere = Fabrik; }

TBefestigungsAdapter::TBefestigungsAdapter(std::unique_ptr<TBasicBefestigung> Root) : root_(std::move(Root)) {}

TBefestigungsAdapter::~TBefestigungsAdapter() = default;

TZeichnungsobjekt& TBefestigungsAdapter::Objekt() { return *root_; }

void TBefestigungsAdapter::SetTrasse(TTrasse* Trasse) { root_->SetTrasse(Trasse); }

void TBefestigungsAdapter::Invalidate() { root_->Invalidate(); }

void TBefestigungsAdapter::Absolute_Masse_Berechnen() { root_->Absolute_Masse_Berechnen(); }

void TBefestigungsAdapter::Neuzeichnen(int Flags) { root_->Neuzeichnen(Flags); }

std::vector<TZeichnungsobjekt*> TBefestigungsAdapter::ZeichnungsObjekte()
{
    std::vector<TZeichnungsobjekt*> out{root_.get()};
    for (TTraeger* t : root_->GetTraegerListe()) {
        out.push_back(t);
        for (TRohrBefestigung* s : t->GetSchellen())
            out.push_back(s);
    }
    return out;
}

bool TBefestigungsAdapter::IstEinzelbefestigung() const
{
    return dynamic_cast<const TBasicEinzelBefestigung*>(root_.get()) != nullptr;
}
