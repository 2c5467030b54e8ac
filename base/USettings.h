#pragma once
// The main program's settings at start, at the first show of the main
// window and at its close (sections "Allgemein", "Nuvrado", "Colors" and
// "History" of the settings store).

#include "platform/KvDateTime.h"

#include <QStringList>

#include <cstdint>

// The start flags that the start actions run after the splash closes.
enum class TStartFlag : std::uint8_t {
    AskLanguage = 0, // no language stored yet: show the language dialog
    OfferUpdate = 1, // the update interval has elapsed: show the update question
};

class TStartFlags {
public:
    void Include(TStartFlag f) { bits_ |= Bit(f); }
    void Exclude(TStartFlag f) { bits_ &= static_cast<std::uint8_t>(~Bit(f)); }
    bool Contains(TStartFlag f) const { return (bits_ & Bit(f)) != 0; }
    bool Empty() const { return bits_ == 0; }
    void Clear() { bits_ = 0; }

private:
    static std::uint8_t Bit(TStartFlag f) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(f)); }
    std::uint8_t bits_ = 0;
};

// Called while the main window is created:
// - "Sprache" missing, unreadable or outside 0-9: AskLanguage, SprachIndex 0;
//   otherwise SprachIndex := "Sprache".
// - "Counter" := its value + 1 (a store that cannot be written is reported
//   on standard error; the start goes on).
// - OfferUpdate when Jetzt - "LastTry" (default 0) > "Tage" days (default 7).
void LoadStartSettings(TStartFlags& StartFlags, TDateTime Jetzt = Now());

// Called at the first show of the main window: the five colours (with their
// defaults), TempDir := FindTempDir of a stored "TempDir" (kept when none is
// stored), MaxHistory (default 10, never negative), and the recent-file list
// "History0".."History<HistCount-1>" (a missing value gives an empty line; at
// most MaxStoredHistory lines are read). The caller keeps the list as the
// main window's recent files and rebuilds the recent-file menus from it.
QStringList LoadSettings();
inline constexpr int MaxStoredHistory = 1000;

// Called when the main window closes: colours; "TempDir" and "Sprache";
// "History<i>" for every line of the recent-file list, "HistCount" and
// "MaxHistory". Older values beyond the new count stay and are not read.
// A store that cannot be written raises ERegistryException.
void SaveSettings(const QStringList& History);

// Colour defaults (red in the low byte).
inline constexpr std::int32_t DefaultColorPaint = 0x000000;
inline constexpr std::int32_t DefaultColorMasze = 0x808080;
inline constexpr std::int32_t DefaultColorSelction = 0xFF0000;
inline constexpr std::int32_t DefaultColorClear = 0xDCDCDC;
inline constexpr std::int32_t DefaultColorError = 0x0000FF;

// The folder in which the file dialogs of projects and exports start: where
// the user last opened or saved a project (setting "Projektordner" of section
// "Allgemein"), else the home folder. A stored folder that no longer exists
// counts as none.
QString ProjektOrdner();
// Remembers the folder of a project file just opened or saved.
void ProjektOrdnerMerken(const QString& ProjektDatei);
