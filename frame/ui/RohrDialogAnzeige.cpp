/*
 * Fills the pipe dialog from the record, runs it modally and reads the choice back only when
 * ShowModal returns 1; without a dialog the answer is false, the same as for a cancel.
 */
#include "frame/ui/RohrDialogAnzeige.h"

#include "catalogue/ui/UToolRohr.h"
#include "common/MessageVarnik.h"
#include "fixings/RohrDialogOhneAnzeige.h"

bool TRohrDialogAnzeige::Zeigen(TRohrbefestigungDaten& Daten, TTraeger* Traeger, std::uint8_t Wachstumsrichtung)
{
    if (!FormRohr)
        return false;
    FormRohr->SetOhneAnzeige(false);
    FormRohr->Init(Daten, RohrKontextVon(Traeger), Wachstumsrichtung);
    if (FormRohr->ShowModal() != 1)
        return false;
    FormRohr->GetRohrDaten(Daten);
    return true;
}

bool RohrStuetzweitenFrage(const QString& Text)
{
    return TranslatedMessageDlg(Text, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == mrYes;
}
