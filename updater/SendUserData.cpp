/*
 * Collects the facts about this installation, writes them into the query of a URL and sends that
 * as a GET request. CurrentSystemData fills the structure, SystemDataUrl passes each value through
 * EncodeQueryValue, and SendSystemData takes the finished URL. CheckEmailAddress stands apart:
 * SystemDataUrl does not call it and takes the address as given.
 */
#include "updater/SendUserData.h"

#include "common/NuvradoTools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

TSystemData CurrentSystemData()
{
    TSystemData d;
    d.TranslateMaster = IsTranslateMasterFix;
    d.Guid = InstallationsGuid;
    d.WindowsVer = OsText;
    d.Speicher = MemoryText;
    const QString exe = IsTranslateMasterFix ? QStringLiteral("KolvantiTranslate.exe") : QStringLiteral("Kolvanti.exe");
    d.Build = FileVersionText(exe, QStringLiteral("%d.%d Build %3:d.")) + QString::number(Counter) + QLatin1Char('.')
        + QString::number(LoadCounter) + QLatin1Char('.') + QString::number(SaveCounter);
    d.AnzahlAufrufe = IsTranslateMasterFix ? 0 : Counter;
    // primaryScreen() needs a GUI application object; without one, or without a screen, both sizes
    // stay 0.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::primaryScreen()) {
        const QRect g = QGuiApplication::primaryScreen()->geometry();
        d.AufloesungX = g.width();
        d.AufloesungY = g.height();
    }
    d.Farbtiefe = ScreenColorDepth();
    d.Dpi = ScreenDpi();
    ComputerNameOrDefault(d.NameComp);
    UserNameOrDefault(d.NameUser);
    RegisteredOwnerOrDefault(d.FirmReg);
    RegisteredCompanyOrDefault(d.FirmComp);
    return d;
}

QString EncodeQueryValue(const QString& value)
{
    QString v = value;
    // Done before the encoding, so a blank never appears as %20, and the receiver cannot tell it
    // from a real underscore.
    v.replace(QLatin1Char(' '), QLatin1Char('_'));
    QString out;
    for (const char c : v.toUtf8()) {
        // char may be signed; without the cast a byte such as 0xC3 would be negative and give a
        // wrong hex number.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.'
            || u == '_' || u == '~')
            out += QLatin1Char(char(u));
        else
            out += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString SystemDataUrl(const QString& serverUrl, const TSystemData& d, const QString& email)
{
    QString base = serverUrl;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The names already hold the path, "?", "&" and "=" and are added unencoded; only the values
    // are encoded.
    const std::pair<const char*, QString> parts[] = {
        {"update/Nuvrado.asp?ProgModul=", d.TranslateMaster ? QStringLiteral("TRANSLATE") : QStringLiteral("KOLVANTI")},
        {"&GUID=", d.Guid},
        {"&WindowsVer=", d.WindowsVer},
        {"&Speicher=", d.Speicher},
        {"&Build=", d.Build},
        {"&AnzahlAufrufe=", QString::number(d.AnzahlAufrufe)},
        {"&AufloesungX=", QString::number(d.AufloesungX)},
        {"&AufloesungY=", QString::number(d.AufloesungY)},
        {"&Farbtiefe=", QString::number(d.Farbtiefe)},
        {"&DPI=", QString::number(d.Dpi)},
        {"&NameComp=", d.NameComp},
        {"&NameUser=", d.NameUser},
        {"&FirmReg=", d.FirmReg},
        {"&FirmComp=", d.FirmComp},
        {"&Email=", email.toLower()},
    };
    QString url = base;
    for (const auto& [name, value] : parts)
        url += QLatin1String(name) + EncodeQueryValue(value);
    return url;
}

QList<int> CheckEmailAddress(const QString& address)
{
    QList<int> texts;
    if (address.isEmpty())
        return texts;
    const qsizetype first = address.indexOf(QLatin1Char('@'));
    if (first < 0)
        texts << 294;
    else if (address.lastIndexOf(QLatin1Char('@')) != first)
        texts << 295;
    // The split below needs exactly one "@", so the other checks are left out when that fails.
    if (!texts.isEmpty())
        return texts;
    // Lower case first, so capital letters pass the character check.
    const QString local = address.left(first).toLower();
    const QString domain = address.mid(first + 1).toLower();
    auto allowed = [](const QString& s) {
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_'))
                return false;
        }
        return true;
    };
    if (!allowed(local) || !allowed(domain))
        texts << 296;
    // Positions counted from 1; 0 means no dot.
    const qsizetype firstDot = domain.indexOf(QLatin1Char('.')) + 1;
    const qsizetype lastDot = domain.lastIndexOf(QLatin1Char('.')) + 1;
    // A dot must stand inside the domain: "a.de" has it at 2 of 4 and passes, ".de" has it at 1,
    // "a." at 2 of 2, and both fail. Testing the last dot as well catches "a.b.", whose first dot
    // is fine.
    auto bad = [&](qsizetype pos) { return pos == 0 || pos == 1 || pos == domain.size(); };
    if (bad(firstDot) || bad(lastDot))
        texts << 297 << 298 << 299;
    return texts;
}

bool SendSystemData(const QString& url, const TProxySettings& proxy, QString& error)
{
    QByteArray body;
    if (HttpGet(url, proxy, body, error))
        return true;
    // The error names the address; without the system data of its query,
    // which is long and belongs in no message.
    const QString shortUrl = QUrl(url).toString(QUrl::RemoveQuery);
    // The text may hold the address as QUrl writes it or exactly as passed in, so both forms are
    // replaced.
    error.replace(QUrl(url).toString(), shortUrl);
    error.replace(url, shortUrl);
    return false;
}
