#pragma once
// Text helpers shared by the settings and INI readers.

#include <QString>
#include <QStringView>

#include <cstddef>

namespace kvtext {

// The case-folded form of a name, for matching without regard to case: the
// same as QString::toCaseFolded(). A name of ASCII characters only, as
// section, key and setting names are, is folded here without the Unicode
// tables, and one without capitals is returned as it is (shared, not copied).
QString CaseFolded(const QString& s);

// Hash and equality of names as their case-folded forms, computed without a
// folded copy for ASCII names: two names are equal exactly when their
// CaseFolded() forms are, and then hash alike.
std::size_t FoldedHashOf(QStringView s);
bool FoldedEquals(QStringView a, QStringView b);

} // namespace kvtext
