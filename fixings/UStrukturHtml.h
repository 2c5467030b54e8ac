#pragma once
// Pieces of the status-bar HTML that the structure objects build: numbers with
// two decimals, the red and green colour tags, the caption with its two
// pictures, percentages and check answers.

#include "common/UNachweis.h"

#include <QString>

namespace StrukturHtml {

inline const QString RotTag = QStringLiteral("<FONT color=\"#FF0000\">");
inline const QString GruenTag = QStringLiteral("<FONT color=\"#008000\">");

// Fixed-point with two decimals (precision 7) and the system's decimal
// separator: 1234.5 -> "1234.50"; a value with more than seven integer digits
// falls back to the general format. A value that is not finite is "-".
QString Zahl(double Wert);

// The text with the given number in the current language (the language
// form's); a source set with SetTextQuelle takes its place (tests).
QString GetText(int Nr);
void SetTextQuelle(QString (*Quelle)(int Nr));

// The colour tag: red when the value exceeds the permitted one, else green.
inline const QString& FarbTag(bool Rot) { return Rot ? RotTag : GruenTag; }
// Whether an actual value fails against its permitted one: it exceeds it,
// or either is not a number.
inline bool Ueberschritten(double Ist, double Zul) { return !(Ist <= Zul); }

// "<FONT color="#0000FF"><IMG src="idx:n"> <IMG src="idx:157|156"></FONT>"
QString Caption(int ErstesBild, bool Bestanden);

// 100 * Ist / Zul followed by " %", or an empty text when the permitted value
// is zero within 0.0005 (no percentage over nothing); "-" when the ratio is
// not finite.
QString Prozent(double Ist, double Zul);

// Texts of the directions of a load.
inline constexpr int TextZug = 1097;       // along a member, pulling
inline constexpr int TextDruck = 1098;     // along a member, pushing
inline constexpr int TextAbhebend = 1099;  // across a beam end, lifting it

// A signed value with its unit and, when it is not zero, its direction in
// brackets: along a member (Laengs) positive is tension and negative
// compression; across a beam end a negative reaction lifts the beam and is
// marked, a positive one bears its load and is not. "-5807.00 N (uplift)"
QString MitRichtung(double Wert, const QString& Einheit, bool Laengs);

// The status-bar cell of a check: its colour by its verdict, its
// utilisation in percent in bold ("<B>85.34 %</B>"); the percentage is empty
// when the permitted value is zero (within 0.0005; no percentage over
// nothing, the colour still tells the verdict) and "-" when it is not finite.
QString ProzentText(const TNachweis& N);
QString Zelle(const TNachweis& N);

// A check answer: colour tag, the text and "</FONT>".
QString Antwort(bool Gruen, int TextNr);

}  // namespace StrukturHtml
