#pragma once
// Making an update set: the maker's Ed25519 key pair and the signed control
// file for a folder of files.
//
// The signed text is the control file without its "signature" line, read as
// UTF-8, with every line end (CR LF, CR or LF) made a single LF; the line
// ends of the file as served may therefore be LF or CR LF alike
// (SignedPart). The signature is the base64 of the 64-byte detached Ed25519
// signature of those bytes; the public key that verifies it is the base64 of
// the 32-byte key, the setting "UpdateKey" of section "Nuvrado".

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct TSigningKeyPair {
    QByteArray Public; // 32 bytes
    QByteArray Secret; // 64 bytes (seed and public key)
};

// A fresh key pair from the system's random source.
TSigningKeyPair MakeSigningKeyPair();

// `text` with the line "signature=<base64>" right after "[update]" (an old
// signature line is dropped first). Empty when the secret key is not 64
// bytes or the text has no section [update].
QByteArray SignControlFile(const QByteArray& text, const QByteArray& secretKey);

// The signed control file for every regular file below `folder` (relative
// to the current folder or absolute; links and other entries are left out,
// names sorted): per file "url" (`urlBase` +
// "/" + its path, each part percent-encoded), "targetdir" (its folder,
// relative), "newsize", "newchecksum" (SHA-256), "date" and "time" of
// `stamp` (the time to the millisecond: a set signed later is newer, also
// within the same minute), "descr" (its path, component 0, part 0) and, for a file its owner
// may execute, "mode=0755". Empty with `error` set when a file cannot be
// read, the key is unusable or the set holds one of the user's own tables
// (IsUserTableFile): an update never delivers them.
QByteArray MakeSignedControlFile(const QString& folder, const QString& urlBase, const QByteArray& secretKey,
                                 const QDateTime& stamp, QString& error);

// Makes the folders of the set that an update replaces whole
// (FoldersReplacedWhole: "HTML", "image1", "Produkt_Bilder", any case)
// complete, or says why the set cannot be published. A set that holds a file
// of such a folder replaces the planner's folder by the set's, so every file
// it lacks would be lost. With `completeFrom` (the program folder of the
// version being published) each file of that folder there that the set lacks
// is copied into the set (its path, relative to the set, in `added`);
// without it the set is refused. Empty when the set may be signed, else the
// reason.
QString CompleteSetFolders(const QString& folder, const QString& completeFrom, QStringList& added);
