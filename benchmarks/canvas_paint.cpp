// Painting a route-sized drawing through the canvas: every operation opens
// its own painter on the image, so this shows what that costs per drawing.
#include "platform/KvCanvas.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_canvas_paint";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// About what a three-level frame with 25 clamps per beam draws: posts,
// beams, clamp rings and pipes, dimension lines and texts.
void PaintFrame(TCanvas& c)
{
    c.Brush.Style = TBrushStyle::bsBDiagonal;
    c.Rectangle(0, 0, 1600, 20);
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Rectangle(100, 20, 116, 1100);
    c.Rectangle(1480, 20, 1496, 1100);
    for (int level = 0; level < 3; ++level) {
        const int y = 200 + 300 * level;
        c.Rectangle(116, y, 1480, y + 16);
        for (int i = 0; i < 25; ++i) {
            const int x = 140 + 52 * i;
            c.Ellipse(x, y - 44, x + 44, y);
            c.Ellipse(x + 4, y - 40, x + 40, y - 4);
            c.MoveTo(x + 22, y - 50);
            c.LineTo(x + 22, y - 60);
            c.TextOut(x, y - 75, "DN 40");
        }
        c.MoveTo(116, y + 40);
        c.LineTo(1480, y + 40);
        c.TextOut(700, y + 42, "L = 1364 mm");
    }
}

void BM_PaintIntoImage(benchmark::State& state)
{
    App();
    QImage img(1600, 1200, QImage::Format_RGB32);
    TImageCanvas canvas(&img);
    for (auto _ : state) {
        img.fill(Qt::white);
        PaintFrame(canvas);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PaintIntoImage)->Unit(benchmark::kMillisecond);

void BM_Record(benchmark::State& state)
{
    for (auto _ : state) {
        TRecordingCanvas canvas(TRect{0, 0, 1600, 1200});
        PaintFrame(canvas);
        benchmark::DoNotOptimize(canvas.Calls.data());
    }
}
BENCHMARK(BM_Record)->Unit(benchmark::kMicrosecond);

}  // namespace
