#pragma once
// The settings store: a typed key-value store with the semantics of the
// Windows registry, kept in files of our own.
//
// Hives
//   CurrentUser   one JSON file per user, "settings.json" in
//                 $KOLVANTI_SETTINGS_DIR, else $XDG_CONFIG_HOME/Kolvanti/,
//                 else ~/.config/Kolvanti/. Mode 0600, folder 0700.
//   LocalMachine  read only: "machine.json" in $KOLVANTI_SETTINGS_DIR when
//                 that is set, else /etc/xdg/Kolvanti/machine.json. It may be
//                 absent; then no key of it exists.
//
// Keys are paths of names separated by "\" (a leading "\" makes a path
// absolute, otherwise it is relative to the open key, as in the registry);
// key and value names match without regard to case. Every open reads the
// file again, so a value another process wrote is seen at the next open.
// Every write re-reads the file under a lock, applies the one change and
// replaces the file atomically, so the main program, the update program
// and the information program can share it.
//
// Value types: 32-bit integers, strings, binary data. Booleans are
// integers 0 and 1; date-times and floats are 8-byte binary doubles (day
// numbers since 30 December 1899 for date-times).
//
// A key that is opened with creation exists in memory at once and reaches
// the file with the first value written to it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

enum class KvRootKey {
    CurrentUser,
    LocalMachine,
};

enum class KvRegDataType {
    None,    // the value does not exist
    Integer, // 32-bit number
    String,
    Binary,
};

// Where the hives live (resolved from the environment at each call).
QString KvSettingsFilePath(KvRootKey root);

class KvRegistry {
public:
    explicit KvRegistry(KvRootKey root = KvRootKey::CurrentUser);
    virtual ~KvRegistry();

    KvRegistry(const KvRegistry&) = delete;
    KvRegistry& operator=(const KvRegistry&) = delete;

    KvRootKey RootKey() const { return root_; }
    // Switching the hive closes the open key.
    void SetRootKey(KvRootKey root);

    // Opens a key; with canCreate a missing key of the user hive is created.
    // False when the key does not exist (and may not be created) or the hive
    // is read only and the key is missing.
    bool OpenKey(const QString& key, bool canCreate);
    // Opens an existing key for reading only; writes then raise.
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    bool HasCurrentKey() const { return open_; }
    // The open key as an absolute path without leading "\".
    QString CurrentPath() const { return path_; }

    bool KeyExists(const QString& key) const;
    bool ValueExists(const QString& name) const;
    KvRegDataType GetDataType(const QString& name) const;
    QStringList GetValueNames() const;
    QStringList GetKeyNames() const;

    // Reads of the open key. A missing value or one of another type raises
    // ERegistryException, except that ReadString of a missing value gives an
    // empty text (as the registry does).
    qint32 ReadInteger(const QString& name) const;
    QString ReadString(const QString& name) const;
    bool ReadBool(const QString& name) const;
    double ReadDateTime(const QString& name) const;
    double ReadFloat(const QString& name) const;
    QByteArray ReadBinaryData(const QString& name) const;

    // Writes to the open key, at once on disk. Raise ERegistryException when
    // no key is open, the key is read only or the file cannot be written.
    void WriteInteger(const QString& name, qint32 value);
    void WriteString(const QString& name, const QString& value);
    void WriteBool(const QString& name, bool value);
    void WriteDateTime(const QString& name, double value);
    void WriteFloat(const QString& name, double value);
    void WriteBinaryData(const QString& name, const QByteArray& value);

    // Removes a value of the open key; false when it did not exist.
    bool DeleteValue(const QString& name);
    // Removes a key with all keys below it; false when it did not exist.
    bool DeleteKey(const QString& key);

private:
    struct Store;
    QString Resolve(const QString& key) const;
    void Reload() const;
    void Write(const QString& name, KvRegDataType type, const QByteArray& data);
    // Locks the hive, re-reads it, applies the change and replaces the file.
    bool Modify(const std::function<bool(Store&)>& change, QString& error);

    KvRootKey root_;
    bool open_ = false;
    bool readOnly_ = false;
    QString path_;
    mutable std::shared_ptr<Store> store_;
    bool loadedDamaged_ = false;  // the file read by the last Modify was damaged
};
