/*
 * Moves the program's settings between the settings store and global variables. The start reads
 * language, counter and update interval; the first show of the window reads colours, temp folder
 * and recent files; the close writes back the latter group and the language. One table, kColors,
 * drives both loading and saving of the colours, so a new colour needs one entry there. A registry
 * object works on the section set last, so the order of SetSection and the reads or writes after
 * it matters.
 */
#include "base/USettings.h"

#include "platform/KvExceptions.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "base/UTools.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

struct ColorSetting {
    const char* name;
    TColor* global;
    TColor defaultValue;
};

const ColorSetting kColors[] = {
    {"Paint", &ColorPaint, DefaultColorPaint},       {"Masze", &ColorMasze, DefaultColorMasze},
    {"Selction", &ColorSelction, DefaultColorSelction}, {"Clear", &ColorClear, DefaultColorClear},
    {"Error", &ColorError, DefaultColorError},
};

QString HistoryName(int i)
{
    return QStringLiteral("History") + QString::number(i);
}

} // namespace

void LoadStartSettings(TStartFlags& StartFlags, TDateTime Jetzt)
{
    TRegistryAdvanced reg(KvReg::Allgemein);
    const int sprache = reg.ReadIntDef(QStringLiteral("Sprache"), -1);
    // Checked while still an int: after the cast to uint8_t a stored 256 would become 0 and pass
    // as a valid language.
    if (sprache < 0 || sprache > 9) {
        StartFlags.Include(TStartFlag::AskLanguage);
        SprachIndex = 0;
    } else {
        SprachIndex = static_cast<std::uint8_t>(sprache);
    }
    try {
        reg.Increment(QStringLiteral("Counter"));
    } catch (const ERegistryException& e) {
        std::fprintf(stderr, "Kolvanti: the start counter cannot be saved: %s\n", e.what());
    }
    reg.SetSection(KvReg::Nuvrado);
    const TDateTime lastTry = reg.ReadDateTimeDef(QStringLiteral("LastTry"), 0.0);
    const int tage = reg.ReadIntDef(QStringLiteral("Tage"), 7);
    // The comparison is strict: with "Tage" 7, a difference of exactly 7.0 offers nothing yet, 7.5
    // does.
    if (Jetzt - lastTry > tage)
        StartFlags.Include(TStartFlag::OfferUpdate);
}

QStringList LoadSettings()
{
    TRegistryAdvanced reg(KvReg::Colors);
    for (const ColorSetting& c : kColors)
        *c.global = reg.ReadIntDef(QString::fromLatin1(c.name), c.defaultValue);

    reg.SetSection(KvReg::Allgemein);
    const QString stored = reg.ReadStr(QStringLiteral("TempDir"));
    if (!stored.isEmpty())
        TempDir = FindTempDir(stored); // a stored folder may have gone or become read-only

    reg.SetSection(KvReg::History);
    MaxHistory = std::max(0, reg.ReadIntDef(QStringLiteral("MaxHistory"), 10));
    // Limited before it sizes the list and the loop: a stored -5 reads nothing, 5000 reads 1000
    // lines.
    const int count = std::clamp(reg.ReadIntDef(QStringLiteral("HistCount"), 0), 0, MaxStoredHistory);
    QStringList history;
    history.reserve(count);
    for (int i = 0; i < count; ++i)
        history << reg.ReadStr(HistoryName(i));
    return history;
}

void SaveSettings(const QStringList& History)
{
    TRegistryAdvanced reg(KvReg::Colors);
    for (const ColorSetting& c : kColors)
        reg.WriteInt(QString::fromLatin1(c.name), *c.global);

    reg.SetSection(KvReg::Allgemein);
    reg.WriteStr(QStringLiteral("TempDir"), TempDir);
    reg.WriteInt(QStringLiteral("Sprache"), SprachIndex);

    reg.SetSection(KvReg::History);
    // The lines go before the count, so an exception in this loop leaves the old "HistCount" in
    // place.
    for (int i = 0; i < History.size(); ++i)
        reg.WriteStr(HistoryName(i), History[i]);
    reg.WriteInt(QStringLiteral("HistCount"), static_cast<int>(History.size()));
    reg.WriteInt(QStringLiteral("MaxHistory"), MaxHistory);
}

QString ProjektOrdner()
{
    const QString gemerkt = TRegistryAdvanced(KvReg::Allgemein).ReadStrDef(QStringLiteral("Projektordner"), QString());
    if (!gemerkt.isEmpty() && QFileInfo(gemerkt).isDir())
        return gemerkt;
    return QDir::homePath();
}

void ProjektOrdnerMerken(const QString& ProjektDatei)
{
    const QString ordner = QFileInfo(ProjektDatei).absolutePath();
    // A path whose folder does not exist is dropped here, so it cannot replace a usable folder
    // remembered earlier.
    if (ProjektDatei.isEmpty() || !QFileInfo(ordner).isDir())
        return;
    try {
        TRegistryAdvanced(KvReg::Allgemein).WriteStr(QStringLiteral("Projektordner"), ordner);
    } catch (const ERegistryException&) {
        // only a convenience: the project itself is opened or saved
    }
}
