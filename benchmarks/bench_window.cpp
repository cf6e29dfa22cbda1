// What the weaver waits for on the largest project the dialogs allow (100 cards, 6 holes, a
// 100-pick pattern repeated 100 times), in the whole window at a real screen size: opening
// the saved project, repainting the window, a click on a pick with every view it repaints,
// scrolling each chart by a page, a mode switch and a palette change.
//
// Each is measured on two projects: `painted`, the first pattern of every warp painted at
// random with some picks left uncoloured, and `finished`, a design a weaver has done, where
// every pick of every warp is painted as real cards weave it, so that every warp is complete,
// guessed and checked.

#include "app/mainwindow.h"
#include "app/statusindicators.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/weavecheck.h"
#include "models/weavesimulator.h"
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

constexpr int holes = 6;

struct Shape
{
    int cards;
    int patternLength;
    int repeats;
};
// The largest project the dialogs allow.
constexpr Shape largest{100, 100, 100};
// Finished designs at the readers' bounds (40,001 picks a warp, 4 million in all): the longest
// warps, and the most cards of pattern 100. No file past 4 million picks is opened any more,
// so these stand for the 10-million-pick bands the window once took.
constexpr Shape longWarps{99, 100, 400};
constexpr Shape manyCards{400, 100, 99};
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
    MainWindow *window = new MainWindow(std::unique_ptr<Project>(project));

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
    }
    DesignWidget *design() const { return window->findChild<DesignWidget *>(); }
    // A zero timer started while events are processed fires on the next pass: the weave
    // check's recount and the status bar's refresh belong to the action that asked for them,
    // not to the next benchmark's first iteration.
    void settle() const
    {
        for (int pass = 0; pass < settlePasses; ++pass)
            QCoreApplication::processEvents();
    }
    static constexpr int settlePasses = 3;
};

enum class Design { Painted, Finished, LongWarps, ManyCards };
constexpr int designCount = 4;

Shape shapeOf(Design design)
{
    switch (design) {
    case Design::LongWarps:
        return longWarps;
    case Design::ManyCards:
        return manyCards;
    case Design::Painted:
    case Design::Finished:
        break;
    }
    return largest;
}

void saveOrDie(Project &project, const QString &path)
{
    const QString error = project.save(path).message();
    if (!error.isEmpty())
        qFatal("cannot save the benchmark project: %s", qPrintable(error));
}

void sizeDesign(Project &project, const QString &name, const Shape &shape)
{
    ProjectParams &params = *project.params();
    params.setName(name);
    params.setNbHoles(holes);
    params.setBandWidth(shape.cards);
    params.setNbPatterns(shape.repeats);
    params.setPatternLength(shape.patternLength);
    project.create();
}

// Painted at random in the first pattern of every warp, a sixth of the picks left without
// colour, so that no warp is complete.
void paintAtRandom(Project &project)
{
    ProjectParams &params = *project.params();
    BandModel *band = project.band();
    QRandomGenerator random(7);
    for (int w = 0; w < largest.cards; ++w) {
        for (int k = 1; k <= largest.patternLength; ++k) {
            params.setCurrentColor(quint8(random.bounded(6)));
            band->colorPick(w, k);
        }
    }
}

// The rotations of one S-mounted card of a real design: runs of forward and of backward
// turns, each pattern bringing the card home so that every repeat weaves the same.
QList<quint8> cardRotations(QRandomGenerator &random, int patternLength)
{
    for (;;) {
        QList<quint8> rotations;
        int turns = 0;
        while (rotations.size() < patternLength) {
            const bool forward = random.bounded(2) == 0;
            for (int run = 1 + random.bounded(8); run > 0 && rotations.size() < patternLength;
                 --run) {
                rotations.append(quint8((forward ? MoveCell::forward : MoveCell::backward)
                                        << MoveCell::directionShift));
                turns += forward ? 1 : -1;
            }
        }
        if (turns % holes == 0)
            return rotations;
    }
}

// Every pick of every warp painted as a card threaded with up to four colours and turned by
// cardRotations() weaves it: the band of a finished design.
void paintFinished(Project &project, const Shape &shape)
{
    const ProjectParams &params = *project.params();
    QRandomGenerator random(11);
    QList<QList<quint16>> warps;
    for (int w = 0; w < shape.cards; ++w) {
        QList<quint8> threading;
        for (int h = 0; h < holes; ++h)
            threading.append(quint8(1 + random.bounded(4)));
        const QList<WeaveSimulator::Pick> woven =
            WeaveSimulator(holes, params.letteringType)
                .weave(WeaveSimulator::Mount::S, cardRotations(random, shape.patternLength),
                       threading, shape.repeats);
        QList<quint16> cells(woven.size() + 1, 0);
        for (qsizetype p = 0; p < woven.size(); ++p) {
            const bool reverses = woven.at(p).slant != woven.at((p + 1) % woven.size()).slant;
            cells[p + 1] =
                quint16(woven.at(p).color | (woven.at(p).slant ? PickCell::slantMask : 0) |
                        (reverses ? PickCell::reversalMask : 0));
        }
        cells[0] = cells.value(1) & PickCell::slantMask;
        warps.append(cells);
    }
    project.band()->setModel(warps);
    // Guessed once here and saved with the file, as a weaver's finished design is.
    project.band()->refresh(true);
}

// The largest project of one design, saved once. VELMORANTE_BENCH_PROJECT (painted) and
// VELMORANTE_BENCH_FINISHED (finished) name files to keep them in, for measuring the whole
// program on them.
const QString &savedProject(Design design)
{
    static QTemporaryDir dir;
    static QString paths[designCount];
    QString &path = paths[int(design)];
    if (!path.isEmpty())
        return path;
    static const char *const names[designCount] = {"largest", "finished", "long-warps",
                                                   "many-cards"};
    static const char *const variables[designCount] = {
        "VELMORANTE_BENCH_PROJECT", "VELMORANTE_BENCH_FINISHED", "VELMORANTE_BENCH_LONG_WARPS",
        "VELMORANTE_BENCH_MANY_CARDS"};
    const QString name = QLatin1String(names[int(design)]);
    path = qEnvironmentVariable(variables[int(design)], dir.filePath(name + ".vtd"));
    Project project;
    sizeDesign(project, name, shapeOf(design));
    if (design == Design::Painted)
        paintAtRandom(project);
    else
        paintFinished(project, shapeOf(design));
    saveOrDie(project, path);
    return path;
}

// How many warps are not woven and how many have no rotations, as the status bar says.
struct WovenCounts
{
    int notWoven = 0;
    int withoutRotations = 0;
};

WovenCounts wovenCounts(const Program &program)
{
    const Project *project = program.project;
    return {project->weaveCheck()->notWovenCount(),
            StatusIndicators::warpsWithoutRotations(*project->params(), *project->moves())};
}

// Fails the benchmark unless every warp of a finished design had rotations that weave it once
// opened: the figures must be those of the guesses and checks a weaver's design asks for.
bool checkFinished(benchmark::State &state, const WovenCounts &counts, Design design)
{
    if (design == Design::Painted)
        return true;
    state.counters["not_woven"] = counts.notWoven;
    state.counters["without_rotations"] = counts.withoutRotations;
    if (counts.notWoven == 0 && counts.withoutRotations == 0)
        return true;
    state.SkipWithError("the finished design is not woven in full");
    return false;
}

struct OpenedProgram
{
    Program *program = nullptr;
    WovenCounts countsWhenOpened;
};

// The program with the project opened once for all benchmarks of a design; the counts are
// taken before any benchmark changes the band.
OpenedProgram &opened(Design design)
{
    static OpenedProgram programs[designCount];
    OpenedProgram &opened = programs[int(design)];
    if (!opened.program) {
        opened.program = new Program();
        opened.program->window->openProjectFile(savedProject(design)).message();
        opened.program->window->resize(screenSize);
        opened.program->settle();
        opened.countsWhenOpened = wovenCounts(*opened.program);
    }
    return opened;
}

void BM_OpenLargest(benchmark::State &state, Design design)
{
    const QString path = savedProject(design);
    for (auto _ : state) {
        Program program;
        const QString error = program.window->openProjectFile(path).message();
        program.settle();
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
        else if (!checkFinished(state, wovenCounts(program), design))
            break;
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK_CAPTURE(BM_OpenLargest, painted, Design::Painted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenLargest, finished, Design::Finished)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The whole window painted at 1366 x 768, as when it is uncovered.
void BM_WindowRepaint(benchmark::State &state, Design design)
{
    Program &program = *opened(design).program;
    for (auto _ : state)
        benchmark::DoNotOptimize(program.window->grab());
}

// A click on a visible pick, the model's update, the warp's guess and check, and every
// repaint it asks for. The clicks paint the pick in two colours in turn, so that each one
// changes the band and the warp, complete on the finished design, is guessed every time.
void BM_PickClick(benchmark::State &state, Design design)
{
    if (!checkFinished(state, opened(design).countsWhenOpened, design))
        return;
    Program &program = *opened(design).program;
    BandView *view = program.design()->getBandWidget()->getBandView();
    const QPoint visible = view->visibleRegion().boundingRect().center();
    ProjectParams &params = *program.project->params();
    const quint8 colours[2] = {1, 4};
    int click = 0;
    for (auto _ : state) {
        params.setCurrentColor(colours[click++ % 2]);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, visible);
        program.settle();
    }
    // Every click is a step of the undo history, which holds up to its limit of them.
    state.counters["peak_MB"] = peakMegabytes();
}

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

void BM_ScrollBandPage(benchmark::State &state, Design design)
{
    Program &program = *opened(design).program;
    scrollPages(state, program.design()->getBandWidget()->getBandArea(), program);
}

void BM_ScrollRotationsPage(benchmark::State &state, Design design)
{
    Program &program = *opened(design).program;
    scrollPages(state, program.design()->getMovesWidget()->getMovesArea(), program);
}

// Into rotations click mode and back: two switches an iteration.
void BM_ModeSwitchTwice(benchmark::State &state, Design design)
{
    Program &program = *opened(design).program;
    QAction *modeAct = program.window->findChild<QAction *>(QStringLiteral("creationModeAct"));
    for (auto _ : state) {
        modeAct->trigger();
        program.settle();
        modeAct->trigger();
        program.settle();
    }
}

void BM_PaletteChange(benchmark::State &state, Design design)
{
    Program &program = *opened(design).program;
    int hue = 0;
    for (auto _ : state) {
        hue = (hue + 37) % 360;
        // As the palette button's colour dialog does when it is accepted.
        emit program.design()->getBandWidget()->paletteChanged(2, QColor::fromHsv(hue, 200, 200));
        program.settle();
    }
}

// One zoom step in and one out, every view and row laid out again and repainted.
void BM_ZoomInOut(benchmark::State &state, Design design)
{
    Program &program = *opened(design).program;
    for (auto _ : state) {
        program.design()->zoom(1);
        program.settle();
        program.design()->zoom(-1);
        program.settle();
    }
}

// Each benchmark on both designs, the finished one second.
#define ON_BOTH_DESIGNS(function)                                                                  \
    BENCHMARK_CAPTURE(function, painted, Design::Painted)->Unit(benchmark::kMillisecond);          \
    BENCHMARK_CAPTURE(function, finished, Design::Finished)->Unit(benchmark::kMillisecond)

ON_BOTH_DESIGNS(BM_WindowRepaint);
ON_BOTH_DESIGNS(BM_PickClick);
ON_BOTH_DESIGNS(BM_ScrollBandPage);
ON_BOTH_DESIGNS(BM_ScrollRotationsPage);
ON_BOTH_DESIGNS(BM_ModeSwitchTwice);
ON_BOTH_DESIGNS(BM_PaletteChange);
ON_BOTH_DESIGNS(BM_ZoomInOut);

// Open, a click and a mode switch on the finished designs at the readers' bounds: a click
// costs what its warp costs, whatever the band's size.
BENCHMARK_CAPTURE(BM_OpenLargest, long_warps, Design::LongWarps)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_PickClick, long_warps, Design::LongWarps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModeSwitchTwice, long_warps, Design::LongWarps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLargest, many_cards, Design::ManyCards)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_PickClick, many_cards, Design::ManyCards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModeSwitchTwice, many_cards, Design::ManyCards)->Unit(benchmark::kMillisecond);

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
