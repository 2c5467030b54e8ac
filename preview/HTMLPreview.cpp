#include "preview/HTMLPreview.h"

#include "platform/Cp1252.h"
#include "platform/KvDateTime.h"
#include "platform/KvError.h"
#include "common/HtmlHint.h"
#include "common/Info.h"
#include "common/NuvradoTools.h"
#include "common/TYPEDEFQV.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <atomic>
#include <exception>
#include <cmath>

using namespace kvpreview;

namespace kvpreview {

namespace {

// The device whose metrics the document and the header and footer are laid
// out with: 96 dots per inch whatever screen or printer is present.
const QImage& LayoutDevice() {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kScreenDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

} // namespace

QString DecodeHtml(const QByteArray& bytes) {
    // A byte order mark names the encoding; otherwise valid UTF-8 is taken
    // as such and anything else as the system's 8-bit code page.
    if (auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return cp1252::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString HonourPhysicalSizes(const QString& html, double unitsPerInch) {
    static const QRegularExpression imgTag(QStringLiteral("<img\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sizeAttr(
        QStringLiteral("\\b(width|height)(\\s*[=:]\\s*)([\"']?)\\s*([0-9]*\\.?[0-9]+)\\s*(in|cm|mm|pt)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const auto toUnits = [unitsPerInch](double v, const QString& unit) {
        const QString u = unit.toLower();
        double inches = v;
        if (u == QLatin1String("cm"))
            inches = v / 2.54;
        else if (u == QLatin1String("mm"))
            inches = v / 25.4;
        else if (u == QLatin1String("pt"))
            inches = v / 72.0;
        return inches * unitsPerInch;
    };

    QString out;
    out.reserve(html.size());
    qsizetype last = 0;
    auto tags = imgTag.globalMatch(html);
    while (tags.hasNext()) {
        const auto tag = tags.next();
        out += QStringView(html).mid(last, tag.capturedStart() - last);
        QString text = tag.captured();
        QString rewritten;
        QString cssAttributes;
        qsizetype pos = 0;
        auto sizes = sizeAttr.globalMatch(text);
        while (sizes.hasNext()) {
            const auto s = sizes.next();
            rewritten += QStringView(text).mid(pos, s.capturedStart() - pos);
            const double units = toUnits(s.captured(4).toDouble(), s.captured(5));
            const bool css = s.captured(2).contains(QLatin1Char(':'));
            const QString number = QString::number(units, 'f', 2);
            rewritten += s.captured(1) + s.captured(2) + s.captured(3) + number + (css ? QStringLiteral("px") : QString());
            // the layout sizes a picture by its attributes only, never by
            // its style: a size given in the style becomes an attribute too
            if (css)
                cssAttributes += QLatin1Char(' ') + s.captured(1).toLower() + QStringLiteral("=\"") + number + QLatin1Char('"');
            pos = s.capturedEnd();
        }
        rewritten += QStringView(text).mid(pos);
        if (!cssAttributes.isEmpty()) {
            const qsizetype end = rewritten.endsWith(QStringLiteral("/>")) ? rewritten.size() - 2 : rewritten.size() - 1;
            rewritten.insert(end, cssAttributes);
        }
        out += rewritten;
        last = tag.capturedEnd();
    }
    out += QStringView(html).mid(last);
    return out;
}

TPreviewDocument::TPreviewDocument(const QString& baseDir) : baseDir_(baseDir) {
    setUndoRedoEnabled(false);
    documentLayout()->setPaintDevice(const_cast<QImage*>(&LayoutDevice()));
    setBaseUrl(QUrl::fromLocalFile(QDir(baseDir).absolutePath() + QLatin1Char('/')));
}

namespace {

// The local file a resource name of markup in baseDir stands for; empty
// when there is none. Picture paths of the report are plain file paths,
// which may contain blanks; they are tried as written before being read as
// URLs.
QString LokaleDatei(const QString& baseDir, const QUrl& name) {
    const QString raw = name.toString(QUrl::PreferLocalFile | QUrl::RemoveQuery | QUrl::RemoveFragment);
    QStringList candidates{raw, QUrl::fromPercentEncoding(raw.toUtf8())};
    if (name.isLocalFile())
        candidates << name.toLocalFile();
    for (const QString& c : candidates) {
        if (c.isEmpty())
            continue;
        QFileInfo fi(c);
        if (fi.isRelative())
            fi = QFileInfo(QDir(baseDir), c);
        if (fi.isFile())
            return fi.absoluteFilePath();
    }
    return {};
}

} // namespace

QString TPreviewDocument::ResolveLocal(const QUrl& name) const {
    return LokaleDatei(baseDir_, name);
}

namespace {

QString OhneEntities(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

QString TabellenkoepfeWiederholen(const QString& html) {
    // a table's first rows made of <th> cells only, not yet in a <thead>; a
    // cell's text never reaches into another cell, row or table
    static const QRegularExpression kopf(
        QStringLiteral("(<table\\b[^>]*>\\s*)((?:<tr\\b[^>]*>\\s*(?:<th\\b[^>]*>(?:(?!</?(?:t[hdr]|table)\\b).)*</th>\\s*)+</tr>\\s*)+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString out = html;
    out.replace(kopf, QStringLiteral("\\1<thead>\\2</thead>"));
    return out;
}

namespace {

// The page a lower edge at `unten` ends on; an edge on the foot of a page
// belongs to that page.
int SeiteDerUnterkante(qreal unten, qreal seite) {
    return int(std::floor((unten - 0.5) / seite));
}

bool IstUeberschrift(const QTextBlock& b) {
    return b.isValid() && b.blockFormat().headingLevel() > 0 && !QTextCursor(b).currentTable();
}

// The block that must stand on the page of the headings before it: the
// next block, or, when a table follows, the first cell of its first row
// below its heading rows.
QTextBlock FolgeBlock(const QTextBlock& letzteUeberschrift) {
    const QTextBlock n = letzteUeberschrift.next();
    QTextTable* tabelle = n.isValid() ? QTextCursor(n).currentTable() : nullptr;
    if (!tabelle || tabelle->rows() == 0)
        return n;
    const int zeile = std::min(tabelle->format().headerRowCount(), tabelle->rows() - 1);
    const QTextTableCell zelle = tabelle->cellAt(zeile, 0);
    return zelle.isValid() ? tabelle->document()->findBlock(zelle.lastPosition()) : n;
}

// Whether the table holding `zelle`, with heading rows, ends on page
// `seiteKopf` with its rows while its lower edge (padding, border and
// margin) reaches onto the next page: the paged layout repeats the heading
// rows of a table on every page its frame reaches, there above nothing and
// over what follows the table. Only rows ending near the foot of the page
// need the frame's extent, which lays the document out to its end.
bool TabellenrandAufNaechsterSeite(QAbstractTextDocumentLayout& layout, const QTextBlock& zelle, int seiteKopf,
                                   qreal seite) {
    QTextTable* tabelle = QTextCursor(zelle).currentTable();
    if (!tabelle || tabelle->format().headerRowCount() <= 0 || tabelle->rows() == 0)
        return false;
    const QTextDocument* doc = tabelle->document();
    qreal zeilen = 0;
    for (int c = 0; c < tabelle->columns(); ++c) {
        const QTextTableCell z = tabelle->cellAt(tabelle->rows() - 1, c);
        if (z.isValid())
            zeilen = std::max(zeilen, layout.blockBoundingRect(doc->findBlock(z.lastPosition())).bottom());
    }
    const int seiteZeilen = SeiteDerUnterkante(zeilen, seite);
    constexpr qreal kRandHoechstens = 64;  // far more than padding, border and margin below the rows
    if (seiteZeilen != seiteKopf || zeilen < (seiteZeilen + 1) * seite - kRandHoechstens)
        return false;
    return SeiteDerUnterkante(layout.frameBoundingRect(tabelle).bottom(), seite) > seiteZeilen;
}

// Whether the run of headings b .. letzte has to begin the next page: what
// follows it would stand on a later page, or a short table after it would
// leave its heading rows alone on the next page, and b does not open its
// page yet. Lays the document out as far as what follows the run.
bool SeitenumbruchVor(QAbstractTextDocumentLayout& layout, const QTextBlock& b, const QTextBlock& letzte,
                      qreal seite) {
    const QTextBlock folge = FolgeBlock(letzte);
    if (!folge.isValid())
        return false;
    const QRectF kopf = layout.blockBoundingRect(b);
    const QRectF rest = layout.blockBoundingRect(folge);
    const int seiteKopf = int(std::floor(kopf.top() / seite));
    const int seiteRest = SeiteDerUnterkante(rest.bottom(), seite);
    // a heading already at the top of its page gains nothing by a break
    const bool obenAufSeite = kopf.top() - seiteKopf * seite < 1.0;
    if (obenAufSeite)
        return false;
    return seiteRest > seiteKopf || TabellenrandAufNaechsterSeite(layout, folge, seiteKopf, seite);
}

// The last heading of the run that begins with b.
QTextBlock LetzteDerReihe(QTextBlock b) {
    while (IstUeberschrift(b.next()))
        b = b.next();
    return b;
}

} // namespace

void UeberschriftenZusammenhalten(QTextDocument& doc) {
    const qreal seite = doc.pageSize().height();
    if (!(seite > 0))
        return;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // The document is laid out in steps; a block format changed while the
    // steps have not yet reached the end moves the blocks not yet laid out
    // without laying them out, and they print as nothing. Laid out to the
    // end first, every change lays out again what it moves.
    layout->documentSize();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!IstUeberschrift(b))
            continue;
        // a run of headings stays together with what follows the last one
        const QTextBlock letzte = LetzteDerReihe(b);
        if (SeitenumbruchVor(*layout, b, letzte, seite)) {
            QTextBlockFormat f = b.blockFormat();
            f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(b).setBlockFormat(f);
        }
        b = letzte;
    }
}

namespace {

// The headings outside tables, in the order of the document.
std::vector<QTextBlock> Ueberschriften(const QTextDocument& doc) {
    std::vector<QTextBlock> koepfe;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (IstUeberschrift(b))
            koepfe.push_back(b);
    return koepfe;
}

// Picture files that every picture of the markup in baseDir using them
// sizes by width and height attributes.
QSet<QString> BemesseneBilder(const QString& html, const QString& baseDir) {
    static const QRegularExpression imgTag(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> sized, unsized;
    for (auto it = imgTag.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured();
        const QString file = LokaleDatei(baseDir, QUrl(OhneEntities(HtmlAttribute(tag, QStringLiteral("src")))));
        if (file.isEmpty())
            continue;
        const bool hatGroesse = !HtmlAttribute(tag, QStringLiteral("width")).isEmpty()
                                && !HtmlAttribute(tag, QStringLiteral("height")).isEmpty();
        (hatGroesse ? sized : unsized).insert(file);
    }
    return sized.subtract(unsized);
}

} // namespace

void TPreviewDocument::Begin(const QString& html, const QSet<QString>& sized, const QSizeF& pageSize) {
    sizedFiles_ = sized;
    layingOut_ = true;
    // with the page size first, the markup's first layout step is one of the
    // paged layout, and each further step goes as far as asked
    setPageSize(pageSize);
    setHtml(html);
}

void TPreviewDocument::KeepFrom(const QTextBlock& block) {
    // The layout is switched off while the text above goes, for it would lay
    // out again all it had laid out; switched on, it lays out anew from the
    // top in steps, with the same paint device, as after Begin().
    const QTextCharFormat zeichen = block.charFormat();
    const int ab = block.position();
    setLayoutEnabled(false);
    QTextCursor c(this);
    c.setPosition(ab, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // the block taking the first place keeps its block format, but not the
    // character format of the block itself
    QTextCursor(begin()).setBlockCharFormat(zeichen);
    layingOut_ = true;
    setLayoutEnabled(true);
}

int TPreviewDocument::PagesAbove(qreal end, qreal pageHeight) {
    return std::max(1, SeiteDerUnterkante(end, pageHeight) + 1);
}

int TPreviewDocument::Finish(qreal end) {
    const int seiten = end < 0 ? pageCount() : PagesAbove(end, pageSize().height());
    layingOut_ = false;
    return seiten;
}

QVariant TPreviewDocument::loadResource(int type, const QUrl& name) {
    const QString file = ResolveLocal(name);
    if (file.isEmpty())
        return {};
    if (type == QTextDocument::ImageResource) {
        if (layingOut_ && sizedFiles_.contains(file)) {
            // the layout takes the size from the markup; not kept, so that
            // painting decodes the picture
            static const QImage platzhalter = [] {
                QImage img(1, 1, QImage::Format_ARGB32);
                img.fill(Qt::transparent);
                return img;
            }();
            return platzhalter;
        }
        QImageReader reader(file);
        QImage img = reader.read();
        if (img.isNull())
            return {};
        ++decoded_;
        addResource(type, name, img);
        return img;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (type == QTextDocument::StyleSheetResource)
        return DecodeHtml(f.readAll());
    return f.readAll();
}

namespace {

// Where the content of the body begins and ends.
struct TKoerper {
    qsizetype anfang = 0;
    qsizetype ende = 0;
};

std::optional<TKoerper> Koerper(const QString& html) {
    static const QRegularExpression bodyTag(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const auto body = bodyTag.match(html);
    const qsizetype ende = html.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    if (!body.hasMatch() || ende < body.capturedEnd())
        return std::nullopt;
    return TKoerper{body.capturedEnd(), ende};
}

// Where the heading tags of the body begin that stand outside every table,
// in their order: the places a piece may begin. Nothing when a heading
// stands inside another element than a table (a piece cut there would
// break it apart) or when the markup is beyond this simple reading.
std::optional<std::vector<qsizetype>> Ueberschriftsstellen(const QString& html, const TKoerper& k) {
    static const QRegularExpression marke(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)\\b[^>]*>|<!--|<!\\[|<\\?"));
    static const QStringList huellen{QStringLiteral("div"),   QStringLiteral("center"), QStringLiteral("blockquote"),
                                     QStringLiteral("ul"),    QStringLiteral("ol"),     QStringLiteral("dl"),
                                     QStringLiteral("pre"),   QStringLiteral("form"),   QStringLiteral("a"),
                                     QStringLiteral("span"),  QStringLiteral("font"),   QStringLiteral("b"),
                                     QStringLiteral("i"),     QStringLiteral("u"),      QStringLiteral("small"),
                                     QStringLiteral("big"),   QStringLiteral("em"),     QStringLiteral("strong"),
                                     QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("tt"),
                                     QStringLiteral("code")};
    std::vector<qsizetype> stellen;
    int tabellen = 0, offen = 0;
    for (auto it = marke.globalMatch(html, k.anfang); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() >= k.ende)
            break;
        if (m.capturedLength(2) == 0)
            return std::nullopt;  // a comment or a declaration
        const QString name = m.captured(2).toLower();
        const bool zu = m.capturedLength(1) > 0;
        if (name == QLatin1String("table")) {
            tabellen += zu ? -1 : 1;
        } else if (huellen.contains(name)) {
            // a paragraph, which a heading closes, is no such element
            offen += zu ? -1 : 1;
        } else if (!zu && name.size() == 2 && name[0] == QLatin1Char('h') && name[1] >= QLatin1Char('1')
                   && name[1] <= QLatin1Char('6') && tabellen == 0) {
            if (offen != 0)
                return std::nullopt;
            stellen.push_back(m.capturedStart());
        }
        if (tabellen < 0 || offen < 0)
            return std::nullopt;
    }
    return stellen;
}

} // namespace

std::vector<QString> SplitAtPageBreaks(const QString& html) {
    const QString wechsel = QString::fromLatin1(kSeitenwechsel);
    const std::optional<TKoerper> k = Koerper(html);
    if (!k || html.indexOf(wechsel, k->anfang) < 0)
        return {html};
    const qsizetype ende = k->ende;
    const QString kopf = html.left(k->anfang);
    const QString fuss = html.mid(ende);
    std::vector<QString> teile;
    qsizetype von = k->anfang;
    while (von < ende) {
        qsizetype bis = html.indexOf(wechsel, von + 1);
        if (bis < 0 || bis > ende)
            bis = ende;
        QString teil = html.mid(von, bis - von);
        // the break opens the part's first page already
        if (teil.startsWith(wechsel))
            teil.replace(0, wechsel.size(), QStringLiteral("<h1>"));
        if (!teil.trimmed().isEmpty() || teile.empty())
            teile.push_back(kopf + teil + fuss);
        von = bis;
    }
    return teile;
}

std::unique_ptr<TPreviewDocument> TLayout::NeuesDokument() const {
    auto doc = std::make_unique<TPreviewDocument>(baseDir_);
    QFont base(QStringLiteral("Times New Roman"));
    base.setStyleHint(QFont::Serif);
    base.setPointSize(12);
    doc->setDefaultFont(base);
    doc->setDocumentMargin(0);
    // lines break between words only: a narrow table column never splits a
    // word of its heading
    QTextOption umbruch = doc->defaultTextOption();
    umbruch.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(umbruch);
    return doc;
}

std::unique_ptr<TPreviewDocument> TLayout::StueckLegen(const TStueck& stueck, int& seiten) const {
    std::unique_ptr<TPreviewDocument> doc = NeuesDokument();
    doc->Begin(stueck.html, stueck.bemessen, seite_);
    if (!stueck.ueberschriftenGeprueft)
        UeberschriftenZusammenhalten(*doc);
    seiten = doc->Finish(stueck.ende);
    return doc;
}

// A part made ready for cutting: its markup with repeated table headings,
// where its body lies and where its headings begin (nothing when it cannot
// be cut before them).
struct TLayout::TTeilDaten {
    QString html;
    QSet<QString> bemessen;
    std::optional<TKoerper> k;
    std::optional<std::vector<qsizetype>> stellen;
};

TLayout::TTeilDaten TLayout::Vorbereiten(const QString& teil) const {
    TTeilDaten t;
    t.html = TabellenkoepfeWiederholen(teil);
    t.bemessen = BemesseneBilder(teil, baseDir_);
    t.k = Koerper(t.html);
    if (t.k && seite_.height() > 0)
        t.stellen = Ueberschriftsstellen(t.html, *t.k);
    if (t.stellen && t.stellen->empty())
        t.stellen.reset();
    return t;
}

std::optional<std::vector<TLayout::TStueck>> TLayout::Kette(const TTeilDaten& t, int ab,
                                                            std::unique_ptr<TPreviewDocument>* erstesBehalten,
                                                            const std::function<bool(int)>& weiter) const {
    if (!t.stellen)
        return std::nullopt;
    // Each piece begins at the top of a page. Its markup is laid out in
    // steps as far as the headings ask, in a window of the next headings
    // that is widened while none of them needs a break; at the first that
    // does, the piece is cut before it and the next piece begins there, in
    // what that window holds from there on as long as it reaches far enough.
    const QString& html = t.html;
    const std::vector<qsizetype>& stellen = *t.stellen;
    const qreal seite = seite_.height();
    const QString kopf = html.left(t.k->anfang);
    const QString fuss = html.mid(t.k->ende);
    const int n = int(stellen.size());
    std::vector<TStueck> stuecke;
    int erste = std::clamp(ab, 0, n - 1);  // the first heading at or after anfang
    qsizetype anfang = ab > 0 ? stellen[std::size_t(erste)] : t.k->anfang;
    // the headings a window holds at least: what it holds below the piece
    // cut from it is the next piece's window, so a wide one costs little
    constexpr int kFenster = 16;
    int fenster = kFenster;
    // The window the last piece was cut from, holding what stands below
    // the cut: the next piece's window, ending where that one ended, which
    // is thus parsed only once.
    std::unique_ptr<TPreviewDocument> rest;
    int restEnde = 0;
    for (;;) {
        std::unique_ptr<TPreviewDocument> doc = std::move(rest);
        const bool weitergefuehrt = doc != nullptr;
        const int ende = weitergefuehrt ? restEnde : std::min(n, erste + fenster);
        const qsizetype schnitt = ende < n ? stellen[std::size_t(ende)] : t.k->ende;
        QString markup;
        markup.reserve(kopf.size() + (schnitt - anfang) + fuss.size());
        markup.append(kopf).append(QStringView(html).mid(anfang, schnitt - anfang)).append(fuss);
        TStueck stueck{std::move(markup), t.bemessen, -1, true, 0};
        if (!doc) {
            doc = NeuesDokument();
            doc->Begin(stueck.html, t.bemessen, seite_);
        }
        const std::vector<QTextBlock> koepfe = Ueberschriften(*doc);
        // (a window left unfinished is freed without laying it out further)
        if (int(koepfe.size()) != ende - erste)
            return std::nullopt;
        // a piece never breaks before the heading it begins with
        const bool beginntMitKopf = anfang == stellen[std::size_t(erste)];
        int bruch = -1;
        bool zuKurz = false;
        for (int j = 0; j < int(koepfe.size()); ++j) {
            const QTextBlock letzterKopf = LetzteDerReihe(koepfe[std::size_t(j)]);
            int letzte = j;
            while (koepfe[std::size_t(letzte)] != letzterKopf)
                ++letzte;
            // what follows the run may lie beyond the window
            if (letzte + 1 == int(koepfe.size()) && ende < n) {
                zuKurz = true;
                break;
            }
            if (!(j == 0 && beginntMitKopf)
                && SeitenumbruchVor(*doc->documentLayout(), koepfe[std::size_t(j)], koepfe[std::size_t(letzte)], seite)) {
                bruch = j;
                break;
            }
            j = letzte;
        }
        if (zuKurz || (bruch < 0 && ende < n)) {
            // a window of its own, wider than the one that was too short
            fenster = std::max(fenster, ende - erste) * 2;
            continue;
        }
        // The piece ends at the top of the heading that needs the break:
        // all above it was laid out as in a document ending there, for the
        // layout runs from the top down, and nothing below is painted.
        if (bruch >= 0)
            stueck.ende = doc->documentLayout()->blockBoundingRect(koepfe[std::size_t(bruch)]).top();
        stueck.seiten = doc->Finish(stueck.ende);
        if (weitergefuehrt)
            ++weitergefuehrt_;
        if (erstesBehalten && stuecke.empty()) {
            *erstesBehalten = std::move(doc);
        } else if (bruch >= 0) {
            doc->KeepFrom(koepfe[std::size_t(bruch)]);
            rest = std::move(doc);
            restEnde = ende;
        }
        stuecke.push_back(std::move(stueck));
        if (bruch < 0)
            return stuecke;
        erste += bruch;
        anfang = stellen[std::size_t(erste)];
        fenster = std::max(kFenster, bruch * 2);
        if (!weiter(erste))
            return stuecke;
    }
}

namespace {

// The heading nearest after the middle of the body, where a second chain of
// a long part begins; 0 for none.
int MittlererKopf(const std::vector<qsizetype>& stellen, qsizetype anfang, qsizetype ende) {
    const auto it = std::lower_bound(stellen.begin(), stellen.end(), anfang + (ende - anfang) / 2);
    return it == stellen.end() ? 0 : int(it - stellen.begin());
}

} // namespace

// A second chain of pieces for a long part, begun at a heading in its middle
// as if that heading opened a page. From a heading at the top of a page the
// pieces that follow are the same whichever chain cut them, so the chain
// from the part's start takes the second chain's pieces over from the first
// heading both begin a piece at. Chains meet within a few pieces as a rule;
// when they do not, the first cuts the part alone.
struct TLayout::TZweiteKette {
    enum class Stand { Wartet, Laeuft, Fertig, Verworfen };
    std::mutex m;
    std::condition_variable cv;
    Stand stand = Stand::Wartet;
    // the part made ready once for both chains, with its middle heading
    std::once_flag bereitet;
    std::optional<TTeilDaten> daten;
    int mitte = 0;
    const TTeilDaten& Daten(const TLayout& layout, const QString& teil) {
        std::call_once(bereitet, [&] {
            daten = layout.Vorbereiten(teil);
            mitte = daten->stellen ? MittlererKopf(*daten->stellen, daten->k->anfang, daten->k->ende) : 0;
        });
        return *daten;
    }
    std::vector<int> anfaenge;  // the heading each of its pieces begins at, so far
    // once it is done, its pieces to the end of the part; nothing when it
    // was stopped or failed
    std::optional<std::vector<TStueck>> stuecke;
    bool uebernommen = false;  // its pieces went to the first chain
};

void TLayout::ZweiteKetteZerlegen(const QString& teil, TZweiteKette& zweite) const {
    {
        std::lock_guard l(zweite.m);
        if (zweite.stand != TZweiteKette::Stand::Wartet)
            return;  // the first chain went on alone
        zweite.stand = TZweiteKette::Stand::Laeuft;
    }
    std::optional<std::vector<TStueck>> stuecke;
    // Only a help: when it fails the first chain cuts the part alone and
    // meets the same fault itself if it lies in the part.
    try {
        const TTeilDaten& t = zweite.Daten(*this, teil);
        const int ab = zweite.mitte;
        if (ab > 0) {
            {
                std::lock_guard l(zweite.m);
                zweite.anfaenge.assign(1, ab);
            }
            zweite.cv.notify_all();
            stuecke = Kette(t, ab, nullptr, [&zweite](int erste) {
                {
                    std::lock_guard l(zweite.m);
                    if (zweite.stand == TZweiteKette::Stand::Verworfen)
                        return false;
                    zweite.anfaenge.push_back(erste);
                }
                zweite.cv.notify_all();
                return true;
            });
        }
    } catch (...) {
        stuecke.reset();
    }
    {
        std::lock_guard l(zweite.m);
        if (zweite.stand == TZweiteKette::Stand::Laeuft)
            zweite.stuecke = std::move(stuecke);
        zweite.stand = TZweiteKette::Stand::Fertig;
    }
    zweite.cv.notify_all();
}

std::vector<TLayout::TStueck> TLayout::Zerlegen(const QString& teil,
                                                std::unique_ptr<TPreviewDocument>* erstesBehalten,
                                                TZweiteKette* zweite) const {
    using Stand = TZweiteKette::Stand;
    std::optional<TTeilDaten> eigene;
    const TTeilDaten& t = zweite ? zweite->Daten(*this, teil) : eigene.emplace(Vorbereiten(teil));
    const int mitte = zweite ? zweite->mitte : 0;
    // A second chain not yet begun is not waited for; one left unused is
    // told to stop.
    struct TAlleinWeiter {
        TZweiteKette* zweite;
        ~TAlleinWeiter() {
            if (!zweite)
                return;
            std::lock_guard l(zweite->m);
            if (zweite->stand != Stand::Fertig)
                zweite->stand = Stand::Verworfen;
        }
    } amEnde{zweite};
    int treffpunkt = -1;
    std::optional<std::vector<TStueck>> stuecke =
        Kette(t, 0, erstesBehalten, [&](int erste) {
            if (mitte <= 0 || erste < mitte)
                return true;
            std::unique_lock l(zweite->m);
            if (zweite->stand == Stand::Wartet)
                zweite->stand = Stand::Verworfen;
            if (zweite->stand == Stand::Verworfen)
                return true;
            // the second chain runs on by itself: wait until it has passed
            // this heading
            zweite->cv.wait(l, [&] {
                return zweite->stand == Stand::Fertig
                       || (!zweite->anfaenge.empty() && zweite->anfaenge.back() >= erste);
            });
            if (!std::binary_search(zweite->anfaenge.begin(), zweite->anfaenge.end(), erste))
                return true;
            zweite->cv.wait(l, [&] { return zweite->stand == Stand::Fertig; });
            if (!zweite->stuecke)
                return true;
            treffpunkt = erste;
            return false;
        });
    if (!stuecke) {
        // Laid out as one document, each heading moved in place (every move
        // lays out again all that follows it).
        TStueck ganz{t.html, t.bemessen, -1, false, 0};
        std::unique_ptr<TPreviewDocument> doc = StueckLegen(ganz, ganz.seiten);
        if (erstesBehalten)
            *erstesBehalten = std::move(doc);
        return {std::move(ganz)};
    }
    if (treffpunkt >= 0) {
        std::lock_guard l(zweite->m);
        const auto ab = std::find(zweite->anfaenge.begin(), zweite->anfaenge.end(), treffpunkt);
        for (auto it = zweite->stuecke->begin() + (ab - zweite->anfaenge.begin()); it != zweite->stuecke->end(); ++it)
            stuecke->push_back(std::move(*it));
        zweite->uebernommen = true;
    }
    return std::move(*stuecke);
}

TLayout::~TLayout() = default;

TLayout::TLayout(std::vector<QString> Teile, const QString& BaseDir, const QSizeF& Seite, int Threads)
    : baseDir_(BaseDir), seite_(Seite) {
    std::vector<std::vector<TStueck>> zerlegt(Teile.size());
    std::unique_ptr<TPreviewDocument> erstes;
    const int faeden = Threads > 0 ? Threads : std::max(1, QThread::idealThreadCount());
    // A part longer than a thread's share of all is cut by two chains,
    // unless it is a short one, some pages only.
    constexpr qsizetype kZweiteKetteAb = 16000;
    qsizetype gesamt = 0;
    for (const QString& t : Teile)
        gesamt += t.size();
    std::vector<std::unique_ptr<TZweiteKette>> zweite(Teile.size());
    for (std::size_t i = 0; i < Teile.size(); ++i)
        if (faeden > 1 && Teile[i].size() >= kZweiteKetteAb && Teile[i].size() * faeden > gesamt)
            zweite[i] = std::make_unique<TZweiteKette>();
    // What a worker does: a part from its start, or a part's second chain.
    struct TAufgabe {
        std::size_t teil;
        bool zweiteKette;
        qsizetype laenge;
    };
    std::vector<TAufgabe> reihe;
    for (std::size_t i = 1; i < Teile.size(); ++i)
        reihe.push_back({i, false, zweite[i] ? Teile[i].size() / 2 : Teile[i].size()});
    for (std::size_t i = 0; i < Teile.size(); ++i)
        if (zweite[i])
            reihe.push_back({i, true, Teile[i].size() / 2});
    if (reihe.empty()) {
        zerlegt.front() = Zerlegen(Teile.front(), &erstes, nullptr);
    } else {
        // This thread cuts the first part, keeping the document of its first
        // piece for the first page, while workers cut the others side by
        // side in documents of their own, which they also free; then it
        // takes its share of what is left. The work is shared out through
        // a counter, the longest first: the last a thread takes is then a
        // short one, and nothing long starts when the others are done.
        std::stable_sort(reihe.begin(), reihe.end(),
                         [](const TAufgabe& a, const TAufgabe& b) { return a.laenge > b.laenge; });
        std::atomic<std::size_t> naechster{0};
        const auto abarbeiten = [this, &Teile, &zerlegt, &naechster, &reihe, &zweite] {
            for (std::size_t k = naechster++; k < reihe.size(); k = naechster++) {
                const TAufgabe& a = reihe[k];
                if (a.zweiteKette)
                    ZweiteKetteZerlegen(Teile[a.teil], *zweite[a.teil]);
                else
                    zerlegt[a.teil] = Zerlegen(Teile[a.teil], nullptr, zweite[a.teil].get());
            }
        };
        const int anzahl = std::clamp(faeden - 1, 1, int(reihe.size()));
        std::vector<std::exception_ptr> fehler(static_cast<std::size_t>(anzahl) + 1);
        std::vector<std::unique_ptr<QThread>> arbeiter;
        for (int w = 0; w < anzahl; ++w) {
            arbeiter.emplace_back(QThread::create([&abarbeiten, &fehler, &naechster, &reihe, w] {
                try {
                    abarbeiten();
                } catch (...) {
                    fehler[std::size_t(w)] = std::current_exception();
                    // the others stop after their part in hand
                    naechster = reihe.size();
                }
            }));
        }
        for (auto& t : arbeiter)
            t->start();
        try {
            zerlegt.front() = Zerlegen(Teile.front(), &erstes, zweite.front().get());
            abarbeiten();
        } catch (...) {
            fehler.back() = std::current_exception();
            naechster = reihe.size();
        }
        for (auto& t : arbeiter)
            t->wait();
        for (const std::exception_ptr& e : fehler)
            if (e)
                std::rethrow_exception(e);
    }
    for (const auto& z : zweite)
        uebernommen_ += z && z->uebernommen ? 1 : 0;
    for (auto& teil : zerlegt)
        for (auto& stueck : teil) {
            ersteSeite_.push_back(seiten_);
            seiten_ += stueck.seiten;
            stuecke_.push_back(std::move(stueck));
        }
    docs_.resize(stuecke_.size());
    if (!docs_.empty()) {
        // the first page paints from a layout of this thread
        int seiten = 0;
        if (!erstes)
            erstes = StueckLegen(stuecke_.front(), seiten);
        docs_.front() = std::move(erstes);
    }
}

const TPreviewDocument& TLayout::Teil(int index, int& lokal, qreal& ende) const {
    const auto it = std::upper_bound(ersteSeite_.begin(), ersteSeite_.end(), index);
    const std::size_t t = it == ersteSeite_.begin() ? 0 : std::size_t(it - ersteSeite_.begin()) - 1;
    lokal = index - ersteSeite_[t];
    ende = stuecke_[t].ende;
    if (!docs_[t]) {
        int seiten = 0;
        docs_[t] = StueckLegen(stuecke_[t], seiten);
        ++zumMalen_;
    }
    return *docs_[t];
}

int TLayout::DecodedPictures() const {
    int n = 0;
    for (const auto& t : docs_)
        if (t)
            n += t->DecodedPictures();
    return n;
}

} // namespace kvpreview

// --- TMetaFilePrinter --------------------------------------------------------

TMetaFilePrinter::TMetaFilePrinter() = default;
TMetaFilePrinter::~TMetaFilePrinter() = default;

int TMetaFilePrinter::DecodedPictures() const {
    return doc_ ? doc_->DecodedPictures() : 0;
}

int TMetaFilePrinter::ZumMalenGelegt() const {
    return doc_ ? doc_->ZumMalenGelegt() : 0;
}

int TMetaFilePrinter::Stuecke() const {
    return doc_ ? doc_->Stuecke() : 0;
}

void TMetaFilePrinter::DrawPage(QPainter& painter, int index) const {
    if (!viewer_ || !doc_ || index < 0 || index >= pages_)
        return;
    painter.save();
    painter.scale(metrics_.dpiX / kScreenDpi, metrics_.dpiY / kScreenDpi);
    viewer_->PaintPage(painter, metrics_, *doc_, index);
    painter.restore();
}

// --- THTMLPreview ------------------------------------------------------------

THTMLPreview::THTMLPreview(const QString& programDir) {
    logoFile_ = programDir + QStringLiteral("image1/Tornelvu_Bef_4.jpg");
    QImageReader reader(logoFile_);
    QImage jpeg = reader.read();
    if (jpeg.isNull())
        logoError_ = reader.errorString();
    else
        Logo = jpeg.convertToFormat(QImage::Format_ARGB32);
    FooterText = TranslatedText(610);
}

void THTMLPreview::SetHeaderLabels(const TPrevievHeaderList& value) {
    for (std::size_t i = 0; i < value.size(); ++i)
        HeaderLabels[i] = value[i];
}

void THTMLPreview::SetHeaderValues(const TPrevievHeaderList& value) {
    for (std::size_t i = 0; i < value.size(); ++i)
        HeaderValues[i] = value[i];
}

void THTMLPreview::SetPreviewData(const TPreviewData& data) {
    SetReserved(data.Reserved);
    SetProjectFile(data.ProjectFile);
    SetVersionText(data.VersionText);
    SetHeaderLabels(data.HeaderLabels);
    SetHeaderValues(data.HeaderValues);
}

void THTMLPreview::LoadHtmlFile(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EKolvanti(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(fileName).toStdString());
    LoadHtml(DecodeHtml(f.readAll()), QFileInfo(fileName).absolutePath());
}

void THTMLPreview::LoadHtml(const QString& html, const QString& baseDir) {
    html_ = html;
    baseDir_ = baseDir;
}

TPrintMargins THTMLPreview::Margins() const {
    return TPrintMargins{PrintMarginLeft, PrintMarginRight, PrintMarginTop, PrintMarginBottom};
}

QFont THTMLPreview::MakeFont(const TFontSpec& spec) {
    QFont font(FontSubstitute(QStringLiteral("Arial")));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FontPixels(spec.pt));
    font.setBold(spec.bold);
    return font;
}

QSize THTMLPreview::MeasureText(const TFontSpec& spec, const QString& text) {
    const QFontMetrics fm(MakeFont(spec), const_cast<QImage*>(&LayoutDevice()));
    return QSize(fm.horizontalAdvance(text), fm.height());
}

namespace {

void DrawItem(QPainter& painter, const TTextItem& item) {
    const QFont font = THTMLPreview::MakeFont(item.font);
    const QFontMetrics fm(font, const_cast<QImage*>(&LayoutDevice()));
    const int w = fm.horizontalAdvance(item.text);
    const int h = fm.height();
    QPoint topLeft = item.pos;
    switch (item.anchor) {
    case TAnchor::LeftTop:
        break;
    case TAnchor::RightTop:
        topLeft.rx() -= w;
        break;
    case TAnchor::LeftBottom:
        topLeft.ry() -= h;
        break;
    case TAnchor::CenterBottom:
        topLeft.rx() -= w / 2;
        topLeft.ry() -= h;
        break;
    case TAnchor::RightBottom:
        topLeft.rx() -= w;
        topLeft.ry() -= h;
        break;
    }
    painter.setFont(font);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), item.text);
}

} // namespace

void THTMLPreview::PrintHeader(QPainter& painter, const TPrintUnits& units) const {
    THeaderInput in;
    in.subTitle = TranslatedText(611);
    in.logoSize = Logo.isNull() ? QSize(4, 1) : Logo.size();
    in.labels = HeaderLabels;
    in.values = HeaderValues;
    in.dateText = DateInFormat(QDate::currentDate(), TranslatedText(1777));  // the program language's date form
    in.addressLines = HerstellerAdresse();
    const THeaderLayout layout = LayoutHeader(units, in, &THTMLPreview::MeasureText);

    painter.save();
    painter.setPen(Qt::black);
    for (const TTextItem& item : layout.texts)
        DrawItem(painter, item);
    if (!Logo.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(layout.logoBox), Logo);
    }
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawLine(layout.rule);
    painter.restore();
}

void THTMLPreview::PrintFooter(QPainter& painter, const TPrintUnits& units, int pageNumber) const {
    TFooterInput in;
    in.footerText = FooterText;
    in.pageLabel = TranslatedText(612);
    in.pageNumber = pageNumber;
    in.versionText = VersionText;
    in.projectFile = ProjectFile;
    const TFooterLayout layout = LayoutFooter(units, in, &THTMLPreview::MeasureText);

    painter.save();
    painter.setPen(Qt::black);
    for (const TTextItem& item : layout.texts)
        DrawItem(painter, item);
    const TTextItem project{layout.projectText,
                            QPoint(layout.projectBox.right() + 1, layout.projectBox.bottom() + 1),
                            TFontSpec{7, false}, TAnchor::RightBottom};
    if (layout.projectFits) {
        painter.setClipRect(layout.projectBox.adjusted(0, 0, 1, 1), Qt::IntersectClip);
        DrawItem(painter, project);
    } else {
        // The box is too narrow even for the shortened path: the path
        // unshortened, right-aligned at the print edge.
        DrawItem(painter, TTextItem{ProjectFile, project.pos, project.font, TAnchor::RightBottom});
    }
    painter.restore();
}

bool THTMLPreview::Progress(int page) const {
    bool stop = false;
    if (OnPageProgress)
        OnPageProgress(page, stop);
    return stop;
}

std::unique_ptr<TLayout> THTMLPreview::LayOut(const TPrinterMetrics& metrics, int& pages) const {
    if (!metrics.IsValid())
        throw EKolvanti("Printer not available");
    const TPrintUnits units(metrics, Margins(), PrintScale);
    const QRect content = units.ContentRect();
    auto layout = std::make_unique<TLayout>(SplitAtPageBreaks(HonourPhysicalSizes(html_, units.UnitsPerInch())),
                                            baseDir_, QSizeF(content.width(), content.height()));
    pages = html_.trimmed().isEmpty() ? 0 : layout->Seiten();
    return layout;
}

void THTMLPreview::PaintPage(QPainter& painter, const TPrinterMetrics& metrics, const TLayout& layout,
                             int index) const {
    const TPrintUnits units(metrics, Margins(), PrintScale);
    const QRect content = units.ContentRect();

    PrintHeader(painter, units);

    // the part holding the page, and the page within it
    {
        int lokal = 0;
        qreal ende = -1;
        const TPreviewDocument& teil = layout.Teil(index, lokal, ende);
        const qreal oben = qreal(lokal) * content.height();
        // the page's share of the piece: on its last page, what stands above
        // the heading the next piece begins with
        const qreal hoehe = ende < 0 ? content.height() : std::clamp(ende - oben, 0.0, qreal(content.height()));
        painter.save();
        painter.translate(content.topLeft());
        painter.setClipRect(QRectF(0, 0, content.width(), hoehe), Qt::IntersectClip);
        painter.translate(0, -oben);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // The layout draws every block that the clip reaches: it ends just
        // above the next piece's heading, so no text of it is drawn (a PDF
        // would keep text that is only clipped away).
        ctx.clip = QRectF(0, oben, content.width(), ende < 0 ? hoehe : hoehe - 0.01);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        teil.documentLayout()->draw(&painter, ctx);
        painter.restore();
    }

    painter.save();
    painter.translate(0, units.FooterOrigin());
    PrintFooter(painter, units, index + 1);
    painter.restore();
}

void THTMLPreview::PreviewPages(TMetaFilePrinter& mfp, const TPrinterMetrics& metrics) const {
    mfp.viewer_ = this;
    mfp.doc_.reset();
    mfp.pages_ = 0;
    mfp.complete_ = false;
    mfp.metrics_ = metrics;
    if (Progress(0))
        return;
    int pages = 0;
    mfp.doc_ = LayOut(metrics, pages);
    for (int i = 0; i < pages; ++i) {
        mfp.pages_ = i + 1;
        if (Progress(i + 1))
            return;
    }
    mfp.complete_ = true;
}

int THTMLPreview::PrintPages(QPagedPaintDevice& device, int fromPage, int toPage,
                             const TMetaFilePrinter* laidOut) const {
    const TPrinterMetrics metrics = TPrinterMetrics::FromDevice(device);
    if (Progress(0))
        return 0;
    int pages = 0;
    std::unique_ptr<TLayout> eigenes;
    const TLayout* doc = nullptr;
    if (laidOut && laidOut->viewer_ == this && laidOut->doc_ && laidOut->complete_ && laidOut->metrics_ == metrics) {
        doc = laidOut->doc_.get();
        pages = laidOut->pages_;
    } else {
        eigenes = LayOut(metrics, pages);
        doc = eigenes.get();
    }
    const TPageRange range = ClampPageRange(fromPage, toPage, pages);
    if (range.IsEmpty())
        return 0;

    QPainter painter;
    if (!painter.begin(&device))
        throw EKolvanti("Printer not available");
    painter.scale(metrics.dpiX / kScreenDpi, metrics.dpiY / kScreenDpi);
    int printed = 0;
    for (int page = range.from; page <= range.to; ++page) {
        if (printed > 0 && !device.newPage())
            break;
        PaintPage(painter, metrics, *doc, page - 1);
        ++printed;
        if (Progress(page))
            break;
    }
    painter.end();
    return printed;
}
