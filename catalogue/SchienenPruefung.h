#pragma once
// The live check of the rail dialog: while the user changes the rail, its
// ends or the threaded rod, the object being configured is calculated again
// with the records as they stand, and the dialog shows permitted and actual
// deflection, stress and support loads. The catalogue side owns the
// interface; the drawing window installs an implementation that calculates
// the route's structure without replacing the route's own result.

#include <QString>

// The values of one check: permitted and actual.
struct TSchienenPruefWerte {
    double ZulDurchbiegung = 0.0;  // mm
    double ZulSpannung = 0.0;      // N/mm²
    double ZulLast1Laengs = 0.0;   // N
    double ZulLast1Quer = 0.0;
    double ZulLast2Laengs = 0.0;
    double ZulLast2Quer = 0.0;
    double Durchbiegung = 0.0;
    double Biegespannung = 0.0;
    double Normalspannung = 0.0;
    double Last1Laengs = 0.0;
    double Last1Quer = 0.0;
    double Last2Laengs = 0.0;
    double Last2Quer = 0.0;
};

class ISchienenPruefung {
public:
    virtual ~ISchienenPruefung() = default;
    // True when the configured object is the fixing's post (the dialog's
    // caption then says so), false for a beam.
    virtual bool IstBefestigung() const = 0;
    // The rail record changed: the beam recomputes its rail flags.
    virtual void SchieneGeaendert() = 0;
    // Calculates with the current records. False with the message when the
    // calculation fails.
    virtual bool Pruefen(TSchienenPruefWerte& Werte, QString& Fehler) = 0;
};

// One value pair as the dialog shows it.
struct TPruefZeile {
    QString Zul;       // permitted, "" when there is none
    QString Vorh;      // actual
    QString Prozent;   // actual / permitted * 100, "-" without a permitted value
    bool Ueberschritten = false;  // actual above permitted: shown in red
    QString Hint;      // the HTML hint of the row
};

// What the lower part of the rail dialog shows.
struct TPruefAnzeige {
    TPruefZeile Durchbiegung;
    TPruefZeile Spannung;
    TPruefZeile Auflager1;
    TPruefZeile Auflager2;
    QString Fehler;   // the message of a failed calculation; the rows are then empty
};

namespace SchienenPruefung {
// The rows for the values: two decimals; the stress is the larger of bending
// and normal stress; a support shows the direction with the larger ratio
// actual / permitted and is empty when both permitted loads are zero.
TPruefAnzeige Anzeige(const TSchienenPruefWerte& W);
// The rows of a failed calculation: every value "-", the message kept.
TPruefAnzeige FehlerAnzeige(const QString& Fehler);
} // namespace SchienenPruefung
