/*
 * Shows modal dialogs for callers that know only the exchange interfaces, and hands results back
 * only on OK. The rail dialog is a shared form that is filled, shown and read out, while the
 * supports dialog is built anew for each call.
 */
#include "frame/ui/DialogAustauschAnzeige.h"

#include "catalogue/ui/UAuswahlMontageschiene.h"
#include "catalogue/ui/UConfigZwischenauflager.h"
#include "common/MessageVarnik.h"
#include "base/ui/StartForm.h"

#include <QCoreApplication>

bool TSchienenDialogAnzeige::Zeigen(const TSchienenDialogRecords& R, ISchienenPruefung* Pruefung)
{
    TFormauswahlMontageschiene* F = FormauswahlMontageschiene;
    if (F == nullptr)
        return false;
    F->Init(R.Schiene, R.Gewindestab, R.Winkel1, R.Winkel2, R.Klaue1, R.Klaue2, Pruefung);
    const int Ergebnis = F->ShowModal();
    if (Ergebnis != 1) {
        // Called on both ways out after Init, since the shared form outlives this call and the
        // check passed to it.
        F->PruefungLoesen();
        return false;
    }
    // A null record marks a part the caller does not want; it is skipped.
    if (R.Schiene)
        F->GetSchiene(*R.Schiene);
    if (R.Winkel1)
        F->GetWinkel1(*R.Winkel1);
    if (R.Winkel2)
        F->GetWinkel2(*R.Winkel2);
    if (R.Klaue1)
        F->GetKlaue1(*R.Klaue1);
    if (R.Klaue2)
        F->GetKlaue2(*R.Klaue2);
    if (R.Gewindestab)
        F->GetGewindestab(*R.Gewindestab);
    if (R.Gewindestab && R.Ankermutter)
        F->GetScrewPackageAnchor(*R.Ankermutter);
    F->PruefungLoesen();
    return true;
}

bool TZwischenauflagerDialogAnzeige::Zeigen(const std::array<std::int32_t, 2>& Positionen,
                                            TGewindestabDaten* Gewindestab, int Laenge,
                                            std::array<std::int32_t, 2>& Ergebnis)
{
    TFormZwischenauflagerConfig Dialog(DialogBesitzer(Owner));
    Dialog.Init(Positionen, Gewindestab, Laenge);
    if (Dialog.ShowModal() != 1)
        return false;
    // Written only after OK, so Cancel leaves the caller's array as it was.
    Ergebnis = Dialog.GetPositionen();
    return true;
}

bool JaNeinFrage(const QString& Text)
{
    // Any answer but Yes counts as no.
    return TranslatedMessageDlg(Text, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == mrYes;
}
