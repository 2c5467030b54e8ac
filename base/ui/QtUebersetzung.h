#pragma once
// Qt's own translations (qtbase_<code>.qm of the system's Qt translations
// folder) for the program's language, so that Qt's dialogs (print, page and
// file dialogs) speak the language the user chose. The program's own texts
// for Qt's strings (common/ui/KvQtTexts.h) still win over Qt's.

#include <QString>

class TFormLG;

// The Qt language code of a language suffix ("D" -> "de"); empty for
// English, whose texts Qt already has, and for suffixes Qt does not know.
QString QtSprachcode(const QString& suffix);

// Replaces the installed Qt translation by that of the language `suffix`.
// A missing or unreadable file leaves Qt's English texts and writes one line
// into the trace log; nothing is shown. Returns whether a file was loaded.
bool LadeQtUebersetzung(const QString& suffix);

// Loads the translation of the language the form applied last and follows
// every later switch of the language.
void QtUebersetzungFolgen(TFormLG& form);

// The folder the translations are read from (Qt's translations folder; the
// environment variable KOLVANTI_QT_TRANSLATIONS moves it, for tests).
QString QtUebersetzungsOrdner();
