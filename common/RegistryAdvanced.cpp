#include "common/RegistryAdvanced.h"

#include "platform/KvExceptions.h"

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
    BaseKey = Key;
}

int TRegistryAdvanced::ReadInt(const QString& Name) const
{
    return ReadIntDef(Name, 0);
}

int TRegistryAdvanced::ReadIntDef(const QString& Name, int Default) const
{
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
    try {
        const QString s = ReadString(Name);
        return s.isEmpty() ? Default : s;
    } catch (const ERegistryException&) {
        return Default;
    }
}

bool TRegistryAdvanced::ReadBoolDef(const QString& Name, bool Default) const
{
    try {
        return ReadBool(Name);
    } catch (const ERegistryException&) {
        return Default;
    }
}

TDateTime TRegistryAdvanced::ReadDateTimeDef(const QString& Name, TDateTime Default) const
{
    try {
        return ReadDateTime(Name);
    } catch (const ERegistryException&) {
        return Default;
    }
}

void TRegistryAdvanced::WriteInt(const QString& Name, int Value)
{
    WriteInteger(Name, Value);
}

void TRegistryAdvanced::WriteStr(const QString& Name, const QString& Value)
{
    WriteString(Name, Value);
}

void TRegistryAdvanced::WriteBoolValue(const QString& Name, bool Value)
{
    WriteBool(Name, Value);
}

void TRegistryAdvanced::WriteDateTimeValue(const QString& Name, TDateTime Value)
{
    WriteDateTime(Name, Value);
}

int TRegistryAdvanced::Increment(const QString& Name)
{
    // wraps at the 32-bit limit as the stored number does
    const int v = static_cast<int>(static_cast<unsigned>(ReadIntDef(Name, 0)) + 1u);
    WriteInt(Name, v);
    return v;
}
