#pragma once
// The services the project, the routes and the tools leave open, filled by
// the main program at start with its windows and dialogs: caption, messages,
// trace log, progress window, texts, result view, anchor choice, the route
// page's refresh, the drawing size, and the message of a library that cannot
// be loaded. The route page installs its own two (TrassenSeite,
// OffenesProjekt) when it is created.

// Installs the services; called once at start, after the start forms exist.
void ProgrammDiensteEinrichten();
// Removes what ProgrammDiensteEinrichten installed (at the program's end).
void ProgrammDiensteEntfernen();
