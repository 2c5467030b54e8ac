#include "model/UProjektdateiPaar.h"

#include "platform/KvError.h"
#include "platform/KvExceptions.h"
#include "model/UBegleitdatei.h"
#include "platform/KvAtomicFile.h"
#include "platform/KvSha256.h"
#include "base/Sprachauswahl.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <initializer_list>
#include <future>

namespace ProjektdateiPaar {

namespace {

const QString kProjekt = QStringLiteral("Projekt");
// A companion larger than this is not a project's companion.
constexpr qint64 MaxBegleitGroesse = qint64(1) << 30;

QString NamensPruefsumme(const TLoadSaveIni& Ini)
{
    return Ini.ReadString(kProjekt, PruefsummenSchluessel, QString()).trimmed().toLower();
}

// The checksum named by the text file on disk, or empty.
QString PruefsummeAufDerPlatte(const QString& Text)
{
    try {
        const std::optional<QByteArray> bytes = KvReadWholeFile(Text, TLoadSaveIni::MaxFileSize);
        if (!bytes)
            return QString();
        return NamensPruefsumme(TLoadSaveIni(Text, *bytes));
    } catch (const EInOutError&) {
        return QString();
    }
}

bool Passt(const QString& Datei, const QString& Summe, QByteArray* Bytes = nullptr)
{
    std::optional<QByteArray> b;
    try {
        b = KvReadWholeFile(Datei, MaxBegleitGroesse);
    } catch (const EInOutError&) {
        return false;
    }
    if (!b || Pruefsumme(*b) != Summe)
        return false;
    if (Bytes)
        *Bytes = *b;
    return true;
}

// Completes a save that was stopped between its two renames: a complete
// companion that matches the text file in place still waits in a temporary
// file. It is put in place before the leftovers are removed. Only such a
// temporary file can hold anything to complete, so without one the old
// pair is not read at all.
void Vervollstaendigen(const QString& Text, const QString& Kvb)
{
    const QStringList reste = KvAtomicFile::Leftovers(Kvb);
    if (reste.isEmpty())
        return;
    const QString summe = PruefsummeAufDerPlatte(Text);
    if (summe.isEmpty() || Passt(Kvb, summe))
        return;
    for (const QString& temp : reste) {
        if (Passt(temp, summe)) {
            KvRenameFile(temp, Kvb);
            KvSyncFolder(QFileInfo(Kvb).absolutePath());
            return;
        }
    }
}

bool IstLeer(char c) { return c == ' ' || c == '\t' || c == '\r'; }

QByteArray Getrimmt(QByteArray b)
{
    qsizetype a = 0, e = b.size();
    while (a < e && IstLeer(b[a]))
        ++a;
    while (e > a && IstLeer(b[e - 1]))
        --e;
    return b.mid(a, e - a);
}

// The line of the text file's own checksum, found as the INI reader finds
// a key: the first line of that key in the first section "Projekt".
struct TextZeile {
    qsizetype Anfang = -1; // first byte of the line
    qsizetype Ende = -1;   // after its line end
    QByteArray Wert;
};

TextZeile FindeTextZeile(const QByteArray& Text)
{
    const QByteArray schluessel = TextPruefsummenSchluessel.toLatin1().toLower();
    bool inProjekt = false;
    bool projektGesehen = false;
    qsizetype pos = 0;
    while (pos < Text.size()) {
        qsizetype nl = Text.indexOf('\n', pos);
        const qsizetype ende = nl < 0 ? Text.size() : nl + 1;
        const QByteArray zeile = Getrimmt(Text.mid(pos, (nl < 0 ? Text.size() : nl) - pos));
        if (zeile.startsWith('[')) {
            if (inProjekt)
                return {};
            const qsizetype zu = zeile.lastIndexOf(']');
            const QByteArray name = Getrimmt(zu > 0 ? zeile.mid(1, zu - 1) : zeile.mid(1)).toLower();
            if (name == "projekt" && !projektGesehen) {
                inProjekt = true;
                projektGesehen = true;
            }
        } else if (inProjekt) {
            const qsizetype gleich = zeile.indexOf('=');
            if (gleich > 0 && Getrimmt(zeile.left(gleich)).toLower() == schluessel)
                return {pos, ende, Getrimmt(zeile.mid(gleich + 1)).toLower()};
        }
        pos = ende;
    }
    return {};
}

} // namespace

QString SperrDatei(const QString& Text)
{
    // one lock for the pair, whether it is reached through a link or not
    QString ziel;
    try {
        ziel = KvVerweisZiel(Text);
    } catch (const EInOutError&) {
        ziel = Text;
    }
    const QFileInfo fi(ziel);
    return fi.absoluteDir().filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".lock"));
}

struct TLeseSperre::Daten {
    std::optional<KvDateiSperre> Sperre;
};

TLeseSperre::TLeseSperre(const QString& Text) : d(std::make_unique<Daten>())
{
    try {
        d->Sperre.emplace(SperrDatei(Text), KvDateiSperre::Art::Geteilt);
    } catch (const EDateiGesperrt&) {
        constexpr int TextGesperrtLesen = 1501;
        throw EKolvanti((QLatin1Char('"') + QFileInfo(Text).fileName() + QStringLiteral("\": ")
                         + GetText(TextGesperrtLesen))
                            .toStdString());
    } catch (const EInOutError&) {
        // A lock file that cannot be opened (a read-only folder of another
        // user) only means that no save of ours can run there right now.
    }
}

TLeseSperre::~TLeseSperre() = default;

bool TextPasst(const QByteArray& Text)
{
    const TextZeile z = FindeTextZeile(Text);
    if (z.Anfang < 0)
        return true;
    return kvsha256::Hex({QByteArrayView(Text).first(z.Anfang), QByteArrayView(Text).sliced(z.Ende)}) == z.Wert;
}

bool IstProjektText(const QByteArray& Text)
{
    // the section "Projekt" heads every text file the program writes; blank
    // lines and a byte-order mark before it are let pass
    QByteArrayView rest(Text);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty()) {
        const qsizetype nl = rest.indexOf('\n');
        const QByteArray zeile = Getrimmt((nl < 0 ? rest : rest.first(nl)).toByteArray());
        if (!zeile.isEmpty())
            return zeile.toLower() == "[projekt]";
        if (nl < 0)
            break;
        rest = rest.sliced(nl + 1);
    }
    return false;
}

std::unique_ptr<TLoadSaveIni> TextOeffnen(const QString& Text)
{
    const std::optional<QByteArray> gelesen = KvReadWholeFile(Text, TLoadSaveIni::MaxFileSize);
    // some other file (a text, a picture, random bytes) is said to be no
    // project, not to be a damaged one
    if (gelesen && !IstProjektText(*gelesen))
        throw EKolvanti((QLatin1Char('"') + QFileInfo(Text).fileName() + QStringLiteral("\": ") + GetText(1740))
                            .toStdString());
    const QByteArray bytes = gelesen.value_or(QByteArray());
    // Every line of a written text file ends with its line end, so a file
    // that ends inside a line was cut (also one that names no checksum).
    // The checksum is worked out beside the parse (in turn when no thread
    // can be started).
    std::future<bool> ganz = std::async(std::launch::async | std::launch::deferred, [&bytes] {
        return TextPasst(bytes) && (bytes.isEmpty() || bytes.endsWith('\n'));
    });
    std::unique_ptr<TLoadSaveIni> ini;
    std::exception_ptr parseFehler;
    try {
        ini = std::make_unique<TLoadSaveIni>(Text, bytes);
    } catch (...) {
        parseFehler = std::current_exception();
    }
    // a damaged file is reported as such, before anything the parse found
    if (!ganz.get())
        throw EKolvanti(QStringLiteral("Die Projektdatei \"%1\" ist unvollständig oder wurde verändert: ihr Inhalt "
                                       "passt nicht zu ihrer Prüfsumme (%2).")
                            .arg(QFileInfo(Text).fileName(), TextPruefsummenSchluessel)
                            .toStdString());
    if (parseFehler)
        std::rethrow_exception(parseFehler);
    return ini;
}

QByteArray TextVersiegeln(TLoadSaveIni& Ini)
{
    Ini.DeleteKey(kProjekt, TextPruefsummenSchluessel);
    const QByteArray ohne = Ini.Bytes();
    Ini.WriteString(kProjekt, TextPruefsummenSchluessel, QString::fromLatin1(kvsha256::Hex({ohne})));
    return Ini.Bytes();
}

QString Pruefsumme(const QByteArray& Begleitdatei)
{
    return QString::fromLatin1(kvsha256::Hex({Begleitdatei}));
}

namespace {

// Writes the pair as described in the header; `TextBytes` is the complete
// text file with both checksum keys.
void PaarSchreiben(const QString& Text, const QByteArray& TextBytes, const QByteArray& Begleitdatei)
{
    const QString name = QFileInfo(Text).fileName();
    try {
        // A file reached through a symbolic link is written where the link
        // points (each of the two as the open reads it): the link stays.
        const QString text = KvVerweisZiel(Text);
        const QString kvb = KvVerweisZiel(Begleitdatei::PfadZu(QFileInfo(Text).absoluteFilePath()));
        std::optional<KvDateiSperre> sperre;
        try {
            sperre.emplace(SperrDatei(text), KvDateiSperre::Art::Exklusiv);
        } catch (const EDateiGesperrt&) {
            constexpr int TextGesperrtSpeichern = 1500;
            throw EDateiGesperrt(GetText(TextGesperrtSpeichern).toStdString());
        }
        Vervollstaendigen(text, kvb);
        KvAtomicFile::RemoveLeftovers(text);
        KvAtomicFile::RemoveLeftovers(kvb);

        KvAtomicFile neuerText(text);
        neuerText.Write(TextBytes);
        neuerText.Finish();
        KvAtomicFile neueBegleitdatei(kvb);
        neueBegleitdatei.Write(Begleitdatei);
        neueBegleitdatei.Finish();
        // Both are complete on disk; from here on every state of the folder
        // loads as the old or as the new project.
        try {
            neuerText.Commit();
        } catch (const EInOutError&) {
            if (neuerText.Committed())
                neueBegleitdatei.Keep(); // the text in place needs it
            throw;
        }
        // The new text file is in place: its companion waits in the
        // temporary file until it is in place too, whatever happens.
        neueBegleitdatei.Keep();
        neueBegleitdatei.Commit();
    } catch (const EDateiGesperrt& e) {
        throw EDateiGesperrt(QStringLiteral("Das Projekt \"%1\" kann nicht gespeichert werden.\n%2")
                                 .arg(name, QString::fromStdString(e.what()))
                                 .toStdString());
    } catch (const EInOutError& e) {
        throw EInOutError(QStringLiteral("Das Projekt \"%1\" kann nicht gespeichert werden.\n%2")
                              .arg(name, QString::fromStdString(e.what()))
                              .toStdString());
    }
}

} // namespace

void Schreiben(TLoadSaveIni& Ini, const QByteArray& Begleitdatei)
{
    Ini.WriteString(kProjekt, PruefsummenSchluessel, Pruefsumme(Begleitdatei));
    PaarSchreiben(Ini.FileName(), TextVersiegeln(Ini), Begleitdatei);
}

void Schreiben(const QString& Text, const QByteArray& Kopf, const QByteArray& Rest, const QByteArray& Begleitdatei)
{
    const QByteArray begleitZeile = PruefsummenSchluessel.toLatin1() + '=' + Pruefsumme(Begleitdatei).toLatin1()
                                    + "\r\n";
    const QByteArray textZeile =
        TextPruefsummenSchluessel.toLatin1() + '=' + kvsha256::Hex({Kopf, begleitZeile, Rest}) + "\r\n";
    QByteArray bytes;
    bytes.reserve(Kopf.size() + begleitZeile.size() + textZeile.size() + Rest.size());
    bytes.append(Kopf).append(begleitZeile).append(textZeile).append(Rest);
    PaarSchreiben(Text, bytes, Begleitdatei);
}

TBegleitVorab BegleitdateiVorab(const QString& Text)
{
    TBegleitVorab v;
    v.Bytes = KvReadWholeFile(Begleitdatei::PfadZu(Text), MaxBegleitGroesse);
    if (v.Bytes)
        v.Summe = Pruefsumme(*v.Bytes);
    return v;
}

std::optional<QByteArray> BegleitdateiLesen(const TLoadSaveIni& Ini, const TBegleitVorab* Vorab)
{
    const QString kvb = Begleitdatei::PfadZu(Ini.FileName());
    std::optional<TBegleitVorab> gelesen;
    const TBegleitVorab& vorhanden = Vorab ? *Vorab : gelesen.emplace(BegleitdateiVorab(Ini.FileName()));
    const std::optional<QByteArray>& inPlace = vorhanden.Bytes;
    const QString summe = NamensPruefsumme(Ini);
    if (summe.isEmpty() || (inPlace && vorhanden.Summe == summe))
        return inPlace;
    // An interrupted save may have left the matching companion behind
    // (beside the file a link points to, where the save wrote).
    for (const QString& temp : KvAtomicFile::Leftovers(KvVerweisZiel(kvb))) {
        QByteArray bytes;
        if (Passt(temp, summe, &bytes))
            return bytes;
    }
    if (!inPlace)
        return std::nullopt;
    throw EKolvanti(QStringLiteral("Die Begleitdatei \"%1\" gehört nicht zu \"%2\": sie wurde mit einem anderen "
                                   "Stand oder einem anderen Projekt geschrieben. Das Projekt wird nicht geladen, "
                                   "damit keine fremden Werte übernommen werden.")
                        .arg(QFileInfo(kvb).fileName(), QFileInfo(Ini.FileName()).fileName())
                        .toStdString());
}

} // namespace ProjektdateiPaar
