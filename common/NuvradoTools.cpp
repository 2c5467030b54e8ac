/*
 * Collects facts about the program and the machine into global variables at start, and provides
 * the lookups they rest on: version stamps inside files, stored settings and numbered texts.
 * InitNuvradoTools fills the globals step by step and ends with BuildSystemInfo, which prints
 * values set before it. Version queries run from VersionsText through FileVersionText to
 * ReadFileVersionStamp, with a cache in front of the last. ProgrammPfad must be set beforehand,
 * since named program files and Translate.ini are looked up there. The globals are written without
 * a lock; only the version cache has one.
 */
#include "common/NuvradoTools.h"

#include "platform/KvDateiStand.h"
#include "platform/KvDeliverables.h"
#include "platform/KvExceptions.h"
#include "platform/KvIniFile.h"
#include "platform/KvNumbers.h"
#include "platform/KvRegistry.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <array>
#include <mutex>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

#include <memory>

#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

QString ProgrammVersion;
QString ProgrammCaption;
QString SwitchString;
bool IsExtraFix = false;
bool IsNuvradoDebug = false;
bool IsTranslateMasterFix = false;
int Counter = 0;
int LoadCounter = 0;
int SaveCounter = 0;
QString HinweisText;
QStringList SystemInfo;
QString OsText;
QString MemoryText;
QString ScreenText;
QString InstallationsGuid;

namespace {

// The trailing space is part of the marker, so the first digit of the version stands directly
// behind it.
constexpr std::string_view kStampMarker = "@(#)KOLVANTI-FILEVERSION ";

QString RunningExecutable()
{
    // Before an application object exists, the path comes from the link that Linux keeps for the
    // running process.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// Parses "a.b.c.d" at p; each part 0-65535.
bool ParseVersion(const char* p, const char* end, int (&v)[4])
{
    for (int i = 0; i < 4; ++i) {
        if (p == end || *p < '0' || *p > '9')
            return false;
        long n = 0;
        while (p != end && *p >= '0' && *p <= '9') {
            n = n * 10 + (*p - '0');
            // Tested after each digit, so n reaches at most 655359 before it is rejected and a
            // long run of digits cannot overflow it.
            if (n > 65535)
                return false;
            ++p;
        }
        v[i] = static_cast<int>(n);
        if (i < 3) {
            if (p == end || *p != '.')
                return false;
            ++p;
        }
    }
    return true;
}

} // namespace

// --- Switches -------------------------------------------------------------

void ReadSwitches(const QStringList& Params)
{
    SwitchString = Params.join(QString());
    ParseSwitches();
}

void ParseSwitches()
{
    // Upper-casing first lets the words match in any case, and the search is by substring, so
    // "-extrafix" counts too. The flags are assigned anew, so a word gone from SwitchString turns
    // its flag off at the next call.
    SwitchString = SwitchString.toUpper();
    IsExtraFix = SwitchString.contains(QLatin1String("EXTRAFIX"));
    IsNuvradoDebug = SwitchString.contains(QLatin1String("NUVRADODEBUG"));
    IsTranslateMasterFix = SwitchString.contains(QLatin1String("TRANSLATEMASTERFIX"));
}

// --- Version texts -----------------------------------------------------------

bool ReadFileVersionStamp(const QString& Path, int (&Version)[4])
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    if (size <= 0)
        return false;
    // Declared outside the branch because data points into it until the search ends. A mapping
    // likewise stays valid while f is open.
    QByteArray owned;
    const char* data = nullptr;
    qint64 length = 0;
    if (uchar* m = f.map(0, size)) {
        data = reinterpret_cast<const char*>(m);
        length = size;
    } else {
        owned = f.readAll();
        data = owned.constData();
        length = owned.size();
    }
    const char* end = data + length;
    // The marker's first byte is rare in a program file: memchr skips to
    // each one at memory speed, where a substring search over the code takes
    // several times longer.
    const char* p = data;
    while (true) {
        const auto* hit = static_cast<const char*>(std::memchr(p, kStampMarker.front(), std::size_t(end - p)));
        // A rest shorter than the marker cannot hold it, and later hits would leave even less, so
        // the search can end here. The test also keeps memcmp inside the buffer.
        if (!hit || std::size_t(end - hit) < kStampMarker.size())
            return false;
        if (std::memcmp(hit, kStampMarker.data(), kStampMarker.size()) != 0) {
            p = hit + 1;
            continue;
        }
        // A marker without a valid version does not end the search: a program that contains this
        // function can also hold the bare marker as a constant, and the real stamp may come after
        // it.
        if (ParseVersion(hit + kStampMarker.size(), end, Version))
            return true;
        p = hit + 1;
    }
}

QString VersionsText(const QString& FileName)
{
    return FileVersionText(FileName, QStringLiteral("%d.%d Build %3:d"));
}

QString FileVersionText(const QString& FileName, const QString& Format)
{
    QString path;
    if (FileName.isEmpty()) {
        path = RunningExecutable();
    } else {
        // Without a separator both searches give -1, so mid(0) keeps the whole name;
        // "C:\Prog\Nuvrado.exe" is cut to "Nuvrado.exe".
        const qsizetype slash = std::max(FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\')));
        path = ProgrammPfad + DeliverableFileName(FileName.mid(slash + 1));
    }
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isFile())
        return QStringLiteral("n.a.");
    // A file is searched for its stamp once while it stays unchanged: the
    // start and the information windows ask for the same program's version
    // several times.
    struct Gelesen {
        qint64 Size = -1;
        QDateTime Modified;
        bool Found = false;
        std::array<int, 4> Version{};
    };
    static std::mutex mutex;
    static QHash<QString, Gelesen> cache;
    Gelesen g;
    {
        // The lock covers the cache access but not the reading of the file, so a slow search does
        // not hold up other threads. Two threads that miss together both search the file, and the
        // later insert replaces the earlier one.
        const std::lock_guard<std::mutex> lock(mutex);
        g = cache.value(fi.absoluteFilePath());
    }
    // Size starts at -1, which no file has, so an unknown path counts as changed. A file without a
    // stamp is stored as well, with Found false, and is not searched again until its size or time
    // changes.
    if (g.Size != fi.size() || g.Modified != fi.lastModified()) {
        int v[4] = {0, 0, 0, 0};
        g.Size = fi.size();
        g.Modified = fi.lastModified();
        g.Found = ReadFileVersionStamp(path, v);
        g.Version = {v[0], v[1], v[2], v[3]};
        const std::lock_guard<std::mutex> lock(mutex);
        cache.insert(fi.absoluteFilePath(), g);
    }
    if (!g.Found)
        return QString();
    return FormatInts(Format, {g.Version[0], g.Version[1], g.Version[2], g.Version[3]});
}

// --- Settings ---------------------------------------------------------------

void WriteProgramCaption(std::uint8_t Kind, const QString& Caption)
{
    static const char* const kNames[] = {"AppCaption", "ErfassCaption", "TranslateCaption"};
    if (Kind > 2)
        return;
    TRegistryAdvanced reg(KvReg::Allgemein);
    reg.WriteStr(QString::fromLatin1(kNames[Kind]), Caption);
}

// --- System information -----------------------------------------------------

TOsFacts CurrentOsFacts()
{
    TOsFacts f;
    f.Platform = TOsFacts::Family::Linux;
    utsname u{};
    if (uname(&u) == 0) {
        // A release such as "6.1.0-18-amd64" splits at the runs of non-digits into 6, 1, 0, 18 and
        // 64; the first three become Major, Minor and Build. If uname fails, they stay 0.
        const QStringList parts = QString::fromLocal8Bit(u.release).split(QRegularExpression(QStringLiteral("[^0-9]+")));
        if (parts.size() > 0)
            f.Major = parts.value(0).toInt();
        if (parts.size() > 1)
            f.Minor = parts.value(1).toInt();
        if (parts.size() > 2)
            f.Build = parts.value(2).toUInt();
    }
    f.ServicePack = QSysInfo::prettyProductName();
    return f;
}

QString FormatOsText(const TOsFacts& Facts)
{
    QString name;
    quint32 build = Facts.Build;
    switch (Facts.Platform) {
    case TOsFacts::Family::Win9x:
        name = QStringLiteral("Windows 9x");
        // Only the low 16 bits count here: 0x040A08AE gives 0x08AE, shown as 2222.
        build &= 0xFFFFu;
        break;
    case TOsFacts::Family::WinNT:
        name = QStringLiteral("Windows NT");
        break;
    case TOsFacts::Family::Windows:
        name = QStringLiteral("Windows");
        build = 0;
        break;
    case TOsFacts::Family::Linux:
        name = QStringLiteral("Linux");
        break;
    }
    QString s;
    const QString version = name + QLatin1Char(' ') + QString::number(Facts.Major) + QLatin1Char('.')
        + QString::number(Facts.Minor);
    if (Facts.Platform == TOsFacts::Family::Windows)
        s = version;
    else if (!Facts.ServicePack.isEmpty())
        s = version + QStringLiteral(" (Build ") + QString::number(build) + QStringLiteral(": ") + Facts.ServicePack
            + QLatin1Char(')');
    else
        s = version + QStringLiteral(" (Build ") + QString::number(build) + QLatin1Char(')');
    const QLatin1String indows("indows");
    qsizetype at = s.indexOf(indows);
    if (at >= 0)
        s.remove(at, indows.size());
    // The 12 is the length of "Service Pack". The blank behind it stays in the text, which is why
    // two blanks stand before the number.
    at = s.indexOf(QLatin1String("Service Pack"));
    if (at >= 0)
        s.replace(at, 12, QStringLiteral("SP "));
    // Each pass removes one occurrence; this one catches a further "indows" that came in with
    // ServicePack.
    at = s.indexOf(indows);
    if (at >= 0)
        s.remove(at, indows.size());
    return s;
}

QString FormatMemoryText(quint64 TotalBytes, QChar GroupSeparator)
{
    // The shift divides by 1048576 and drops the remainder: 8589934592 bytes give 8192, shown as
    // "8.192 MB" with a dot as separator.
    return FormatThousands(TotalBytes >> 20, GroupSeparator) + QStringLiteral(" MB");
}

QChar LanguageGroupSeparator(int sprachIndex)
{
    static constexpr QLocale::Language languages[] = {
        QLocale::German,  QLocale::English, QLocale::French,    QLocale::Danish, QLocale::Dutch,
        QLocale::Spanish, QLocale::Italian, QLocale::Hungarian, QLocale::Polish, QLocale::Czech,
    };
    // The table order has to follow the numbering of SprachIndex. Its ten entries match the range
    // 0 to 9 that ProgramLanguageIndex accepts from the settings, so a new language needs a change
    // in both places.
    const int i = sprachIndex >= 0 && sprachIndex < int(std::size(languages)) ? sprachIndex : 0;
    const QString group = QLocale(languages[i]).groupSeparator();
    return group.isEmpty() ? QLatin1Char(',') : group.at(0);
}

int ProgramLanguageIndex()
{
    // The default -1 lies outside the accepted range, so a missing setting and an invalid number
    // both end at SprachIndex.
    const int stored = TRegistryAdvanced(KvReg::Allgemein).ReadIntDef(QStringLiteral("Sprache"), -1);
    return stored >= 0 && stored <= 9 ? stored : SprachIndex;
}

QString FormatScreenText(int Width, int Height, int ColorDepth, int Dpi)
{
    return QString::number(Width) + QStringLiteral(" x ") + QString::number(Height) + QStringLiteral(" / ")
        + QString::number(ColorDepth) + QStringLiteral(" Bit / ") + QString::number(Dpi) + QStringLiteral(" DPI");
}

quint64 TotalPhysicalMemory()
{
    struct sysinfo si {};
    if (sysinfo(&si) != 0)
        return 0;
    // totalram counts units of mem_unit bytes. Widening before the multiplication keeps the
    // product from overflowing where unsigned long has 32 bits.
    return static_cast<quint64>(si.totalram) * si.mem_unit;
}

namespace {
QScreen* PrimaryScreen()
{
    // The cast gives null both without an application object and with a console one, so callers
    // have to be ready for a null screen.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::primaryScreen();
}
} // namespace

int ScreenDpi()
{
    const QScreen* s = PrimaryScreen();
    return s ? static_cast<int>(std::lround(s->logicalDotsPerInchY())) : 96;
}

int ScreenColorDepth()
{
    const QScreen* s = PrimaryScreen();
    return s ? s->depth() : 24;
}

int CurrentYear()
{
    return QDate::currentDate().year();
}

void ComputerNameOrDefault(QString& S)
{
    S = QSysInfo::machineHostName();
    if (S.isEmpty())
        S = QStringLiteral("LName");
}

void UserNameOrDefault(QString& S)
{
    S = qEnvironmentVariable("USER");
    if (S.isEmpty())
        S = qEnvironmentVariable("LOGNAME");
    if (S.isEmpty()) {
        // The login name is asked for only when both environment variables are empty. The buffer
        // is zeroed and its last byte withheld from the call, so the text is terminated.
        char buf[256] = {};
        if (getlogin_r(buf, sizeof buf - 1) == 0)
            S = QString::fromLocal8Bit(buf);
    }
    if (S.isEmpty())
        S = QStringLiteral("LUser");
}

void RegisteredOwnerOrDefault(QString& S)
{
    S = QStringLiteral("LRegOwner");
}

void RegisteredCompanyOrDefault(QString& S)
{
    S = QStringLiteral("RegComp");
}

namespace {

// Reads the installation GUID, creating and storing it when it is missing.
QString InstallationGuid()
{
    KvRegistry reg(KvRootKey::CurrentUser);
    if (!reg.OpenKey(KvReg::FirmKey, true))
        return QString();
    QString guid;
    try {
        guid = reg.ReadString(QStringLiteral("GUID"));
    } catch (const ERegistryException&) {
        guid.clear(); // a value of another type is replaced
    }
    // A new GUID is read back after it is written, so the caller gets what the settings really
    // hold. If it cannot be stored the result is empty, instead of a GUID that would differ at the
    // next start.
    if (guid.isEmpty()) {
        try {
            reg.WriteString(QStringLiteral("GUID"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        } catch (const ERegistryException&) {
            return QString();
        }
        reg.CloseKey();
        if (!reg.OpenKey(KvReg::FirmKey, false))
            return QString();
        try {
            guid = reg.ReadString(QStringLiteral("GUID"));
        } catch (const ERegistryException&) {
            guid.clear();
        }
    }
    return guid;
}

// spaceName brings its own leading blank, which parts it from the text in front.
QString VersionLine(const QString& text232, const QString& spaceName, const QString& file)
{
    return text232 + spaceName + QLatin1Char(' ') + VersionsText(file);
}

} // namespace

void BuildSystemInfo()
{
    // Clearing first lets a repeated call rebuild the list instead of appending to it.
    SystemInfo.clear();
    const QString t232 = TranslatedText(232);
    SystemInfo << VersionLine(t232, QStringLiteral(" Kolvanti.exe"), QStringLiteral("Kolvanti.exe"))
                      + QStringLiteral(", Counter ") + QString::number(Counter) + QLatin1Char('.')
                      + QString::number(LoadCounter) + QLatin1Char('.') + QString::number(SaveCounter);
    SystemInfo << VersionLine(t232, QStringLiteral(" KolvantiInfo.exe"), QStringLiteral("KolvantiInfo.exe"));
    SystemInfo << VersionLine(t232, QStringLiteral(" Nuvrado.exe"), QStringLiteral("Nuvrado.exe"));
    SystemInfo << VersionLine(t232, QStringLiteral(" NuvradoBack.exe"), QStringLiteral("NuvradoBack.exe"));
    SystemInfo << HinweisText;

    OsText = FormatOsText(CurrentOsFacts());
    SystemInfo << OsText;

    // grouped as numbers are written in the program's language
    MemoryText = FormatMemoryText(TotalPhysicalMemory(), LanguageGroupSeparator(ProgramLanguageIndex()));
    SystemInfo << QStringLiteral("Physical memory: ") + MemoryText;

    int width = 0;
    int height = 0;
    // Without a screen the size stays 0 and the two getters supply their defaults, which gives "0
    // x 0 / 24 Bit / 96 DPI".
    if (const QScreen* s = PrimaryScreen()) {
        width = s->geometry().width();
        height = s->geometry().height();
    }
    ScreenText = FormatScreenText(width, height, ScreenColorDepth(), ScreenDpi());
    SystemInfo << QStringLiteral("Screen: ") + ScreenText;

    SystemInfo << DateTimeToStr(QDateTime::currentDateTime());
    SystemInfo << QStringLiteral("ParamStr: ") + RunningExecutable();

    {
        KvRegistry reg(KvRootKey::LocalMachine);
        if (reg.OpenKey(QStringLiteral("\\SOFTWARE\\Borland\\Database Engine"), false)) {
            // Each value has its own try block, so a failure on the first still lets the second be
            // read and listed.
            for (const char* name : {"CONFIGFILE01", "DLLPATH"}) {
                const QString n = QString::fromLatin1(name);
                QString line = n + QStringLiteral(": ");
                try {
                    line += reg.ReadString(n);
                } catch (const ERegistryException&) {
                    line += QStringLiteral("not found");
                }
                SystemInfo << line;
            }
        } else {
            SystemInfo << QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Borland\\Database Engine: not found");
        }
    }

    QString a;
    QString b;
    UserNameOrDefault(a);
    ComputerNameOrDefault(b);
    SystemInfo << a + QStringLiteral(" / ") + b;
    RegisteredOwnerOrDefault(a);
    RegisteredCompanyOrDefault(b);
    SystemInfo << a + QStringLiteral(" / ") + b;

    InstallationsGuid = InstallationGuid();
    SystemInfo << QStringLiteral("GUID=") + InstallationsGuid;
}

// --- Texts --------------------------------------------------------------------

QString TranslatedText(int Nr)
{
    const QString n = QString::number(Nr);
    try {
        // The file is parsed once while it stays the same file with the same
        // content (a rewrite replaces it: new inode and time).
        static KvGelesenJeStand<std::shared_ptr<const KvIniFile>> gelesen;
        const QString pfad = ProgrammPfad + QStringLiteral("Translate.ini");
        // The local pointer keeps the parsed file alive while the text is read from it, even if
        // the cached one is replaced meanwhile. Exceptions other than EInOutError pass on to the
        // caller.
        const std::shared_ptr<const KvIniFile> ini =
            gelesen.Holen(pfad, [&pfad] { return std::make_shared<const KvIniFile>(pfad, KvTextEncoding::Utf8); });
        return ini->ReadString(QStringLiteral("Strings"), QStringLiteral("id") + n, QStringLiteral("?i") + n);
    } catch (const EInOutError&) {
        // an unreadable file shows the number, as a missing text does
        return QStringLiteral("?i") + n;
    }
}

// --- Start-up -----------------------------------------------------------------

void InitNuvradoTools(const std::optional<QStringList>& Params)
{
    ProgrammVersion = FileVersionText(QStringLiteral("Kolvanti.exe"), QStringLiteral("%d.%d"));
    ProgrammCaption = QStringLiteral("Kolvanti ") + ProgrammVersion;
    QStringList params;
    // An empty list that was passed in means "no parameters"; the application object is asked only
    // when Params is absent, and mid(1) then drops the program name. With neither, the switches
    // are all off.
    if (Params)
        params = *Params;
    else if (QCoreApplication::instance())
        params = QCoreApplication::arguments().mid(1);
    ReadSwitches(params);

    // Zeroing first covers a section that cannot be opened and keeps values of an earlier call
    // from staying behind.
    Counter = LoadCounter = SaveCounter = 0;
    {
        KvRegistry reg(KvRootKey::CurrentUser);
        if (reg.OpenKey(KvReg::ProductKey + KvReg::Allgemein, false)) {
            const auto read = [&reg](const char* name) {
                // Caught for each counter separately, so one unreadable value becomes 0 without
                // costing the other two.
                try {
                    return static_cast<int>(reg.ReadInteger(QString::fromLatin1(name)));
                } catch (const ERegistryException&) {
                    return 0;
                }
            };
            Counter = read("Counter");
            LoadCounter = read("LoadCounter");
            SaveCounter = read("SaveCounter");
        }
    }
    HinweisText = QStringLiteral("Copyright \u00A9 Varnik-Soft GmbH 2001-") + QString::number(CurrentYear());
    // Has to come last: the first line it builds prints the three counters, and the fifth is
    // HinweisText.
    BuildSystemInfo();
}
