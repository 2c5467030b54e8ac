#pragma once
// Connects a route's refresh to the pages that show its results: the result
// view on the route page's results tab, the route's assembly list and the
// anchor page; and the anchor pool's choice to the active route.

#include "frame/UTrasseBerechnung.h"

class TTrasse;

// What a refresh of the route does after its calculation: the result view
// shows the route (only the active route is shown; a refresh of another
// route leaves the view alone), the route's assembly list is marked as not
// generated, and the anchor page is rebuilt.
TAktualisierenSchritte AktualisierenSchritte(TTrasse& Trasse);

// After a failed calculation of the route: its results and anchors are no
// longer shown (when it is the active route) and its assembly list is marked
// as not generated.
void ErgebnisNachFehler(TTrasse& Trasse);

// Shows the results of the route in the result view; none empties it.
void ErgebnisZeigen(TTrasse* Trasse);

// Installs the anchor page's configuration from the active route, the
// anchor pool's choice hook, and the emptying of both pages when no route
// is active. Called once the start forms exist, after the program's other
// services.
void ErgebnisAnbinden();
// Removes them again (before the forms go).
void ErgebnisLoesen();
