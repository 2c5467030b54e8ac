#pragma once
// The order tables of a parts list as a report part: single pieces and
// packaging units, rows in the list's display order.

#include "UErgebnisObj.h"
#include "UStuecklisteData.h"

#include <memory>
#include <vector>

// The list's rows in display order (pre-order of its sort tree).
std::vector<TStuecklisteArtikel> StuecklisteInAnzeigefolge(const TStuecklisteData& Liste);

// The count column of an order row: for a user's row or without a number
// of routes the corrected count, else "3 x 4", followed by " + 1" or " - 2"
// when the user corrected it.
QString BestellStueckzahlText(const TStuecklisteArtikel& Row, int AnzahlTrassen);

// The single-piece table followed by the packaging-unit table of the list
// (heading rows appear in neither); templates from the template folder.
std::unique_ptr<THtmlFile> HtmlBestellTabelle(const TStuecklisteData& Liste, const QString& Caption);
