#pragma once
// The order tables of a parts list as a report part: single pieces and
// packaging units, rows in the list's display order.

#include "results/UErgebnisObj.h"
#include "results/UStuecklisteData.h"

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
// Caption is put into the page as it is (HTML).
std::unique_ptr<THtmlFile> HtmlBestellTabelle(const TStuecklisteData& Liste, const QString& Caption);

// The assembly-list page of a route's (generated) list: the heading with the
// route's designation and number of routes, then per top-level row a table
// captioned with it; inner heading rows carry a running number, article
// rows none. Druck removes the screen sections, else the print sections.
std::unique_ptr<THtmlFile> HtmlMontageSt(const TStuecklisteData& Liste, const QString& Bezeichnung, bool Druck);

// The order-list page of a route's (generated) list: with MitKopf the
// heading, then the order tables captioned with the route's caption.
std::unique_ptr<THtmlFile> HtmlBestellSt(const TStuecklisteData& Liste, const QString& Bezeichnung, const QString& Caption,
                                         bool MitKopf, bool Druck);

// One route of the project's order list: its caption and its generated order list.
struct TBestellTrasse {
    QString Caption;
    const TStuecklisteData* Liste = nullptr;
};
// The project's order-list page: one count row and the tables per route,
// then the tables of all routes merged.
std::unique_ptr<THtmlFile> HtmlBestellGesamtSt(const QString& ProjektBezeichnung, const std::vector<TBestellTrasse>& Trassen);
