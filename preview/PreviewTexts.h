#pragma once
// Texts and the program folder of the print-preview library.

#include <QString>

namespace kvpreview {

// The text of a number from "Translate.ini" in the program folder.
QString PreviewText(int number);

// The program folder of the library: the folder of the program that loaded
// it, with a trailing slash.
QString PreviewProgramDir();

} // namespace kvpreview
