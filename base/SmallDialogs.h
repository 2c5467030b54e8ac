#pragma once
// The window-free part of the small dialogs of the main program: the number
// input, the update question, the options and the country selection. The
// forms in frame/ui/ show these values and forward the user's choices here.

#include "common/TYPEDEFQV.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The text of a number in the current language.
using TTextLookup = std::function<QString(int nr)>;

// --- Number input ------------------------------------------------------------
namespace InputZahl {
constexpr int DefaultMin = 1;
constexpr int DefaultMax = 2147483646; // one below the largest 32-bit integer

// The hint of the number field: "<876>: <b>min</b><br><877>: <b>max</b>".
QString Hint(const TTextLookup& text, int minValue, int maxValue);
} // namespace InputZahl

// --- Update question -------------------------------------------------------
namespace FrageNuvrado {
constexpr int DefaultTage = 7;
constexpr int MinTage = 1;
constexpr int MaxTage = 30;

// The stored update interval in days ("Tage" of section "Nuvrado").
int StoredTage();
// Opening the question counts as an update try: "LastTry" := now.
void MarkOpened();
// Closing stores the interval.
void StoreTage(int tage);
// The three reminder lines of the memo.
QStringList MemoLines(const TTextLookup& text, int tage);
// "<232> 3.1 Build 402.12.5.3": version of the program and start counters.
QString VersionLine(const TTextLookup& text);
} // namespace FrageNuvrado

// --- Options -------------------------------------------------------------------
namespace Einstellungen {
// Tags of the five colour pickers.
enum TColorTag { ctZeichnung = 1, ctBemassung = 2, ctSelektion = 3, ctBackground = 4, ctFehler = 5 };
// The default colour of a picker tag (0 for an unknown tag).
TColor DefaultColor(int tag);
// The global that a picker tag edits (nullptr for an unknown tag).
TColor* ColorGlobal(int tag);

// The temp folder that the options take over: the typed folder with a
// trailing separator, or the folder found for an empty text.
QString TempDirFromEdit(const QString& edited);
// The placeholder of the empty folder field: "[ <found folder> ]".
QString TempDirPlaceholder();

// The parameter line takes effect at once: SwitchString := line; the
// switches are parsed again.
void ApplyParameterLine(const QString& line);
} // namespace Einstellungen

// --- Country selection -------------------------------------------------------
namespace SelectLand {
constexpr int FirstCode = 1;
constexpr int LastCode = 13;
// The text number of a country code; raises EKolvanti("Das Land ist nicht
// hinterlegt") for a code outside 1..13.
int LandTextNr(int code);
// The stored country ("Land" of section "Allgemein", 1 when missing).
int StoredLand();
void StoreLand(int code);
// The list index of a code (codes 1..13 in order), or no value for another.
std::optional<int> IndexOfCode(int code);
} // namespace SelectLand

// The name of a country code in the current language; raises
// EKolvanti("Das Land ist nicht hinterlegt") for a code outside 1..13.
QString LandName(int code, const TTextLookup& text);
