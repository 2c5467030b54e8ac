#pragma once
// Shared tools of the programs and the preview library: program version and
// main caption, command-line switches, start counters, the system-information
// list, file version texts, the caption setting and the file-based text
// lookup.
//
// InitNuvradoTools() fills the globals; each program calls it in main()
// after InitTypeDefQV() (and after its single-instance check).

#include "platform/KvDateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// --- Globals, filled by InitNuvradoTools -------------------------------------

// FileVersionText("Kolvanti.exe", "%d.%d"), e.g. "3.1"; "n.a." without the file.
extern QString ProgrammVersion;
// "Kolvanti " + ProgrammVersion.
extern QString ProgrammCaption;
// All command-line parameters joined without separators, upper case.
extern QString SwitchString;
// "EXTRAFIX", "NUVRADODEBUG", "TRANSLATEMASTERFIX" occur in SwitchString.
extern bool IsExtraFix;
extern bool IsNuvradoDebug;
extern bool IsTranslateMasterFix;
// Settings "Counter", "LoadCounter", "SaveCounter" of section "Allgemein" as
// they were at start (0 when missing); not refreshed during a run.
extern int Counter;
extern int LoadCounter;
extern int SaveCounter;
// The legal notice line, ending with the current year.
extern QString HinweisText;
// The system-information lines (see BuildSystemInfo).
extern QStringList SystemInfo;
// Pieces of SystemInfo that the information dialog shows.
extern QString OsText;
extern QString MemoryText;
extern QString ScreenText;
// The installation GUID ("{...}"), empty when the settings cannot hold it.
extern QString InstallationsGuid;

// --- Start-up -----------------------------------------------------------------

// In this order: ProgrammVersion, ProgrammCaption, ReadSwitches(Params), the
// three counters, HinweisText, BuildSystemInfo. `Params` are the
// command-line parameters without the program itself; when omitted they come
// from the application object.
void InitNuvradoTools(const std::optional<QStringList>& Params = std::nullopt);

// SwitchString := the parameters joined without separators; ParseSwitches.
void ReadSwitches(const QStringList& Params);
// SwitchString := its upper-case form; each flag := its word occurs in it.
void ParseSwitches();

// --- Version texts ----------------------------------------------------------

// The version of a file of the program folder: the file is ProgrammPfad +
// the file-name part of FileName (mapped to the Linux deliverable name, so
// "Kolvanti.exe" reads "Kolvanti"), or the running executable when FileName
// is empty. A missing file gives "n.a."; a file without the version stamp
// gives "". Otherwise Format is filled with major, minor, release and build:
// "%d.%d" -> "3.1", "%d.%d Build %3:d." -> "3.1 Build 402.",
// "%d.%d (Build %3:d)" -> "3.1 (Build 402)", "build %3:d" -> "build 402".
QString FileVersionText(const QString& FileName, const QString& Format);

// The version of a deliverable as every window, print-out and the update
// program show it: the project version stamped into it at build time,
// "3.1 Build 402" ("%d.%d Build %3:d"); "n.a." without the file. The start
// counters are no part of it.
QString VersionsText(const QString& FileName = QStringLiteral("Kolvanti.exe"));

// Finds the stamp "@(#)KOLVANTI-FILEVERSION a.b.c.d" in a file's bytes.
// False when the file cannot be read or carries no (valid) stamp.
bool ReadFileVersionStamp(const QString& Path, int (&Version)[4]);

// --- Settings -----------------------------------------------------------------

// Writes Caption into section "Allgemein": kind 0 "AppCaption", kind 1
// "ErfassCaption", kind 2 "TranslateCaption"; other kinds write nothing.
void WriteProgramCaption(std::uint8_t Kind, const QString& Caption);

// --- System information -----------------------------------------------------

// The facts of the operating-system line.
struct TOsFacts {
    enum class Family {
        Win9x,   // "Windows 9x"; build = low 16 bits of the build number
        WinNT,   // "Windows NT"; full build number
        Windows, // any other Windows: "%s %d.%d" only
        Linux,   // "Linux" with the kernel version and the distribution
    };
    Family Platform = Family::Linux;
    int Major = 0;
    int Minor = 0;
    quint32 Build = 0;
    // Windows: the service-pack text ("Service Pack 2"); Linux: the
    // distribution ("Debian GNU/Linux 12 (bookworm)"). Empty: none.
    QString ServicePack;
};

// The facts of the running system (Linux: kernel release and distribution).
TOsFacts CurrentOsFacts();
// The operating-system line: "W NT 5.1 (Build 2600: SP  2)" for NT 5.1,
// build 2600, "Service Pack 2"; "Linux 6.1 (Build 0: Debian GNU/Linux 12
// (bookworm))" here.
QString FormatOsText(const TOsFacts& Facts);
// Total memory in MB grouped by thousands ("#,###") and " MB"; below 1 MB
// the number is empty (" MB").
QString FormatMemoryText(quint64 TotalBytes, QChar GroupSeparator);
// The thousands separator of a language of the program (index as
// SprachIndex: D, GB, F, DK, NL, E, I, U, PL, CZ): "." in German, "," in
// English. An index out of range counts as German.
QChar LanguageGroupSeparator(int sprachIndex);
// The program's language: the stored setting "Sprache" of section
// "Allgemein" when it names one, else SprachIndex.
int ProgramLanguageIndex();
// "1280 x 1024 / 24 Bit / 96 DPI".
QString FormatScreenText(int Width, int Height, int ColorDepth, int Dpi);
// Physical memory of the machine in bytes (0 when unknown).
quint64 TotalPhysicalMemory();

// Vertical logical DPI and colour depth of the primary screen (96 and 24
// when there is no screen, as in headless runs).
int ScreenDpi();
int ScreenColorDepth();

// Fills SystemInfo, OsText, MemoryText, ScreenText and InstallationsGuid:
// the version lines of the four programs (prefixed with text 232 and, on the
// first, followed by the counters), HinweisText, the OS line, memory,
// screen, date and time, the executable, the database-engine lines of the
// local-machine settings, user and computer, owner and organisation, and
// "GUID=" with the installation GUID (created and stored when missing).
void BuildSystemInfo();

int CurrentYear();

// Names of the local machine and user. Registered owner and organisation do
// not exist on Linux: their defaults apply.
void ComputerNameOrDefault(QString& S);   // default "LName"
void UserNameOrDefault(QString& S);       // default "LUser"
void RegisteredOwnerOrDefault(QString& S);   // always "LRegOwner"
void RegisteredCompanyOrDefault(QString& S); // always "RegComp"

// --- Texts --------------------------------------------------------------------

// The text of number Nr from "Translate.ini" in the program folder (section
// "Strings", key "id" + Nr), read afresh at every call; "?i" + Nr when the
// file or the key is missing.
QString TranslatedText(int Nr);
