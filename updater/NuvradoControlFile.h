#pragma once
// The control file of an update and the choice of optional components.
//
// The server's control file is an INI text: [update] (descr, date,
// newversion, signature), [application], [files] with "count", and one
// section "file1" ... "fileN" per file. Each file's "descr" carries four
// comma-separated fields: the text shown in the component list, the
// component number (0: part of every update), the part number within the
// component (0: the entry that stands for the component in the list) and
// the file in the program folder (relative, wildcards allowed) whose copies
// are deleted when the component is not wanted.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TUpdateFileEntry {
    int Number = 0;          // N of section "fileN"
    QString Url;             // "url"
    QString TargetDir;       // "targetdir", relative to the download folder
    QString Descr;           // "descr"; emptied when the file is not wanted
    QString NewChecksum;     // "newchecksum": SHA-256 as 64 hex digits
    qint64 NewSize = 0;      // "newsize" (0 when unknown)
    bool Compressed = false; // "compressed"
    QString Date;            // "date", "dd.mm.yyyy"
    QString Time;            // "time", "hh:nn"
    QString Mode;            // "mode": octal permission mode of a new file (e.g. "0755")

    // The file name of the URL (after the last "/"), without query,
    // percent-decoded.
    QString FileName() const;
    // Target path below the download folder: TargetDir + "/" + FileName().
    QString RelativeTarget() const;
};

struct TUpdateControlFile {
    QString Descr;
    QString Date;
    QString NewVersion;
    QString Signature; // base64 of the detached signature
    std::vector<TUpdateFileEntry> Files;

    // Reads the control file's text (any line ends). Sections "fileN" that
    // "count" names but that are missing are skipped: the work is bounded by
    // what the text holds, whatever "count" says.
    static TUpdateControlFile Parse(const QByteArray& text);
};

// The value of the control file's one "signature" line, found in the bytes
// as they are without reading the file as INI; empty when there is none or
// more than one.
QString ControlFileSignature(const QByteArray& text);

// A stamp of the control file: "date" ("dd.mm.yyyy") and "time" ("hh:nn",
// "hh:nn:ss" or "hh:nn:ss.zzz"; none: 00:00); invalid when it is none.
QDateTime UpdateStamp(const QString& date, const QString& time);
// A stamp as "LastDate" keeps it: "dd.mm.yyyy hh:nn", with the seconds (and
// milliseconds) only when they are not 0, so that stamps of whole minutes
// read as they always did.
QDateTime UpdateStampOfText(const QString& text);
QString UpdateStampText(const QDateTime& stamp);

// The control file without its "signature" line, with line ends made "\n":
// the bytes that the maker signs.
QByteArray SignedPart(const QByteArray& text);
// Whether Signature (base64) is a valid Ed25519 signature of SignedPart(text)
// by the public key PublicKeyBase64. False for any malformed input.
bool VerifyControlFileSignature(const QByteArray& text, const QString& signatureBase64,
                                const QString& publicKeyBase64);

// --- Optional components ----------------------------------------------------

// Field `index` of a descr text (comma-separated); empty when missing.
QString DescrField(const QString& descr, int index);
// Eight digits: component and part number of a descr, each read as a number
// (0 when not a number) and written with four digits.
QString ComponentKey(const QString& descr);

// The items of the component list: key + field 0 of each entry that stands
// for an optional component (component other than 0, part 0), sorted.
QStringList ComponentListItems(const QStringList& descrs);

// Applies the user's choice. `checked` holds, for each item of `items`,
// whether it is wanted. Every entry of an unwanted component (same first four
// characters of its key) is emptied in `descrs` and its field 3 is appended
// to `unwantedFiles` (when not empty).
void ApplyComponentChoice(const QStringList& items, const std::vector<bool>& checked, QStringList& descrs,
                          QStringList& unwantedFiles);

// The setting name of a component's choice: "id" + the item's first four
// characters.
QString ComponentSettingName(const QString& item);
