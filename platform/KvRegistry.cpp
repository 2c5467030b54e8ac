/*
 * Keeps typed settings under backslash-separated key paths, stored as one JSON file per root.
 * Opening a key loads the file into a snapshot, and the value readers look only at that snapshot,
 * so they need an open key first. Changes take another path: Modify locks, loads the file again,
 * applies a callback to that copy and replaces the file as a whole, after which the copy becomes
 * the new snapshot. Names and paths are looked up in folded form while their first spelling is
 * kept for output. The machine root can be read but not changed.
 */
#include "platform/KvRegistry.h"

#include "platform/KvAtomicFile.h"
#include "platform/KvDateiStand.h"
#include "platform/KvExceptions.h"
#include "platform/KvText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDeadlineTimer>
#include <QThread>
#include <QStandardPaths>

#include <cmath>
#include <cerrno>
#include <sys/stat.h>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Written by ToJson as the "format" entry beside "keys".
const char* const kFormat = "Kolvanti settings 1";
// A settings file holds a few kilobytes; a larger one is taken as damaged
// (reading it on every access would stall the program).
constexpr qint64 MaxSettingsFileSize = qint64(1) << 20;

// The form in which paths and value names serve as hash keys. A lookup with an unfolded name would
// miss its entry, so every access to Store's hashes goes through here.
QString Fold(const QString& s)
{
    return kvtext::CaseFolded(s);
}

// Drops leading, trailing and doubled backslashes, so "\A\\B\" and "A\B" name the same key. A text
// of backslashes alone gives an empty path, which callers treat as no key.
QString NormalizePath(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

// These words are the ones Parse recognises; a new type needs its word in both places, or its
// values are skipped on loading.
QString TypeName(KvRegDataType t)
{
    switch (t) {
    case KvRegDataType::Integer: return QStringLiteral("integer");
    case KvRegDataType::String: return QStringLiteral("string");
    case KvRegDataType::Binary: return QStringLiteral("binary");
    case KvRegDataType::None: break;
    }
    return QString();
}

[[noreturn]] void Fail(const QString& text)
{
    throw ERegistryException(text.toStdString());
}

} // namespace

// The content of one settings file in memory. Keys form a flat table by full path, not a tree: a
// parent exists merely because some stored path begins with it.
struct KvRegistry::Store {
    struct Value {
        QString name;
        KvRegDataType type = KvRegDataType::None;
        qint32 integer = 0;
        QString text;
        QByteArray binary;
    };
    struct Key {
        QString path;
        QHash<QString, Value> values; // folded name
        // Must hold exactly the names found in values, each once. ToJson and GetValueNames walk
        // this list, so a value missing here would be neither written nor listed.
        QStringList order;            // folded names in insertion order
    };
    QHash<QString, Key> keys; // folded path

    enum class State { Read, Missing, Damaged, Unreadable };

    // A file as parsed: a file that is unchanged (same inode, size and
    // modification time to the nanosecond; every write replaces the file) is
    // not read again (a change of its permissions changes its ctime). Reading
    // the settings is frequent (every project data record reads the default
    // country).
    struct Parsed {
        State state = State::Read;
        QString error;
        std::shared_ptr<const Store> store;
    };
    // A missing file gives an empty store; so do a damaged one (not JSON,
    // or larger than MaxSettingsFileSize) and one that cannot be read, but
    // `state` and `error` tell them apart: a writer must not replace a file
    // it could not read.
    static std::shared_ptr<Store> Load(const QString& file, State* state = nullptr, QString* error = nullptr)
    {
        // Shared by all registry objects of the process, so opening the same unchanged file
        // through several objects parses it once.
        static KvGelesenJeStand<Parsed> gelesen;
        const Parsed p = gelesen.Holen(
            file,
            [&file] {
                Parsed neu;
                neu.store = Parse(file, &neu.state, &neu.error);
                return neu;
            },
            // A file that could not be read is read again next time.
            [](const Parsed& neu) { return neu.state != State::Unreadable; });
        if (state)
            *state = p.state;
        if (error)
            *error = p.error;
        // Hands out a copy because Modify changes the store it gets. Changing the shared one would
        // show unsaved edits to later readers, even when the write fails.
        return std::make_shared<Store>(*p.store);
    }

    // Reads and decodes the file without any cache. It returns a store in every case, empty if
    // nothing usable was found, and reports the reason through state and error, either of which
    // may be null.
    static std::shared_ptr<Store> Parse(const QString& file, State* state, QString* error)
    {
        auto st = std::make_shared<Store>();
        State dummy = State::Read;
        State& s = state ? *state : dummy;
        s = State::Read;
        const QFileInfo fi(file);
        // Checked before reading, so an oversized file costs no more than a look at its size; its
        // content counts as damaged.
        if (fi.exists() && fi.isFile() && fi.size() > MaxSettingsFileSize) {
            s = State::Damaged;
            if (error)
                *error = QStringLiteral("die Datei \"%1\" ist mit %2 Bytes zu groß für eine Einstellungsdatei")
                             .arg(file)
                             .arg(fi.size());
            return st;
        }
        std::optional<QByteArray> read;
        try {
            read = KvReadWholeFile(file, MaxSettingsFileSize);
        } catch (const EInOutError& e) {
            s = State::Unreadable;
            if (error)
                *error = QString::fromStdString(e.what());
            return st;
        }
        // No value means that there is no such file, which is the normal state before the first
        // write and therefore sets no error text.
        if (!read) {
            s = State::Missing;
            return st;
        }
        const QByteArray& bytes = *read;
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
        // An empty file, or one with blanks only, counts as settings without entries and not as
        // damaged. For a damaged file the document yields an empty object below, so the loop adds
        // nothing.
        if (!bytes.trimmed().isEmpty() && (err.error != QJsonParseError::NoError || !doc.isObject())) {
            s = State::Damaged;
            if (error)
                *error = QStringLiteral("die Datei \"%1\" ist beschädigt").arg(file);
        }
        const QJsonObject keys = doc.object().value(QStringLiteral("keys")).toObject();
        for (auto k = keys.begin(); k != keys.end(); ++k) {
            const QString path = NormalizePath(k.key());
            if (path.isEmpty())
                continue;
            // Paths that differ only in folding or in extra backslashes meet in one key. The first
            // spelling stays and the values are merged.
            Key& key = st->keys[Fold(path)];
            if (key.path.isEmpty())
                key.path = path;
            const QJsonObject vals = k.value().toObject();
            for (auto v = vals.begin(); v != vals.end(); ++v) {
                const QJsonObject o = v.value().toObject();
                const QString type = o.value(QStringLiteral("type")).toString();
                Value val;
                val.name = v.key();
                if (type == QLatin1String("integer")) {
                    // a number that is no 32-bit integer reads like a value of another type
                    const double d = o.value(QStringLiteral("data")).toDouble(0.5);
                    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != std::trunc(d))
                        continue;
                    val.type = KvRegDataType::Integer;
                    val.integer = static_cast<qint32>(d);
                } else if (type == QLatin1String("string")) {
                    val.type = KvRegDataType::String;
                    val.text = o.value(QStringLiteral("data")).toString();
                } else if (type == QLatin1String("binary")) {
                    val.type = KvRegDataType::Binary;
                    val.binary = QByteArray::fromBase64(o.value(QStringLiteral("data")).toString().toLatin1());
                } else {
                    continue;
                }
                const QString fn = Fold(val.name);
                // Of two names that fold alike the later value wins but keeps the earlier place,
                // so the list never holds a name twice.
                if (!key.values.contains(fn))
                    key.order << fn;
                key.values.insert(fn, val);
            }
        }
        return st;
    }

    QByteArray ToJson() const
    {
        QJsonObject keysObj;
        for (const Key& key : keys) {
            // A key without values is not written. Once its last value is deleted, it exists after
            // the next load only if a stored path lies below it.
            if (key.values.isEmpty() && key.order.isEmpty())
                continue;
            QJsonObject vals;
            for (const QString& fn : key.order) {
                const Value& v = key.values[fn];
                QJsonObject o;
                o.insert(QStringLiteral("type"), TypeName(v.type));
                switch (v.type) {
                case KvRegDataType::Integer: o.insert(QStringLiteral("data"), v.integer); break;
                case KvRegDataType::String: o.insert(QStringLiteral("data"), v.text); break;
                case KvRegDataType::Binary: o.insert(QStringLiteral("data"), QString::fromLatin1(v.binary.toBase64())); break;
                case KvRegDataType::None: break;
                }
                // Uses the name as spelled, not the folded one, so the file shows what the program
                // first wrote.
                vals.insert(v.name, o);
            }
            keysObj.insert(key.path, vals);
        }
        QJsonObject root;
        root.insert(QStringLiteral("format"), QString::fromLatin1(kFormat));
        root.insert(QStringLiteral("keys"), keysObj);
        return QJsonDocument(root).toJson(QJsonDocument::Indented);
    }

    // A key also exists when only something below it is stored: with "A\B" in the table, "A" is
    // found too. The backslash in the prefix keeps "A" from matching "AB\C".
    bool HasKey(const QString& path) const
    {
        const QString f = Fold(path);
        if (keys.contains(f))
            return true;
        const QString prefix = f + QLatin1Char('\\');
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            if (it.key().startsWith(prefix))
                return true;
        }
        return false;
    }

    // The pointer leads into this store and is valid only as long as the store lives unchanged.
    // Null means that the key or the value is missing.
    const Value* Find(const QString& path, const QString& name) const
    {
        const auto k = keys.constFind(Fold(path));
        if (k == keys.constEnd())
            return nullptr;
        const auto v = k->values.constFind(Fold(name));
        return v == k->values.constEnd() ? nullptr : &v.value();
    }
};

// KOLVANTI_SETTINGS_DIR moves both roots into one folder and takes precedence over everything
// else. Without it the user file follows XDG_CONFIG_HOME, or ~/.config if that is empty. The
// environment is read on each call, so a change takes effect with the next access.
QString KvSettingsFilePath(KvRootKey root)
{
    const QString dir = qEnvironmentVariable("KOLVANTI_SETTINGS_DIR");
    if (root == KvRootKey::LocalMachine) {
        if (!dir.isEmpty())
            return QDir(dir).filePath(QStringLiteral("machine.json"));
        return QStringLiteral("/etc/xdg/Kolvanti/machine.json");
    }
    if (!dir.isEmpty())
        return QDir(dir).filePath(QStringLiteral("settings.json"));
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(base).filePath(QStringLiteral("Kolvanti/settings.json"));
}

KvRegistry::KvRegistry(KvRootKey root) : root_(root) {}

KvRegistry::~KvRegistry() = default;

void KvRegistry::SetRootKey(KvRootKey root)
{
    // The open path belongs to the old root. The old snapshot remains in store_, but the readers
    // ignore it while no key is open, and the next OpenKey replaces it.
    CloseKey();
    root_ = root;
}

// Takes a new snapshot and leaves the open key as it is. Until this, OpenKey or a change through
// this object runs, values written by others stay unseen.
void KvRegistry::Reload() const
{
    store_ = Store::Load(KvSettingsFilePath(root_));
}

// A leading backslash, or having no key open, makes the path absolute; otherwise it continues the
// open key. With "A\B" open, "C" means "A\B\C", "\C" means "C", and an empty text means "A\B"
// itself.
QString KvRegistry::Resolve(const QString& key) const
{
    if (key.startsWith(QLatin1Char('\\')) || !open_)
        return NormalizePath(key);
    return NormalizePath(path_ + QLatin1Char('\\') + key);
}

bool KvRegistry::OpenKey(const QString& key, bool canCreate)
{
    // Must come before CloseKey, which clears the path that a relative key builds on. If opening
    // fails, the previously open key is closed as well.
    const QString path = Resolve(key);
    CloseKey();
    Reload();
    if (path.isEmpty())
        return false;
    const bool exists = store_->HasKey(path);
    // Creating is refused for the machine root whatever canCreate says.
    if (!exists && (!canCreate || root_ == KvRootKey::LocalMachine))
        return false;
    // A created key exists only as this path for now. Nothing goes to disk until the first value
    // is written, so opening and closing it leaves no trace in the file.
    open_ = true;
    readOnly_ = root_ == KvRootKey::LocalMachine;
    path_ = path;
    return true;
}

bool KvRegistry::OpenKeyReadOnly(const QString& key)
{
    if (!OpenKey(key, false))
        return false;
    // Set afterwards because OpenKey derives the flag from the root alone and would overwrite it.
    readOnly_ = true;
    return true;
}

void KvRegistry::CloseKey()
{
    open_ = false;
    readOnly_ = false;
    path_.clear();
}

// Asks the file and not the snapshot, so it works without an open key and sees what others have
// written. The snapshot is left alone.
bool KvRegistry::KeyExists(const QString& key) const
{
    const QString path = Resolve(key);
    if (path.isEmpty())
        return false;
    return Store::Load(KvSettingsFilePath(root_))->HasKey(path);
}

// Relies on None never being stored: Parse skips unknown types and the Write methods pass real
// ones.
bool KvRegistry::ValueExists(const QString& name) const
{
    return GetDataType(name) != KvRegDataType::None;
}

KvRegDataType KvRegistry::GetDataType(const QString& name) const
{
    if (!open_ || !store_)
        return KvRegDataType::None;
    const Store::Value* v = store_->Find(path_, name);
    return v ? v->type : KvRegDataType::None;
}

QStringList KvRegistry::GetValueNames() const
{
    QStringList out;
    if (!open_ || !store_)
        return out;
    const auto k = store_->keys.constFind(Fold(path_));
    // A key just created by OpenKey is not in the table yet, and a key that has only subkeys never
    // is; both give an empty list.
    if (k == store_->keys.constEnd())
        return out;
    for (const QString& fn : k->order)
        out << k->values[fn].name;
    return out;
}

// Derives the direct children from the stored paths, since parents have no entry of their own:
// with "A" open, "A\B\C" and "A\B\D" both yield "B", listed once.
QStringList KvRegistry::GetKeyNames() const
{
    QStringList out;
    if (!open_ || !store_)
        return out;
    const QString prefix = Fold(path_) + QLatin1Char('\\');
    QStringList seen;
    for (const Store::Key& k : store_->keys) {
        const QString f = Fold(k.path);
        if (!f.startsWith(prefix))
            continue;
        const QString child = k.path.mid(prefix.size()).section(QLatin1Char('\\'), 0, 0);
        if (!seen.contains(Fold(child))) {
            seen << Fold(child);
            out << child;
        }
    }
    // The hash has no fixed order; sorting makes the result repeatable.
    out.sort(Qt::CaseInsensitive);
    return out;
}

// Raises for a missing value as well as for one of another type, unlike ReadString, so callers
// with optional settings need to ask ValueExists first.
qint32 KvRegistry::ReadInteger(const QString& name) const
{
    const Store::Value* v = open_ && store_ ? store_->Find(path_, name) : nullptr;
    if (!v || v->type != KvRegDataType::Integer)
        Fail(QStringLiteral("Ungültiger Datentyp für '%1'").arg(name));
    return v->integer;
}

QString KvRegistry::ReadString(const QString& name) const
{
    // A missing value, or no open key, gives an empty text; only a value of another type raises.
    const Store::Value* v = open_ && store_ ? store_->Find(path_, name) : nullptr;
    if (!v)
        return QString();
    if (v->type != KvRegDataType::String)
        Fail(QStringLiteral("Ungültiger Datentyp für '%1'").arg(name));
    return v->text;
}

bool KvRegistry::ReadBool(const QString& name) const
{
    return ReadInteger(name) != 0;
}

double KvRegistry::ReadFloat(const QString& name) const
{
    const QByteArray b = ReadBinaryData(name);
    // A float is stored as its raw bytes, so any other length cannot be one. The bytes are copied
    // because the array's data need not be aligned for a double.
    if (b.size() != static_cast<qsizetype>(sizeof(double)))
        Fail(QStringLiteral("Ungültiger Datentyp für '%1'").arg(name));
    double d = 0.0;
    std::memcpy(&d, b.constData(), sizeof d);
    return d;
}

double KvRegistry::ReadDateTime(const QString& name) const
{
    return ReadFloat(name);
}

QByteArray KvRegistry::ReadBinaryData(const QString& name) const
{
    const Store::Value* v = open_ && store_ ? store_->Find(path_, name) : nullptr;
    if (!v || v->type != KvRegDataType::Binary)
        Fail(QStringLiteral("Ungültiger Datentyp für '%1'").arg(name));
    return v->binary;
}

// The one way to the disk for writing and deleting. It returns true only if the file was replaced;
// false covers a failure as well as a callback that found nothing to change, so callers that must
// tell these apart keep their own flag, as Write does.
bool KvRegistry::Modify(const std::function<bool(Store&)>& change, QString& error)
{
    const QString file = KvSettingsFilePath(root_);
    QDir dir = QFileInfo(file).absoluteDir();
    if (!dir.exists()) {
        if (!dir.mkpath(QStringLiteral("."))) {
            error = QStringLiteral("der Ordner \"%1\" kann nicht angelegt werden").arg(dir.path());
            return false;
        }
        // Only a newly created folder is restricted to its owner; an existing one keeps its
        // permissions.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // An advisory lock on an empty lock file: it needs no free space, and
    // the system releases it when a process ends.
    const QByteArray lockName = QFile::encodeName(file + QStringLiteral(".lock"));
    // A separate file carries the lock because each write replaces the settings file: a lock on
    // the old one would not stop a process that opens the new one.
    const int lockFd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) {
        error = QStringLiteral("die Sperrdatei kann nicht angelegt werden: %1").arg(KvErrorText(errno));
        return false;
    }
    // Closing the descriptor releases the lock on every way out, including an exception from the
    // callback.
    struct Unlock {
        int fd;
        ~Unlock() { ::close(fd); }
    } unlock{lockFd};
    QDeadlineTimer deadline(5000);
    // Tries without blocking, every 20 ms for up to 5 seconds, so a process that holds the lock
    // for long ends in an error and not in a hang. An interrupted call is simply tried again.
    while (::flock(lockFd, LOCK_EX | LOCK_NB) < 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = QStringLiteral("die Sperrdatei kann nicht gesperrt werden: %1").arg(KvErrorText(errno));
            return false;
        }
        if (deadline.hasExpired()) {
            error = QStringLiteral("die Einstellungen sind gesperrt");
            return false;
        }
        QThread::msleep(20);
    }
    Store::State state = Store::State::Read;
    QString loadError;
    // Loaded again under the lock. Working on the snapshot instead would undo what other processes
    // have saved since the key was opened.
    auto st = Store::Load(file, &state, &loadError);
    if (state == Store::State::Unreadable) {
        // never replace settings that could not be read by a nearly empty file
        error = loadError;
        return false;
    }
    // Set before the callback runs, because the one in Write reads it.
    loadedDamaged_ = state == Store::State::Damaged;
    // A callback that returns false must leave the store untouched, since it becomes the snapshot
    // here. After a damaged file it would be empty, so the previous snapshot stays.
    if (!change(*st)) {
        error = QStringLiteral("nichts zu ändern");
        if (!loadedDamaged_)
            store_ = st;  // what is on disk now
        return false;
    }
    if (state == Store::State::Damaged) {
        // keep a damaged file for inspection instead of silently dropping it
        const QString aside = file + QStringLiteral(".damaged");
        // QFile::rename does not replace an existing file, so an older copy has to go first. Only
        // the latest damaged file is kept.
        QFile::remove(aside);
        QFile::rename(file, aside);
    }
    try {
        KvWriteFileAtomic(file, st->ToJson(), 0600);
    } catch (const EInOutError& e) {
        error = QString::fromStdString(e.what());
        return false;
    }
    // Reached only after the write went through, so the snapshot never shows values that failed to
    // be saved.
    store_ = st;
    return true;
}

// Common path of all typed writers. Data carries the value as bytes: the four bytes of a qint32,
// UTF-8 for a text, the content itself for binary. Raises if no key is open, the key is read-only
// or the file could not be written.
void KvRegistry::Write(const QString& name, KvRegDataType type, const QByteArray& data)
{
    if (!open_)
        Fail(QStringLiteral("Kein Registrierungsschlüssel geöffnet: '%1' kann nicht geschrieben werden").arg(name));
    if (readOnly_ || root_ == KvRootKey::LocalMachine)
        Fail(QStringLiteral("Fehler beim Setzen der Daten für '%1': der Schlüssel ist schreibgeschützt").arg(name));
    const QString path = path_;
    QString error;
    // Tells "already stored like this" from a real failure, as Modify returns false for both.
    bool unveraendert = false;
    const bool ok = Modify(
        [&](Store& st) {
            const QString fn = Fold(name);
            // A value that is on disk as it is to be written needs no write
            // (a damaged file is written anew all the same).
            if (const auto k = loadedDamaged_ ? st.keys.constEnd() : st.keys.constFind(Fold(path));
                k != st.keys.constEnd()) {
                const auto alt = k->values.constFind(fn);
                // The type has to match as well, so an integer 1 replaced by the text "1" is
                // written.
                if (alt != k->values.constEnd() && alt->type == type
                    && (type == KvRegDataType::Integer
                            ? data.size() == qsizetype(sizeof alt->integer)
                                  && std::memcmp(&alt->integer, data.constData(), sizeof alt->integer) == 0
                            : type == KvRegDataType::String ? alt->text == QString::fromUtf8(data)
                                                            : alt->binary == data)) {
                    unveraendert = true;
                    return false;
                }
            }
            Store::Key& key = st.keys[Fold(path)];
            if (key.path.isEmpty())
                key.path = path;
            Store::Value v;
            const auto old = key.values.constFind(fn);
            // An existing value keeps the spelling it was created with, even if the caller now
            // writes the name differently.
            v.name = old != key.values.constEnd() ? old->name : name;
            v.type = type;
            if (type == KvRegDataType::Integer)
                std::memcpy(&v.integer, data.constData(), sizeof v.integer);
            else if (type == KvRegDataType::String)
                v.text = QString::fromUtf8(data);
            else
                v.binary = data;
            if (!key.values.contains(fn))
                key.order << fn;
            // Replaces the value under the same folded name; its place in the order stays, because
            // only new names were appended above.
            key.values.insert(fn, v);
            return true;
        },
        error);
    if (!ok && !unveraendert)
        Fail(QStringLiteral("Fehler beim Setzen der Daten für '%1': %2").arg(name, error));
}

void KvRegistry::WriteInteger(const QString& name, qint32 value)
{
    // The bytes are in the machine's own order and are copied back by Write in the same process;
    // the file receives a JSON number.
    Write(name, KvRegDataType::Integer, QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
}

void KvRegistry::WriteString(const QString& name, const QString& value)
{
    Write(name, KvRegDataType::String, value.toUtf8());
}

void KvRegistry::WriteBool(const QString& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void KvRegistry::WriteFloat(const QString& name, double value)
{
    // Stored as the eight raw bytes, so the value comes back bit for bit, without rounding through
    // a decimal text.
    Write(name, KvRegDataType::Binary, QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
}

void KvRegistry::WriteDateTime(const QString& name, double value)
{
    WriteFloat(name, value);
}

void KvRegistry::WriteBinaryData(const QString& name, const QByteArray& value)
{
    Write(name, KvRegDataType::Binary, value);
}

// Returns false if the value does not exist, the key is closed or read-only, or the change could
// not be saved; it does not raise as the writers do.
bool KvRegistry::DeleteValue(const QString& name)
{
    if (!open_ || readOnly_ || root_ == KvRootKey::LocalMachine)
        return false;
    // Without a file there is nothing to delete, and Modify would create the folder and the lock
    // file for nothing.
    if (!QFileInfo::exists(KvSettingsFilePath(root_)))
        return false;
    const QString path = path_;
    QString error;
    return Modify(
        [&](Store& st) {
            const auto k = st.keys.find(Fold(path));
            if (k == st.keys.end() || !k->values.remove(Fold(name)))
                return false;
            // Keeps the order list in step with values; ToJson would otherwise write an entry for
            // a name that is gone.
            k->order.removeAll(Fold(name));
            return true;
        },
        error);
}

// Removes the key with everything below it, with the path taken relative to the open key. If that
// is the open key itself, it stays open, and a later write creates it anew.
bool KvRegistry::DeleteKey(const QString& key)
{
    if (root_ == KvRootKey::LocalMachine)
        return false;
    const QString path = Resolve(key);
    if (path.isEmpty() || !QFileInfo::exists(KvSettingsFilePath(root_)))
        return false;
    QString error;
    return Modify(
        [&](Store& st) {
            const QString f = Fold(path);
            const QString prefix = f + QLatin1Char('\\');
            bool removed = false;
            for (auto it = st.keys.begin(); it != st.keys.end();) {
                if (it.key() == f || it.key().startsWith(prefix)) {
                    // erase returns the next entry; the erased iterator must not be advanced.
                    it = st.keys.erase(it);
                    removed = true;
                } else {
                    ++it;
                }
            }
            return removed;
        },
        error);
}
