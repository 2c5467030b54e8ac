#pragma once
// The number input through which drawing objects let the user edit one whole
// number (a distance, a length). The window side (the number-input dialog)
// installs itself at start; the objects only describe what to ask. Without an
// installed input (tools, tests) nothing is asked and nothing changes.

#include <QString>

#include <cstdint>
#include <optional>

struct TZahlEingabeAnfrage {
    // Minimum and Maximum from a range in millimetres, each rounded to the
    // whole millimetre as the shown value is (half to even).
    void SetBereich(double Min, double Max);

    std::int32_t Wert = 0;           // the value shown at the start
    QString Beschreibung;            // the description above the field; empty = none
    std::int32_t Minimum = 1;        // the dialog's defaults
    std::int32_t Maximum = 2147483646;
    QString Titel;                   // the window title; empty = the dialog's own
    QString Feldname;                // the caption of the field; empty = the dialog's own
};

class IZahlEingabe {
public:
    // Shows the input modally; the entered value on OK, nothing on Cancel.
    virtual std::optional<std::int32_t> Eingeben(const TZahlEingabeAnfrage& Anfrage) = 0;

protected:
    ~IZahlEingabe() = default;
};

// The installed input, or nullptr.
IZahlEingabe* ZahlEingabe();
void SetZahlEingabe(IZahlEingabe* Eingabe);
