/*
 * Turns hint text written in a small HTML dialect into rich text that Qt can show. The text is cut
 * into tags and plain runs, which a writer takes in order while it keeps the current line as
 * column segments and a list of the formatting tags still open. A line break, a rule or the end of
 * the text flushes that line to the output, as plain HTML or, when it has columns, as a one-row
 * table. The writer's output and open tags are not reset between conversions, so one writer serves
 * one hint.
 */
#include "common/HtmlHint.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace {

struct Token {
    bool Tag = false;
    QString Text;  // the tag with its brackets, or plain text
    QString Name;  // upper-case tag name, "/" in front for a closing tag
};

// Splits the text in one pass without checking that tags pair up. Plain runs are passed on as they
// stand, so entities already in the hint survive. For "a<b" the result is the text "a" and then
// the escaped text "&lt;b".
std::vector<Token> Tokens(const QString& s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype lt = s.indexOf(QLatin1Char('<'), i);
        if (lt < 0) {
            out.push_back({false, s.mid(i), {}});
            break;
        }
        if (lt > i)
            out.push_back({false, s.mid(i, lt - i), {}});
        const qsizetype gt = s.indexOf(QLatin1Char('>'), lt);
        if (gt < 0) {
            // A "<" without its ">" is text.
            out.push_back({false, s.mid(lt).toHtmlEscaped(), {}});
            break;
        }
        const QString tag = s.mid(lt, gt - lt + 1);
        static const QRegularExpression nameRe(QStringLiteral("^<\\s*(/?)\\s*([A-Za-z0-9]+)"));
        const QRegularExpressionMatch m = nameRe.match(tag);
        // A tag that does not start with a letter or digit, such as a comment, gets an empty name
        // and so matches none of the writer's cases.
        const QString name = m.hasMatch() ? m.captured(1) + m.captured(2).toUpper() : QString();
        out.push_back({true, tag, name});
        i = gt + 1;
    }
    return out;
}

// The signs of the symbol font that the texts use.
QString SymbolSign(QChar c)
{
    switch (c.unicode()) {
    case 0xFC: return QString(QChar(0x2714)); // tick
    case 0xFB: return QString(QChar(0x2718)); // cross
    case 0xFE: return QString(QChar(0x2611)); // ticked box
    case 0xA8: return QString(QChar(0x2610)); // empty box
    default: return QString(c);
    }
}

// One line of segments, each starting at a column (0 for the first).
struct Segment {
    int X = 0;
    QString Html;
};

class Writer {
public:
    explicit Writer(QString imageFolder) : folder_(std::move(imageFolder)) {}

    QString Convert(const QString& hint)
    {
        QString s = hint;
        // The text ends at the first null character; whatever follows it is dropped.
        const qsizetype nul = s.indexOf(QChar(0));
        if (nul >= 0)
            s.truncate(nul);
        for (const Token& t : Tokens(s)) {
            if (!t.Tag) {
                Text(t.Text);
                continue;
            }
            if (t.Name == QLatin1String("BR")) {
                EndLine(false);
            } else if (t.Name == QLatin1String("HR")) {
                EndLine(true);
            } else if (t.Name == QLatin1String("IND")) {
                // A missing or non-numeric x gives column 0, because toInt returns 0 on failure.
                NewSegment(HtmlAttribute(t.Text, QStringLiteral("x")).toInt());
            } else if (t.Name == QLatin1String("IMG")) {
                Image(t.Text);
            } else if (t.Name == QLatin1String("FONT")) {
                OpenFont(t.Text);
            } else if (t.Name == QLatin1String("/FONT")) {
                Close(QStringLiteral("FONT"));
            } else if (t.Name == QLatin1String("B") || t.Name == QLatin1String("I") || t.Name == QLatin1String("U")) {
                Open(t.Name, t.Text);
            } else if (t.Name == QLatin1String("/B") || t.Name == QLatin1String("/I") || t.Name == QLatin1String("/U")) {
                Close(t.Name.mid(1));
            } else {
                // Other tags pass through unchanged. They are not recorded as open, so they are
                // neither closed nor reopened at a line or column change.
                Current() += t.Text;
            }
        }
        // Flushes the last line without adding a break after it; tags still open are closed there.
        EndLine(false, true);
        return out_;
    }

private:
    struct Open_ {
        QString Name;
        QString Tag;
        bool Symbol = false;
    };

    // Starts the line on first use, with the open tags repeated so that formatting carries over
    // from the line before. The reference is valid only until another segment is added.
    QString& Current()
    {
        if (line_.empty())
            line_.push_back({0, ReopenTags()});
        return line_.back().Html;
    }

    QString ReopenTags() const
    {
        QString h;
        for (const Open_& o : open_)
            h += o.Tag;
        return h;
    }
    QString CloseTags() const
    {
        QString h;
        // Closes in reverse order of opening, so that the tags nest properly.
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            h += QStringLiteral("</") + (it->Name == QLatin1String("FONT") ? QStringLiteral("font") : it->Name.toLower())
                 + QLatin1Char('>');
        return h;
    }

    // One open symbol font anywhere in the list is enough, so a normal font nested inside it still
    // has its characters mapped.
    bool InSymbolFont() const
    {
        for (const Open_& o : open_)
            if (o.Symbol)
                return true;
        return false;
    }

    void Text(const QString& t)
    {
        if (!InSymbolFont()) {
            Current() += t;
            return;
        }
        QString signs;
        for (QChar c : t)
            signs += SymbolSign(c);
        Current() += signs;
    }

    void Image(const QString& tag)
    {
        const QString src = HtmlAttribute(tag, QStringLiteral("src"));
        if (src.startsWith(QLatin1String("idx:"), Qt::CaseInsensitive)) {
            // "idx:3" leads to the picture file idx_3.png in the image folder; a number that
            // cannot be read counts as 0.
            const int index = src.mid(4).toInt();
            Current() += QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\">")
                             .arg(QUrl::fromLocalFile(HtmlHintImageFile(folder_, index)).toString().toHtmlEscaped());
        } else {
            Current() += tag;
        }
    }

    void Open(const QString& name, const QString& tag)
    {
        // The tag is written before it is recorded. In the other order, an empty line would begin
        // with the reopened tag and then get it a second time.
        Current() += tag;
        open_.push_back({name, tag, false});
    }

    void OpenFont(const QString& tag)
    {
        const QString face = HtmlAttribute(tag, QStringLiteral("face"));
        const bool symbol = face.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0
                            || face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
        // The tag is rebuilt with colour and face only. A symbol face is left out because its
        // characters are replaced by Unicode signs, which need no special font.
        QString kept = QStringLiteral("<font");
        const QString color = HtmlAttribute(tag, QStringLiteral("color"));
        if (!color.isEmpty())
            kept += QStringLiteral(" color=\"%1\"").arg(color.toHtmlEscaped());
        if (!face.isEmpty() && !symbol)
            kept += QStringLiteral(" face=\"%1\"").arg(face.toHtmlEscaped());
        kept += QLatin1Char('>');
        Current() += kept;
        open_.push_back({QStringLiteral("FONT"), kept, symbol});
    }

    void Close(const QString& name)
    {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->Name == name) {
                // Reverse iterators point one past their element, so next(it).base() is the
                // forward iterator to the very entry found. Only the innermost entry of that name
                // goes; a closing tag without a partner writes nothing.
                open_.erase(std::next(it).base());
                Current() += QStringLiteral("</") + (name == QLatin1String("FONT") ? QStringLiteral("font") : name.toLower())
                             + QLatin1Char('>');
                return;
            }
        }
    }

    // Closes the open tags in the old segment and repeats them in the new one, since each segment
    // becomes a table cell of its own. An indent at the start of a line leaves an empty first
    // segment, which serves as the left margin.
    void NewSegment(int x)
    {
        Current() += CloseTags();
        line_.push_back({x, ReopenTags()});
    }

    void EndLine(bool rule, bool last = false)
    {
        if (!line_.empty())
            line_.back().Html += CloseTags();
        if (line_.size() <= 1 && (!line_.empty() || !last)) {
            out_ += line_.empty() ? QString() : line_.front().Html;
        } else if (line_.size() > 1) {
            // Columns as the cells of a one-row table, each as wide as the
            // distance to the next column.
            out_ += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
            for (std::size_t k = 0; k < line_.size(); ++k) {
                const int from = line_[k].X;
                // Segments at 0 and 80 give a first cell 80 wide. A column that does not lie to
                // the right of the one before would give zero or less, so the width is at least 1.
                // The last cell takes its natural width.
                if (k + 1 < line_.size())
                    out_ += QStringLiteral("<td width=\"%1\">").arg(std::max(1, line_[k + 1].X - from));
                else
                    out_ += QStringLiteral("<td>");
                out_ += line_[k].Html + QStringLiteral("</td>");
            }
            out_ += QStringLiteral("</tr></table>");
        }
        line_.clear();
        if (last)
            return;
        if (rule)
            out_ += QStringLiteral("<hr>");
        else if (!out_.endsWith(QLatin1String("</table>")))
            out_ += QStringLiteral("<br>");
    }

    QString folder_;
    QString out_;
    std::vector<Segment> line_;
    std::vector<Open_> open_;
};

} // namespace

QString HtmlHintImageFile(const QString& ImageFolder, int Index)
{
    // No separator is inserted, so the folder must end with one: "img/" and 3 give
    // "img/idx_3.png".
    return ImageFolder + QStringLiteral("idx_%1.png").arg(Index);
}

bool IstHtmlHint(const QString& Text)
{
    // Looks for the marks that need conversion, including an embedded null character, at which the
    // conversion cuts the text.
    return Text.contains(QLatin1String("idx:"), Qt::CaseInsensitive) || Text.contains(QLatin1String("<IND"), Qt::CaseInsensitive)
           || Text.contains(QLatin1String("Wingdings"), Qt::CaseInsensitive) || Text.contains(QChar(0));
}

QString HtmlHintToRichText(const QString& Hint, const QString& ImageFolder)
{
    return QStringLiteral("<qt>") + Writer(ImageFolder).Convert(Hint) + QStringLiteral("</qt>");
}

// The value may be in double quotes, single quotes or bare, and case is ignored in the name. The
// name goes into the pattern unescaped, so it must hold no regex characters. A missing attribute
// and an empty one both give an empty string.
QString HtmlAttribute(const QString& Tag, const QString& Name)
{
    // one compiled pattern per attribute name and thread
    thread_local QHash<QString, QRegularExpression> muster;
    auto it = muster.find(Name);
    if (it == muster.end())
        it = muster.insert(Name, QRegularExpression(
                                     QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(Name),
                                     QRegularExpression::CaseInsensitiveOption));
    const QRegularExpressionMatch m = it->match(Tag);
    if (!m.hasMatch())
        return QString();
    for (int k = 1; k <= 3; ++k)
        if (m.capturedStart(k) >= 0)
            return m.captured(k);
    return QString();
}
