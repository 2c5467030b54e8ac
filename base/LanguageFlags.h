#pragma once
// Simple flag pictures of the ten languages (index as SprachIndex), drawn
// for the language form.

#include <QImage>

QImage LanguageFlag(int languageIndex, int width = 24, int height = 16);
