#pragma once
// The system-data request: the address check of the e-mail field and the
// URL that carries the installation's system data to the update server.
// The request is sent only after the user confirmed the dialog that shows
// these data (updater/ui/USendUserData.h).

#include "updater/NuvradoEngine.h"

#include <QString>
#include <QStringList>

// Facts that the request carries, taken from the shared tools module.
struct TSystemData {
    bool TranslateMaster = false;
    QString Guid;
    QString WindowsVer;
    QString Speicher;
    QString Build;         // "3.1 Build 402.12.3.4"
    int AnzahlAufrufe = 0; // start counter (0 in translation-master mode)
    int AufloesungX = 0;
    int AufloesungY = 0;
    int Farbtiefe = 0;
    int Dpi = 0;
    QString NameComp;
    QString NameUser;
    QString FirmReg;
    QString FirmComp;
};

// The facts of this installation (NuvradoTools globals, the primary screen).
TSystemData CurrentSystemData();

// Writes a value for the query: every character other than A-Z, a-z, the
// digits and "-", ".", "_", "~" as "%" and two hex digits per byte of its
// UTF-8 form (blanks become "_" before).
QString EncodeQueryValue(const QString& value);

// serverUrl + "/update/Nuvrado.asp?ProgModul=...&GUID=...&...&Email=...".
QString SystemDataUrl(const QString& serverUrl, const TSystemData& data, const QString& email);

// The address check: the numbers of the texts that describe what is wrong
// (294 no "@"; 295 more than one; 296 a character outside "a-z0-9-._";
// 297, 298, 299 no dot inside the domain part). Empty: valid (an empty
// address is valid).
QList<int> CheckEmailAddress(const QString& address);

// Sends the request (one GET; the answer is not evaluated). False with the
// error text when it failed.
bool SendSystemData(const QString& url, const TProxySettings& proxy, QString& error);
