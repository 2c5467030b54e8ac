/*
 * Keeps an INI file as decoded text cut into sections and lines, and finds them by name through
 * sorted hash indexes. Loading decodes the bytes, large files in several pieces, and leaves the
 * lines pointing into texts_, which therefore has to live as long as they do. A read goes from the
 * section index to the key index and then to a view of what follows the "="; the typed reads parse
 * that text. Writes change single lines and extend the indexes, while removals rebuild the
 * affected one. Changes stay in memory until UpdateFile is called.
 */
#include "platform/KvIniFile.h"

#include "platform/KvAtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/KvExceptions.h"
#include "platform/KvText.h"
#include "platform/KvNumbers.h"


#include <QThread>

#include <algorithm>
#include <future>
#include <iterator>
#include <limits>
#include <optional>

KvIniFile::KvIniFile(const QString& fileName, KvTextEncoding encoding)
    : fileName_(fileName), encoding_(encoding)
{
    Parse(KvReadWholeFile(fileName, MaxFileSize).value_or(QByteArray()));
}

KvIniFile::KvIniFile(const QString& fileName, KvTextEncoding encoding, const QByteArray& content)
    : fileName_(fileName), encoding_(encoding)
{
    Parse(content);
}

KvIniFile::~KvIniFile() = default;

namespace {

// The text without white space at either end; the same as trimmed(), only
// quicker for the usual name that has none.
QStringView Getrimmt(QStringView s)
{
    if (!s.isEmpty() && !s.front().isSpace() && !s.back().isSpace())
        return s;
    return s.trimmed();
}

// Files from this size on are read in pieces side by side.
constexpr qsizetype kStueckGroesse = qsizetype(256) << 10;

// Start offsets of the pieces of `bytes` from `anfang` on: each piece after
// the first starts with a section header at the start of a line, so that
// every piece parses on its own into whole sections.
std::vector<qsizetype> Stuecke(const QByteArray& bytes, qsizetype anfang)
{
    // The cuts are made in the raw bytes, before decoding. That cannot split a character, because
    // in UTF-8 the bytes of LF and "[" never occur inside a longer sequence.
    std::vector<qsizetype> start{anfang};
    const qsizetype n = bytes.size() - anfang;
    // Anything below 512 KiB stays in one piece; 1 MiB gives at most four, fewer when the machine
    // has fewer threads. The inner max keeps the upper bound of clamp from falling below its lower
    // one.
    const int anzahl = std::clamp(int(n / kStueckGroesse), 1, std::max(1, QThread::idealThreadCount()));
    for (int k = 1; k < anzahl; ++k) {
        // The search starts near an even share of the file, but always past the previous start.
        // Otherwise a section long enough to cover several shares would have its successor's
        // header found twice and yield an empty piece.
        const qsizetype ziel = std::max(start.back() + 1, anfang + n * k / anzahl);
        const qsizetype p = bytes.indexOf("\n[", ziel);
        // With no further header the rest stays in the last piece. An indented header is not a
        // cutting point either, but ParseStueck still recognises it within its piece.
        if (p < 0)
            break;
        start.push_back(p + 1);
    }
    return start;
}

} // namespace

std::vector<KvIniFile::Section> KvIniFile::ParseStueck(const QString& text, bool vorspann)
{
    std::vector<Section> out;
    // Section 0 exists even for an empty file or one that begins with a header. The lookups start
    // at index 1 and WriteString calls sections_.back(), so both depend on it.
    if (vorspann)
        out.emplace_back();
    const QChar* d = text.constData();
    const qsizetype n = text.size();
    // Lines end at LF, with one CR before it dropped; a last line without LF
    // counts as well, an empty one after the last LF does not.
    for (qsizetype von = 0; von < n;) {
        // For "a=1\r\n" the LF is at 4, so the next line starts at 5; dropping the CR moves the
        // end to 3 and leaves "a=1".
        qsizetype bis = text.indexOf(QLatin1Char('\n'), von);
        const qsizetype weiter = bis < 0 ? n : bis + 1;
        if (bis < 0)
            bis = n;
        if (bis > von && d[bis - 1] == QLatin1Char('\r'))
            --bis;
        // fromRawData copies no characters, which makes loading cheap but ties each line to
        // `text`.
        QString line = QString::fromRawData(d + von, bis - von);
        von = weiter;
        const QStringView t = Getrimmt(line);
        if (t.startsWith(QLatin1Char('['))) {
            Section s;
            // The last "]" closes the name, so "[a]b]" is named "a]b"; without one, "[abc" still
            // gives "abc". Text after the bracket stays in the header line and is written back
            // with it.
            const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
            s.name = (close > 0 ? t.mid(1, close - 1) : t.mid(1)).trimmed().toString();
            s.header = std::move(line);
            s.hasHeader = true;
            out.push_back(std::move(s));
        } else {
            // a piece after the first starts with a header
            if (out.empty())
                out.emplace_back();
            out.back().lines.push_back(std::move(line));
        }
    }
    for (Section& sec : out)
        IndexKeys(sec);
    return out;
}

void KvIniFile::Parse(const QByteArray& bytes)
{
    const bool utf8 = encoding_ == KvTextEncoding::Utf8;
    const qsizetype anfang = utf8 && bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const std::vector<qsizetype> start = Stuecke(bytes, anfang);
    struct Teil {
        QString text;
        std::vector<Section> sections;
    };
    auto teil = [&](std::size_t k) {
        const qsizetype von = start[k];
        const qsizetype bis = k + 1 < start.size() ? start[k + 1] : bytes.size();
        const char* d = bytes.constData() + von;
        Teil t;
        t.text = utf8 ? QString::fromUtf8(d, bis - von)
                      : cp1252::decode(std::string_view(d, static_cast<std::size_t>(bis - von)));
        t.sections = ParseStueck(t.text, k == 0);
        return t;
    };
    // the pieces after the first on threads of their own (in turn when no
    // thread can be started), the first one here
    std::vector<std::future<Teil>> neben;
    // The tasks use `bytes`, `start` and this object by reference. The futures of std::async wait
    // in their destructors, so those references stay valid even if parsing the first piece throws.
    for (std::size_t k = 1; k < start.size(); ++k)
        neben.push_back(std::async(std::launch::async | std::launch::deferred, teil, k));
    // a moved QString keeps its characters where they are, so the lines
    // that refer to them stay valid
    Teil erstes = teil(0);
    texts_.push_back(std::move(erstes.text));
    sections_ = std::move(erstes.sections);
    // The pieces are collected in file order, no matter which finishes first, because the order of
    // sections decides which duplicate is read and how the file is written.
    for (auto& f : neben) {
        Teil t = f.get();
        texts_.push_back(std::move(t.text));
        std::move(t.sections.begin(), t.sections.end(), std::back_inserter(sections_));
    }
    // The index stores positions in sections_, so it can only be built once all pieces are joined.
    IndexSections();
}

// Entries hold line positions, so the index must be rebuilt whenever a line other than a trailing
// blank one moves. Lines that are not key lines get no entry and are thus invisible to lookups.
void KvIniFile::IndexKeys(Section& s)
{
    s.keys.clear();
    QStringView key;
    int gleich = -1;
    for (int i = 0; i < static_cast<int>(s.lines.size()); ++i) {
        if (KeyOfLine(s.lines[std::size_t(i)], key, gleich))
            s.keys.push_back({kvtext::FoldedHashOf(key), i, gleich});
    }
    std::sort(s.keys.begin(), s.keys.end());
}

void KvIniFile::IndexSections()
{
    // The remembered position may now belong to another section, so it is dropped before the index
    // is rebuilt.
    letzteSektion_.store(-1, std::memory_order_relaxed);
    sectionIndex_.clear();
    sectionIndex_.reserve(sections_.size());
    // Section 0 has no name of its own and is left out, so no lookup, write or erase by name can
    // reach it.
    for (int i = 1; i < static_cast<int>(sections_.size()); ++i)
        sectionIndex_.push_back({kvtext::FoldedHashOf(sections_[std::size_t(i)].name), i});
    std::sort(sectionIndex_.begin(), sectionIndex_.end());
}

// For "  Name = x" the key is "Name" and `gleich` is 7. The "=" is looked for first, so a line
// without one is rejected before the comment signs matter, and "; a=b" is rejected as a comment.
// `key` is a view into `line` and is valid only as long as that text; on false both outputs keep
// their old values.
bool KvIniFile::KeyOfLine(const QString& line, QStringView& key, int& gleich)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    const QStringView t = Getrimmt(QStringView(line).left(eq));
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    key = t;
    gleich = static_cast<int>(eq);
    return true;
}

bool KvIniFile::KeyOfLine(const QString& line, QStringView& key)
{
    int gleich = -1;
    return KeyOfLine(line, key, gleich);
}

QString KvIniFile::Clean(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

namespace {

// The first entry of `index` with that hash.
template <typename Ref>
auto ErsterMitHash(const std::vector<Ref>& index, std::size_t hash)
{
    // The result may be the end or an entry with a larger hash, so callers have to compare the
    // hash before using it.
    return std::lower_bound(index.begin(), index.end(), hash,
                            [](const Ref& r, std::size_t h) { return r.hash < h; });
}

} // namespace

// Const lookups also store the section they found, which is why that field is atomic. Relaxed
// order is enough, since the value is only a position that is checked against the section's name
// before use.
int KvIniFile::FindSectionIndex(QStringView name) const
{
    name = Getrimmt(name);
    // A name spelt exactly as the section found last finds that section
    // again: it was the first one of its name then and still is.
    const int letzte = letzteSektion_.load(std::memory_order_relaxed);
    if (letzte > 0 && std::size_t(letzte) < sections_.size() && QStringView(sections_[std::size_t(letzte)].name) == name)
        return letzte;
    const std::size_t h = kvtext::FoldedHashOf(name);
    // Different names can share a hash, so each candidate is compared by its text. Equal hashes
    // are ordered by position, which makes the first section of a name win.
    for (auto it = ErsterMitHash(sectionIndex_, h); it != sectionIndex_.end() && it->hash == h; ++it)
        if (kvtext::FoldedEquals(sections_[std::size_t(it->index)].name, name)) {
            letzteSektion_.store(it->index, std::memory_order_relaxed);
            return it->index;
        }
    return -1;
}

const KvIniFile::Section* KvIniFile::FindSection(const QString& name) const
{
    const int i = FindSectionIndex(name);
    return i < 0 ? nullptr : &sections_[std::size_t(i)];
}

KvIniFile::Section* KvIniFile::FindSection(const QString& name)
{
    const int i = FindSectionIndex(name);
    return i < 0 ? nullptr : &sections_[std::size_t(i)];
}

// The returned pointer leads into s.keys and becomes invalid as soon as that index changes.
const KvIniFile::NameRef* KvIniFile::FindKeyRef(const Section& s, QStringView ident)
{
    ident = Getrimmt(ident);
    const std::size_t h = kvtext::FoldedHashOf(ident);
    for (auto it = ErsterMitHash(s.keys, h); it != s.keys.end() && it->hash == h; ++it) {
        // an indexed line keeps its key and "=" through every rewrite
        const QStringView key = Getrimmt(QStringView(s.lines[std::size_t(it->index)]).left(it->gleich));
        if (kvtext::FoldedEquals(key, ident))
            return &*it;
    }
    return nullptr;
}

int KvIniFile::FindKey(const Section& s, QStringView ident)
{
    const NameRef* r = FindKeyRef(s, ident);
    return r ? r->index : -1;
}

// The view points into the stored line, so it must be used or copied before that line is changed
// or removed. A null view means a missing section or key, which the callers tell apart from an
// empty value.
QStringView KvIniFile::Value(const QString& section, const QString& ident) const
{
    const Section* s = FindSection(section);
    if (!s)
        return {};
    const NameRef* r = FindKeyRef(*s, ident);
    if (!r)
        return {};
    // a key line holds "=", so even an empty value is not a null view
    return QStringView(s->lines[std::size_t(r->index)]).sliced(r->gleich + 1);
}

QString KvIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    // A line "key=" therefore gives an empty text and not the default.
    const QStringView v = Value(section, ident);
    // a copy of its own: the caller may keep it longer than this file
    return v.isNull() ? defaultValue : v.toString();
}

// Finds or appends the section, then replaces the value of the key's first line or inserts a new
// line. Name and value are cleaned first, so that the text searched for is the text that would be
// stored.
void KvIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    const QString key = Clean(ident).trimmed();
    const QString val = Clean(value);
    Section* s = FindSection(section);
    if (!s) {
        if (leerzeileVorNeuerSektion_) {
            // The separating line is added only when something precedes it and does not already
            // end in a blank line. The empty preamble of a new file gets none.
            Section& last = sections_.back();
            if ((last.hasHeader || !last.lines.empty())
                && (last.lines.empty() || !last.lines.back().trimmed().isEmpty()))
                last.lines.emplace_back();
        }
        Section ns;
        ns.name = Clean(section).trimmed();
        ns.header = QLatin1Char('[') + ns.name + QLatin1Char(']');
        ns.hasHeader = true;
        sections_.push_back(std::move(ns));
        // only the new section joins the index
        const NameRef ref{kvtext::FoldedHashOf(sections_.back().name), static_cast<int>(sections_.size()) - 1};
        sectionIndex_.insert(std::upper_bound(sectionIndex_.begin(), sectionIndex_.end(), ref), ref);
        // The pointer is taken after push_back, which may have moved all sections in memory.
        s = &sections_.back();
    }
    const int i = FindKey(*s, key);
    if (i >= 0) {
        QString& line = s->lines[std::size_t(i)];
        // Everything up to the "=" is kept, so the line "Name = 3" becomes "Name =4" when "4" is
        // written. The stored position of the "=" therefore stays right and the key index needs no
        // update.
        const QString newLine = line.left(line.indexOf(QLatin1Char('=')) + 1) + val;
        // Writing the value that is already there does not mark the file as modified.
        if (newLine != line) {
            line = newLine;
            modified_ = true;
        }
        return;
    }
    // after the last non-blank line, so that blank lines between sections stay
    auto pos = static_cast<int>(s->lines.size());
    while (pos > 0 && s->lines[pos - 1].trimmed().isEmpty())
        --pos;
    s->lines.insert(s->lines.begin() + pos, key + QLatin1Char('=') + val);
    // Only blank lines follow the new one, so no indexed line moves. It is
    // indexed by the key it holds, as a file read again would be.
    QStringView neu;
    int gleich = -1;
    if (KeyOfLine(s->lines[std::size_t(pos)], neu, gleich)) {
        const NameRef ref{kvtext::FoldedHashOf(neu), pos, gleich};
        s->keys.insert(std::upper_bound(s->keys.begin(), s->keys.end(), ref), ref);
    }
    modified_ = true;
}

namespace {

// Decimal (optionally signed) or hexadecimal ("$1F", "0x1F") within 32 bits.
std::optional<int> ParseInteger(QStringView t)
{
    // The number is read in 64 bits and checked against the range after the sign is applied:
    // "-2147483648" is accepted although 2147483648 alone would not fit, while "$FFFFFFFF" is
    // rejected. A sign may also precede hexadecimal, so "-$10" gives -16.
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        neg = t.startsWith(QLatin1Char('-'));
        t = t.sliced(1);
    }
    bool ok = false;
    qlonglong v = 0;
    // Both hexadecimal prefixes are tested before the decimal case, since "0x1F" starts with a
    // digit too. In that case the digit test rejects a second sign, as in "--5", which toLongLong
    // would take as part of the number.
    if (t.startsWith(QLatin1Char('$')))
        v = t.sliced(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.sliced(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t.at(0).isDigit())
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    if (neg)
        v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

int KvIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    // A missing key gives a null view, which parses as empty text, so it ends in the default just
    // like malformed text.
    return ParseInteger(Value(section, ident)).value_or(defaultValue);
}

// The view is tested for null before parsing, so that a missing key and an unusable text get
// different messages. An empty value counts as unusable. Only the first 40 characters of it are
// quoted.
int KvIniFile::ReadRequiredInteger(const QString& section, const QString& ident) const
{
    const QStringView text = Value(section, ident);
    if (text.isNull())
        throw EKolvanti(QStringLiteral("Im Abschnitt [%1] fehlt der Wert \"%2\"").arg(section, ident).toStdString());
    const std::optional<int> v = ParseInteger(text);
    if (!v)
        throw EKolvanti(QStringLiteral("Im Abschnitt [%1] ist \"%2=%3\" keine ganze Zahl")
                            .arg(section, ident, text.left(40).toString())
                            .toStdString());
    return *v;
}

void KvIniFile::RefuseSection(const QString& section) const
{
    if (SectionExists(section))
        throw EKolvanti(QStringLiteral("Der Abschnitt [%1] liegt hinter der angegebenen Anzahl").arg(section).toStdString());
}

void KvIniFile::RequireSection(const QString& section) const
{
    if (!SectionExists(section))
        throw EKolvanti(QStringLiteral("Der Abschnitt [%1] fehlt").arg(section).toStdString());
}

void KvIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

// The value has to parse as an integer; a word such as "true" gives the default.
bool KvIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void KvIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double KvIniFile::ReadFloat(const QString& section, const QString& ident, double defaultValue) const
{
    // With an empty default, a missing key and an empty value look the same here, and both give
    // defaultValue.
    const QString t = ReadString(section, ident, QString());
    double v = 0.0;
    if (t.isEmpty() || !TryStrToFloatSep(t, QLatin1Char('.'), v))
        return defaultValue;
    return v;
}

void KvIniFile::WriteFloat(const QString& section, const QString& ident, double value)
{
    WriteString(section, ident, FloatToStrGeneral(value, QLatin1Char('.')));
}

bool KvIniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool KvIniFile::ValueExists(const QString& section, const QString& ident) const
{
    const Section* s = FindSection(section);
    return s && FindKey(*s, ident) >= 0;
}

QStringList KvIniFile::ReadSection(const QString& section) const
{
    QStringList out;
    const Section* s = FindSection(section);
    if (!s)
        return out;
    QStringView key;
    for (int i = 0; i < static_cast<int>(s->lines.size()); ++i) {
        // Only the line that a lookup by this name would find is listed: of "A=1" and "a=2" just
        // "A" appears.
        if (KeyOfLine(s->lines[std::size_t(i)], key) && FindKey(*s, key) == i)
            out << key.toString();
    }
    return out;
}

QStringList KvIniFile::ReadSections() const
{
    QStringList out;
    for (int i = 1; i < static_cast<int>(sections_.size()); ++i) {
        // A later section of the same name resolves to the earlier position and is skipped.
        if (FindSectionIndex(sections_[std::size_t(i)].name) == i)
            out << sections_[std::size_t(i)].name;
    }
    return out;
}

QStringList KvIniFile::ReadSectionValues(const QString& section) const
{
    QStringList out;
    const Section* s = FindSection(section);
    if (!s)
        return out;
    QStringView key;
    for (const QString& line : s->lines) {
        // Unlike in ReadSection, duplicates are listed too. The key is trimmed but the value is
        // not, so " a = 1" gives "a= 1".
        if (KeyOfLine(line, key))
            out << key.toString() + QLatin1Char('=') + QStringView(line).sliced(line.indexOf(QLatin1Char('=')) + 1).toString();
    }
    return out;
}

void KvIniFile::EraseSection(const QString& section)
{
    const int i = FindSectionIndex(section);
    if (i < 0)
        return;
    // All later sections move down by one, so every stored position is stale until IndexSections
    // has run. A further section of the same name is then the one that lookups find.
    sections_.erase(sections_.begin() + i);
    IndexSections();
    modified_ = true;
}

void KvIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Section* s = FindSection(section);
    if (!s)
        return;
    const int i = FindKey(*s, ident);
    if (i < 0)
        return;
    s->lines.erase(s->lines.begin() + i);
    // Removing a line shifts the ones after it, so this section's index is rebuilt; the section
    // index is unaffected. If the key had a duplicate, its next line now supplies the value.
    IndexKeys(*s);
    modified_ = true;
}

QStringList KvIniFile::Lines() const
{
    QStringList out;
    // copies of their own: lines read from the file refer to its text
    for (const Section& s : sections_) {
        if (s.hasHeader)
            out << QStringView(s.header).toString();
        for (const QString& l : s.lines)
            out << QStringView(l).toString();
    }
    return out;
}

// Joins headers and lines in their stored order and encodes the result in the file's encoding. The
// last line gets a line end as well, and a BOM skipped on loading is not written back.
QByteArray KvIniFile::Bytes() const
{
    QString text;
    for (const Section& s : sections_) {
        if (s.hasHeader) {
            text += s.header;
            text += QLatin1String("\r\n");
        }
        for (const QString& l : s.lines) {
            text += l;
            text += QLatin1String("\r\n");
        }
    }
    return encoding_ == KvTextEncoding::Utf8 ? text.toUtf8() : cp1252::encode(text);
}

void KvIniFile::UpdateFile()
{
    KvWriteFileAtomic(fileName_, Bytes());
    // This is reached only when the write did not throw, so after a failure the file still counts
    // as modified and can be written again.
    modified_ = false;
}
