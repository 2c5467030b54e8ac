#pragma once
// The translation file "Translate.ini" in the program folder: a fixed
// selection of texts of the language last applied, for the code that runs
// without a language table (start-up checks, message dialog, information
// dialogs, update program, print-preview library). Section "Strings", keys
// "id" followed by the text number; the file is UTF-8.

#include <QString>

#include <functional>
#include <vector>

inline const QString TranslateIniFileName = QStringLiteral("Translate.ini");
inline const QString TranslateIniSection = QStringLiteral("Strings");

// The numbers written to the file, in the order in which a new file holds them.
const std::vector<int>& TranslateIniNumbers();

// "id" + the number in decimal.
QString TranslateIniKey(int nr);

// Writes the text of every number of TranslateIniNumbers() into the file,
// keeping its other sections and keys; a line break in a text becomes a blank.
// Raises EInOutError when the file cannot be written.
void WriteTranslateIniFile(const QString& fileName, const std::function<QString(int)>& textOf);
