#pragma once
// Reader of the language text files in data/texts/ ("LG01_D.txt", ...), the
// readable source of the language tables "LG01_<suffix>".
//
// Format (UTF-8): one text per line, "<Nr><TAB><Text>". Lines whose first
// character is '#' and empty lines are ignored. The text is taken exactly as
// written (blanks included; some texts are joined without a separator); it
// must not be empty and has at most MaxLanguageTextLength characters, the
// width of the table's Text field.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

inline constexpr int MaxLanguageTextLength = 100;

struct LanguageTextFile {
    std::map<int, QString> texts;  // by text number
    QStringList errors;            // one "line N: ..." entry per refused line
    bool ok() const { return errors.isEmpty(); }
};

// Parses the content of a text file. Refused lines are reported in `errors`
// and left out; the other lines are still read.
LanguageTextFile ParseLanguageTextFile(const QByteArray& content);

// Reads and parses a text file; a file that cannot be read gives one error.
LanguageTextFile ReadLanguageTextFile(const QString& fileName);
