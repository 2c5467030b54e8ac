#pragma once
// The pipe dialog as the drawing window shows it for a clamp record: loads
// the long-lived dialog with the record, its beam and its side, shows it
// modally and on OK copies the choice back.

#include "frame/UZeichnungSteuerung.h"

class TRohrDialogAnzeige : public IRohrDialogAnzeige {
public:
    bool Zeigen(TRohrbefestigungDaten& Daten, TTraeger* Traeger, std::uint8_t Wachstumsrichtung) override;
};

// The equal-span question (text 951 filled in): true on Yes.
bool RohrStuetzweitenFrage(const QString& Text);
