#pragma once
// Process-wide defaults that every deliverable reads: the program folder,
// the drawing fonts and distances, the recent-file limit, and globals that
// other modules fill (temp folder, window references, colours, language).
//
// InitTypeDefQV() gives them their start values; each program calls it first
// in main(), right after the application object exists (the libraries call
// it when they are loaded). Nothing here is set by static initialisation
// beyond the empty/zero defaults.

#include "platform/KvColor.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

// Program folder with a trailing "/": the folder of the running executable.
extern QString ProgrammPfad;
// Temp folder with a trailing "/"; set at start and by the settings.
extern QString TempDir;

// First drawing font ("Small Fonts", size 6) and second ("Arial", size 7).
// The names are kept as the system knows them; InitTypeDefQV registers the
// installed faces that stand in for them (see FontSubstitute).
extern QString FontNameKlein;
extern int FontSizeKlein;
extern QString FontNameNormal;
extern int FontSizeNormal;

// Distance in pixels that the drawing adds around drawn objects.
extern int PixelAbstand;
// Most recent files kept; the settings can change it.
extern int MaxHistory;
// Caption suffix of the main window's caption message; nothing assigns it.
extern QString CaptionZusatz;

// The main window (set at its first show) and the drawing window (set when
// it is created). Guarded references: null while the window does not exist.
extern QPointer<QObject> MainFormHandle;
extern QPointer<QObject> ZeichnungHandle;

// Drawing colours: loaded and saved by the settings, edited by the options.
extern TColor ColorPaint;
extern TColor ColorMasze;
extern TColor ColorSelction;
extern TColor ColorClear;
extern TColor ColorError;

// Current language 0-9 (D, GB, F, DK, NL, E, I, U, PL, CZ).
extern std::uint8_t SprachIndex;

// Sets the start values above. `programFolder` overrides the folder of the
// running executable (a library or a test passes the folder it works in);
// a trailing "/" is added when missing.
void InitTypeDefQV(const QString& programFolder = QString());

// The folder of the running executable with a trailing "/".
QString ExecutableFolder();

// The installed face that is drawn for a font name of the system:
// "Small Fonts" -> "DejaVu Sans", "Arial" -> "Liberation Sans"; other names
// are returned unchanged.
QString FontSubstitute(const QString& systemFontName);
