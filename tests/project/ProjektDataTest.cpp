// Project data and addresses: their sections, limits, defaults and copies.

#include "common/LoadSaveIni.h"
#include "common/RegistryAdvanced.h"
#include "frame/UProjektDataObj.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ProjektDataTest : public ::testing::Test {
protected:
    // Uses the same file name each time, so a second call within a test replaces the first
    // content. The file is closed when f goes out of scope, so the text is on disk before the
    // caller opens the path.
    QString Datei(const QByteArray& inhalt = QByteArray())
    {
        const QString p = dir_.filePath(QStringLiteral("p.kvt"));
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
        return p;
    }
    QTemporaryDir dir_;
};

// Sets some fields and leaves others, such as Name3 and Telefon, at their defaults, so a round
// trip covers both. The umlaut and the ampersand check that the text survives the file's encoding.
TAdressData BeispielAdresse()
{
    TAdressData a;
    a.SetName1(QStringLiteral("Müller & Söhne"));
    a.SetName2(QStringLiteral("Haustechnik"));
    a.SetStrasse(QStringLiteral("Weg 1"));
    a.SetPlz(QStringLiteral("12345"));
    a.SetOrt(QStringLiteral("Ort"));
    a.SetLand(QStringLiteral("D"));
    a.SetHomepage(QStringLiteral("www.example.com"));
    a.SetEmail(QStringLiteral("a@example.com"));
    a.SetNr(-1);
    a.Zusatz = QStringList{QStringLiteral("Zeile eins"), QStringLiteral("Zeile zwei")};
    return a;
}

} // namespace

TEST_F(ProjektDataTest, AddressSectionRoundTripsInKeyOrder)
{
    const QString p = Datei();
    const TAdressData a = BeispielAdresse();
    {
        TLoadSaveIni ini(p);
        a.SaveToIni(ini, QStringLiteral("A"));
        // An untouched address goes into a second section of the same file, to show what is
        // written when there are no extra lines.
        TAdressData leer;
        leer.SaveToIni(ini, QStringLiteral("B"));
        ini.UpdateFile();
    }
    // A new ini object reads the file again, so the checks see what reached the disk and not the
    // values held by the first object.
    TLoadSaveIni ini(p);
    // Comparing lists also checks the order of the keys: the count precedes the extra lines, which
    // are numbered from 0.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("A")),
              QString("Nr Ansprechpartner Name1 Name2 Name3 Strasse Ort Plz Land Telefon Fax Email Homepage Mobil "
                      "ZusatzCount Zusatz0 Zusatz1")
                  .split(QLatin1Char(' ')));
    TAdressData b;
    b.LoadFromIni(ini, QStringLiteral("A"));
    EXPECT_EQ(b, a);
    EXPECT_EQ(ini.ReadString(QStringLiteral("B"), QStringLiteral("ZusatzCount"), QString()), QStringLiteral("0"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("B"), QStringLiteral("Zusatz0")));
    // b still holds the full address from section A, so it is empty afterwards only if loading
    // replaces every field and the list of extra lines.
    b.LoadFromIni(ini, QStringLiteral("B"));
    EXPECT_TRUE(b.IsEmpty());
}

TEST_F(ProjektDataTest, SettersAndReadingCutToTheFieldLimits)
{
    // Longer than each limit checked here, the largest being 80.
    const QString lang(100, QLatin1Char('x'));
    TAdressData a;
    a.SetName1(lang);
    a.SetTelefon(lang);
    a.SetEmail(lang);
    a.SetPlz(lang);
    EXPECT_EQ(a.Name1.size(), 80);
    EXPECT_EQ(a.Telefon.size(), 30);
    EXPECT_EQ(a.Email.size(), 50);
    EXPECT_EQ(a.Plz.size(), 15);

    // addresses read through the setters; project data keeps what it reads
    const QString p = Datei("[A]\r\nPlz=" + QByteArray(20, '1') + "\r\n[P]\r\nBezeichnung=" + QByteArray(90, 'b')
                            + "\r\nNr=" + QByteArray(40, 'n') + "\r\n");
    TLoadSaveIni ini(p);
    TAdressData b;
    b.LoadFromIni(ini, QStringLiteral("A"));
    EXPECT_EQ(b.Plz.size(), 15);
    TProjektData d;
    d.LoadFromIni(ini, QStringLiteral("P"));
    EXPECT_EQ(d.Bezeichnung.size(), 90);
    EXPECT_EQ(d.Nr.size(), 40);
    // Hands the field its own value: reading left 40 characters, and only the setter cuts them to
    // 30. The setter thus has to cope with an argument that refers to the field it changes.
    d.SetNr(d.Nr);
    EXPECT_EQ(d.Nr.size(), 30);
}

TEST_F(ProjektDataTest, IsEmptyLooksAtEveryField)
{
    TAdressData a;
    EXPECT_TRUE(a.IsEmpty());
    a.SetHomepage(QStringLiteral("h"));
    EXPECT_FALSE(a.IsEmpty());
    // Clearing between the cases leaves one filled field at a time, so each check depends on that
    // field alone.
    a.Clear();
    // Zero counts as content, so an empty address must hold some other number.
    a.SetNr(0);
    EXPECT_FALSE(a.IsEmpty());
    a.Clear();
    a.Zusatz << QString();
    EXPECT_FALSE(a.IsEmpty()); // one empty line is a line break of text
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
}

TEST_F(ProjektDataTest, ProjectSectionWritesWholeDaysAndReadsDefaults)
{
    const QString p = Datei();
    TProjektData d;
    d.SetNr(QStringLiteral("4711"));
    d.SetLand(7);
    d.SetBezeichnung(QStringLiteral("Klinik"));
    d.SetTrasseBezeichnung(QStringLiteral("Trasse 1"));
    d.SetAbschnitt(QStringLiteral("Bauteil A"));
    d.SetLastEdit(37944.75); // 19 Nov 2003, 18:00
    d.Zusatz << QStringLiteral("frei");
    d.Kunde = BeispielAdresse();
    {
        TLoadSaveIni ini(p);
        ini.SetLeerzeileVorNeuerSektion(true);
        d.SaveToIni(ini, QStringLiteral("ProjektData"));
        ini.UpdateFile();
    }
    TLoadSaveIni ini(p);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("ProjektData")),
              QString("Nr Land Bezeichnung TrasseBezeichnung Abschnitt LastEdit ZusatzCount Zusatz0")
                  .split(QLatin1Char(' ')));
    // Each of the three addresses gets its own section, named after the main one and written
    // behind it in this order.
    EXPECT_EQ(ini.ReadSections(), QString("ProjektData ProjektData_Kunde ProjektData_Bearbeiter ProjektData_Bauherr")
                                      .split(QLatin1Char(' ')));
    // Only the whole day is stored: 37944.75 becomes 37944, and the time of day is lost.
    EXPECT_EQ(ini.ReadString(QStringLiteral("ProjektData"), QStringLiteral("LastEdit"), QString()),
              QStringLiteral("37944"));
    TProjektData e;
    e.LoadFromIni(ini, QStringLiteral("ProjektData"));
    EXPECT_EQ(e.LastEdit, 37944.0);
    EXPECT_EQ(NumberToDateTime(e.LastEdit).date(), QDate(2003, 11, 19));
    // Puts back the fraction that saving dropped; without this the comparison of the whole records
    // would fail on the date.
    e.SetLastEdit(d.LastEdit);
    EXPECT_EQ(e, d);

    // missing keys: country 1, today's date
    const QString q = Datei("[P]\r\nNr=1\r\n");
    TLoadSaveIni leer(q);
    e.LoadFromIni(leer, QStringLiteral("P"));
    EXPECT_EQ(e.Land, 1);
    EXPECT_EQ(e.LastEdit, std::trunc(Date()));
}

TEST_F(ProjektDataTest, CountryOutsideTheRangeAndDamagedCountsFallBack)
{
    // Values below and above the range as well as text that is no number; 14 is already too high.
    for (const char* land : {"0", "14", "-3", "255", "x"}) {
        const QString p = Datei(QByteArray("[P]\r\nLand=") + land + "\r\n");
        TLoadSaveIni ini(p);
        TProjektData d;
        // A valid country set beforehand shows that loading itself falls back to 1 and doesn't
        // just leave the old value.
        d.SetLand(5);
        d.LoadFromIni(ini, QStringLiteral("P"));
        EXPECT_EQ(d.Land, 1) << land;
    }
    TProjektData d;
    d.SetLand(99);
    EXPECT_EQ(d.Land, 1);
    // a count of lines far beyond the keys present reads only those present
    const QString p = Datei("[P]\r\nZusatzCount=2000000000\r\nZusatz0=a\r\n");
    TLoadSaveIni ini(p);
    d.LoadFromIni(ini, QStringLiteral("P"));
    // Stops the test before the first entry of an empty list is accessed.
    ASSERT_FALSE(d.Zusatz.isEmpty());
    EXPECT_EQ(d.Zusatz[0], QStringLiteral("a"));
    // Leaves room for one line beyond the single key present, but not for two billion.
    EXPECT_LE(d.Zusatz.size(), 2);
}

TEST_F(ProjektDataTest, NewDataTakeTheStoredCountryAndAssignCopiesIt)
{
    {
        // The settings object is closed by the inner block before new project data read the stored
        // country.
        TRegistryAdvanced reg(KvReg::Allgemein);
        reg.WriteInt(QStringLiteral("Land"), 4);
    }
    TProjektData d;
    EXPECT_EQ(d.Land, 4);
    EXPECT_EQ(d.LastEdit, std::trunc(Date()));
    {
        TRegistryAdvanced reg(KvReg::Allgemein);
        reg.WriteInt(QStringLiteral("Land"), 40);
    }
    TProjektData e;
    // The stored 40 is out of range, so the constructor has to fall back to 1, as the setter does.
    EXPECT_EQ(e.Land, 1);

    d.SetLastEdit(1000);
    d.SetBezeichnung(QStringLiteral("x"));
    e.Assign(d);
    EXPECT_EQ(e.Land, 4);
    EXPECT_EQ(e.LastEdit, 1000);
    // Assigning null resets the text and the date but spares the country, which e took from d just
    // before.
    e.Assign(nullptr);
    EXPECT_EQ(e.Land, 4); // the country stays
    EXPECT_TRUE(e.Bezeichnung.isEmpty());
    EXPECT_EQ(e.LastEdit, std::trunc(Date()));
    {
        // The settings outlive this test; without the removal, later project data in the same run
        // would start with the stored 40.
        TRegistryAdvanced reg(KvReg::Allgemein);
        reg.DeleteValue(QStringLiteral("Land"));
    }
}
