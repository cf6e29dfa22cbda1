// The batch commands on the largest GTT pattern the reader accepts (1,000 cards of 2,000 picks:
// its bound of two million moves), imported with every warp complete and saved (2,001,000 band
// picks): the whole program is run, and its peak memory is compared with the same command on a
// small design, which gives what it holds per pick of the band. Each run checks that the
// command did its work (status 0, an output of the size the band calls for). The GTT export
// needs rotations for every warp, which the generated patterns seldom get, and an SVG of this
// band is refused up front: neither is measured here.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <vector>

namespace {

const QString program = QStringLiteral(VELMORANTE_EXECUTABLE);
const QString generator = QStringLiteral(VELMORANTE_SOURCE_DIR "/scripts/generate-gtt");

struct Size
{
    int cards;
    int picks; // of the GTT file; the band holds them and a starting row
    qint64 bandPicks() const { return qint64(cards) * (picks + 1); }
};
constexpr Size small{10, 20};
constexpr Size largest{1000, 2000};

struct Run
{
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakBytes = 0;
};

// Runs the program with its standard output into outFile; the child's own resource use comes
// back with it.
Run runProgram(const QStringList &arguments, const QString &outFile)
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray out = QFile::encodeName(outFile);
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        const int outHandle = open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nullHandle = open("/dev/null", O_WRONLY);
        dup2(outHandle, STDOUT_FILENO);
        dup2(nullHandle, STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LC_ALL", "C", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallSeconds = clock.nsecsElapsed() / 1e9;
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakBytes = usage.ru_maxrss * 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The designs, made once: a generated GTT file of each size and the project imported from it.
struct Designs
{
    QTemporaryDir dir;
    QString gtt(const Size &size) const { return dir.filePath(name(size) + ".gtt"); }
    QString vtd(const Size &size) const { return dir.filePath(name(size) + ".vtd"); }
    static QString name(const Size &size)
    {
        return QStringLiteral("band-%1x%2").arg(size.cards).arg(size.picks);
    }
    bool make(const Size &size) const
    {
        return QProcess::execute(QStringLiteral("python3"),
                                 {generator, QString::number(size.cards),
                                  QString::number(size.picks), QStringLiteral("1"), gtt(size)}) ==
                   0 &&
               runProgram({"--import-gtt", gtt(size), "--save", vtd(size)},
                          dir.filePath("import.out"))
                   .ok;
    }
    static Designs &get()
    {
        static Designs designs;
        static const bool made = designs.make(small) && designs.make(largest);
        designs.ready = made;
        return designs;
    }
    bool ready = false;
};

// A command on a design: its arguments, given the folder its outputs go to (the standard
// output goes there too), and the bytes its outputs must hold at least per band pick for the
// work to count (0: only that there are some).
struct Command
{
    std::function<QStringList(const Designs &, const Size &, const QString &)> arguments;
    double outputBytesPerPick;
};

qint64 bytesUnder(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void runCommand(benchmark::State &state, const Command &command)
{
    Designs &designs = Designs::get();
    if (!designs.ready) {
        state.SkipWithError("the designs could not be made");
        return;
    }
    for (auto _ : state) {
        std::map<const Size *, Run> runs;
        qint64 written = 0;
        for (const Size *size : {&small, &largest}) {
            QTemporaryDir outputs;
            QDir().mkpath(outputs.filePath("images"));
            runs[size] = runProgram(command.arguments(designs, *size, outputs.path()),
                                    outputs.filePath("stdout"));
            written = bytesUnder(outputs.path());
        }
        const Run &large = runs[&largest];
        if (!runs[&small].ok || !large.ok) {
            state.SkipWithError("the command failed");
            return;
        }
        if (written <= 0 || written < command.outputBytesPerPick * largest.bandPicks()) {
            state.SkipWithError("the command wrote less than the band calls for");
            return;
        }
        state.SetIterationTime(large.wallSeconds);
        state.counters["cpu_s"] = large.cpuSeconds;
        state.counters["peak_MB"] = large.peakBytes / (1 << 20);
        state.counters["band_picks"] = double(largest.bandPicks());
        state.counters["bytes_per_pick"] = (large.peakBytes - runs[&small].peakBytes) /
                                           double(largest.bandPicks() - small.bandPicks());
    }
}

void BM_ImportGttAndSave(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &out) {
                           return QStringList{"--import-gtt", d.gtt(s), "--save", out + "/b.vtd"};
                       },
                       1});
}

void BM_DumpGtt(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &) {
                           return QStringList{"--dump", d.gtt(s)};
                       },
                       100});
}

void BM_DumpProject(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &) {
                           return QStringList{"--dump", d.vtd(s)};
                       },
                       100});
}

void BM_DumpProjectToFile(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &out) {
                           return QStringList{"--dump", d.vtd(s), "--output", out + "/d.json"};
                       },
                       100});
}

void BM_PrintPdf(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &out) {
                           return QStringList{"--print-pdf", out + "/b.pdf", d.vtd(s)};
                       },
                       0});
}

void BM_ExportImages(benchmark::State &state, const char *format)
{
    const QString name = QString::fromLatin1(format);
    runCommand(
        state,
        {[name](const Designs &d, const Size &s, const QString &out) {
             return QStringList{"--export-images", out + "/images", d.vtd(s), "--format", name};
         },
         0});
}

} // namespace

BENCHMARK(BM_ImportGttAndSave)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DumpGtt)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DumpProject)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DumpProjectToFile)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PrintPdf)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ExportImages, jpg, "jpg")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ExportImages, png, "png")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
