#pragma once
// Text helpers shared by the settings and INI readers.

#include <QString>

namespace kvtext {

// The case-folded form of a name, for matching without regard to case: the
// same as QString::toCaseFolded(). A name of ASCII characters only, as
// section, key and setting names are, is folded here without the Unicode
// tables, and one without capitals is returned as it is (shared, not copied).
QString CaseFolded(const QString& s);

} // namespace kvtext
