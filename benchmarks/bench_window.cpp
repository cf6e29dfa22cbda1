// What the weaver waits for on the largest project the dialogs allow (100 cards, 6 holes, a
// 100-pick pattern repeated 100 times), in the whole window at a real screen size: opening
// the saved project, repainting the window, a click on a pick with every view it repaints,
// scrolling each chart by a page, a mode switch and a palette change.

#include "app/mainwindow.h"
#include "control/dispatchcontrol.h"
#include "document/project.h"
#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/chartarea.h"
#include "views/designwidget.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingwidget.h"

#include <QAction>
#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int cards = 100;
constexpr int holes = 6;
constexpr int patternLength = 100;
constexpr int repeats = 100;
constexpr QSize screenSize(1366, 768);

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// One program's worth of objects, as main() builds them.
struct Program
{
    Project *project = new Project();
    DispatchControl *dispatch = new DispatchControl(project);
    MainWindow *window = new MainWindow(project, dispatch);

    Program()
    {
        window->show();
        window->resize(screenSize);
    }
    ~Program()
    {
        // Nothing to save: the window closes without asking.
        project->undoStack()->setClean();
        window->closeProject();
        delete window;
        delete dispatch;
        delete project;
    }
    DesignWidget *design() const { return window->findChild<DesignWidget *>(); }
    void settle() const { QCoreApplication::processEvents(); }
};

// The largest project, painted at random in the first pattern of every warp, saved once.
// VELMORANTE_BENCH_PROJECT names a file to keep it in, for measuring the whole program on it.
const QString &savedProject()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = qEnvironmentVariable("VELMORANTE_BENCH_PROJECT",
                                dir.filePath(QStringLiteral("largest.vtd")));
    Project project;
    ProjectParams &params = *project.params();
    params.setName(QStringLiteral("largest"));
    params.setNbHoles(holes);
    params.setBandWidth(cards);
    params.setNbPatterns(repeats);
    params.setPatternLength(patternLength);
    project.create();
    BandModel *band = project.band();
    QRandomGenerator random(7);
    for (int w = 0; w < cards; ++w) {
        for (int k = 1; k <= patternLength; ++k) {
            params.setCurrentColor(quint8(random.bounded(6)));
            band->colorPick(w, k);
        }
    }
    const QString error = project.save(path);
    if (!error.isEmpty())
        qFatal("cannot save the benchmark project: %s", qPrintable(error));
    return path;
}

Program &opened()
{
    static Program *program = [] {
        auto *p = new Program();
        p->window->openProjectFile(savedProject());
        p->window->resize(screenSize);
        p->settle();
        return p;
    }();
    return *program;
}

void BM_OpenLargest(benchmark::State &state)
{
    const QString path = savedProject();
    for (auto _ : state) {
        Program program;
        const QString error = program.window->openProjectFile(path);
        program.settle();
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole window painted at 1366 x 768, as when it is uncovered.
void BM_WindowRepaint(benchmark::State &state)
{
    Program &program = opened();
    for (auto _ : state)
        benchmark::DoNotOptimize(program.window->grab());
}
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMillisecond);

// A click on a visible pick, the model's update and every repaint it asks for.
void BM_PickClick(benchmark::State &state)
{
    Program &program = opened();
    BandView *view = program.design()->getBandWidget()->getBandView();
    const QPoint visible = view->visibleRegion().boundingRect().center();
    for (auto _ : state) {
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, visible);
        program.settle();
    }
    // Every click is a step of the undo history, which holds up to its limit of them.
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_PickClick)->Unit(benchmark::kMillisecond);

void scrollPages(benchmark::State &state, ChartArea *area, const Program &program)
{
    QScrollBar *bar = area->verticalScrollBar();
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() + bar->pageStep() > bar->maximum() || bar->value() - bar->pageStep() < 0)
            direction = bar->value() == 0 ? 1 : -1;
        bar->setValue(bar->value() + direction * bar->pageStep());
        program.settle();
    }
}

void BM_ScrollBandPage(benchmark::State &state)
{
    Program &program = opened();
    scrollPages(state, program.design()->getBandWidget()->getBandArea(), program);
}
BENCHMARK(BM_ScrollBandPage)->Unit(benchmark::kMillisecond);

void BM_ScrollRotationsPage(benchmark::State &state)
{
    Program &program = opened();
    scrollPages(state, program.design()->getMovesWidget()->getMovesArea(), program);
}
BENCHMARK(BM_ScrollRotationsPage)->Unit(benchmark::kMillisecond);

// Into rotations click mode and back: two switches an iteration.
void BM_ModeSwitchTwice(benchmark::State &state)
{
    Program &program = opened();
    QAction *modeAct = program.window->findChild<QAction *>(QStringLiteral("creationModeAct"));
    for (auto _ : state) {
        modeAct->trigger();
        program.settle();
        modeAct->trigger();
        program.settle();
    }
}
BENCHMARK(BM_ModeSwitchTwice)->Unit(benchmark::kMillisecond);

void BM_PaletteChange(benchmark::State &state)
{
    Program &program = opened();
    int hue = 0;
    for (auto _ : state) {
        hue = (hue + 37) % 360;
        // As the palette button's colour dialog does when it is accepted.
        emit program.design()->getBandWidget()->paletteChanged(2, QColor::fromHsv(hue, 200, 200));
        program.settle();
    }
}
BENCHMARK(BM_PaletteChange)->Unit(benchmark::kMillisecond);

// One zoom step in and one out, every view and row laid out again and repainted.
void BM_ZoomInOut(benchmark::State &state)
{
    Program &program = opened();
    for (auto _ : state) {
        program.design()->zoom(1);
        program.settle();
        program.design()->zoom(-1);
        program.settle();
    }
}
BENCHMARK(BM_ZoomInOut)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window remembers its geometry: not in the user's settings.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(icons);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
