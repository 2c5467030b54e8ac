#pragma once
// The add-article dialog of the catalogue for the parts-list view: shows it
// for `owner` and on OK fills the user's row. The fields the dialog does not
// set keep the values the caller passed.

class QWidget;
struct TStuecklisteArtikel;

bool KatalogArtikelHinzufuegen(QWidget* owner, TStuecklisteArtikel& artikel);
