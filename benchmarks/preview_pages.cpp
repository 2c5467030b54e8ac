// The preview lays a document out once per printer; paging and zooming only
// paint the laid-out pages again. These figures show the two costs apart:
// a page paint must stay far below a layout of the whole document.

#include "preview/HTMLPreview.h"

#include <QDir>
#include <QGuiApplication>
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
