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

// Files from this size on are read in pieces side by side.
constexpr qsizetype kStueckGroesse = qsizetype(256) << 10;

// Start offsets of the pieces of `bytes` from `anfang` on: each piece after
// the first starts with a section header at the start of a line, so that
// every piece parses on its own into whole sections.
std::vector<qsizetype> Stuecke(const QByteArray& bytes, qsizetype anfang)
{
    std::vector<qsizetype> start{anfang};
    const qsizetype n = bytes.size() - anfang;
    const int anzahl = std::clamp(int(n / kStueckGroesse), 1, std::max(1, QThread::idealThreadCount()));
    for (int k = 1; k < anzahl; ++k) {
        const qsizetype ziel = std::max(start.back() + 1, anfang + n * k / anzahl);
        const qsizetype p = bytes.indexOf("\n[", ziel);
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
    if (vorspann)
        out.emplace_back();
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            Section s;
            const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
            s.name = (close > 0 ? t.mid(1, close - 1) : t.mid(1)).trimmed();
            s.header = line;
            s.hasHeader = true;
            out.push_back(std::move(s));
        } else {
            // a piece after the first starts with a header
            if (out.empty())
                out.emplace_back();
            out.back().lines.push_back(line);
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
    auto teil = [&](std::size_t k) {
        const qsizetype von = start[k];
        const qsizetype bis = k + 1 < start.size() ? start[k + 1] : bytes.size();
        const char* d = bytes.constData() + von;
        const QString text = utf8 ? QString::fromUtf8(d, bis - von)
                                  : cp1252::decode(std::string_view(d, static_cast<std::size_t>(bis - von)));
        return ParseStueck(text, k == 0);
    };
    // the pieces after the first on threads of their own (in turn when no
    // thread can be started), the first one here
    std::vector<std::future<std::vector<Section>>> neben;
    for (std::size_t k = 1; k < start.size(); ++k)
        neben.push_back(std::async(std::launch::async | std::launch::deferred, teil, k));
    sections_ = teil(0);
    for (auto& f : neben) {
        std::vector<Section> s = f.get();
        std::move(s.begin(), s.end(), std::back_inserter(sections_));
    }
    IndexSections();
}

void KvIniFile::IndexKeys(Section& s)
{
    s.keys.clear();
    QString key;
    for (int i = 0; i < static_cast<int>(s.lines.size()); ++i) {
        if (KeyOfLine(s.lines[i], key)) {
            s.keys.try_emplace(key, i); // the first of duplicates counts
        }
    }
}

void KvIniFile::IndexSections()
{
    sectionIndex_.clear();
    for (int i = 1; i < static_cast<int>(sections_.size()); ++i) {
        sectionIndex_.try_emplace(sections_[i].name, i); // the first of duplicates counts
    }
}

bool KvIniFile::KeyOfLine(const QString& line, QString& key)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    const QStringView t = QStringView(line).left(eq).trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    key = t.toString();
    return true;
}

QString KvIniFile::Clean(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

const KvIniFile::Section* KvIniFile::FindSection(const QString& name) const
{
    const auto it = sectionIndex_.find(name.trimmed());
    return it == sectionIndex_.end() ? nullptr : &sections_[std::size_t(it->second)];
}

KvIniFile::Section* KvIniFile::FindSection(const QString& name)
{
    const auto it = sectionIndex_.find(name.trimmed());
    return it == sectionIndex_.end() ? nullptr : &sections_[std::size_t(it->second)];
}

int KvIniFile::FindKey(const Section& s, const QString& ident) const
{
    const auto it = s.keys.find(ident.trimmed());
    return it == s.keys.end() ? -1 : it->second;
}

QString KvIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    const Section* s = FindSection(section);
    if (!s)
        return defaultValue;
    const int i = FindKey(*s, ident);
    if (i < 0)
        return defaultValue;
    const QString& line = s->lines[i];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

void KvIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    const QString key = Clean(ident).trimmed();
    const QString val = Clean(value);
    Section* s = FindSection(section);
    if (!s) {
        if (leerzeileVorNeuerSektion_) {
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
        sectionIndex_.try_emplace(sections_.back().name, static_cast<int>(sections_.size()) - 1);
        s = &sections_.back();
    }
    const int i = FindKey(*s, key);
    if (i >= 0) {
        QString& line = s->lines[i];
        const QString newLine = line.left(line.indexOf(QLatin1Char('=')) + 1) + val;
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
    // Only blank lines follow the new one, so no indexed line moves.
    s->keys.try_emplace(key, pos);
    modified_ = true;
}

namespace {

// Decimal (optionally signed) or hexadecimal ("$1F", "0x1F") within 32 bits.
std::optional<int> ParseInteger(QString t)
{
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        neg = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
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
    return ParseInteger(ReadString(section, ident, QString())).value_or(defaultValue);
}

int KvIniFile::ReadRequiredInteger(const QString& section, const QString& ident) const
{
    if (!ValueExists(section, ident))
        throw EKolvanti(QStringLiteral("Im Abschnitt [%1] fehlt der Wert \"%2\"").arg(section, ident).toStdString());
    const QString text = ReadString(section, ident, QString());
    const std::optional<int> v = ParseInteger(text);
    if (!v)
        throw EKolvanti(QStringLiteral("Im Abschnitt [%1] ist \"%2=%3\" keine ganze Zahl")
                            .arg(section, ident, text.left(40))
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
    QString key;
    for (int i = 0; i < static_cast<int>(s->lines.size()); ++i) {
        if (KeyOfLine(s->lines[i], key) && FindKey(*s, key) == i)
            out << key;
    }
    return out;
}

QStringList KvIniFile::ReadSections() const
{
    QStringList out;
    for (int i = 1; i < static_cast<int>(sections_.size()); ++i) {
        const auto it = sectionIndex_.find(sections_[i].name);
        if (it != sectionIndex_.end() && it->second == i)
            out << sections_[i].name;
    }
    return out;
}

QStringList KvIniFile::ReadSectionValues(const QString& section) const
{
    QStringList out;
    const Section* s = FindSection(section);
    if (!s)
        return out;
    QString key;
    for (const QString& line : s->lines) {
        if (KeyOfLine(line, key))
            out << key + QLatin1Char('=') + line.mid(line.indexOf(QLatin1Char('=')) + 1);
    }
    return out;
}

void KvIniFile::EraseSection(const QString& section)
{
    const auto it = sectionIndex_.find(section.trimmed());
    if (it == sectionIndex_.end())
        return;
    sections_.erase(sections_.begin() + it->second);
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
    IndexKeys(*s);
    modified_ = true;
}

QStringList KvIniFile::Lines() const
{
    QStringList out;
    for (const Section& s : sections_) {
        if (s.hasHeader)
            out << s.header;
        for (const QString& l : s.lines)
            out << l;
    }
    return out;
}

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
    modified_ = false;
}
