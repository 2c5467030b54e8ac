#pragma once
// The pictures of the main window's image list (ImageListMainMenu), drawn in
// the program's own style: 16 x 16 pixels, written as image1/idx_<N>.png,
// where N is the index the texts and status HTML name ("idx:N").

#include <QImage>

#include <vector>

// The indexes of the image list that the program uses.
const std::vector<int>& MenuBildIndizes();
// Picture N (a null image for an index the list does not hold).
QImage MenuBild(int Index);
// Writes every picture into the folder (with a trailing "/"); false when a
// file could not be written.
bool MenuBilderSchreiben(const QString& Folder);
