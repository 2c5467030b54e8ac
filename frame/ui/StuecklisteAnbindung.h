#pragma once
// Connects the parts-list view to the program: the view reads the lists of
// the active route of the drawing window's project, and its add command
// shows the catalogue's add-article dialog.

// Installs the view's source of lists and its add-article dialog. Called
// once at start-up.
void StuecklisteAnbinden();
