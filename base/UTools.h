#pragma once
// Small services of the main program: the trace log, the temp folder and
// temporary files, loading a library with a translated message, the
// key-and-value writers of the project text file, number and tag helpers,
// the mouse state and the catalogue tables' password.

#include "platform/KvTextWriter.h"

#include <QLibrary>
#include <QString>

#include <functional>
#include <memory>

// --- Trace log "protokoll.txt" in the program folder -------------------------

// Appends "<date time> - <Text>" to the trace log. Before appending, a log
// of more than 400 lines is cut to its last 299. An unreadable log counts as
// empty; a failing write is reported on standard error and never reaches
// the caller.
void Protokoll(const QString& Text);
// ProgrammPfad + "protokoll.txt".
QString ProtokollFileName();

// --- Temp folder --------------------------------------------------------------

// The first folder, with a trailing "/", in which a temporary file can be
// created: `Folder` (the system temp folder when empty), the system temp
// folder, ProgrammPfad + "Temp/" (created when missing); ProgrammPfad when
// none of them works. The probe file is removed.
QString FindTempDir(const QString& Folder);
// Creates a new empty file "tmp..." in TempDir without a race (exclusive
// creation) and returns its path; the caller uses and removes it. Raises
// EInOutError when no file can be created.
QString NewTempFileName();
// Start-up: TempDir := FindTempDir of the stored "TempDir" of section
// "Allgemein" (read without creating the key), or of "" without it.
void InitTempDir();

// --- Libraries ----------------------------------------------------------------

// Shows the message of a library that cannot be loaded. The window layer
// installs one that uses the translated message dialog (error, OK); without
// it the message goes to standard error.
using TLibraryMessageHandler = std::function<void(const QString& Message)>;
void SetLoadLibraryMessageHandler(TLibraryMessageHandler Handler);

// Loads a library by its system name ("KolvantiPreview.dll" loads
// ProgrammPfad + "libKolvantiPreview.so"; an absolute Linux path is taken as
// it is). On failure shows text 236, the file name in quotes, text 237, the
// system's error text and text 238 (joined by blanks; texts from
// "Translate.ini") and returns null.
std::unique_ptr<QLibrary> LoadLibraryMsg(const QString& FileName);
// The message LoadLibraryMsg shows.
QString LoadLibraryMessage(const QString& FileName, const QString& ErrorText);

// --- Key writers of the project text file -------------------------------------

// Key + "=" + Value as one line; CR or LF in the value become blanks, so a
// value cannot break the file's structure. Raise EInOutError on failure.
void WriteKeyValue(KvTextWriter& F, const QString& Key, const QString& Value);
// "-1" for true, "0" for false.
void WriteKeyBool(KvTextWriter& F, const QString& Key, bool Value);
void WriteKeyInt(KvTextWriter& F, const QString& Key, int Value);
// TLoadSaveIni::FloatToStrKomma ("0,5").
void WriteKeyFloat(KvTextWriter& F, const QString& Key, double Value);

// --- Helpers ----------------------------------------------------------------

// General format, up to 15 significant digits, decimal point whatever the
// locale; for numbers inside SQL texts.
QString FloatToStrPunkt(double Value);

// Removes the tags: "<b>Name</b>: 12" -> "Name: 12". A "<" without a later
// ">" keeps the rest as text; a ">" before any "<" is plain text.
QString StripHtmlTags(const QString& Text);

// The text of a list item whose columns are set apart by "|" rules, as a
// name: without tags and rules, its non-empty columns joined by ", ":
// "DN <B>50</B><IND x=50>|   Da <B>60.3</B> mm<IND x=135>|   " -> "DN 50, Da 60.3 mm".
QString ListenspaltenText(const QString& Html);

// A when |A| > |B|, otherwise B (B also on a tie); a NaN wins, so it
// reaches the checks, which it fails.
double AbsMax(double A, double B);

// P := the 1-based position of Sub in S (0 when absent or Sub is empty);
// returns P.
int PosOut(const QString& Sub, const QString& S, int& P);

// Whether the left mouse button is held down (false without a GUI).
bool LeftButtonDown();

// --- Catalogue tables' password ---------------------------------------------

// The password of the catalogue tables. It is not built into the program:
// it is the setting "TablePassword" of section "Allgemein" (the user's
// settings first, then the local-machine settings); empty when not set.
// The SQLite catalogue carries no password, so it protects nothing there.
QString BuildTablePassword();
// Hands BuildTablePassword() to the catalogue's database layer through the
// handler it installed (nothing happens without one).
using TTablePasswordHandler = std::function<void(const QString& Password)>;
void SetTablePasswordHandler(TTablePasswordHandler Handler);
void AddTablePassword();
