#pragma once
// The pictures of the main window's image list (ImageListMainMenu), drawn in
// the program's own style: 16 x 16 pixels, written as image1/idx_<N>.png,
// where N is the index the texts and status HTML name ("idx:N").

#include <QImage>

#include <vector>

// Pictures of the pages and of the left panel's bars.
namespace MenuBildNr {
constexpr int Katalog = 300;           // the catalogue: tab and page
constexpr int Projekt = 301;           // the project tab
constexpr int Beschreibung = 302;      // the route's description
constexpr int Trasse = 303;            // a route: drawing tab, route list
constexpr int Stueckliste = 304;       // parts lists
constexpr int TrasseNeu = 305;
constexpr int Laden = 306;
constexpr int Speichern = 307;
constexpr int Drucken = 308;
constexpr int TrasseLoeschen = 309;
constexpr int TrasseDuplizieren = 310;
constexpr int ZulaessigeWerte = 311;
constexpr int Hilfe = 312;
constexpr int Kontakt = 313;
constexpr int Zulassungen = 314;
constexpr int Schrauben = 315;
constexpr int Ergebnis = 153;          // statics of the frame
constexpr int Anker = 155;
constexpr int Gewindeteile = 154;
constexpr int Schiene = 160;
constexpr int Winkel = 150;
constexpr int Rohrschelle = 296;
} // namespace MenuBildNr

// The indexes of the image list that the program uses.
const std::vector<int>& MenuBildIndizes();
// Picture N (a null image for an index the list does not hold).
QImage MenuBild(int Index);
// Writes every picture into the folder (with a trailing "/"); false when a
// file could not be written.
bool MenuBilderSchreiben(const QString& Folder);
