// The lines of a list (a table of class "liste" under the shipped style
// sheet) on the printed pages and in the result view: every frame closed on
// every page, the heading row repeated on the next page under an upper
// edge, and every line drawn once, never twice side by side.

#include "preview/HTMLPreview.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <vector>

using namespace kvpreview;

namespace {

const QString kStyleSheet = QStringLiteral(KV_SOURCE_DIR "/data/HTML/Kolvanti.css");
constexpr int kSpalten = 4;

// A list of the width of the page, long enough for two pages, as the
// parts-list template writes it, between two paragraphs of black text.
QString Liste(const QString& kopf)
{
    QString html = kopf + QStringLiteral("<body bgcolor=\"#FFFFFF\"><p>Vorspann</p>"
                                         "<table class=\"liste\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                                         "<tr><th>Pos</th><th>Art.-Nr.</th><th>Bezeichnung</th><th>Anzahl<br>Stk</th></tr>\n");
    for (int i = 1; i <= 70; ++i)
        html += QStringLiteral("<tr><td>%1</td><td class=\"text\">%2</td><td class=\"text\">Schiene 41/41</td>"
                               "<td>%3</td></tr>\n")
                    .arg(i)
                    .arg(100200 + i)
                    .arg(i * 3);
    return html + QStringLiteral("</table><p>Nachsatz</p></body></html>");
}

// A pixel of a list's line: the blue-grey of the line colours (or of their
// soft edge on the heading row's ground), darker than that ground. Black
// text, white paper and the heading row's light ground are not.
bool Linie(QRgb c)
{
    return qBlue(c) - qRed(c) >= 8 && qGray(c) < 200;
}

// Runs of neighbouring indices whose count reaches the threshold.
struct TLauf {
    int von = 0;
    int bis = 0;
    int Breite() const { return bis - von + 1; }
};

std::vector<TLauf> Laeufe(const std::vector<int>& anzahl, int schwelle)
{
    std::vector<TLauf> laeufe;
    for (int i = 0; i < int(anzahl.size()); ++i) {
        if (anzahl[std::size_t(i)] < schwelle)
            continue;
        if (!laeufe.empty() && laeufe.back().bis == i - 1)
            laeufe.back().bis = i;
        else
            laeufe.push_back({i, i});
    }
    return laeufe;
}

// Checks the lines of the one list on a rendered page or view. A line of
// one CSS pixel is `strich` image pixels wide.
void PruefeListe(const QImage& bild, double strich, const std::string& wo)
{
    SCOPED_TRACE(wo);
    std::vector<int> jeSpalte(std::size_t(bild.width()), 0);
    std::vector<int> jeZeile(std::size_t(bild.height()), 0);
    int grundOben = -1; // the first row of the heading row's ground
    for (int y = 0; y < bild.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            if (Linie(zeile[x])) {
                ++jeSpalte[std::size_t(x)];
                ++jeZeile[std::size_t(y)];
            } else if (grundOben < 0 && qGray(zeile[x]) > 200 && qGray(zeile[x]) < 225 && qBlue(zeile[x]) - qRed(zeile[x]) >= 12) {
                grundOben = y;
            }
        }
    }
    const std::vector<TLauf> waagrecht = Laeufe(jeZeile, bild.width() / 2);
    ASSERT_GE(waagrecht.size(), 3u) << "no list on the page";
    const int hoehe = waagrecht.back().bis - waagrecht.front().von + 1;
    // the vertical lines reach from the upper to the lower edge
    const std::vector<TLauf> senkrecht = Laeufe(jeSpalte, hoehe * 9 / 10);
    ASSERT_EQ(senkrecht.size(), std::size_t(kSpalten + 1)) << "a frame's side or a column's line is missing";
    const int breite = senkrecht.back().bis - senkrecht.front().von + 1;
    // the horizontal lines reach from the left to the right edge
    EXPECT_EQ(Laeufe(jeZeile, breite * 9 / 10).size(), waagrecht.size());
    const int hoechstens = int(strich + 0.999) + 2;
    for (const TLauf& l : senkrecht)
        EXPECT_LE(l.Breite(), hoechstens) << "a line drawn twice at x " << l.von;
    for (const TLauf& l : waagrecht)
        EXPECT_LE(l.Breite(), hoechstens) << "a line drawn twice at y " << l.von;
    // the upper edge stands above the heading row, which the page shows
    ASSERT_GE(grundOben, 0) << "no heading row";
    EXPECT_LT(waagrecht.front().bis, grundOben);
    EXPECT_GT(waagrecht[1].von, grundOben);
}

} // namespace

TEST(Listenrahmen, EveryPrintedPageShowsTheListClosedAndEachLineOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(kStyleSheet, dir.filePath(QStringLiteral("Kolvanti.css"))));
    {
        QFile f(dir.filePath(QStringLiteral("print.htm")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Liste(QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"Kolvanti.css\">"
                                     "</head>"))
                    .toUtf8());
    }
    // without a logo the header and the footer are black on white
    THTMLPreview viewer(dir.path() + QLatin1Char('/'));
    ASSERT_TRUE(viewer.Logo.isNull());
    viewer.LoadHtmlFile(dir.filePath(QStringLiteral("print.htm")));
    for (const int dpi : {96, 300}) {
        TMetaFilePrinter mfp;
        viewer.PreviewPages(mfp, TPrinterMetrics::Paper(210, 297, dpi));
        ASSERT_EQ(mfp.AvailablePages(), 2) << dpi;
        const TPrinterMetrics& m = mfp.Metrics();
        for (int seite = 0; seite < mfp.AvailablePages(); ++seite) {
            QImage bild(m.paperW, m.paperH, QImage::Format_RGB32);
            bild.fill(Qt::white);
            {
                QPainter p(&bild);
                p.translate(m.offX, m.offY);
                mfp.DrawPage(p, seite);
            }
            PruefeListe(bild, dpi / 96.0, std::to_string(dpi) + " dpi, page " + std::to_string(seite + 1));
        }
    }
}

// The result view shows the pages unpaged, as written, at the screen's size.
TEST(Listenrahmen, TheResultViewShowsTheListClosedAndEachLineOnce)
{
    QFile css(kStyleSheet);
    ASSERT_TRUE(css.open(QIODevice::ReadOnly));
    QTextDocument doc;
    doc.setHtml(Liste(QStringLiteral("<html><head><style>") + QString::fromUtf8(css.readAll()) +
                      QStringLiteral("</style></head>")));
    doc.setTextWidth(700);
    QImage bild(700, int(doc.size().height()) + 1, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        doc.drawContents(&p);
    }
    PruefeListe(bild, 1.0, "result view");
}
