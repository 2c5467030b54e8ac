#pragma once
// The project's links to the pages of the main window: the open project
// (held by the drawing window), the route page that shows the active route's
// data, and the result view's captions and visibility on the route page.
// Installed once the start forms exist, after the program's other services.

void SeitenDiensteEinrichten();
