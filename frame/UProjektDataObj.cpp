/*
 * Writes and reads the header data of projects and routes as keyed sections. The SaveTo methods
 * fix the keys and their order once and write to an abstract target, so the INI file and the
 * appended text share one format; reading goes through the INI file alone. A project's data fill
 * one section of their own, followed by three address sections named by suffix. Free lines are
 * stored as a count with numbered keys, and country codes are brought into range when they are
 * constructed, set or loaded.
 */
#include "frame/UProjektDataObj.h"

#include "common/LoadSaveIni.h"
#include "common/RegistryAdvanced.h"
#include "platform/KvTextWriter.h"

#include <cmath>

namespace {

const QString kZusatzCount = QStringLiteral("ZusatzCount");
const QString kZusatz = QStringLiteral("Zusatz");

// The INI file as a target.
class TIniZiel final : public TDatenZiel {
public:
    explicit TIniZiel(TLoadSaveIni& Ini) : ini(Ini) {}
    void WriteString(const QString& Section, const QString& Key, const QString& Value) override
    {
        ini.WriteString(Section, Key, Value);
    }

private:
    // Held by reference, so the target must not outlive the INI object; SaveToIni keeps both
    // within one call.
    TLoadSaveIni& ini;
};

// Sections appended to a text file: each section is written in one run, so
// every new name starts a new section after an empty line. Line breaks in a
// value become blanks, as the INI file writes them.
class TTextZiel final : public TDatenZiel {
public:
    explicit TTextZiel(KvTextWriter& F) : f(F) {}
    void WriteString(const QString& Section, const QString& Key, const QString& Value) override
    {
        // Only the last section name is remembered. Going back to an earlier section would write
        // its header a second time, so callers must finish a section before starting the next.
        if (Section != abschnitt) {
            abschnitt = Section;
            f.WriteLine(QString());
            f.WriteLine(QLatin1Char('[') + Ohne(Section).trimmed() + QLatin1Char(']'));
        }
        // The key is trimmed but the value is not, so leading and trailing blanks of a text stay
        // in the file.
        f.WriteLine(Ohne(Key).trimmed() + QLatin1Char('=') + Ohne(Value));
    }

private:
    static QString Ohne(QString s)
    {
        // CR and LF are replaced one by one, so a CR LF pair becomes two blanks. A break left in a
        // value would start a new line that reads as another key or section.
        s.replace(QLatin1Char('\r'), QLatin1Char(' '));
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s;
    }
    KvTextWriter& f;
    QString abschnitt;
};

// Two lines give ZusatzCount=2, Zusatz0 and Zusatz1. Keys left in an INI section by a longer
// earlier list are not removed here, but the reader stops at the count and ignores them.
void SaveZusatz(TDatenZiel& Ini, const QString& Section, const QStringList& Lines)
{
    Ini.WriteInteger(Section, kZusatzCount, static_cast<int>(Lines.size()));
    for (int i = 0; i < Lines.size(); ++i)
        Ini.WriteString(Section, kZusatz + QString::number(i), Lines[i]);
}

// A count from the file is only trusted as far as the section has keys, so a
// damaged count cannot make the reader loop for billions of lines.
QStringList LoadZusatz(const TLoadSaveIni& Ini, const QString& Section)
{
    QStringList out;
    const int n = Ini.ReadInteger(Section, kZusatzCount, 0);
    if (n <= 0)
        return out;
    // The limit counts all keys of the section, the other fields included, so it does not cut an
    // intact list. A count of 2000000000 in a section of 20 keys reads 20 lines at most; a missing
    // index gives an empty line and keeps the positions of the rest.
    const int limit = static_cast<int>(Ini.ReadSection(Section).size());
    for (int i = 0; i < n && i < limit; ++i)
        out << Ini.ReadString(Section, kZusatz + QString::number(i), QString());
    return out;
}

// Takes an int so that a number from the file is checked before it is narrowed to eight bits: 258
// gives 1 here, while narrowing first would turn it into 2.
std::uint8_t CheckedLand(int Code)
{
    return (Code >= LandMin && Code <= LandMax) ? static_cast<std::uint8_t>(Code) : LandMin;
}

} // namespace

// The last line gets its CR LF too. That keeps an empty list ("") apart from a list with one empty
// line (CR LF), and ZusatzLines relies on it.
QString ZusatzText(const QStringList& Lines)
{
    QString t;
    for (const QString& l : Lines)
        t += l + QStringLiteral("\r\n");
    return t;
}

QStringList ZusatzLines(const QString& Text)
{
    QString t = Text;
    // The pair must be replaced before the single CR, otherwise one CR LF would count as two
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Splitting an empty text would give one empty line instead of none.
    if (t.isEmpty())
        return {};
    // Drops just one closing break, the one ZusatzText adds: "a", CR LF, "b", CR LF gives the two
    // lines a and b, while an extra break at the end stays as an empty line.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

// --- TAdressData ---------------------------------------------------------------

TAdressData::TAdressData() { Clear(); }

void TAdressData::Clear()
{
    Name1.clear();
    Telefon.clear();
    Land.clear();
    Fax.clear();
    Email.clear();
    Plz.clear();
    Name3.clear();
    Strasse.clear();
    Homepage.clear();
    Ort.clear();
    Name2.clear();
    Zusatz.clear();
    Nr = -1;
    Ansprechpartner.clear();
    Mobil.clear();
}

// The additional lines are tested through ZusatzText, where every line adds a CR LF, so a list
// holding one empty line counts as not empty.
bool TAdressData::IsEmpty() const
{
    return Name1.isEmpty() && Telefon.isEmpty() && Land.isEmpty() && Fax.isEmpty() && Email.isEmpty()
        && Plz.isEmpty() && Name3.isEmpty() && Strasse.isEmpty() && Homepage.isEmpty() && Ort.isEmpty()
        && Name2.isEmpty() && Ansprechpartner.isEmpty() && Mobil.isEmpty() && ZusatzText(Zusatz).isEmpty()
        && Nr == -1;
}

void TAdressData::Assign(const TAdressData& Source)
{
    if (&Source != this)
        *this = Source;
}

void TAdressData::SaveToIni(TLoadSaveIni& Ini, const QString& Section) const
{
    TIniZiel ziel(Ini);
    SaveTo(ziel, Section);
}

void TAdressData::SaveTo(TDatenZiel& Ini, const QString& Section) const
{
    Ini.WriteInteger(Section, QStringLiteral("Nr"), Nr);
    Ini.WriteString(Section, QStringLiteral("Ansprechpartner"), Ansprechpartner);
    Ini.WriteString(Section, QStringLiteral("Name1"), Name1);
    Ini.WriteString(Section, QStringLiteral("Name2"), Name2);
    Ini.WriteString(Section, QStringLiteral("Name3"), Name3);
    Ini.WriteString(Section, QStringLiteral("Strasse"), Strasse);
    Ini.WriteString(Section, QStringLiteral("Ort"), Ort);
    Ini.WriteString(Section, QStringLiteral("Plz"), Plz);
    Ini.WriteString(Section, QStringLiteral("Land"), Land);
    Ini.WriteString(Section, QStringLiteral("Telefon"), Telefon);
    Ini.WriteString(Section, QStringLiteral("Fax"), Fax);
    Ini.WriteString(Section, QStringLiteral("Email"), Email);
    Ini.WriteString(Section, QStringLiteral("Homepage"), Homepage);
    Ini.WriteString(Section, QStringLiteral("Mobil"), Mobil);
    SaveZusatz(Ini, Section, Zusatz);
}

void TAdressData::LoadFromIni(const TLoadSaveIni& Ini, const QString& Section)
{
    Clear();
    const auto s = [&](const char* key) { return Ini.ReadString(Section, QString::fromLatin1(key), QString()); };
    SetNr(Ini.ReadInteger(Section, QStringLiteral("Nr"), -1));
    SetAnsprechpartner(s("Ansprechpartner"));
    SetName1(s("Name1"));
    SetName2(s("Name2"));
    SetName3(s("Name3"));
    SetStrasse(s("Strasse"));
    SetOrt(s("Ort"));
    SetPlz(s("Plz"));
    SetLand(s("Land"));
    SetTelefon(s("Telefon"));
    SetFax(s("Fax"));
    SetEmail(s("Email"));
    SetHomepage(s("Homepage"));
    SetMobil(s("Mobil"));
    // The additional lines have no setter and are not cut to a length, unlike the strings above.
    Zusatz = LoadZusatz(Ini, Section);
}

// --- TProjektData ----------------------------------------------------------------

TProjektData::TProjektData()
{
    TRegistryAdvanced reg(KvReg::Allgemein);
    // Clear leaves Land alone, so the country from the settings survives the call that follows.
    Land = CheckedLand(reg.ReadIntDef(QStringLiteral("Land"), 1));
    Clear();
}

void TProjektData::Clear()
{
    Kunde.Clear();
    Bearbeiter.Clear();
    Bauherr.Clear();
    Nr.clear();
    Bezeichnung.clear();
    TrasseBezeichnung.clear();
    Abschnitt.clear();
    Zusatz.clear();
    // Clearing sets the day, so two objects cleared on different days do not compare equal.
    LastEdit = Date();
}

void TProjektData::Assign(const TProjektData& Source)
{
    if (&Source != this)
        *this = Source;
}

void TProjektData::Assign(const TProjektData* Source)
{
    if (Source)
        Assign(*Source);
    else
        Clear();
}

void TProjektData::SetLand(std::uint8_t Code) { Land = CheckedLand(Code); }

void TProjektData::SaveToIni(TLoadSaveIni& Ini, const QString& Section) const
{
    TIniZiel ziel(Ini);
    SaveTo(ziel, Section);
}

void TProjektData::SaveToText(KvTextWriter& F, const QString& Section) const
{
    // Every call gets a new target with no remembered section, so its first section starts with an
    // empty line and a header even when F already holds text.
    TTextZiel ziel(F);
    SaveTo(ziel, Section);
}

void TProjektData::SaveTo(TDatenZiel& Ini, const QString& Section) const
{
    Ini.WriteString(Section, QStringLiteral("Nr"), Nr);
    Ini.WriteInteger(Section, QStringLiteral("Land"), Land);
    Ini.WriteString(Section, QStringLiteral("Bezeichnung"), Bezeichnung);
    Ini.WriteString(Section, QStringLiteral("TrasseBezeichnung"), TrasseBezeichnung);
    Ini.WriteString(Section, QStringLiteral("Abschnitt"), Abschnitt);
    // The time of day is dropped: 45000.75 is written as 45000.
    Ini.WriteInteger(Section, QStringLiteral("LastEdit"), static_cast<int>(std::trunc(LastEdit)));
    SaveZusatz(Ini, Section, Zusatz);
    // The address sections come after the last key of Section itself, because the text target
    // cannot return to a section once it has left it.
    Kunde.SaveTo(Ini, Section + QStringLiteral("_Kunde"));
    Bearbeiter.SaveTo(Ini, Section + QStringLiteral("_Bearbeiter"));
    Bauherr.SaveTo(Ini, Section + QStringLiteral("_Bauherr"));
}

void TProjektData::LoadFromIni(const TLoadSaveIni& Ini, const QString& Section)
{
    Clear();
    Nr = Ini.ReadString(Section, QStringLiteral("Nr"), QString());
    Land = CheckedLand(Ini.ReadInteger(Section, QStringLiteral("Land"), 1));
    Bezeichnung = Ini.ReadString(Section, QStringLiteral("Bezeichnung"), QString());
    TrasseBezeichnung = Ini.ReadString(Section, QStringLiteral("TrasseBezeichnung"), QString());
    Abschnitt = Ini.ReadString(Section, QStringLiteral("Abschnitt"), QString());
    LastEdit = Ini.ReadInteger(Section, QStringLiteral("LastEdit"), static_cast<int>(std::trunc(Date())));
    Zusatz = LoadZusatz(Ini, Section);
    Kunde.LoadFromIni(Ini, Section + QStringLiteral("_Kunde"));
    Bearbeiter.LoadFromIni(Ini, Section + QStringLiteral("_Bearbeiter"));
    Bauherr.LoadFromIni(Ini, Section + QStringLiteral("_Bauherr"));
}
