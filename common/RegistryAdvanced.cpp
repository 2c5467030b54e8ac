/*
 * Reads and writes typed values under one section key, backed by a process-wide store of values
 * that could not be written. A read looks among the kept values first, then in the settings store,
 * and turns ERegistryException into the default. Writes all pass through Write, which either drops
 * the kept value after success or, once a report callback is installed, keeps the value after a
 * failure. The kept values belong to the process, so a later instance on the same path sees what
 * an earlier one could not store. Changing the section or hive closes the key and opens it again.
 */
#include "common/RegistryAdvanced.h"

#include "platform/KvExceptions.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The settings of this run that could not be written, by key path and
// name (compared without case, as the store compares them).
struct KeptSettings {
    // Guards the other three members, which instances on different threads may share.
    QMutex mutex;
    QHash<QString, QVariant> values;
    // Doubles as the switch: while it is empty, failed writes raise instead of being kept.
    std::function<void(const QString&)> report;
    bool reported = false;
};

KeptSettings& Kept()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static KeptSettings k;
    return k;
}

QString KeptName(const QString& path, const QString& name)
{
    return (path + QLatin1Char('\\') + name).toLower();
}

} // namespace

// BaseKey is put together from the parameters, not the members: it is declared before Firm,
// Product and Version, which are still unconstructed when it is initialised.
TRegistryAdvanced::TRegistryAdvanced(const QString& Firm_, const QString& Product_, const QString& Version_,
                                     const QString& Section_)
    : KvRegistry(KvRootKey::CurrentUser),
      BaseKey(QStringLiteral("\\Software\\") + Firm_ + QLatin1Char('\\') + Product_ + QLatin1Char('\\') + Version_),
      Firm(Firm_), Product(Product_), Version(Version_)
{
    SetSection(Section_);
    SetRoot(0);
}

TRegistryAdvanced::TRegistryAdvanced(const QString& Section_)
    : TRegistryAdvanced(KvReg::Firm, KvReg::Product, KvReg::Version, Section_)
{
}

TRegistryAdvanced::~TRegistryAdvanced()
{
    CloseKey();
}

void TRegistryAdvanced::Reopen()
{
    CloseKey();
    OpenKey(BaseKey + QLatin1Char('\\') + Section, true);
}

void TRegistryAdvanced::SetSection(const QString& NewSection)
{
    Section = NewSection;
    SetRoot(Root);
}

void TRegistryAdvanced::SetRoot(std::uint8_t NewRoot)
{
    // Other values than 0 and 1 are still stored in Root, although the hive stays as it was.
    Root = NewRoot;
    CloseKey();
    if (NewRoot == 0)
        SetRootKey(KvRootKey::CurrentUser);
    else if (NewRoot == 1)
        SetRootKey(KvRootKey::LocalMachine);
    Reopen();
}

void TRegistryAdvanced::SetBaseKey(const QString& Key)
{
    // The key already open stays in use until SetSection or SetRoot reopens.
    BaseKey = Key;
}

int TRegistryAdvanced::ReadInt(const QString& Name) const
{
    return ReadIntDef(Name, 0);
}

void TRegistryAdvanced::KeepUnwritableSettings(std::function<void(const QString& Message)> report)
{
    KeptSettings& k = ::Kept();
    const QMutexLocker lock(&k.mutex);
    k.report = std::move(report);
    // Each call arms the single report again.
    k.reported = false;
    // Once keeping is switched off, reads must come from the store again, so the kept values are
    // dropped.
    if (!k.report)
        k.values.clear();
}

QVariant TRegistryAdvanced::Kept(const QString& Name) const
{
    KeptSettings& k = ::Kept();
    const QMutexLocker lock(&k.mutex);
    // Usually nothing is kept, which saves building the key. The invalid QVariant returned here
    // matches none of the type checks in the readers.
    if (k.values.isEmpty())
        return {};
    return k.values.value(KeptName(CurrentPath(), Name));
}

void TRegistryAdvanced::Write(const QString& Name, const QVariant& Value, const std::function<void()>& write)
{
    KeptSettings& k = ::Kept();
    const QString key = KeptName(CurrentPath(), Name);
    try {
        // Runs without the lock, so slow store access does not hold up other threads' reads of
        // kept values.
        write();
    } catch (const ERegistryException& e) {
        // Copied under the lock but called after its release: the mutex is not recursive, so a
        // callback that read a setting would otherwise deadlock.
        std::function<void(const QString&)> report;
        {
            const QMutexLocker lock(&k.mutex);
            if (!k.report)
                throw;
            // Replaces a value kept earlier under the same key, so the last failed write wins.
            k.values.insert(key, Value);
            if (!k.reported) {
                k.reported = true;
                report = k.report;
            }
        }
        if (report)
            report(QString::fromUtf8(e.what()));
        return;
    }
    const QMutexLocker lock(&k.mutex);
    // Without this, a value kept from an earlier failure would go on hiding the one just stored.
    k.values.remove(key);
}

int TRegistryAdvanced::ReadIntDef(const QString& Name, int Default) const
{
    // The type must match exactly: a text "5" kept by WriteStr is ignored here and the store is
    // asked instead.
    if (const QVariant v = Kept(Name); v.typeId() == QMetaType::Int)
        return v.toInt();
    try {
        return ReadInteger(Name);
    } catch (const ERegistryException&) {
        return Default;
    }
}

QString TRegistryAdvanced::ReadStr(const QString& Name) const
{
    return ReadStrDef(Name, QString());
}

QString TRegistryAdvanced::ReadStrDef(const QString& Name, const QString& Default) const
{
    if (const QVariant v = Kept(Name); v.typeId() == QMetaType::QString)
        return v.toString().isEmpty() ? Default : v.toString();
    try {
        const QString s = ReadString(Name);
        return s.isEmpty() ? Default : s;
    } catch (const ERegistryException&) {
        return Default;
    }
}

bool TRegistryAdvanced::ReadBoolDef(const QString& Name, bool Default) const
{
    if (const QVariant v = Kept(Name); v.typeId() == QMetaType::Bool)
        return v.toBool();
    try {
        return ReadBool(Name);
    } catch (const ERegistryException&) {
        return Default;
    }
}

TDateTime TRegistryAdvanced::ReadDateTimeDef(const QString& Name, TDateTime Default) const
{
    // Date-times are kept as plain doubles, see WriteDateTimeValue.
    if (const QVariant v = Kept(Name); v.typeId() == QMetaType::Double)
        return v.toDouble();
    try {
        return ReadDateTime(Name);
    } catch (const ERegistryException&) {
        return Default;
    }
}

void TRegistryAdvanced::WriteInt(const QString& Name, int Value)
{
    Write(Name, Value, [&] { WriteInteger(Name, Value); });
}

void TRegistryAdvanced::WriteStr(const QString& Name, const QString& Value)
{
    Write(Name, Value, [&] { WriteString(Name, Value); });
}

void TRegistryAdvanced::WriteBoolValue(const QString& Name, bool Value)
{
    Write(Name, Value, [&] { WriteBool(Name, Value); });
}

void TRegistryAdvanced::WriteDateTimeValue(const QString& Name, TDateTime Value)
{
    // The conversion gives the QVariant the type Double that ReadDateTimeDef tests for.
    Write(Name, double(Value), [&] { WriteDateTime(Name, Value); });
}

// The addition is done unsigned because signed overflow is undefined: 2147483647 becomes
// -2147483648.
int TRegistryAdvanced::Increment(const QString& Name)
{
    // wraps at the 32-bit limit as the stored number does
    const int v = static_cast<int>(static_cast<unsigned>(ReadIntDef(Name, 0)) + 1u);
    WriteInt(Name, v);
    return v;
}
