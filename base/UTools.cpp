/*
 * Provides shared services, of which the trace log carries the most state. Protokoll compares the
 * file on disk with the state remembered after its last write: if they match and the log is short
 * enough, it only appends; otherwise it reads the log, cuts it if needed, and appends or rewrites
 * it. The temp folder is chosen by really creating a probe file in each candidate. Library
 * messages and the table password leave through handlers that other layers install; without one,
 * the message goes to standard error and the password is not handed on.
 */
#include "base/UTools.h"

#include "platform/KvAtomicFile.h"
#include "platform/KvDateTime.h"
#include "platform/KvDeliverables.h"
#include "platform/KvExceptions.h"
#include "platform/KvNumbers.h"
#include "platform/KvRegistry.h"
#include "common/LoadSaveIni.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// A local static is built at the first call, so a handler can be installed even while other source
// files still initialise their globals.
TLibraryMessageHandler& LibraryMessageHandler()
{
    static TLibraryMessageHandler handler;
    return handler;
}

TTablePasswordHandler& TablePasswordHandler()
{
    static TTablePasswordHandler handler;
    return handler;
}

// An empty folder stays empty instead of becoming "/", which would turn "no folder" into the root
// folder.
QString WithSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// Whether a temporary file can be created in the folder (it is removed).
bool CanCreateTempFile(const QString& folder)
{
    // With an empty folder the template below would be a relative name and probe the current
    // directory instead.
    if (folder.isEmpty())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("tmpXXXXXX"));
    return probe.open();
}

// Keeps one Protokoll call to one line of the file, on which the remembered line count relies. CR
// and LF are replaced one by one, so "a\r\nb" gets two blanks between a and b.
QString NoLineBreaks(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

// --- Trace log -------------------------------------------------------------------

QString ProtokollFileName()
{
    return ProgrammPfad + QStringLiteral("protokoll.txt");
}

namespace {

// The log as this process last left it: when the file is still the same
// (same file, size and time of change), its lines are known and a new line
// is appended without reading it again.
struct TProtokollStand {
    QString datei;
    dev_t geraet = 0;
    ino_t knoten = 0;
    // No file has the size -1, so a default state matches nothing on disk. Assigning
    // TProtokollStand() is therefore how the log is forgotten and the next call made to read it
    // again.
    off_t groesse = -1;
    std::int64_t geaendertNs = 0;
    int zeilen = 0;
};

// Guards ProtokollStand() and the static in KeineDateiMelden. Protokoll locks it once for the
// whole call; the helpers rely on that and must not lock it themselves, since std::mutex is not
// recursive.
std::mutex& ProtokollSperre()
{
    static std::mutex m;
    return m;
}

TProtokollStand& ProtokollStand()
{
    static TProtokollStand stand;
    return stand;
}

// Fills everything except zeilen, which stat cannot know; StandMerken adds it. On false, stand is
// left as it was.
bool DateiStand(const QString& datei, TProtokollStand& stand)
{
    struct stat st {};
    if (::stat(QFile::encodeName(datei).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stand.datei = datei;
    stand.geraet = st.st_dev;
    stand.knoten = st.st_ino;
    stand.groesse = st.st_size;
    stand.geaendertNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// Leaves out zeilen, because a state fresh from DateiStand has no line count. Device and inode
// reveal a log that was replaced by another file under the same name.
bool GleicherStand(const TProtokollStand& a, const TProtokollStand& b)
{
    return a.datei == b.datei && a.geraet == b.geraet && a.knoten == b.knoten && a.groesse == b.groesse
           && a.geaendertNs == b.geaendertNs;
}

// Remembers the file as just written with its lines; forgets it when it
// cannot be read back.
void StandMerken(const QString& datei, int zeilen)
{
    TProtokollStand neu;
    if (DateiStand(datei, neu)) {
        neu.zeilen = zeilen;
        ProtokollStand() = neu;
    } else {
        ProtokollStand() = TProtokollStand();
    }
}

// A log that is no regular file (a FIFO, a device, a socket) is neither
// read nor written nor replaced; this is said once on standard error.
void KeineDateiMelden(const QString& file)
{
    // Holds just the path reported last, so a different path is reported again.
    static QString gemeldet;
    if (gemeldet == file)
        return;
    gemeldet = file;
    std::fprintf(stderr, "Kolvanti: trace log \"%s\" is not a regular file and is not written\n", qPrintable(file));
}

// Opens the log without blocking (a FIFO would wait for its other end) and
// keeps the descriptor only when it is a regular file.
class TLogDatei {
public:
    enum TErgebnis { Offen, Fehlt, KeineDatei, Fehler };
    TLogDatei(const QString& file, int flags)
    {
        do {
            fd_ = ::open(QFile::encodeName(file).constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            fehler_ = errno;
            ergebnis_ = errno == ENOENT ? Fehlt : Fehler;
            return;
        }
        struct stat st {};
        // fstat asks about the opened descriptor, not the path, so the answer holds for the very
        // file that is read or written, even if the path is replaced in between.
        const bool gelesen = ::fstat(fd_, &st) == 0;
        if (!gelesen || !S_ISREG(st.st_mode)) {
            fehler_ = gelesen ? 0 : errno;
            ergebnis_ = gelesen ? KeineDatei : Fehler;
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~TLogDatei()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TLogDatei(const TLogDatei&) = delete;
    TLogDatei& operator=(const TLogDatei&) = delete;
    TErgebnis Ergebnis() const { return ergebnis_; }
    int Fehlernummer() const { return fehler_; }

    // Appends up to the end of the file. On false, out may already hold part of the content, so
    // the caller must not take it for the whole log.
    bool Lesen(QByteArray& out)
    {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            out.append(buf, qsizetype(n));
        }
    }
    // write may accept fewer bytes than offered, so p and rest advance by n until nothing is left.
    // A result of 0 counts as EIO, otherwise the loop could run forever.
    bool Schreiben(const QByteArray& bytes)
    {
        const char* p = bytes.constData();
        qsizetype rest = bytes.size();
        while (rest > 0) {
            const ssize_t n = ::write(fd_, p, size_t(rest));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fehler_ = n < 0 ? errno : EIO;
                return false;
            }
            p += n;
            rest -= n;
        }
        return true;
    }

private:
    int fd_ = -1;
    int fehler_ = 0;
    TErgebnis ergebnis_ = Offen;
};

// Appends one line to the log, which then has `zeilen` lines; a trace log
// needs no sync to the disk.
void ZeileAnhaengen(const QString& file, const QByteArray& zeile, int zeilen)
{
    // O_APPEND puts each write at the current end, even when another process has added lines since
    // the last look; O_CREAT starts a log that does not exist yet.
    TLogDatei out(file, O_WRONLY | O_APPEND | O_CREAT);
    if (out.Ergebnis() == TLogDatei::KeineDatei) {
        KeineDateiMelden(file);
        ProtokollStand() = TProtokollStand();
        return;
    }
    if (out.Ergebnis() == TLogDatei::Offen && out.Schreiben(zeile)) {
        // Taken after the write, so the remembered size and time already include the new line and
        // the next call can append directly.
        StandMerken(file, zeilen);
        return;
    }
    std::fprintf(stderr, "Kolvanti: trace log \"%s\" cannot be written: %s\n", qPrintable(file),
                 std::strerror(out.Fehlernummer()));
    // Part of the line may have reached the file, so the old state and its line count no longer
    // hold.
    ProtokollStand() = TProtokollStand();
}

} // namespace

void Protokoll(const QString& Text)
{
    const QString file = ProtokollFileName();
    const QByteArray zeile =
        (DateTimeToStr(QDateTime::currentDateTime()) + QStringLiteral(" - ") + NoLineBreaks(Text)).toUtf8() + "\r\n";
    const std::lock_guard<std::mutex> sperre(ProtokollSperre());
    {
        // the common case: the log as this process left it, short enough to grow
        TProtokollStand jetzt;
        const TProtokollStand& bekannt = ProtokollStand();
        // zeilen counts the lines before the new one. At 400 the log still grows to 401; the next
        // call finds 401, takes the long way below, keeps the last 299 and adds its own, which
        // leaves 300.
        if (DateiStand(file, jetzt) && GleicherStand(jetzt, bekannt) && bekannt.zeilen <= 400)
            return ZeileAnhaengen(file, zeile, bekannt.zeilen + 1);
    }
    QByteArray vorher;
    QStringList lines;
    {
        // The inner block closes this descriptor before the log is appended to or replaced below.
        TLogDatei in(file, O_RDONLY);
        if (in.Ergebnis() == TLogDatei::KeineDatei) {
            KeineDateiMelden(file);
            ProtokollStand() = TProtokollStand();
            return;
        }
        if (in.Ergebnis() == TLogDatei::Offen && in.Lesen(vorher)) {
            lines = QString::fromUtf8(vorher).split(QLatin1Char('\n'));
            // split leaves an empty piece after the last LF: "a\r\nb\r\n" gives "a\r", "b\r" and
            // "". Dropping it makes the count two; an empty file likewise counts as no lines.
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            for (QString& l : lines) {
                if (l.endsWith(QLatin1Char('\r')))
                    l.chop(1);
            }
        }
    }
    const bool kuerzen = lines.size() > 400;
    if (kuerzen)
        lines = lines.mid(lines.size() - 299);

    // Rebuilds the log from its lines with uniform CR LF ends. If this gives exactly the bytes
    // read, appending is enough; a bare LF, a missing last line end or invalid UTF-8 makes them
    // differ, and the whole file is rewritten. A missing log gives two empty arrays and is created
    // by the append.
    QByteArray bytes;
    for (const QString& l : lines) {
        bytes += l.toUtf8();
        bytes += "\r\n";
    }
    // a log kept as written only grows by the line
    if (!kuerzen && bytes == vorher)
        return ZeileAnhaengen(file, zeile, int(lines.size()) + 1);
    bytes += zeile;
    try {
        KvWriteFileAtomic(file, bytes);
        StandMerken(file, int(lines.size()) + 1);
    } catch (const std::exception& e) {
        ProtokollStand() = TProtokollStand();
        std::fprintf(stderr, "Kolvanti: trace log \"%s\" cannot be written: %s\n", qPrintable(file), e.what());
    }
}

// --- Temp folder -------------------------------------------------------------

QString FindTempDir(const QString& Folder)
{
    const QString system = WithSlash(QDir::tempPath());
    const QString first = Folder.isEmpty() ? system : WithSlash(Folder);
    if (CanCreateTempFile(first))
        return first;
    if (CanCreateTempFile(system))
        return system;
    const QString own = ProgrammPfad + QStringLiteral("Temp/");
    // mkpath also returns true when the folder already exists.
    if (QDir().mkpath(own) && CanCreateTempFile(own))
        return own;
    return ProgrammPfad;
}

QString NewTempFileName()
{
    // The template is joined without a separator, so TempDir must end in "/", as the results of
    // FindTempDir do. With "/tmp" the file would be created beside the folder, as "/tmptmp...".
    const QString folder = TempDir.isEmpty() ? FindTempDir(QString()) : TempDir;
    QTemporaryFile f(folder + QStringLiteral("tmpXXXXXX"));
    // Otherwise the destructor of f would delete the file before the caller could use the name.
    f.setAutoRemove(false);
    if (!f.open()) {
        throw EInOutError(QStringLiteral("Im Ordner \"%1\" kann keine temporäre Datei angelegt werden: %2")
                              .arg(folder, f.errorString())
                              .toStdString());
    }
    return f.fileName();
}

void InitTempDir()
{
    QString stored;
    KvRegistry reg(KvRootKey::CurrentUser);
    if (reg.OpenKey(KvReg::ProductKey + KvReg::Allgemein, false)) {
        try {
            stored = reg.ReadString(QStringLiteral("TempDir"));
        } catch (const ERegistryException&) {
            // An unreadable value counts as none stored, so the search starts at the system temp
            // folder.
            stored.clear();
        }
    }
    TempDir = FindTempDir(stored);
}

// --- Libraries ---------------------------------------------------------------------

void SetLoadLibraryMessageHandler(TLibraryMessageHandler Handler)
{
    LibraryMessageHandler() = std::move(Handler);
}

QString LoadLibraryMessage(const QString& FileName, const QString& ErrorText)
{
    // Joined, never used as a format: a translated text may hold '%'.
    return TranslatedText(236) + QStringLiteral(" \"") + FileName + QStringLiteral("\" ") + TranslatedText(237)
        + QLatin1Char(' ') + ErrorText + QLatin1Char(' ') + TranslatedText(238);
}

std::unique_ptr<QLibrary> LoadLibraryMsg(const QString& FileName)
{
    QString path = FileName;
    // Any name that is not absolute loses its folders: "sub\X.dll" is looked up as "X.dll" in the
    // program folder. Without a separator both searches give -1, so mid(0) keeps the whole name.
    if (!FileName.startsWith(QLatin1Char('/'))) {
        const qsizetype slash = std::max(FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\')));
        path = ProgrammPfad + DeliverableFileName(FileName.mid(slash + 1));
    }
    auto lib = std::make_unique<QLibrary>(path);
    if (lib->load())
        return lib;
    const QString message = LoadLibraryMessage(FileName, lib->errorString());
    if (LibraryMessageHandler())
        LibraryMessageHandler()(message);
    else
        std::fprintf(stderr, "Kolvanti: %s\n", qPrintable(message));
    return nullptr;
}

// --- Key writers -----------------------------------------------------------------

void WriteKeyValue(KvTextWriter& F, const QString& Key, const QString& Value)
{
    F.WriteKeyValue(Key, Value);
}

void WriteKeyBool(KvTextWriter& F, const QString& Key, bool Value)
{
    F.WriteKeyValue(Key, Value ? u"-1" : u"0");
}

void WriteKeyInt(KvTextWriter& F, const QString& Key, int Value)
{
    F.WriteKeyInt(Key, Value);
}

void WriteKeyFloat(KvTextWriter& F, const QString& Key, double Value)
{
    WriteKeyValue(F, Key, TLoadSaveIni::FloatToStrKomma(Value));
}

// --- Helpers -----------------------------------------------------------------------

QString FloatToStrPunkt(double Value)
{
    return FloatToStrGeneral(Value, QLatin1Char('.'));
}

QString ListenspaltenText(const QString& Html)
{
    QStringList spalten;
    // The tags go first, so a "|" inside a tag cannot split a column. simplified() trims and joins
    // runs of blanks, which leaves a column of blanks empty and drops it.
    for (const QString& s : StripHtmlTags(Html).split(QLatin1Char('|'))) {
        const QString spalte = s.simplified();
        if (!spalte.isEmpty())
            spalten << spalte;
    }
    return spalten.join(QStringLiteral(", "));
}

// pos is the start of the text not yet copied. For "<b>Name</b>: 12" the first tag moves it to 3,
// the second copies "Name" and moves it to 11, and the append after the loop adds ": 12". That
// append also keeps the rest after an unclosed "<".
QString StripHtmlTags(const QString& Text)
{
    QString result;
    qsizetype pos = 0;
    const qsizetype n = Text.size();
    while (pos < n) {
        const qsizetype open = Text.indexOf(QLatin1Char('<'), pos);
        if (open < 0)
            break;
        const qsizetype close = Text.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break; // an unclosed "<" stays as text
        result += QStringView(Text).mid(pos, open - pos);
        pos = close + 1;
    }
    result += QStringView(Text).mid(pos);
    return result;
}

double AbsMax(double A, double B)
{
    // Comparisons with NaN are false, so without this test a NaN in A would be lost and B
    // returned.
    if (std::isnan(A) || std::isnan(B))
        return std::isnan(A) ? A : B;
    return std::fabs(A) > std::fabs(B) ? A : B;
}

int PosOut(const QString& Sub, const QString& S, int& P)
{
    // indexOf gives -1 for an absent Sub, which becomes 0. An empty Sub would be found at index 0
    // and give 1, hence the separate case.
    P = Sub.isEmpty() ? 0 : static_cast<int>(S.indexOf(Sub)) + 1;
    return P;
}

bool LeftButtonDown()
{
    // The cast fails both without an application object and with a plain QCoreApplication, as in a
    // console tool.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

// --- Catalogue tables' password ------------------------------------------------

QString BuildTablePassword()
{
    const QString name = QStringLiteral("TablePassword");
    {
        const TRegistryAdvanced user(KvReg::Allgemein);
        const QString p = user.ReadStr(name);
        // An empty user value counts as not set and does not hide one from the local-machine
        // settings.
        if (!p.isEmpty())
            return p;
    }
    KvRegistry machine(KvRootKey::LocalMachine);
    if (!machine.OpenKey(KvReg::ProductKey + KvReg::Allgemein, false))
        return QString();
    try {
        return machine.ReadString(name);
    } catch (const ERegistryException&) {
        return QString();
    }
}

void SetTablePasswordHandler(TTablePasswordHandler Handler)
{
    TablePasswordHandler() = std::move(Handler);
}

void AddTablePassword()
{
    // The password is read at this moment, so the handler must be installed before; one installed
    // later gets it at the next call.
    if (TablePasswordHandler())
        TablePasswordHandler()(BuildTablePassword());
}
