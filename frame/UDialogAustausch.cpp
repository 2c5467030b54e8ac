/*
 * Runs the modal exchanges that change a rail, a threaded rod or the intermediate supports, and
 * calculates trial values while a dialog is open. The exchange functions collect pointers to the
 * object's live records and hand them to the dialog, together with a TTrassenSchienenPruefung when
 * a route is given. That check finds its object by comparing record addresses, so the pointers
 * must lead to the records of the route's own objects, not to copies. Its Pruefen borrows the
 * route's result for one calculation.
 */
#include "frame/UDialogAustausch.h"

#include "platform/KvError.h"
#include "base/Sprachauswahl.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URahmenObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "model/UInterfaces.h"

#include <new>

// --- live check ------------------------------------------------------------------------------

TTrassenSchienenPruefung::TTrassenSchienenPruefung(TTrasse& T, const TSchieneDaten* Schiene,
                                                   const TGewindestabDaten* Gewindestab)
    : Trasse(T), Wurzel(TrassenWurzel(T))
{
    bool Gefunden = false;
    if (Wurzel != nullptr) {
        auto* S = Supports<IBefSchiene>(Wurzel);
        auto* G = Supports<IBefGewindestab>(Wurzel);
        // Identity counts here, not content: two beams with equal rail data still have records at
        // different addresses. A match leaves Traeger null, which IstBefestigung reports as the
        // fixing itself.
        if ((Schiene != nullptr && S != nullptr && &S->GetSchieneDaten() == Schiene)
            || (Gewindestab != nullptr && G != nullptr && &G->GetGewindestabDaten() == Gewindestab)) {
            Gefunden = true;
        } else if (Schiene != nullptr) {
            // Only rails are looked for among the beams; a rod that is not the root's own ends in
            // the exception below.
            for (int i = 0; i < Wurzel->TraegerCount() && !Gefunden; ++i) {
                TTraeger* Tr = Wurzel->GetTraeger(i);
                if (&Tr->GetSchieneDaten() == Schiene) {
                    Traeger = Tr;
                    Gefunden = true;
                }
            }
        }
    }
    if (!Gefunden)
        throw EKolvanti("Es wurde kein zu konfigurierendes Objekt gefunden!");
}

void TTrassenSchienenPruefung::SchieneGeaendert()
{
    if (Traeger != nullptr)
        Traeger->UpdateSchiebeelementMaske();
}

bool TTrassenSchienenPruefung::Pruefen(TSchienenPruefWerte& Werte, QString& Fehler)
{
    // Reset first, so that a check that throws midway does not leave the values of an earlier call
    // in Werte.
    Werte = TSchienenPruefWerte{};
    if (Wurzel == nullptr)
        return false;
    // The structure is calculated into a result of its own, which the
    // objects read while their values are taken; afterwards the route has
    // its own result (and state) back, whatever happened.
    t_Gesamtbefestigung Alt = Trasse.Ergebnis;
    // State and message must be read before SetBerechnet(true) below changes the route's state.
    const bool AltBerechnet = Trasse.IstBerechnet();
    const QString AltFehler = Trasse.GetBerechnungsfehler();
    auto Zurueck = [&] {
        if (!AltFehler.isEmpty()) {
            Trasse.SetBerechnungsfehler(AltFehler);
        } else {
            Trasse.Ergebnis = std::move(Alt);
            Trasse.SetBerechnet(AltBerechnet);
        }
    };
    bool Ok = true;
    try {
        Wurzel->Absolute_Masse_Berechnen();
        t_Gesamtbefestigung Neu;
        // Berechnen fills Neu, so if it throws, Trasse.Ergebnis has not been replaced yet.
        TTrasseRechner(*Wurzel, Trasse.GetMontageArt(), Neu).Berechnen();
        Trasse.Ergebnis = std::move(Neu);
        Trasse.SetBerechnet(true);
        TNachweisWerte W;
        // A beam supplies its beam check, the root its post check; both fill the same
        // TNachweisWerte, so one copying block serves both.
        if (Traeger != nullptr)
            Traeger->GetTraegerNachweis(W);
        else
            Wurzel->GetStielNachweis(W);
        Werte.ZulDurchbiegung = W.ZulDurchbiegung;
        Werte.ZulSpannung = W.ZulSpannung;
        Werte.ZulLast1Laengs = W.ZulLast1Laengs;
        Werte.ZulLast1Quer = W.ZulLast1Quer;
        Werte.ZulLast2Laengs = W.ZulLast2Laengs;
        Werte.ZulLast2Quer = W.ZulLast2Quer;
        Werte.Durchbiegung = W.Durchbiegung;
        Werte.Biegespannung = W.Biegespannung;
        Werte.Normalspannung = W.Normalspannung;
        Werte.Last1Laengs = W.Last1Laengs;
        Werte.Last1Quer = W.Last1Quer;
        Werte.Last2Laengs = W.Last2Laengs;
        Werte.Last2Quer = W.Last2Quer;
    } catch (const std::bad_alloc&) {
        // Running out of memory goes on to the caller instead of becoming a message in Fehler.
        // This handler must stand before the one for std::exception, the base class of bad_alloc,
        // and needs its own Zurueck because the throw skips the call at the end.
        Zurueck();
        throw;
    } catch (const std::exception& e) {
        Fehler = QString::fromStdString(e.what());
        Ok = false;
    }
    Zurueck();
    return Ok;
}

// --- rail and rod ----------------------------------------------------------------------------

namespace {

// Winkel and Klaue are written only for an interface that A supports, so the caller's null remains
// as the mark of an absent record.
void AnschlussRecords(TBefestigungAnschluss* A, TWinkelDaten*& Winkel, TSchraubeDaten*& Klaue)
{
    if (A == nullptr)
        return;
    if (auto* W = Supports<IBefWinkel>(A))
        Winkel = &W->GetWinkelDaten();
    if (auto* K = Supports<IBefKlaue>(A))
        Klaue = &K->GetSchraubeDaten();
}

} // namespace

bool SchieneAustausch(TZeichnungsobjekt& Objekt, TTrasse* Trasse, ISchienenDialogAnzeige& Dialog,
                      const std::function<bool(const QString&)>& Frage)
{
    auto* S = Supports<IBefSchiene>(&Objekt);
    if (S == nullptr)
        throw EKolvanti("TFormZeichnung.Config_Traeger Interface der Schiene nicht hinterlegt");
    TSchienenDialogRecords R;
    R.Schiene = &S->GetSchieneDaten();
    // Copies taken before the dialog, since R.Schiene points to the live record, which holds the
    // new values after OK. If the height goes from 41 to 62 at the same width, Hoehe still holds
    // 41 and Geaendert becomes true.
    const auto Breite = R.Schiene->Breite;
    const auto Hoehe = R.Schiene->Hoehe;
    TSchraubeDaten* Klaue1 = nullptr;
    TSchraubeDaten* Klaue2 = nullptr;
    if (auto* B1 = Supports<IBefestigung1>(&Objekt))
        AnschlussRecords(B1->GetBefestigung1(), R.Winkel1, Klaue1);
    if (auto* B2 = Supports<IBefestigung2>(&Objekt))
        AnschlussRecords(B2->GetBefestigung2(), R.Winkel2, Klaue2);
    R.Klaue1 = Klaue1;
    R.Klaue2 = Klaue2;

    std::unique_ptr<TTrassenSchienenPruefung> Pruefung;
    // Built before the dialog opens: a rail that is not in this route raises here, with nothing
    // shown yet.
    if (Trasse != nullptr)
        Pruefung = std::make_unique<TTrassenSchienenPruefung>(*Trasse, R.Schiene, nullptr);
    if (!Dialog.Zeigen(R, Pruefung.get()))
        return false;

    // With a route, null means that the root's own rail was edited, and the screw step is skipped.
    TTraeger* Traeger = Pruefung ? Pruefung->GetTraeger() : dynamic_cast<TTraeger*>(&Objekt);
    if (Traeger != nullptr) {
        Traeger->UpdateSchiebeelementMaske();
        const bool Geaendert = R.Schiene->Breite != Breite || R.Schiene->Hoehe != Hoehe;
        // The order of the conditions keeps Frage silent unless the section changed and some
        // screws do not fit. A No leaves the screws as they are, and the exchange still counts as
        // done.
        if (Geaendert && Traeger->CountUnpassendeSchrauben() > 0
            && Frage(GetText(943) + QLatin1Char(' ') + GetText(944)))
            Traeger->SchraubenAnpassen();
    }
    return true;
}

bool GewindestabAustausch(TZeichnungsobjekt& Objekt, TTrasse* Trasse, ISchienenDialogAnzeige& Dialog)
{
    auto* G = Supports<IBefGewindestab>(&Objekt);
    if (G == nullptr)
        throw EKolvanti("TFormZeichnung.Config_Traeger Interface der Gewindestange nicht hinterlegt");
    auto* B1 = Supports<IBefestigung1>(&Objekt);
    IBefAnkermutter* M = B1 != nullptr ? Supports<IBefAnkermutter>(B1->GetBefestigung1()) : nullptr;
    if (M == nullptr || M->GetAnkermutterArtNr() == nullptr)
        throw EKolvanti("TFormZeichnung.Config_Traeger Interface der Ankermutter nicht hinterlegt");
    TSchienenDialogRecords R;
    R.Gewindestab = &G->GetGewindestabDaten();
    R.Ankermutter = M->GetAnkermutterArtNr();
    std::unique_ptr<TTrassenSchienenPruefung> Pruefung;
    if (Trasse != nullptr)
        Pruefung = std::make_unique<TTrassenSchienenPruefung>(*Trasse, nullptr, R.Gewindestab);
    return Dialog.Zeigen(R, Pruefung.get());
}

// --- intermediate supports -------------------------------------------------------------------

bool ZwischenauflagerAustausch(TBasicZwischenauflager& Z, IZwischenauflagerDialogAnzeige& Dialog)
{
    auto* Befestigung = dynamic_cast<TBasicDoppelSymBefestigung*>(Z.Owner());
    int Laenge = 0;
    TGewindestabDaten* Stab = nullptr;
    if (Befestigung != nullptr) {
        // For any other kind of owner the dialog gets length 0 and no rod.
        Laenge = Befestigung->ZwischenauflagerVerfuegbareLaenge();
        if (Supports<IBefSchiene>(Befestigung) != nullptr) {
            if (auto* G = Supports<IBefGewindestab>(&Z))
                Stab = &G->GetGewindestabDaten();
        }
    }
    // The choice lands in Neu first, so a Cancel leaves the positions untouched. The rod is handed
    // over as its live record and needs no copying back here.
    std::array<std::int32_t, 2> Neu{};
    if (!Dialog.Zeigen(Z.GetPositionen(), Stab, Laenge, Neu))
        return false;
    Z.GetPositionen() = Neu;
    return true;
}
