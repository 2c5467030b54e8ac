#pragma once
// Settings access of the programs: one section key of the product below
// "\Software\Varnik-Soft GmbH\Kolvanti\3.x\" in the settings store
// (platform/KvRegistry.h), with reads that never fail.
//
// Each use creates an instance, reads or writes, and lets it go; every
// instance reads the store afresh when it opens, so values that another
// program wrote meanwhile are seen.
//
//   TRegistryAdvanced reg(QStringLiteral("Allgemein"));
//   int n = reg.ReadIntDef(QStringLiteral("Counter"), 0);
//   reg.WriteInt(QStringLiteral("Counter"), n + 1);

#include "platform/KvDateTime.h"
#include "platform/KvRegistry.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

// The three parts of the product's base key and the key of the installation
// GUID, as every program of the system uses them.
namespace KvReg {
inline const QString Firm = QStringLiteral("Varnik-Soft GmbH");
inline const QString Product = QStringLiteral("Kolvanti");
inline const QString Version = QStringLiteral("3.x");
// "\Software\Varnik-Soft GmbH\Kolvanti\3.x\" (with the trailing "\")
inline const QString ProductKey = QStringLiteral("\\Software\\Varnik-Soft GmbH\\Kolvanti\\3.x\\");
// Holds the value "GUID".
inline const QString FirmKey = QStringLiteral("Software\\Varnik-Soft GmbH");
// Section names.
inline const QString Allgemein = QStringLiteral("Allgemein");
inline const QString Nuvrado = QStringLiteral("Nuvrado");
inline const QString Colors = QStringLiteral("Colors");
inline const QString History = QStringLiteral("History");
} // namespace KvReg

class TRegistryAdvanced : public KvRegistry {
public:
    // Opens BaseKey + "\" + Section of the current user, creating it.
    TRegistryAdvanced(const QString& Firm, const QString& Product, const QString& Version, const QString& Section);
    // The same on the product's base key (Varnik-Soft GmbH, Kolvanti, 3.x).
    explicit TRegistryAdvanced(const QString& Section);
    ~TRegistryAdvanced() override;

    // Fields
    QString Section;
    std::uint8_t Root = 0; // 0 current user, 1 local machine
    QString BaseKey;       // "\Software\" + Firm + "\" + Product + "\" + Version
    QString Firm;
    QString Product;
    QString Version;

    // Switches to another section below the same base key and reopens.
    void SetSection(const QString& NewSection);
    // Switches the hive (0 current user, 1 local machine; other values keep
    // the hive) and reopens, creating the key where the hive allows it.
    void SetRoot(std::uint8_t NewRoot);
    // Replaces BaseKey; effective at the next reopen.
    void SetBaseKey(const QString& Key);

    // Reads that never fail: a missing value or one of another type gives
    // the default (0, empty text).
    int ReadInt(const QString& Name) const;
    int ReadIntDef(const QString& Name, int Default) const;
    QString ReadStr(const QString& Name) const;
    // Also the default when the stored text is empty.
    QString ReadStrDef(const QString& Name, const QString& Default) const;
    bool ReadBoolDef(const QString& Name, bool Default) const;
    TDateTime ReadDateTimeDef(const QString& Name, TDateTime Default) const;

    // Writes reach the disk at once. A failing write raises
    // ERegistryException, unless a program has chosen to keep its settings in
    // memory (KeepUnwritableSettings): then the value is kept for the rest of
    // the run, reads of this program see it, and the failure is reported once.
    void WriteInt(const QString& Name, int Value);
    void WriteStr(const QString& Name, const QString& Value);
    void WriteBoolValue(const QString& Name, bool Value);
    void WriteDateTimeValue(const QString& Name, TDateTime Value);

    // Reads the integer (default 0), writes it plus one and returns the new
    // value.
    int Increment(const QString& Name);

    // A program that cannot do without its settings calls this once at
    // start: from then on a write that fails keeps the value in memory for
    // this run instead of raising, and `report` gets the first failure's
    // message (only the first of the run). An empty `report` switches back.
    static void KeepUnwritableSettings(std::function<void(const QString& Message)> report);

private:
    void Reopen();
    // Runs a write; a failure goes to the values kept in memory when the
    // program keeps unwritable settings, else it is raised.
    void Write(const QString& Name, const QVariant& Value, const std::function<void()>& write);
    QVariant Kept(const QString& Name) const;
};
