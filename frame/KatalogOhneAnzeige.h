#pragma once
// The rail and intermediate-support selections of the catalogue as the
// structure objects use them without showing a dialog.

// Registers the selections' unseen use with the structure objects. Called
// at start-up, before the rail form is created.
void KatalogDialogeOhneAnzeigeRegistrieren();
