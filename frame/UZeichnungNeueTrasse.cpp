/*
 * Builds a new route with the default structure of its mounting type and fills in the matching
 * records. NeueTrasseAnlegen adds the route to the project, creates the root, attaches the beams
 * and then calls StandardDatensaetze, which needs both root and beams in place. The records come
 * from dialogs that run without display. Parts are found by interface queries, so one that lacks
 * an interface is passed as nullptr or skipped.
 */
#include "frame/UZeichnungNeueTrasse.h"

#include "platform/KvError.h"
#include "common/TypeDefKoord.h"
#include "fixings/UBefestigungObj.h"
#include "model/UInterfaces.h"
#include "frame/UProjektObj.h"
#include "fixings/UStrukturDialoge.h"
#include "fixings/UTraegerObj.h"
#include "model/UZeichnungsObj.h"

namespace {

// Wachstumsrichtung of every beam of a new route.
constexpr std::uint8_t BalkenRichtung = 1;

TBasicBefestigung* Wurzel(TTrasse& Trasse)
{
    ITrasseBefestigung* B = Trasse.GetBefestigung();
    return B ? dynamic_cast<TBasicBefestigung*>(&B->Objekt()) : nullptr;
}

// These codes must match the cases of the switch in NeueTrasseAnlegen: a type accepted here
// without a case there would end up without a root. Types 6, 9 and 10 are refused.
bool HatStandardStruktur(TMontageArt Art)
{
    return Art <= 5 || Art == 7 || Art == 8;
}

// The angle, or else the claw, of an end connection.
void Anschluss(TBefestigungAnschluss* A, TWinkelDaten*& Winkel, TSchraubeDaten*& Klaue)
{
    // Both pointers are cleared first, so at most one is set afterwards, and neither when the
    // connection is of another kind.
    Winkel = nullptr;
    Klaue = nullptr;
    if (auto* W = Supports<IBefWinkel>(A))
        Winkel = &W->GetWinkelDaten();
    else if (auto* K = Supports<IBefKlaue>(A))
        Klaue = &K->GetSchraubeDaten();
}

TBefestigungAnschluss* Anschluss1(TZeichnungsobjekt* O)
{
    auto* B = Supports<IBefestigung1>(O);
    return B ? B->GetBefestigung1() : nullptr;
}

TBefestigungAnschluss* Anschluss2(TZeichnungsobjekt* O)
{
    auto* B = Supports<IBefestigung2>(O);
    return B ? B->GetBefestigung2() : nullptr;
}

void WurzelDatensaetze(ISchienenDialogOhneAnzeige& Dialog, TBasicBefestigung& Root)
{
    auto* S = Supports<IBefSchiene>(&Root);
    TBefestigungAnschluss* A1 = Anschluss1(&Root);
    TBefestigungAnschluss* A2 = Anschluss2(&Root);
    auto* W1 = Supports<IBefWinkel>(A1);
    auto* K1 = Supports<IBefKlaue>(A1);
    auto* W2 = Supports<IBefWinkel>(A2);
    auto* K2 = Supports<IBefKlaue>(A2);
    // The argument order is rail, threaded rod, angles of ends 1 and 2, claws of ends 1 and 2,
    // anchor nut. A nullptr marks a part this root does not have.
    Dialog.DatenErgaenzen(S ? &S->GetSchieneDaten() : nullptr, nullptr, W1 ? &W1->GetWinkelDaten() : nullptr,
                          W2 ? &W2->GetWinkelDaten() : nullptr, K1 ? &K1->GetSchraubeDaten() : nullptr,
                          K2 ? &K2->GetSchraubeDaten() : nullptr, nullptr);
}

void GewindestabDatensaetze(ISchienenDialogOhneAnzeige& Dialog, TBasicBefestigung& Root)
{
    auto* G = Supports<IBefGewindestab>(&Root);
    auto* M = Supports<IBefAnkermutter>(Anschluss1(&Root));
    Dialog.DatenErgaenzen(nullptr, G ? &G->GetGewindestabDaten() : nullptr, nullptr, nullptr, nullptr, nullptr,
                          M ? M->GetAnkermutterArtNr() : nullptr);
}

// The first beam's records from the dialog, copied into every further beam.
void TraegerDatensaetze(ISchienenDialogOhneAnzeige& Dialog, TBasicBefestigung& Root)
{
    if (Root.TraegerCount() == 0)
        return;
    TTraeger* Erster = Root.GetTraeger(0);
    TWinkelDaten* W1 = nullptr;
    TWinkelDaten* W2 = nullptr;
    TSchraubeDaten* K1 = nullptr;
    TSchraubeDaten* K2 = nullptr;
    Anschluss(Erster->GetBefestigung1(), W1, K1);
    Anschluss(Erster->GetBefestigung2(), W2, K2);
    Dialog.DatenErgaenzen(&Erster->GetSchieneDaten(), nullptr, W1, W2, K1, K2, nullptr);
    // The dialog is asked once, for the first beam, so all beams start with equal records. In type
    // 0 with its three beams, two receive copies.
    for (int i = 1; i < Root.TraegerCount(); ++i) {
        TTraeger* T = Root.GetTraeger(i);
        T->GetSchieneDaten() = Erster->GetSchieneDaten();
        TWinkelDaten* TW1 = nullptr;
        TWinkelDaten* TW2 = nullptr;
        TSchraubeDaten* TK1 = nullptr;
        TSchraubeDaten* TK2 = nullptr;
        Anschluss(T->GetBefestigung1(), TW1, TK1);
        Anschluss(T->GetBefestigung2(), TW2, TK2);
        // A record is copied only if both beams have the same kind of connection at that end;
        // otherwise the further beam keeps its own.
        if (TW1 && W1)
            *TW1 = *W1;
        if (TK1 && K1)
            *TK1 = *K1;
        if (TW2 && W2)
            *TW2 = *W2;
        if (TK2 && K2)
            *TK2 = *K2;
    }
}

}  // namespace

TTrasse* NeueTrasseAnlegen(TProjekt& Projekt, TMontageArt MontageArt, const QString& Name,
                           const QString& Abschnitt, const TNeueTrasseVorgaben& V)
{
    // Checked before AddTrasse, so a refused type leaves the project unchanged.
    if (!HatStandardStruktur(MontageArt))
        throw EKolvanti("Montageart noch nicht hinterlegt");
    TTrasse* Trasse = Projekt.AddTrasse(Name, Abschnitt);
    {
        Trasse->SetMontageArt(MontageArt);
        switch (MontageArt) {
        case 0:
        case 1:
        case 2:
            // The post length is 650, 450 or 250 for types 0, 1 and 2. That is 50 more than the
            // height of the last beam added below, at 600, 400 or 200; the rod lengths of types 3
            // and 4 follow the same rule.
            Trasse->CreateSchieneDoppelHaengend(V.TrassenNamen[0], Koord(150, 50), 750, 650 - 200 * MontageArt, 3);
            break;
        case 3:
        case 4:
            Trasse->CreateGewindestabDoppel(V.WurzelNamen[0], Koord(250, 50), 750, MontageArt == 3 ? 450 : 250);
            break;
        case 5:
            Trasse->CreateDirektDoppel(V.WurzelNamen[1], Koord(250, 50), 750);
            break;
        case 7:
            Trasse->CreateSchieneSchieneDirekt(V.WurzelNamen[2], Koord(50, 50), 500, 3);
            break;
        case 8:
            Trasse->CreateSchieneEinzelHorizontal(V.WurzelNamen[3], Koord(50, 250), 3);
            break;
        default:
            break;
        }
        TBasicBefestigung* Root = Wurzel(*Trasse);
        if (!Root)
            throw EKolvanti("Montageart nicht definiert");
        // levels of the type: 3, 2, 1 for the suspended frames, 2 or 1 on rods, else 1
        int Ebenen = 1;
        if (MontageArt <= 2)
            Ebenen = 3 - MontageArt;
        else if (MontageArt == 3)
            Ebenen = 2;
        const int Hoehe0 = MontageArt == 8 ? 0 : 200;
        // Level k takes name k + 1, because name 0 belongs to the root of the suspended frames,
        // and its height grows by 200 per level. Type 3 therefore gets beams at 200 and 400, while
        // the single beam of type 8 sits at 0. Type 5 has no upper button.
        for (int k = 0; k < Ebenen; ++k) {
            IZeichnungsButton* Oben = MontageArt == 5 ? nullptr : V.Buttons[static_cast<std::size_t>(k)][0];
            IZeichnungsButton* Unten = V.Buttons[static_cast<std::size_t>(k)][1];
            Root->AddTraeger(V.TrassenNamen[static_cast<std::size_t>(k + 1)], Hoehe0 + 200 * k, BalkenRichtung, Oben,
                             Unten);
        }
        StandardDatensaetze(*Trasse);
    }
    return Trasse;
}

void StandardDatensaetze(TTrasse& Trasse)
{
    ISchienenDialogOhneAnzeige* Dialog = ISchienenDialogOhneAnzeige::Instance();
    TBasicBefestigung* Root = Wurzel(Trasse);
    if (!Root)
        return;
    const TMontageArt Art = Trasse.GetMontageArt();
    if (Dialog) {
        // Types 3 and 4 have a rod and nut at the root instead of a rail. For types 5 and 8 no
        // root records are requested, just those of the beams.
        if (Art == 3 || Art == 4)
            GewindestabDatensaetze(*Dialog, *Root);
        else if (Art != 5 && Art != 8)
            WurzelDatensaetze(*Dialog, *Root);
        TraegerDatensaetze(*Dialog, *Root);
    }
    // The rod of a rail frame's intermediate support gets its catalogue
    // record (thread, permitted stresses) now, as its dialog would give it,
    // not only once the dialog is opened; its length is the posts' (the
    // record follows them by itself).
    if (auto* ZD = IZwischenauflagerDialogOhneAnzeige::Instance()) {
        auto* ZI = Supports<IZwischenauflager>(Root);
        auto* Z = ZI != nullptr ? dynamic_cast<TZwischenauflGewinde*>(ZI->GetZwischenauflager()) : nullptr;
        // A root that has a threaded rod of its own is left out here. The present record goes into
        // the call and is replaced by the result.
        if (Z != nullptr && Supports<IBefGewindestab>(Root) == nullptr) {
            TGewindestabDaten& G = Z->GetGewindestabDaten();
            G = ZD->GewindestabNeu(Z->GetPositionen(), G, 0);
        }
    }
    // Comes last, once the beam's records are filled in, and also runs when no dialog is
    // registered.
    if (Art == 8 && Root->TraegerCount() > 0) {
        if (auto* P = Supports<IPositionierung>(Root->GetTraeger(0)))
            P->PositionKorrigieren();
    }
}
