/*
 * Gathers what the printed documents need from a project: cover sheet data, header values, result
 * sources, parts lists and the options that tell which routes can be printed. The anchor functions
 * set up a pool with one route's loads and turn configuration errors into a message, so that a
 * failed check can be printed or counted as not passed. The anchors they return are pointers into
 * shared pools, whose loads are those of the route configured last; a route's anchor must
 * therefore be used before the next route is set up.
 */
#include "frame/UDruckProjekt.h"

#include "platform/KvDateTime.h"
#include "platform/KvError.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "results/UStuecklisteData.h"
#include "frame/UAnkerKonfiguration.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseErgebnisQuelle.h"
#include "frame/UTrasseObj.h"

namespace {

TDeckblattAdresse Adresse(const TAdressData& a)
{
    TDeckblattAdresse d;
    d.Name1 = a.Name1;
    d.Name2 = a.Name2;
    d.Strasse = a.Strasse;
    d.Plz = a.Plz;
    d.Ort = a.Ort;
    d.Telefon = a.Telefon;
    d.Fax = a.Fax;
    d.Email = a.Email;
    d.Ansprechpartner = a.Ansprechpartner;
    d.Mobil = a.Mobil;
    d.Zusatz = a.Zusatz;
    return d;
}

TPrevievHeaderList Kopf(const TProjektData& D)
{
    return {D.Nr, D.Bezeichnung, D.Abschnitt, D.TrasseBezeichnung, D.Bearbeiter.Name1};
}

// A route's source while the print document is written. The route's pages
// are written one after the other, so the anchor pool, which holds one
// route's loads, is set up for the route once, when its first page asks for
// the anchor, and not again for every beam and post.
class TDruckQuelle : public TTrasseErgebnisQuelle {
public:
    using TTrasseErgebnisQuelle::TTrasseErgebnisQuelle;

    TAnker* Anker() const override { return Geholt().Anker; }
    QString AnkerFehler() const override { return Geholt().Fehler; }

private:
    // Both getters come through here, so whichever is asked first does the work for both. The
    // cache members are mutable because the getters are const.
    const TTrassenAnker& Geholt() const
    {
        // A flag of its own is needed, as a null anchor with an empty message is a valid result
        // too and would otherwise be determined again at each call.
        if (!FAnkerGeholt) {
            FAnker = TrassenAnkerNachweis(Trasse());
            FAnkerGeholt = true;
        }
        return FAnker;
    }

    mutable TTrassenAnker FAnker;
    mutable bool FAnkerGeholt = false;
};

} // namespace

// Reads only; the const_cast is there because TrassenWurzel takes a non-const route.
TDeckblattDaten TrassenDeckblatt(const TTrasse& Trasse)
{
    const TProjektData& p = Trasse.ProjektData;
    TDeckblattDaten d;
    d.Kunde = Adresse(p.Kunde);
    d.Bearbeiter = Adresse(p.Bearbeiter);
    d.Bauherr = Adresse(p.Bauherr);
    d.Nr = p.Nr;
    d.Bezeichnung = p.Bezeichnung;
    d.Abschnitt = p.Abschnitt;
    d.TrasseBezeichnung = p.TrasseBezeichnung;
    d.Zusatz = p.Zusatz;
    // A stored 0.0 means no edit date, and d.LastEdit keeps its default.
    if (p.LastEdit != 0.0)
        d.LastEdit = NumberToDateTime(p.LastEdit).date();
    TBasicBefestigung* wurzel = TrassenWurzel(const_cast<TTrasse&>(Trasse));
    if (!wurzel)
        return d;
    // Each beam adds a list, even an empty one, so the index in d.Traeger matches the beam's place
    // in the fixing. Three beams with 2, 0 and 1 clamps give lists of these sizes.
    for (TTraeger* traeger : wurzel->GetTraegerListe()) {
        std::vector<TDeckblattRohr> rohre;
        if (traeger)
            for (int k = 0; k < traeger->SchellenCount(); ++k) {
                const TRohrBefestigung* s = traeger->GetSchelle(k);
                if (!s)
                    continue;
                const TRohrbefestigungDaten& r = s->GetDaten();
                TDeckblattRohr rohr;
                rohr.Typ = r.Rohr.HerstellerLg.Text();
                rohr.Aussendurchmesser = s->GetAussendurchmesser();
                rohr.Isoliert = bool(r.Daemmung.Vorhanden);
                rohr.Last = double(r.Last);
                rohr.Stuetzweite = double(r.Stuetzweite);
                rohr.Abstand = s->GetRelativ().X;
                rohre.push_back(rohr);
            }
        d.Traeger.push_back(std::move(rohre));
    }
    return d;
}

// Without a pool or a root the result stays empty, which is not an error. If the configuration
// raises, Fehler is set and no anchor has been assigned; if only Urteil raises, Anker and Fehler
// are both set, so callers must look at Fehler first.
TTrassenAnker TrassenAnkerNachweis(const TTrasse& Trasse)
{
    TTrassenAnker R;
    TAnkerPool* pool = DatMod ? DatMod->AnkerPool() : nullptr;
    TBasicBefestigung* wurzel = TrassenWurzel(const_cast<TTrasse&>(Trasse));
    if (!pool || !wurzel)
        return R;
    // the pool holds one route's loads: this route's, also when the pages
    // of a route other than the one last shown are written
    try {
        AnkerPoolKonfigurieren(*pool, *wurzel, Trasse.Ergebnis);
        const int index = pool->IndexOf(wurzel->GetArtNrAnker());
        // An article number without a valid place in the pool gives no anchor rather than an
        // error.
        R.Anker = index >= 0 && index < pool->Count() ? pool->Items(index) : nullptr;
        if (R.Anker)
            R.Anker->Urteil();  // raises when the loads cannot be checked
    } catch (const EKolvanti& e) {
        R.Fehler = QString::fromUtf8(e.what());  // a check that cannot be made is not passed
    }
    return R;
}

TAnker* TrassenAnker(const TTrasse& Trasse)
{
    return TrassenAnkerNachweis(Trasse).Anker;
}

TAnkerPool& StabankerPool()
{
    // Created at the first call and kept until the program ends; the database name is read only
    // that once. Being separate from DatMod's pool, it lets the rods be checked without
    // overwriting the loads of the route's main anchors.
    static TAnkerPool Pool(TDatMod::GetDatabaseName());
    return Pool;
}

TTrassenStabanker TrassenStabanker(const TTrasse& Trasse)
{
    TTrassenStabanker R;
    TBasicBefestigung* wurzel = TrassenWurzel(const_cast<TTrasse&>(Trasse));
    if (!DatMod || !wurzel)
        return R;
    try {
        R.Stab = StabankerPruefen(StabankerPool(), *wurzel, Trasse.Ergebnis);
    } catch (const EKolvanti& e) {
        R.Fehler = QString::fromUtf8(e.what());
    }
    return R;
}

bool TrassenAnkerBestanden(const TTrasse& Trasse)
{
    const TTrassenAnker A = TrassenAnkerNachweis(Trasse);
    // A route without an anchor passes this part if there is no message; the rods' result then
    // decides alone. The verdict is taken before the rods are checked.
    const bool Bestanden = A.Fehler.isEmpty() && (!A.Anker || A.Anker->Urteil().Erfuellt());
    return TrassenStabanker(Trasse).Bestanden() && Bestanden;
}

// --- TDruckProjekt -----------------------------------------------------------------

TDruckProjekt::TDruckProjekt(TProjekt& Projekt) : FProjekt(Projekt) {}

TDruckProjekt::~TDruckProjekt() = default;

int TDruckProjekt::TrassenCount() const
{
    return FProjekt.TrassenCount();
}

std::unique_ptr<TPrintOption> TDruckProjekt::CreatePrintOptions()
{
    return FProjekt.CreatePrintOptions();
}

QString TDruckProjekt::FileName() const
{
    return FProjekt.GetFileName();
}

TPrevievHeaderList TDruckProjekt::Kopfwerte(int Trasse) const
{
    // A negative index stands for the project as a whole, whose own data then fill the header.
    if (Trasse < 0)
        return Kopf(FProjekt.ProjektData);
    return Kopf(FProjekt.GetTrasse(Trasse)->ProjektData);
}

void TDruckProjekt::SetActiveTrasse(int Index)
{
    FProjekt.SetTrasseAktiv(FProjekt.GetTrasse(Index));
}

const IErgebnisQuelle& TDruckProjekt::ErgebnisQuelle(int Index) const
{
    // One source is kept per route, so the anchor it has cached serves all pages that ask through
    // it.
    auto& quelle = FQuellen[Index];
    if (!quelle)
        quelle = std::make_unique<TDruckQuelle>(*FProjekt.GetTrasse(Index));
    return *quelle;
}

const TStuecklisteData* TDruckProjekt::GenerierteStueckliste(int Index, bool Bestell)
{
    // A route without a parts list gives null, which the caller must expect.
    TStuecklisteData* liste = TrassenStueckliste(*FProjekt.GetTrasse(Index), Bestell);
    if (!liste)
        return nullptr;
    // from the route's present structure; the user's additions and
    // corrections stay, and the list's view writes its table anew
    liste->Generate(nullptr);
    return liste;
}

// --- TProjekt's print commands ----------------------------------------------------------

std::unique_ptr<TPrintOption> TProjekt::CreatePrintOptions()
{
    auto options = std::make_unique<TPrintOption>(TrassenCount());
    for (int i = 0; i < TrassenCount(); ++i) {
        TTrasse* trasse = GetTrasse(i);
        TTrasseOptions rec;
        rec.Name = trasse->GetCaption();
        // Must run before IstBerechnet is read below, so that the check sees the route as this
        // call leaves it.
        if (const auto& aktualisieren = TrasseDienste().Aktualisieren)
            aktualisieren(*trasse);
        bool geprueft = false;
        // The conditions run from left to right: a route without a root or a calculation is never
        // checked, and the anchors are looked at only after CheckStatus has passed. Anything short
        // of a full pass marks the route as DruckNichtVerfuegbar.
        if (TBasicBefestigung* wurzel = TrassenWurzel(*trasse); wurzel && trasse->IstBerechnet())
            geprueft = TTrasseRechner(*wurzel, trasse->GetMontageArt(), trasse->Ergebnis).CheckStatus()
                       && TrassenAnkerBestanden(*trasse);
        rec.Options = geprueft ? 0 : DruckNichtVerfuegbar;
        options->SetPrintOptions(i, rec);
    }
    return options;
}

bool TProjekt::Print()
{
    bool gedruckt = false;
    {
        // The inner block ends the print objects, with their cached sources, before the drawing is
        // shown again. printObj holds a pointer to druck, so druck must be declared first to be
        // destroyed last.
        TDruckProjekt druck(*this);
        TPrintObj printObj(&druck);
        gedruckt = printObj.Print();
    }
    // Runs whether or not anything was printed.
    if (const auto& zeigen = ProjektDienste().ZeichnungZeigen)
        zeigen();
    return gedruckt;
}
