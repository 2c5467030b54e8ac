/*
 * Supplies the values and actions behind the small dialogs: hint and memo texts, settings kept in
 * the registry, colour defaults, the temp folder and the country list. Texts come in through a
 * lookup function passed by the caller, so nothing here depends on the language form. Stored
 * values are read from and written to the registry on each call, with no copy kept in between.
 */
#include "base/SmallDialogs.h"

#include "platform/KvError.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "base/USettings.h"
#include "base/UTools.h"

#include <array>

namespace InputZahl {

QString Hint(const TTextLookup& text, int minValue, int maxValue)
{
    return text(876) + QStringLiteral(": <b>") + QString::number(minValue) + QStringLiteral("</b><br>") + text(877)
        + QStringLiteral(": <b>") + QString::number(maxValue) + QStringLiteral("</b>");
}

} // namespace InputZahl

namespace FrageNuvrado {

int StoredTage()
{
    TRegistryAdvanced reg(KvReg::Nuvrado);
    return reg.ReadIntDef(QStringLiteral("Tage"), DefaultTage);
}

void MarkOpened()
{
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteDateTimeValue(QStringLiteral("LastTry"), Now());
}

void StoreTage(int tage)
{
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteInt(QStringLiteral("Tage"), tage);
}

QStringList MemoLines(const TTextLookup& text, int tage)
{
    // The empty string in the middle becomes a blank line between the two sentences.
    const QString blank = QStringLiteral(" ");
    return {text(789) + blank + QString::number(tage) + blank + text(790) + blank + text(791), QString(),
            text(792) + blank + text(793)};
}

QString VersionLine(const TTextLookup& text)
{
    return text(232) + QStringLiteral(" ") + VersionsText();
}

} // namespace FrageNuvrado

namespace Einstellungen {

namespace {
struct ColorRow {
    int tag;
    TColor* global;
    TColor fallback;
};
// One table serves both lookups, so a tag's default and the global it edits cannot drift apart. It
// holds the addresses of the globals, so writing through ColorGlobal changes the live colour.
const std::array<ColorRow, 5>& ColorRows()
{
    static const std::array<ColorRow, 5> rows{{
        {ctZeichnung, &ColorPaint, DefaultColorPaint},
        {ctBemassung, &ColorMasze, DefaultColorMasze},
        {ctSelektion, &ColorSelction, DefaultColorSelction},
        {ctBackground, &ColorClear, DefaultColorClear},
        {ctFehler, &ColorError, DefaultColorError},
    }};
    return rows;
}
} // namespace

TColor DefaultColor(int tag)
{
    for (const ColorRow& r : ColorRows())
        if (r.tag == tag)
            return r.fallback;
    return 0;
}

TColor* ColorGlobal(int tag)
{
    for (const ColorRow& r : ColorRows())
        if (r.tag == tag)
            return r.global;
    return nullptr;
}

QString TempDirFromEdit(const QString& edited)
{
    const QString& folder = edited;
    // An empty field means automatic choice; the found folder is returned as it comes, with no
    // separator added here. A typed "/tmp" becomes "/tmp/", while "/tmp/" stays unchanged.
    if (folder.isEmpty())
        return FindTempDir(QString());
    // Every user of TempDir appends a file name directly.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString TempDirPlaceholder()
{
    return QStringLiteral("[ ") + FindTempDir(QString()) + QStringLiteral(" ]");
}

void ApplyParameterLine(const QString& line)
{
    // The line has to be stored before the parse, which takes no argument.
    SwitchString = line;
    ParseSwitches();
}

} // namespace Einstellungen

namespace SelectLand {

namespace {
// Text numbers in the order of the country codes; the position is code - 1, so code 6 gives 49 and
// code 13 gives 965.
constexpr std::array<int, 13> LandTexte{27, 28, 29, 30, 31, 49, 32, 33, 34, 35, 36, 37, 965};
}

int LandTextNr(int code)
{
    // The range check must come before the subtraction, as the index into the array is not
    // checked.
    if (code < FirstCode || code > LastCode)
        throw EKolvanti("Das Land ist nicht hinterlegt");
    return LandTexte[static_cast<std::size_t>(code - FirstCode)];
}

int StoredLand()
{
    TRegistryAdvanced reg(KvReg::Allgemein);
    // The stored number is returned without a range check; LandTextNr throws for one outside the
    // list.
    return reg.ReadIntDef(QStringLiteral("Land"), 1);
}

void StoreLand(int code)
{
    TRegistryAdvanced reg(KvReg::Allgemein);
    reg.WriteInt(QStringLiteral("Land"), code);
}

std::optional<int> IndexOfCode(int code)
{
    // Unlike LandTextNr, an unknown code is no error here and simply has no list index.
    if (code < FirstCode || code > LastCode)
        return std::nullopt;
    return code - FirstCode;
}

} // namespace SelectLand

QString LandName(int code, const TTextLookup& text)
{
    return text(SelectLand::LandTextNr(code));
}
