#pragma once
// Header data of a project and of each route: three addresses (customer,
// designer, builder), number, designation, building section, route name,
// free lines, the processing date and the country of the product range.
// Both classes read and write their own sections of the project text file.

#include "platform/KvDateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TLoadSaveIni;

// One address of the address book and of the project data. Every string
// setter keeps at most the field's number of characters.
class KvTextWriter;

// Where project data are written: an INI file, or whole sections appended to
// a text file (TProjektData::SaveToText).
class TDatenZiel {
public:
    virtual ~TDatenZiel() = default;
    virtual void WriteString(const QString& Section, const QString& Key, const QString& Value) = 0;
    void WriteInteger(const QString& Section, const QString& Key, int Value)
    {
        WriteString(Section, Key, QString::number(Value));
    }
};

class TAdressData {
public:
    TAdressData();

    // All strings empty, no additional lines, Nr -1.
    void Clear();
    // True exactly when all thirteen strings and the additional lines are
    // empty and Nr is -1.
    bool IsEmpty() const;
    void Assign(const TAdressData& Source);
    bool operator==(const TAdressData&) const = default;

    // Section keys in this order: Nr, Ansprechpartner, Name1, Name2, Name3,
    // Strasse, Ort, Plz, Land, Telefon, Fax, Email, Homepage, Mobil,
    // ZusatzCount and Zusatz0 ... ZusatzN-1.
    void SaveToIni(TLoadSaveIni& Ini, const QString& Section) const;
    void SaveTo(TDatenZiel& Ziel, const QString& Section) const;
    // Clears first; missing keys give "" (strings), -1 (Nr), 0 (ZusatzCount).
    // Every string passes its setter.
    void LoadFromIni(const TLoadSaveIni& Ini, const QString& Section);

    void SetName1(const QString& S) { Name1 = S.left(80); }
    void SetTelefon(const QString& S) { Telefon = S.left(30); }
    void SetLand(const QString& S) { Land = S.left(30); }
    void SetFax(const QString& S) { Fax = S.left(30); }
    void SetEmail(const QString& S) { Email = S.left(50); }
    void SetPlz(const QString& S) { Plz = S.left(15); }
    void SetName3(const QString& S) { Name3 = S.left(80); }
    void SetStrasse(const QString& S) { Strasse = S.left(80); }
    void SetHomepage(const QString& S) { Homepage = S.left(80); }
    void SetOrt(const QString& S) { Ort = S.left(80); }
    void SetName2(const QString& S) { Name2 = S.left(80); }
    void SetNr(std::int32_t N) { Nr = N; }
    void SetAnsprechpartner(const QString& S) { Ansprechpartner = S.left(80); }
    void SetMobil(const QString& S) { Mobil = S.left(30); }

    QString Name1;
    QString Telefon;
    QString Land;
    QString Fax;
    QString Email;
    QString Plz;
    QString Name3;
    QString Strasse;
    QString Homepage;
    QString Ort;
    QString Name2;
    QStringList Zusatz;
    std::int32_t Nr = -1;
    QString Ansprechpartner;
    QString Mobil;
};

// Additional lines as one text (lines joined by CR LF) and back.
QString ZusatzText(const QStringList& Lines);
QStringList ZusatzLines(const QString& Text);

// The country codes of the product ranges.
constexpr std::uint8_t LandMin = 1;
constexpr std::uint8_t LandMax = 13;

// Header data of a project or of a route.
class TProjektData {
public:
    // Land from the setting "Land" of section "Allgemein" (1 when missing or
    // outside 1..13), then Clear.
    TProjektData();

    // Clears the addresses, Nr, Bezeichnung, TrasseBezeichnung, Abschnitt and
    // Zusatz; LastEdit := today. Land stays.
    void Clear();
    void Assign(const TProjektData& Source);
    // With none: Clear.
    void Assign(const TProjektData* Source);
    bool operator==(const TProjektData&) const = default;

    // Keys of Section: Nr, Land, Bezeichnung, TrasseBezeichnung, Abschnitt,
    // LastEdit (whole days since 30 Dec 1899), ZusatzCount, Zusatz<i>; then
    // the sections Section_Kunde, Section_Bearbeiter, Section_Bauherr.
    void SaveToIni(TLoadSaveIni& Ini, const QString& Section) const;
    void SaveTo(TDatenZiel& Ziel, const QString& Section) const;
    // The same sections appended to `F`, each after an empty line, as an
    // INI file appends new sections (F already holds other sections): the
    // text written before is not parsed.
    void SaveToText(KvTextWriter& F, const QString& Section) const;
    // Clears first (Land stays, then is read: default 1; a code outside
    // 1..13 reads as 1). Strings are taken as they stand.
    void LoadFromIni(const TLoadSaveIni& Ini, const QString& Section);

    // A code outside 1..13 is stored as 1.
    void SetLand(std::uint8_t Code);
    void SetNr(const QString& S) { Nr = S.left(30); }
    void SetBezeichnung(const QString& S) { Bezeichnung = S.left(80); }
    void SetAbschnitt(const QString& S) { Abschnitt = S.left(80); }
    void SetTrasseBezeichnung(const QString& S) { TrasseBezeichnung = S.left(80); }
    void SetLastEdit(TDateTime D) { LastEdit = D; }

    TAdressData Kunde;
    TAdressData Bearbeiter;
    TAdressData Bauherr;
    QString Nr;
    QString Bezeichnung;
    QString Abschnitt;
    QStringList Zusatz;
    TDateTime LastEdit = 0.0;
    QString TrasseBezeichnung;
    std::uint8_t Land = 1;
};
