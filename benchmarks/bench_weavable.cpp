// Make weavable on pictures, as a weaver has them after Import picture: a band of five colours
// (rings round the centre and a diagonal stripe, with a little noise as a scanned drawing
// has), one pattern repeat, colours only, cards free to end anywhere, the twist threshold of
// the options. Each iteration solves every card on the global thread pool and applies the
// result; the counters check that every card came out woven.

#include "base/projectparams.h"
#include "document/makeweavable.h"
#include "document/pictureimport.h"
#include "document/project.h"
#include "models/weavecheck.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QImage picture(int width, int height)
{
    const QColor colours[] = {QColor(250, 240, 210), QColor(180, 30, 40), QColor(30, 50, 120),
                              QColor(230, 170, 40), QColor(40, 110, 60)};
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(20261217);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double r = std::hypot((x - cx) / width, (y - cy) / height);
            int c = int(r * 12) % 4;
            if (std::abs((x * height) / width - y) < height / 16)
                c = 4;
            if (random.bounded(100) < 3)
                c = random.bounded(5);
            image.setPixelColor(x, y, colours[c]);
        }
    }
    return image;
}

void makeWeavable(benchmark::State &state)
{
    const int cards = int(state.range(0));
    const int picks = int(state.range(1));
    PictureImport::Settings settings;
    settings.cards = cards;
    settings.picks = picks;
    settings.holes = int(state.range(2));
    settings.colours = 5;
    const PictureImport::Band band =
        PictureImport::convert(picture(cards, picks), settings, ProjectParams().palette());
    MakeWeavable::Options options;
    options.cyclic = false;
    options.coloursOnly = true;
    options.twistRotations = 2;
    Project project;
    int woven = 0;
    int differing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PictureImport::createProject(project, band, settings, QStringLiteral("bench"));
        state.ResumeTiming();
        MakeWeavable make(&project, {}, options);
        make.solve();
        make.apply();
        state.PauseTiming();
        differing = make.differingPicks();
        woven = 0;
        for (int w = 0; w < cards; ++w)
            woven += project.weaveCheck()->isWoven(w) ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["woven"] = woven;
    state.counters["cards"] = cards;
    state.counters["differing%"] = 100.0 * differing / (double(cards) * picks);
}

} // namespace

BENCHMARK(makeWeavable)
    ->Args({24, 64, 4})
    ->Args({100, 400, 4})
    ->Args({100, 400, 6})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
