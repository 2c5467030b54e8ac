#pragma once
// Connects the parts-list view to the program: the view reads the lists of
// the active route of the drawing window's project.

// Installs the view's source of lists. Called once at start-up.
void StuecklisteAnbinden();
