#pragma once
// Connects the route to the services it leaves open: its parts lists and its
// calculation when it is read from a project file.

class TBasicBefestigung;
class TStuecklisteData;
class TTrasse;

// The root fixing of a route as a fixing object; nullptr when it has none.
TBasicBefestigung* TrassenWurzel(TTrasse& Trasse);

// The route's order list (Bestell) or assembly list; nullptr when the route
// has none or its lists were not created by TrasseDiensteEinrichten.
TStuecklisteData* TrassenStueckliste(TTrasse& Trasse, bool Bestell);

// Installs the parts-list creation and the calculation of routes read from a
// file into TrasseDienste(). Called once at start-up.
void TrasseDiensteEinrichten();
