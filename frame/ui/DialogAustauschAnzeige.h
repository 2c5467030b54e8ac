#pragma once
// The rail dialog and the intermediate-support dialog as the drawing window
// shows them for its exchanges (frame/UDialogAustausch.h).

#include "frame/UDialogAustausch.h"

class QWidget;

class TSchienenDialogAnzeige : public ISchienenDialogAnzeige {
public:
    bool Zeigen(const TSchienenDialogRecords& Records, ISchienenPruefung* Pruefung) override;
};

class TZwischenauflagerDialogAnzeige : public IZwischenauflagerDialogAnzeige {
public:
    explicit TZwischenauflagerDialogAnzeige(QWidget* Owner) : Owner(Owner) {}
    bool Zeigen(const std::array<std::int32_t, 2>& Positionen, TGewindestabDaten* Gewindestab, int Laenge,
                std::array<std::int32_t, 2>& Ergebnis) override;

private:
    QWidget* Owner;
};

// A confirmation with Yes and No: true on Yes.
bool JaNeinFrage(const QString& Text);
