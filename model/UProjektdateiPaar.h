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
// The text file also names its own checksum in the key "TextdateiSHA256" of
// section "Projekt": the SHA-256 of the file's bytes without that key's line.
// A text file whose bytes do not match it (cut, altered) is refused. A text
// file without the key was written before the key existed; it loads as
// before, and the reader's own checks (every count, section and required key
// present and readable) refuse it when it is incomplete. The next save adds
// the key.
//
// Saves of one pair exclude each other (two instances, or two users of a
// shared folder): a save holds an exclusive lock on the lock file
// ".<name>.kvt.lock" beside the text file, an open a shared one, and neither
// waits: when another program holds a conflicting lock, the save or open is
// refused saying so.
//
// The next save completes an interrupted one (a matching companion left in
// a temporary file is put in place first) and then removes the leftover
// temporary files of both targets.

#include "common/LoadSaveIni.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace ProjektdateiPaar {

// The key of section "Projekt" that carries the companion's checksum.
inline const QString PruefsummenSchluessel = QStringLiteral("BegleitdateiSHA256");

// The key of section "Projekt" that carries the text file's own checksum.
inline const QString TextPruefsummenSchluessel = QStringLiteral("TextdateiSHA256");

// The checksum as written into the key: 64 lower-case hexadecimal digits.
QString Pruefsumme(const QByteArray& Begleitdatei);

// The lock file of the pair whose text file is `Text`.
QString SperrDatei(const QString& Text);

// Held while a pair is read: a shared lock on its lock file. Raises
// EKolvanti (text 1501) when a save of another program holds the pair.
class TLeseSperre {
public:
    explicit TLeseSperre(const QString& Text);
    ~TLeseSperre();
    TLeseSperre(const TLeseSperre&) = delete;
    TLeseSperre& operator=(const TLeseSperre&) = delete;

private:
    struct Daten;
    std::unique_ptr<Daten> d;
};

// The text file read and parsed for an open (empty when it does not exist);
// its checksum is checked on another thread while it is parsed. Raises
// EKolvanti when the file names its own checksum and its bytes do not match
// it, or when it ends inside a line, or when it is no project's text file
// (IstProjektText), and EInOutError when it cannot be read
// (also when it is not a regular file).
std::unique_ptr<TLoadSaveIni> TextOeffnen(const QString& Text);

// Whether `Text` (the bytes of a file) begins as a project's text file does:
// with the section "Projekt" (blank lines and a byte-order mark before it
// aside). TextOeffnen refuses any other file with text 1740.
bool IstProjektText(const QByteArray& Text);

// Whether `Text` (the bytes of a text file) matches the checksum it names;
// true for a file that names none.
bool TextPasst(const QByteArray& Text);

// Sets the text file's own checksum into `Ini` (a text file held in memory)
// and returns the bytes to write.
QByteArray TextVersiegeln(TLoadSaveIni& Ini);

// Writes the pair: the keys into `Ini` (a text file held in memory whose
// FileName() is the target), then both files as described above, holding
// the pair's lock. Raises EInOutError naming the project file when anything
// fails (EDateiGesperrt, text 1500, when another program holds the pair);
// the previous pair then stays in place.
void Schreiben(TLoadSaveIni& Ini, const QByteArray& Begleitdatei);
// The same for a text file given as bytes (code page 1252, CR LF): `Kopf` is
// its section "Projekt" (header and keys), `Rest` everything after it; the
// two checksum keys end the section. Nothing is parsed again.
void Schreiben(const QString& Text, const QByteArray& Kopf, const QByteArray& Rest, const QByteArray& Begleitdatei);

// The companion that belongs to the text file `Ini` was read from; no value
// when there is none. Raises EKolvanti when the companion in place belongs to
// another text file and no matching one is left, and EInOutError when a
// companion cannot be read.
// `Vorab`, when given, is the companion in place of that very text file,
// read and hashed beforehand (BegleitdateiVorab).
struct TBegleitVorab {
    std::optional<QByteArray> Bytes; // no value when there is none
    QString Summe;                   // its checksum, when there is one
};
std::optional<QByteArray> BegleitdateiLesen(const TLoadSaveIni& Ini, const TBegleitVorab* Vorab = nullptr);

// Reads and hashes the companion in place of the text file `Text`, so that
// an open can do it beside reading the text. Raises EInOutError when it
// cannot be read.
TBegleitVorab BegleitdateiVorab(const QString& Text);

} // namespace ProjektdateiPaar
