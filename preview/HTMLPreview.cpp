#include "preview/HTMLPreview.h"

#include "platform/Cp1252.h"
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
#include <QLocale>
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
#include <numeric>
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
    documentLayout()->setPaintDevice(const_cast<QImage*>(&LayoutDevice()));
    setBaseUrl(QUrl::fromLocalFile(QDir(baseDir).absolutePath() + QLatin1Char('/')));
}

QString TPreviewDocument::ResolveLocal(const QUrl& name) const {
    // Picture paths of the report are plain file paths, which may contain
    // blanks; try them as written before reading them as URLs.
    const QString raw = name.toString(QUrl::PreferLocalFile | QUrl::RemoveQuery | QUrl::RemoveFragment);
    QStringList candidates{raw, QUrl::fromPercentEncoding(raw.toUtf8())};
    if (name.isLocalFile())
        candidates << name.toLocalFile();
    for (const QString& c : candidates) {
        if (c.isEmpty())
            continue;
        QFileInfo fi(c);
        if (fi.isRelative())
            fi = QFileInfo(QDir(baseDir_), c);
        if (fi.isFile())
            return fi.absoluteFilePath();
    }
    return {};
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
        QTextBlock letzte = b;
        while (IstUeberschrift(letzte.next()))
            letzte = letzte.next();
        const QTextBlock folge = FolgeBlock(letzte);
        if (folge.isValid()) {
            const QRectF kopf = layout->blockBoundingRect(b);
            const QRectF rest = layout->blockBoundingRect(folge);
            const int seiteKopf = int(std::floor(kopf.top() / seite));
            const int seiteRest = int(std::floor((rest.bottom() - 0.5) / seite));
            // a heading already at the top of its page gains nothing by a break
            const bool obenAufSeite = kopf.top() - seiteKopf * seite < 1.0;
            if (seiteRest > seiteKopf && !obenAufSeite) {
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(f);
            }
        }
        b = letzte;
    }
}

void TPreviewDocument::SetHtmlAndLayOut(const QString& html, const QSizeF& pageSize) {
    static const QRegularExpression imgTag(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> sized, unsized;
    for (auto it = imgTag.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured();
        const QString file = ResolveLocal(QUrl(OhneEntities(HtmlAttribute(tag, QStringLiteral("src")))));
        if (file.isEmpty())
            continue;
        const bool hatGroesse = !HtmlAttribute(tag, QStringLiteral("width")).isEmpty()
                                && !HtmlAttribute(tag, QStringLiteral("height")).isEmpty();
        (hatGroesse ? sized : unsized).insert(file);
    }
    sizedFiles_ = sized.subtract(unsized);
    layingOut_ = true;
    try {
        setHtml(TabellenkoepfeWiederholen(html));
        setPageSize(pageSize);
        // lays the document out as far as each heading asks, then the rest
        UeberschriftenZusammenhalten(*this);
        pageCount();
    } catch (...) {
        layingOut_ = false;
        throw;
    }
    layingOut_ = false;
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

std::vector<QString> SplitAtPageBreaks(const QString& html) {
    static const QRegularExpression bodyTag(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QString wechsel = QString::fromLatin1(kSeitenwechsel);
    const auto body = bodyTag.match(html);
    const qsizetype ende = html.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    if (!body.hasMatch() || ende < body.capturedEnd() || html.indexOf(wechsel, body.capturedEnd()) < 0)
        return {html};
    const QString kopf = html.left(body.capturedEnd());
    const QString fuss = html.mid(ende);
    std::vector<QString> teile;
    qsizetype von = body.capturedEnd();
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
    return doc;
}

TLayout::TLayout(std::vector<QString> Teile, const QString& BaseDir, const QSizeF& Seite)
    : html_(std::move(Teile)), baseDir_(BaseDir), seite_(Seite), docs_(html_.size()) {
    std::vector<int> seiten(html_.size(), 0);
    if (html_.size() == 1) {
        docs_.front() = NeuesDokument();
        docs_.front()->SetHtmlAndLayOut(html_.front(), seite_);
        seiten.front() = docs_.front()->pageCount();
    } else {
        // This thread lays the first part out first and keeps it, so that the
        // first page paints without a second layout; then workers count the
        // pages of the other parts, sharing them out through a counter, in
        // documents of their own, which they also free. This thread lays
        // nothing out while they run.
        docs_.front() = NeuesDokument();
        docs_.front()->SetHtmlAndLayOut(html_.front(), seite_);
        seiten.front() = docs_.front()->pageCount();
        // The longest parts first: the last part a worker takes is then a
        // short one, and no long part starts when the others are done.
        std::vector<std::size_t> reihe(html_.size() - 1);
        std::iota(reihe.begin(), reihe.end(), std::size_t(1));
        std::stable_sort(reihe.begin(), reihe.end(),
                         [this](std::size_t a, std::size_t b) { return html_[a].size() > html_[b].size(); });
        std::atomic<std::size_t> naechster{0};
        const int anzahl = std::clamp(QThread::idealThreadCount(), 1, int(html_.size()) - 1);
        std::vector<std::exception_ptr> fehler(static_cast<std::size_t>(anzahl));
        std::vector<std::unique_ptr<QThread>> arbeiter;
        for (int w = 0; w < anzahl; ++w) {
            arbeiter.emplace_back(QThread::create([this, &seiten, &fehler, &naechster, &reihe, w] {
                try {
                    for (std::size_t k = naechster++; k < reihe.size(); k = naechster++) {
                        const std::size_t i = reihe[k];
                        const std::unique_ptr<TPreviewDocument> doc = NeuesDokument();
                        doc->SetHtmlAndLayOut(html_[i], seite_);
                        seiten[i] = doc->pageCount();
                    }
                } catch (...) {
                    fehler[std::size_t(w)] = std::current_exception();
                }
            }));
        }
        for (auto& t : arbeiter)
            t->start();
        for (auto& t : arbeiter)
            t->wait();
        for (const std::exception_ptr& e : fehler)
            if (e)
                std::rethrow_exception(e);
    }
    for (const int n : seiten) {
        ersteSeite_.push_back(seiten_);
        seiten_ += n;
    }
}

const TPreviewDocument& TLayout::Teil(int index, int& lokal) const {
    const auto it = std::upper_bound(ersteSeite_.begin(), ersteSeite_.end(), index);
    const std::size_t t = it == ersteSeite_.begin() ? 0 : std::size_t(it - ersteSeite_.begin()) - 1;
    lokal = index - ersteSeite_[t];
    if (!docs_[t]) {
        docs_[t] = NeuesDokument();
        docs_[t]->SetHtmlAndLayOut(html_[t], seite_);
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
    in.dateText = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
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
        const TPreviewDocument& teil = layout.Teil(index, lokal);
        painter.save();
        painter.translate(content.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), content.size()), Qt::IntersectClip);
        painter.translate(0, -lokal * content.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, lokal * content.height(), content.width(), content.height());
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
