// The preview lays a document out once per printer; paging and zooming only
// paint the laid-out pages again. These figures show the two costs apart:
// a page paint must stay far below a layout of the whole document.

#include "benchmarks/support/ErsteSeite.h"
#include "preview/HTMLPreview.h"
#include "platform/KvGif.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The application object lives until the process ends; destroying it among
// the static destructors would tear the font database down too late.
void EnsureApplication() {
    if (!QGuiApplication::instance()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_preview_pages";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

// About twenty pages: ten routes with a result table and a parts list each.
QString LongDocument() {
    QString html = QStringLiteral("<html><body>");
    for (int route = 1; route <= 10; ++route) {
        html += QStringLiteral("<h1>Trasse %1</h1><table border=1>").arg(route);
        for (int row = 0; row < 50; ++row)
            html += QStringLiteral("<tr><td>Auflager %1</td><td>%2 kN</td><td>%3 kNm</td></tr>")
                        .arg(row)
                        .arg(row * 1.25)
                        .arg(row * 0.5);
        html += QStringLiteral("</table>");
    }
    return html + QStringLiteral("</body></html>");
}

const kvpreview::TPrinterMetrics kA4 = kvpreview::TPrinterMetrics::Paper(210, 297, 600);

void BM_LayOutDocument(benchmark::State& state) {
    EnsureApplication();
    THTMLPreview viewer(QStringLiteral(KV_SOURCE_DIR "/data/"));
    viewer.LoadHtml(LongDocument(), QDir::tempPath());
    for (auto _ : state) {
        TMetaFilePrinter mfp;
        viewer.PreviewPages(mfp, kA4);
        benchmark::DoNotOptimize(mfp.AvailablePages());
    }
}
BENCHMARK(BM_LayOutDocument)->Unit(benchmark::kMillisecond);

// The print document as the report writes it: ten routes, each starting on
// a new page with its cover and the route's drawing, then per beam and post
// a result table and three diagrams of 827 pixels (140 mm at 150 dpi) given
// their size in inches in the style; 130 GIF pictures in all.
struct PictureDocument {
    QTemporaryDir dir;
    QString html;
    PictureDocument() {
        EnsureApplication();
        int n = 0;
        const auto picture = [&](int w, int h) {
            QImage img(w, h, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setPen(QPen(Qt::black, 3));
            for (int k = 0; k < 12; ++k)
                p.drawLine(10 + 60 * k, h - 20, 40 + 60 * k, 20 + (k * 37) % (h - 40));
            p.drawText(20, 30, QStringLiteral("%1.%2 kN").arg(n).arg(n % 7));
            p.end();
            const QString file = dir.filePath(QStringLiteral("%1_Bild.gif").arg(n++, 3));
            SaveGif(img, file, TGifDatei::Temporaer);
            return QStringLiteral("<p class=\"bild\"><img src=\"%1\" style=\"width: %2in; height: %3in\" alt=\"\"></p>")
                .arg(file)
                .arg(w / 150.0, 0, 'f', 7)
                .arg(h / 150.0, 0, 'f', 7);
        };
        html = QStringLiteral("<html><head></head><body bgcolor=\"#FFFFFF\">");
        for (int route = 1; route <= 10; ++route) {
            html += route == 1 ? QStringLiteral("<h1>") : QString::fromLatin1(kSeitenwechsel);
            html += QStringLiteral("Projektdaten - Trasse %1</h1>").arg(route);
            html += picture(1000, 640);
            for (int glied = 0; glied < 4; ++glied) {
                html += QStringLiteral("<h1>System - Glied %1</h1><table border=1>").arg(glied + 1);
                for (int row = 0; row < 15; ++row)
                    html += QStringLiteral("<tr><td>Feld %1</td><td>%2 kN</td><td>%3 kNm</td></tr>").arg(row).arg(row * 1.25).arg(row * 0.5);
                html += QStringLiteral("</table>");
                for (int d = 0; d < 3; ++d)
                    html += picture(827, 420);
            }
        }
        html += QStringLiteral("</body></html>");
    }
};

// Laid out as the preview does until it shows its first page.
void BM_LayOutDocumentWithPictures(benchmark::State& state) {
    static PictureDocument doc;
    THTMLPreview viewer(QStringLiteral(KV_SOURCE_DIR "/data/"));
    viewer.LoadHtml(doc.html, doc.dir.path());
    int pages = 0;
    for (auto _ : state)
        pages = kvbench::LayOutAndPaintFirstPage(viewer, kA4);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayOutDocumentWithPictures)->Unit(benchmark::kMillisecond);

void BM_PaintOnePage(benchmark::State& state) {
    EnsureApplication();
    THTMLPreview viewer(QStringLiteral(KV_SOURCE_DIR "/data/"));
    viewer.LoadHtml(LongDocument(), QDir::tempPath());
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, kA4);
    // Whole page at 100 % zoom: 793 x 1122 pixels.
    QImage img(793, 1122, QImage::Format_RGB32);
    int page = 0;
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(793.0 / kA4.paperW, 1122.0 / kA4.paperH);
        mfp.DrawPage(p, page);
        page = (page + 1) % mfp.AvailablePages();
    }
    state.counters["pages"] = mfp.AvailablePages();
}
BENCHMARK(BM_PaintOnePage)->Unit(benchmark::kMillisecond);

} // namespace
