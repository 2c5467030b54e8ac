#pragma once
// The viewer of the print preview: holds the HTML document, the page header
// data, the logo and the print margins; lays the document out into pages for
// a printer's figures and prints a range of pages. No widgets here: the
// preview window (ui/) shows the pages that this viewer lays out.

#include "preview/PreviewGeometry.h"

#include "common/TypeDefPreview.h"

#include <QImage>
#include <QSizeF>
#include <QSet>
#include <QString>
#include <QTextDocument>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace kvpreview {

// An HTML document whose pictures and style sheets are read from local files
// relative to the document's folder.
class TPreviewDocument : public QTextDocument {
public:
    explicit TPreviewDocument(const QString& baseDir);

    // Takes markup for a layout in steps: nothing is laid out yet, and each
    // position asked for is laid out as far as it. A picture file of `sized`
    // (one that every picture of the markup using it sizes by width and
    // height attributes) is not decoded for the layout, which needs only
    // that size; it is decoded when a page showing it is painted, and then
    // kept. End with Finish().
    void Begin(const QString& html, const QSet<QString>& sized, const QSizeF& pageSize);
    // The pages of what stands above `end` (a position of the layout), or,
    // for a negative `end`, of the whole document, laid out to its end.
    int Finish(qreal end = -1);
    // Keeps what stands from `block` on, which then opens the document as
    // if its markup began there, and lays it out again in steps as far as
    // asked. End with Finish() again.
    void KeepFrom(const QTextBlock& block);
    // The pages that what stands above `end` reaches.
    static int PagesAbove(qreal end, qreal pageHeight);
    // Pictures decoded so far (for the tests).
    int DecodedPictures() const { return decoded_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString ResolveLocal(const QUrl& name) const;
    QString baseDir_;
    bool layingOut_ = false;
    QSet<QString> sizedFiles_;
    int decoded_ = 0;
};

// Sizes of pictures given in physical units (in, cm, mm, pt) become pixels
// at unitsPerInch, so the layout honours them; other markup is unchanged.
QString HonourPhysicalSizes(const QString& html, double unitsPerInch);

// The heading rows of every table (its first rows of <th> cells only) made
// the table's header, which the paged layout repeats on every page the
// table continues on.
QString TabellenkoepfeWiederholen(const QString& html);

// Keeps each heading (h1 to h6, a run of them together) on the page of what
// follows it, the first row below a table's header included: a heading
// that would end a page begins the next one. For a laid-out paged document.
void UeberschriftenZusammenhalten(QTextDocument& doc);

// Decodes an HTML file: a byte order mark wins, then UTF-8 when the bytes
// are valid UTF-8, else Windows-1252.
QString DecodeHtml(const QByteArray& bytes);

// A document split before each page break kSeitenwechsel of its body: every
// part a whole document (the head and body tag repeated) that starts on a
// page of its own, so the parts lay out apart into the very pages of the
// whole. A document without such a break is one part, as it stands.
std::vector<QString> SplitAtPageBreaks(const QString& html);

// The parts of a document with their pages. Each part is laid out once, in
// steps, and cut into pieces before each heading that would end a page apart
// from what follows it (see UeberschriftenZusammenhalten), so that no part is
// laid out again from such a heading to its end. A piece ends at the top of
// that heading; what its document holds below is never painted on its pages.
// Several parts are cut side by side by workers. The piece of the first page
// is laid out here and kept; any other piece is laid out here when one of its
// pages is first painted (a layout holds the fonts of the thread that made
// it), and then kept.
class TLayout {
public:
    // Threads: how many lay out side by side; 0 for one per processor.
    TLayout(std::vector<QString> Teile, const QString& BaseDir, const QSizeF& Seite, int Threads = 0);
    ~TLayout();
    int Seiten() const { return seiten_; }
    // The document holding page `index`, the page within it and where the
    // piece of the page ends in that document (-1: at its end); nothing
    // below that end belongs to the page.
    const TPreviewDocument& Teil(int index, int& lokal, qreal& ende) const;
    int DecodedPictures() const;
    // Pieces the parts were laid out in: a part is cut before each heading
    // that has to begin a page, and each piece is a document of its own.
    int Stuecke() const { return int(stuecke_.size()); }
    // Pieces laid out a second time for painting so far.
    int ZumMalenGelegt() const { return zumMalen_; }
    // Parts whose pieces from some heading on were taken from a second
    // chain begun in their middle.
    int Uebernommen() const { return uebernommen_; }
    // Pieces laid out in what the window of the piece before held below
    // its end, without parsing their markup.
    int Weitergefuehrt() const { return weitergefuehrt_.load(); }

    // A piece: the markup of a whole document laid out from the top of a
    // page, as far as the top of one of its headings or to its end.
    struct TStueck {
        QString html;
        QSet<QString> bemessen;          // pictures sized by the markup
        qreal ende = -1;                 // the top of the heading it ends before, -1 for none
        bool ueberschriftenGeprueft = false;  // no heading in it needs a page break
        int seiten = 0;
    };

private:
    std::unique_ptr<TPreviewDocument> NeuesDokument() const;
    // The piece laid out in a document of this thread, with its pages.
    std::unique_ptr<TPreviewDocument> StueckLegen(const TStueck& stueck, int& seiten) const;
    struct TZweiteKette;
    struct TTeilDaten;
    TTeilDaten Vorbereiten(const QString& teil) const;
    // The pieces from heading `ab` on (0: from the start of the body);
    // `weiter` is asked at the heading of each further piece and ends the
    // chain there when false. Nothing when the markup cannot be cut before
    // its headings.
    std::optional<std::vector<TStueck>> Kette(const TTeilDaten& t, int ab,
                                              std::unique_ptr<TPreviewDocument>* erstesBehalten,
                                              const std::function<bool(int)>& weiter) const;
    std::vector<TStueck> Zerlegen(const QString& teil, std::unique_ptr<TPreviewDocument>* erstesBehalten,
                                  TZweiteKette* zweite) const;
    void ZweiteKetteZerlegen(const QString& teil, TZweiteKette& zweite) const;
    std::vector<TStueck> stuecke_;
    QString baseDir_;
    QSizeF seite_;
    std::vector<int> ersteSeite_;
    mutable std::vector<std::unique_ptr<TPreviewDocument>> docs_;
    mutable int zumMalen_ = 0;
    int seiten_ = 0;
    int uebernommen_ = 0;
    mutable std::atomic<int> weitergefuehrt_{0};
};

} // namespace kvpreview

class THTMLPreview;

// The pages of the document laid out for one printer. Painting a page only
// replays the laid-out document with the page's header and footer; nothing
// is laid out again.
class TMetaFilePrinter {
public:
    TMetaFilePrinter();
    ~TMetaFilePrinter();
    TMetaFilePrinter(const TMetaFilePrinter&) = delete;
    TMetaFilePrinter& operator=(const TMetaFilePrinter&) = delete;

    int AvailablePages() const { return pages_; }
    // Figures of the printer that was current when the layout began.
    const kvpreview::TPrinterMetrics& Metrics() const { return metrics_; }
    // Pictures decoded for the laid-out pages so far.
    int DecodedPictures() const;
    // Pieces of the document laid out a second time for painting so far.
    int ZumMalenGelegt() const;
    // Pieces the document was laid out in (0 before a layout).
    int Stuecke() const;

    // Draws page index (0-based) on a painter whose coordinates are printer
    // dots with the origin at the top-left corner of the printable area. An
    // index outside the laid-out pages draws nothing.
    void DrawPage(QPainter& painter, int index) const;

private:
    friend class THTMLPreview;
    const THTMLPreview* viewer_ = nullptr;
    std::unique_ptr<kvpreview::TLayout> doc_;
    kvpreview::TPrinterMetrics metrics_;
    int pages_ = 0;
    bool complete_ = false;  // every page laid out (not cancelled)
};

class THTMLPreview {
public:
    // Reads the logo from <programDir>image1/Tornelvu_Bef_4.jpg and the footer
    // text. A logo that cannot be read leaves the logo empty (LogoError()
    // says why); the pages are then printed without it.
    explicit THTMLPreview(const QString& programDir);

    void SetReserved(std::int32_t value) { Reserved = value; }
    void SetProjectFile(const QString& value) { ProjectFile = value; }
    void SetVersionText(const QString& value) { VersionText = value; }
    void SetHeaderLabels(const TPrevievHeaderList& value);
    void SetHeaderValues(const TPrevievHeaderList& value);
    // Copies every field of the record but the document's path.
    void SetPreviewData(const TPreviewData& data);

    // Reads the HTML document; throws EKolvanti when the file cannot be read.
    void LoadHtmlFile(const QString& fileName);
    // Uses markup directly; baseDir resolves relative picture paths.
    void LoadHtml(const QString& html, const QString& baseDir);

    // Page-progress event: raised with 0 when a run begins and with each
    // finished page's number; setting stop ends the run.
    std::function<void(int page, bool& stop)> OnPageProgress;

    // Lays the whole document out page by page into mfp for a printer with
    // these figures. Throws EKolvanti("Printer not available") when the
    // figures are not those of a usable printer.
    void PreviewPages(TMetaFilePrinter& mfp, const kvpreview::TPrinterMetrics& metrics) const;
    // Prints pages fromPage to toPage (1-based, clamped to the pages that
    // exist) on a paged device, header and footer included. Returns the
    // number of pages printed. A layout of this viewer for the device's very
    // figures (the preview's) is printed as it is, with the pictures it has
    // decoded; otherwise the document is laid out for the device first.
    int PrintPages(QPagedPaintDevice& device, int fromPage, int toPage,
                   const TMetaFilePrinter* laidOut = nullptr) const;

    // The header and footer painters; the painter's unit is 1/96 inch with
    // the origin at the top-left corner of the printable area (header) or at
    // the bottom of the content area (footer, vertically).
    void PrintHeader(QPainter& painter, const kvpreview::TPrintUnits& units) const;
    void PrintFooter(QPainter& painter, const kvpreview::TPrintUnits& units, int pageNumber) const;

    kvpreview::TPrintMargins Margins() const;
    const QImage& LogoImage() const { return Logo; }
    const QString& LogoError() const { return logoError_; }
    const QString& LogoFile() const { return logoFile_; }

    // Measures a text as the header and footer painters do.
    static QSize MeasureText(const kvpreview::TFontSpec& font, const QString& text);
    static QFont MakeFont(const kvpreview::TFontSpec& font);

    // Fields after the viewer's own.
    QString FooterText;
    std::int32_t Reserved = 0;
    QImage Logo;
    TPrevievHeaderList HeaderLabels;
    TPrevievHeaderList HeaderValues;
    QString ProjectFile;
    QString VersionText;

    double PrintMarginLeft = 2.0;
    double PrintMarginRight = 2.0;
    double PrintMarginTop = 6.5;
    double PrintMarginBottom = 2.5;
    double PrintScale = 1.0;

private:
    // Lays the parts of the document out side by side (SplitAtPageBreaks).
    std::unique_ptr<kvpreview::TLayout> LayOut(const kvpreview::TPrinterMetrics& metrics, int& pages) const;
    void PaintPage(QPainter& painter, const kvpreview::TPrinterMetrics& metrics, const kvpreview::TLayout& layout,
                   int index) const;
    bool Progress(int page) const;

    QString html_;
    QString baseDir_;
    QString logoError_;
    QString logoFile_;
    friend class TMetaFilePrinter;
};
