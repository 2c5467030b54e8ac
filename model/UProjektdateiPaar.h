#pragma once
// The project's two files as one pair on disk.
//
// The text file names the SHA-256 checksum of its companion in the key
// "BegleitdateiSHA256" of section "Projekt"; readers that do not know the key
// skip it, and every other key and byte stays as it was.
//
// Writing: both new files are written completely and synced as temporary
// files beside the targets (".<name>.XXXXXX") before anything is replaced;
// then the text file is renamed over the old one, then the companion, and
// the folder is synced after each rename. Whatever moment a save is stopped
// at, the folder holds either the old pair, or the new text file with its
// complete companion (in place or still in its temporary file).
//
// Reading: when the text file names a checksum, the companion in place is
// used only if it matches; else a complete companion left in a temporary file
// by an interrupted save is taken when it matches; else the load is refused.
// A text file without the key (written before the key existed) takes the
// companion as it is.
//
// The next save completes an interrupted one (a matching companion left in
// a temporary file is put in place first) and then removes the leftover
// temporary files of both targets.

#include "common/LoadSaveIni.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ProjektdateiPaar {

// The key of section "Projekt" that carries the companion's checksum.
inline const QString PruefsummenSchluessel = QStringLiteral("BegleitdateiSHA256");

// The checksum as written into the key: 64 lower-case hexadecimal digits.
QString Pruefsumme(const QByteArray& Begleitdatei);

// Writes the pair: the key into `Ini` (a text file held in memory whose
// FileName() is the target), then both files as described above. Raises
// EInOutError naming the project file when anything fails; the previous
// pair then stays in place.
void Schreiben(TLoadSaveIni& Ini, const QByteArray& Begleitdatei);

// The companion that belongs to the text file `Ini` was read from; no value
// when there is none. Raises EKolvanti when the companion in place belongs to
// another text file and no matching one is left, and EInOutError when a
// companion cannot be read.
std::optional<QByteArray> BegleitdateiLesen(const TLoadSaveIni& Ini);

} // namespace ProjektdateiPaar
