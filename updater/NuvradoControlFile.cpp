/*
 * Reads the update control file, an INI text with a section "update" and numbered file sections,
 * and checks its Ed25519 signature. Parsing and signature check are separate steps: Parse does not
 * verify anything, so the caller has to run the check on the same raw text. Both start from the
 * same line normalisation, so line ends do not affect the result. Further helpers convert the date
 * stamps and turn the comma-separated descriptions into a list of optional components, whose
 * unchecked entries are then struck out.
 */
#include "updater/NuvradoControlFile.h"

#include <QRegularExpression>
#include <QUrl>
#include <QTemporaryFile>

#include "platform/KvIniFile.h"

#include <sodium.h>

#include <algorithm>

namespace {

// The pair is replaced before the single carriage return; the other way round each Windows line
// end would become two line feeds, and the signed bytes would differ.
QString NormalisedLines(const QByteArray& text)
{
    QString s = QString::fromUtf8(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The limits are what fits into
// four characters, which FourDigits and the fixed offsets in the component keys depend on.
int NumberOrZero(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok || v < -999 || v > 9999)
        return 0;
    return int(v >= 0 ? v + 0.5 : v - 0.5);
}

// Pads on the left: 12 becomes "0012", and -5 becomes "00-5".
QString FourDigits(int n)
{
    // "%4.0f" with the blanks made "0"
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char(' ')).replace(QLatin1Char(' '), QLatin1Char('0'));
}

} // namespace

QString TUpdateFileEntry::FileName() const
{
    // The query goes first, since it may contain a slash itself: "dl/neu.zip?v=1/2" must give
    // "neu.zip" and not "2".
    QString path = Url;
    const int q = path.indexOf(QLatin1Char('?'));
    if (q >= 0)
        path.truncate(q);
    // the name as it is on disk: "a%20b.htm" is "a b.htm"
    return QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
}

// Backslashes become slashes and trailing ones are dropped, so "daten\sub\" gives "daten/sub/"
// plus the name. An empty directory gives the bare name.
QString TUpdateFileEntry::RelativeTarget() const
{
    QString dir = TargetDir;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir.isEmpty() ? FileName() : dir + QLatin1Char('/') + FileName();
}

TUpdateControlFile TUpdateControlFile::Parse(const QByteArray& text)
{
    TUpdateControlFile cf;
    const KvIniFile ini(QString(), KvTextEncoding::Utf8, NormalisedLines(text).toUtf8());
    const QString upd = QStringLiteral("update");
    cf.Descr = ini.ReadString(upd, QStringLiteral("descr"), QString());
    cf.Date = ini.ReadString(upd, QStringLiteral("date"), QString());
    cf.NewVersion = ini.ReadString(upd, QStringLiteral("newversion"), QString());
    cf.Signature = ini.ReadString(upd, QStringLiteral("signature"), QString());
    const int count = ini.ReadInteger(QStringLiteral("files"), QStringLiteral("count"), 0);
    // The numbers of the sections "fileN" (1 <= N <= count) that the text holds.
    std::vector<int> numbers;
    // No leading zeros, and nine digits at most, so the number always fits into an int.
    static const QRegularExpression fileSection(QStringLiteral("^file([1-9][0-9]{0,8})$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Goes over the sections present instead of counting up to count, so a huge count costs
    // nothing and gaps are allowed: with count 3 and the sections file1, file3 and file7, the
    // entries 1 and 3 remain.
    for (const QString& section : ini.ReadSections()) {
        const QRegularExpressionMatch m = fileSection.match(section.trimmed());
        const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (n >= 1 && n <= count)
            numbers.push_back(n);
    }
    // Sections may stand in any order, and names differing in case or blanks can give the same
    // number twice; unique needs the sorted list.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (const int i : numbers) {
        const QString sec = QStringLiteral("file%1").arg(i);
        TUpdateFileEntry e;
        e.Number = i;
        e.Url = ini.ReadString(sec, QStringLiteral("url"), QString());
        e.TargetDir = ini.ReadString(sec, QStringLiteral("targetdir"), QString());
        e.Descr = ini.ReadString(sec, QStringLiteral("descr"), QString());
        e.NewChecksum = ini.ReadString(sec, QStringLiteral("newchecksum"), QString()).trimmed();
        // Text that is not a number gives 0.
        e.NewSize = ini.ReadString(sec, QStringLiteral("newsize"), QStringLiteral("0")).toLongLong();
        e.Date = ini.ReadString(sec, QStringLiteral("date"), QString()).trimmed();
        e.Time = ini.ReadString(sec, QStringLiteral("time"), QString()).trimmed();
        e.Mode = ini.ReadString(sec, QStringLiteral("mode"), QString()).trimmed();
        e.Compressed = ini.ReadInteger(sec, QStringLiteral("compressed"), 0) != 0;
        cf.Files.push_back(e);
    }
    return cf;
}

// A blank time counts as midnight. The date and time must fit one of the formats completely;
// otherwise the result is an invalid QDateTime, which callers have to test for.
QDateTime UpdateStamp(const QString& date, const QString& time)
{
    const QString t = time.trimmed().isEmpty() ? QStringLiteral("00:00") : time.trimmed();
    const QString text = date.trimmed() + QLatin1Char(' ') + t;
    for (const char* format : {"dd.MM.yyyy HH:mm:ss.zzz", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime();
}

QDateTime UpdateStampOfText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime();
    // Splits at the first blank; further blanks do no harm because UpdateStamp trims the time.
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return UpdateStamp(blank < 0 ? t : t.left(blank), blank < 0 ? QString() : t.mid(blank + 1));
}

// Picks the shortest format that loses nothing, so UpdateStamp can read the text back.
// Milliseconds are tested first, because they need the long form even when the seconds are 0.
QString UpdateStampText(const QDateTime& stamp)
{
    const QTime t = stamp.time();
    const char* format = t.msec() != 0 ? "dd.MM.yyyy HH:mm:ss.zzz"
        : t.second() != 0             ? "dd.MM.yyyy HH:mm:ss"
                                      : "dd.MM.yyyy HH:mm";
    return stamp.toString(QLatin1String(format));
}

namespace {

// Shared by ControlFileSignature and SignedPart, so the line that supplies the signature is also
// one that is left out of the signed bytes. It matches in any section, and the capture starts
// after the first equals sign, which keeps base64 padding at the end.
const QRegularExpression& SignatureLine()
{
    static const QRegularExpression sigLine(QStringLiteral("^\\s*signature\\s*=(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return sigLine;
}

} // namespace

QString ControlFileSignature(const QByteArray& text)
{
    QStringList values;
    for (const QString& line : NormalisedLines(text).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = SignatureLine().match(line);
        if (m.hasMatch())
            values << m.captured(1).trimmed();
    }
    // None or several signature lines give an empty text, which then fails the length check in
    // VerifyControlFileSignature.
    return values.size() == 1 ? values.first() : QString();
}

// Gives the bytes the signature covers, without any signature line and with single line feeds:
// "a", "signature=x" and "b" become "a\nb". A signer has to build exactly the same bytes.
QByteArray SignedPart(const QByteArray& text)
{
    const QRegularExpression& sigLine = SignatureLine();
    QStringList kept;
    for (const QString& line : NormalisedLines(text).split(QLatin1Char('\n'))) {
        if (!sigLine.match(line).hasMatch())
            kept << line;
    }
    return kept.join(QLatin1Char('\n')).toUtf8();
}

bool VerifyControlFileSignature(const QByteArray& text, const QString& signatureBase64,
                                const QString& publicKeyBase64)
{
    if (sodium_init() < 0)
        return false;
    // Strict decoding returns nothing at all for a damaged text, instead of skipping the wrong
    // characters.
    const QByteArray sig = QByteArray::fromBase64(signatureBase64.trimmed().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray key = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    // libsodium gets bare pointers and reads fixed lengths, so both sizes must be right before the
    // call.
    if (sig.size() != crypto_sign_BYTES || key.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    const QByteArray msg = SignedPart(text);
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig.constData()),
                                       reinterpret_cast<const unsigned char*>(msg.constData()),
                                       quint64(msg.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData()))
        == 0;
}

// Fields count from 0, and a missing one reads as empty: in "Katalog, 12, 0, kat.zip" field 2 is
// "0" and field 4 is empty. The index must not be negative.
QString DescrField(const QString& descr, int index)
{
    const QStringList fields = descr.split(QLatin1Char(','));
    return index < fields.size() ? fields[index].trimmed() : QString();
}

// Joins fields 1 and 2 into eight characters, "00120000" for 12 and 0. The first four name the
// component, the last four a part of it.
QString ComponentKey(const QString& descr)
{
    return FourDigits(NumberOrZero(DescrField(descr, 1))) + FourDigits(NumberOrZero(DescrField(descr, 2)));
}

QStringList ComponentListItems(const QStringList& descrs)
{
    QStringList items;
    for (const QString& d : descrs) {
        if (d.isEmpty())
            continue;
        const QString key = ComponentKey(d);
        // Lists just the head entries, with a component number and part 0: "00120000" stays,
        // "00120003" and "00000000" are passed over.
        if (key.startsWith(QLatin1String("0000")) || key.mid(4, 4) != QLatin1String("0000"))
            continue;
        items << key + DescrField(d, 0);
    }
    // Zero padding makes the text order follow the numbers.
    items.sort();
    return items;
}

void ApplyComponentChoice(const QStringList& items, const std::vector<bool>& checked, QStringList& descrs,
                          QStringList& unwantedFiles)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        // An item without an entry in checked counts as not chosen.
        if (qsizetype(checked.size()) > i && checked[size_t(i)])
            continue;
        const QString component = items[i].left(4);
        // Strikes out the whole component: unchecking "00120000Katalog" also clears the
        // descriptions of its parts, such as 12 and 3.
        for (QString& d : descrs) {
            if (d.isEmpty() || ComponentKey(d).left(4) != component)
                continue;
            const QString file = DescrField(d, 3);
            if (!file.isEmpty())
                unwantedFiles << file;
            // Emptied and not removed, so the other descriptions keep their positions;
            // ComponentListItems and this loop skip empty ones.
            d.clear();
        }
    }
}

// Uses the component number alone, so "00120000Katalog" gives "id0012" and a changed caption keeps
// its setting.
QString ComponentSettingName(const QString& item)
{
    return QStringLiteral("id") + item.left(4);
}
