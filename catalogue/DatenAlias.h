#pragma once
// The catalogue database alias "KolvantiData": the folder that holds the
// catalogue. It is kept in the settings, so a folder that the user chose at
// one start is used at every later start. Opening fails over to a folder
// dialog; a second failure ends the program.

#include <QString>

#include <functional>
#include <optional>

// The catalogue folder with a trailing separator, set while the main window
// is created.
extern QString DatenPfad;

// The table whose opening proves that the alias folder holds a usable
// catalogue (the file KatalogSchema::CatalogueFileName).
inline constexpr const char* KatalogPruefTabelle = "Familie";

// What the alias set-up needs from its surroundings.
struct TAliasHooks {
    // Hands the catalogue tables' password to the database layer (before the
    // first open and again after the alias moved); may be empty.
    std::function<void()> HandPassword;
    // The stored folder of an alias; no value when the alias is unknown or
    // the store cannot be read.
    std::function<std::optional<QString>(const QString& alias)> ReadAliasPath;
    std::function<void(const QString& alias, const QString& folder)> WriteAliasPath;
    // Opens the check table through the alias folder.
    std::function<bool(const QString& folder)> OpenCatalogue;
    // Texts of the translation file (no language table is open yet).
    std::function<QString(int nr)> Text;
    // A plain message box.
    std::function<void(const QString& message)> ShowMessage;
    // The folder dialog starting at a folder; empty when cancelled.
    std::function<QString(const QString& startFolder)> ChooseFolder;
    // The information box shown before the program ends.
    std::function<void(const QString& message)> ShowFatal;
};

// Prepares `aliasName` for the folder `aliasPath`. With `check`, the catalogue
// is opened and, when that fails, the user may point the alias elsewhere.
// Returns the alias folder with a trailing separator, or no value when the
// catalogue cannot be opened and the program must end.
std::optional<QString> InitAlias(const QString& aliasName, const QString& aliasPath, bool check,
                                 const TAliasHooks& hooks);

// InitAlias for "KolvantiData" and the folder "Data/" below the program folder.
std::optional<QString> InitDataAlias(const QString& programmPfad, const TAliasHooks& hooks);

// True when `folder` holds the catalogue file and its check table can be read.
bool CatalogueTableReadable(const QString& folder);

// `folder` with exactly one trailing separator.
QString WithTrailingSeparator(const QString& folder);
