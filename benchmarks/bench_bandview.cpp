#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "views/band/bandview.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// The largest band the program makes: 100 cards, 100 picks a pattern, 4 repeats, every
// pick coloured and lettered, the slants mixed so that parallelograms and triangles
// alternate.
struct LargestBand
{
    ProjectParams params;
    BandModel *model = nullptr;
    BandView *view = nullptr;

    LargestBand()
    {
        params.setBandWidth(100);
        params.setNbHoles(4);
        params.setNbPatterns(4);
        params.setPatternLength(100);
        model = new BandModel(&params);
        QRandomGenerator random(7);
        for (QList<quint16> *warp : qAsConst(model->warps)) {
            for (int k = 1; k < warp->size(); ++k)
                (*warp)[k] = quint16(random.bounded(1, 17) | (random.bounded(4) << 6) |
                                     (random.bounded(4) << 8));
        }
        params.warpLetterings = QList<bool>(100, true);
        view = new BandView(&params, model);
        view->updateView();
    }
    ~LargestBand()
    {
        delete view;
        delete model;
    }
};

LargestBand &band()
{
    static LargestBand instance;
    return instance;
}

// The whole widget repainted, as when the window is uncovered.
void BM_FullRepaint(benchmark::State &state)
{
    BandView *view = band().view;
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// Drawing every outline and letter from scratch, as after a palette change.
void BM_DrawWholeBand(benchmark::State &state)
{
    BandView *view = band().view;
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view->paintBand(painter, view->rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawWholeBand)->Unit(benchmark::kMillisecond);

// The repaint that follows a click: the warp's column only.
void BM_WarpColumnRepaint(benchmark::State &state)
{
    BandView *view = band().view;
    const QRect column = view->warpRect(50);
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->render(&image, column.topLeft(), QRegion(column));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_WarpColumnRepaint)->Unit(benchmark::kMillisecond);

// What a click costs the view: the warp's outlines rebuilt and its column redrawn.
void BM_ClickedWarp(benchmark::State &state)
{
    BandView *view = band().view;
    for (auto _ : state)
        view->updateWarp(50);
}
BENCHMARK(BM_ClickedWarp)->Unit(benchmark::kMicrosecond);

// A change of the whole band: every outline rebuilt and everything redrawn.
void BM_RebuildAll(benchmark::State &state)
{
    BandView *view = band().view;
    for (auto _ : state)
        view->updateView();
}
BENCHMARK(BM_RebuildAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
