// Page breaks of the print document: a heading never ends a page apart from
// what follows it, and a table continued on the next page repeats its
// column headings there. Read back from the printed PDF with pdftotext.

#include "preview/HTMLPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kvpreview;

namespace {

const QString kProgramDir = QStringLiteral(KV_SOURCE_DIR "/data/");

// `fuellung` one-line paragraphs, a check heading with its result, then a
// chapter and a section heading over a table of 90 rows whose column
// headings are a row of <th> cells, as the report's templates write them.
QString Dokument(int fuellung) {
    QString html = QStringLiteral("<html><head><style>body { font-size: 9pt; } h1 { font-size: 13pt; } "
                                  "h2 { font-size: 10pt; }</style></head><body>");
    for (int i = 0; i < fuellung; ++i)
        html += QStringLiteral("<p>Fuellzeile %1</p>").arg(i);
    html += QStringLiteral("<h2>NACHWEISX</h2><p>ERGEBNISX erfuellt</p>");
    html += QStringLiteral("<h1>KAPITELX</h1><h2>UEBERSCHRIFTX</h2>"
                           "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                           "<tr><th>SPALTEPOS<br>[m]</th><th>SPALTEWERT<br>[kN]</th></tr>\n");
    for (int r = 1; r <= 90; ++r)
        html += QStringLiteral("<tr><td>REIHE%1</td><td>%2</td></tr>\n").arg(r, 3, 10, QLatin1Char('0')).arg(r * 0.25);
    return html + QStringLiteral("</table></body></html>");
}

// The text of every page of a PDF (pdftotext ends each page with a form feed).
QStringList SeitenTexte(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
}

// Prints a document on A4 into a PDF file; the number of pages printed.
int InPdf(const QString& html, const QString& baseDir, const QString& pdf) {
    THTMLPreview viewer(kProgramDir);
    viewer.LoadHtml(html, baseDir);
    QPdfWriter writer(pdf);
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return viewer.PrintPages(writer, 1, 9999);
}

// The shipped style sheet; the tests fail on its lists when it is missing.
QString StyleSheet() {
    QFile css(QStringLiteral(KV_SOURCE_DIR "/data/HTML/Kolvanti.css"));
    EXPECT_TRUE(css.open(QIODevice::ReadOnly)) << css.fileName().toStdString();
    return QString::fromUtf8(css.readAll());
}

// A piece of a layout as its pages show it: its document, where it ends
// and how many pages it has.
struct TStueckGesehen {
    const TPreviewDocument* doc;
    qreal ende;
    int seiten;
};

// The pieces in the order of the pages; a piece's pages follow each other
// from its first.
std::vector<TStueckGesehen> StueckeDerSeiten(const TLayout& layout) {
    std::vector<TStueckGesehen> stuecke;
    for (int i = 0; i < layout.Seiten(); ++i) {
        int lokal = -1;
        qreal ende = -2;
        const TPreviewDocument* doc = &layout.Teil(i, lokal, ende);
        if (stuecke.empty() || stuecke.back().doc != doc)
            stuecke.push_back({doc, ende, 0});
        EXPECT_EQ(lokal, stuecke.back().seiten) << "page " << i;
        ++stuecke.back().seiten;
    }
    return stuecke;
}

} // namespace

TEST(Seitenumbruch, HeadingsStayWithWhatFollowsAndContinuedTablesRepeatTheirHeadings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The filler moves the headings over the foot of the first page: with
    // about 45 lines on a page, every line position is met once.
    int kapitelVerschoben = 0, nachweisVerschoben = 0;
    for (int fuellung = 25; fuellung <= 75; ++fuellung) {
        SCOPED_TRACE(fuellung);
        const QString pdf = dir.filePath(QStringLiteral("seiten%1.pdf").arg(fuellung));
        const int seiten = InPdf(Dokument(fuellung), dir.path(), pdf);
        ASSERT_GE(seiten, 3);
        const QStringList texte = SeitenTexte(pdf);
        ASSERT_GE(texte.size(), seiten);
        int seiteNachweis = 0, seiteKapitel = 0;
        for (int s = 1; s <= seiten; ++s) {
            const QString& text = texte[s - 1];
            const auto hat = [&text](const char* wort) { return text.contains(QLatin1String(wort)); };
            seiteNachweis = hat("NACHWEISX") ? s : seiteNachweis;
            seiteKapitel = hat("KAPITELX") ? s : seiteKapitel;
            EXPECT_TRUE(!hat("NACHWEISX") || hat("ERGEBNISX")) << "check heading alone at the foot of page " << s;
            EXPECT_TRUE(!hat("KAPITELX") || hat("UEBERSCHRIFTX")) << "chapter apart from its section, page " << s;
            EXPECT_TRUE(!hat("KAPITELX") || hat("SPALTEPOS")) << "heading apart from its table, page " << s;
            EXPECT_TRUE(!hat("KAPITELX") || hat("REIHE001")) << "heading apart from the first row, page " << s;
            // every page the table runs on shows its column headings above its rows
            const qsizetype reihe = text.indexOf(QStringLiteral("REIHE"));
            const qsizetype kopf = text.indexOf(QStringLiteral("SPALTEPOS"));
            EXPECT_TRUE(reihe < 0 || (kopf >= 0 && kopf < reihe)) << "no column headings above the rows of page " << s;
            EXPECT_TRUE(reihe < 0 || hat("SPALTEWERT")) << s;
        }
        ASSERT_GT(seiteNachweis, 0);
        ASSERT_GT(seiteKapitel, 0);
        // the headings reached the second page without their filler above them
        kapitelVerschoben += seiteKapitel > 1 && !texte[seiteKapitel - 1].contains(QStringLiteral("Fuellzeile"));
        nachweisVerschoben += seiteNachweis > 1 && !texte[seiteNachweis - 1].contains(QStringLiteral("Fuellzeile"));
    }
    // the sweep did lead both kinds of heading over a page's foot
    EXPECT_GT(kapitelVerschoben, 0);
    EXPECT_GT(nachweisVerschoben, 0);
}

TEST(Seitenumbruch, LeadingRowsOfHeadingCellsBecomeTheTablesHeader) {
    const struct {
        const char* html;
        int kopfzeilen;
    } faelle[] = {
        {"<table><tr><th>a</th><th>b</th></tr><tr><td>1</td><td>2</td></tr></table>", 1},
        {"<TABLE class=\"liste\">\n<tr><th>a<br>[m]</th></tr>\n<tr><th>b</th></tr>\n<tr><td>1</td></tr></TABLE>", 2},
        {"<table><tr><td>1</td></tr><tr><th>a</th></tr></table>", 0},        // a heading row below data rows
        {"<table><tr><th>a</th><td>1</td></tr></table>", 0},                  // a row heading beside data
        {"<table><thead><tr><th>a</th></tr></thead><tr><td>1</td></tr></table>", 1},  // already a header
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.html);
        QTextDocument doc;
        doc.setHtml(TabellenkoepfeWiederholen(QString::fromUtf8(f.html)));
        QTextTable* t = nullptr;
        for (QTextBlock b = doc.begin(); b.isValid() && !t; b = b.next())
            t = QTextCursor(b).currentTable();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->format().headerRowCount(), f.kopfzeilen);
    }
}

// Many chapters, each a chapter and a section heading over a table of 30
// rows, a document long enough to be laid out in steps: several headings
// are moved onto the next page, and every heading after a moved one is
// still laid out and printed.
TEST(Seitenumbruch, EveryHeadingIsPrintedAfterHeadingsWereMovedToTheNextPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString html = QStringLiteral("<html><head><style>body { font-size: 9pt; } h1 { font-size: 13pt; } "
                                  "h2 { font-size: 10pt; }</style></head><body>");
    const int kapitel = 40;
    for (int k = 1; k <= kapitel; ++k) {
        html += QStringLiteral("<h1>KAPITEL%1X</h1><h2>ABSCHNITT%1X</h2>"
                               "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                               "<tr><th>SPALTEPOS</th><th>SPALTEWERT</th></tr>\n").arg(k);
        for (int r = 1; r <= 30; ++r)
            html += QStringLiteral("<tr><td>REIHE%1</td><td>%2</td></tr>\n").arg(r).arg(r * k);
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("</body></html>");
    const QString pdf = dir.filePath(QStringLiteral("kapitel.pdf"));
    const int seiten = InPdf(html, dir.path(), pdf);

    const QStringList texte = SeitenTexte(pdf);
    ASSERT_GE(texte.size(), seiten);
    const QString alles = texte.join(QLatin1Char('\f'));
    int verschoben = 0;
    for (int k = 1; k <= kapitel; ++k) {
        const QString h1 = QStringLiteral("KAPITEL%1X").arg(k);
        const QString h2 = QStringLiteral("ABSCHNITT%1X").arg(k);
        EXPECT_EQ(alles.count(h1), 1) << h1.toStdString();
        EXPECT_EQ(alles.count(h2), 1) << h2.toStdString();
        // a chapter after the first page that opens its page, no rows above it
        for (int s = 1; s < seiten; ++s) {
            const qsizetype at = texte[s].indexOf(h1);
            const qsizetype reihe = texte[s].indexOf(QStringLiteral("REIHE"));
            verschoben += at >= 0 && (reihe < 0 || reihe > at);
        }
    }
    // the chapters ran over several page ends
    EXPECT_GE(seiten, 5);
    EXPECT_GE(verschoben, 2);
}

// The pages counted for each piece are the pages its layout for painting
// has, and the pieces together hold the whole document once: markup that
// can be cut before its headings, and markup whose headings stand inside
// other elements, which is laid out whole with the headings moved in place.
TEST(Seitenumbruch, PiecesPaintThePagesTheyWereCountedWith) {
    const auto kapitel = [](const QString& vor, const QString& nach) {
        QString html = QStringLiteral("<html><head><style>body { font-size: 9pt; } h1 { font-size: 13pt; } "
                                      "h2 { font-size: 10pt; }</style></head><body><p>Einleitung</p>");
        for (int k = 1; k <= 30; ++k) {
            html += vor + QStringLiteral("<h1>KAPITEL%1X</h1><h2>ABSCHNITT%1X</h2>").arg(k) + nach;
            html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                                   "<tr><th>SPALTEPOS</th></tr>");
            for (int r = 1; r <= 7 + (k * 7) % 23; ++r)
                html += QStringLiteral("<tr><td>REIHE%1</td></tr>").arg(r);
            html += QStringLiteral("</table><p>Schluss %1</p>").arg(k);
        }
        return html + QStringLiteral("</body></html>");
    };
    const struct {
        const char* name;
        QString html;
        bool geteilt;
    } faelle[] = {
        {"headings in the body", kapitel({}, {}), true},
        {"headings inside a div", kapitel(QStringLiteral("<div>"), QStringLiteral("</div>")), false},
        {"a comment in the body", kapitel(QStringLiteral("<!-- x -->"), {}), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<QString> teile = SplitAtPageBreaks(f.html);
        TLayout layout(teile, QString::fromLatin1(KV_SOURCE_DIR "/data/"), QSizeF(700, 900));
        EXPECT_EQ(layout.Stuecke() > 1, f.geteilt);
        // every page counted for a piece shows some of it, and the piece
        // shows on no page more: the last page holding a block above the
        // piece's end is its last page
        const std::vector<TStueckGesehen> gesehen = StueckeDerSeiten(layout);
        EXPECT_EQ(int(gesehen.size()), layout.Stuecke());
        QString alles;
        for (const TStueckGesehen& g : gesehen) {
            const qreal seite = g.doc->pageSize().height();
            int letzteSeite = -1;
            for (QTextBlock b = g.doc->begin(); b.isValid(); b = b.next()) {
                const QRectF r = g.doc->documentLayout()->blockBoundingRect(b);
                if (g.ende >= 0 && r.top() >= g.ende)
                    break;
                alles += b.text() + QLatin1Char('\n');
                if (!b.text().isEmpty())
                    letzteSeite = std::max(letzteSeite, int(std::floor((r.bottom() - 0.5) / seite)));
            }
            EXPECT_EQ(letzteSeite + 1, g.seiten);
        }
        // every chapter once, and no heading at the foot of a piece's page
        for (int k = 1; k <= 30; ++k)
            EXPECT_EQ(alles.count(QStringLiteral("KAPITEL%1X").arg(k)), 1) << k;
        for (const TStueckGesehen& g : gesehen) {
            const TPreviewDocument* doc = g.doc;
            const qreal seite = doc->pageSize().height();
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                if (g.ende >= 0 && doc->documentLayout()->blockBoundingRect(b).top() >= g.ende)
                    break;
                if (!b.text().startsWith(QStringLiteral("ABSCHNITT")))
                    continue;
                QTextBlock n = b.next();
                while (n.isValid() && !QTextCursor(n).currentTable())
                    n = n.next();
                ASSERT_TRUE(n.isValid());
                QTextTable* t = QTextCursor(n).currentTable();
                const QTextBlock zeile = doc->findBlock(t->cellAt(1, 0).firstPosition());
                const QRectF kopf = doc->documentLayout()->blockBoundingRect(b.previous());
                const QRectF rest = doc->documentLayout()->blockBoundingRect(zeile);
                EXPECT_EQ(int(kopf.top() / seite), int((rest.bottom() - 0.5) / seite)) << b.text().toStdString();
            }
        }
    }
}

// A table whose rows end at the foot of a page while its lower edge (its
// border and margin) reaches onto the next page: the paged layout would
// repeat its heading rows there, above nothing and over what follows. A
// short table after a heading goes to the next page with its heading.
TEST(Seitenumbruch, NoTableLeavesItsHeadingRowsAloneOnTheNextPage) {
    // collapsed borders, and the shipped style sheet's borders drawn apart
    const QString stile[] = {QStringLiteral("body { font-size: 9pt; } h2 { font-size: 10pt; margin-top: 14px; } "
                                            "table.liste { border-collapse: collapse; margin-bottom: 6px; border: 1px solid #7F8A93; } "
                                            "table.liste th, table.liste td { padding: 2px 6px; border: 1px solid #B5BEC5; }"),
                             StyleSheet()};
    int gesehen = 0;
    for (int fall = 0; fall < 41 * 2; ++fall) {
        const int fuellung = 20 + fall / 2;
        const QString& stil = stile[fall % 2];
        SCOPED_TRACE(fall);
        QString html = QStringLiteral("<html><head><style>") + stil + QStringLiteral("</style></head><body>");
        for (int i = 0; i < fuellung; ++i)
            html += QStringLiteral("<p>Fuellzeile %1</p>").arg(i);
        for (int k = 0; k < 3; ++k)
            html += QStringLiteral("<h2>REAKTIONEN%1</h2><table class=\"liste\" cellspacing=\"0\" cellpadding=\"3\">"
                                   "<tr><th>Position<br>[m]</th><th>Kraft<br>[kN]</th></tr>"
                                   "<tr><td>0.00</td><td>0.51</td></tr></table>")
                        .arg(k);
        html += QStringLiteral("<h2>NACHWEIS</h2><p>erfuellt</p></body></html>");
        const QSizeF seite(700, 600);
        TLayout layout(SplitAtPageBreaks(html), QString::fromLatin1(KV_SOURCE_DIR "/data/"), seite);
        std::vector<std::pair<const TPreviewDocument*, qreal>> docs;
        for (int i = 0; i < layout.Seiten(); ++i) {
            int lokal = -1;
            qreal ende = -1;
            const TPreviewDocument* d = &layout.Teil(i, lokal, ende);
            if (docs.empty() || docs.back().first != d)
                docs.emplace_back(d, ende);
        }
        for (const auto& [d, ende] : docs) {
            for (QTextFrame* rahmen : d->rootFrame()->childFrames()) {
                auto* t = qobject_cast<QTextTable*>(rahmen);
                ASSERT_NE(t, nullptr);
                // a piece holds what stands above its end
                if (ende >= 0 && d->documentLayout()->frameBoundingRect(t).top() >= ende)
                    break;
                ASSERT_GT(t->format().headerRowCount(), 0);
                ++gesehen;
                const QRectF aussen = d->documentLayout()->frameBoundingRect(t);
                qreal zeilen = 0;
                for (int c = 0; c < t->columns(); ++c)
                    zeilen = std::max(zeilen, d->documentLayout()
                                                  ->blockBoundingRect(d->findBlock(t->cellAt(t->rows() - 1, c).lastPosition()))
                                                  .bottom());
                EXPECT_EQ(int((aussen.bottom() - 0.5) / seite.height()), int((zeilen - 0.5) / seite.height()))
                    << "table rows end at " << zeilen << ", its edge at " << aussen.bottom();
            }
        }
    }
    EXPECT_EQ(gesehen, 41 * 2 * 3);
}

// A long part is cut by two chains side by side, the second begun at a
// heading in its middle as if that heading opened a page; the first takes
// the second's pieces over where both begin a piece at the same heading.
// The pages are those of the part cut by one chain alone: the same pieces,
// ending at the same places, holding the same text.
TEST(Seitenumbruch, APartCutByTwoChainsHasThePagesOfOneChain) {
    QString html = QStringLiteral("<html><head><style>body { font-size: 9pt; } h1 { font-size: 13pt; } "
                                  "h2 { font-size: 10pt; }</style></head><body>");
    // chapters of tables of several lengths, every third with a tall
    // picture under a heading of its own; long enough that the second
    // chain has begun well before the first reaches the middle
    for (int k = 1; k <= 120; ++k) {
        html += QStringLiteral("<h1>KAPITEL%1X</h1><p>Text %1</p><h2>ABSCHNITT%1X</h2>").arg(k);
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>SPALTEPOS</th></tr>");
        for (int r = 1; r <= 3 + (k * 7) % 19; ++r)
            html += QStringLiteral("<tr><td>REIHE%1</td></tr>").arg(r);
        html += QStringLiteral("</table>");
        if (k % 3 == 0)
            html += QStringLiteral("<h2>BILD%1X</h2><p><img src=\"image1/Tornelvu_Bef_4.jpg\" width=\"300\" height=\"500\"></p>")
                        .arg(k);
    }
    html += QStringLiteral("</body></html>");
    const QString dir = QString::fromLatin1(KV_SOURCE_DIR "/data/");
    const QSizeF seite(700, 900);
    const TLayout eine(SplitAtPageBreaks(html), dir, seite, 1);
    const TLayout zwei(SplitAtPageBreaks(html), dir, seite, 4);
    EXPECT_EQ(eine.Uebernommen(), 0);
    // Whether the second chain has begun when the first reaches its heading
    // depends on how the threads are scheduled: the first takes it over when
    // it has and ends it otherwise. Either way the one long part is taken
    // over at most once, and the pages below are those of one chain.
    EXPECT_GE(zwei.Uebernommen(), 0);
    EXPECT_LE(zwei.Uebernommen(), 1);
    ASSERT_GT(eine.Stuecke(), 10);
    EXPECT_EQ(zwei.Stuecke(), eine.Stuecke());
    ASSERT_EQ(zwei.Seiten(), eine.Seiten());
    // the text above a piece's end, piece by piece
    const auto texte = [](const TLayout& layout) {
        QStringList stuecke;
        const TPreviewDocument* vorher = nullptr;
        std::vector<qreal> enden;
        for (int i = 0; i < layout.Seiten(); ++i) {
            int lokal = -1;
            qreal ende = -1;
            const TPreviewDocument* doc = &layout.Teil(i, lokal, ende);
            if (doc == vorher)
                continue;
            vorher = doc;
            QString text = QStringLiteral("%1|").arg(ende);
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                if (ende >= 0 && doc->documentLayout()->blockBoundingRect(b).top() >= ende)
                    break;
                text += b.text() + QLatin1Char('\n');
            }
            stuecke << text;
        }
        return stuecke;
    };
    const QStringList a = texte(eine), b = texte(zwei);
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << "piece " << i;
    for (int i = 0; i < eine.Seiten(); ++i) {
        int la = -1, lb = -1;
        qreal ea = 0, eb = 0;
        eine.Teil(i, la, ea);
        zwei.Teil(i, lb, eb);
        EXPECT_EQ(la, lb) << "page " << i;
    }
}

// A long part as the print document holds it, under the shipped style
// sheet, cut into pieces, most of them laid out in what the window of the
// piece before held below its end: laid out from its own markup, as for
// painting, each piece ends exactly at the top of the heading the next
// piece begins with, and has the pages it was counted with.
TEST(Seitenumbruch, EachPieceEndsWhereTheNextBeginsLaidOutFromItsOwnMarkup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    ASSERT_TRUE(bild.save(dir.filePath(QStringLiteral("bild.png"))));
    QString html = QStringLiteral("<html><head><style>") + StyleSheet() +
                   QStringLiteral("</style></head><body><h1>TRASSEX</h1><p>Deckblatt</p>");
    for (int k = 1; k <= 60; ++k) {
        html += QStringLiteral("<h2>SYSTEM%1X</h2><table class=\"daten\" cellspacing=\"0\" cellpadding=\"2\">"
                               "<tr><td>Laenge</td><td class=\"wert\">%1.00 m</td></tr>"
                               "<tr><td>Last</td><td class=\"wert\">%2 kN</td></tr></table>")
                    .arg(k)
                    .arg(k * 0.5);
        html += QStringLiteral("<h2>LISTE%1X</h2><table class=\"liste\" cellspacing=\"0\" cellpadding=\"3\">"
                               "<tr><th>Pos<br>[m]</th><th>Kraft<br>[kN]</th></tr>")
                    .arg(k);
        for (int r = 1; r <= 2 + (k * 7) % 23; ++r)
            html += QStringLiteral("<tr><td>%1.%2</td><td>%3</td></tr>").arg(k).arg(r).arg(r * 0.25);
        html += QStringLiteral("</table>");
        if (k % 4 == 0)
            html += QStringLiteral("<h2>BILD%1X</h2><p class=\"bild\"><img src=\"bild.png\" width=\"600\" height=\"%2\"></p>")
                        .arg(k)
                        .arg(200 + 20 * (k % 7));
    }
    html += QStringLiteral("</body></html>");
    const QSizeF seite(680, 750);
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const TLayout layout({html}, dir.path(), seite, threads);
        ASSERT_GE(layout.Stuecke(), 15);
        EXPECT_GT(layout.Weitergefuehrt(), layout.Stuecke() / 2);
        const std::vector<TStueckGesehen> stuecke = StueckeDerSeiten(layout);
        ASSERT_EQ(int(stuecke.size()), layout.Stuecke());
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            SCOPED_TRACE(i);
            const TStueckGesehen& s = stuecke[i];
            if (s.ende < 0) {
                EXPECT_EQ(i + 1, stuecke.size());
                EXPECT_EQ(s.seiten, s.doc->pageCount());
                continue;
            }
            EXPECT_EQ(s.seiten, TPreviewDocument::PagesAbove(s.ende, seite.height()));
            QTextBlock b = s.doc->begin();
            while (b.isValid() && s.doc->documentLayout()->blockBoundingRect(b).top() < s.ende)
                b = b.next();
            ASSERT_TRUE(b.isValid());
            EXPECT_EQ(s.doc->documentLayout()->blockBoundingRect(b).top(), s.ende);
            ASSERT_LT(i + 1, stuecke.size());
            EXPECT_EQ(b.text(), stuecke[i + 1].doc->begin().text());
            EXPECT_TRUE(b.text().endsWith(QLatin1Char('X'))) << b.text().toStdString();
        }
    }
}

// The pipe selection of the cover page as its shipped templates write it: a
// section heading, the beam's heading and the table of pipes. Wherever the
// page's foot falls, the headings stand on the page of the table's column
// headings and first row, and no column heading is broken inside a word.
TEST(Seitenumbruch, ThePipeSelectionsHeadingsStayWithTheirTable) {
    QFile vorlage(QStringLiteral(KV_SOURCE_DIR "/data/HTML/tbDeckblattRohrauswahl.tpl.htm"));
    ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
    QString teil = QString::fromUtf8(vorlage.readAll());
    teil.replace(QStringLiteral("##sTraegerBez##"), QStringLiteral("TRAEGERX 1"));
    const QStringList koepfe{QStringLiteral("SPALTETYP"), QStringLiteral("Rohraußendurchmesser [mm]"),
                             QStringLiteral("Gedämmt"), QStringLiteral("Rohrgewicht [N]"), QStringLiteral("Stützweite [m]"),
                             QStringLiteral("Abstand [mm]")};
    const QStringList namen{QStringLiteral("sTyp"), QStringLiteral("sRohraussenD"), QStringLiteral("sIsoliert"),
                            QStringLiteral("sRohrgewicht"), QStringLiteral("sStuetzeweite"), QStringLiteral("sAbstand")};
    for (qsizetype i = 0; i < namen.size(); ++i)
        teil.replace(QStringLiteral("##") + namen[i] + QStringLiteral("##"), koepfe[i]);
    QString zeilen;
    for (int r = 1; r <= 4; ++r)
        zeilen += QStringLiteral("<tr><td class=\"text\">ROHRZEILE%1 Stahlrohr EN 10255 mittelschwer</td><td>60.3</td>"
                                 "<td>-</td><td>217.45</td><td>3.0</td><td>%2</td></tr>\n")
                      .arg(r)
                      .arg(r * 100);
    teil.replace(QStringLiteral("##tbDeckblattRohr##"), zeilen);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int verschoben = 0;
    for (int fuellung = 30; fuellung <= 70; ++fuellung) {
        SCOPED_TRACE(fuellung);
        QString html = QStringLiteral("<html><head><style>") + StyleSheet() + QStringLiteral("</style></head><body>");
        for (int i = 0; i < fuellung; ++i)
            html += QStringLiteral("<p>Fuellzeile %1</p>").arg(i);
        html += QStringLiteral("<h2>ROHRAUSWAHLX</h2>") + teil + QStringLiteral("<h2>SYSTEMX</h2><p>Ende</p></body></html>");
        const QString pdf = dir.filePath(QStringLiteral("rohrauswahl%1.pdf").arg(fuellung));
        const int seiten = InPdf(html, dir.path(), pdf);
        ASSERT_GE(seiten, 1);
        const QStringList texte = SeitenTexte(pdf);
        for (int s = 1; s <= seiten; ++s) {
            const QString& text = texte[s - 1];
            const auto hat = [&text](const QString& wort) { return text.contains(wort); };
            EXPECT_TRUE(!hat(QStringLiteral("ROHRAUSWAHLX")) || hat(QStringLiteral("TRAEGERX"))) << "page " << s;
            EXPECT_TRUE(!hat(QStringLiteral("TRAEGERX")) || hat(QStringLiteral("SPALTETYP"))) << "page " << s;
            EXPECT_TRUE(!hat(QStringLiteral("TRAEGERX")) || hat(QStringLiteral("ROHRZEILE1"))) << "page " << s;
            if (hat(QStringLiteral("SPALTETYP"))) {
                for (const QString& wort : {QStringLiteral("Rohraußendurchmesser"), QStringLiteral("Gedämmt")})
                    EXPECT_TRUE(hat(wort)) << wort.toStdString() << " broken on page " << s;
            }
            verschoben += s > 1 && hat(QStringLiteral("ROHRAUSWAHLX")) && !hat(QStringLiteral("Fuellzeile"));
        }
    }
    // the sweep did lead the headings over a page's foot
    EXPECT_GT(verschoben, 0);
}
