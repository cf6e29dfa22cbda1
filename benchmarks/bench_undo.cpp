// What an undoable step costs on a finished design: every warp painted as real cards weave it,
// with the rotations and threading that weave it. A click touches one warp; the step around it
// must cost what that warp costs, not what the band costs. Inserting a warp at the left edge
// and renaming the project touch every warp's place or none of the warps: the step must keep
// the warps' own data shared with the steps around it.

#include "base/projectparams.h"
#include "document/project.h"
#include "document/snapshotcommand.h"
#include "guess/candidatesearch.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"
#include "models/weavesimulator.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int holes = 4;

// The rotations of one S-mounted card: runs of forward and backward turns that bring the
// card home at the end of the pattern.
QList<quint8> cardRotations(QRandomGenerator &random, int length)
{
    for (;;) {
        QList<quint8> rotations;
        int turns = 0;
        while (rotations.size() < length) {
            const bool forward = random.bounded(2) == 0;
            for (int run = 1 + random.bounded(8); run > 0 && rotations.size() < length; --run) {
                rotations.append(quint8((forward ? MoveCell::forward : MoveCell::backward)
                                        << MoveCell::directionShift));
                turns += forward ? 1 : -1;
            }
        }
        if (turns % holes == 0)
            return rotations;
    }
}

// A design of `cards` cards and a pattern of `picks` picks woven once, as an imported pattern
// is: the band painted as its cards weave it, and each card given the rotations and threading
// it was woven with.
std::unique_ptr<Project> finishedDesign(int cards, int picks)
{
    auto project = std::make_unique<Project>();
    ProjectParams &params = *project->params();
    params.setName(QStringLiteral("finished"));
    params.setNbHoles(holes);
    params.setBandWidth(cards);
    params.setNbPatterns(1);
    params.setPatternLength(picks);
    project->create();
    QRandomGenerator random(11);
    QList<QList<quint16>> warps;
    QList<QList<quint8>> rotations;
    QList<QList<quint8>> threadings;
    for (int w = 0; w < cards; ++w) {
        QList<quint8> threading;
        for (int h = 0; h < holes; ++h)
            threading.append(quint8(1 + random.bounded(4)));
        rotations.append(cardRotations(random, picks));
        threadings.append(threading);
        const QList<WeaveSimulator::Pick> woven =
            WeaveSimulator(holes, params.letteringType())
                .weave(WeaveSimulator::Mount::S, rotations.last(), threading, 1);
        QList<quint16> cells(params.totalPicks(), 0);
        for (qsizetype p = 0; p < woven.size() && p + 1 < cells.size(); ++p) {
            const bool reverses = woven.at(p).slant != woven.at((p + 1) % woven.size()).slant;
            cells[p + 1] =
                quint16(woven.at(p).color | (woven.at(p).slant ? PickCell::slantMask : 0) |
                        (reverses ? PickCell::reversalMask : 0));
        }
        cells[0] = cells.value(1) & PickCell::slantMask;
        warps.append(cells);
    }
    project->band()->setModel(warps);
    project->band()->refresh(false);
    for (int w = 0; w < cards; ++w) {
        params.setWarpMount(w, WarpMount::S);
        std::vector<quint8> row(rotations.at(w).begin(), rotations.at(w).end());
        CandidateSearch::addSides(row, holes);
        project->moves()->updateWarpMoves(w, row, {});
        const QList<quint8> &threading = threadings.at(w);
        for (int h = 0; h < holes; ++h)
            project->threading()->threadingForS[w][h] = threading.at(h);
        project->reletterWarp(w);
    }
    project->undoStack()->clear();
    return project;
}

// One design per size, made once for all the benchmarks that use it.
Project &design(benchmark::State &state)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Project>> designs;
    const std::pair<int, int> size(int(state.range(0)), int(state.range(1)));
    std::unique_ptr<Project> &project = designs[size];
    if (!project)
        project = finishedDesign(size.first, size.second);
    return *project;
}

// A benchmark on a design some warps of which its rotations do not weave would time
// another project than the one named.
bool checkFinished(benchmark::State &state, Project &project)
{
    const int notWoven = project.weaveCheck()->notWovenCount();
    state.counters["not_woven"] = notWoven;
    if (notWoven == 0)
        return true;
    state.SkipWithError("the design is not finished: some warps are not woven");
    return false;
}

qsizetype lastStepBytes(Project &project)
{
    QUndoStack *history = project.undoStack();
    const auto *step =
        dynamic_cast<const SnapshotCommand *>(history->command(history->index() - 1));
    return step ? step->ownBytes() : -1;
}

void reportSizes(benchmark::State &state, Project &project, qsizetype stepBytes)
{
    state.counters["state_bytes"] = double(project.snapshot().size());
    state.counters["step_bytes"] = double(stepBytes);
}

// The step around a click: the click itself changes one pick of one warp (its band cell and
// the translated pick the guesser reads), as cheaply as possible, so that the time is the
// step's. The design is put back afterwards for the next benchmark.
void BM_ClickStep(benchmark::State &state)
{
    Project &project = design(state);
    if (!checkFinished(state, project))
        return;
    const QList<QList<quint16>> band = project.band()->warps;
    const auto translated = project.params()->translatedWarps();
    const int cards = project.params()->bandWidth();
    int click = 0;
    for (auto _ : state) {
        const int w = click % cards;
        const int pick = 1 + click % project.params()->patternLength();
        ++click;
        project.edit(QStringLiteral("Paint pick"), [&] {
            project.band()->warps[w][pick] ^= quint16(1);
            project.params()->editTranslatedWarp(w)[pick - 1] ^= quint8(1);
        });
    }
    reportSizes(state, project, lastStepBytes(project));
    project.undoStack()->clear();
    project.band()->warps = band;
    project.params()->setTranslatedWarps(translated);
}
BENCHMARK(BM_ClickStep)->Args({100, 400})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

// Undo and redo of a click's step.
void BM_UndoRedoClick(benchmark::State &state)
{
    Project &project = design(state);
    if (!checkFinished(state, project))
        return;
    project.edit(QStringLiteral("Paint pick"), [&] { project.band()->warps[0][1] ^= 1; });
    QUndoStack *history = project.undoStack();
    for (auto _ : state) {
        history->undo();
        history->redo();
    }
    reportSizes(state, project, lastStepBytes(project));
    history->undo();
    history->clear();
}
BENCHMARK(BM_UndoRedoClick)->Args({100, 400})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

// A step that moves every warp: a warp inserted at the left edge, then the step undone so
// that each iteration starts from the same design. step_bytes is what the insertion's step
// keeps of its own.
void BM_InsertWarpAtZero(benchmark::State &state)
{
    Project &project = design(state);
    if (!checkFinished(state, project))
        return;
    // A step before it, as a weaver's history has, for the insertion to share with.
    project.edit(QStringLiteral("Paint pick"), [&] { project.band()->warps[0][1] ^= 1; });
    QUndoStack *history = project.undoStack();
    qsizetype stepBytes = 0;
    for (auto _ : state) {
        project.edit(QStringLiteral("Insert warp"), [&] {
            project.params()->insertWarp(0);
            project.band()->insertWarp(0);
            project.moves()->insertWarp(0);
            project.threading()->insertCard(0);
        });
        state.PauseTiming();
        stepBytes = lastStepBytes(project);
        history->undo();
        state.ResumeTiming();
    }
    reportSizes(state, project, stepBytes);
    history->undo();
    history->clear();
}
BENCHMARK(BM_InsertWarpAtZero)->Args({100, 400})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

// A step that touches no warp.
void BM_RenameProject(benchmark::State &state)
{
    Project &project = design(state);
    if (!checkFinished(state, project))
        return;
    project.edit(QStringLiteral("Paint pick"), [&] { project.band()->warps[0][1] ^= 1; });
    QUndoStack *history = project.undoStack();
    qsizetype stepBytes = 0;
    int renames = 0;
    for (auto _ : state) {
        project.edit(QStringLiteral("Rename"), [&] {
            project.params()->setName(QStringLiteral("finished %1").arg(++renames));
        });
        state.PauseTiming();
        stepBytes = lastStepBytes(project);
        history->undo();
        state.ResumeTiming();
    }
    reportSizes(state, project, stepBytes);
    history->undo();
    history->clear();
}
BENCHMARK(BM_RenameProject)->Args({100, 400})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
