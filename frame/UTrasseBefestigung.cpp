/*
 * Gives the route its fixings: a factory builds or reads the root fixing of a mounting type and
 * returns it inside an adapter, through which the route drives it. A new fixing takes two steps,
 * Erzeugen for the bare object and then Einrichten for interface checks and default records; both
 * switch on the same class value, so the second step must get the parameters of the first. A
 * stored fixing takes one step, because the class's own reader gets the stream and section. The
 * adapter owns the root and mostly forwards calls to it.
 */
#include "frame/UTrasseBefestigung.h"

#include "platform/KvError.h"
#include "fixings/UBefestigungObj.h"
#include "catalogue/UKatalogDaten.h"
#include "fixings/UEinzelBefestigungObj.h"
#include "fixings/UGewindestabObj.h"
#include "fixings/URahmenObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"

namespace {

// Holds no state, so one instance can serve any number of routes. A new mounting type needs a case
// in all three switches: the two creating methods return null for a class they do not list, and
// Einrichten does nothing for it.
class TStrukturFabrik : public IBefestigungsFabrik {
public:
    std::unique_ptr<ITrasseBefestigung> Erzeugen(const TBefestigungsParameter& P, TCanvas* Canvas) override
    {
        std::unique_ptr<TBasicBefestigung> root;
        // Only the three double types take the spacing; the other two constructors are called
        // without it.
        const double abstand = static_cast<double>(P.Rahmenabstand);
        switch (P.Klasse) {
        case TBefestigungsKlasse::SchieneDoppelHaengend:
            root = std::make_unique<TSchieneDoppelHaengend>(P.Name, Canvas, P.Position, abstand, P.Wachstumsrichtung,
                                                            nullptr);
            break;
        case TBefestigungsKlasse::GewindestabDoppel:
            // GewindestabDoppel and DirektDoppel get a fixed 3 here, so P.Wachstumsrichtung has no
            // effect on them.
            root = std::make_unique<TGewindestabDoppel>(P.Name, Canvas, P.Position, abstand, 3, nullptr);
            break;
        case TBefestigungsKlasse::DirektDoppel:
            root = std::make_unique<TDirektDoppel>(P.Name, Canvas, P.Position, abstand, 3, nullptr);
            break;
        case TBefestigungsKlasse::SchieneSchieneDirekt:
            root = std::make_unique<TSchieneSchieneDirekt>(P.Name, Canvas, P.Position, P.Wachstumsrichtung, nullptr);
            break;
        case TBefestigungsKlasse::SchieneEinzelHorizontal:
            root = std::make_unique<TSchieneEinzelHorizontal>(P.Name, Canvas, P.Position, P.Wachstumsrichtung,
                                                              nullptr);
            break;
        }
        // Null instead of an adapter around nothing, because the adapter dereferences its root
        // without a test.
        return root ? std::make_unique<TBefestigungsAdapter>(std::move(root)) : nullptr;
    }

    // The interface checks and default records of each creation routine.
    void Einrichten(ITrasseBefestigung& Root, const TBefestigungsParameter& P) override
    {
        TZeichnungsobjekt* o = &Root.Objekt();
        auto* bef1 = Supports<IBefestigung1>(o);
        TBefestigungAnschluss* anschluss = bef1 ? bef1->GetBefestigung1() : nullptr;
        switch (P.Klasse) {
        case TBefestigungsKlasse::SchieneDoppelHaengend: {
            auto* schiene = Supports<IBefSchiene>(o);
            auto* winkel = Supports<IBefWinkel>(anschluss);
            // The check stands before the first access, so an object of the wrong type raises
            // before a record is touched.
            PruefeInterface(schiene && winkel);
            TSchieneDaten& s = schiene->GetSchieneDaten();
            // The default record is assigned whole, so the length must follow it; in the other
            // order P.Laenge would be overwritten.
            s = DefaultSchiene;
            s.Laenge = P.Laenge;
            winkel->GetWinkelDaten() = DefaultWinkel;
            break;
        }
        case TBefestigungsKlasse::GewindestabDoppel: {
            auto* stab = Supports<IBefGewindestab>(o);
            auto* mutter = Supports<IBefAnkermutter>(anschluss);
            PruefeInterface(stab && mutter);
            TGewindestabDaten& g = stab->GetGewindestabDaten();
            g = DefaultGewindestab;
            g.Laenge = P.Laenge;
            *mutter->GetAnkermutterArtNr() = DefaultScrewPackageAnchor;
            break;
        }
        case TBefestigungsKlasse::DirektDoppel:
            // This type has no interface to check and no record to preset.
            break;
        case TBefestigungsKlasse::SchieneSchieneDirekt: {
            auto* schiene = Supports<IBefSchiene>(o);
            // The anchor interface is only checked; no anchor default is written here.
            PruefeInterface(schiene && Supports<IBefAnker>(anschluss));
            TSchieneDaten& s = schiene->GetSchieneDaten();
            s = DefaultSchiene;
            s.Laenge = P.Laenge;
            break;
        }
        case TBefestigungsKlasse::SchieneEinzelHorizontal:
            PruefeInterface(Supports<IBefAnker>(anschluss) != nullptr);
            break;
        }
    }

    // The class must be known beforehand, since it selects the reader. Do not run Einrichten on
    // the result: it would replace the records just read with defaults.
    std::unique_ptr<ITrasseBefestigung> CreateFromFile(TBefestigungsKlasse Klasse, TCanvas* Canvas,
                                                       const TLoadSaveIni& Ini, QIODevice* Stream,
                                                       const QString& Section, int From, int To) override
    {
        std::unique_ptr<TBasicBefestigung> root;
        switch (Klasse) {
        case TBefestigungsKlasse::SchieneDoppelHaengend:
            root.reset(TSchieneDoppelHaengend::CreateFromFile(Canvas, Ini, Stream, Section, From, To));
            break;
        case TBefestigungsKlasse::GewindestabDoppel:
            root.reset(TGewindestabDoppel::CreateFromFile(Canvas, Ini, Stream, Section, From, To));
            break;
        case TBefestigungsKlasse::DirektDoppel:
            root.reset(TDirektDoppel::CreateFromFile(Canvas, Ini, Stream, Section, From, To));
            break;
        case TBefestigungsKlasse::SchieneSchieneDirekt:
            root.reset(TSchieneSchieneDirekt::CreateFromFile(Canvas, Ini, Stream, Section, From, To));
            break;
        case TBefestigungsKlasse::SchieneEinzelHorizontal:
            root.reset(TSchieneEinzelHorizontal::CreateFromFile(Canvas, Ini, Stream, Section, From, To));
            break;
        }
        return root ? std::make_unique<TBefestigungsAdapter>(std::move(root)) : nullptr;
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
    // Built on the first call and kept until the program ends.
    static TStrukturFabrik fabrik;
    return fabrik;
}

// Takes ownership; Root must not be null.
TBefestigungsAdapter::TBefestigungsAdapter(std::unique_ptr<TBasicBefestigung> Root) : root_(std::move(Root)) {}

// Defined here because the header only declares TBasicBefestigung, and deleting the root needs the
// complete type.
TBefestigungsAdapter::~TBefestigungsAdapter() = default;

TZeichnungsobjekt& TBefestigungsAdapter::Objekt() { return *root_; }

void TBefestigungsAdapter::SetTrasse(TTrasse* Trasse) { root_->SetTrasse(Trasse); }

void TBefestigungsAdapter::Invalidate() { root_->Invalidate(); }

void TBefestigungsAdapter::Absolute_Masse_Berechnen() { root_->Absolute_Masse_Berechnen(); }

void TBefestigungsAdapter::Neuzeichnen(int Flags) { root_->Neuzeichnen(Flags); }

// Lists the root, then each beam directly followed by its clamps: beams A and B with two clamps on
// A give root, A, both clamps, B. The pointers are not owned and hold only while those objects
// exist.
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
    // Tests the root's type, so classes derived from TBasicEinzelBefestigung count too.
    return dynamic_cast<const TBasicEinzelBefestigung*>(root_.get()) != nullptr;
}
