#pragma once
// The help of the system: one HTML page per help context and language.
//
// The application's help file (set by the language choice, for instance
// ProgrammPfad + "KOLVANTI_HELP_GB.hlp") names the language: its pages lie in
// the folder "Help/" + the file's base name below the program folder, one
// "<context>.html" per help context, "index.html" as the contents. A
// language without pages of its own falls back to English, then German.
//
// Showing a page is left to a viewer that the window layer installs
// (common/ui/HelpWindow.h); without one, ShowHelpContext only resolves.

#include <QString>

#include <functional>

// The application's help file (full path); empty until a language is applied.
void SetApplicationHelpFile(const QString& fileName);
QString ApplicationHelpFile();

// The keyword index and the help on the help pages ("search.html",
// "howto.html"), reached through these two pseudo contexts.
constexpr int HelpContextSearch = -1;
constexpr int HelpContextHowToUse = -2;

// The page of a help context in the current help language: the context's own
// page, else the contents page of that language. Empty when the program folder
// holds no help pages at all. Context 0 means the contents.
QString HelpPageFile(int helpContext);
// The same for a given help file and program folder (with trailing "/").
QString HelpPageFile(const QString& programFolder, const QString& helpFile, int helpContext);

// Shows the page of the help context; returns false when there is no page.
bool ShowHelpContext(int helpContext);

using THelpViewer = std::function<void(const QString& pageFile)>;
THelpViewer SetHelpViewer(THelpViewer viewer);
